#pragma once
// Array of int of the stand-in Maya API.

#include <vector>

#include <maya/MStatus.h>

class TE2_MAYA_API MIntArray {
public:
    MIntArray() = default;
    unsigned int length() const { return static_cast<unsigned int>(items_.size()); }
    MStatus setLength(unsigned int length)
    {
        items_.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(int item)
    {
        items_.push_back(item);
        return MStatus::kSuccess;
    }
    MStatus clear()
    {
        items_.clear();
        return MStatus::kSuccess;
    }
    int& operator[](unsigned int index) { return items_[index]; }
    int operator[](unsigned int index) const { return items_[index]; }

private:
    std::vector<int> items_;
};
