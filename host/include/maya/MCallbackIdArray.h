#pragma once
// Array of callback ids of the stand-in Maya API.

#include <vector>

#include <maya/MTypes.h>

class MCallbackIdArray {
public:
    unsigned int length() const { return static_cast<unsigned int>(ids_.size()); }
    void append(MCallbackId id) { ids_.push_back(id); }
    void clear() { ids_.clear(); }
    MCallbackId operator[](unsigned int i) const { return ids_[i]; }

private:
    std::vector<MCallbackId> ids_;
};
