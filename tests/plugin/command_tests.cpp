// The host command "tolvaneEditor2" in the real module: its flags, -openFile
// and the way it opens the window in its workspace control.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>

#include "PluginTestSupport.h"

using namespace te2test;
using te2host::Language;

namespace {

const std::string Prefix = "[TolvaneEditor2] ";

// The plug-in's own error messages (those with its prefix). The stand-in
// reports the errors of a failed command together, after "line N: ".
std::vector<std::string> PluginErrors()
{
    static const QRegularExpression lineNumber(QStringLiteral("^line \\d+: "));
    std::vector<std::string> errors;
    for (const std::string& report : ErrorMessages()) {
        const QString text = QString::fromStdString(report).remove(lineNumber);
        for (const QString& error : text.split(QLatin1Char('\n'))) {
            if (error.startsWith(QString::fromStdString(Prefix)))
                errors.push_back(error.mid(static_cast<int>(Prefix.size())).toStdString());
        }
    }
    return errors;
}

class CommandTest : public LoadedPluginTest {
protected:
    // The setting is written before LoadModule, so that the module already finds it when it loads.
    void SetUp() override
    {
        LoadedPluginTest::SetUp();
        WriteSetting(PrefsDir(), QStringLiteral("preferences/overrideScriptEditorButton"), false);
        ASSERT_TRUE(LoadModule());
    }

    // Not shown: the window made inside a retained control that Maya
    // rebuilt collapsed, which the first call leaves collapsed.
    void OpenWindow(bool shown)
    {
        // The argument asks for a collapsed control. It has to exist before OpenEditor, which
        // would otherwise create an expanded one of its own.
        if (!shown)
            MakeRetainedEditorControl(true);
        // A failed ASSERT returns from this helper only. The calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(OpenEditor());
        ASSERT_NE(FindEditorWindow(), nullptr);
        ASSERT_EQ(FindEditorWindow()->isVisible(), shown);
    }
};

// Created means built inside a collapsed control and not yet shown; Shown means visible as well.
enum class Window { None, Created, Shown };

// One command line with the state it runs in and the answer it must give. The two result fields
// have values that switch their check off, so a case can test success or failure alone.
struct FlagCase {
    const char* name;
    Window window;
    const char* before; // run first, must succeed; may be null
    const char* command;
    bool ok;
    const char* stringResult; // null: not a string result
    int intResult; // -1: not an int result
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

class FlagTest : public CommandTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagTest, AnswersAsTheFlagsSay)
{
    const FlagCase& c = GetParam();
    if (c.window != Window::None)
        OpenWindow(c.window == Window::Shown);
    if (c.before) {
        ASSERT_TRUE(RunMel(QString::fromUtf8(c.before)).ok);
    }
    // Drops what opening the window and the preparing command reported, so that the check at the
    // end covers only the observed command.
    te2host::ClearRecordedMessages();

    const MelAnswer answer = RunMel(QString::fromUtf8(c.command));
    EXPECT_EQ(answer.ok, c.ok);
    if (c.stringResult) {
        EXPECT_EQ(answer.text, c.stringResult);
    }
    // Zero is a real answer, that of a flag that is off, so only the negative value skips the
    // check.
    if (c.intResult >= 0) {
        EXPECT_EQ(answer.number, c.intResult);
    }
    // None of these cases has a message of the plug-in's own.
    EXPECT_EQ(PluginErrors(), std::vector<std::string>{});
}

// The suppression flags need a mode: "-si true" alone fails, while "-e -si true" sets the flag and
// "-q -si" then answers 1. Boolean values are given as true, 1 and on. With -si and -sw queried
// together, the answer is the 1 just given to -si. Clearing and reverting succeed even without a
// window, and the three failing cases bring no message with the plug-in's prefix.
INSTANTIATE_TEST_SUITE_P(
    Flags, FlagTest,
    ::testing::Values(
        FlagCase{"VersionWithoutWindow", Window::None, nullptr, "tolvaneEditor2 -v", true, "2.10.2", -1},
        FlagCase{"VersionWithWindow", Window::Created, nullptr, "tolvaneEditor2 -version", true, "2.10.2", -1},
        FlagCase{"VersionWinsOverClear", Window::Created, nullptr, "tolvaneEditor2 -v -co", true, "2.10.2", -1},
        FlagCase{"QueryInfoDefault", Window::None, nullptr, "tolvaneEditor2 -q -si", true, nullptr, 0},
        FlagCase{"EditThenQueryInfo", Window::None, "tolvaneEditor2 -e -si true", "tolvaneEditor2 -q -suppressInfo",
                 true, nullptr, 1},
        FlagCase{"EditThenQueryWarnings", Window::Created, "tolvaneEditor2 -e -sw 1", "tolvaneEditor2 -q -sw", true,
                 nullptr, 1},
        FlagCase{"EditThenQueryErrors", Window::None, "tolvaneEditor2 -e -se on", "tolvaneEditor2 -q -se", true,
                 nullptr, 1},
        FlagCase{"EditThenQueryResults", Window::None, "tolvaneEditor2 -e -sr true",
                 "tolvaneEditor2 -q -suppressResults", true, nullptr, 1},
        FlagCase{"EditOffAgain", Window::None, "tolvaneEditor2 -e -sr true", "tolvaneEditor2 -e -sr false", true,
                 nullptr, -1},
        FlagCase{"InfoBeatsWarnings", Window::None, "tolvaneEditor2 -e -si true", "tolvaneEditor2 -q -si -sw", true,
                 nullptr, 1},
        FlagCase{"SuppressWithoutMode", Window::None, nullptr, "tolvaneEditor2 -si true", false, nullptr, -1},
        FlagCase{"UnknownFlag", Window::None, nullptr, "tolvaneEditor2 -bogus", false, nullptr, -1},
        FlagCase{"MissingArgument", Window::Created, nullptr, "tolvaneEditor2 -of", false, nullptr, -1},
        FlagCase{"ClearOutputWithoutWindow", Window::None, nullptr, "tolvaneEditor2 -co", true, nullptr, -1},
        FlagCase{"RevertWithoutWindow", Window::None, nullptr, "tolvaneEditor2 -rms", true, nullptr, -1},
        FlagCase{"RevertBeforeFirstShow", Window::Created, nullptr, "tolvaneEditor2 -revertModuleState", true, nullptr,
                 -1},
        FlagCase{"RevertAfterFirstShow", Window::Shown, nullptr, "tolvaneEditor2 -rms", true, nullptr, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTest, ClearingWithoutWindowClearsMayasHistory)
{
    for (const char* command : {"tolvaneEditor2 -co", "tolvaneEditor2 -clearHistory"}) {
        // Cleared for each command, otherwise the call made by the first would also satisfy the
        // check for the second.
        te2host::ClearRecordedCalls();
        ASSERT_TRUE(RunMel(QString::fromUtf8(command)).ok);
        EXPECT_TRUE(Contains(MelCalls(), "mwClearExistingHistory()")) << command;
    }
}

TEST_F(CommandTest, ClearingWithWindowClearsTheOutput)
{
    OpenWindow(true);
    te2host::ReportOutput(1, "some text\n");
    // Proves that the text arrived. Without this, the check for an empty output could pass
    // although nothing was ever there to clear.
    ASSERT_FALSE(FindOutputView()->toPlainText().isEmpty());
    te2host::ClearRecordedCalls();
    ASSERT_TRUE(RunMel(QStringLiteral("tolvaneEditor2 -ch")).ok);
    EXPECT_TRUE(FindOutputView()->toPlainText().isEmpty());
    // Maya's own history stays unless "outputForceClearHistory" is on.
    EXPECT_FALSE(Contains(MelCalls(), "mwClearExistingHistory()"));
}

TEST_F(CommandTest, RevertRunsOnlyOnceTheSnapshotWasTaken)
{
    // The window is built but stays hidden, so its first show, which takes the snapshot, has not
    // happened yet. The command still succeeds but must run no Python.
    OpenWindow(false);
    te2host::ClearRecordedCalls();
    ASSERT_TRUE(RunMel(QStringLiteral("tolvaneEditor2 -rms")).ok);
    EXPECT_EQ(te2host::RecordedCode(Language::Python), std::vector<std::string>{});

    // The second call expands the control: the window's first show.
    ASSERT_TRUE(OpenEditor());
    ASSERT_TRUE(FindEditorWindow()->isVisible());
    // The snapshot is taken by this Python call on the first show, and from then on -rms has a
    // state to go back to.
    EXPECT_TRUE(Contains(te2host::RecordedCode(Language::Python), "TolvaneEditorHelpers.update_modules()"));
    // Removes update_modules and other start-up calls, because the next check compares the whole
    // list of Python calls.
    te2host::ClearRecordedCalls();
    te2host::ClearRecordedMessages();
    ASSERT_TRUE(RunMel(QStringLiteral("tolvaneEditor2 -rms")).ok);
    EXPECT_EQ(te2host::RecordedCode(Language::Python),
              std::vector<std::string>{"TolvaneEditorHelpers.revert_modules()"});
    bool reported = false;
    // Looks for the message among all those recorded, so other messages beside it do no harm.
    for (const te2host::RecordedMessage& message : te2host::RecordedMessages())
        reported |= message.text == Prefix + "Python module state reverted.";
    EXPECT_TRUE(reported);
}

TEST_F(CommandTest, EditingASuppressionFlagRefiltersTheOutput)
{
    OpenWindow(true);
    // The numbers are the message types of MCommandMessage: 2 is an info, 3 a warning.
    te2host::ReportOutput(2, "an info");
    te2host::ReportOutput(3, "a warning");
    // Finds the first line that contains the text and tells whether it is shown. Filtered lines
    // stay in the document as invisible blocks, so a missing line is a failure of its own and not
    // the same as a hidden one. The texts used here do not contain one another, so the first match
    // is the right one.
    auto visibleLine = [&](const QString& text) {
        const QTextDocument* document = FindOutputView()->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (block.text().contains(text))
                return block.isVisible();
        }
        ADD_FAILURE() << "no line " << text.toStdString();
        return false;
    };
    EXPECT_TRUE(visibleLine(QStringLiteral("an info")));

    ASSERT_TRUE(RunMel(QStringLiteral("tolvaneEditor2 -e -si true")).ok);
    // The flag acts on lines that are already there, and only on infos: the warning stays visible.
    EXPECT_FALSE(visibleLine(QStringLiteral("an info")));
    EXPECT_TRUE(visibleLine(QStringLiteral("a warning")));
    // A line that arrives while the flag is on must be filtered too, not just those present when
    // it was set.
    te2host::ReportOutput(2, "later info");
    EXPECT_FALSE(visibleLine(QStringLiteral("later info")));

    ASSERT_TRUE(RunMel(QStringLiteral("tolvaneEditor2 -e -si false")).ok);
    // Switching the flag off brings the old line back, which works only because it was hidden and
    // not deleted.
    EXPECT_TRUE(visibleLine(QStringLiteral("an info")));
}

// -openFile ------------------------------------------------------------------

enum class PathKind { Empty, Missing, Folder, AbsoluteFile, RelativeFile, BinaryFile };

// One kind of path given to -openFile, with or without a window, and the outcome: success, the
// plug-in's error and whether a new tab appears.
struct OpenFileCase {
    const char* name;
    PathKind path;
    bool withWindow;
    bool ok;
    const char* error; // %1 the path as given; null: none
    bool opens;
};

void PrintTo(const OpenFileCase& c, std::ostream* out) { *out << c.name; }

class OpenFileTest : public CommandTest, public ::testing::WithParamInterface<OpenFileCase> {
protected:
    // The working folder belongs to the whole process, so a changed one would carry over into
    // later tests.
    void TearDown() override
    {
        QDir::setCurrent(previousDir);
        CommandTest::TearDown();
    }

    // Read while the fixture is constructed, before the test body changes the folder.
    QString previousDir = QDir::currentPath();
};

TEST_P(OpenFileTest, ChecksThePathAndOpensItAbsolute)
{
    const OpenFileCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("scripts")));
    const QString file = dir.filePath(QStringLiteral("scripts/tool.mel"));
    const QString binary = dir.filePath(QStringLiteral("scripts/binary.mel"));
    {
        // The inner block ends the life of both QFile objects, which closes them and writes their
        // buffers out before the command reads the files.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("print \"tool\";\n");
        QFile bytes(binary);
        ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
        bytes.write(QByteArray::fromHex("7f454c460000020a")); // an executable's first bytes
    }
    // The relative paths below are resolved against this folder.
    QDir::setCurrent(dir.path());

    QString path;
    switch (c.path) {
    // The path stays empty, so the command becomes: tolvaneEditor2 -of "".
    case PathKind::Empty:
        break;
    case PathKind::Missing:
        // Relative on purpose: the error must quote the path as it was given, here "File not
        // found: scripts/missing.mel", and not an absolute form of it.
        path = QStringLiteral("scripts/missing.mel");
        break;
    case PathKind::Folder:
        path = dir.filePath(QStringLiteral("scripts"));
        break;
    case PathKind::AbsoluteFile:
        path = file;
        break;
    case PathKind::RelativeFile:
        // The detour through ".." checks that the path is made absolute and also cleaned: the tab
        // must show the same path as for the absolute case.
        path = QStringLiteral("scripts/../scripts/tool.mel");
        break;
    case PathKind::BinaryFile:
        path = binary;
        break;
    }
    if (c.withWindow)
        OpenWindow(true);
    te2host::ClearRecordedMessages();

    const MelAnswer answer = RunMel(QStringLiteral("tolvaneEditor2 -of \"%1\"").arg(path));
    EXPECT_EQ(answer.ok, c.ok);
    std::vector<std::string> expectedErrors;
    if (c.error)
        expectedErrors.push_back(QString::fromUtf8(c.error).arg(path).toStdString());
    // Compares the whole list, so a second message from the plug-in fails the test as well as a
    // missing one.
    EXPECT_EQ(PluginErrors(), expectedErrors);

    if (!c.withWindow)
        return;
    // Beside the first start's MEL and Python buffers.
    const QList<QPlainTextEdit*> editors = FindCodeEditors();
    // The two start buffers plus the opened file make 3. A refused or empty path must leave the 2
    // as they were.
    ASSERT_EQ(editors.size(), c.opens ? 3 : 2);
    if (c.opens) {
        // A later change of the working folder must not move the file.
        QDir::setCurrent(QDir::tempPath());
        // The tool tip holds the absolute path in the platform's notation, so the expected path
        // gets native separators too.
        EXPECT_TRUE(ShownTabToolTips().contains(QDir::toNativeSeparators(QDir::cleanPath(file))))
            << ShownTabToolTips().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(RunMel("workspaceControl -q -label TolvaneEditor2Window").text, "tool.mel - Tolvane Editor 2");
    }
}

// An empty path succeeds with and without a window, while a real file without a window fails, so
// the missing window counts only when there is something to open. A folder exists but is no file
// and gets a message different from that for a missing path.
INSTANTIATE_TEST_SUITE_P(
    Paths, OpenFileTest,
    ::testing::Values(OpenFileCase{"Empty", PathKind::Empty, true, true, nullptr, false},
                      OpenFileCase{"Missing", PathKind::Missing, true, false, "File not found: %1", false},
                      OpenFileCase{"Folder", PathKind::Folder, true, false, "Invalid file path: %1", false},
                      OpenFileCase{"BeforeWindow", PathKind::AbsoluteFile, false, false,
                                   "Tolvane Editor 2 GUI has not been initialized.", false},
                      OpenFileCase{"EmptyBeforeWindow", PathKind::Empty, false, true, nullptr, false},
                      OpenFileCase{"Absolute", PathKind::AbsoluteFile, true, true, nullptr, true},
                      OpenFileCase{"Relative", PathKind::RelativeFile, true, true, nullptr, true},
                      // The window's own error reaches the output although the
                      // command ran to its end, and the command fails.
                      OpenFileCase{"Binary", PathKind::BinaryFile, true, false,
                                   "Failed to open file: %1 (it holds NUL bytes: not a text file)", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening the window -----------------------------------------------------------

struct OpenFlowCase {
    const char* name;
    // A retained control is made before the first call, as Maya would have rebuilt it.
    bool controlExists;
    bool collapsed;
    int earlierCalls; // calls without flags before the one observed
    bool restores; // the observed call restores the control
    // The observed call has to make the control itself, in exactly the listed steps.
    bool createsControl;
};

void PrintTo(const OpenFlowCase& c, std::ostream* out) { *out << c.name; }

class OpenFlowTest : public CommandTest, public ::testing::WithParamInterface<OpenFlowCase> {};

TEST_P(OpenFlowTest, RestoresOrLeavesCollapsedAndMakesOneWindow)
{
    const OpenFlowCase& c = GetParam();
    if (c.controlExists)
        MakeRetainedEditorControl(c.collapsed);
    // These calls bring the window to the state from which the observed call starts. For a
    // collapsed case the control is collapsed again each time, so that the observed call has
    // something to expand.
    for (int i = 0; i < c.earlierCalls; ++i) {
        ASSERT_TRUE(OpenEditor());
        if (c.collapsed) { // the user collapsed it again
            ASSERT_TRUE(RunMel(QStringLiteral("workspaceControl -e -collapse 1 TolvaneEditor2Window")).ok);
        }
    }
    // Null when there were no earlier calls. Otherwise it is the window that the observed call
    // must reuse.
    QWidget* before = FindEditorWindow();

    te2host::ClearRecordedCalls();
    ASSERT_TRUE(OpenEditor());
    const std::vector<std::string> calls = MelCalls();
    EXPECT_EQ(Contains(calls, "workspaceControl -e -restore TolvaneEditor2Window"), c.restores);
    // Only a creating command starts this way. Later title changes start with "workspaceControl -e
    // -label" and are not taken for a creation.
    EXPECT_EQ(AnyStartsWith(calls, "workspaceControl -label"), c.createsControl);
    if (c.createsControl) {
        // The order matters: the control is made invisible, its existence is asked again, then it
        // gets its uiScript, and only the restore shows it. The window is built after that, as its
        // title commands show.
        const std::vector<std::string> expected = {
            "workspaceControl -q -exists TolvaneEditor2Window",
            "workspaceControl -q -exists TolvaneEditor2Window",
            // Never placed, it opens at its initial size.
            "workspaceControl -label \"Tolvane Editor 2\" -retain 1 -floating 1 -initialWidth 960 -initialHeight 680 "
            "-visible 0 -requiredPlugin TolvaneEditor2 -checksPlugins 1 TolvaneEditor2Window",
            "workspaceControl -q -exists TolvaneEditor2Window",
            "workspaceControl -e -uiScript tolvaneEditor2 TolvaneEditor2Window",
            "workspaceControl -e -restore TolvaneEditor2Window",
            // The window names the floating control after its title as it
            // is built (each of the first start's buffers made active, then
            // the whole window) and as it is shown.
            "workspaceControl -q -floating TolvaneEditor2Window",
            "workspaceControl -e -label \"MEL - Tolvane Editor 2\" TolvaneEditor2Window",
            "workspaceControl -q -floating TolvaneEditor2Window",
            "workspaceControl -e -label \"Python - Tolvane Editor 2\" TolvaneEditor2Window",
            "workspaceControl -q -floating TolvaneEditor2Window",
            "workspaceControl -e -label \"Python - Tolvane Editor 2\" TolvaneEditor2Window",
            "workspaceControl -q -floating TolvaneEditor2Window",
            "workspaceControl -e -label \"Python - Tolvane Editor 2\" TolvaneEditor2Window",
        };
        std::vector<std::string> controlCalls;
        for (const std::string& call : calls) {
            // This prefix also catches workspaceControlState, so an unexpected placement command
            // would make the lists differ.
            if (call.rfind("workspaceControl", 0) == 0)
                controlCalls.push_back(call);
        }
        EXPECT_EQ(controlCalls, expected);
    }

    // One window, inside the floating control, shown unless left collapsed.
    ASSERT_EQ(EditorWindowCount(), 1);
    QWidget* window = FindEditorWindow();
    if (before) {
        EXPECT_EQ(window, before);
    }
    ASSERT_NE(FindEditorControl(), nullptr);
    EXPECT_EQ(window->parentWidget(), FindEditorControlLayout());
    EXPECT_TRUE(FindEditorControl()->isFloating());
    // A restored control is expanded (0) and shows the window. One left alone stays collapsed (1),
    // with the window built inside but hidden.
    EXPECT_EQ(EditorControlFlag("-collapse"), c.restores ? 0 : 1);
    EXPECT_EQ(window->isVisible(), c.restores);
}

// The collapsed control shows the rule: the first call builds the window but sends no restore,
// since Maya rebuilt the control that way, while a second call finds the window there and expands
// the control. An existing expanded control is restored on the first call already. Once the window
// exists, a further call sends the restore and creates nothing.
INSTANTIATE_TEST_SUITE_P(Flow, OpenFlowTest,
                         ::testing::Values(OpenFlowCase{"FirstCallCreatesControl", false, false, 0, true, true},
                                           OpenFlowCase{"FirstCallCollapsedStays", true, true, 0, false, false},
                                           OpenFlowCase{"FirstCallExpandedRestores", true, false, 0, true, false},
                                           OpenFlowCase{"SecondCallCollapsedRestores", true, true, 1, true, false},
                                           OpenFlowCase{"WindowExistsOnlyRestores", false, false, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTest, ValidGeometryPlacesTheNewControl)
{
    // SetUp has loaded the module already. It is unloaded so that the geometry is in the settings
    // before the next load.
    ASSERT_TRUE(UnloadModule());
    // Within the offscreen screen (800 x 600), so that it is not fitted.
    WriteSetting(PrefsDir(), QStringLiteral("main/windowGeometry"), QRect(40, 30, 600, 400));
    ASSERT_TRUE(LoadModule());
    te2host::ClearRecordedCalls();
    ASSERT_TRUE(OpenEditor());
    // -tlc takes the top before the left, the reverse of QRect: x 40 and y 30 become "-tlc 30 40".
    EXPECT_TRUE(
        Contains(MelCalls(), "workspaceControlState -e -tlc 30 40 -width 600 -height 400 TolvaneEditor2Window"));
    ASSERT_NE(FindEditorControl(), nullptr);
    EXPECT_EQ(FindEditorControl()->geometry(), QRect(40, 30, 600, 400));
}

TEST_F(CommandTest, ControlThatCannotBeCreatedReportsBothMessages)
{
    // The pattern hits only the creating command; queries and edits of the control still work.
    te2host::AddForcedFailure(Language::Mel, "workspaceControl -label .*", "", true);
    te2host::ClearRecordedMessages();
    EXPECT_FALSE(OpenEditor());
    EXPECT_EQ(PluginErrors(),
              (std::vector<std::string>{"Failed to create workspace control",
                                        "TolvaneEditor2 setup failed. (See script editor for details"}));
    EXPECT_EQ(EditorWindowCount(), 0);
    // The plug-in stays usable: once the control can be made, the next call opens.
    EXPECT_EQ(RunMel("tolvaneEditor2 -v").text, "2.10.2");
    // This takes away the forced failure as well, as the opening that follows shows.
    te2host::ClearCannedAnswers();
    ASSERT_TRUE(OpenEditor());
    EXPECT_EQ(EditorWindowCount(), 1);
}

TEST_F(CommandTest, AfterTheQuitEventALaterCallBuildsANewWindowInTheKeptControl)
{
    ASSERT_TRUE(OpenEditor());
    te2host::FireEvent("quitApplication");
    // The event destroys the window at once, without unloading the module, so the command remains
    // available.
    EXPECT_EQ(EditorWindowCount(), 0);
    // Retained, the closed control still exists, hidden.
    EXPECT_EQ(EditorControlFlag("-exists"), 1);
    EXPECT_EQ(EditorControlFlag("-visible"), 0);

    ASSERT_TRUE(OpenEditor());
    // Just one window again, placed in the layout of the control that was kept.
    ASSERT_EQ(EditorWindowCount(), 1);
    EXPECT_EQ(FindEditorWindow()->parentWidget(), FindEditorControlLayout());
    EXPECT_TRUE(FindEditorWindow()->isVisible());
}

} // namespace
