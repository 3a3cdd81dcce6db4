#pragma once
// The recorder of the MEL and Python strings run, the canned answers and
// forced failures that replace running them, and the API calls made off the
// main thread. Safe on any thread.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "te2host/Recorder.h"

namespace te2host::detail {

class CallRecorder {
public:
    struct Rule {
        Language language = Language::Mel;
        std::string text;
        bool pattern = false;
        bool failure = false;
        te2::mel::MelValue answer;
        std::string errorMessage;
    };

    void Record(Language language, const std::string& code, bool display, bool undo, bool onIdle, bool mainThread);
    std::vector<RecordedCall> Calls() const;
    void ClearCalls();

    void AddRule(Rule rule);
    void ClearRules();
    // The last rule matching the code, if any.
    std::optional<Rule> Match(Language language, const std::string& code) const;

    void AddFailingCallbackApi(const std::string& api);
    bool CallbackApiFails(const std::string& api) const;

    void RecordOffThread(const std::string& api);
    std::vector<std::string> OffThreadCalls() const;
    void SetOffThreadHandler(std::function<void(const std::string&)> handler);

    void Reset();

private:
    mutable std::mutex mutex;
    std::vector<RecordedCall> calls;
    std::vector<Rule> rules;
    std::vector<std::string> failingCallbackApis;
    std::vector<std::string> offThreadCalls;
    std::function<void(const std::string&)> offThreadHandler;
};

} // namespace te2host::detail
