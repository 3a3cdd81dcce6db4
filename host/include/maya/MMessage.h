#pragma once
// Base of the callback registries; removes callbacks by id. May be called
// from any thread.

#include <maya/MCallbackIdArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

class TE2_MAYA_API MMessage {
public:
    using MBasicFunction = void (*)(void* clientData);
    using MStringFunction = void (*)(const MString& text, void* clientData);

    static MStatus removeCallback(MCallbackId id);
    static MStatus removeCallbacks(MCallbackIdArray& ids);
    static MStatus currentCallbackId(MCallbackId& id);
};
