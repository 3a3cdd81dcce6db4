#pragma once
// The string work behind MEL's built-in functions substring, gmatch, match,
// substitute, tokenize, strip, toupper and tolower.

#include <string>
#include <vector>

namespace te2::mel {

// Characters start..end, counted from 1 and both included; clamped to the text.
std::string Substring(const std::string& text, long long start, long long end);
// Glob match of the whole text: *, ?, [abc], [a-z], and \ before a literal.
bool GlobMatch(const std::string& text, const std::string& pattern);
// The first part of the text matching the regular expression, or "".
// Throws MelError on a malformed expression.
std::string RegexMatch(const std::string& expression, const std::string& text);
// The text with the first match of the expression replaced by the literal replacement.
std::string RegexSubstitute(const std::string& expression, const std::string& text, const std::string& replacement);
// The non-empty pieces between any of the delimiter characters.
std::vector<std::string> Tokenize(const std::string& text, const std::string& delimiters);
std::string Strip(const std::string& text);
std::string ToUpper(std::string text);
std::string ToLower(std::string text);

} // namespace te2::mel
