/*
 * Runs MEL and Python text, either at once or later from the idle queue. The functions that take
 * code record the request before they test the thread, so a refused call still leaves a record. A
 * rule matched in the recorder then takes the place of execution; without one, the text goes to
 * MelExecutor or PythonRuntime. Messages and settings go through the shared Runtime, and small
 * scope guards change its marker and echo state and put them back on whichever return path is
 * taken.
 */
#include "runtime/ScriptRunner.h"

#include <cctype>

#include <maya/MCommandMessage.h>

#include "runtime/MelExecutor.h"
#include "runtime/Runtime.h"
#include "runtime/ValueText.h"

namespace te2host::detail {

using te2::mel::MelValue;

namespace {

// Only an empty string counts as nothing to show. An empty array still passes, because the test
// looks at the String type alone.
bool Shown(const MelValue& value) { return !(value.type == MelValue::Type::String && value.stringValue.empty()); }

// Sets the history's comment marker for the language that runs, and back.
class MarkerScope {
public:
    // The marker in force is read before the body replaces it, so nested scopes unwind to the
    // outer language's marker. Only the pointer is kept, so the text must outlive the scope; the
    // callers here pass string literals.
    explicit MarkerScope(const char* marker) : previous(Runtime::Get().output.HistoryMarker())
    {
        Runtime::Get().output.SetHistoryMarker(marker);
    }
    ~MarkerScope() { Runtime::Get().output.SetHistoryMarker(previous); }

private:
    const char* previous;
};

// With display the whole text is echoed by the caller, so the interpreter's
// echo of each command (commandEcho) is for calls without display only.
class EchoAllPause {
public:
    // Remembers whether the echo was really switched off. If it was already off, the destructor
    // leaves it off instead of turning it on.
    explicit EchoAllPause(bool pause) : paused(pause && Runtime::Get().mel->EchoAll())
    {
        if (paused)
            Runtime::Get().mel->SetEchoAll(false);
    }
    ~EchoAllPause()
    {
        if (paused)
            Runtime::Get().mel->SetEchoAll(true);
    }

private:
    bool paused;
};

// Compares types without converting, with one exception: an Int answer also serves a caller that
// wants a Double. Kinds not listed, such as Statements, accept whatever the rule holds.
bool CannedPythonAnswerFits(PythonWant want, const MelValue& answer)
{
    switch (want) {
    case PythonWant::Int:
        return answer.type == MelValue::Type::Int;
    case PythonWant::Double:
        return answer.type == MelValue::Type::Float || answer.type == MelValue::Type::Int;
    case PythonWant::String:
        return answer.type == MelValue::Type::String;
    case PythonWant::StringArray:
        return answer.type == MelValue::Type::StringArray;
    case PythonWant::IntArray:
        return answer.type == MelValue::Type::IntArray;
    case PythonWant::DoubleArray:
        return answer.type == MelValue::Type::FloatArray;
    default:
        return true;
    }
}

} // namespace

std::string MelEcho(const std::string& code)
{
    std::string echo = code;
    // White space goes first so that the test for ';' sees the last real character: "ls; " and
    // "ls" both end as "ls;\n". Blank code becomes ";\n".
    while (!echo.empty() && std::isspace(static_cast<unsigned char>(echo.back())))
        echo.pop_back();
    if (echo.empty() || echo.back() != ';')
        echo += ';';
    return echo + "\n";
}

// Returns false on the wrong thread, on a forced failure or when the run fails. The first two
// return before result and hasResult are written, so the caller's variables keep their old values.
bool RunMel(const std::string& code, bool display, bool undo, MelValue* result, bool* hasResult, const char* api)
{
    Runtime& runtime = Runtime::Get();
    const bool onMain = OnMainThread();
    runtime.recorder.Record(Language::Mel, code, display, undo, false, onMain);
    if (!CheckMainThread(api))
        return false;
    ErrorCapture passErrors(false);
    MarkerScope marker("//");
    // Under commandEcho the interpreter echoes each command itself; only a
    // canned answer, which it never sees, is echoed here.
    const auto rule = runtime.recorder.Match(Language::Mel, code);
    const bool echo = display || (runtime.echoAll && rule);
    MelValue value;
    bool has = false;
    bool ok = true;
    if (echo)
        runtime.output.Report(MCommandMessage::kHistory, MelEcho(code));
    if (rule) {
        if (rule->failure) {
            if (!rule->errorMessage.empty())
                runtime.output.Report(MCommandMessage::kError, rule->errorMessage);
            return false;
        }
        value = rule->answer;
        has = true;
    } else {
        EchoAllPause pause(display);
        ok = MelExecutor::Execute(code, value, has);
    }
    // A silent call gets no result message but still delivers its value through the pointers
    // below.
    if (ok && has && echo && Shown(value))
        runtime.output.Report(MCommandMessage::kResult, ResultText(value));
    if (result)
        *result = value;
    if (hasResult)
        *hasResult = ok && has;
    return ok;
}

// True means only that the code was queued; a failure during the later run does not reach the
// caller.
bool RunMelOnIdle(const std::string& code, bool display, const char* api)
{
    Runtime& runtime = Runtime::Get();
    runtime.recorder.Record(Language::Mel, code, display, false, true, OnMainThread());
    if (!CheckMainThread(api))
        return false;
    // The lambda copies code and display because the caller's string may be gone when the queue
    // drains. The rule is matched inside it, so the rules in place at run time count, not those at
    // queueing time.
    runtime.idle.Enqueue([code, display] {
        MelValue ignored;
        bool has = false;
        Runtime& r = Runtime::Get();
        MarkerScope marker("//");
        const auto rule = r.recorder.Match(Language::Mel, code);
        const bool echo = display || (r.echoAll && rule);
        if (echo)
            r.output.Report(MCommandMessage::kHistory, MelEcho(code));
        if (rule) {
            if (rule->failure && !rule->errorMessage.empty())
                r.output.Report(MCommandMessage::kError, rule->errorMessage);
            return;
        }
        EchoAllPause pause(display);
        if (MelExecutor::Execute(code, ignored, has) && echo && Shown(ignored))
            r.output.Report(MCommandMessage::kResult, ResultText(ignored));
    });
    return true;
}

bool RunPython(const std::string& code, bool display, bool undo, PythonWant want, MelValue* result, const char* api)
{
    Runtime& runtime = Runtime::Get();
    runtime.recorder.Record(Language::Python, code, display, undo, false, OnMainThread());
    if (!CheckMainThread(api))
        return false;
    ErrorCapture passErrors(false);
    MarkerScope marker("#");
    if (display)
        runtime.output.Report(MCommandMessage::kHistory, code + "\n");
    if (const auto rule = runtime.recorder.Match(Language::Python, code)) {
        if (rule->failure) {
            if (!rule->errorMessage.empty())
                runtime.output.Report(MCommandMessage::kError, rule->errorMessage);
            return false;
        }
        // A canned answer of the wrong type fails the call without a message and leaves result
        // unwritten, as when an Int is wanted and the rule holds a String.
        if (!CannedPythonAnswerFits(want, rule->answer))
            return false;
        if (result)
            *result = rule->answer;
        return true;
    }
    return PythonRuntime::Run(code, want, result, display);
}

bool RunPythonOnIdle(const std::string& code, bool display, const char* api)
{
    Runtime& runtime = Runtime::Get();
    runtime.recorder.Record(Language::Python, code, display, false, true, OnMainThread());
    if (!CheckMainThread(api))
        return false;
    runtime.idle.Enqueue([code, display] {
        Runtime& r = Runtime::Get();
        MarkerScope marker("#");
        if (display)
            r.output.Report(MCommandMessage::kHistory, code + "\n");
        if (const auto rule = r.recorder.Match(Language::Python, code)) {
            if (rule->failure && !rule->errorMessage.empty())
                r.output.Report(MCommandMessage::kError, rule->errorMessage);
            return;
        }
        // No caller is waiting for a value by now, so the code runs as statements with a null
        // result.
        PythonRuntime::Run(code, PythonWant::Statements, nullptr, display);
    });
    return true;
}

// Tests the thread before recording, the reverse of the functions above, so a refused call leaves
// no record. Canned rules are not consulted: the file goes straight to MelExecutor.
bool SourceMelFile(const std::string& path)
{
    if (!CheckMainThread("MGlobal::sourceFile"))
        return false;
    Runtime::Get().recorder.Record(Language::Mel, "source \"" + path + "\"", false, false, false, true);
    ErrorCapture passErrors(false);
    MarkerScope marker("//");
    return MelExecutor::SourceFile(path);
}

} // namespace te2host::detail
