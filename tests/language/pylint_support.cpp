/*
 * Collects what a pylint worker and the fake pylint do into lists and counters that a test can
 * poll. Run records arrive through the folder watcher, answers and process ends through queued
 * signals, and these paths end in Changed, which makes WaitUntil test its condition again. The
 * constructor must run before a pylint starts, because the child process inherits the log folder
 * from the environment. Watch must come before the first request.
 */
#include "pylint_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <algorithm>

#include "language/PylintWorker.h"

PylintProbe::PylintProbe(const QString& logDir) : logDir(logDir)
{
    watcher.addPath(logDir);
    qputenv("TE2_FAKE_PYLINT_LOG", logDir.toUtf8());
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &PylintProbe::ReadNewRuns);
}

PylintProbe::~PylintProbe() { qunsetenv("TE2_FAKE_PYLINT_LOG"); }

void PylintProbe::Watch(PylintWorker* worker)
{
    connect(this, &PylintProbe::PylintSourceCode, worker, &PylintWorker::Pylint);
    connect(worker, &PylintWorker::PylintOutput, this, &PylintProbe::OnPylintOutput);
    QProcess* process = worker->findChild<QProcess*>();
    connect(process, &QProcess::finished, this, &PylintProbe::OnProcessFinished);
    // Runs in the thread that starts the process, so the count grows even while the main thread is
    // blocked; hence the atomic. It emits no Changed, so a wait on this count alone would not be
    // woken.
    connect(
        process, &QProcess::started, this, [this] { ++startedProcesses; }, Qt::DirectConnection);
}

bool PylintProbe::WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QSignalSpy spy(this, &PylintProbe::Changed);
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        // A timeout still tests the condition one last time.
        if (deadline.hasExpired() || !spy.wait(int(deadline.remainingTime())))
            return done();
    }
    return true;
}

void PylintProbe::OnPylintOutput(const QString& path, const QStringList& issues, int elementCount)
{
    answers.append({path, issues, elementCount});
    emit Changed();
}

void PylintProbe::OnProcessFinished()
{
    ++finishedProcesses;
    emit Changed();
}

void PylintProbe::ReadNewRuns()
{
    // The fake renames each record into place whole; ".part" files are not done yet.
    QList<std::pair<qint64, FakePylintRun>> found;
    for (const QString& name : QDir(logDir).entryList({QStringLiteral("*.json")}, QDir::Files)) {
        if (seen.contains(name))
            continue;
        // Marked before the file is opened, so a record that cannot be read is not tried again.
        seen.insert(name);
        QFile file(QDir(logDir).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
        FakePylintRun run;
        run.pid = record.value(QLatin1String("pid")).toInteger();
        for (const QJsonValue& argument : record.value(QLatin1String("args")).toArray())
            run.arguments << argument.toString();
        run.pythonPath = record.value(QLatin1String("PYTHONPATH")).toString();
        const QJsonValue home = record.value(QLatin1String("PYTHONHOME"));
        if (home.isString())
            run.pythonHome = home.toString();
        run.text = record.value(QLatin1String("text")).toString();
        found.append({record.value(QLatin1String("start")).toInteger(), run});
    }
    if (found.isEmpty())
        return;
    // The listing comes sorted by name. Sorting by start time orders the records found in one
    // pass; later passes are appended behind them.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : found)
        runs.append(entry.second);
    emit Changed();
}

#include "moc_pylint_support.cpp"
