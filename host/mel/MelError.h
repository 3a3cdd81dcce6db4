#pragma once
// The one exception of the interpreter: a MEL error that stops the statement
// and the call. Control flow (break, continue, return) never uses it.

#include <string>
#include <utility>
#include <vector>

namespace te2::mel {

struct MelError {
    explicit MelError(std::string text, bool hasLocation = false) : message(std::move(text)), located(hasLocation) {}

    std::string message; // as shown after "Error: "; empty when already reported
    bool located = false; // message already starts with its "line N:" location
    bool reported = false; // the host has shown it already
    std::string context; // a syntax error's source line, reported before the message
    std::vector<std::string> stack; // procedure frames, innermost first, for stackTrace
};

} // namespace te2::mel
