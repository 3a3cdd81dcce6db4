#include "plugin/HostProcess.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace te2test {

QString RunHost(const QString& prefsDir, const QStringList& commands, const HostRun& run)
{
    QStringList arguments = {QStringLiteral("--prefs"),      prefsDir,
                             QStringLiteral("--plugin"),     QStringLiteral(TE2_PLUGIN_MODULE),
                             QStringLiteral("--quit-after"), QStringLiteral("0")};
    arguments << run.arguments;
    for (const QString& command : commands)
        arguments << QStringLiteral("-c") << command;
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!run.scale.isEmpty())
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), run.scale);
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QStringLiteral(TE2_HOST_APP), arguments);
    if (!host.waitForFinished(60000)) {
        host.kill();
        host.waitForFinished();
        ADD_FAILURE() << "te2host did not finish";
    }
    const QString output = QString::fromUtf8(host.readAll());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << output.toStdString();
    return output;
}

} // namespace te2test
