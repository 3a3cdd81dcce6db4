#pragma once
// The type carried with every output text from the command-output callback to
// the window: Maya's command message types, by value, plus the history
// replayed when the window is built. Plain numbers, so the window needs no
// Maya header; the callback checks them against Maya's enum.

enum OutputMessageType : int {
    MessageHistoryReplay = -1,
    MessageHistory = 0,
    MessageDisplay = 1,
    MessageInfo = 2,
    MessageWarning = 3,
    MessageError = 4,
    MessageResult = 5,
    MessageStackTrace = 6,
};
