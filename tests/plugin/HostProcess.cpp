/*
 * Launches the te2host program as a child process, with the plug-in module, a prefs folder and MEL
 * commands on its command line. Both entry points share one helper for arguments and environment.
 * RunHost adds an option to quit, waits for the end and checks how the process exited, while
 * StartHost returns once it is running and leaves the ending to the caller. Failures are recorded
 * in the calling gtest test.
 */
#include "plugin/HostProcess.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>

namespace te2test {

namespace {

void Start(QProcess& host, const QString& prefsDir, const QStringList& commands, const HostRun& run,
           const QStringList& quit)
{
    QStringList arguments = {QStringLiteral("--prefs"), prefsDir, QStringLiteral("--plugin"),
                             QStringLiteral(TE2_PLUGIN_MODULE)};
    arguments << quit << run.arguments;
    for (const QString& command : commands)
        arguments << QStringLiteral("-c") << command;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!run.scale.isEmpty())
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), run.scale);
    host.setProcessEnvironment(environment);
    // Error output joins standard output, so the single readAll in RunHost gets both.
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QStringLiteral(TE2_HOST_APP), arguments);
}

} // namespace

QString RunHost(const QString& prefsDir, const QStringList& commands, const HostRun& run)
{
    QProcess host;
    Start(host, prefsDir, commands, run, {QStringLiteral("--quit-after"), QStringLiteral("0")});
    if (!host.waitForFinished(60000)) {
        host.kill();
        // Waiting again after the kill lets the process end before its output is read and the
        // QProcess is destroyed.
        host.waitForFinished();
        ADD_FAILURE() << "te2host did not finish";
    }
    const QString output = QString::fromUtf8(host.readAll());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << output.toStdString();
    return output;
}

std::unique_ptr<QProcess> StartHost(const QString& prefsDir, const QStringList& commands, const HostRun& run)
{
    auto host = std::make_unique<QProcess>();
    Start(*host, prefsDir, commands, run, {});
    if (!host->waitForStarted(60000)) {
        ADD_FAILURE() << "te2host did not start: " << host->errorString().toStdString();
        return nullptr;
    }
    return host;
}

} // namespace te2test
