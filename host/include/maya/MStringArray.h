/*
 * Wraps a std::vector of MString. Calls that change the array return an MStatus, while the index
 * operators give direct access to the elements.
 */
#pragma once
// Array of MString of the stand-in Maya API.

#include <vector>

#include <maya/MStatus.h>
#include <maya/MString.h>

class TE2_MAYA_API MStringArray {
public:
    MStringArray() = default;
    MStringArray(unsigned int count, const MString& initial) : elements(count, initial) {}
    // Copies the strings; items must point to at least count of them.
    MStringArray(const MString* items, unsigned int count) : elements(items, items + count) {}

    unsigned int length() const { return static_cast<unsigned int>(elements.size()); }
    MStatus setLength(unsigned int length)
    {
        // Elements added by growing are empty strings.
        elements.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(const MString& item)
    {
        elements.push_back(item);
        return MStatus::kSuccess;
    }
    MStatus insert(const MString& item, unsigned int index);
    MStatus remove(unsigned int index);
    MStatus set(const MString& item, unsigned int index);
    MStatus clear()
    {
        elements.clear();
        return MStatus::kSuccess;
    }
    int indexOf(const MString& item) const;

    // The index is not checked. The reference goes stale when the array reallocates, for example
    // in append.
    MString& operator[](unsigned int index) { return elements[index]; }
    const MString& operator[](unsigned int index) const { return elements[index]; }

private:
    std::vector<MString> elements;
};
