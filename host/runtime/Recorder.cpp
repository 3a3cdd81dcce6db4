// The test-facing recorder functions of te2host/Recorder.h.
#include "te2host/Recorder.h"

#include "runtime/Runtime.h"

namespace te2host {

using detail::Runtime;

// Returned by value, so the caller's list is not changed by a later clear.
std::vector<RecordedCall> RecordedCalls() { return Runtime::Get().recorder.Calls(); }

// Filters the recorded calls by language and keeps their order, returning only the code text.
std::vector<std::string> RecordedCode(Language language)
{
    std::vector<std::string> code;
    for (const RecordedCall& call : RecordedCalls())
        if (call.language == language)
            code.push_back(call.code);
    return code;
}

void ClearRecordedCalls() { Runtime::Get().recorder.ClearCalls(); }

std::vector<RecordedMessage> RecordedMessages() { return Runtime::Get().output.Messages(); }

void ClearRecordedMessages() { Runtime::Get().output.ClearMessages(); }

std::vector<std::string> HelpRequests() { return Runtime::Get().helpRequests; }

// Leaves the rule's failure and errorMessage at their defaults. Only AddForcedFailure sets them.
void AddCannedAnswer(Language language, const std::string& text, const te2::mel::MelValue& answer, bool pattern)
{
    detail::CallRecorder::Rule rule;
    rule.language = language;
    rule.text = text;
    rule.pattern = pattern;
    rule.answer = answer;
    Runtime::Get().recorder.AddRule(rule);
}

// Uses the same rule type and AddRule call as a canned answer, but sets failure and leaves answer
// at its default.
void AddForcedFailure(Language language, const std::string& text, const std::string& errorMessage, bool pattern)
{
    detail::CallRecorder::Rule rule;
    rule.language = language;
    rule.text = text;
    rule.pattern = pattern;
    rule.failure = true;
    rule.errorMessage = errorMessage;
    Runtime::Get().recorder.AddRule(rule);
}

// ClearRules is given no kind, although forced failures enter through the same AddRule as canned
// answers.
void ClearCannedAnswers() { Runtime::Get().recorder.ClearRules(); }

void AddForcedCallbackFailure(const std::string& api) { Runtime::Get().recorder.AddFailingCallbackApi(api); }

// The number comes from the output router, not the recorder.
int InstalledCallbackCount() { return static_cast<int>(Runtime::Get().output.Count()); }

// CheckMainThread adds to this record, but only while the runtime is running.
std::vector<std::string> OffThreadCalls() { return Runtime::Get().recorder.OffThreadCalls(); }

void SetOffThreadHandler(std::function<void(const std::string& api)> handler)
{
    Runtime::Get().recorder.SetOffThreadHandler(std::move(handler));
}

} // namespace te2host
