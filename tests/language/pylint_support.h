#pragma once
// What the pylint worker tests watch: a folder in which each run of the fake
// pylint (tests/data/pylint/fake_pylint.py) leaves a record of itself, the
// worker's answers and the ends of its pylint processes received on the main
// thread, and a sender shaped like the editor group's request signal.

#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <ostream>

#include "language/PylintSettings.h"

class PylintWorker;

struct FakePylintRun {
    qint64 pid = 0;
    QStringList arguments;
    QString pythonPath;
    QString pythonHome; // null when the run had none
    QString text;
};

struct PylintAnswer {
    QString path;
    QStringList issues;
    int elementCount = 0;
};

class PylintProbe : public QObject {
    Q_OBJECT
public:
    // Watches logDir and names it to the fake pylint through the environment.
    explicit PylintProbe(const QString& logDir);
    ~PylintProbe() override;

    // Receives the worker's answers and the ends of its runs on this thread;
    // counts its pylint starts as they happen.
    void Watch(PylintWorker* worker);

    // Runs the event loop until done() holds; false when it did not within timeoutMs.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 60000);

    QList<FakePylintRun> runs; // in the order they started
    QList<PylintAnswer> answers;
    int finishedProcesses = 0;
    std::atomic<int> startedProcesses{0};

signals:
    void Changed();
    void PylintSourceCode(const QString& text, const QString& filePath, const QString& pythonPath,
                          const PylintSettings& settings);

private slots:
    void OnPylintOutput(const QString& path, const QStringList& issues, int elementCount);
    void OnProcessFinished();

private:
    void ReadNewRuns();

    QString logDir;
    QFileSystemWatcher watcher;
    QSet<QString> seen;
};

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
