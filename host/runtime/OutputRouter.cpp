#include "runtime/OutputRouter.h"

#include <algorithm>

namespace te2host::detail {

namespace {
thread_local ErrorCapture* currentCapture = nullptr;
}

ErrorCapture::ErrorCapture(bool capture) : previous_(currentCapture), capture_(capture) { currentCapture = this; }

ErrorCapture::~ErrorCapture() { currentCapture = previous_; }

ErrorCapture* ErrorCapture::Current() { return currentCapture && currentCapture->capture_ ? currentCapture : nullptr; }

void ErrorCapture::Append(const std::string& text)
{
    if (!text_.empty())
        text_ += "\n";
    text_ += text;
}

MCallbackId OutputRouter::Add(Entry entry)
{
    std::lock_guard<std::mutex> lock(mutex_);
    entry.id = nextId_++;
    entries_.push_back(entry);
    return entry.id;
}

MCallbackId OutputRouter::AddOutputCallback(MCommandMessage::MMessageFunction function, void* clientData)
{
    Entry e;
    e.kind = 0;
    e.output = function;
    e.clientData = clientData;
    return Add(e);
}

MCallbackId OutputRouter::AddCommandCallback(MMessage::MStringFunction function, void* clientData)
{
    Entry e;
    e.kind = 1;
    e.command = function;
    e.clientData = clientData;
    return Add(e);
}

MCallbackId OutputRouter::AddEventCallback(const std::string& eventName, MMessage::MBasicFunction function,
                                           void* clientData)
{
    Entry e;
    e.kind = 2;
    e.eventName = eventName;
    e.basic = function;
    e.clientData = clientData;
    return Add(e);
}

bool OutputRouter::Remove(MCallbackId id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end())
        return false;
    entries_.erase(it);
    return true;
}

size_t OutputRouter::Count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

void OutputRouter::RemoveAll()
{
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    listener_ = nullptr;
}

std::vector<OutputRouter::Entry> OutputRouter::Snapshot(int kind, const std::string& eventName) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Entry> out;
    for (const Entry& e : entries_)
        if (e.kind == kind && (kind != 2 || e.eventName == eventName))
            out.push_back(e);
    return out;
}

std::string OutputRouter::Framed(int type, const std::string& text) const
{
    const std::string m = marker_.load();
    switch (type) {
    case MCommandMessage::kInfo:
        return m + " " + text + " " + m + "\n";
    case MCommandMessage::kWarning:
        return m + " Warning: " + text + " " + m + "\n";
    case MCommandMessage::kError:
        return m + " Error: " + text + " " + m + "\n";
    case MCommandMessage::kResult:
        return m + " Result: " + text + " " + m + "\n";
    default:
        return text;
    }
}

void OutputRouter::Report(int type, const std::string& text)
{
    if (type == MCommandMessage::kError && ErrorCapture::Current()) {
        ErrorCapture::Current()->Append(text);
        return;
    }
    std::function<void(int, const std::string&)> listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        history_.push_back(Framed(type, text));
        while (history_.size() > HistoryCap)
            history_.pop_front();
        messages_.push_back({type, text, std::this_thread::get_id()});
        while (messages_.size() > MessageLogCap)
            messages_.pop_front();
        listener = listener_;
    }
    const MString message(text.c_str());
    for (const Entry& e : Snapshot(0))
        e.output(message, static_cast<MCommandMessage::MessageType>(type), e.clientData);
    if (listener)
        listener(type, text);
}

void OutputRouter::ReportCommand(const std::string& command)
{
    const MString text(command.c_str());
    for (const Entry& e : Snapshot(1))
        e.command(text, e.clientData);
}

void OutputRouter::FireEvent(const std::string& eventName)
{
    for (const Entry& e : Snapshot(2, eventName))
        e.basic(e.clientData);
}

std::string OutputRouter::History() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    for (const std::string& s : history_)
        out += s;
    return out;
}

void OutputRouter::ClearHistory()
{
    std::lock_guard<std::mutex> lock(mutex_);
    history_.clear();
}

std::vector<RecordedMessage> OutputRouter::Messages() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::vector<RecordedMessage>(messages_.begin(), messages_.end());
}

void OutputRouter::ClearMessages()
{
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
}

void OutputRouter::SetListener(std::function<void(int, const std::string&)> listener)
{
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

} // namespace te2host::detail
