#include "plugin/OutputRelay.h"

#include <atomic>
#include <utility>

#include <QThread>

#include "config/Settings.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/OutputTextEdit.h"
#include "plugin/PluginGlobals.h"
#include "plugin/bridge/OutputMessageType.h"

// Mirrors EditorWindowInstance for the output callback, which may run on
// another thread while the user-interface thread deletes the window.
static std::atomic<bool> EditorWindowCreated{false};

void OutputRelay::Attach(TolvaneEditor* window)
{
    connect(this, &OutputRelay::OutputSent, window, &TolvaneEditor::AppendToOutputRequested);
    std::lock_guard<std::mutex> lock(mutex);
    lineBound = Settings.outputBufferSize;
}

void OutputRelay::Send(const QString& text, int messageType)
{
    if (QThread::currentThread() == thread()) {
        DeliverGathered();
        emit OutputSent(text, messageType);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    const qsizetype breaks = text.count(QLatin1Char('\n'));
    gathered.append({text, messageType, breaks});
    gatheredBreaks += breaks;
    gatheredCharacters += text.size();
    DropBeyondBounds();
    if (gathered.size() == 1)
        QMetaObject::invokeMethod(this, &OutputRelay::DeliverGathered, Qt::QueuedConnection);
}

void OutputRelay::DropBeyondBounds()
{
    // Whole texts off the front, as long as what is left still fills the
    // view with room for the notice: the view then shows the notice and the
    // same last lines as if every text had reached it. Of its lineBound
    // blocks the last is the empty one after the final break.
    const qint64 keptBreaks = lineBound - 2;
    const qint64 keptCharacters = OutputTextEdit::MaxKeptCharacters - NoticeRoom;
    while (gathered.size() > 1) {
        const Gathered& front = gathered.first();
        const bool beyondLines = lineBound > 2 && gatheredBreaks - front.breaks >= keptBreaks;
        const bool beyondCharacters = gatheredCharacters - front.text.size() >= keptCharacters;
        if (!beyondLines && !beyondCharacters)
            break;
        gatheredBreaks -= front.breaks;
        gatheredCharacters -= front.text.size();
        droppedBreaks += front.breaks;
        droppedCharacters += front.text.size();
        gathered.removeFirst();
    }
}

QString OutputRelay::DroppedNotice(qint64 lines, qint64 characters)
{
    if (lines > 0)
        return lines == 1 ? QStringLiteral("[... 1 earlier line not shown]\n")
                          : QStringLiteral("[... %1 earlier lines not shown]\n").arg(lines);
    return QStringLiteral("[... %1 earlier characters not shown]\n").arg(characters);
}

void OutputRelay::DeliverGathered()
{
    QList<Gathered> texts;
    qint64 lines = 0;
    qint64 characters = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        texts.swap(gathered);
        lines = std::exchange(droppedBreaks, 0);
        characters = std::exchange(droppedCharacters, 0);
        gatheredBreaks = 0;
        gatheredCharacters = 0;
        lineBound = Settings.outputBufferSize;
    }
    if (characters > 0)
        emit OutputSent(DroppedNotice(lines, characters), MessageDisplay);
    for (const Gathered& text : std::as_const(texts))
        emit OutputSent(text.text, text.messageType);
}

void SetEditorWindow(TolvaneEditor* window)
{
    EditorWindowInstance = window;
    CommandOutputRelay.Attach(window);
    EditorWindowCreated.store(true);
}

void ForgetEditorWindow() { EditorWindowCreated.store(false); }

bool IsEditorWindowCreated() { return EditorWindowCreated.load(); }

// Compiled here rather than in the library-wide moc unit (see TolvaneEditor.cpp).
#include "moc_OutputRelay.cpp"
