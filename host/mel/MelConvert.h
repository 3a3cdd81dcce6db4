#pragma once
// MEL's implicit conversions between int, float, string and their arrays, and
// the texts MEL prints for values.

#include <cstddef>
#include <string>

#include "mel/MelValue.h"

namespace te2::mel {

using Type = MelValue::Type;

// "int", "float[]", ...: the names MEL uses in declarations and messages.
std::string TypeName(Type type);
Type ArrayTypeOf(Type element);
Type ElementTypeOf(Type array);

// Scalar conversions; an array converts as its error would (callers check first).
long long ToInt(const MelValue& value);
double ToFloat(const MelValue& value);
std::string ToString(const MelValue& value);
bool ToBool(const MelValue& value);
std::string FormatFloat(double value);

// The default value of a type: 0, 0.0, "" or an empty array.
MelValue DefaultValue(Type type);

// Converts to the declared type of a variable, parameter or return value.
// Throws MelError "Cannot convert data of type X to type Y." when MEL refuses
// (array to scalar or scalar to array).
MelValue ConvertTo(const MelValue& value, Type type);

// Arrays: size, element read (out of range gives the default), element write
// that grows the array and fills the gap with default elements.
std::size_t ArraySize(const MelValue& array);
MelValue ElementAt(const MelValue& array, std::size_t index);
void SetElement(MelValue& array, std::size_t index, const MelValue& element);
void AppendElement(MelValue& array, const MelValue& element);

// "a b c" for arrays, the scalar's text otherwise: how a result is shown.
std::string ResultText(const MelValue& value);

} // namespace te2::mel
