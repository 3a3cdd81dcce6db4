#pragma once
// Reads plain MEL command invocations: "cmd -flag value arg;" or
// "cmd(arg, arg);", several separated by ";", with string and number
// literals and "//" comments. Anything richer needs the MEL interpreter.

#include <string>
#include <vector>

#include "mel/MelValue.h"

namespace te2host::detail {

class SimpleMelParser {
public:
    struct Statement {
        std::string command;
        std::vector<te2::mel::MelValue> args;
    };

    // False with error set when the text is not a list of plain invocations.
    bool Parse(const std::string& text, std::vector<Statement>& statements, std::string& error);

private:
    void SkipBlanks();
    bool ReadWord(te2::mel::MelValue& value, bool inCall);
    bool ReadString(std::string& text);

    std::string text_;
    size_t at_ = 0;
};

} // namespace te2host::detail
