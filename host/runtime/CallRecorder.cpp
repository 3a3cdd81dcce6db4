#include "runtime/CallRecorder.h"

#include <regex>
#include <thread>

namespace te2host::detail {

void CallRecorder::Record(Language language, const std::string& code, bool display, bool undo, bool onIdle,
                          bool mainThread)
{
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back({language, code, display, undo, onIdle, std::this_thread::get_id(), mainThread});
}

std::vector<RecordedCall> CallRecorder::Calls() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void CallRecorder::ClearCalls()
{
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void CallRecorder::AddRule(Rule rule)
{
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.push_back(std::move(rule));
}

void CallRecorder::ClearRules()
{
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.clear();
}

std::optional<CallRecorder::Rule> CallRecorder::Match(Language language, const std::string& code) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = rules_.rbegin(); it != rules_.rend(); ++it) {
        if (it->language != language)
            continue;
        const bool hit = it->pattern ? std::regex_match(code, std::regex(it->text)) : it->text == code;
        if (hit)
            return *it;
    }
    return std::nullopt;
}

void CallRecorder::RecordOffThread(const std::string& api)
{
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        offThread_.push_back(api);
        handler = offThreadHandler_;
    }
    if (handler)
        handler(api);
}

std::vector<std::string> CallRecorder::OffThreadCalls() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return offThread_;
}

void CallRecorder::SetOffThreadHandler(std::function<void(const std::string&)> handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    offThreadHandler_ = std::move(handler);
}

void CallRecorder::Reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    rules_.clear();
    offThread_.clear();
}

} // namespace te2host::detail
