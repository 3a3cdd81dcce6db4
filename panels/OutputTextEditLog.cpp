// The log file: every text received while it is open, written as it arrives.
// It is written live rather than through a save file, so that what Maya
// printed is on disk even when the session ends badly.
#include <QFile>
#include <QTextStream>

#include "panels/OutputTextEdit.h"
#include "plugin/bridge/HostBridge.h"

bool OutputTextEdit::StartWritingToFile(const QString& path)
{
    StopWritingToFile();
    auto* file = new QFile(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        DisplayError(QStringLiteral("Failed to open log file for write: %1").arg(path));
        delete file;
        return false;
    }
    logFile = file;
    logStream = new QTextStream(logFile);
    return true;
}

void OutputTextEdit::StopWritingToFile()
{
    delete logStream;
    logStream = nullptr;
    if (logFile)
        logFile->close();
    delete logFile;
    logFile = nullptr;
}

bool OutputTextEdit::IsWritingToFile() const { return logFile != nullptr; }

void OutputTextEdit::WriteToLog(const QString& text)
{
    if (!logStream)
        return;
    *logStream << text;
    logStream->flush();
    if (logStream->status() == QTextStream::Ok && logFile->error() == QFileDevice::NoError)
        return;
    // A full disk or a vanished device: say so once and stop, rather than
    // failing silently on every text that follows.
    const QString reason = logFile->errorString();
    const QString path = logFile->fileName();
    StopWritingToFile();
    DisplayError(QStringLiteral("Failed to write log file %1 (%2); writing output to file stopped.").arg(path, reason));
    emit WriteToFileFailed();
}
