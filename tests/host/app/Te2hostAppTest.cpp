// The te2host application: options, start-up without a plug-in, a plug-in
// that does not load, -c commands and the screenshot.
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The exit code starts at -1, a value the tests never expect, so a default-made result cannot pass
// for a finished run.
struct HostRun {
    int exitCode = -1;
    QString output;
};

// Runs the host to its end and returns its exit code with stdout and stderr merged, so a check
// need not know which channel carried a line. The wait is an EXPECT because gtest's ASSERT macros
// only work in functions returning void; after a timeout of 60 s the failure is recorded and the
// caller still gets a result.
HostRun RunHost(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(TE2_HOST_EXECUTABLE, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

TEST(Te2hostApp, ScreenshotAfterStartUpCommands)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("shot.png");
    const HostRun run = RunHost({"--prefs", dir.filePath("prefs"), "--plugin", TE2_TEST_PLUGIN, "-c",
                                 "optionVar -iv te2FromCli 1", "-c", "te2TestCmd", "--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("// Result: te2TestCmd ran //")) << run.output.toStdString();
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 400);
    // The option variables are read from disk after the process has ended, so this covers saving
    // as well as setting.
    QFile vars(dir.filePath("prefs/optionVars.json"));
    ASSERT_TRUE(vars.open(QIODevice::ReadOnly));
    const QByteArray saved = vars.readAll();
    EXPECT_TRUE(saved.contains("te2FromCli"));
    EXPECT_TRUE(saved.contains("te2TestPluginQuit")); // the quit event reached the plug-in
}

TEST(Te2hostApp, ScreenshotWaitsForQuitAfter)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("shot.png");
    QElapsedTimer timer;
    timer.start();
    // The timer started before the process did, so start-up time counts towards the 1500 ms; the
    // check catches a host that quits as soon as the picture is taken.
    const HostRun run = RunHost(
        {"--prefs", dir.filePath("prefs"), "--plugin", TE2_TEST_PLUGIN, "--screenshot", png, "--quit-after", "1500"});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_GE(timer.elapsed(), 1500);
    EXPECT_FALSE(QImage(png).isNull());
}

TEST(Te2hostApp, KeepsRunningWhenThePluginDoesNotLoad)
{
    QTemporaryDir dir;
    // No screenshot ends this run, so --quit-after 0 does, and the -c command must still answer
    // after the failed load.
    const HostRun run = RunHost(
        {"--prefs", dir.path(), "--plugin", "/nonexistent/plugin.so", "-c", "about -version", "--quit-after", "0"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains("// Error: Plug-in file not found: /nonexistent/plugin.so //"));
    EXPECT_TRUE(run.output.contains("// Result: 2026 //"));
}

TEST(Te2hostApp, BatchModeRunsCommandsAndQuits)
{
    QTemporaryDir dir;
    const HostRun run = RunHost({"--batch", "--prefs", dir.path(), "--plugin", TE2_TEST_PLUGIN, "-c", "about -batch"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains("// Result: 1 //")) << run.output.toStdString();
    // An unknown option gives exit code 2, unlike the failed plug-in load, which leaves it at 0.
    EXPECT_EQ(RunHost({"--no-such-option"}).exitCode, 2);
}

} // namespace
