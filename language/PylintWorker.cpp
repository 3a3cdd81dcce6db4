#include "language/PylintWorker.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <algorithm>

#include "config/UserDirectories.h"
#include "plugin/bridge/HostBridge.h"

const QString PylintIssueSeparator = QStringLiteral(":$$:");
const int PylintIssueFieldCount = 5;

std::atomic<bool> WorkerFileWriteFailed{false};

namespace {

std::atomic<int> NextWorkerId{0};

// Every message is wrapped in "::" on both sides, so a split at "::" makes each
// one a piece of its own whatever pylint prints around it.
const QString MessageTemplate = QStringLiteral("--msg-template='::{C}:$$:{line}:$$:{column}:$$:[{msg_id}]:$$:{msg}::'");
const QString PieceSeparator = QStringLiteral("::");
const QStringList MinimalCheckers = {
    QStringLiteral("--disable=W,R,C,E1111"),
    QStringLiteral("--enable=import-error,unreachable,duplicate-key,unnecessary-semicolon,"
                   "global-variable-not-assigned,unused-variable,binary-op-exception,bad-format-string,"
                   "anomalous-backslash-in-string,bad-open-mode"),
};

const int StartTimeoutMs = 1000;
const int KillTimeoutMs = 500;
const int PollIntervalMs = 1;
// pylint's exit status is a bit set of what it found; 32 means it rejected
// its command line.
const int UsageErrorExitBit = 32;
// A worker file left behind by an earlier session with the same process id is
// skipped, never taken over; this bounds the search for a free number.
const int WorkerFileAttempts = 100;

// What was last reported, shared by all workers so that a problem that every
// pause in typing meets again is reported once, not once per request and
// worker: a wrong path until a path is found, a failing pylint until it answers.
QMutex ReportMutex;
std::optional<QString> ReportedMissingPylint;
std::optional<QString> ReportedFailure;

bool IsFirstReportOfMissingPylint(const QString& pylintPath, bool missing)
{
    QMutexLocker lock(&ReportMutex);
    if (!missing) {
        ReportedMissingPylint.reset();
        return false;
    }
    if (ReportedMissingPylint == pylintPath)
        return false;
    ReportedMissingPylint = pylintPath;
    return true;
}

bool IsFirstReportOfFailure(const QString& message)
{
    QMutexLocker lock(&ReportMutex);
    if (ReportedFailure == message)
        return false;
    ReportedFailure = message;
    return true;
}

void ForgetReportedFailure()
{
    QMutexLocker lock(&ReportMutex);
    ReportedFailure.reset();
}

// The line of pylint's standard error that says what went wrong: a Python
// traceback, a fatal interpreter error and a usage error all name it on a
// line of their own ("ImportError: ...", "pylint: error: ..."), often
// followed by detail; the last line when none does.
QString FailureLine(const QString& errors)
{
    const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString last;
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString text = line->trimmed();
        if (text.isEmpty())
            continue;
        if (last.isEmpty())
            last = text;
        if (!line->front().isSpace() && text.contains(QLatin1String("rror:")))
            return text;
    }
    return last;
}

bool IsMessagePiece(const QString& piece)
{
    return piece.split(PylintIssueSeparator, Qt::SkipEmptyParts).size() == PylintIssueFieldCount;
}

} // namespace

PylintWorker::PylintWorker(QObject* parent) : QObject(parent), workerId(NextWorkerId++), process(new QProcess(this))
{
    CreateWorkerFile();
}

PylintWorker::~PylintWorker() { RemoveWorkerFile(); }

void PylintWorker::CreateWorkerFile()
{
    if (WorkerFileWriteFailed)
        return;
    const QString dir = GetTempDir();
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return; // GetTempDir has reported it
    const qint64 pid = QCoreApplication::applicationPid();
    for (int attempt = 0; attempt < WorkerFileAttempts; ++attempt) {
        const QString candidate = QStringLiteral("%1/te2_worker%2_%3_temp.py").arg(dir).arg(pid).arg(workerId);
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            workerFilePath = candidate;
            return;
        }
        if (!file.exists())
            break;
        workerId = NextWorkerId++;
    }
    DisplayError("Failed to create worker file");
}

void PylintWorker::RemoveWorkerFile()
{
    if (workerFilePath.isEmpty())
        return;
    QFile::remove(workerFilePath);
    workerFilePath.clear();
}

bool PylintWorker::WriteWorkerFile(const QString& text)
{
    if (WorkerFileWriteFailed || workerFilePath.isEmpty())
        return false;
    QFile file(workerFilePath);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    if (written) {
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        out << text;
        out.flush();
        written = out.status() == QTextStream::Ok;
        file.close();
        written = written && file.error() == QFileDevice::NoError;
    }
    // A half-written file would be linted as if it were the text: stop instead.
    if (!written && !WorkerFileWriteFailed.exchange(true))
        emit ErrorReported(QStringLiteral("Failed to write to worker file"));
    return written;
}

void PylintWorker::Pylint(const QString& text, const QString& path, const QString& pythonPath,
                          const PylintSettings& settings)
{
    if (shuttingDown)
        return;
    pendingRequest = Request{text, path, pythonPath, settings};
    if (running)
        return; // called from the run below while it serves the queue
    running = true;
    while (pendingRequest && !shuttingDown) {
        const Request request = *std::move(pendingRequest);
        pendingRequest.reset();
        Run(request);
    }
    running = false;
}

void PylintWorker::Run(const Request& request)
{
    // A process that outlived its kill cannot be restarted: drop the request.
    if (!StopProcess())
        return;
    process->close(); // drops what a killed run left unread
    currentPath = request.path;
    const PylintSettings& settings = request.settings;
    if (!settings.pylintEnabled)
        return;
    const bool missing = !QFileInfo::exists(settings.pylintPath);
    if (IsFirstReportOfMissingPylint(settings.pylintPath, missing))
        emit ErrorReported(QStringLiteral("Pylint executable not found: %1").arg(settings.pylintPath));
    if (missing)
        return;
    // Without its file pylint would be run on nothing, and its empty answer
    // would clear the editor's issues.
    if (!WriteWorkerFile(request.text))
        return;

    QStringList arguments{MessageTemplate};
    if (settings.pylintUseMinimalCheckers)
        arguments += MinimalCheckers;
    else if (!settings.pylintConfigPath.isEmpty())
        arguments << QStringLiteral("--rcfile=%1").arg(settings.pylintConfigPath);
    arguments << workerFilePath;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONPATH"), request.pythonPath);
    if (!settings.pylintPythonHomePath.isEmpty())
        environment.insert(QStringLiteral("PYTHONHOME"), settings.pylintPythonHomePath);
    process->setProcessEnvironment(environment);

    process->start(settings.pylintPath, arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted(StartTimeoutMs)) {
        const QString reason = process->errorString();
        StopProcess();
        ReportFailure(QStringLiteral("Pylint failed to start: %1 (%2)").arg(settings.pylintPath, reason));
        return;
    }
    while (process->state() != QProcess::NotRunning) {
        // The worker's own queued calls run here: a newer request or the
        // shutdown ends this run. processEvents would not do: it leaves the
        // calls that were queued together with the current one waiting.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (pendingRequest || shuttingDown) {
            StopProcess();
            return;
        }
        process->waitForFinished(PollIntervalMs);
    }
    ProcessPylintOutput(settings.pylintShowErrors);
}

bool PylintWorker::StopProcess()
{
    if (process->state() == QProcess::NotRunning)
        return true;
    process->kill();
    process->waitForFinished(KillTimeoutMs);
    return process->state() == QProcess::NotRunning;
}

void PylintWorker::ProcessPylintOutput(bool showErrors)
{
    const QString output = QString::fromUtf8(process->readAllStandardOutput());
    const QString errors = QString::fromUtf8(process->readAllStandardError());
    if (showErrors && !errors.isEmpty())
        emit ErrorReported(errors);
    // A run that crashed or failed says nothing about the text: its empty
    // answer must not clear the editor's issues, and the user must learn why
    // the marks stay as they are, whether or not pylint's errors are shown.
    const QString reason = FailureLine(errors);
    if (process->exitStatus() != QProcess::NormalExit) {
        ReportFailure(reason.isEmpty() ? QStringLiteral("Pylint crashed")
                                       : QStringLiteral("Pylint crashed: %1").arg(reason));
        return;
    }
    const int exitCode = process->exitCode();
    const QStringList pieces = output.split(PieceSeparator, Qt::SkipEmptyParts);
    if ((exitCode & UsageErrorExitBit)
        || (exitCode != 0 && std::none_of(pieces.cbegin(), pieces.cend(), IsMessagePiece))) {
        ReportFailure(QStringLiteral("Pylint failed with exit code %1: %2")
                          .arg(exitCode)
                          .arg(reason.isEmpty() ? QStringLiteral("no message in its output") : reason));
        return;
    }
    ForgetReportedFailure();
    emit PylintOutput(currentPath, pieces, PylintIssueFieldCount);
}

void PylintWorker::ReportFailure(const QString& message)
{
    if (IsFirstReportOfFailure(message))
        emit ErrorReported(message);
}

void PylintWorker::Shutdown()
{
    shuttingDown = true;
    pendingRequest.reset();
    StopProcess();
    RemoveWorkerFile();
    QThread::currentThread()->exit(0);
}

#include "moc_PylintWorker.cpp"
