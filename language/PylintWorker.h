#pragma once
// Runs pylint on the text of a Python editor away from the user-interface
// thread and hands back pylint's output cut at "::", so that each message
// comes back as one PylintIssue. A worker lives on the thread of a
// PylintWorkerThread and is reached only through queued calls.
//
// Each worker writes the text to a file of its own in the temp folder, named
// after the process and the worker, so that Maya sessions running side by
// side never lint each other's text. While pylint runs the worker keeps its
// queue served: a newer request becomes pending, the running pylint is killed
// and the run starts again with the newer text, so only the latest request of
// a burst reports, and a request never runs inside another.
//
// A run that gives no answer (pylint did not start, crashed, or failed without
// a message) leaves the editor's marks alone and reports why through
// ErrorReported, once until pylint answers again.

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

#include "language/PylintSettings.h"

class QProcess;

// A PylintIssue is one element of PylintOutput's list: category letter, line,
// column, [message id] and message text, joined by PylintIssueSeparator. The
// list holds pylint's other output too; only elements that split into exactly
// PylintIssueFieldCount fields are issues.
extern const QString PylintIssueSeparator; // ":$$:"
extern const int PylintIssueFieldCount; // 5

// Set for good the first time any worker cannot write its file; from then on
// no worker writes a file or runs pylint.
extern std::atomic<bool> WorkerFileWriteFailed;

class PylintWorker : public QObject {
    Q_OBJECT
public:
    // Construct on the user-interface thread: it asks Maya for the temp folder.
    explicit PylintWorker(QObject* parent = nullptr);
    ~PylintWorker() override;

public slots:
    // Lints text for the editor at path; pythonPath becomes the run's PYTHONPATH.
    void Pylint(const QString& text, const QString& path, const QString& pythonPath, const PylintSettings& settings);
    // Stops a running pylint, removes the worker file and ends the thread's event loop.
    void Shutdown();

signals:
    void PylintOutput(const QString& path, const QStringList& issues, int elementCount);
    // A message for the error display; PylintWorkerThread shows it on the
    // user-interface thread.
    void ErrorReported(const QString& message);

private:
    struct Request {
        QString text;
        QString path;
        QString pythonPath;
        PylintSettings settings;
    };

    void CreateWorkerFile();
    void RemoveWorkerFile();
    bool WriteWorkerFile(const QString& text);
    void Run(const Request& request);
    bool StopProcess();
    void ProcessPylintOutput(bool showErrors);
    // Reports why a run gave no answer, unless that was the last failure reported.
    void ReportFailure(const QString& message);

    int workerId = -1;
    QProcess* process = nullptr;
    QString workerFilePath;
    QString currentPath;
    std::optional<Request> pendingRequest;
    bool running = false;
    bool shuttingDown = false;
};
