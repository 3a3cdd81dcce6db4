/*
 * Runs the configured pylint once, synchronously, and stores its standard output as the user's
 * pylintrc. GeneratePylintrc settles everything that needs no process first: the executable path,
 * the folder and the overwrite question. It then waits for pylint, and only a normal exit with
 * code 0 lets WriteWhole touch the target. Failures end in an empty result.
 */
#include "dialogs/PylintRcGenerator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>

#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "dialogs/DialogPrompts.h"
#include "plugin/bridge/HostBridge.h"

namespace {

// How long a killed pylint is given to go.
constexpr int KillTimeoutMs = 1000;

QString Tr(const char* text) { return QCoreApplication::translate("PreferencesDialog", text); }

// Writes the bytes as they are; the old file stays whole unless the new one
// is complete.
bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    // QSaveFile fills a temporary file that commit() renames over path. A failed open or a short
    // write stops the chain before commit(), and the destructor then discards the temporary file.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// What went wrong when pylint gave no reason of its own.
QString SilentFailure(const QProcess& process)
{
    // UnknownError is also QProcess's value when nothing went wrong with the process itself, so a
    // plain exit with 2 reads "exit code 2", while a failed start, a crash or a timeout uses Qt's
    // text.
    const QString reason = process.error() == QProcess::UnknownError
                               ? QStringLiteral("exit code %1").arg(process.exitCode())
                               : process.errorString();
    return QStringLiteral("%1 --generate-rcfile: %2").arg(process.program(), reason);
}

} // namespace

std::optional<QString> GeneratePylintrc(QWidget* parent, int timeoutMs)
{
    if (Settings.pylintPath.isEmpty()) {
        CurrentPrompts().Warn(parent, Tr("Pylint"), Tr("The path to the Pylint executable is not set."));
        return std::nullopt;
    }
    const QString folder = GetUserConfigDir();
    if (folder.isEmpty())
        return std::nullopt;
    const QString target = QStringLiteral("%1/pylintrc").arg(folder);
    // Any answer but Yes returns the existing path before pylint is started, so declining is not a
    // failure.
    if (QFileInfo::exists(target)
        && CurrentPrompts().Ask(parent, QMessageBox::Question, Tr("Overwrite config"),
                                Tr("Overwrite existing pylintrc file?"), QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::NoButton)
               != QMessageBox::Yes)
        return target;

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces an inherited PYTHONPATH, for the child process only; an inherited PYTHONHOME stays
    // when its setting is empty.
    environment.insert(QStringLiteral("PYTHONPATH"), PylintPythonPath);
    if (!Settings.pylintPythonHomePath.isEmpty())
        environment.insert(QStringLiteral("PYTHONHOME"), Settings.pylintPythonHomePath);
    process.setProcessEnvironment(environment);
    process.start(Settings.pylintPath, {QStringLiteral("--generate-rcfile")}, QIODevice::ReadWrite);
    // False on a timeout and also when the program could not be started.
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        DisplayError(errors.isEmpty() ? SilentFailure(process) : errors);
        CurrentPrompts().Warn(parent, Tr("Pylint"), Tr("Failed to generate pylintrc"));
        // Only a timed-out pylint can still run here; one that never started has nothing to kill.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(KillTimeoutMs);
        }
        return std::nullopt;
    }
    if (!WriteWhole(target, process.readAllStandardOutput())) {
        DisplayError("Failed to write pylintrc");
        return std::nullopt;
    }
    return target;
}
