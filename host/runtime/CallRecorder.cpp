/*
 * Guards its lists and the off-thread handler with one mutex, taken by every method. Readers get
 * copies, so no caller holds a reference into a list that another thread may change. Match only
 * finds a rule; applying its answer or failure is up to the caller.
 */
#include "runtime/CallRecorder.h"

#include <algorithm>
#include <regex>
#include <thread>

namespace te2host::detail {

void CallRecorder::Record(Language language, const std::string& code, bool display, bool undo, bool onIdle,
                          bool mainThread)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The thread id is read here, so Record has to be called on the thread that runs the code.
    calls.push_back({language, code, display, undo, onIdle, std::this_thread::get_id(), mainThread});
}

std::vector<RecordedCall> CallRecorder::Calls() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
}

void CallRecorder::ClearCalls()
{
    std::lock_guard<std::mutex> lock(mutex);
    calls.clear();
}

void CallRecorder::AddRule(Rule rule)
{
    std::lock_guard<std::mutex> lock(mutex);
    rules.push_back(std::move(rule));
}

void CallRecorder::ClearRules()
{
    std::lock_guard<std::mutex> lock(mutex);
    rules.clear();
    // Forced callback failures go together with the rules.
    failingCallbackApis.clear();
}

void CallRecorder::AddFailingCallbackApi(const std::string& api)
{
    std::lock_guard<std::mutex> lock(mutex);
    failingCallbackApis.push_back(api);
}

bool CallRecorder::CallbackApiFails(const std::string& api) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return std::find(failingCallbackApis.begin(), failingCallbackApis.end(), api) != failingCallbackApis.end();
}

std::optional<CallRecorder::Rule> CallRecorder::Match(Language language, const std::string& code) const
{
    std::lock_guard<std::mutex> lock(mutex);
    // Searches from the newest rule back, so a later rule overrides an earlier one for the same
    // code.
    for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
        if (it->language != language)
            continue;
        // A pattern must match the whole code: "print.*" hits "print 1", "print" does not. A
        // malformed pattern throws here, not in AddRule.
        const bool hit = it->pattern ? std::regex_match(code, std::regex(it->text)) : it->text == code;
        if (hit)
            return *it;
    }
    return std::nullopt;
}

void CallRecorder::RecordOffThread(const std::string& api)
{
    // The handler is copied under the lock and called after it is released, since a handler that
    // calls the recorder would otherwise block on the same mutex.
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard<std::mutex> lock(mutex);
        offThreadCalls.push_back(api);
        handler = offThreadHandler;
    }
    if (handler)
        handler(api);
}

std::vector<std::string> CallRecorder::OffThreadCalls() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return offThreadCalls;
}

void CallRecorder::SetOffThreadHandler(std::function<void(const std::string&)> handler)
{
    std::lock_guard<std::mutex> lock(mutex);
    offThreadHandler = std::move(handler);
}

void CallRecorder::Reset()
{
    // The off-thread handler is kept; only the lists are emptied.
    std::lock_guard<std::mutex> lock(mutex);
    calls.clear();
    rules.clear();
    failingCallbackApis.clear();
    offThreadCalls.clear();
}

} // namespace te2host::detail
