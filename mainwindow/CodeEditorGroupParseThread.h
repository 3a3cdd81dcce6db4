#pragma once
// The editor group's parses of long texts, run on a thread of the group's
// with a MEL and a Python parser of the thread's own, so that the
// user-interface thread is not held for a whole scan at every pause in
// typing. Each request carries its own copy of the text (implicitly shared,
// never written) and its number; a request still queued when a newer one
// comes, or when the requests are withdrawn, is skipped. Each result comes
// back by Parsed on the owner's thread, the user-interface thread, which
// decides whether it still holds.
//
// Destroying the owner withdraws what is queued, waits for a parse already
// running to end (a parse has no point to stop at; a text over the
// large-file limit is never parsed) and ends the thread.

#include <atomic>

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include "language/CodeEditorIssue.h"
#include "language/MelParser.h"
#include "language/OutlineSymbol.h"
#include "language/PythonParser.h"

class CodeEditorGroupParseThread : public QObject {
    Q_OBJECT

public:
    // What a parse found: the parser's results as its getters give them.
    struct Result {
        int request = 0;
        QString path;
        QList<OutlineSymbol> symbols;
        QList<CodeEditorIssue> errors;
        QList<CodeEditorIssue> warnings;
        QList<CodeEditorIssue> todos;
    };

    explicit CodeEditorGroupParseThread(QObject* parent = nullptr);
    ~CodeEditorGroupParseThread() override;

    // Queues a parse of text with the MEL parser (mel) or the Python one;
    // request numbers the result and must not be 0.
    void Parse(int request, bool mel, const QString& text, const QString& path);
    // Requests still queued are skipped; a running parse still reports.
    void Withdraw();

signals:
    void Parsed(const CodeEditorGroupParseThread::Result& result);

private:
    QThread thread;
    // Lives on thread; the parsers are used only there.
    QObject* worker = nullptr;
    MelParser melParser;
    PythonParser pythonParser;
    // The request to parse; any other queued one is skipped.
    std::atomic<int> wanted{0};
};
