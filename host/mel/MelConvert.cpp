/*
 * Converts MEL values between types and produces their text. The scalar functions ToInt, ToFloat
 * and ToString do the basic work; ConvertTo picks among them for a declared type and refuses to
 * mix arrays with scalars. The array functions read and write single elements as scalar values,
 * and SetElement converts each one to the array's own type, so converting a whole array is just
 * appending its elements to an empty one of the new type.
 */
#include "mel/MelConvert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "mel/MelError.h"

namespace te2::mel {

std::string TypeName(Type type)
{
    switch (type) {
    case Type::Int:
        return "int";
    case Type::Float:
        return "float";
    case Type::String:
        return "string";
    case Type::Vector:
        return "vector";
    case Type::IntArray:
        return "int[]";
    case Type::FloatArray:
        return "float[]";
    case Type::StringArray:
        return "string[]";
    case Type::VectorArray:
        return "vector[]";
    }
    return "unknown";
}

Type ArrayTypeOf(Type element)
{
    switch (element) {
    case Type::Int:
        return Type::IntArray;
    case Type::Float:
        return Type::FloatArray;
    case Type::Vector:
        return Type::VectorArray;
    default:
        // An array type is returned as it is. The comparison assumes that the enum lists its array
        // types from IntArray onwards, as ConvertTo does too.
        return element >= Type::IntArray ? element : Type::StringArray;
    }
}

Type ElementTypeOf(Type array)
{
    switch (array) {
    case Type::IntArray:
        return Type::Int;
    case Type::FloatArray:
        return Type::Float;
    case Type::StringArray:
        return Type::String;
    case Type::VectorArray:
        return Type::Vector;
    // A type that is not an array is its own element type.
    default:
        return array;
    }
}

std::string FormatFloat(double value)
{
    // Ten significant digits: what MEL prints for 1.0/3 ("0.3333333333").
    char text[40];
    // %g drops trailing zeros, so 2.0 prints as "2", and it turns to an exponent once ten digits
    // are too few: 1e10 prints as "1e+10". The longest such text fits the buffer easily.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

namespace {

// A float beyond the integers' range (or NaN) has no integer in C++: the cast
// would be undefined, so it saturates instead.
long long FloatToInt(double value)
{
    constexpr double Limit = 9223372036854775808.0; // 2^63
    if (std::isnan(value))
        return 0;
    // The largest long long is 2^63 - 1, which a double cannot hold exactly, so the test is
    // against 2^63 itself and must include it.
    if (value >= Limit)
        return std::numeric_limits<long long>::max();
    // -2^63 is a valid long long, so only values below it saturate.
    if (value < -Limit)
        return std::numeric_limits<long long>::min();
    // The cast drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<long long>(value);
}

} // namespace

long long ToInt(const MelValue& value)
{
    switch (value.type) {
    case Type::Int:
        return value.intValue;
    case Type::Float:
        return FloatToInt(value.floatValue);
    case Type::String: {
        // MEL reads the leading number of a string and ignores the rest.
        const char* text = value.stringValue.c_str();
        char* end = nullptr;
        // Reading through strtod lets fractions and exponents count: "3.9cm" gives 3 and "1e3"
        // gives 1000. Text with no leading number leaves end at the start and gives 0.
        double number = std::strtod(text, &end);
        return end == text ? 0 : FloatToInt(number);
    }
    default:
        return 0;
    }
}

double ToFloat(const MelValue& value)
{
    switch (value.type) {
    case Type::Int:
        return static_cast<double>(value.intValue);
    case Type::Float:
        return value.floatValue;
    case Type::String:
        // strtod returns 0 when the text does not start with a number, so no separate check is
        // needed.
        return std::strtod(value.stringValue.c_str(), nullptr);
    default:
        return 0.0;
    }
}

std::string ToString(const MelValue& value)
{
    switch (value.type) {
    case Type::Int:
        return std::to_string(value.intValue);
    case Type::Float:
        return FormatFloat(value.floatValue);
    case Type::String:
        return value.stringValue;
    case Type::Vector:
        return FormatFloat(value.vectorValue[0]) + " " + FormatFloat(value.vectorValue[1]) + " "
               + FormatFloat(value.vectorValue[2]);
    default:
        // Arrays are joined by ResultText, which calls back here for each element. ResultText
        // sends every non-array straight back, so a new scalar type needs its own case above or
        // the two would call each other without end.
        return ResultText(value);
    }
}

bool ToBool(const MelValue& value)
{
    // Floats are tested before any conversion, because ToInt would cut 0.5 down to 0 and make it
    // false.
    if (value.type == Type::Float)
        return value.floatValue != 0.0;
    return ToInt(value) != 0;
}

MelValue DefaultValue(Type type)
{
    MelValue value;
    value.type = type;
    return value;
}

MelValue ConvertTo(const MelValue& value, Type type)
{
    // A value that already has the type passes through unchanged, before any of the refusals
    // below.
    if (value.type == type)
        return value;
    // Both sides must be arrays or both scalars; there is no wrapping of a scalar into an array of
    // one.
    if (value.IsArray() != (type >= Type::IntArray))
        throw MelError("Cannot convert data of type " + TypeName(value.type) + " to type " + TypeName(type) + ".");
    if (!value.IsArray()) {
        switch (type) {
        case Type::Int:
            return MelValue::FromInt(ToInt(value));
        case Type::Float:
            return MelValue::FromFloat(ToFloat(value));
        case Type::String:
            return MelValue::FromString(ToString(value));
        default:
            break;
        }
        throw MelError("Cannot convert data of type " + TypeName(value.type) + " to type " + TypeName(type) + ".");
    }
    MelValue converted = DefaultValue(type);
    const std::size_t size = ArraySize(value);
    // The conversion itself happens inside AppendElement: float[] {1.5, -2.5} becomes {1, -2} as
    // int[] and {"1.5", "-2.5"} as string[].
    for (std::size_t i = 0; i < size; ++i)
        AppendElement(converted, ElementAt(value, i));
    return converted;
}

std::size_t ArraySize(const MelValue& array)
{
    switch (array.type) {
    case Type::IntArray:
        return array.intArray.size();
    case Type::FloatArray:
        return array.floatArray.size();
    case Type::StringArray:
        return array.stringArray.size();
    default:
        return 0;
    }
}

// Returns a copy, so changing the result does not touch the array. Reading past the end does not
// grow it; only SetElement does that.
MelValue ElementAt(const MelValue& array, std::size_t index)
{
    switch (array.type) {
    case Type::IntArray:
        return MelValue::FromInt(index < array.intArray.size() ? array.intArray[index] : 0);
    case Type::FloatArray:
        return MelValue::FromFloat(index < array.floatArray.size() ? array.floatArray[index] : 0.0);
    case Type::StringArray:
        return MelValue::FromString(index < array.stringArray.size() ? array.stringArray[index] : std::string());
    default:
        return DefaultValue(ElementTypeOf(array.type));
    }
}

// The element takes the array's type, never the other way round. Writing 5 at index 3 of the int[]
// {7} first grows it to {7, 0, 0, 0} and leaves {7, 0, 0, 5}.
void SetElement(MelValue& array, std::size_t index, const MelValue& element)
{
    switch (array.type) {
    case Type::IntArray:
        if (index >= array.intArray.size())
            array.intArray.resize(index + 1, 0);
        array.intArray[index] = ToInt(element);
        break;
    case Type::FloatArray:
        if (index >= array.floatArray.size())
            array.floatArray.resize(index + 1, 0.0);
        array.floatArray[index] = ToFloat(element);
        break;
    case Type::StringArray:
        if (index >= array.stringArray.size())
            array.stringArray.resize(index + 1);
        array.stringArray[index] = ToString(element);
        break;
    default:
        break;
    }
}

// The index equal to the size is the first one past the end, so SetElement grows the array by
// exactly one.
void AppendElement(MelValue& array, const MelValue& element) { SetElement(array, ArraySize(array), element); }

std::string ResultText(const MelValue& value)
{
    if (!value.IsArray())
        return ToString(value);
    std::string text;
    const std::size_t size = ArraySize(value);
    for (std::size_t i = 0; i < size; ++i) {
        // The space goes in front of every element but the first, so an empty array gives an empty
        // text and no result ends in a space.
        if (i)
            text += ' ';
        text += ToString(ElementAt(value, i));
    }
    return text;
}

} // namespace te2::mel
