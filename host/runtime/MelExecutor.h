#pragma once
// Runs a MEL text through the command registry.

#include <string>

#include "mel/MelValue.h"

namespace te2host::detail {

class MelExecutor {
public:
    // The result is that of the last statement; errors are reported.
    static bool Execute(const std::string& code, te2::mel::MelValue& result, bool& hasResult);
};

} // namespace te2host::detail
