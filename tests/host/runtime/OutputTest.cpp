// Maya's output: echo and result messages with display on and off, the
// messages of displayInfo/Warning/Error, the command-output callbacks (also
// from another thread, and never after their removal), the Script Editor
// history and the main-thread rule.
#include <atomic>
#include <thread>

#include <QTest>

#include <gtest/gtest-spi.h>

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>

#include "HostTestSupport.h"
#include "te2host/Commands.h"

namespace te2host::test {
namespace {

using OutputTest = HostTest;
// Letters for the message types in the expected lists: an echoed command is H, its result R,
// printed text D. Comparing whole lists from TakeMessages() checks order and absence as well as
// content.
constexpr int H = MCommandMessage::kHistory;
constexpr int D = MCommandMessage::kDisplay;
constexpr int I = MCommandMessage::kInfo;
constexpr int W = MCommandMessage::kWarning;
constexpr int E = MCommandMessage::kError;
constexpr int R = MCommandMessage::kResult;

// The display flag adds the echo and the result. Printed text and errors are reported with or
// without it, as the two print "x" rows show.
TEST_F(OutputTest, EchoAndResultFollowTheDisplayFlag)
{
    struct Case {
        bool python;
        const char* code;
        bool display;
        Messages messages;
    };
    // MEL is echoed with exactly one semicolon and a newline, so "about -version;  " and "about
    // -version" give the same echo; Python code gets only the newline. A Python string is shown
    // without its quotes, and None gives no result message.
    const Case cases[] = {
        {false, "about -version", true, {{H, "about -version;\n"}, {R, "2026"}}},
        {false, "about -version;  ", true, {{H, "about -version;\n"}, {R, "2026"}}},
        {false, "about -version", false, {}},
        {false, "print \"x\"", true, {{H, "print \"x\";\n"}, {D, "x"}}},
        {false, "print \"x\"", false, {{D, "x"}}},
        {false, "about -foo", true, {{H, "about -foo;\n"}, {E, "line 1: Invalid flag: -foo"}}},
        {true, "print('hi')", true, {{H, "print('hi')\n"}, {D, "hi\n"}}},
        {true, "1 + 1", true, {{H, "1 + 1\n"}, {R, "2"}}},
        {true, "'text'", true, {{H, "'text'\n"}, {R, "text"}}},
        {true, "1 + 1", false, {}},
        {true, "None", true, {{H, "None\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.python)
            MGlobal::executePythonCommand(c.code, c.display);
        else
            MGlobal::executeCommand(c.code, c.display);
        EXPECT_EQ(TakeMessages(), c.messages);
    }
}

TEST_F(OutputTest, EchoAllEchoesCallsWithoutDisplay)
{
    ASSERT_TRUE(MGlobal::executeCommand("commandEcho -state on"));
    // Drops whatever the switching command itself reported, so the next comparison sees the about
    // call alone.
    TakeMessages();
    MString version;
    // This overload is called without a display argument, so the echo can come only from
    // commandEcho.
    MGlobal::executeCommand("about -version", version);
    EXPECT_EQ(TakeMessages(), (Messages{{H, "about -version;\n"}, {R, "2026"}}));
    MGlobal::executeCommand("commandEcho -state off");
    TakeMessages();
    MGlobal::executeCommand("about -version", version);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(OutputTest, DisplayFunctionsReportBareText)
{
    MGlobal::displayInfo("an info");
    MGlobal::displayWarning("a warning");
    // The %1 must come through as written; text used as a format with placeholders, as with
    // QString::arg, could lose it.
    MGlobal::displayError("an error %1");
    EXPECT_EQ(TakeMessages(), (Messages{{I, "an info"}, {W, "a warning"}, {E, "an error %1"}}));
}

// Maya shows every error a command displays, also when the command then
// succeeds; a failing command's errors come once, with the line.
TEST_F(OutputTest, ErrorsOfACommandThatSucceedsAreShown)
{
    RegisterCommand(
        "te2ReportsError", [] { return MSyntax(); },
        [](const MArgDatabase&) {
            MGlobal::displayError("kept going");
            return MStatus(MStatus::kSuccess);
        });
    RegisterCommand(
        "te2FailsWithError", [] { return MSyntax(); },
        [](const MArgDatabase&) {
            MGlobal::displayError("gave up");
            return MStatus(MStatus::kFailure);
        });
    struct Case {
        bool python;
        const char* code;
        Messages messages;
    };
    // The second row also fixes the order, the error before the later print. The last two reach
    // the command through Python, started from MEL and directly, and still expect one bare
    // message.
    const Case cases[] = {
        {false, "te2ReportsError", {{E, "kept going"}}},
        {false, "te2ReportsError; print \"after\"", {{E, "kept going"}, {D, "after"}}},
        {false, "te2FailsWithError", {{E, "line 1: gave up"}}},
        {false, "python(\"import maya.cmds; maya.cmds.te2ReportsError()\")", {{E, "kept going"}}},
        {true, "import maya.cmds; maya.cmds.te2ReportsError()", {{E, "kept going"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.python)
            MGlobal::executePythonCommand(c.code);
        else
            MGlobal::executeCommand(c.code);
        EXPECT_EQ(TakeMessages(), c.messages);
    }
    DeregisterCommand("te2ReportsError");
    DeregisterCommand("te2FailsWithError");
}

// What one registration received: messages[i] was delivered on threads[i]. It has no lock, so the
// tests read it only after the reporting call returned or its thread was joined.
struct Collected {
    Messages messages;
    std::vector<std::thread::id> threads;
};

void Collect(const MString& message, MCommandMessage::MessageType type, void* clientData)
{
    auto* collected = static_cast<Collected*>(clientData);
    collected->messages.emplace_back(type, message.asChar());
    collected->threads.push_back(std::this_thread::get_id());
}

TEST_F(OutputTest, CallbacksReceiveEveryMessageSynchronouslyUntilRemoved)
{
    Collected first;
    Collected second;
    MStatus status;
    const MCallbackId a = MCommandMessage::addCommandOutputCallback(Collect, &first, &status);
    ASSERT_TRUE(status);
    // The same function with other client data is a second registration with its own id, so either
    // can be removed alone.
    const MCallbackId b = MCommandMessage::addCommandOutputCallback(Collect, &second, &status);
    ASSERT_NE(a, b);
    MGlobal::executeCommand("about -version", true);
    // Delivered inside the call that made them.
    EXPECT_EQ(first.messages, (Messages{{H, "about -version;\n"}, {R, "2026"}}));
    EXPECT_EQ(second.messages, first.messages);

    ASSERT_TRUE(MMessage::removeCallback(a));
    // An id is good for one removal; the second attempt fails without disturbing the other
    // callback.
    EXPECT_FALSE(MMessage::removeCallback(a));
    MGlobal::displayInfo("later");
    // Still the echo and the result from before: "later" reached only the second callback.
    EXPECT_EQ(first.messages.size(), 2u);
    EXPECT_EQ(second.messages.back(), (Message{I, "later"}));
    MCallbackIdArray ids;
    ids.append(b);
    EXPECT_TRUE(MMessage::removeCallbacks(ids));
}

TEST_F(OutputTest, CallbacksMayBeAddedAndFiredFromAnotherThread)
{
    Collected collected;
    MCallbackId id = 0;
    std::thread([&] {
        id = MCommandMessage::addCommandOutputCallback(Collect, &collected);
        ReportOutput(MCommandMessage::kDisplay, "from a worker");
    }).join();
    ASSERT_NE(id, 0u);
    ASSERT_EQ(collected.messages, (Messages{{D, "from a worker"}}));
    EXPECT_NE(collected.threads[0], std::this_thread::get_id());
    // The host's own record names the worker too, so the message was delivered where it was
    // reported and not handed to the main thread.
    EXPECT_EQ(RecordedMessages().back().thread, collected.threads[0]);
    std::thread([&] { EXPECT_TRUE(MMessage::removeCallback(id)); }).join();
    // Adding, reporting and removing are allowed on any thread, unlike executeCommand in the
    // off-thread test below.
    EXPECT_TRUE(OffThreadCalls().empty());
}

// A callback that holds on inside its first call until released.
struct Held {
    // Atomic, because the reporter, the remover and the main thread use these fields at the same
    // time.
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    std::atomic<bool> removeReturned{false};
    std::atomic<bool> ranAfterRemoval{false};
};

// Looks at removeReturned on entry and again before leaving, which catches both a call begun after
// the removal and one that the removal did not wait for.
void Hold(const MString&, MCommandMessage::MessageType, void* clientData)
{
    auto* held = static_cast<Held*>(clientData);
    if (held->removeReturned)
        held->ranAfterRemoval = true;
    ++held->calls;
    held->inside = true;
    // Spins until the test sets release; joining the reporter before that would hang.
    while (!held->release)
        std::this_thread::yield();
    if (held->removeReturned)
        held->ranAfterRemoval = true;
    held->inside = false;
}

TEST_F(OutputTest, RemovalWaitsForTheCallRunningOnAnotherThread)
{
    Held held;
    const MCallbackId id = MCommandMessage::addCommandOutputCallback(Hold, &held);
    std::thread reporter([] { ReportOutput(MCommandMessage::kDisplay, "held"); });
    // The removal must start while the call is running, or it would have nothing to wait for. The
    // limit is in milliseconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.inside.load(); }, 5000));

    // Removal blocks here, so it gets its own thread and leaves the main thread free to release
    // the callback.
    std::thread remover([&] {
        EXPECT_TRUE(MMessage::removeCallback(id));
        held.removeReturned = true;
    });
    // However long the call takes, the removal does not return before it.
    EXPECT_FALSE(QTest::qWaitFor([&] { return held.removeReturned.load(); }, 200));
    // This has to come before both joins: the remover waits for the reporter's call, and that call
    // waits for this flag.
    held.release = true;
    remover.join();
    reporter.join();
    EXPECT_TRUE(held.removeReturned);
    EXPECT_FALSE(held.inside);

    ReportOutput(MCommandMessage::kDisplay, "after");
    std::thread([] { ReportOutput(MCommandMessage::kDisplay, "after, elsewhere"); }).join();
    // Still the one held call: neither the main thread nor a new thread reaches the removed
    // callback.
    EXPECT_EQ(held.calls, 1);
    EXPECT_FALSE(held.ranAfterRemoval);
}

// Plain fields are enough, as each thread is joined before the next report or check.
struct SelfRemoving {
    MCallbackId id = 0;
    int calls = 0;
    bool removed = false;
};

// Removes its own registration from inside the call. Here the removal must not wait for the
// running call to end, as it does for another thread, because it would wait for itself forever.
void RemoveSelf(const MString&, MCommandMessage::MessageType, void* clientData)
{
    auto* self = static_cast<SelfRemoving*>(clientData);
    ++self->calls;
    self->removed = static_cast<bool>(MMessage::removeCallback(self->id));
}

TEST_F(OutputTest, ACallbackMayRemoveItselfOnAnyThread)
{
    for (bool worker : {false, true}) {
        SCOPED_TRACE(worker);
        SelfRemoving self;
        self.id = MCommandMessage::addCommandOutputCallback(RemoveSelf, &self);
        const auto report = [] { ReportOutput(MCommandMessage::kDisplay, "once"); };
        if (worker)
            std::thread(report).join();
        else
            report();
        EXPECT_TRUE(self.removed);
        // Reports once more from both threads, whichever one ran the callback first; the count
        // must stay at 1.
        report();
        std::thread(report).join();
        EXPECT_EQ(self.calls, 1);
    }
}

// Callbacks added and removed on the main thread while other threads report
// without pause: none is entered once its removal returned.
struct Probe {
    std::atomic<bool> removed{false};
    std::atomic<bool> ranAfterRemoval{false};
    std::atomic<int> calls{0};
};

// Tests removed before counting. The main thread sets it after removeCallback returned, so a call
// that finds it true ran too late.
void CountProbe(const MString&, MCommandMessage::MessageType, void* clientData)
{
    auto* probe = static_cast<Probe*>(clientData);
    if (probe->removed)
        probe->ranAfterRemoval = true;
    ++probe->calls;
}

TEST_F(OutputTest, NoCallbackRunsAfterItsRemovalReturnedDuringAFlood)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> reporters;
    // Three threads report without pause, so that additions and removals keep meeting deliveries
    // in progress.
    for (int i = 0; i < 3; ++i)
        reporters.emplace_back([&] {
            while (!stop)
                ReportOutput(MCommandMessage::kDisplay, "flood");
        });
    constexpr int Rounds = 100;
    // Probes stay alive until the reporters have been joined, so a late call would set a flag that
    // can still be read instead of writing to freed memory.
    std::vector<std::unique_ptr<Probe>> probes;
    int called = 0;
    for (int i = 0; i < Rounds; ++i) {
        probes.push_back(std::make_unique<Probe>());
        Probe& probe = *probes.back();
        const MCallbackId id = MCommandMessage::addCommandOutputCallback(CountProbe, &probe);
        // Most rounds see a call or more; none may see one after the removal.
        static_cast<void>(QTest::qWaitFor([&] { return probe.calls > 0; }, 100));
        ASSERT_TRUE(MMessage::removeCallback(id));
        // Set only after the removal returned; set earlier, it would blame a call that was still
        // allowed to run.
        probe.removed = true;
        called += probe.calls > 0 ? 1 : 0;
    }
    stop = true;
    for (std::thread& reporter : reporters)
        reporter.join();
    // Keeps the test from passing emptily: more than 50 of the 100 rounds must have seen a call.
    EXPECT_GT(called, Rounds / 2);
    for (const auto& probe : probes)
        EXPECT_FALSE(probe->ranAfterRemoval);
}

// The failure is raised on the std::thread, so the ALL_THREADS form of the macro is needed; the
// usual form catches only those of the current thread.
TEST_F(OutputTest, CallsOffTheMainThreadFailAndAreRecorded)
{
    // The fixture turns such a call into a test failure.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        std::thread([] { EXPECT_FALSE(MGlobal::executeCommand("about -version")); }).join(),
        "MGlobal::executeCommand called off the main thread");
    ASSERT_EQ(OffThreadCalls(), std::vector<std::string>{"MGlobal::executeCommand"});
    // The refused call is still recorded, with its code and the thread it came from.
    const RecordedCall call = RecordedCalls().back();
    EXPECT_EQ(call.code, "about -version");
    EXPECT_FALSE(call.mainThread);
    EXPECT_NE(call.thread, std::this_thread::get_id());
}

TEST_F(OutputTest, HistoryIsFormattedAsTheReporterShowsIt)
{
    ClearScriptEditorHistory();
    MGlobal::executeCommand("about -version", true);
    MGlobal::displayWarning("careful");
    MGlobal::executePythonCommand("1/0", true);
    MGlobal::executePythonCommand("print('p')");
    const std::string history = ScriptEditorHistory();
    // MEL results and displayed warnings stand between // marks, Python errors between # marks,
    // and printed text has none. The last command ran without display, so only its "p" appears and
    // not its code.
    EXPECT_EQ(history, "about -version;\n// Result: 2026 //\n// Warning: careful //\n"
                       "1/0\n# Error: ZeroDivisionError: division by zero #\n"
                       "Traceback (most recent call last):\n  File \"<maya console>\", line 1, in <module>\n"
                       "ZeroDivisionError: division by zero\np\n");
    ClearScriptEditorHistory();
    EXPECT_EQ(ScriptEditorHistory(), "");
}

TEST_F(OutputTest, HistoryKeepsOnlyTheNewestEntries)
{
    ClearScriptEditorHistory();
    const int cap = 10000;
    // Runs from 0 to 10000 inclusive, which is 10001 entries, one more than the history keeps.
    for (int i = 0; i <= cap; ++i)
        ReportOutput(D, std::to_string(i) + "\n");
    const std::string history = ScriptEditorHistory();
    EXPECT_EQ(history.rfind("1\n", 0), 0u); // "0\n" fell out
    // Five digits and the newline make the six characters of the newest entry.
    EXPECT_EQ(history.substr(history.size() - 6), "10000\n");
}

} // namespace
} // namespace te2host::test
