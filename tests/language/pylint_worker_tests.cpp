// The pylint worker on its thread, in the stand-in Maya: a fake pylint that
// does what the linted text asks (tests/data/pylint/fake_pylint.py) shows which runs
// report and with which arguments; one test runs Debian's real pylint. The
// fixture fails any test in which Maya is called off its main thread.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <memory>
#include <thread>

#include <maya/MCommandMessage.h>

#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "language/PylintSettings.h"
#include "language/PylintWorker.h"
#include "language/PylintWorkerThread.h"
#include "plugin/bridge/HostBridge.h"
#include "pylint_support.h"
#include "support/ReferenceListing.h"
#include "te2host/StandInTest.h"

namespace {

// Sent with the fake's requests and expected back unchanged as PYTHONPATH in the run's record.
const QString RequestPythonPath = QStringLiteral("/request/a:/request/b");
// The double colons mark where a message begins and ends, and ":$$:" parts its five fields. An
// unused import comes out as "::W:$$:2:$$:4:$$:[W0611]:$$:Unused import os::".
const QString MessageTemplate = QStringLiteral("--msg-template='::{C}:$$:{line}:$$:{column}:$$:[{msg_id}]:$$:{msg}::'");
const QString ErrorPrefix = QStringLiteral("[TolvaneEditor2] ");

// A text for the fake pylint: one "#fake:" action per entry.
QString Fake(const QStringList& actions)
{
    QString text = QStringLiteral("x = 1\n");
    for (const QString& action : actions)
        text += QStringLiteral("#fake: ") + action + QLatin1Char('\n');
    return text;
}

QString FakePylint() { return TestDataPath(QStringLiteral("pylint/fake_pylint.py")); }

// With minimal checkers off and no rcfile named, the command line is just the template and the
// file. pylintShowErrors keeps its default, so tests that need it must set it themselves.
PylintSettings FakeSettings()
{
    PylintSettings settings;
    settings.pylintEnabled = true;
    settings.pylintPath = FakePylint();
    settings.pylintUseMinimalCheckers = false;
    return settings;
}

// Tells messages from other output by counting non-empty fields: "W:$$:2:$$:4:$$:[W0611]:$$:Unused
// import os" has five, the module header one. A message with an empty field would not count as an
// issue.
bool IsIssue(const QString& piece) { return piece.split(PylintIssueSeparator, Qt::SkipEmptyParts).size() == 5; }

QStringList IssuesOf(const PylintAnswer& answer)
{
    QStringList issues;
    for (const QString& piece : answer.issues) {
        if (IsIssue(piece))
            issues << piece;
    }
    return issues;
}

QStringList PathsOf(const QList<PylintAnswer>& answers)
{
    QStringList paths;
    for (const PylintAnswer& answer : answers)
        paths << answer.path;
    return paths;
}

// Signal 0 delivers nothing and just checks that the process exists. A killed child that nobody
// has waited for still exists, so true also means that it was reaped. A refusal for lack of
// permission counts as still there.
bool ProcessIsGone(qint64 pid) { return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH; }

QString ReadFile(const QString& path)
{
    QFile file(path);
    // A text of its own for failure, so that a missing file cannot pass for an empty one in the
    // comparisons with QString().
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(file.readAll());
}

// Gives a test its own log folder and probe; the worker comes with StartWorker, so a test can
// first prepare settings, environment or temp folder. Waiting runs the main event loop, while
// StopWorker ends the thread and hands over what is still queued, after which a missing answer is
// final.
class PylintWorkerTest : public te2host::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        te2host::ClearRecordedMessages();
        ASSERT_TRUE(logDir.isValid());
        // Made before any worker, because the probe puts the log folder into the environment that
        // pylint processes inherit.
        probe = std::make_unique<PylintProbe>(logDir.path());
    }
    void TearDown() override
    {
        // The worker thread must end first: its process signals run a lambda that counts in the
        // probe, directly on that thread.
        owner.reset();
        probe.reset();
        // The flag is global and stops later workers from running pylint, so a test that provokes
        // a write failure must not leave it set for the next one.
        WorkerFileWriteFailed = false;
        // Done here rather than in the test that sets it, so it also happens when an assertion
        // ends that test early.
        qunsetenv("PYTHONHOME");
        StandInTest::TearDown();
    }

    void StartWorker()
    {
        owner = std::make_unique<PylintWorkerThread>();
        // Connected before any request is sent, since a signal without a receiver is lost.
        probe->Watch(owner->Worker());
    }
    // Shuts the worker down and delivers whatever it sent before it ended.
    void StopWorker()
    {
        owner.reset();
        // The worker's signals are queued as events for this thread, and no event loop runs at
        // this point. Without this call a wrong late answer would stay in the queue and the checks
        // after StopWorker would miss it.
        QCoreApplication::sendPostedEvents();
    }
    // The worker lives on another thread, so the request is queued and this returns at once.
    // Several calls in a row therefore pile up while the worker is busy.
    void Request(const QString& text, const QString& path, const PylintSettings& settings = FakeSettings())
    {
        emit probe->PylintSourceCode(text, path, RequestPythonPath, settings);
    }
    // Looks through the answers gathered so far, so a path used twice in a test would be satisfied
    // by the first answer. Tests give their requests different paths for this reason.
    bool WaitForAnswerFor(const QString& path)
    {
        return probe->WaitUntil([&] { return PathsOf(probe->answers).contains(path); });
    }

    // Picks out error messages that carry the prefix and returns them without it, in the order
    // recorded. Messages of other types and errors from elsewhere are passed over.
    static QStringList ErrorMessages()
    {
        QStringList errors;
        for (const te2host::RecordedMessage& message : te2host::RecordedMessages()) {
            const QString text = QString::fromStdString(message.text);
            if (message.type == MCommandMessage::kError && text.startsWith(ErrorPrefix))
                errors << text.mid(ErrorPrefix.size());
        }
        return errors;
    }
    // Worker files in the temp folder, by name.
    static QStringList WorkerFiles()
    {
        // Folders are listed too, so a worker file that a test has turned into a folder still
        // shows up.
        return QDir(GetTempDir()).entryList({QStringLiteral("te2_worker*_temp.py")}, QDir::Files | QDir::Dirs);
    }
    static QString OwnWorkerFilePrefix()
    {
        return QStringLiteral("te2_worker%1_").arg(QCoreApplication::applicationPid());
    }

    // Members are destroyed in reverse order, so even without TearDown the worker would go before
    // the probe and the probe before the folder it watches.
    QTemporaryDir logDir;
    std::unique_ptr<PylintProbe> probe;
    std::unique_ptr<PylintWorkerThread> owner;
};

// --- Requests ------------------------------------------------------------------

TEST_F(PylintWorkerTest, OfTwoQuickRequestsOnlyTheSecondReportsForItsPath)
{
    StartWorker();
    // Sleeps for half of the default wait of 60 seconds and prints a message first, so there is
    // output to lose when the run is cut short.
    Request(Fake({"msg E 1 0 E0001 first", "sleep 30"}), QStringLiteral("/scripts/first.py"));
    Request(Fake({"msg W 2 4 W0611 Unused import os"}), QStringLiteral("/scripts/second.py"));
    ASSERT_TRUE(WaitForAnswerFor(QStringLiteral("/scripts/second.py")));
    StopWorker();

    // Late answers were delivered by StopWorker, so a count of one proves that the first request
    // stayed silent.
    ASSERT_EQ(probe->answers.size(), 1);
    const PylintAnswer& answer = probe->answers.first();
    // Matches the five fields of MessageTemplate.
    EXPECT_EQ(answer.elementCount, 5);
    EXPECT_EQ(IssuesOf(answer), QStringList{QStringLiteral("W:$$:2:$$:4:$$:[W0611]:$$:Unused import os")});
    // The first run was killed and what it had printed is gone with it.
    EXPECT_FALSE(answer.issues.join(QString()).contains(QLatin1String("first")));
    // The second request ran after the first, never inside it.
    EXPECT_LE(probe->startedProcesses, 2);
    // The first run may be killed before it leaves a record, or may not start at all, so one or
    // two records are possible and the last one is examined.
    ASSERT_FALSE(probe->runs.isEmpty());
    EXPECT_TRUE(probe->runs.last().text.contains(QLatin1String("Unused import os")));
}

TEST_F(PylintWorkerTest, ABurstDuringARunIsServedWithoutNestingAndOnlyTheLatestReports)
{
    StartWorker();
    Request(Fake({"sleep 30"}), QStringLiteral("/scripts/long.py"));
    // Waits for the record, which shows that pylint is really running. Otherwise the burst could
    // overtake the first request before it had started anything.
    ASSERT_TRUE(probe->WaitUntil([&] { return probe->runs.size() == 1; }));

    // Requests that arrive together while pylint runs leave one pending
    // request; a worker that ran each inside the previous one would start
    // pylint once for every request.
    const int burst = 200;
    // Sends 199 stale requests. Served to the end at 30 seconds each, they would take 5970
    // seconds, far beyond the 60 second wait for the latest one.
    for (int i = 0; i < burst - 1; ++i)
        Request(Fake({"msg W 1 0 W0001 stale", "sleep 30"}), QStringLiteral("/scripts/burst%1.py").arg(i));
    Request(Fake({"msg C 3 0 C0114 latest"}), QStringLiteral("/scripts/latest.py"));
    ASSERT_TRUE(WaitForAnswerFor(QStringLiteral("/scripts/latest.py")));
    StopWorker();

    ASSERT_EQ(PathsOf(probe->answers), QStringList{QStringLiteral("/scripts/latest.py")});
    EXPECT_EQ(IssuesOf(probe->answers.first()), QStringList{QStringLiteral("C:$$:3:$$:0:$$:[C0114]:$$:latest")});
    // Some stale requests may start before the next arrives, so the limit is loose: fewer than 100
    // starts, where one per request would make 201.
    EXPECT_LT(probe->startedProcesses, burst / 2);
}

TEST_F(PylintWorkerTest, OutputIsCutAtDoubleColonsIntoMessagesAndTheRest)
{
    StartWorker();
    // The quotes in the second message check that the text of a finding comes through unchanged.
    Request(Fake({"msg W 3 4 W0611 Unused import os", "msg R 5 0 R1705 Unnecessary \"else\" after \"return\""}),
            QStringLiteral("/scripts/a.py"));
    ASSERT_TRUE(WaitForAnswerFor(QStringLiteral("/scripts/a.py")));

    const PylintAnswer& answer = probe->answers.first();
    // IssuesOf drops the pieces without five fields, which leaves the two findings in the order
    // printed.
    EXPECT_EQ(IssuesOf(answer), (QStringList{QStringLiteral("W:$$:3:$$:4:$$:[W0611]:$$:Unused import os"),
                                             QStringLiteral("R:$$:5:$$:0:$$:[R1705]:$$:Unnecessary \"else\" "
                                                            "after \"return\"")}));
    // The module header and the score line come along as pieces of their own.
    EXPECT_TRUE(answer.issues.first().contains(QLatin1String("************* Module te2_worker")));
    EXPECT_TRUE(answer.issues.last().contains(QLatin1String("Your code has been rated")));
    for (const QString& piece : answer.issues)
        EXPECT_FALSE(piece.contains(QLatin1String("::"))) << piece.toStdString();
}

// One combination of settings and inherited environment, with the command line and PYTHONHOME it
// must lead to.
struct ArgumentsCase {
    const char* name;
    bool minimal;
    const char* configPath;
    const char* homeSetting;
    const char* homeInherited; // PYTHONHOME of the test process; null: unset
    QStringList expectedMiddle; // between the template and the file
    const char* expectedHome; // null: none
};

TEST_F(PylintWorkerTest, ArgumentsAndEnvironmentFollowTheRequestsSettings)
{
    // The order matters, as pylint applies these options from left to right: "unreachable" is
    // itself a warning and would be lost if --disable=W came after --enable.
    const QStringList minimal = {
        QStringLiteral("--disable=W,R,C,E1111"),
        QStringLiteral("--enable=import-error,unreachable,duplicate-key,unnecessary-semicolon,"
                       "global-variable-not-assigned,unused-variable,binary-op-exception,bad-format-string,"
                       "anomalous-backslash-in-string,bad-open-mode"),
    };
    // The first two cases expect the same list, so an rcfile has no effect while minimal checkers
    // are on. The space in "my pylintrc" checks that the path stays a single argument.
    const ArgumentsCase cases[] = {
        {"minimal checkers win over the rcfile", true, "/cfg/pylintrc", "", nullptr, minimal, nullptr},
        {"minimal checkers", true, "", "", nullptr, minimal, nullptr},
        {"rcfile", false, "/cfg/my pylintrc", "", nullptr, {QStringLiteral("--rcfile=/cfg/my pylintrc")}, nullptr},
        {"neither", false, "", "", nullptr, {}, nullptr},
        {"PYTHONHOME set", false, "", "/usr", nullptr, {}, "/usr"},
        {"PYTHONHOME inherited", false, "", "", "/usr", {}, "/usr"},
    };
    // One worker serves the whole table, so settings and environment have to be taken up for each
    // run and not when the worker is made.
    StartWorker();
    int index = 0;
    for (const ArgumentsCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.homeInherited)
            qputenv("PYTHONHOME", c.homeInherited);
        else
            qunsetenv("PYTHONHOME");
        PylintSettings settings = FakeSettings();
        settings.pylintUseMinimalCheckers = c.minimal;
        settings.pylintConfigPath = QString::fromUtf8(c.configPath);
        settings.pylintPythonHomePath = QString::fromUtf8(c.homeSetting);
        // The increment makes index the number of runs expected so far: case0.py is sent with
        // index 1 afterwards, and the wait below looks for one record.
        const QString path = QStringLiteral("/scripts/case%1.py").arg(index++);
        Request(Fake({}), path, settings);
        // The answer comes by signal and the record through the folder watcher, in no fixed order,
        // so both are awaited before the record is read.
        ASSERT_TRUE(
            probe->WaitUntil([&] { return PathsOf(probe->answers).contains(path) && probe->runs.size() == index; }));

        const FakePylintRun& run = probe->runs.last();
        ASSERT_GE(run.arguments.size(), 2);
        EXPECT_EQ(run.arguments.first(), MessageTemplate);
        // Cuts off the template in front and the file at the end: three arguments leave one, two
        // leave an empty list.
        EXPECT_EQ(run.arguments.mid(1, run.arguments.size() - 2), c.expectedMiddle);
        EXPECT_TRUE(run.arguments.last().startsWith(GetTempDir() + QLatin1Char('/') + OwnWorkerFilePrefix()));
        EXPECT_EQ(run.pythonPath, RequestPythonPath);
        EXPECT_EQ(run.pythonHome, c.expectedHome ? QString::fromUtf8(c.expectedHome) : QString());
        // Null and empty strings compare equal, so the line above cannot tell an unset PYTHONHOME
        // from one set to nothing. This check can.
        EXPECT_EQ(run.pythonHome.isNull(), c.expectedHome == nullptr);
    }
}

TEST_F(PylintWorkerTest, TheRequestsSnapshotDecidesNotTheLiveSettings)
{
    // Either of these live values would keep pylint from running if the worker looked at them, so
    // an answer proves that the request's own settings were used.
    Settings.pylintEnabled = false;
    Settings.pylintPath = QStringLiteral("/nowhere/pylint");
    StartWorker();
    Request(Fake({}), QStringLiteral("/scripts/a.py"));
    EXPECT_TRUE(WaitForAnswerFor(QStringLiteral("/scripts/a.py")));
    Settings = SettingsRecord();

    Settings.pylintEnabled = true;
    Settings.pylintPath = QStringLiteral("/opt/pylint");
    Settings.pylintUseMinimalCheckers = false;
    Settings.pylintConfigPath = QStringLiteral("/cfg/pylintrc");
    Settings.pylintPythonHomePath = QStringLiteral("/opt/python");
    Settings.pylintShowErrors = true;
    const PylintSettings snapshot = PylintSettings::ReadCurrent();
    // Reset before the checks, so the snapshot must hold copies of the values and not read them
    // again.
    Settings = SettingsRecord();
    EXPECT_TRUE(snapshot.pylintEnabled);
    EXPECT_EQ(snapshot.pylintPath, QStringLiteral("/opt/pylint"));
    EXPECT_FALSE(snapshot.pylintUseMinimalCheckers);
    EXPECT_EQ(snapshot.pylintConfigPath, QStringLiteral("/cfg/pylintrc"));
    EXPECT_EQ(snapshot.pylintPythonHomePath, QStringLiteral("/opt/python"));
    EXPECT_TRUE(snapshot.pylintShowErrors);
}

// --- Runs that report nothing ------------------------------------------------------

TEST_F(PylintWorkerTest, DisabledOrMissingPylintSendsNothingBack)
{
    StartWorker();
    PylintSettings disabled = FakeSettings();
    disabled.pylintEnabled = false;
    PylintSettings missing = FakeSettings();
    missing.pylintPath = QStringLiteral("/nowhere/pylint-a");
    Request(Fake({}), QStringLiteral("/scripts/disabled.py"), disabled);
    Request(Fake({}), QStringLiteral("/scripts/missing.py"), missing);
    // Asks for the same missing program a second time, to show that the message is not repeated.
    Request(Fake({}), QStringLiteral("/scripts/missing-again.py"), missing);
    // Requests are served in order: once this one is answered the others are done.
    Request(Fake({}), QStringLiteral("/scripts/marker.py"));
    ASSERT_TRUE(WaitForAnswerFor(QStringLiteral("/scripts/marker.py")));

    EXPECT_EQ(PathsOf(probe->answers), QStringList{QStringLiteral("/scripts/marker.py")});
    // The one start belongs to the marker, so neither the disabled nor the missing pylint launched
    // a process.
    EXPECT_EQ(probe->startedProcesses, 1);
    EXPECT_EQ(ErrorMessages(), QStringList{QStringLiteral("Pylint executable not found: /nowhere/pylint-a")});
}

// What the fake does in one run, whether that run must send an answer, and the error message it
// must leave.
struct SilentRunCase {
    const char* name;
    QStringList actions;
    bool reports;
    const char* failure; // the message the run leaves, or null
};

TEST_F(PylintWorkerTest, KilledCrashedOrRejectedRunsKeepTheEditorsIssuesAndSayWhy)
{
    // The exit code alone does not decide. Code 4 with a finding reports, but without one it is a
    // failure; code 1 reports when a fatal message was printed; code 32 fails despite a finding.
    // For a traceback the message quotes the ImportError line, not the indented detail after it.
    const SilentRunCase cases[] = {
        {"killed", {"msg W 1 0 W0611 half", "kill"}, false, "Pylint crashed"},
        {"crashed with a traceback",
         {"stderr Traceback (most recent call last):", "stderr   File \"/usr/lib/astroid.py\", line 1",
          "stderr ImportError: cannot import name 'nodes'", "stderr   (detail)", "exit 1"},
         false,
         "Pylint failed with exit code 1: ImportError: cannot import name 'nodes'"},
        {"usage error",
         {"msg W 1 0 W0611 odd", "stderr usage: pylint [options]",
          "stderr pylint: error: Unrecognized option found: bogus", "exit 32"},
         false,
         "Pylint failed with exit code 32: pylint: error: Unrecognized option found: bogus"},
        {"non-zero exit without a message",
         {"exit 4"},
         false,
         "Pylint failed with exit code 4: no message in its output"},
        {"an unexplained line on standard error",
         {"stderr it went wrong", "exit 1"},
         false,
         "Pylint failed with exit code 1: it went wrong"},
        {"findings", {"msg W 1 0 W0611 found", "exit 4"}, true, nullptr},
        {"fatal message", {"msg F 1 0 F0001 cannot read", "exit 1"}, true, nullptr},
        {"clean text", {"stderr a note", "exit 0"}, true, nullptr},
    };
    StartWorker();
    int index = 0;
    for (const SilentRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves just this case's messages for the comparison below.
        te2host::ClearRecordedMessages();
        const QString path = QStringLiteral("/scripts/case%1.py").arg(index++);
        Request(Fake(c.actions), path);
        // Once pylint has ended, whatever the run sends is on its way before
        // the worker takes the next request.
        ASSERT_TRUE(probe->WaitUntil([&] { return probe->finishedProcesses == 1; }));
        // The marker's answer is queued behind anything the tested run sent, so once it is here a
        // missing answer for path is final and not merely late.
        const QString marker = path + QStringLiteral(".marker");
        Request(Fake({}), marker);
        ASSERT_TRUE(WaitForAnswerFor(marker));
        EXPECT_EQ(PathsOf(probe->answers).contains(path), c.reports);
        EXPECT_EQ(ErrorMessages(), c.failure ? QStringList{QString::fromUtf8(c.failure)} : QStringList{});
        probe->answers.clear();
        probe->finishedProcesses = 0;
    }
}

TEST_F(PylintWorkerTest, AFailureIsReportedOnceUntilPylintAnswersAgain)
{
    StartWorker();
    const QString failing = Fake({"stderr ImportError: no astroid", "exit 1"});
    // Each request waits for the one before, so none is superseded.
    const auto serve = [&](const QString& text, const QString& path) {
        // Reset before the request goes out, so that the wait below ends with this run and not
        // with an earlier one.
        probe->finishedProcesses = 0;
        Request(text, path);
        return probe->WaitUntil([&] { return probe->finishedProcesses == 1; });
    };
    ASSERT_TRUE(serve(failing, QStringLiteral("/scripts/a.py")));
    ASSERT_TRUE(serve(failing, QStringLiteral("/scripts/b.py")));
    ASSERT_TRUE(serve(Fake({}), QStringLiteral("/scripts/fixed.py")));
    ASSERT_TRUE(serve(failing, QStringLiteral("/scripts/c.py")));
    // Fails with a different message than the run before, which is reported although no successful
    // answer lies between them.
    ASSERT_TRUE(serve(Fake({"exit 4"}), QStringLiteral("/scripts/d.py")));
    StopWorker();

    // The expected pair comes from a.py and c.py. The same failure for b.py stays silent, and the
    // answer for fixed.py makes it worth reporting again.
    const QString importError = QStringLiteral("Pylint failed with exit code 1: ImportError: no astroid");
    EXPECT_EQ(ErrorMessages(),
              (QStringList{importError, importError,
                           QStringLiteral("Pylint failed with exit code 4: no message in its output")}));
    EXPECT_EQ(PathsOf(probe->answers), QStringList{QStringLiteral("/scripts/fixed.py")});
}

TEST_F(PylintWorkerTest, APylintThatCannotStartIsReported)
{
    // A file that exists but is no program.
    const QString notAProgram = QDir(logDir.path()).filePath(QStringLiteral("pylint"));
    QFile file(notAProgram);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Without the execute bit the file passes a check for existence but cannot be started, which
    // leads to another message than a missing program.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    PylintSettings settings = FakeSettings();
    settings.pylintPath = notAProgram;
    StartWorker();
    Request(Fake({}), QStringLiteral("/scripts/a.py"), settings);
    Request(Fake({}), QStringLiteral("/scripts/marker.py"));
    ASSERT_TRUE(WaitForAnswerFor(QStringLiteral("/scripts/marker.py")));
    StopWorker();

    ASSERT_EQ(ErrorMessages().size(), 1);
    // The reason in the brackets comes from the system and may vary, so just the fixed beginning
    // is compared.
    EXPECT_TRUE(ErrorMessages().first().startsWith(QStringLiteral("Pylint failed to start: %1 (").arg(notAProgram)))
        << ErrorMessages().first().toStdString();
    EXPECT_EQ(PathsOf(probe->answers), QStringList{QStringLiteral("/scripts/marker.py")});
}

// --- Shutdown --------------------------------------------------------------------

TEST_F(PylintWorkerTest, ShutdownDuringARunEndsSoonKillsPylintAndRemovesTheFile)
{
    StartWorker();
    // The file is there as soon as StartWorker returns, before any request.
    ASSERT_EQ(WorkerFiles().size(), 1);
    Request(Fake({"sleep 60"}), QStringLiteral("/scripts/long.py"));
    // The record proves that pylint is in the middle of its sleep and supplies the process id
    // needed after the shutdown.
    ASSERT_TRUE(probe->WaitUntil([&] { return probe->runs.size() == 1; }));

    QElapsedTimer timer;
    timer.start();
    StopWorker();
    // Far below the 60 seconds of sleep, so a shutdown that waited for pylint to finish would fail
    // here.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(ProcessIsGone(probe->runs.first().pid));
    EXPECT_TRUE(probe->answers.isEmpty());
    EXPECT_TRUE(WorkerFiles().isEmpty());
}

TEST_F(PylintWorkerTest, ShutdownWhileIdleEndsTheThreadAndRemovesTheFile)
{
    StartWorker();
    QThread* thread = owner->Worker()->thread();
    EXPECT_TRUE(thread->isRunning());
    // Set up before the shutdown to catch the signal. Afterwards just the spy is asked, as the
    // thread pointer may no longer be valid.
    QSignalSpy finished(thread, &QThread::finished);
    StopWorker();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(WorkerFiles().isEmpty());
}

// --- Reports and the worker file -------------------------------------------------------

TEST_F(PylintWorkerTest, ReportsReachTheErrorDisplayOnMayasMainThread)
{
    StartWorker();
    PylintSettings missing = FakeSettings();
    missing.pylintPath = QStringLiteral("/nowhere/pylint-b");
    PylintSettings showErrors = FakeSettings();
    // Passes pylint's standard error on to the error display, even for a run that also reports a
    // finding.
    showErrors.pylintShowErrors = true;
    Request(Fake({}), QStringLiteral("/scripts/missing.py"), missing);
    Request(Fake({"stderr something went wrong", "msg W 1 0 W0611 found"}), QStringLiteral("/scripts/stderr.py"),
            showErrors);
    ASSERT_TRUE(WaitForAnswerFor(QStringLiteral("/scripts/stderr.py")));
    // The same kind of output without the setting; its text must be absent from the list compared
    // at the end.
    Request(Fake({"stderr not shown"}), QStringLiteral("/scripts/quiet.py"));
    ASSERT_TRUE(WaitForAnswerFor(QStringLiteral("/scripts/quiet.py")));

    // The worker file turns into a folder: writing it fails from now on.
    const QStringList files = WorkerFiles();
    ASSERT_EQ(files.size(), 1);
    const QString workerFile = GetTempDir() + QLatin1Char('/') + files.first();
    ASSERT_TRUE(QFile::remove(workerFile));
    // A folder cannot be opened for writing whatever the user's rights are, so this works for a
    // privileged user too.
    ASSERT_TRUE(QDir().mkdir(workerFile));
    Request(Fake({}), QStringLiteral("/scripts/unwritable.py"));
    StopWorker();

    EXPECT_EQ(ErrorMessages(), (QStringList{QStringLiteral("Pylint executable not found: /nowhere/pylint-b"),
                                            QStringLiteral("something went wrong\n"),
                                            QStringLiteral("Failed to write to worker file")}));
    // The thread of each recorded message must be this one, although the failures happened on the
    // worker's thread.
    for (const te2host::RecordedMessage& message : te2host::RecordedMessages())
        EXPECT_EQ(message.thread, std::this_thread::get_id()) << message.text;
    EXPECT_TRUE(te2host::OffThreadCalls().empty());
    // Cleans up the folder that took the file's place; if it is already gone, the call merely
    // returns false.
    QDir().rmdir(workerFile);
}

TEST_F(PylintWorkerTest, OnceWritingFailsNoWorkerRunsPylintAgain)
{
    StartWorker();
    // Without a worker file value(0) is an empty name, and the removal on the next line then fails
    // the test.
    const QString workerFile = GetTempDir() + QLatin1Char('/') + WorkerFiles().value(0);
    ASSERT_TRUE(QFile::remove(workerFile));
    ASSERT_TRUE(QDir().mkdir(workerFile));
    Request(Fake({}), QStringLiteral("/scripts/a.py"));
    Request(Fake({}), QStringLiteral("/scripts/b.py"));
    StopWorker();
    QDir().rmdir(workerFile);
    // The flag outlives the worker that set it, which is what holds back the one made below.
    EXPECT_TRUE(WorkerFileWriteFailed);

    // A worker made afterwards neither creates a file nor runs pylint.
    StartWorker();
    EXPECT_TRUE(WorkerFiles().isEmpty());
    Request(Fake({}), QStringLiteral("/scripts/c.py"));
    StopWorker();
    EXPECT_TRUE(probe->answers.isEmpty());
    EXPECT_EQ(probe->startedProcesses, 0);
    // One message for three requests and two workers: after the first failure the others stay
    // silent.
    EXPECT_EQ(ErrorMessages(), QStringList{QStringLiteral("Failed to write to worker file")});
}

TEST_F(PylintWorkerTest, WithoutATempFolderPylintNeverRuns)
{
    // A file where the temp folder should be: the folder cannot be made.
    const QString temp = GetTempDir();
    // The folder already exists at this point and has to go before a file can take its name.
    ASSERT_TRUE(QDir(temp).removeRecursively());
    QFile blocker(temp);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Drops what was recorded so far, so the single message expected at the end comes from the
    // worker's attempt.
    te2host::ClearRecordedMessages();

    StartWorker();
    // Would produce a finding if pylint ran, so the empty answer list below means something.
    Request(Fake({"msg W 1 0 W0611 found"}), QStringLiteral("/scripts/a.py"));
    StopWorker();
    EXPECT_TRUE(probe->answers.isEmpty());
    EXPECT_EQ(probe->startedProcesses, 0);
    // The temp folder's own report is the only one.
    EXPECT_EQ(ErrorMessages(), QStringList{QStringLiteral("Failed to create temp directory")});
}

TEST_F(PylintWorkerTest, EachWorkerHasAFileNamedForProcessAndWorker)
{
    StartWorker();
    const QStringList files = WorkerFiles();
    ASSERT_EQ(files.size(), 1);
    const QString name = files.first();
    ASSERT_TRUE(name.startsWith(OwnWorkerFilePrefix())) << name.toStdString();
    bool isNumber = false;
    // Takes the digits between the prefix and the next underscore: "7_temp.py" gives 7.
    const int number = name.mid(OwnWorkerFilePrefix().size()).section(QLatin1Char('_'), 0, 0).toInt(&isNumber);
    ASSERT_TRUE(isNumber) << name.toStdString();
    // Building the name again from the number catches anything extra in it, such as leading zeros.
    EXPECT_EQ(name, OwnWorkerFilePrefix() + QString::number(number) + QStringLiteral("_temp.py"));
    const QString path = GetTempDir() + QLatin1Char('/') + name;
    // Shows that the file exists and is empty, since ReadFile returns another text for a file it
    // cannot open.
    EXPECT_EQ(ReadFile(path), QString());

    // The two characters take two and three bytes in UTF-8, so a wrong encoding on the way to the
    // file would show in the comparisons.
    const QString text = Fake({"msg W 1 0 W0611 found"}) + QStringLiteral("s = \"\u00e9\u4e2d\"\n");
    Request(text, QStringLiteral("/scripts/a.py"));
    ASSERT_TRUE(WaitForAnswerFor(QStringLiteral("/scripts/a.py")));
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_EQ(probe->runs.last().text, text);

    // A file left with the next number (an earlier session with this process
    // id) is neither taken over nor touched.
    const QString leftover = GetTempDir() + QLatin1Char('/') + OwnWorkerFilePrefix() + QString::number(number + 1)
                             + QStringLiteral("_temp.py");
    {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    // With number 7 the leftover holds 8, so this worker must move on to 9, which makes three
    // files in the folder.
    PylintWorkerThread second;
    EXPECT_EQ(WorkerFiles().size(), 3);
    EXPECT_TRUE(
        WorkerFiles().contains(OwnWorkerFilePrefix() + QString::number(number + 2) + QStringLiteral("_temp.py")));
    EXPECT_EQ(ReadFile(leftover), QStringLiteral("keep"));
    StopWorker();
    // Stopping the first worker removes its own file and leaves the leftover alone, although the
    // name has the same pattern.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(leftover));
}

TEST_F(PylintWorkerTest, TwoProcessesUseTwoFiles)
{
    StartWorker();
    QProcess child;
    // The child gets the same preferences folder, so both workers put their files into one temp
    // folder and the names alone keep them apart.
    child.start(QStringLiteral(TE2_PYLINT_WORKER_CHILD), {QString::fromStdString(PrefsDir())});
    ASSERT_TRUE(child.waitForStarted());
    // The child prints its line after making its worker, so its file exists once the line can be
    // read.
    ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readLine().trimmed(), "ready");

    // The process id in the name tells the child's file from this process's own.
    const QString childPrefix = QStringLiteral("te2_worker%1_").arg(child.processId());
    QStringList files = WorkerFiles();
    ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
    const QString own = files.filter(OwnWorkerFilePrefix()).value(0);
    const QString other = files.filter(childPrefix).value(0);
    ASSERT_FALSE(own.isEmpty());
    ASSERT_FALSE(other.isEmpty());

    const QString text = Fake({"msg W 1 0 W0611 mine"});
    Request(text, QStringLiteral("/scripts/a.py"));
    ASSERT_TRUE(WaitForAnswerFor(QStringLiteral("/scripts/a.py")));
    EXPECT_EQ(ReadFile(GetTempDir() + QLatin1Char('/') + own), text);
    // The child was sent no request, so text in its file would mean that this worker wrote to the
    // wrong one.
    EXPECT_EQ(ReadFile(GetTempDir() + QLatin1Char('/') + other), QString());

    // Ends the child's reading loop, so it returns from main and destroys its worker instead of
    // being killed, and its file is removed.
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(WorkerFiles(), QStringList{own});
}

// --- Real pylint -------------------------------------------------------------------

TEST_F(PylintWorkerTest, RealPylintReportsAnUnusedImport)
{
    const QString pylint = QStringLiteral("/usr/bin/pylint");
    if (!QFileInfo::exists(pylint))
        GTEST_SKIP() << "pylint is not installed";
    UpdatePylintPythonPath(QString());
    PylintSettings settings;
    settings.pylintEnabled = true;
    settings.pylintPath = pylint;
    settings.pylintUseMinimalCheckers = false;
    StartWorker();
    emit probe->PylintSourceCode(QStringLiteral("\"\"\"A module.\"\"\"\nimport os\n"), QStringLiteral("/scripts/a.py"),
                                 PylintPythonPath, settings);
    // Waits up to three minutes instead of one, as the real pylint has far more to load than the
    // fake.
    ASSERT_TRUE(probe->WaitUntil([&] { return !probe->answers.isEmpty(); }, 180000));
    PylintPythonPath.clear();

    const PylintAnswer& answer = probe->answers.first();
    EXPECT_EQ(answer.path, QStringLiteral("/scripts/a.py"));
    EXPECT_EQ(IssuesOf(answer), QStringList{QStringLiteral("W:$$:2:$$:0:$$:[W0611]:$$:Unused import os")});
}

} // namespace
