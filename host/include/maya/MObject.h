#pragma once
// Handle to an object owned by the stand-in Maya (here: the plug-in record).

#include <maya/MTypes.h>

class TE2_MAYA_API MObject {
public:
    MObject() = default;
    bool isNull() const { return handle == nullptr; }
    bool operator==(const MObject& other) const { return handle == other.handle; }
    bool operator!=(const MObject& other) const { return handle != other.handle; }

    static const MObject kNullObj;

private:
    friend struct MObjectAccess;
    void* handle = nullptr;
};
