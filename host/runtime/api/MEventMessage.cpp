/*
 * Accepts callbacks for a fixed table of event names and hands them to the shared Runtime's output
 * object. The same table answers getEventNames, so a name listed there is one that
 * addEventCallback recognises.
 */
#include <maya/MEventMessage.h>

#include <algorithm>
#include <iterator>

#include "runtime/Runtime.h"
#include "runtime/api/StandInAccess.h"

namespace {

// The events the stand-in fires (quitApplication) or accepts callbacks for.
const char* const EventNames[] = {"quitApplication", "idle",        "SelectionChanged", "SceneOpened",
                                  "NewSceneOpened",  "timeChanged", "workspaceChanged"};

} // namespace

MCallbackId MEventMessage::addEventCallback(const MString& eventName, MMessage::MBasicFunction function,
                                            void* clientData, MStatus* status)
{
    const bool known =
        std::any_of(std::begin(EventNames), std::end(EventNames), [&](const char* name) { return eventName == name; });
    if (!known || !function) {
        if (status)
            *status = StandInAccess::Failure(MStatus::kInvalidParameter, MString("Unknown event: ") + eventName);
        return 0;
    }
    // The recorder can make this call fail. It is asked after the arguments pass and before
    // registration, so a failure here returns id 0 with no callback added.
    if (te2host::detail::Runtime::Get().recorder.CallbackApiFails("MEventMessage::addEventCallback")) {
        if (status)
            *status = MStatus::kFailure;
        return 0;
    }
    if (status)
        *status = MStatus::kSuccess;
    return te2host::detail::Runtime::Get().output.AddEventCallback(eventName.asChar(), function, clientData);
}

MStatus MEventMessage::getEventNames(MStringArray& names)
{
    // Cleared first, so the caller's old entries don't mix with the names, which follow in table
    // order.
    names.clear();
    for (const char* name : EventNames)
        names.append(MString(name));
    return MStatus::kSuccess;
}
