/*
 * Registers callbacks by event name and lists the names; the returned id is what later removes a
 * callback.
 */
#pragma once
// Callbacks on Maya's named events ("quitApplication", "idle", ...).

#include <maya/MMessage.h>
#include <maya/MStringArray.h>

class TE2_MAYA_API MEventMessage : public MMessage {
public:
    static MCallbackId addEventCallback(const MString& eventName, MMessage::MBasicFunction function,
                                        void* clientData = nullptr, MStatus* status = nullptr);
    static MStatus getEventNames(MStringArray& names);
};
