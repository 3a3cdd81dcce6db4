#pragma once
// UTF-8 string of the stand-in Maya API.

#include <string>

class MString {
public:
    MString() = default;
    MString(const char* text) : text_(text ? text : "") {}
    MString(const MString&) = default;
    MString& operator=(const MString&) = default;

    const char* asChar() const { return text_.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(text_.size()); }

private:
    std::string text_;
};
