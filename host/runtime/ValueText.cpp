/*
 * Converts between words, interpreter values and the argument and result types of the Maya API.
 * The Parse functions accept a word only if all of it fits, and leave the output untouched
 * otherwise. ResultText and PrintText render values, the second falling back on the first for
 * types it does not list. A VectorArray lies flat in floatArray, three numbers to a vector, and
 * the rendering and conversion code depends on that layout.
 */
#include "runtime/ValueText.h"
#include "runtime/api/StandInAccess.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace te2host::detail {

using te2::mel::MelValue;

bool ParseBoolWord(const std::string& word, bool& value)
{
    std::string w = word;
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return std::tolower(c); });
    if (w == "true" || w == "on" || w == "yes" || w == "1") {
        value = true;
        return true;
    }
    if (w == "false" || w == "off" || w == "no" || w == "0") {
        value = false;
        return true;
    }
    return false;
}

// Decimal digits go through strtoll. If characters are left over, the word is tried as a double
// and cut toward zero: 2.9 gives 2, -2.9 gives -2, 1e3 gives 1000, and 12ab fails. Callers that
// must tell integers from fractions have to check before calling.
bool ParseIntWord(const std::string& word, long long& value)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    const long long v = std::strtoll(word.c_str(), &end, 10);
    if (*end != '\0') {
        double d = 0;
        if (!ParseDoubleWord(word, d))
            return false;
        value = static_cast<long long>(d);
        return true;
    }
    value = v;
    return true;
}

bool ParseDoubleWord(const std::string& word, double& value)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // Text left after the number rejects the word, so 1.5cm fails. A word with no number at all
    // fails here too, because end then still points at its start.
    if (*end != '\0')
        return false;
    value = v;
    return true;
}

// A lone dash is not a flag, and neither is -.5, since a dot is not a letter.
bool LooksLikeFlag(const std::string& word)
{
    return word.size() >= 2 && word[0] == '-' && std::isalpha(static_cast<unsigned char>(word[1]));
}

// Ten significant digits in the stream's default format, which drops trailing zeros: 2.0 prints as
// 2 and 1234567.891234 as 1234567.891.
std::string FormatMelFloat(double value)
{
    std::ostringstream out;
    out.precision(10);
    out << value;
    return out.str();
}

namespace {

// The separator goes between elements only, so an empty list gives an empty string and a single
// item has no separator.
template <typename T, typename F>
std::string Join(const std::vector<T>& items, const char* separator, F text)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += separator;
        out += text(items[i]);
    }
    return out;
}

std::string VectorText(const double v[3])
{
    return FormatMelFloat(v[0]) + " " + FormatMelFloat(v[1]) + " " + FormatMelFloat(v[2]);
}

} // namespace

std::string ResultText(const MelValue& value)
{
    switch (value.type) {
    case MelValue::Type::Int:
        return std::to_string(value.intValue);
    case MelValue::Type::Float:
        return FormatMelFloat(value.floatValue);
    case MelValue::Type::String:
        return value.stringValue;
    case MelValue::Type::Vector:
        return VectorText(value.vectorValue);
    case MelValue::Type::IntArray:
        return Join(value.intArray, " ", [](long long v) { return std::to_string(v); });
    case MelValue::Type::FloatArray:
        return Join(value.floatArray, " ", FormatMelFloat);
    case MelValue::Type::StringArray:
        return Join(value.stringArray, " ", [](const std::string& s) { return s; });
    // Stepping by three with i + 2 in range drops an incomplete vector at the end. The six numbers
    // 1 0 0 0 1 0 give "1 0 0, 0 1 0".
    case MelValue::Type::VectorArray: {
        std::string out;
        for (size_t i = 0; i + 2 < value.floatArray.size(); i += 3) {
            if (!out.empty())
                out += ", ";
            out += VectorText(&value.floatArray[i]);
        }
        return out;
    }
    }
    return std::string();
}

// The newline belongs to each element rather than standing between them, so the last line is ended
// too: 1 and 2 give "1\n2\n". Values that go to ResultText get no newline added.
std::string PrintText(const MelValue& value)
{
    switch (value.type) {
    case MelValue::Type::IntArray:
        return Join(value.intArray, "", [](long long v) { return std::to_string(v) + "\n"; });
    case MelValue::Type::FloatArray:
        return Join(value.floatArray, "", [](double v) { return FormatMelFloat(v) + "\n"; });
    case MelValue::Type::StringArray:
        return Join(value.stringArray, "", [](const std::string& s) { return s + "\n"; });
    default:
        return ResultText(value);
    }
}

// One value may become several words, so positions in the list can differ from those in args: "-t"
// followed by a vector gives four words. An empty array adds none. Integers are narrowed to int on
// the way.
MArgList ToArgList(const std::vector<MelValue>& args)
{
    MArgList list;
    for (const MelValue& v : args) {
        switch (v.type) {
        case MelValue::Type::Int:
            list.addArg(static_cast<int>(v.intValue));
            break;
        case MelValue::Type::Float:
            list.addArg(v.floatValue);
            break;
        case MelValue::Type::String:
            list.addArg(MString(v.stringValue.c_str()));
            break;
        case MelValue::Type::Vector:
            for (double d : v.vectorValue)
                list.addArg(d);
            break;
        case MelValue::Type::IntArray:
            for (long long i : v.intArray)
                list.addArg(static_cast<int>(i));
            break;
        case MelValue::Type::FloatArray:
        case MelValue::Type::VectorArray:
            for (double d : v.floatArray)
                list.addArg(d);
            break;
        case MelValue::Type::StringArray:
            for (const std::string& s : v.stringArray)
                list.addArg(MString(s.c_str()));
            break;
        }
    }
    return list;
}

// Without hasValue the result is marked invalid, whatever value contains. A vector array is stored
// as a plain double array, so its grouping by three is no longer visible in the result.
void ToCommandResult(const MelValue& value, bool hasValue, MCommandResult& result)
{
    if (!hasValue) {
        StandInAccess::SetInvalid(result);
        return;
    }
    switch (value.type) {
    case MelValue::Type::Int:
        StandInAccess::SetInt(result, value.intValue);
        break;
    case MelValue::Type::Float:
        StandInAccess::SetDouble(result, value.floatValue);
        break;
    case MelValue::Type::String:
        StandInAccess::SetString(result, value.stringValue);
        break;
    case MelValue::Type::Vector:
        StandInAccess::SetVector(result, value.vectorValue);
        break;
    case MelValue::Type::IntArray:
        StandInAccess::SetIntArray(result, value.intArray);
        break;
    case MelValue::Type::FloatArray:
    case MelValue::Type::VectorArray:
        StandInAccess::SetDoubleArray(result, value.floatArray);
        break;
    case MelValue::Type::StringArray:
        StandInAccess::SetStringArray(result, value.stringArray);
        break;
    }
}

} // namespace te2host::detail
