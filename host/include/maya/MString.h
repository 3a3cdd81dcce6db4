/*
 * Keeps the text as one std::string of UTF-8 bytes. Comparison, appending and stream output work
 * on those bytes, while length() goes through numChars(). Where a plain char pointer is taken as
 * text, null counts as empty text.
 */
#pragma once
// UTF-8 string of the stand-in Maya API. As in Maya, length() counts
// characters, not bytes: the byte count comes only with asUTF8(int&).

#include <ostream>
#include <string>

#include <maya/MTypes.h>

// Declared only, because MStatus.h includes this header and including it back would form a cycle.
class MStatus;
class MStringArray;

class TE2_MAYA_API MString {
public:
    MString() = default;
    MString(const char* text) : utf8(text ? text : "") {}
    // byteLength counts bytes, not characters, and must not exceed what text points to; a zero
    // byte within it is copied too.
    MString(const char* text, int byteLength) : utf8(text ? std::string(text, byteLength) : std::string()) {}
    MString(const MString&) = default;
    MString(MString&&) noexcept = default;
    MString& operator=(const MString&) = default;
    MString& operator=(MString&&) noexcept = default;
    MString& operator=(const char* text)
    {
        utf8 = text ? text : "";
        return *this;
    }

    // The pointer belongs to this string and goes stale once the string is changed or destroyed.
    const char* asChar() const { return utf8.c_str(); }
    const char* asUTF8() const { return utf8.c_str(); }
    // The byte count of the UTF-8 text; length() and numChars() count characters.
    const char* asUTF8(int& utf8Length) const
    {
        // For a single "é" this gives 2, while length() is meant to give 1.
        utf8Length = static_cast<int>(utf8.size());
        return utf8.c_str();
    }
    unsigned int length() const { return numChars(); }
    unsigned int numChars() const;
    bool isEmpty() const { return utf8.empty(); }

    MString& set(const char* text)
    {
        utf8 = text ? text : "";
        return *this;
    }
    MString& set(double value, int precision = 6);

    MString& operator+=(const MString& other)
    {
        utf8 += other.utf8;
        return *this;
    }
    MString& operator+=(const char* other)
    {
        // Appending a null pointer to std::string is undefined, so null adds nothing.
        if (other)
            utf8 += other;
        return *this;
    }
    // Appends one byte. Without this overload a char would be promoted and pick the int one.
    MString& operator+=(char other)
    {
        utf8 += other;
        return *this;
    }
    MString& operator+=(int value);
    MString& operator+=(unsigned int value);
    MString& operator+=(double value);

    bool operator==(const MString& other) const { return utf8 == other.utf8; }
    // Null equals the empty string, in line with the constructor.
    bool operator==(const char* other) const { return utf8 == (other ? other : ""); }
    bool operator!=(const MString& other) const { return utf8 != other.utf8; }
    bool operator!=(const char* other) const { return !(*this == other); }
    // Orders by byte value, not by language rules: "Z" comes before "a".
    bool operator<(const MString& other) const { return utf8 < other.utf8; }

    int index(char c) const;
    int rindex(char c) const;
    MString substring(int start, int end) const;
    MString toLowerCase() const;
    MString toUpperCase() const;
    MStatus split(char separator, MStringArray& parts) const;
    bool isInt() const;
    bool isDouble() const;
    int asInt() const;
    double asDouble() const;

    friend MString operator+(const MString& a, const MString& b)
    {
        // Works on a copy, so neither operand changes.
        MString r(a);
        r += b;
        return r;
    }
    friend MString operator+(const MString& a, const char* b)
    {
        MString r(a);
        r += b;
        return r;
    }
    friend MString operator+(const char* a, const MString& b)
    {
        MString r(a);
        r += b;
        return r;
    }
    friend std::ostream& operator<<(std::ostream& out, const MString& s) { return out << s.utf8; }

private:
    std::string utf8;
};
