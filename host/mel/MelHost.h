#pragma once
// What the MEL interpreter needs of the stand-in Maya around it. The runtime
// implements this; the interpreter knows nothing of Qt, Python or the command
// registry beyond it.

#include <string>
#include <vector>

#include "mel/MelValue.h"

namespace te2::mel {

class MelHost {
public:
    virtual ~MelHost() = default;

    // A command the host can run: built-in, run-time or plug-in.
    virtual bool HasCommand(const std::string& name) const = 0;
    virtual bool IsRunTimeCommand(const std::string& name) const = 0;
    virtual std::vector<std::string> CommandNames() const = 0;

    // Runs a command with the argument words as evaluated by the interpreter
    // (flags are strings starting with "-", numbers keep their type). The host
    // reports its own errors through Output and returns false on failure.
    virtual bool RunCommand(const std::string& name, const std::vector<MelValue>& args, MelValue& result) = 0;

    // Runs Python source for MEL's python(); the result is the value of the last
    // expression converted to MEL, or an empty string.
    virtual bool RunPython(const std::string& code, MelValue& result) = 0;

    // One message to Maya's output, with its MCommandMessage type.
    virtual void Output(int messageType, const std::string& text) = 0;
};

} // namespace te2::mel
