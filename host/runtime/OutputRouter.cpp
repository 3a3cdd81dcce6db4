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
    entries_.push_back(std::make_shared<Entry>(std::move(entry)));
    return entries_.back()->id;
}

MCallbackId OutputRouter::AddOutputCallback(MCommandMessage::MMessageFunction function, void* clientData)
{
    Entry e;
    e.kind = Kind::Output;
    e.output = function;
    e.clientData = clientData;
    return Add(std::move(e));
}

MCallbackId OutputRouter::AddCommandCallback(MMessage::MStringFunction function, void* clientData)
{
    Entry e;
    e.kind = Kind::Command;
    e.command = function;
    e.clientData = clientData;
    return Add(std::move(e));
}

MCallbackId OutputRouter::AddEventCallback(const std::string& eventName, MMessage::MBasicFunction function,
                                           void* clientData)
{
    Entry e;
    e.kind = Kind::Event;
    e.eventName = eventName;
    e.basic = function;
    e.clientData = clientData;
    return Add(std::move(e));
}

void OutputRouter::Retire(std::unique_lock<std::mutex>& lock, const std::vector<EntryPtr>& entries)
{
    for (const EntryPtr& entry : entries) {
        entry->removed = true;
        entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
    }
    // A call on this thread is the caller's own business (a callback removing
    // itself): waiting for it would wait for ever.
    const std::thread::id self = std::this_thread::get_id();
    callEnded_.wait(lock, [&] {
        return std::all_of(entries.begin(), entries.end(), [&](const EntryPtr& entry) {
            return std::all_of(entry->callers.begin(), entry->callers.end(),
                               [&](std::thread::id caller) { return caller == self; });
        });
    });
}

bool OutputRouter::Remove(MCallbackId id)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const EntryPtr& e) { return e->kind != Kind::Listener && e->id == id; });
    if (it == entries_.end())
        return false;
    Retire(lock, {*it});
    return true;
}

size_t OutputRouter::Count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const EntryPtr& e) { return e->kind != Kind::Listener; }));
}

void OutputRouter::RemoveAll()
{
    std::unique_lock<std::mutex> lock(mutex_);
    const std::vector<EntryPtr> all = entries_;
    Retire(lock, all);
}

std::vector<OutputRouter::EntryPtr> OutputRouter::Snapshot(Kind kind, const std::string& eventName) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<EntryPtr> out;
    for (const EntryPtr& e : entries_)
        if (e->kind == kind && (kind != Kind::Event || e->eventName == eventName))
            out.push_back(e);
    return out;
}

template <typename Call>
void OutputRouter::CallEach(const std::vector<EntryPtr>& entries, Call call)
{
    const std::thread::id self = std::this_thread::get_id();
    for (const EntryPtr& entry : entries) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (entry->removed)
                continue; // removed since the snapshot was taken
            entry->callers.push_back(self);
        }
        call(*entry);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            entry->callers.erase(std::find(entry->callers.begin(), entry->callers.end(), self));
        }
        callEnded_.notify_all();
    }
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
    {
        std::lock_guard<std::mutex> lock(mutex_);
        history_.push_back(Framed(type, text));
        while (history_.size() > HistoryCap)
            history_.pop_front();
        messages_.push_back({type, text, std::this_thread::get_id()});
        while (messages_.size() > MessageLogCap)
            messages_.pop_front();
    }
    const MString message(text.c_str());
    CallEach(Snapshot(Kind::Output),
             [&](const Entry& e) { e.output(message, static_cast<MCommandMessage::MessageType>(type), e.clientData); });
    CallEach(Snapshot(Kind::Listener), [&](const Entry& e) { e.listener(type, text); });
}

void OutputRouter::ReportCommand(const std::string& command)
{
    const MString text(command.c_str());
    CallEach(Snapshot(Kind::Command), [&](const Entry& e) { e.command(text, e.clientData); });
}

void OutputRouter::FireEvent(const std::string& eventName)
{
    CallEach(Snapshot(Kind::Event, eventName), [](const Entry& e) { e.basic(e.clientData); });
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
    std::unique_lock<std::mutex> lock(mutex_);
    std::vector<EntryPtr> old;
    for (const EntryPtr& e : entries_)
        if (e->kind == Kind::Listener)
            old.push_back(e);
    Retire(lock, old);
    if (!listener)
        return;
    auto entry = std::make_shared<Entry>();
    entry->kind = Kind::Listener;
    entry->listener = std::move(listener);
    entries_.push_back(std::move(entry));
}

} // namespace te2host::detail
