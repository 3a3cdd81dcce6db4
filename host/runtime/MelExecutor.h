#pragma once
// Runs MEL text and MEL files through the stand-in's interpreter.

#include <string>

#include "mel/MelValue.h"

namespace te2host::detail {

class MelExecutor {
public:
    // The result is that of the last statement (an empty string when it has
    // none); errors are reported.
    static bool Execute(const std::string& code, te2::mel::MelValue& result, bool& hasResult);
    static bool SourceFile(const std::string& path);
};

} // namespace te2host::detail
