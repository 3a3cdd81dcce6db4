/*
 * Implements the string on UTF-8 bytes held in a std::string. Positions, searches and case changes
 * work byte by byte, while numChars counts characters. Number parsing relies on strtol and strtod,
 * formatting on streams and std::to_string.
 */
#include <maya/MString.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include <maya/MStatus.h>
#include <maya/MStringArray.h>

unsigned int MString::numChars() const
{
    // Count the bytes that start a UTF-8 sequence.
    return static_cast<unsigned int>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

MString& MString::set(double value, int precision)
{
    std::ostringstream out;
    // With std::fixed the precision counts decimals: 2.5 at precision 2 gives "2.50".
    out.precision(precision);
    out << std::fixed << value;
    utf8 = out.str();
    return *this;
}

MString& MString::operator+=(int value)
{
    utf8 += std::to_string(value);
    return *this;
}

MString& MString::operator+=(unsigned int value)
{
    utf8 += std::to_string(value);
    return *this;
}

MString& MString::operator+=(double value)
{
    // The default stream format keeps six significant digits, so 0.1234567 is appended as
    // 0.123457.
    std::ostringstream out;
    out << value;
    utf8 += out.str();
    return *this;
}

int MString::index(char c) const
{
    const auto at = utf8.find(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int MString::rindex(char c) const
{
    const auto at = utf8.rfind(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Both ends are inclusive byte positions: 1 to 3 of "hello" gives "ell".
MString MString::substring(int start, int end) const
{
    if (start < 0)
        start = 0;
    if (end >= static_cast<int>(utf8.size()))
        end = static_cast<int>(utf8.size()) - 1;
    // Also catches an empty string, and a start past the end, for which substr would throw.
    if (end < start)
        return MString();
    return MString(utf8.substr(start, end - start + 1).c_str());
}

MString MString::toLowerCase() const
{
    std::string out = utf8;
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return MString(out.c_str());
}

MString MString::toUpperCase() const
{
    std::string out = utf8;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return MString(out.c_str());
}

MStatus MString::split(char separator, MStringArray& parts) const
{
    parts.clear();
    std::string part;
    for (char c : utf8) {
        if (c == separator) {
            // Empty pieces are skipped: "a||b|" split at '|' gives a and b.
            if (!part.empty())
                parts.append(MString(part.c_str()));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.append(MString(part.c_str()));
    return MStatus::kSuccess;
}

bool MString::isInt() const
{
    if (utf8.empty())
        return false;
    char* end = nullptr;
    std::strtol(utf8.c_str(), &end, 10);
    // The whole text must be consumed: "12" passes, "12a" does not.
    return *end == '\0';
}

bool MString::isDouble() const
{
    if (utf8.empty())
        return false;
    char* end = nullptr;
    std::strtod(utf8.c_str(), &end);
    return *end == '\0';
}

// Reads the leading number and ignores the rest: "12a" gives 12, "abc" gives 0.
int MString::asInt() const { return static_cast<int>(std::strtol(utf8.c_str(), nullptr, 10)); }

double MString::asDouble() const { return std::strtod(utf8.c_str(), nullptr); }
