#pragma once
// What the MEL interpreter needs of the stand-in Maya around it. The runtime
// implements this; the interpreter knows nothing of Qt, Python or the command
// registry beyond it.

#include <string>
#include <vector>

#include "mel/MelValue.h"

namespace te2::mel {

// Message types of Output, as MCommandMessage numbers them.
enum OutputType : int {
    OutputHistory = 0,
    OutputDisplay = 1,
    OutputInfo = 2,
    OutputWarning = 3,
    OutputError = 4,
    OutputResult = 5,
    OutputStackTrace = 6
};

class MelHost {
public:
    virtual ~MelHost() = default;

    // A command the host can run: built-in, run-time or plug-in.
    virtual bool HasCommand(const std::string& name) const = 0;
    virtual bool IsRunTimeCommand(const std::string& name) const = 0;
    virtual std::vector<std::string> CommandNames() const = 0;

    // Runs a command with the argument words as evaluated by the interpreter
    // (flags are strings starting with "-", numbers keep their type, bare words
    // such as true/on/off stay strings). On failure the command returns false
    // and leaves its error message, without any "line N:" prefix, as the string
    // of `result`: the interpreter reports it like its own errors, with the
    // line, and keeps quiet about it inside catchQuiet. A failure with an empty
    // message counts as already reported. Warnings and printed text go through
    // Output directly.
    virtual bool RunCommand(const std::string& name, const std::vector<MelValue>& args, MelValue& result) = 0;

    // Runs Python source for MEL's python(); the result is the value of the last
    // expression converted to MEL, or an empty string. Failure follows the same
    // rule as RunCommand.
    virtual bool RunPython(const std::string& code, MelValue& result) = 0;

    // One message to Maya's output, with its MCommandMessage type.
    virtual void Output(int messageType, const std::string& text) = 0;
};

} // namespace te2::mel
