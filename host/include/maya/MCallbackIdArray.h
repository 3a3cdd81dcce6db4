#pragma once
// Array of callback ids of the stand-in Maya API.

#include <vector>

#include <maya/MStatus.h>
#include <maya/MTypes.h>

class TE2_MAYA_API MCallbackIdArray {
public:
    MCallbackIdArray() = default;
    unsigned int length() const { return static_cast<unsigned int>(ids_.size()); }
    MStatus setLength(unsigned int length)
    {
        ids_.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(MCallbackId id)
    {
        ids_.push_back(id);
        return MStatus::kSuccess;
    }
    MStatus remove(unsigned int index);
    MStatus clear()
    {
        ids_.clear();
        return MStatus::kSuccess;
    }
    MCallbackId& operator[](unsigned int index) { return ids_[index]; }
    MCallbackId operator[](unsigned int index) const { return ids_[index]; }

private:
    std::vector<MCallbackId> ids_;
};
