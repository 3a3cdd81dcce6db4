// The default pylintrc: pylint's own answer written byte for byte, the
// question before a file is replaced, pylint's environment, and every way the
// run or the write can fail. A fake pylint (a shell script) plays the failures;
// the real one makes a file it then reads.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <signal.h>

#include "ScriptedPrompts.h"
#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "dialogs/PylintRcGenerator.h"
#include "language/PylintSettings.h"
#include "language/PylintWorker.h"
#include "language/PylintWorkerThread.h"
#include "plugin/bridge/HostBridge.h"
#include "support/HostMessages.h"
#include "te2host/StandInTest.h"

namespace {

const char* const RealPylint = "/usr/bin/pylint";
// The real pylint is given longer than the user waits: the machine may be busy.
constexpr int RealPylintTimeoutMs = 60000;

// A file that is missing or can't be opened gives a marker text rather than empty bytes, so a
// comparison fails visibly instead of passing for an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Replaces whatever the file held. The ASSERTs return only from this helper: a failure marks the
// test failed, but the calling test goes on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Settings and PylintPythonPath are globals, so both are reset before and after each test and no
// pylint path or home leaks into the next one. The prompts member installs itself when the fixture
// is constructed, hence before SetUp, and puts the previous prompts back after TearDown.
class PylintRcGeneratorTest : public te2host::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        Settings = SettingsRecord();
        PylintPythonPath.clear();
        target = GetUserConfigDir() + QStringLiteral("/pylintrc");
        // Drops messages left by the set-up, because the tests count errors exactly.
        te2test::TakeMessages();
    }
    void TearDown() override
    {
        Settings = SettingsRecord();
        PylintPythonPath.clear();
        StandInTest::TearDown();
    }
    // A pylint made of a shell script's body; it becomes the applied path.
    QString Fake(const QByteArray& body)
    {
        // The counter gives each script its own name (pylint1, pylint2), so a test that makes
        // several never rewrites one that has already run.
        const QString path = scripts.filePath(QStringLiteral("pylint%1").arg(++fakes));
        WriteAll(path, "#!/bin/sh\n" + body + "\n");
        // A newly written file has no execute bit, and without it the script could not be started.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        Settings.pylintPath = path;
        return path;
    }
    // Leaves the messages in place, since tests call it several times in a row; TakeMessages is
    // what clears them.
    std::vector<std::string> Errors() const { return te2test::ErrorMessages(); }

    ScriptedPrompts prompts;
    QTemporaryDir scripts;
    QString target;
    int fakes = 0;
};

} // namespace

TEST_F(PylintRcGeneratorTest, FileHoldsExactlyWhatPylintPrinted)
{
    // "\r\n" line ends and UTF-8 survive unchanged.
    const QByteArray printed = "[MAIN]\r\n# caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x90\x8d\r\njobs=1\r\n\r\n";
    // The doubled backslashes leave the escapes to the shell's printf, which turns octal \303\251
    // into the bytes C3 A9 that the expected text spells in hex. The echo to stderr proves that
    // error output does not end up in the file.
    Fake("printf '[MAIN]\\r\\n# caf\\303\\251 \\342\\200\\224 \\360\\237\\220\\215\\r\\njobs=1\\r\\n\\r\\n'\n"
         "echo ignored >&2");
    const std::optional<QString> field = GeneratePylintrc(nullptr);
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(*field, target);
    EXPECT_EQ(ReadAll(target), printed);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(prompts.warnings.isEmpty());
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(PylintRcGeneratorTest, RealPylintMakesAFileItReads)
{
    // A missing pylint fails the test rather than skipping it, so the gap can't go unnoticed.
    if (!QFile::exists(RealPylint))
        GTEST_FAIL() << RealPylint << " is missing (scripts/bootstrap installs it)";
    Settings.pylintPath = RealPylint;
    ASSERT_EQ(GeneratePylintrc(nullptr, RealPylintTimeoutMs), target);
    const QByteArray rc = ReadAll(target);
    EXPECT_TRUE(rc.startsWith("[MAIN]")) << rc.left(200).toStdString();
    EXPECT_TRUE(rc.contains("\n[MESSAGES CONTROL]\n"));
    EXPECT_TRUE(Errors().empty());

    // pylint takes the file as its configuration: an option from it shows.
    QString rcText = QString::fromUtf8(rc);
    rcText.replace(QStringLiteral("\nmax-line-length=100\n"), QStringLiteral("\nmax-line-length=10\n"));
    // A replace that finds nothing changes nothing, and the check for C0301 below would then fail
    // for a misleading reason.
    ASSERT_NE(rcText.toUtf8(), rc) << "no max-line-length=100 line to change";
    WriteAll(target, rcText.toUtf8());
    // The lines are 13 and 21 characters long: over the new limit of 10 but far under 100, so the
    // message appears only if pylint reads the changed file.
    WriteAll(scripts.filePath("probe.py"), "\"\"\"Module.\"\"\"\nVALUE = 'long enough'\n");
    QProcess pylint;
    pylint.start(RealPylint, {QStringLiteral("--rcfile=%1").arg(target), scripts.filePath("probe.py")});
    ASSERT_TRUE(pylint.waitForFinished(30000));
    EXPECT_TRUE(pylint.readAllStandardOutput().contains("C0301")); // line too long
}

TEST_F(PylintRcGeneratorTest, AppliedDefaultPylintrcIsWhatTheWorkerRunsWith)
{
    if (!QFile::exists(RealPylint))
        GTEST_FAIL() << RealPylint << " is missing (scripts/bootstrap installs it)";
    Settings.pylintPath = RealPylint;
    const std::optional<QString> field = GeneratePylintrc(nullptr, RealPylintTimeoutMs);
    ASSERT_EQ(field, target);
    // A line limit of 20 in the generated file, and the field applied.
    QString rc = QString::fromUtf8(ReadAll(target));
    rc.replace(QStringLiteral("\nmax-line-length=100\n"), QStringLiteral("\nmax-line-length=20\n"));
    WriteAll(target, rc.toUtf8());
    Settings.pylintConfigPath = *field;
    Settings.pylintEnabled = true;
    Settings.pylintUseMinimalCheckers = false;

    PylintWorkerThread owner;
    // An empty list means no answer yet. An answer without pieces is therefore stored as one empty
    // string, which ends the wait at once and lets the final check fail instead of timing out.
    QStringList issues;
    // As the connection's context it makes the lambda run in the test's thread, so issues needs no
    // lock. Declared after issues, it is destroyed first, which cuts the connection while the list
    // still exists.
    QObject receiver;
    QObject::connect(
        owner.Worker(), &PylintWorker::PylintOutput, &receiver,
        [&](const QString&, const QStringList& pieces, int) { issues = pieces.isEmpty() ? QStringList{""} : pieces; });
    // Queued, so the call runs in the worker's own thread. The settings are read here, after the
    // fields above are set; later changes would not reach this run. The VALUE line has 28
    // characters and the docstring 15, so only the former breaks the limit of 20.
    QMetaObject::invokeMethod(owner.Worker(), "Pylint", Qt::QueuedConnection,
                              Q_ARG(QString, QStringLiteral("\"\"\"A module.\"\"\"\nVALUE = 'longer than twenty'\n")),
                              Q_ARG(QString, QStringLiteral("/scripts/a.py")), Q_ARG(QString, PylintPythonPath),
                              Q_ARG(PylintSettings, PylintSettings::ReadCurrent()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !issues.isEmpty(); }, 120000));
    EXPECT_TRUE(issues.join('\n').contains(QStringLiteral("[C0301]"))) << issues.join('\n').toStdString();
}

TEST_F(PylintRcGeneratorTest, FailedRunsWriteNothing)
{
    // Two of the scripts print a plausible "[MAIN]" before failing, which shows that partial
    // output is not written either.
    const struct {
        const char* name;
        QByteArray body; // empty: no program at all
        std::string error; // the message on Maya's message line contains it
    } cases[] = {
        {"exit code 1", "echo '[MAIN]'\necho 'pylint: broken options' >&2\nexit 1", "pylint: broken options"},
        {"exit code 2 without a word", "exit 2", "--generate-rcfile: exit code 2"},
        {"killed by a signal", "echo '[MAIN]'\nkill -9 $$", "--generate-rcfile: Process crashed"},
        {"missing program", "", "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.body.isEmpty())
            Settings.pylintPath = scripts.filePath("missing-pylint");
        else
            Fake(c.body);
        EXPECT_FALSE(GeneratePylintrc(nullptr).has_value());
        EXPECT_FALSE(QFileInfo::exists(target));
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        ASSERT_EQ(prompts.warnings.size(), 1);
        EXPECT_EQ(prompts.warnings[0].title, "Pylint");
        EXPECT_EQ(prompts.warnings[0].text, "Failed to generate pylintrc");
        // Each case expects exactly one warning and one error, so both records are emptied before
        // the next.
        prompts.warnings.clear();
        te2test::TakeMessages();
    }
}

TEST_F(PylintRcGeneratorTest, SlowPylintFailsAfterFiveSecondsAndIsKilled)
{
    const QString pidFile = scripts.filePath("pid");
    // exec puts sleep in the shell's place under the same process id, so the id in the file is
    // that of the process being waited for.
    Fake(QByteArray("echo $$ > '") + pidFile.toUtf8() + "'\necho '[MAIN]'\necho 'still thinking' >&2\nexec sleep 10");
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(GeneratePylintrc(nullptr).has_value());
    EXPECT_GE(clock.elapsed(), PylintRcTimeoutMs - 100);
    // With a timeout of five seconds this allows 7.5, less than the script's sleep of 10, so
    // waiting for its natural end would fail here.
    EXPECT_LT(clock.elapsed(), PylintRcTimeoutMs + 2500);
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("still thinking"), std::string::npos) << Errors()[0];
    EXPECT_EQ(prompts.warnings.size(), 1);
    const pid_t pid = ReadAll(pidFile).trimmed().toInt();
    // An unreadable file converts to 0, and kill(0, 0) would address the test's own process group
    // and succeed.
    ASSERT_GT(pid, 0);
    // Signal 0 sends nothing and only asks whether the process exists. One that is dead but not
    // yet reaped still counts, so the generator must also have collected it.
    EXPECT_NE(kill(pid, 0), 0) << "pylint still runs";
}

TEST_F(PylintRcGeneratorTest, ExistingFileIsReplacedOnlyOnYes)
{
    Fake("printf 'new'");
    const struct {
        QMessageBox::StandardButton answer;
        QByteArray after;
    } cases[] = {{QMessageBox::No, "old"}, {QMessageBox::NoButton, "old"}, {QMessageBox::Yes, "new"}};
    QWidget parent;
    for (const auto& c : cases) {
        // Written anew for every answer, so no case depends on what the one before left.
        WriteAll(target, "old");
        prompts.questionAnswers = {c.answer};
        prompts.questions.clear();
        // The field shows the file either way.
        EXPECT_EQ(GeneratePylintrc(&parent), target);
        EXPECT_EQ(ReadAll(target), c.after);
        ASSERT_EQ(prompts.questions.size(), 1);
        const PromptRecord& q = prompts.questions[0];
        EXPECT_EQ(q.parent, &parent);
        EXPECT_EQ(q.icon, QMessageBox::Question);
        EXPECT_EQ(q.title, "Overwrite config");
        EXPECT_EQ(q.text, "Overwrite existing pylintrc file?");
        EXPECT_EQ(q.buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

TEST_F(PylintRcGeneratorTest, NoPylintPathWarnsAndRunsNothing)
{
    // The existing file shows the order of the checks: without a path no overwrite question is
    // asked.
    WriteAll(target, "old");
    QWidget parent;
    EXPECT_FALSE(GeneratePylintrc(&parent).has_value());
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_EQ(prompts.warnings[0].parent, &parent);
    EXPECT_EQ(prompts.warnings[0].title, "Pylint");
    EXPECT_EQ(prompts.warnings[0].text, "The path to the Pylint executable is not set.");
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(ReadAll(target), "old");
}

TEST_F(PylintRcGeneratorTest, PylintRunsWithThePythonPathAndAHomeOnlyWhenSet)
{
    // The shell's ${PYTHONHOME-unset} gives "unset" only when the variable is absent; one set to
    // an empty value would print nothing, so the two stay distinct.
    Fake("printf '%s|%s' \"$PYTHONPATH\" \"${PYTHONHOME-unset}\"");
    PylintPythonPath = QStringLiteral("/extra/one:/maya/site-packages");
    const QByteArray systemHome = qgetenv("PYTHONHOME");
    // qgetenv returns empty bytes for an unset variable as well as an empty one, so this flag is
    // needed to restore the right state. The loop uses EXPECT, not ASSERT, so that a failure still
    // reaches the restoring code.
    const bool hadHome = qEnvironmentVariableIsSet("PYTHONHOME");
    const struct {
        const char* systemHome; // nullptr: unset
        const char* setting;
        QByteArray seen;
    } cases[] = {
        {nullptr, "", "/extra/one:/maya/site-packages|unset"},
        {"/system/python", "", "/extra/one:/maya/site-packages|/system/python"},
        {"/system/python", "/chosen/python", "/extra/one:/maya/site-packages|/chosen/python"},
    };
    for (const auto& c : cases) {
        if (c.systemHome)
            qputenv("PYTHONHOME", c.systemHome);
        else
            qunsetenv("PYTHONHOME");
        Settings.pylintPythonHomePath = QString::fromUtf8(c.setting);
        // A file left by the previous case would bring up the overwrite question, which has no
        // scripted answer here, and the old contents would stay.
        QFile::remove(target);
        EXPECT_EQ(GeneratePylintrc(nullptr), target);
        EXPECT_EQ(ReadAll(target), c.seen);
    }
    if (hadHome)
        qputenv("PYTHONHOME", systemHome);
    else
        qunsetenv("PYTHONHOME");
}

TEST_F(PylintRcGeneratorTest, UnwritableTargetIsReportedAndKept)
{
    // A folder where the file would go: the question is answered Yes, the
    // write fails, and the folder stays.
    Fake("printf '[MAIN]'");
    // The inner folder keeps the target from being empty, so it can't be removed or replaced as an
    // empty folder could.
    ASSERT_TRUE(QDir().mkpath(target + "/inside"));
    prompts.questionAnswers = {QMessageBox::Yes};
    EXPECT_FALSE(GeneratePylintrc(nullptr).has_value());
    EXPECT_TRUE(QFileInfo(target + "/inside").isDir());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Failed to write pylintrc"), std::string::npos) << Errors()[0];
    // Unlike a failed run, which gives both an error message and a warning box, a failed write
    // gives the message alone.
    EXPECT_TRUE(prompts.warnings.isEmpty());
}
