/*
 * Each parse travels as a lambda queued on a worker object that lives on the owned thread, and its
 * result travels back as a second lambda queued on this object. The atomic request number links
 * the two sides: the caller's thread sets it, and a queued parse compares it once before it
 * starts.
 */
#include "mainwindow/CodeEditorGroupParseThread.h"

CodeEditorGroupParseThread::CodeEditorGroupParseThread(QObject* parent) : QObject(parent), worker(new QObject)
{
    worker->moveToThread(&thread);
    thread.start(QThread::InheritPriority);
}

CodeEditorGroupParseThread::~CodeEditorGroupParseThread()
{
    // Zeroing the number first lets parses still queued return at once; the wait then keeps the
    // parsers alive until a running one ends.
    Withdraw();
    thread.quit();
    thread.wait();
    // Posted before the thread ended, a result is dropped with this object.
    delete worker;
}

void CodeEditorGroupParseThread::Parse(int request, bool mel, const QString& text, const QString& path)
{
    wanted = request;
    QMetaObject::invokeMethod(
        worker,
        [this, request, mel, text, path] {
            // With 4 and 5 both queued, wanted is 5 and 4 returns here.
            if (wanted != request)
                return;
            BaseParser& parser = mel ? static_cast<BaseParser&>(melParser) : pythonParser;
            parser.Parse(text, path);
            Result result;
            result.request = request;
            result.path = parser.GetFilePath();
            result.symbols = parser.GetSymbols();
            result.errors = parser.GetErrors();
            result.warnings = parser.GetWarnings();
            result.todos = parser.GetTodos();
            // The parser lets go of its copy of the text.
            parser.Parse(QString(), QString());
            QMetaObject::invokeMethod(
                this, [this, result] { emit Parsed(result); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void CodeEditorGroupParseThread::Withdraw() { wanted = 0; }

#include "moc_CodeEditorGroupParseThread.cpp"
