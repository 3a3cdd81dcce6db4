#pragma once
// Running the te2host application itself with the editor module, as a user
// starting Maya would: the tests that need a real process, such as two runs
// sharing one prefs folder.

#include <memory>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace te2test {

struct HostRun {
    QStringList arguments; // given before the MEL commands
    QString scale; // QT_SCALE_FACTOR when not empty
};

// Runs te2host on the offscreen platform with the prefs folder, the module and
// the MEL commands, then closes its main window as a user quitting would;
// returns what it printed. A run that crashes, fails or hangs fails the test.
QString RunHost(const QString& prefsDir, const QStringList& commands, const HostRun& run = {});

// Starts te2host as RunHost does, but leaves it running, to be ended by the
// test (QProcess::kill is a crash: SIGKILL). Null, after a failure, when it
// does not start.
std::unique_ptr<QProcess> StartHost(const QString& prefsDir, const QStringList& commands, const HostRun& run = {});

} // namespace te2test
