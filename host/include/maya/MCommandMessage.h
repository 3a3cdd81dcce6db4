/*
 * Declares how to listen to command output and to executed commands. Each registration returns a
 * callback id, which the caller keeps to remove the callback later.
 */
#pragma once
// Callbacks on Maya's command output: each message with its type and bare text.

#include <maya/MMessage.h>

class TE2_MAYA_API MCommandMessage : public MMessage {
public:
    enum MessageType { kHistory = 0, kDisplay = 1, kInfo = 2, kWarning = 3, kError = 4, kResult = 5, kStackTrace = 6 };

    using MMessageFunction = void (*)(const MString& message, MCommandMessage::MessageType type, void* clientData);

    // clientData is passed back as a bare pointer, so it must outlive the registration.
    static MCallbackId addCommandOutputCallback(MMessageFunction function, void* clientData = nullptr,
                                                MStatus* status = nullptr);
    static MCallbackId addCommandCallback(MMessage::MStringFunction function, void* clientData = nullptr,
                                          MStatus* status = nullptr);
};
