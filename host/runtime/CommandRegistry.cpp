/*
 * Maps each name to one CommandEntry and runs it in one of three ways: a raw function, a creator
 * that makes an MPxCommand, or a syntax with a handler. Run reports errors to the output and tells
 * by hasResult whether there was an answer. RunCommand wraps Run, and RunPython wraps
 * PythonRuntime, in an ErrorCapture that turns a failure's messages into the result value.
 */
#include "runtime/CommandRegistry.h"

#include <exception>
#include <memory>

#include <maya/MArgDatabase.h>
#include <maya/MCommandMessage.h>
#include <maya/MPxCommand.h>

#include "runtime/OutputRouter.h"
#include "runtime/PythonRuntime.h"
#include "runtime/Runtime.h"
#include "runtime/ValueText.h"
#include "runtime/api/StandInAccess.h"

namespace te2host::detail {

using te2::mel::MelValue;

bool CommandRegistry::Add(const CommandEntry& entry, std::string* error)
{
    if (entry.name.empty()) {
        if (error)
            *error = "A command needs a name.";
        return false;
    }
    const auto it = commands.find(entry.name);
    // An owner on either side blocks the replacement: a plug-in cannot take over a built-in, nor a
    // built-in a plug-in's command. Only entries that both lack an owner overwrite each other.
    if (it != commands.end() && (entry.owner || it->second.owner)) {
        if (error)
            *error = "Command '" + entry.name + "' is already registered.";
        return false;
    }
    commands[entry.name] = entry;
    return true;
}

bool CommandRegistry::Remove(const std::string& name) { return commands.erase(name) != 0; }

// Returns the names it removed. A null owner would match every entry registered without one,
// built-ins included.
std::vector<std::string> CommandRegistry::RemoveOwnedBy(void* owner)
{
    std::vector<std::string> removed;
    for (auto it = commands.begin(); it != commands.end();) {
        if (it->second.owner == owner) {
            removed.push_back(it->first);
            // erase hands back the next entry; the erased iterator must not be advanced.
            it = commands.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}

std::optional<MSyntax> CommandRegistry::SyntaxOf(const std::string& name) const
{
    const auto it = commands.find(name);
    if (it == commands.end())
        return std::nullopt;
    // The syntax is made anew on each call. An empty optional means either an unknown name or a
    // command without a syntax, which HasCommand tells apart.
    if (it->second.syntaxCreator)
        return it->second.syntaxCreator();
    if (it->second.syntax)
        return it->second.syntax();
    return std::nullopt;
}

bool CommandRegistry::IsPluginCommand(const std::string& name) const
{
    const auto it = commands.find(name);
    return it != commands.end() && it->second.owner;
}

bool CommandRegistry::HasCommand(const std::string& name) const { return commands.count(name) != 0; }

bool CommandRegistry::IsRunTimeCommand(const std::string& name) const
{
    const auto it = commands.find(name);
    return it != commands.end() && it->second.kind == CommandKind::RunTime;
}

std::vector<std::string> CommandRegistry::CommandNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : commands)
        names.push_back(entry.first);
    return names;
}

namespace {

// Collects MPxCommand::setResult for the command that runs in its scope.
class ResultScope {
public:
    // Nested commands each push a slot, so an inner command's result does not overwrite the outer
    // one's. The destructor pops it on early returns and exceptions too. The stack holds the
    // slot's address, so a scope must not be copied.
    ResultScope() { Runtime::Get().results.push_back(&slot); }
    ~ResultScope() { Runtime::Get().results.pop_back(); }
    ResultSlot slot;
};

} // namespace

bool CommandRegistry::Run(const std::string& name, const std::vector<MelValue>& args, MelValue& result, bool& hasResult)
{
    // Both outputs are reset first, so a failure before the command runs leaves no old result
    // behind.
    hasResult = false;
    result = MelValue();
    const auto it = commands.find(name);
    if (it == commands.end()) {
        Output(MCommandMessage::kError, "Cannot find procedure \"" + name + "\".");
        return false;
    }
    // A copy: the command may deregister itself or others while it runs.
    const CommandEntry entry = it->second;
    Runtime::Get().output.ReportCommand(name);
    try {
        if (entry.raw) {
            const bool ok = entry.raw(args, result);
            // A raw command has no slot to mark as set, so an empty string counts as no result,
            // while an integer 0 is a result.
            hasResult = ok && !(result.type == MelValue::Type::String && result.stringValue.empty());
            return ok;
        }
        const MArgList list = ToArgList(args);
        ResultScope scope;
        MStatus status;
        if (entry.creator) {
            // The creator returns an untyped pointer to a new command. The unique_ptr deletes it
            // after doIt, also when doIt throws.
            std::unique_ptr<MPxCommand> command(static_cast<MPxCommand*>(entry.creator()));
            if (!command) {
                Output(MCommandMessage::kError, "Command '" + name + "' could not be created.");
                return false;
            }
            if (entry.syntaxCreator) {
                const MSyntax syntax = entry.syntaxCreator();
                StandInAccess::SetSyntax(*command, syntax);
                // A trial parse that stops bad flags before doIt. Its database is thrown away, and
                // doIt gets the plain argument list.
                if (command->hasSyntax()) {
                    MStatus parsed;
                    MArgDatabase check(syntax, list, &parsed);
                    if (!parsed)
                        return false;
                }
            }
            status = command->doIt(list);
        } else {
            const MSyntax syntax = entry.syntax ? entry.syntax() : MSyntax();
            MStatus parsed;
            MArgDatabase database(syntax, list, &parsed);
            if (!parsed)
                return false;
            status = entry.handler(database);
        }
        // A result set by a command that then fails is dropped.
        if (status && scope.slot.set) {
            result = scope.slot.value;
            hasResult = true;
        }
        return static_cast<bool>(status);
    } catch (const std::exception& e) {
        // Exceptions stop here and become an ordinary reported failure, so they do not pass
        // through the interpreter.
        Output(MCommandMessage::kError, "Command '" + name + "' failed: " + e.what());
    } catch (...) {
        Output(MCommandMessage::kError, "Command '" + name + "' failed.");
    }
    return false;
}

// For the interpreter a failure hands back its message instead of reporting it.
bool CommandRegistry::RunCommand(const std::string& name, const std::vector<MelValue>& args, MelValue& result)
{
    // Declared outside the block so that the capture has ended before the errors held during a
    // successful run are shown.
    std::vector<std::string> shown;
    {
        ErrorCapture capture;
        bool hasResult = false;
        if (!Run(name, args, result, hasResult)) {
            result = MelValue::FromString(capture.Text());
            return false;
        }
        // A command without a result gives the interpreter an empty string.
        if (!hasResult)
            result = MelValue::FromString(std::string());
        shown = capture.Held();
    }
    ShowHeldErrors(shown);
    return true;
}

bool CommandRegistry::RunPython(const std::string& code, MelValue& result)
{
    std::vector<std::string> shown;
    {
        ErrorCapture capture;
        if (!PythonRuntime::Run(code, PythonWant::MelResult, &result, false)) {
            result = MelValue::FromString(capture.Text());
            return false;
        }
        shown = capture.Held();
    }
    ShowHeldErrors(shown);
    return true;
}

void CommandRegistry::Output(int messageType, const std::string& text)
{
    Runtime::Get().output.Report(messageType, text);
}

} // namespace te2host::detail
