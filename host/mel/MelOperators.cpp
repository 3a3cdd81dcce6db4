/*
 * Applies MEL's operators to values that are already evaluated. ApplyBinary and ApplyUnary refuse
 * arrays, then let the operand types choose between text, integer and floating-point work.
 * Failures leave as a MelError without a location, since no source position is known here.
 */
#include "mel/MelOperators.h"

#include <cmath>

#include "mel/MelConvert.h"
#include "mel/MelError.h"

namespace te2::mel {

namespace {

[[noreturn]] void IllegalOperation(const std::string& op, const MelValue& value)
{
    throw MelError("Illegal operation \"" + op + "\" on data of type " + TypeName(value.type) + ".");
}

bool IsComparison(const std::string& op)
{
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// MEL integers wrap around as two's complement: computed unsigned, where
// overflow is defined, instead of the undefined signed overflow of C++.
long long Wrap(unsigned long long value) { return static_cast<long long>(value); }

long long IntegerArithmetic(const std::string& op, long long a, long long b)
{
    const auto ua = static_cast<unsigned long long>(a);
    const auto ub = static_cast<unsigned long long>(b);
    if (op == "+")
        return Wrap(ua + ub);
    if (op == "-")
        return Wrap(ua - ub);
    // Multiplying unsigned gives the same low 64 bits as a signed product, so Wrap is all that is
    // needed.
    if (op == "*")
        return Wrap(ua * ub);
    // Only "/" and "%" get this far, and a zero divisor is an error for both.
    if (b == 0)
        throw MelError("Division by zero.");
    // The one quotient out of range (and a trap on x86): the smallest integer by -1.
    if (b == -1)
        return op == "/" ? Wrap(0 - ua) : 0;
    // C++ rounds the quotient towards zero and gives the remainder the sign of the dividend: -7 /
    // 2 is -3 and -7 % 2 is -1.
    return op == "/" ? a / b : a % b;
}

// Built from == and < alone, so T needs no other operator. Whatever is not matched is taken as
// ">=", so check with IsComparison first.
template <typename T>
bool Compare(const std::string& op, const T& a, const T& b)
{
    if (op == "==")
        return a == b;
    if (op == "!=")
        return !(a == b);
    if (op == "<")
        return a < b;
    if (op == "<=")
        return !(b < a);
    if (op == ">")
        return b < a;
    return !(a < b);
}

} // namespace

MelValue ApplyBinary(const std::string& op, const MelValue& left, const MelValue& right)
{
    if (left.IsArray())
        IllegalOperation(op, left);
    if (right.IsArray())
        IllegalOperation(op, right);
    const bool anyString = left.type == Type::String || right.type == Type::String;
    // This comes before the numeric cases, so "1" + 2 gives "12". The other arithmetic operators
    // read a string as a number: "3" * 2 gives the float 6.
    if (op == "+" && anyString)
        return MelValue::FromString(ToString(left) + ToString(right));
    if (IsComparison(op)) {
        // Two strings compare as text, so "10" < "9" is true, while "10" < 9 goes through ToFloat
        // and is false.
        if (left.type == Type::String && right.type == Type::String)
            return MelValue::FromInt(Compare(op, left.stringValue, right.stringValue));
        // Compared as integers because large values that differ can become equal as doubles.
        if (left.type == Type::Int && right.type == Type::Int)
            return MelValue::FromInt(Compare(op, left.intValue, right.intValue));
        return MelValue::FromInt(Compare(op, ToFloat(left), ToFloat(right)));
    }
    if (left.type == Type::Int && right.type == Type::Int)
        return MelValue::FromInt(IntegerArithmetic(op, left.intValue, right.intValue));
    const double a = ToFloat(left);
    const double b = ToFloat(right);
    if (op == "+")
        return MelValue::FromFloat(a + b);
    if (op == "-")
        return MelValue::FromFloat(a - b);
    if (op == "*")
        return MelValue::FromFloat(a * b);
    if (op == "/")
        return MelValue::FromFloat(a / b);
    // Any operator not matched above ends here as a remainder. fmod keeps the sign of the left
    // side: -7.5 % 2 gives -1.5.
    return MelValue::FromFloat(std::fmod(a, b));
}

MelValue ApplyUnary(const std::string& op, const MelValue& operand)
{
    if (operand.IsArray())
        IllegalOperation(op, operand);
    if (op == "!")
        return MelValue::FromInt(!ToBool(operand));
    const bool negate = op == "-";
    // Negated unsigned for the same reason as in IntegerArithmetic: the smallest integer has no
    // positive counterpart and wraps to itself.
    if (operand.type == Type::Int)
        return MelValue::FromInt(negate ? Wrap(0 - static_cast<unsigned long long>(operand.intValue))
                                        : operand.intValue);
    const double value = ToFloat(operand);
    return MelValue::FromFloat(negate ? -value : value);
}

} // namespace te2::mel
