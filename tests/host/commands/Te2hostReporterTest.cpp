// The real te2host: a -c command prints into its reporter, and the
// stand-in's Script Editor shows it.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Te2hostReporter, PrintFromTheCommandLineReachesTheReporter)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("shot.png");
    QProcess host;
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(TE2_HOST_EXECUTABLE,
               {"--prefs", dir.filePath("prefs"), "--plugin", TE2_TEST_PLUGIN, "-c", "print(\"hello\\n\")", "-c",
                "ScriptEditor", "-c",
                "optionVar -sv te2Reporter `cmdScrollFieldReporter -q -t scriptEditorPanel1Reporter`", "--screenshot",
                png});
    ASSERT_TRUE(host.waitForFinished(60000));
    const QString output = QString::fromUtf8(host.readAll());
    ASSERT_EQ(host.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.startsWith("hello\n") || output.contains("\nhello\n")) << output.toStdString();
    QFile vars(dir.filePath("prefs/optionVars.json"));
    ASSERT_TRUE(vars.open(QIODevice::ReadOnly));
    EXPECT_TRUE(vars.readAll().contains("\"te2Reporter\"")) << "the reporter's text was not stored";
    // The main window and the Script Editor window side by side in the shot.
    const QImage shot(png);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), 1100);
}

} // namespace
