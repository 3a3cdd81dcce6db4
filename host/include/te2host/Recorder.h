#pragma once
// What tests see of the stand-in: every MEL and Python string run, every
// message reported, canned answers and forced failures, and calls into the
// API made off the main thread.

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <maya/MTypes.h>

#include "mel/MelValue.h"

namespace te2host {

enum class Language { Mel, Python };

struct RecordedCall {
    Language language = Language::Mel;
    std::string code;
    bool display = false;
    bool undo = false;
    bool onIdle = false;
    std::thread::id thread;
    bool mainThread = true;
};

struct RecordedMessage {
    int type = 0; // MCommandMessage::MessageType
    std::string text;
    std::thread::id thread;
};

TE2_MAYA_API std::vector<RecordedCall> RecordedCalls();
TE2_MAYA_API std::vector<std::string> RecordedCode(Language language); // just the strings, in order
TE2_MAYA_API void ClearRecordedCalls();
TE2_MAYA_API std::vector<RecordedMessage> RecordedMessages();
TE2_MAYA_API void ClearRecordedMessages();

// What showHelp was asked to open, its arguments joined by spaces.
TE2_MAYA_API std::vector<std::string> HelpRequests();

// A call whose code equals text (or, with pattern, matches the regular
// expression as a whole) does not run: it succeeds with the answer, or fails
// with the error message (reported unless empty). Later rules win.
TE2_MAYA_API void AddCannedAnswer(Language language, const std::string& text, const te2::mel::MelValue& answer,
                                  bool pattern = false);
TE2_MAYA_API void AddForcedFailure(Language language, const std::string& text, const std::string& errorMessage,
                                   bool pattern = false);
TE2_MAYA_API void ClearCannedAnswers();

// Registrations through the API function named (as "MEventMessage::addEventCallback"
// or "MCommandMessage::addCommandOutputCallback") fail with kFailure and install
// nothing, until ClearCannedAnswers; with "MMessage::removeCallback" removals
// fail and leave the callbacks installed.
TE2_MAYA_API void AddForcedCallbackFailure(const std::string& api);
// How many callbacks are installed, the stand-in's own included.
TE2_MAYA_API int InstalledCallbackCount();

// Calls into the API from a thread other than the main one fail and are
// listed here (the API name); the handler, when set, is called too (the gtest
// fixture turns it into a test failure).
TE2_MAYA_API std::vector<std::string> OffThreadCalls();
TE2_MAYA_API void SetOffThreadHandler(std::function<void(const std::string& api)> handler);

} // namespace te2host
