/*
 * Removes callbacks through the runtime's output and reports an id that Remove refuses as an
 * invalid parameter.
 */
#include <maya/MMessage.h>

#include "runtime/Runtime.h"

MStatus MMessage::removeCallback(MCallbackId id)
{
    auto& runtime = te2host::detail::Runtime::Get();
    // Checked before Remove, so a failure here leaves the callback in place.
    if (runtime.recorder.CallbackApiFails("MMessage::removeCallback"))
        return MStatus::kFailure;
    return runtime.output.Remove(id) ? MStatus::kSuccess : MStatus::kInvalidParameter;
}

MStatus MMessage::removeCallbacks(MCallbackIdArray& ids)
{
    MStatus status;
    // A failed id does not stop the loop; the rest are still tried.
    for (unsigned int i = 0; i < ids.length(); ++i)
        if (!removeCallback(ids[i]))
            status = MStatus::kInvalidParameter;
    return status;
}

MStatus MMessage::currentCallbackId(MCallbackId&) { return MStatus::kNotImplemented; }
