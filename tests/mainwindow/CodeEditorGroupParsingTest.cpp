// The group checking its current editor: the parsers' marks, the parser
// reported, pylint's findings read from its strings, the request that leaves
// the marks until the answer, text changes passed on for a find-in-files
// search, and the worker thread that ends before its group, with a fake
// pylint (tests/data/pylint/fake_pylint.py) and Debian's real one.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>

#include "CodeEditorGroupSupport.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "language/BaseParser.h"
#include "mainwindow/CodeEditorGroup.h"
#include "plugin/bridge/HostBridge.h"
#include "support/ProcessThreads.h"

namespace {

// SetUp gives this value to PylintPythonPath, and the request test looks for it twice: as the last
// argument of PylintSourceCode and as the PYTHONPATH that the fake pylint records.
const QString PythonPathForRequests = QStringLiteral("/request/site:/request/lib");
// The worker's kill and start waits together, with room for a loaded machine.
const int ShutdownBoundMs = 5000;

// Builds one finding as the group receives it: five fields in a fixed order, joined by ":$$:".
// Pylint("F", "3", "0", "[F0001]", "No module") gives "F:$$:3:$$:0:$$:[F0001]:$$:No module". Line
// and column are passed as text so that a case can hold something that is not a number.
QString Pylint(const char* category, const char* line, const char* column, const char* id, const char* text)
{
    return QStringList{QLatin1String(category), QLatin1String(line), QLatin1String(column), QLatin1String(id),
                       QLatin1String(text)}
        .join(QStringLiteral(":$$:"));
}

// Signal 0 delivers nothing and only checks that the process exists. Only ESRCH means it is gone;
// a refusal such as EPERM means it is still there. A child that has ended but was not waited for
// still exists, so true also shows that it was reaped. For pid 0 the call addresses the caller's
// own process group and succeeds, so the answer is false.
bool ProcessIsGone(qint64 pid) { return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH; }

// Runs each test with pylint on, the fake program in its place and a log folder of its own. Tests
// either hand strings to OnPylintOutput, which needs no process, or let the group start the fake
// and read its records through FakeRuns.
class GroupParsingTest : public CodeEditorGroupTest {
protected:
    void SetUp() override
    {
        CodeEditorGroupTest::SetUp();
        // Pylint on keeps the editors from asking Maya's Python for a syntax check.
        Settings.pylintEnabled = true;
        Settings.pylintPath = QStringLiteral(TE2_DATA_DIR "/pylint/fake_pylint.py");
        Settings.pylintUseMinimalCheckers = false;
        PylintPythonPath = PythonPathForRequests;
        // A fatal failure here makes GoogleTest skip the test's body, while TearDown still runs.
        ASSERT_TRUE(logDir.isValid());
        // The fake pylint is a child process and inherits this variable, so it must be set before
        // a test makes the group start one.
        qputenv("TE2_FAKE_PYLINT_LOG", logDir.path().toUtf8());
    }
    void TearDown() override
    {
        CodeEditorGroupTest::TearDown();
        // The variable and the path belong to the whole process; left set, they would reach the
        // tests that run after this one.
        qunsetenv("TE2_FAKE_PYLINT_LOG");
        PylintPythonPath.clear();
    }

    CodeEditor* Editor(int index = 0) const { return group->GetCodeEditor(index); }
    // The issue message on a 0-based line.
    static QString MessageOn(CodeEditor* editor, int line)
    {
        // GoToLine counts from 1, the tests count from 0. The message is read at the cursor, so
        // each call moves the editor's cursor and leaves it on that line.
        editor->GoToLine(line + 1);
        return editor->GetCurrentLineMessage();
    }
    // The records the fake pylint left, one per run.
    QList<QJsonObject> FakeRuns() const
    {
        // The folder is read anew on each call, so a test can poll this until a run appears. The
        // list follows the file names, which need not be the order of the runs. A record that is
        // not valid JSON gives an empty object and still counts as a run.
        QList<QJsonObject> runs;
        for (const QString& name : QDir(logDir.path()).entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile file(QDir(logDir.path()).filePath(name));
            if (file.open(QIODevice::ReadOnly))
                runs << QJsonDocument::fromJson(file.readAll()).object();
        }
        return runs;
    }

    // Made and removed with the fixture object, which GoogleTest creates for each test, so no test
    // sees the records of another.
    QTemporaryDir logDir;
};

// --- Pylint's strings ------------------------------------------------------------------

struct PylintCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    QString issue;
    int errors, warnings; // counts after the answer
    // Counted from 0, while pylint's own line in the issue string counts from 1: "12" is expected
    // at 11.
    int line; // where the message is, -1 for none
    const char* message;
};

class GroupPylintStringTest : public GroupParsingTest, public ::testing::WithParamInterface<PylintCase> {};

TEST_P(GroupPylintStringTest, AFindingBecomesAMarkByItsCategory)
{
    const PylintCase& c = GetParam();
    // Twenty lines, so that the highest line in the table, 12, exists in the text.
    AddEditor(QStringLiteral("a.py"), LanguagePython, QString(QStringLiteral("pass\n")).repeated(20));
    // The module header in front of the finding has no separators and must leave no mark. The 5 is
    // the number of fields a finding has.
    group->OnPylintOutput(PathOf(QStringLiteral("a.py")), {QStringLiteral("************* Module a"), c.issue}, 5);
    EXPECT_EQ(Editor()->GetErrorCount(), c.errors);
    EXPECT_EQ(Editor()->GetWarningCount(), c.warnings);
    // Looks at each line and not only the expected one, so a mark on a wrong or additional line
    // fails too.
    for (int line = 0; line < 20; ++line)
        EXPECT_EQ(MessageOn(Editor(), line), line == c.line ? QLatin1String(c.message) : QString()) << line;
}

// Fatal counts as an error; convention and refactor findings show a message but raise neither
// count. In EmptyPartsSkipped the second field is empty: without it five remain, W, 2, 0, the id
// and the text, so the mark is at index 1. The cases with line -1 are dropped whole: a category
// without marks, too few or too many fields, or a line or column that is not a decimal number.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupPylintStringTest,
    ::testing::Values(
        PylintCase{"Warning", Pylint("W", "12", "4", "[W0107]", "  Unnecessary pass statement  "), 0, 1, 11,
                   "[W0107] Unnecessary pass statement"},
        PylintCase{"Error", Pylint("E", "1", "0", "[E0602]", "Undefined variable 'x'"), 1, 0, 0,
                   "[E0602] Undefined variable 'x'"},
        PylintCase{"Fatal", Pylint("F", "3", "0", "[F0001]", "No module"), 1, 0, 2, "[F0001] No module"},
        PylintCase{"Convention", Pylint("C", "5", "0", "[C0114]", "Missing docstring"), 0, 0, 4,
                   "[C0114] Missing docstring"},
        PylintCase{"Refactor", Pylint("R", "6", "2", "[R1705]", "Unnecessary else"), 0, 0, 5,
                   "[R1705] Unnecessary else"},
        PylintCase{"EmptyPartsSkipped", QStringLiteral("W:$$::$$:2:$$:0:$$:[W0611]:$$:Unused import os"), 0, 1, 1,
                   "[W0611] Unused import os"},
        PylintCase{"InformationDropped", Pylint("I", "2", "0", "[I0011]", "Locally disabling"), 0, 0, -1, ""},
        PylintCase{"FourFields", QStringLiteral("W:$$:2:$$:0:$$:[W0611]"), 0, 0, -1, ""},
        PylintCase{"LineNotANumber", Pylint("W", "two", "0", "[W0611]", "Unused"), 0, 0, -1, ""},
        PylintCase{"ColumnNotANumber", Pylint("W", "2", "0x1", "[W0611]", "Unused"), 0, 0, -1, ""},
        PylintCase{"SixFields", QStringLiteral("W:$$:2:$$:0:$$:[W0611]:$$:Unused:$$:extra"), 0, 0, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupParsingTest, AnAnswerCountingFewerFieldsThanAFindingHasGivesNoMarks)
{
    AddEditor(QStringLiteral("a.py"), LanguagePython, QStringLiteral("pass\npass\n"));
    // The string has exactly the three fields that the count announces, so comparing it with the
    // count alone would accept it, though the id and the text are absent.
    group->OnPylintOutput(PathOf(QStringLiteral("a.py")), {QStringLiteral("W:$$:1:$$:0")}, 3);
    // With empty parts skipped, an empty string has no fields, which again equals the count given.
    group->OnPylintOutput(PathOf(QStringLiteral("a.py")), {QString()}, 0);
    EXPECT_EQ(Editor()->GetWarningCount(), 0);
    EXPECT_EQ(Editor()->GetErrorCount(), 0);
}

TEST_F(GroupParsingTest, FindingsApplyOnlyToTheCurrentEditorOfTheirPath)
{
    AddEditor(QStringLiteral("a.py"), LanguagePython, QStringLiteral("pass\npass\n"));
    AddEditor(QStringLiteral("b.py"), LanguagePython, QStringLiteral("pass\npass\n"));
    const QStringList warning{Pylint("W", "1", "0", "[W0107]", "Unnecessary pass statement")};

    group->OnPylintOutput(PathOf(QStringLiteral("b.py")), warning, 5); // not current
    // The same file name in another folder: the whole path has to match, not just the name.
    group->OnPylintOutput(QStringLiteral("/elsewhere/a.py"), warning, 5);
    EXPECT_EQ(Editor(0)->GetWarningCount(), 0);
    EXPECT_EQ(Editor(1)->GetWarningCount(), 0);

    group->OnPylintOutput(PathOf(QStringLiteral("a.py")), warning, 5);
    EXPECT_EQ(Editor(0)->GetWarningCount(), 1);
    group->OnPylintOutput(PathOf(QStringLiteral("a.py")), {}, 5);
    EXPECT_EQ(Editor(0)->GetWarningCount(), 0) << "an empty answer clears the marks";
}

// --- Parsing ------------------------------------------------------------------------------

TEST_F(GroupParsingTest, AMelEditorIsMarkedAndItsParserReported)
{
    // Blank lines at the top draw a warning: Maya's line numbers would not match.
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("\n\nproc a() {\n  print 1;\n}\n"));
    // Connected after the editor is added, so only the report of the call below is counted. The
    // text is short and its result is there when the call returns; no waiting is needed.
    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);
    group->ParseCurrentCodeEditor();
    ASSERT_EQ(parsers.count(), 1);
    BaseParser* parser = parsers.at(0).at(0).value<BaseParser*>();
    ASSERT_NE(parser, nullptr);
    EXPECT_TRUE(parser->IsMel());
    // The signal carries the group's own parser object, not a copy, so its contents change with a
    // later parse.
    EXPECT_EQ(parser, group->GetCurrentParser());
    EXPECT_EQ(parser->GetFilePath(), PathOf(QStringLiteral("a.mel")));
    EXPECT_EQ(Editor()->GetWarningCount(), parser->GetWarnings().size());
    EXPECT_GE(Editor()->GetWarningCount(), 1);
}

TEST_F(GroupParsingTest, APlainTextEditorLosesItsMarksAndReportsNoParser)
{
    AddEditor(QStringLiteral("notes.txt"), LanguageText, QStringLiteral("text\n"));
    // An error set by hand over characters 0 to 2, so that there is a mark to lose. The report
    // must still come, with a null parser.
    Editor()->SetIssues({CodeEditorIssue{QStringLiteral("old"), 0, 2, -1, -1}}, {}, {});
    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);
    group->ParseCurrentCodeEditor();
    ASSERT_EQ(parsers.count(), 1);
    EXPECT_EQ(parsers.at(0).at(0).value<BaseParser*>(), nullptr);
    EXPECT_EQ(Editor()->GetErrorCount(), 0);
    EXPECT_EQ(group->GetCurrentParser(), nullptr);
}

TEST_F(GroupParsingTest, WhileParsingIsDisabledATypedChangeReportsNoParserAndKeepsTheMarks)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("\n\nls;\n"));
    group->ParseCurrentCodeEditor();
    const int warnings = Editor()->GetWarningCount();
    ASSERT_GE(warnings, 1);
    group->SetParsingEnabled(false);

    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);
    // Typing at the start turns the blank first line into "ls;", so a parse would remove the
    // warning. The unchanged count below therefore shows that no new result was applied, and the
    // count of 0 after parsing is enabled again confirms it.
    Editor()->SetCursorPosition(0, false, false);
    QTest::keyClicks(Editor(), QStringLiteral("ls;")); // no blank first line now
    ASSERT_TRUE(parsers.wait(5000)) << "the editor's delayed change reaches the group";
    EXPECT_EQ(parsers.last().at(0).value<BaseParser*>(), nullptr);
    EXPECT_EQ(Editor()->GetWarningCount(), warnings);

    group->SetParsingEnabled(true);
    group->ParseCurrentCodeEditor();
    EXPECT_NE(parsers.last().at(0).value<BaseParser*>(), nullptr);
    EXPECT_EQ(Editor()->GetWarningCount(), 0);
}

TEST_F(GroupParsingTest, AHiddenEditorIsNotParsedAndAGroupShownAgainReportsItsParser)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("ls;\n"));
    AddEditor(QStringLiteral("b.mel"), LanguageMel, QStringLiteral("\n\nls;\n"));
    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);
    // The text of this editor starts with blank lines and would draw a warning if it were parsed,
    // so a count of 0 shows that it was not.
    group->ParseCodeEditor(Editor(1)); // a page behind the current one
    ASSERT_EQ(parsers.count(), 1);
    EXPECT_EQ(parsers.at(0).at(0).value<BaseParser*>(), nullptr);
    EXPECT_EQ(Editor(1)->GetWarningCount(), 0);

    // No parse is requested here: hiding and showing the group together bring exactly one more
    // report.
    group->hide();
    group->show();
    ASSERT_EQ(parsers.count(), 2);
    EXPECT_EQ(parsers.at(1).at(0).value<BaseParser*>(), group->GetCurrentParser());
    EXPECT_NE(group->GetCurrentParser(), nullptr);
}

TEST_F(GroupParsingTest, WithPylintOnAPythonEditKeepsItsMarksUntilTheAnswerComes)
{
    const QString text = QStringLiteral("def f(:\n    pass\n#fake: msg W 2 4 W0107 Unnecessary pass statement\n");
    AddEditor(QStringLiteral("a.py"), LanguagePython, text);
    // Gives the editor a mark to keep. A convention finding raises neither count, so the error and
    // warning counts checked later come from elsewhere.
    group->OnPylintOutput(PathOf(QStringLiteral("a.py")), {Pylint("C", "1", "0", "[C0114]", "Missing docstring")}, 5);
    ASSERT_EQ(MessageOn(Editor(), 0), QStringLiteral("[C0114] Missing docstring"));
    QSignalSpy requests(group, &CodeEditorGroup::PylintSourceCode);
    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);

    group->ParseCurrentCodeEditor();
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0), (QVariantList{text, PathOf(QStringLiteral("a.py")), PythonPathForRequests}));
    ASSERT_EQ(parsers.count(), 1);
    BaseParser* parser = parsers.at(0).at(0).value<BaseParser*>();
    ASSERT_NE(parser, nullptr);
    EXPECT_TRUE(parser->IsPython()) << "the outline keeps its symbols";
    EXPECT_FALSE(parser->GetErrors().isEmpty()) << "the parser saw the broken line";
    EXPECT_EQ(Editor()->GetErrorCount(), 0) << "but its errors wait for pylint";
    EXPECT_EQ(MessageOn(Editor(), 0), QStringLiteral("[C0114] Missing docstring"));

    // The answer comes from a separate process through the event loop, so it has to be waited for.
    // It replaces the old marks rather than adding to them: the first line's message is gone
    // afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor()->GetWarningCount() == 1; }, 30000));
    EXPECT_EQ(MessageOn(Editor(), 1), QStringLiteral("[W0107] Unnecessary pass statement"));
    EXPECT_EQ(MessageOn(Editor(), 0), QString());
    // On a loaded machine the editor's own pause after its text was set may
    // ask again before the first answer: every run has the request's path.
    const QList<QJsonObject> runs = FakeRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QJsonObject& run : runs)
        EXPECT_EQ(run.value(QLatin1String("PYTHONPATH")).toString(), PythonPathForRequests);
}

TEST_F(GroupParsingTest, WithPylintOffThePythonParserMarksTheEditor)
{
    Settings.pylintEnabled = false;
    Settings.pythonDisplayErrors = true;
    AddEditor(QStringLiteral("a.py"), LanguagePython, QStringLiteral("x = 1\n# TODO: more\n"));
    QSignalSpy requests(group, &CodeEditorGroup::PylintSourceCode);
    group->ParseCurrentCodeEditor();
    // No request means that the mark checked next can only come from the parser's own lists.
    EXPECT_EQ(requests.count(), 0);
    EXPECT_FALSE(MessageOn(Editor(), 1).isEmpty()) << "the to-do note is marked";
}

// --- Text changes passed on ---------------------------------------------------------------

struct ForwardCase {
    const char* name;
    bool sideBarVisible;
    bool searchViewActive;
    bool pattern;
};

class GroupForwardTest : public GroupParsingTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(GroupForwardTest, ATextChangeIsPassedOnOnlyWhileAFindInFilesSearchShows)
{
    const ForwardCase& c = GetParam();
    Settings.sideBarVisible = c.sideBarVisible;
    SearchViewActive = c.searchViewActive;
    // A default QRegularExpression has an empty pattern, which here stands for no search.
    FindInFilesRegex = c.pattern ? QRegularExpression(QStringLiteral("ls")) : QRegularExpression();
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("ls;\n"));
    QSignalSpy forwarded(group, &CodeEditorGroup::TextChanged);
    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);
    // Emitted directly, which skips the editor's typing delay. The path differs from the editor's
    // own, so the check below shows that the signal's arguments are passed on as they came.
    emit Editor()->TextChanged(QStringLiteral("/p.mel"), QStringLiteral("ls;\n"));
    // The current editor is parsed in each case, whether or not the change is passed on.
    EXPECT_EQ(parsers.count(), 1);
    const bool expected = c.sideBarVisible && c.searchViewActive && c.pattern;
    ASSERT_EQ(forwarded.count(), expected ? 1 : 0);
    if (expected)
        EXPECT_EQ(forwarded.at(0), (QVariantList{QStringLiteral("/p.mel"), QStringLiteral("ls;\n")}));
}

// One case with the three conditions met, then each of them false by itself, which is enough to
// stop the forwarding.
INSTANTIATE_TEST_SUITE_P(Table, GroupForwardTest,
                         ::testing::Values(ForwardCase{"AllThree", true, true, true},
                                           ForwardCase{"SideBarHidden", false, true, true},
                                           ForwardCase{"OtherView", true, false, true},
                                           ForwardCase{"NoPattern", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupParsingTest, AnyEditorsChangeParsesTheCurrentOne)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("print(1;\n"));
    AddEditor(QStringLiteral("b.mel"), LanguageMel, QStringLiteral("ls;\n"));
    QSignalSpy parsers(group, &CodeEditorGroup::ParserUpdated);
    // The changed editor is the second tab, but the path reported is that of a.mel, the current
    // one.
    emit Editor(1)->TextChanged(PathOf(QStringLiteral("b.mel")), QStringLiteral("ls;\n"));
    ASSERT_EQ(parsers.count(), 1);
    EXPECT_EQ(parsers.at(0).at(0).value<BaseParser*>()->GetFilePath(), PathOf(QStringLiteral("a.mel")));
}

// --- The worker's life ---------------------------------------------------------------------

TEST_F(GroupParsingTest, AGroupDestroyedWhilePylintRunsEndsItsRunAndItsThread)
{
    // The fixture's group goes first, since each round makes its own after noting the threads that
    // exist.
    delete group;
    for (int round = 0; round < 3; ++round) {
        const QSet<QString> threadsBefore = te2test::QThreadTasks();
        group = new CodeEditorGroup(round, &keyBindings, &window);
        group->show();
        // Records of earlier rounds stay in the folder, so the start of this round's pylint shows
        // as a growing number, not as a first record.
        const int knownRuns = FakeRuns().size();
        // The fake sleeps far longer than ShutdownBoundMs, so a destructor that waited for pylint
        // to finish by itself would fail the time check.
        AddEditor(QStringLiteral("slow%1.py").arg(round), LanguagePython, QStringLiteral("#fake: sleep 60\n"));
        group->ParseCurrentCodeEditor();
        ASSERT_TRUE(QTest::qWaitFor([&] { return FakeRuns().size() > knownRuns; }, 30000)) << "pylint started";
        qint64 pid = 0;
        for (const QJsonObject& run : FakeRuns()) {
            // Earlier rounds left records with the same text, so the highest process number is
            // taken as this round's. If none matches, pid stays 0 and ProcessIsGone reports false,
            // which fails the round.
            if (run.value(QLatin1String("text")).toString().contains(QLatin1String("sleep 60")))
                pid = std::max(pid, run.value(QLatin1String("pid")).toInteger());
        }
        // The worker's thread started pylint, so it is running and named by now.
        // A thread of the group deleted before the round may only now show its
        // name, so more than one new thread can be seen; all must end below.
        const QSet<QString> started = te2test::QThreadTasks() - threadsBefore;
        EXPECT_GE(started.size(), 1) << "round " << round;

        QElapsedTimer timer;
        timer.start();
        delete group;
        // Keeps the fixture from holding a pointer to the deleted group.
        group = nullptr;
        EXPECT_LT(timer.elapsed(), ShutdownBoundMs) << "round " << round;
        // Checked at once, without waiting: the process must have been ended and reaped before the
        // destructor returned.
        EXPECT_TRUE(ProcessIsGone(pid)) << "round " << round;
        // The system thread leaves a moment after its run has ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !te2test::QThreadTasks().intersects(started); }, 2000))
            << "round " << round;
    }
}

TEST_F(GroupParsingTest, RealPylintMarksAnUnusedImport)
{
    const QString pylint = QStringLiteral("/usr/bin/pylint");
    // Where pylint is absent the test is reported as skipped and does not fail.
    if (!QFileInfo::exists(pylint))
        GTEST_SKIP() << "pylint is not installed";
    Settings.pylintPath = pylint;
    UpdatePylintPythonPath(QString());
    // The docstring keeps pylint from also reporting a missing one, which leaves the import on the
    // second line as the finding to expect.
    AddEditor(QStringLiteral("a.py"), LanguagePython, QStringLiteral("\"\"\"A module.\"\"\"\nimport os\n"));
    group->ParseCurrentCodeEditor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Editor()->GetWarningCount() == 1; }, 180000));
    EXPECT_EQ(MessageOn(Editor(), 1), QStringLiteral("[W0611] Unused import os"));
}

} // namespace
