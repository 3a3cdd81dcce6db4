/*
 * Messages, commands and events are passed on to installed callbacks, and messages are also kept
 * in a bounded history and log. Callbacks and the runtime's listener share one list under one
 * mutex. A call works on a snapshot of that list and marks the entry as running on its thread, so
 * it can run unlocked while a removal waits for it on the condition variable. Before any of this,
 * an error may be diverted to the innermost capture scope of the reporting thread.
 */
#include "runtime/OutputRouter.h"

#include "runtime/Runtime.h"

#include <algorithm>

namespace te2host::detail {

namespace {
// Being per thread, a capture never takes errors reported by other threads.
thread_local ErrorCapture* currentCapture = nullptr;
}

// Scopes form a stack through previous, so they must end in reverse order on the thread that began
// them.
ErrorCapture::ErrorCapture(bool capture) : previous(currentCapture), capturing(capture) { currentCapture = this; }

ErrorCapture::~ErrorCapture() { currentCapture = previous; }

// Only the innermost scope counts: if it does not capture, the result is null even when an outer
// one does.
ErrorCapture* ErrorCapture::Current() { return currentCapture && currentCapture->capturing ? currentCapture : nullptr; }

std::string ErrorCapture::Text() const
{
    std::string text;
    for (const std::string& error : held) {
        if (!text.empty())
            text += "\n";
        text += error;
    }
    return text;
}

void ErrorCapture::Append(const std::string& text) { held.push_back(text); }

// Call this after the capture that held the errors has ended. While it is still current, Report
// would put them straight back into it.
void ShowHeldErrors(const std::vector<std::string>& errors)
{
    for (const std::string& error : errors)
        Runtime::Get().output.Report(MCommandMessage::kError, error);
}

// Ids count up from 1 and are not reused. Listeners bypass this method and keep id 0.
MCallbackId OutputRouter::Add(Entry entry)
{
    std::lock_guard<std::mutex> lock(mutex);
    entry.id = nextId++;
    installed.push_back(std::make_shared<Entry>(std::move(entry)));
    return installed.back()->id;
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

// The caller passes its own list of entries, not installed itself, because the loop erases from
// installed.
void OutputRouter::Retire(std::unique_lock<std::mutex>& lock, const std::vector<EntryPtr>& entries)
{
    for (const EntryPtr& entry : entries) {
        // The flag reaches snapshots taken earlier, which still hold the entry and would otherwise
        // call it.
        entry->removed = true;
        installed.erase(std::remove(installed.begin(), installed.end(), entry), installed.end());
    }
    // A call on this thread is the caller's own business (a callback removing
    // itself): waiting for it would wait for ever.
    const std::thread::id self = std::this_thread::get_id();
    // The wait releases the mutex, which other threads need to sign off in CallEach. Callers
    // {self, self} pass at once; {self, other} wait until other is gone.
    callEnded.wait(lock, [&] {
        return std::all_of(entries.begin(), entries.end(), [&](const EntryPtr& entry) {
            return std::all_of(entry->callers.begin(), entry->callers.end(),
                               [&](std::thread::id caller) { return caller == self; });
        });
    });
}

bool OutputRouter::Remove(MCallbackId id)
{
    std::unique_lock<std::mutex> lock(mutex);
    const auto it = std::find_if(installed.begin(), installed.end(),
                                 [id](const EntryPtr& e) { return e->kind != Kind::Listener && e->id == id; });
    if (it == installed.end())
        return false;
    Retire(lock, {*it});
    return true;
}

size_t OutputRouter::Count() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<size_t>(
        std::count_if(installed.begin(), installed.end(), [](const EntryPtr& e) { return e->kind != Kind::Listener; }));
}

void OutputRouter::RemoveAll()
{
    std::unique_lock<std::mutex> lock(mutex);
    // A copy, since Retire changes installed. Listeners are taken out here too.
    const std::vector<EntryPtr> all = installed;
    Retire(lock, all);
}

// The shared pointers keep an entry alive for a running call even after its removal. The event
// name matters for events alone.
std::vector<OutputRouter::EntryPtr> OutputRouter::Snapshot(Kind kind, const std::string& eventName) const
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<EntryPtr> out;
    for (const EntryPtr& e : installed)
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
            // The test and the sign-on share one lock, so a removal either is seen here or sees
            // this thread among the callers.
            std::lock_guard<std::mutex> lock(mutex);
            if (entry->removed)
                continue; // removed since the snapshot was taken
            entry->callers.push_back(self);
        }
        call(*entry);
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Erases a single mark: a callback that reports can be entered again on the same
            // thread, and the outer call must stay counted.
            entry->callers.erase(std::find(entry->callers.begin(), entry->callers.end(), self));
        }
        callEnded.notify_all();
    }
}

// With the marker "//", a warning "low" becomes "// Warning: low //" and a newline. Types without
// a case pass through unframed, with no newline added.
std::string OutputRouter::Framed(int type, const std::string& text) const
{
    const std::string m = historyMarker.load();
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
    // A captured error stops here and reaches neither history, log nor callbacks until it is
    // reported again.
    if (type == MCommandMessage::kError && ErrorCapture::Current()) {
        ErrorCapture::Current()->Append(text);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        history.push_back(Framed(type, text));
        while (history.size() > HistoryCap)
            history.pop_front();
        messages.push_back({type, text, std::this_thread::get_id()});
        while (messages.size() > MessageLogCap)
            messages.pop_front();
    }
    const MString message(text.c_str());
    // The lock is released by now, so a callback may report or remove callbacks without deadlock.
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
    std::lock_guard<std::mutex> lock(mutex);
    std::string out;
    for (const std::string& s : history)
        out += s;
    return out;
}

void OutputRouter::ClearHistory()
{
    std::lock_guard<std::mutex> lock(mutex);
    history.clear();
}

std::vector<RecordedMessage> OutputRouter::Messages() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return std::vector<RecordedMessage>(messages.begin(), messages.end());
}

void OutputRouter::ClearMessages()
{
    std::lock_guard<std::mutex> lock(mutex);
    messages.clear();
}

void OutputRouter::SetListener(std::function<void(int, const std::string&)> listener)
{
    std::unique_lock<std::mutex> lock(mutex);
    std::vector<EntryPtr> old;
    for (const EntryPtr& e : installed)
        if (e->kind == Kind::Listener)
            old.push_back(e);
    // The lock is held again when this returns, with the old listener finished on other threads.
    // An empty function therefore just removes the old one.
    Retire(lock, old);
    if (!listener)
        return;
    auto entry = std::make_shared<Entry>();
    entry->kind = Kind::Listener;
    entry->listener = std::move(listener);
    installed.push_back(std::move(entry));
}

} // namespace te2host::detail
