#pragma once
// Maya's command output: the output, command and event callbacks, the message
// log that tests read, and the Script Editor history. Safe on any thread;
// callbacks run outside the lock so that they may report or remove callbacks.
//
// Maya's promise holds: once Remove returns, the callback is not running on
// any other thread and will not be called again. Remove waits for the calls
// other threads are making; a callback that removes itself (or is removed
// from inside a call on the same thread) returns at once. Two callbacks that
// remove each other while both run, on different threads, would wait for
// each other for ever.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <maya/MCommandMessage.h>

#include "te2host/Recorder.h"

namespace te2host::detail {

class OutputRouter {
public:
    MCallbackId AddOutputCallback(MCommandMessage::MMessageFunction function, void* clientData);
    MCallbackId AddCommandCallback(MMessage::MStringFunction function, void* clientData);
    MCallbackId AddEventCallback(const std::string& eventName, MMessage::MBasicFunction function, void* clientData);
    bool Remove(MCallbackId id);
    void RemoveAll();
    size_t Count() const;

    // One message: callbacks, log, history. While errors are being captured
    // on this thread (a maya.cmds call), error messages go to the capture.
    void Report(int type, const std::string& text);
    void ReportCommand(const std::string& command);
    void FireEvent(const std::string& eventName);

    // The comment marker of the history ("//" while MEL runs, "#" while Python runs).
    void SetHistoryMarker(const char* marker) { historyMarker = marker; }
    const char* HistoryMarker() const { return historyMarker; }

    std::string History() const;
    void ClearHistory();

    std::vector<RecordedMessage> Messages() const;
    void ClearMessages();

    // A listener of the runtime itself (the main window's reporter), not a
    // callback; replacing it keeps the promise of Remove for the old one.
    void SetListener(std::function<void(int, const std::string&)> listener);

    static constexpr size_t HistoryCap = 10000;
    static constexpr size_t MessageLogCap = 100000;

private:
    enum class Kind { Output, Command, Event, Listener };
    struct Entry {
        MCallbackId id = 0;
        Kind kind = Kind::Output;
        std::string eventName;
        MCommandMessage::MMessageFunction output = nullptr;
        MMessage::MStringFunction command = nullptr;
        MMessage::MBasicFunction basic = nullptr;
        std::function<void(int, const std::string&)> listener;
        void* clientData = nullptr;
        bool removed = false; // under mutex, as is callers
        std::vector<std::thread::id> callers; // threads inside the callback now
    };
    using EntryPtr = std::shared_ptr<Entry>;

    MCallbackId Add(Entry entry);
    std::vector<EntryPtr> Snapshot(Kind kind, const std::string& eventName = std::string()) const;
    // Calls each entry of the snapshot that is still installed, counted as
    // running on this thread for the length of the call.
    template <typename Call>
    void CallEach(const std::vector<EntryPtr>& entries, Call call);
    // Takes the entries out (under the lock held by `lock`) and waits until
    // no other thread runs them.
    void Retire(std::unique_lock<std::mutex>& lock, const std::vector<EntryPtr>& entries);
    std::string Framed(int type, const std::string& text) const;

    mutable std::mutex mutex;
    std::condition_variable callEnded;
    std::vector<EntryPtr> installed;
    MCallbackId nextId = 1;
    std::deque<std::string> history;
    std::deque<RecordedMessage> messages;
    std::atomic<const char*> historyMarker{"//"};
};

// Error messages reported on this thread while it lives are held back: when
// the command fails, maya.cmds turns them into its exception and the MEL
// interpreter reports them with its line; when it succeeds they are shown as
// Maya shows every displayed error, once the scope has ended (ShowHeldErrors).
// A scope that does not capture (a nested MEL or Python run) lets errors
// through again.
class ErrorCapture {
public:
    explicit ErrorCapture(bool capture = true);
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
    // The held errors, one per line.
    std::string Text() const;
    const std::vector<std::string>& Held() const { return held; }
    // The capturing scope of this thread, if any.
    static ErrorCapture* Current();
    void Append(const std::string& text);

private:
    ErrorCapture* previous;
    bool capturing;
    std::vector<std::string> held;
};

// Reports errors an ended capture held back for a command that succeeded, to
// the output or to the capturing scope around it.
void ShowHeldErrors(const std::vector<std::string>& errors);

} // namespace te2host::detail
