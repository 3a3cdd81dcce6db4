/*
 * Supplies string helpers that keep no state between calls: substrings, glob and regular
 * expression matching, splitting, trimming and case changes. The regular expression functions
 * convert to QString and back, so their positions count UTF-16 units, while the others work on
 * single bytes of the std::string.
 */
#include "mel/StringFunctions.h"

#include <algorithm>
#include <cctype>

#include <QRegularExpression>
#include <QString>

#include "mel/MelError.h"

namespace te2::mel {

namespace {

// PCRE bounds its backtracking (a pattern such as "(a*)*b" gives up instead of
// running for minutes, as a backtracking std::regex does) and does not recurse
// once per character of the subject.
QRegularExpression CompileRegex(const std::string& expression)
{
    QRegularExpression regex(QString::fromStdString(expression));
    if (!regex.isValid())
        throw MelError("Invalid regular expression: " + expression);
    return regex;
}

// Matches pattern[p..] against text[t..]; [..] classes and escapes as in shell globs.
bool GlobFrom(const std::string& text, std::size_t t, const std::string& pattern, std::size_t p)
{
    while (p < pattern.size()) {
        const char c = pattern[p];
        // Tries each possible end for the star, shortest first, and recurses for the rest of the
        // pattern. For "a*c" against "abc" the rest "c" fails at "b", then matches at index 2 and
        // uses up both strings.
        if (c == '*') {
            while (p < pattern.size() && pattern[p] == '*')
                ++p;
            if (p == pattern.size())
                return true;
            for (std::size_t from = t; from <= text.size(); ++from) {
                if (GlobFrom(text, from, pattern, p))
                    return true;
            }
            return false;
        }
        if (t == text.size())
            return false;
        if (c == '?') {
            ++p;
            ++t;
            continue;
        }
        if (c == '[') {
            std::size_t q = p + 1;
            const bool negate = q < pattern.size() && (pattern[q] == '!' || pattern[q] == '^');
            if (negate)
                ++q;
            bool matched = false;
            bool first = true;
            // A "]" in first place is a member and not the end, so "[]a]" accepts "]" or "a".
            while (q < pattern.size() && (first || pattern[q] != ']')) {
                first = false;
                char low = pattern[q];
                char high = low;
                // For "a-c" this moves q to the high end, and the step below passes it. A "-"
                // directly before the closing bracket is an ordinary member.
                if (q + 2 < pattern.size() && pattern[q + 1] == '-' && pattern[q + 2] != ']') {
                    high = pattern[q + 2];
                    q += 2;
                }
                if (text[t] >= low && text[t] <= high)
                    matched = true;
                ++q;
            }
            if (q == pattern.size()) { // no closing bracket: a literal "["
                if (text[t] != '[')
                    return false;
                ++p;
                ++t;
                continue;
            }
            // Fails when a plain class has no match or a negated one has.
            if (matched == negate)
                return false;
            p = q + 1;
            ++t;
            continue;
        }
        // The escaped character is compared literally, so "\*" matches a star. A lone backslash at
        // the end of the pattern stands for itself.
        if (c == '\\' && p + 1 < pattern.size())
            ++p;
        if (pattern[p] != text[t])
            return false;
        ++p;
        ++t;
    }
    // The whole text must be used up: "ab" does not match "abc".
    return t == text.size();
}

} // namespace

std::string Substring(const std::string& text, long long start, long long end)
{
    const long long size = static_cast<long long>(text.size());
    // Positions are 1-based and inclusive, and are clamped to the text: "hello" from 2 to 4 gives
    // "ell", and a start past the end gives an empty string.
    start = std::max(start, 1LL);
    end = std::min(end, size);
    if (start > end)
        return std::string();
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start + 1));
}

bool GlobMatch(const std::string& text, const std::string& pattern) { return GlobFrom(text, 0, pattern, 0); }

std::string RegexMatch(const std::string& expression, const std::string& text)
{
    const QRegularExpressionMatch match = CompileRegex(expression).match(QString::fromStdString(text));
    // An empty result can mean either no match or a match of no characters.
    return match.hasMatch() ? match.captured(0).toStdString() : std::string();
}

std::string RegexSubstitute(const std::string& expression, const std::string& text, const std::string& replacement)
{
    const QString subject = QString::fromStdString(text);
    const QRegularExpressionMatch match = CompileRegex(expression).match(subject);
    if (!match.hasMatch())
        return text;
    // Replaces only the first match, and the replacement goes in literally, without group
    // references. The offsets belong to subject, so the pieces must be cut from it and not from
    // text.
    return subject.left(match.capturedStart(0)).toStdString() + replacement
           + subject.mid(match.capturedEnd(0)).toStdString();
}

std::vector<std::string> Tokenize(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> pieces;
    // Runs of delimiters count as one and yield no empty pieces: "a,,b," split at "," gives "a"
    // and "b".
    std::size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(delimiters, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return pieces;
}

std::string Strip(const std::string& text)
{
    const char* blanks = " \t\n\r\f\v";
    const std::size_t start = text.find_first_not_of(blanks);
    if (start == std::string::npos)
        return std::string();
    // A character that is not blank exists at this point, so find_last_not_of cannot fail.
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

std::string ToUpper(std::string text)
{
    // toupper is undefined for negative values other than EOF, so the lambda takes an unsigned
    // char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string ToLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace te2::mel
