#include "plugin/OutputRelay.h"

#include <atomic>

#include <QThread>

#include "mainwindow/TolvaneEditor.h"
#include "plugin/PluginGlobals.h"

// Mirrors EditorWindowInstance for the output callback, which may run on
// another thread while the user-interface thread deletes the window.
static std::atomic<bool> EditorWindowCreated{false};

void OutputRelay::Attach(TolvaneEditor* window)
{
    connect(this, &OutputRelay::OutputSent, window, &TolvaneEditor::AppendToOutputRequested);
}

void OutputRelay::Send(const QString& text, int messageType)
{
    if (QThread::currentThread() == thread()) {
        emit OutputSent(text, messageType);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    gathered.append({text, messageType});
    if (gathered.size() == 1)
        QMetaObject::invokeMethod(this, &OutputRelay::DeliverGathered, Qt::QueuedConnection);
}

void OutputRelay::DeliverGathered()
{
    QList<Gathered> texts;
    {
        std::lock_guard<std::mutex> lock(mutex);
        texts.swap(gathered);
    }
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
