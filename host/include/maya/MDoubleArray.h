/*
 * A growable list of doubles over a std::vector, copied by value with its elements.
 */
#pragma once
// Array of double of the stand-in Maya API.

#include <vector>

#include <maya/MStatus.h>

class TE2_MAYA_API MDoubleArray {
public:
    MDoubleArray() = default;
    unsigned int length() const { return static_cast<unsigned int>(elements.size()); }
    // Growing from 2 to 4 keeps the first two elements and appends two zeros; shrinking cuts from
    // the end.
    MStatus setLength(unsigned int length)
    {
        elements.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(double item)
    {
        elements.push_back(item);
        return MStatus::kSuccess;
    }
    MStatus clear()
    {
        elements.clear();
        return MStatus::kSuccess;
    }
    // The index is not checked, and the reference is invalidated when append reallocates.
    double& operator[](unsigned int index) { return elements[index]; }
    double operator[](unsigned int index) const { return elements[index]; }

private:
    std::vector<double> elements;
};
