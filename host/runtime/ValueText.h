#pragma once
// Words and values as MEL reads and prints them: boolean, integer and float
// words, flag words, result texts, and the conversions between the
// interpreter's values and the API's argument lists and results.

#include <string>
#include <vector>

#include <maya/MArgList.h>
#include <maya/MCommandResult.h>

#include "mel/MelValue.h"

namespace te2host::detail {

// true/false/on/off/yes/no/1/0, case-insensitive.
bool ParseBoolWord(const std::string& word, bool& value);
bool ParseIntWord(const std::string& word, long long& value);
bool ParseDoubleWord(const std::string& word, double& value);
// "-name": a dash followed by a letter (so "-1" is a number, not a flag).
bool LooksLikeFlag(const std::string& word);

std::string FormatMelFloat(double value);
// The text of a result message: arrays separated by spaces.
std::string ResultText(const te2::mel::MelValue& value);
// What MEL's print writes for a value: array elements one per line.
std::string PrintText(const te2::mel::MelValue& value);

// Arrays and vectors expand into their elements.
MArgList ToArgList(const std::vector<te2::mel::MelValue>& args);
void ToCommandResult(const te2::mel::MelValue& value, bool hasValue, MCommandResult& result);

} // namespace te2host::detail
