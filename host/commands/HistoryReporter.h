#pragma once
// A read-only view of the Script Editor history (cmdScrollFieldReporter),
// kept up to date with Maya's output as it arrives.

#include <atomic>

#include <QPlainTextEdit>

#include <maya/MCommandMessage.h>

namespace te2host::commands {

class HistoryReporter : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit HistoryReporter(QWidget* parent = nullptr);
    ~HistoryReporter() override;

    void Refresh();

private:
    static void OnOutput(const MString& message, MCommandMessage::MessageType type, void* clientData);

    MCallbackId callback = 0;
    std::atomic<bool> refreshQueued{false};
};

} // namespace te2host::commands
