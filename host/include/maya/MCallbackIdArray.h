/*
 * A growable list of callback ids over a std::vector, so copying the array copies the ids but
 * registers no callback again.
 */
#pragma once
// Array of callback ids of the stand-in Maya API.

#include <vector>

#include <maya/MStatus.h>
#include <maya/MTypes.h>

class TE2_MAYA_API MCallbackIdArray {
public:
    MCallbackIdArray() = default;
    unsigned int length() const { return static_cast<unsigned int>(ids.size()); }
    // Growing appends value-initialised ids; shrinking drops ids from the end.
    MStatus setLength(unsigned int length)
    {
        ids.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(MCallbackId id)
    {
        ids.push_back(id);
        return MStatus::kSuccess;
    }
    MStatus remove(unsigned int index);
    MStatus clear()
    {
        ids.clear();
        return MStatus::kSuccess;
    }
    // The index is not checked and must be below length().
    MCallbackId& operator[](unsigned int index) { return ids[index]; }
    MCallbackId operator[](unsigned int index) const { return ids[index]; }

private:
    std::vector<MCallbackId> ids;
};
