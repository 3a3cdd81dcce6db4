/*
 * Carries a script value as a type tag beside one member per kind of payload. The From functions
 * set the tag and its matching member together and leave the others at their defaults, so a reader
 * checks type first and then reads only the member it selects.
 */
#pragma once
// A MEL value: int, float, string, vector or an array of them.

#include <string>
#include <vector>

namespace te2::mel {

struct MelValue {
    enum class Type { Int, Float, String, Vector, IntArray, FloatArray, StringArray, VectorArray };

    // A default-constructed value is therefore the empty string, not integer zero.
    Type type = Type::String;
    long long intValue = 0;
    double floatValue = 0.0;
    std::string stringValue;
    double vectorValue[3] = {0, 0, 0};
    std::vector<long long> intArray;
    std::vector<double> floatArray;
    std::vector<std::string> stringArray;

    static MelValue FromInt(long long v)
    {
        MelValue m;
        m.type = Type::Int;
        m.intValue = v;
        return m;
    }
    static MelValue FromFloat(double v)
    {
        MelValue m;
        m.type = Type::Float;
        m.floatValue = v;
        return m;
    }
    static MelValue FromString(std::string v)
    {
        MelValue m;
        m.type = Type::String;
        m.stringValue = std::move(v);
        return m;
    }
    static MelValue FromIntArray(std::vector<long long> v)
    {
        MelValue m;
        m.type = Type::IntArray;
        m.intArray = std::move(v);
        return m;
    }
    static MelValue FromFloatArray(std::vector<double> v)
    {
        MelValue m;
        m.type = Type::FloatArray;
        m.floatArray = std::move(v);
        return m;
    }
    static MelValue FromStringArray(std::vector<std::string> v)
    {
        MelValue m;
        m.type = Type::StringArray;
        m.stringArray = std::move(v);
        return m;
    }

    // Depends on the order of the enumerators: a new scalar type must go before IntArray and a new
    // array type after it.
    bool IsArray() const { return type >= Type::IntArray; }
};

} // namespace te2::mel
