/*
 * Registers callbacks for command output and for commands with the output object held by the
 * shared Runtime. Both methods refuse a null function with id 0 and kInvalidParameter, and
 * clientData is passed along untouched. The status pointer may be null.
 */
#include <maya/MCommandMessage.h>

#include "runtime/Runtime.h"

MCallbackId MCommandMessage::addCommandOutputCallback(MMessageFunction function, void* clientData, MStatus* status)
{
    if (!function) {
        if (status)
            *status = MStatus::kInvalidParameter;
        return 0;
    }
    if (status)
        *status = MStatus::kSuccess;
    return te2host::detail::Runtime::Get().output.AddOutputCallback(function, clientData);
}

MCallbackId MCommandMessage::addCommandCallback(MMessage::MStringFunction function, void* clientData, MStatus* status)
{
    if (!function) {
        if (status)
            *status = MStatus::kInvalidParameter;
        return 0;
    }
    if (status)
        *status = MStatus::kSuccess;
    return te2host::detail::Runtime::Get().output.AddCommandCallback(function, clientData);
}
