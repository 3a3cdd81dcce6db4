#pragma once
// MEL's operators on values: arithmetic, "+" on strings, comparisons and "!".

#include <string>

#include "mel/MelValue.h"

namespace te2::mel {

// op is one of + - * / % == != < <= > >=. Throws MelError on arrays and on
// an integer division by zero.
MelValue ApplyBinary(const std::string& op, const MelValue& left, const MelValue& right);
// op is one of ! - +.
MelValue ApplyUnary(const std::string& op, const MelValue& operand);

} // namespace te2::mel
