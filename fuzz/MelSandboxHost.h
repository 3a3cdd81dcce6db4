#pragma once
// The host the MEL interpreter target runs against: no file, plug-in or
// Python access. It knows three commands of its own that touch nothing:
// "about" (a string), "ls" (a string array of its arguments) and
// "sandboxFail" (fails with a message); python() fails; output is dropped,
// error messages are counted.

#include <string>
#include <vector>

#include "mel/MelHost.h"

class MelSandboxHost : public te2::mel::MelHost {
public:
    bool HasCommand(const std::string& name) const override;
    bool IsRunTimeCommand(const std::string& name) const override;
    std::vector<std::string> CommandNames() const override;
    bool RunCommand(const std::string& name, const std::vector<te2::mel::MelValue>& args,
                    te2::mel::MelValue& result) override;
    bool RunPython(const std::string& code, te2::mel::MelValue& result) override;
    void Output(int messageType, const std::string& text) override;

    int ErrorCount() const;

private:
    int errors = 0;
};
