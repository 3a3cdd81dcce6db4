/*
 * Wraps a std::vector of int in calls that return an MStatus, which is kSuccess whenever the call
 * returns.
 */
#pragma once
// Array of int of the stand-in Maya API.

#include <vector>

#include <maya/MStatus.h>

class TE2_MAYA_API MIntArray {
public:
    MIntArray() = default;
    unsigned int length() const { return static_cast<unsigned int>(elements.size()); }
    MStatus setLength(unsigned int length)
    {
        // Growing fills the new elements with 0; shrinking drops the tail.
        elements.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(int item)
    {
        elements.push_back(item);
        return MStatus::kSuccess;
    }
    MStatus clear()
    {
        elements.clear();
        return MStatus::kSuccess;
    }
    // The index is not checked and must be below length().
    int& operator[](unsigned int index) { return elements[index]; }
    int operator[](unsigned int index) const { return elements[index]; }

private:
    std::vector<int> elements;
};
