/*
 * Answers the MEL interpreter's host calls from one fixed list of names and canned results.
 * HasCommand and CommandNames read that list, while RunCommand branches on the name itself, so a
 * new command needs both an entry and a branch. Output keeps nothing but a running error count,
 * which ErrorCount returns.
 */
#include "MelSandboxHost.h"

#include <algorithm>

using te2::mel::MelValue;

namespace {
const std::vector<std::string> SandboxCommands = {"about", "ls", "sandboxFail"};
} // namespace

bool MelSandboxHost::HasCommand(const std::string& name) const
{
    return std::find(SandboxCommands.begin(), SandboxCommands.end(), name) != SandboxCommands.end();
}

bool MelSandboxHost::IsRunTimeCommand(const std::string&) const { return false; }

std::vector<std::string> MelSandboxHost::CommandNames() const { return SandboxCommands; }

bool MelSandboxHost::RunCommand(const std::string& name, const std::vector<MelValue>& args, MelValue& result)
{
    if (name == "about") {
        result = MelValue::FromString("2026");
        return true;
    }
    if (name == "ls") {
        std::vector<std::string> words;
        // Arguments of other types are dropped: "a", 3, "b" gives the array {"a", "b"}.
        for (const MelValue& arg : args)
            if (arg.type == MelValue::Type::String)
                words.push_back(arg.stringValue);
        result = MelValue::FromStringArray(std::move(words));
        return true;
    }
    // sandboxFail has no branch of its own: it ends here with any unknown name.
    result = MelValue::FromString(name + ": failed in the sandbox");
    return false;
}

bool MelSandboxHost::RunPython(const std::string&, MelValue& result)
{
    result = MelValue::FromString("python: not available in the sandbox");
    return false;
}

void MelSandboxHost::Output(int messageType, const std::string&)
{
    if (messageType == te2::mel::OutputError)
        ++errors;
}

int MelSandboxHost::ErrorCount() const { return errors; }
