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
    return static_cast<unsigned int>(std::count_if(
        text_.begin(), text_.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

MString& MString::set(double value, int precision)
{
    std::ostringstream out;
    out.precision(precision);
    out << std::fixed << value;
    text_ = out.str();
    return *this;
}

MString& MString::operator+=(int value)
{
    text_ += std::to_string(value);
    return *this;
}

MString& MString::operator+=(unsigned int value)
{
    text_ += std::to_string(value);
    return *this;
}

MString& MString::operator+=(double value)
{
    std::ostringstream out;
    out << value;
    text_ += out.str();
    return *this;
}

int MString::index(char c) const
{
    const auto at = text_.find(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int MString::rindex(char c) const
{
    const auto at = text_.rfind(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

MString MString::substring(int start, int end) const
{
    if (start < 0)
        start = 0;
    if (end >= static_cast<int>(text_.size()))
        end = static_cast<int>(text_.size()) - 1;
    if (end < start)
        return MString();
    return MString(text_.substr(start, end - start + 1).c_str());
}

MString MString::toLowerCase() const
{
    std::string out = text_;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return MString(out.c_str());
}

MString MString::toUpperCase() const
{
    std::string out = text_;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return MString(out.c_str());
}

MStatus MString::split(char separator, MStringArray& parts) const
{
    parts.clear();
    std::string part;
    for (char c : text_) {
        if (c == separator) {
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
    if (text_.empty())
        return false;
    char* end = nullptr;
    std::strtol(text_.c_str(), &end, 10);
    return *end == '\0';
}

bool MString::isDouble() const
{
    if (text_.empty())
        return false;
    char* end = nullptr;
    std::strtod(text_.c_str(), &end);
    return *end == '\0';
}

int MString::asInt() const { return static_cast<int>(std::strtol(text_.c_str(), nullptr, 10)); }

double MString::asDouble() const { return std::strtod(text_.c_str(), nullptr); }
