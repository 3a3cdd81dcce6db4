#pragma once
// Array of double of the stand-in Maya API.

#include <vector>

#include <maya/MStatus.h>

class TE2_MAYA_API MDoubleArray {
public:
    MDoubleArray() = default;
    unsigned int length() const { return static_cast<unsigned int>(items_.size()); }
    MStatus setLength(unsigned int length)
    {
        items_.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(double item)
    {
        items_.push_back(item);
        return MStatus::kSuccess;
    }
    MStatus clear()
    {
        items_.clear();
        return MStatus::kSuccess;
    }
    double& operator[](unsigned int index) { return items_[index]; }
    double operator[](unsigned int index) const { return items_[index]; }

private:
    std::vector<double> items_;
};
