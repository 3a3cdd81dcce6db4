/*
 * Keeps a command's arguments as a list of typed words and converts a word each time it is read.
 * The addArg functions store a number or text in call order, and the reading functions turn it
 * into the type asked for, using the ValueText parsers for strings. A bad index or an unreadable
 * string gives a neutral value such as 0 and reports kInvalidParameter through the optional
 * status. Callers that must tell a real 0 from a failure therefore have to pass status.
 */
#include <maya/MArgList.h>

#include <cstdlib>

#include "runtime/ValueText.h"
#include "runtime/api/StandInAccess.h"

namespace {

// The status pointer may be null. Callers below join this with the comma operator to set the
// status and return a value in one statement.
MStatus Ok(MStatus* status, bool ok)
{
    const MStatus result = ok ? MStatus::kSuccess : MStatus::kInvalidParameter;
    if (status)
        *status = result;
    return result;
}

} // namespace

unsigned int MArgList::length(MStatus* status) const
{
    Ok(status, true);
    return static_cast<unsigned int>(words.size());
}

bool MArgList::asBool(unsigned int index, MStatus* status) const
{
    if (index >= words.size())
        return Ok(status, false), false;
    const Word& w = words[index];
    bool value = false;
    switch (w.type) {
    case WordType::Int:
        value = w.intValue != 0;
        break;
    case WordType::Double:
        value = w.doubleValue != 0.0;
        break;
    case WordType::String:
        // Strings must be one of the boolean words, so the text "2" fails here although the
        // integer 2 reads as true.
        if (!te2host::detail::ParseBoolWord(w.text, value))
            return Ok(status, false), false;
        break;
    }
    Ok(status, true);
    return value;
}

// Fractions are cut toward zero whether stored as a number or as text: 2.9 and "2.9" both give 2.
int MArgList::asInt(unsigned int index, MStatus* status) const
{
    if (index >= words.size())
        return Ok(status, false), 0;
    const Word& w = words[index];
    long long value = 0;
    bool ok = true;
    switch (w.type) {
    case WordType::Int:
        value = w.intValue;
        break;
    case WordType::Double:
        value = static_cast<long long>(w.doubleValue);
        break;
    case WordType::String:
        ok = te2host::detail::ParseIntWord(w.text, value);
        break;
    }
    Ok(status, ok);
    return ok ? static_cast<int>(value) : 0;
}

// Keeps asInt's status, so -1 comes back as the largest unsigned value with success. Code that
// must refuse negative numbers has to look at asInt first.
unsigned int MArgList::asUnsigned(unsigned int index, MStatus* status) const
{
    return static_cast<unsigned int>(asInt(index, status));
}

double MArgList::asDouble(unsigned int index, MStatus* status) const
{
    if (index >= words.size())
        return Ok(status, false), 0.0;
    const Word& w = words[index];
    double value = 0.0;
    bool ok = true;
    switch (w.type) {
    case WordType::Int:
        value = static_cast<double>(w.intValue);
        break;
    case WordType::Double:
        value = w.doubleValue;
        break;
    case WordType::String:
        ok = te2host::detail::ParseDoubleWord(w.text, value);
        break;
    }
    Ok(status, ok);
    return ok ? value : 0.0;
}

// Every word in range can be read as text, so only a bad index fails. The double 2.0 reads as "2".
MString MArgList::asString(unsigned int index, MStatus* status) const
{
    if (index >= words.size())
        return Ok(status, false), MString();
    const Word& w = words[index];
    Ok(status, true);
    switch (w.type) {
    case WordType::Int:
        return MString(std::to_string(w.intValue).c_str());
    case WordType::Double:
        return MString(te2host::detail::FormatMelFloat(w.doubleValue).c_str());
    case WordType::String:
        break;
    }
    return MString(w.text.c_str());
}

// Collects words up to the next flag or the end and moves index to the last word taken, so that a
// caller's own ++index lands on the next flag. For a b -x with index 0 the result is a and b, and
// index becomes 1. If the word at index is itself a flag, the array is empty, index stays and the
// status is success.
MStringArray MArgList::asStringArray(unsigned int& index, MStatus* status) const
{
    MStringArray result;
    if (index >= words.size()) {
        Ok(status, false);
        return result;
    }
    unsigned int i = index;
    for (; i < words.size(); ++i) {
        if (words[i].type == WordType::String && te2host::detail::LooksLikeFlag(words[i].text))
            break;
        result.append(asString(i));
    }
    index = i == index ? index : i - 1;
    Ok(status, true);
    return result;
}

// Names match with or without their dash, so "n" and "-n" both find -n. A null or empty name
// matches nothing, and the first matching word wins.
unsigned int MArgList::flagIndex(const char* shortFlag, const char* longFlag) const
{
    auto matches = [](const std::string& word, const char* flag) {
        if (!flag || !*flag)
            return false;
        const std::string name = flag[0] == '-' ? std::string(flag) : "-" + std::string(flag);
        return word == name;
    };
    for (unsigned int i = 0; i < words.size(); ++i) {
        if (words[i].type != WordType::String)
            continue;
        if (matches(words[i].text, shortFlag) || matches(words[i].text, longFlag))
            return i;
    }
    return kInvalidArgIndex;
}

// Stored as the integer 1 or 0, so asString later gives "1" or "0".
MStatus MArgList::addArg(bool value) { return addArg(value ? 1 : 0); }

MStatus MArgList::addArg(int value)
{
    Word w;
    w.type = WordType::Int;
    w.intValue = value;
    words.push_back(w);
    return MStatus::kSuccess;
}

MStatus MArgList::addArg(double value)
{
    Word w;
    w.type = WordType::Double;
    w.doubleValue = value;
    words.push_back(w);
    return MStatus::kSuccess;
}

MStatus MArgList::addArg(const MString& value)
{
    // The type is not set here, so the word keeps the one a new Word starts with; the readers need
    // that to be String.
    Word w;
    w.text = value.asChar();
    words.push_back(w);
    return MStatus::kSuccess;
}

// Tells whether a word was stored as text, which the converting readers do not reveal. An index
// past the end gives false.
bool StandInAccess::IsStringWord(const MArgList& args, unsigned int index)
{
    return index < args.words.size() && args.words[index].type == MArgList::WordType::String;
}
