// The real module with Debian's pylint: a Python script opened or typed with an
// unused import shows pylint's warning mark and the status bar's warning count, and
// unloading the module while its pylint workers run, again and again, leaves
// no thread or pylint process behind and the next load working.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "PluginTestSupport.h"
#include "support/ProcessThreads.h"

using namespace te2test;

namespace {

const QString RealPylint = QStringLiteral("/usr/bin/pylint");
const QString UnusedImport = QStringLiteral("[W0611] Unused import os");
// Real pylint on a loaded machine: start-up dominates.
const int PylintAnswerMs = 120000;
// The worker's kill and start waits together, with room for a loaded machine.
const int UnloadBoundMs = 10000;

QLabel* StatusLabel(const char* name)
{
    QWidget* window = FindEditorWindow();
    return window ? window->findChild<QLabel*>(QLatin1String(name)) : nullptr;
}

int WarningCount()
{
    QLabel* label = StatusLabel("warningCountLabel");
    bool ok = false;
    const int count = label ? label->text().trimmed().toInt(&ok) : -1;
    return ok ? count : -1;
}

QPlainTextEdit* CurrentEditor()
{
    for (QPlainTextEdit* editor : FindCodeEditors()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// The cursor put on a 1-based line with the keyboard, as a user would.
void MoveCursorToLine(QPlainTextEdit* editor, int line)
{
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 1; i < line; ++i)
        QTest::keyClick(editor, Qt::Key_Down);
}

// This process's children running pylint.
QStringList PylintChildren()
{
    QStringList found;
    const QString self = QString::number(::getpid());
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(proc.filePath(pid + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its ")".
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields[1] != self.toLatin1())
            continue;
        QFile command(proc.filePath(pid + QStringLiteral("/cmdline")));
        if (command.open(QIODevice::ReadOnly) && command.readAll().contains("pylint"))
            found << pid;
    }
    return found;
}

class PylintModuleTest : public LoadedPluginTest {
protected:
    void SetUp() override
    {
        LoadedPluginTest::SetUp();
        if (!QFileInfo::exists(RealPylint))
            GTEST_SKIP() << "pylint is not installed";
        ASSERT_TRUE(files.isValid());
        // The user's choices on the pylint page: all of pylint's checks.
        WriteSetting(PrefsDir(), QStringLiteral("preferences/pylintEnabled"), true);
        WriteSetting(PrefsDir(), QStringLiteral("preferences/pylintPath"), RealPylint);
        WriteSetting(PrefsDir(), QStringLiteral("preferences/pylintUseMinimalCheckers"), false);
        // Typed text stays as typed: no completion list, no closing quotes.
        WriteSetting(PrefsDir(), QStringLiteral("preferences/pythonCompleteOnLetters"), false);
        WriteSetting(PrefsDir(), QStringLiteral("preferences/pythonInsertClosingQuotes"), false);
        WriteSetting(PrefsDir(), QStringLiteral("preferences/pythonInsertClosingParentheses"), false);
    }

    QString WriteScript(const QString& name, const QByteArray& text)
    {
        const QString path = QDir(files.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        return path;
    }

    bool OpenFile(const QString& path)
    {
        return RunMel(QStringLiteral("tolvaneEditor2 -openFile \"%1\"").arg(path)).ok;
    }

    // The current editor shows one warning, with the message on its 1-based line.
    void ExpectWarningMarked(int line, const QString& message = UnusedImport)
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return WarningCount() == 1; }, PylintAnswerMs))
            << "warning count " << WarningCount() << "; errors: " << LastError();
        QPlainTextEdit* editor = CurrentEditor();
        ASSERT_NE(editor, nullptr);
        MoveCursorToLine(editor, line);
        EXPECT_TRUE(QTest::qWaitFor([&] { return StatusLabel("lineMessageLabel")->text() == message; }, 5000))
            << StatusLabel("lineMessageLabel")->text().toStdString();
        EXPECT_EQ(ErrorMessages(), std::vector<std::string>{});
    }

    QTemporaryDir files;
};

TEST_F(PylintModuleTest, AnUnusedImportInAFileIsMarkedAndCounted)
{
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    ASSERT_TRUE(OpenFile(WriteScript(QStringLiteral("tool.py"), "\"\"\"A tool.\"\"\"\nimport os\n")));
    ExpectWarningMarked(2);
}

TEST_F(PylintModuleTest, AnUnusedImportTypedIntoAnEmptyScriptIsMarkedAndCounted)
{
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    ASSERT_TRUE(OpenFile(WriteScript(QStringLiteral("typed.py"), QByteArray())));
    QPlainTextEdit* editor = CurrentEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->toPlainText().isEmpty());
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("\"\"\"A tool.\"\"\""));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("import os"));
    QTest::keyClick(editor, Qt::Key_Return);
    ExpectWarningMarked(2);
}

TEST_F(PylintModuleTest, TheMinimalCheckersMarkAnUnusedVariableButNotAnUnusedImport)
{
    WriteSetting(PrefsDir(), QStringLiteral("preferences/pylintUseMinimalCheckers"), true);
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    ASSERT_TRUE(OpenFile(WriteScript(QStringLiteral("tool.py"), "import os\n\n\ndef run():\n    count = 1\n")));
    ExpectWarningMarked(5, QStringLiteral("[W0612] Unused variable 'count'"));
    MoveCursorToLine(CurrentEditor(), 1);
    EXPECT_EQ(StatusLabel("lineMessageLabel")->text(), QString());
}

struct FailingRcCase {
    const char* name;
    const char* rcFile; // written as the pylintrc, or null for one that is missing
    const char* failure; // after "exit code "; %1 is the pylintrc's path
};

class PylintFailureTest : public PylintModuleTest, public ::testing::WithParamInterface<FailingRcCase> {};

TEST_P(PylintFailureTest, APylintThatGivesNoAnswerSaysWhy)
{
    const FailingRcCase& c = GetParam();
    const QString rcPath = c.rcFile ? WriteScript(QStringLiteral("pylintrc"), c.rcFile) : files.filePath("gone.rc");
    WriteSetting(PrefsDir(), QStringLiteral("preferences/pylintConfigPath"), rcPath);
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    ASSERT_TRUE(OpenFile(WriteScript(QStringLiteral("tool.py"), "\"\"\"A tool.\"\"\"\nimport os\n")));
    ASSERT_TRUE(QTest::qWaitFor([] { return !ErrorMessages().empty(); }, PylintAnswerMs));
    const QString expected = QStringLiteral("[TolvaneEditor2] Pylint failed with exit code ")
                             + QString::fromUtf8(c.failure).replace(QLatin1String("%1"), rcPath);
    EXPECT_EQ(ErrorMessages(), std::vector<std::string>{expected.toStdString()});
    EXPECT_EQ(WarningCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PylintFailureTest,
    ::testing::Values(FailingRcCase{"MissingPylintrc", nullptr, "32: The config file %1 doesn't exist!"},
                      // Its reporter writes no message in the editor's template.
                      FailingRcCase{"JsonReporter", "[MAIN]\noutput-format=json\n", "4: no message in its output"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PylintModuleTest, RepeatedUnloadsWhilePylintRunsLeaveNothingRunning)
{
    const QString script = WriteScript(QStringLiteral("tool.py"), "\"\"\"A tool.\"\"\"\nimport os\n");
    // Unloaded at once, while pylint is being started, and while it runs.
    enum class UnloadWhen { AtOnce, PylintRunning };
    for (const UnloadWhen when :
         {UnloadWhen::AtOnce, UnloadWhen::PylintRunning, UnloadWhen::AtOnce, UnloadWhen::PylintRunning}) {
        const QSet<QString> threadsBefore = QThreadTasks();
        ASSERT_TRUE(LoadModule());
        ASSERT_TRUE(OpenEditor());
        ASSERT_TRUE(OpenFile(script));
        if (when == UnloadWhen::PylintRunning)
            ASSERT_TRUE(QTest::qWaitFor([] { return !PylintChildren().isEmpty(); }, 30000));
        const QSet<QString> started = QThreadTasks() - threadsBefore;

        QElapsedTimer timer;
        timer.start();
        std::string error;
        ASSERT_TRUE(UnloadModule(&error)) << error;
        EXPECT_LT(timer.elapsed(), UnloadBoundMs);
        EXPECT_EQ(EditorWindowCount(), 0);
        EXPECT_EQ(PylintChildren(), QStringList());
        // The system threads leave a moment after their runs have ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QThreadTasks().intersects(started); }, 2000));
    }
    // The module loaded once more still lints.
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    ASSERT_TRUE(OpenFile(script));
    ExpectWarningMarked(2);
}

} // namespace
