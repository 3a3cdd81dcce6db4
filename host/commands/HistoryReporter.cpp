/*
 * Mirrors the Script Editor history in a read-only text widget by taking over the whole text on
 * each refresh. Maya's output callback only queues a refresh, which then runs in the widget's own
 * thread.
 */
#include "commands/HistoryReporter.h"

#include <QScrollBar>

#include <maya/MMessage.h>

#include "te2host/StandIn.h"

namespace te2host::commands {

HistoryReporter::HistoryReporter(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    Refresh();
    MStatus status;
    callback = MCommandMessage::addCommandOutputCallback(OnOutput, this, &status);
}

HistoryReporter::~HistoryReporter()
{
    if (callback)
        MMessage::removeCallback(callback);
}

void HistoryReporter::Refresh()
{
    // Cleared before the history is read, so output arriving during the read queues another
    // refresh instead of being missed.
    refreshQueued = false;
    const QString history = QString::fromStdString(te2host::ScriptEditorHistory());
    // Unchanged text is left alone, which keeps the reader's selection and scroll position.
    if (history == toPlainText())
        return;
    setPlainText(history);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// Output may come from any thread and in bursts: one refresh on the UI thread
// takes in all of it.
void HistoryReporter::OnOutput(const MString&, MCommandMessage::MessageType, void* clientData)
{
    auto* self = static_cast<HistoryReporter*>(clientData);
    if (self->refreshQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        self, [self] { self->Refresh(); }, Qt::QueuedConnection);
}

} // namespace te2host::commands
