// The UI commands one by one: results and errors, help texts, clicking
// created buttons and shelf buttons, the stand-in's Script Editor, command
// echo, and plug-ins by name and path.
#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>
#include <maya/MQtUtil.h>

#include "UiTestSupport.h"
#include "te2host/Recorder.h"

namespace te2host::test {
namespace {

// The rows form one running session, not independent cases: objects made by one row are used,
// rejected as duplicates or deleted by later rows, so reordering or removing a row changes what
// others should answer.
TEST_F(UiTest, CommandsAnswerOrFailClearly)
{
    struct Case {
        const char* mel;
        bool ok;
        const char* text; // result, or the error message
    };
    // The first rows show the chain. te2W does not exist (0), is created, then exists (1), so
    // creating it again fails. te2Col goes into te2W, and later controls go into te2Col, hence
    // te2W|te2Col|te2Btn. Once te2W is deleted no parent is current, so the last columnLayout has
    // nowhere to go.
    const Case cases[] = {
        {"window -exists te2W", true, "0"},
        {"window te2W", true, "te2W"},
        {"window -exists te2W", true, "1"},
        {"window te2W", false, "line 1: Object's name 'te2W' is not unique."},
        {"columnLayout te2Col", true, "te2W|te2Col"},
        {"cmdScrollFieldReporter -fst \"\"", true, "te2W|te2Col|cmdScrollFieldReporter1"},
        {"cmdScrollFieldReporter -fst \"python\"", false,
         "line 1: cmdScrollFieldReporter: only an empty -filterSourceType (no filter) is supported."},
        {"symbolButton -c \"te2Clicked\" -ann \"Tip\" te2Btn", true, "te2W|te2Col|te2Btn"},
        {"symbolButton -q -c te2Btn", true, "te2Clicked"},
        {"symbolButton -q -c te2Col", false, "line 1: Object 'te2Col' not found."},
        {"menu -q -l mainWindowMenu", true, "Windows"},
        {"menu -q -l MayaWindow|mainWindowMenu|mainGeneralEditorsMenu", true, "General Editors"},
        {"menu -exists mainFileMenu", true, "1"},
        {"menu te2NewMenu", false,
         "line 1: menu: the stand-in's menus are fixed; only -exists, -q -itemArray and -q -label are available."},
        {"menuItem -l \"x\"", false, "line 1: menuItem needs the menu to go into (-parent)."},
        {"menuItem -p te2NoMenu -l \"x\"", false, "line 1: Object 'te2NoMenu' not found."},
        {"menuItem -p te2Btn -l \"x\"", false, "line 1: 'te2Btn' is not a menu."},
        {"menuItem -p mainFileMenu -l \"Open\" te2Open", true, "MayaWindow|mainFileMenu|te2Open"},
        {"menu -q -l te2Open", false, "line 1: 'te2Open' is not a menu."},
        {"menuItem -q -l te2Open", true, "Open"},
        {"uiRes \"m_WindowMenu.kGeneralEditorsLabel\"", true, "General Editors"},
        {"uiRes \"m_NoSuch.key\"", false, "line 1: uiRes: no resource with the key \"m_NoSuch.key\"."},
        {"buildViewMenu te2NoMenu", false, "line 1: Object 'te2NoMenu' not found."},
        {"deleteUI -window te2Btn", false, "line 1: Object 'te2Btn' not found."},
        {"deleteUI te2Btn", true, ""},
        {"deleteUI -window te2W", true, ""},
        {"window -exists te2W", true, "0"},
        {"columnLayout", false, "line 1: columnLayout needs a window or layout to go into; none is current."},
        {"deleteUI MayaWindow", false, "line 1: The main window cannot be deleted."},
        {"whatIs ScriptEditor", true, "Run Time Command"},
        {"whatIs workspaceControl", true, "Command"},
        {"pluginInfo -q -loaded te2hostTestPlugin", true, "0"},
        {"unloadPlugin te2hostTestPlugin", false, "line 1: Plug-in 'te2hostTestPlugin' is not loaded."},
        {"loadPlugin te2NoSuchPlugin", false, "line 1: Plug-in file not found: te2NoSuchPlugin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mel);
        // Without this, LastError could return the message of an earlier row and let a wrong one
        // pass.
        ClearRecordedMessages();
        const MelAnswer run = RunMel(c.mel);
        EXPECT_EQ(run.ok, c.ok);
        // The text column is compared with the result for rows that should succeed and with the
        // last error for the others.
        EXPECT_EQ(c.ok ? run.text : LastError(), c.text);
    }
}

TEST_F(UiTest, MenusListTheirItemsWithNames)
{
    // Building the menu twice must not double its entries; the query below still finds the single
    // wmScriptEditor.
    MelText("buildObjectEdMenu mainGeneralEditorsMenu; buildObjectEdMenu mainGeneralEditorsMenu");
    EXPECT_EQ(MelItems("menu -q -ia mainGeneralEditorsMenu"), std::vector<std::string>{"wmScriptEditor"});
    const std::string divider = MelText("menuItem -p mainGeneralEditorsMenu -divider true");
    const std::vector<std::string> items = MelItems("menu -q -ia MayaWindow|mainWindowMenu");
    EXPECT_EQ(items, std::vector<std::string>{"mainGeneralEditorsMenu"});
    // The create command returns a full path, while the item query lists short names, so only the
    // part after the last bar is compared. For A|B|C that is C; without a bar, rfind gives npos,
    // and npos + 1 wraps to 0, which keeps the whole string.
    EXPECT_EQ(MelItems("menu -q -ia mainGeneralEditorsMenu"),
              (std::vector<std::string>{"wmScriptEditor", divider.substr(divider.rfind('|') + 1)}));
    // -long may change how items are written, but not how many there are.
    EXPECT_EQ(MelItems("lsUI -type menuItem").size(), MelItems("lsUI -type menuItem -long").size());
}

// Checks one flag per row: its line in the help must carry both spellings and end with exactly the
// listed argument types.
TEST_F(UiTest, HelpShowsTheFlagsOfEveryUiCommand)
{
    struct Case {
        const char* command;
        const char* flags; // "-short -long" of one flag
        const char* types; // the rest of its line
    };
    const Case cases[] = {
        {"window", "-ex -exists", ""},
        {"deleteUI", "-mi -menuItem", ""},
        {"cmdScrollFieldReporter", "-fst -filterSourceType", "String"},
        {"menu", "-ia -itemArray", ""},
        {"menuItem", "-d -divider", "on|off"},
        {"lsUI", "-typ -type", "String"},
        {"symbolButton", "-ann -annotation", "String"},
        {"workspaceControl", "-rp -requiredPlugin", "String"},
        {"workspaceControlState", "-tlc -topLeftCorner", "Int Int"},
        {"pluginInfo", "-l -loaded", ""},
        {"loadPlugin", "-qt -quiet", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const QString help = QString::fromStdString(MelText(std::string("help -so ") + c.command));
        EXPECT_TRUE(help.contains("\nFlags:\n")) << help.toStdString();
        // The leading space keeps the search from matching inside a longer word, and it makes the
        // found position the space itself, not the dash.
        const qsizetype at = help.indexOf(QString(" ") + c.flags);
        ASSERT_GE(at, 0) << help.toStdString();
        const QString line = help.mid(at).section('\n', 0, 0);
        // The cut removes the flag text plus that leading space. For "-d -divider" that is 11 + 1
        // characters, which leaves the padding and "on|off"; trimming drops the padding. A flag
        // without arguments leaves an empty string.
        EXPECT_EQ(line.mid(qstrlen(c.flags) + 1).trimmed(), c.types);
    }
    EXPECT_NE(MelText("help -so scriptToShelf").find("Synopsis: scriptToShelf [flags] String String Int"),
              std::string::npos);
}

TEST_F(UiTest, ClickingASymbolButtonRunsItsCommand)
{
    // Three commands run as one string and the answer is that of the last, so name holds the path
    // of the button, which was given no name of its own.
    const std::string name = MelText("window te2W; columnLayout; symbolButton -c \"te2Clicked\" -ann \"Tip\"");
    auto* button = qobject_cast<QToolButton*>(MQtUtil::findControl(name.c_str()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Tip");
    const std::vector<std::string> buttons = MelItems("lsUI -type symbolButton");
    // lsUI lists short names, so the widget's object name is searched for, not the path in name.
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), button->objectName().toStdString()), buttons.end());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ClickedRuns(), 1);
    // An empty command detaches the button: the second click must leave the count at 1.
    ASSERT_TRUE(RunMel("symbolButton -e -c \"\" " + name).ok);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ClickedRuns(), 1);
}

TEST_F(UiTest, ScriptToShelfAddsButtonsRunningMelOrPython)
{
    // The last argument chooses the language of the button's script, 0 for MEL and 1 for Python.
    ASSERT_TRUE(RunMel("scriptToShelf(\"Run MEL\", \"te2Clicked\", 0)").ok);
    ASSERT_TRUE(RunMel("scriptToShelf(\"Run Py\", \"te2_shelf_ran = 'yes'\", 1)").ok);
    const auto buttons = MainWindow()->findChild<QToolBar*>("ShelfLayout")->findChildren<QToolButton*>();
    QToolButton* mel = nullptr;
    QToolButton* python = nullptr;
    // The conditional expression picks the variable to assign to: mel, python, or b itself for any
    // other button, where the assignment changes nothing. Both pointers stay null if their button
    // is missing, which the assertion below catches.
    for (QToolButton* b : buttons)
        (b->text() == "Run MEL" ? mel : b->text() == "Run Py" ? python : b) = b;
    ASSERT_TRUE(mel && python);
    MainWindow()->show();
    QTest::mouseClick(mel, Qt::LeftButton);
    EXPECT_EQ(ClickedRuns(), 1);
    QTest::mouseClick(python, Qt::LeftButton);
    MString ran;
    // Evaluating the bare variable name returns the value that the Python button's click assigned,
    // so this succeeds only if the click ran the script.
    ASSERT_TRUE(MGlobal::executePythonCommand("te2_shelf_ran", ran));
    EXPECT_STREQ(ran.asChar(), "yes");
    EXPECT_EQ(MelItems("lsUI -type shelfButton").size(), 2u);
}

TEST_F(UiTest, ScriptEditorOpensALiveReporter)
{
    // Printed before any reporter exists, so the new one can show this line only by taking it from
    // the history.
    MGlobal::executeCommand("print \"before\\n\"");
    ASSERT_TRUE(RunMel("ScriptEditor").ok);
    auto* reporter = qobject_cast<QPlainTextEdit*>(MQtUtil::findControl("scriptEditorPanel1Reporter"));
    ASSERT_NE(reporter, nullptr);
    EXPECT_TRUE(reporter->window()->isVisible());
    EXPECT_TRUE(reporter->toPlainText().contains("before\n"));
    MGlobal::executeCommand("print \"after\\n\"");
    // New output may reach the reporter only once events are processed, so the test waits in the
    // event loop instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reporter->toPlainText().contains("after\n"); }));
    // Opening it again shows the same window; clearing the history empties it.
    ASSERT_TRUE(RunMel("ScriptEditor").ok);
    // A second ScriptEditor call must not create another reporter, so the list still has exactly
    // one name.
    EXPECT_EQ(MelItems("lsUI -type cmdScrollFieldReporter"), std::vector<std::string>{"scriptEditorPanel1Reporter"});
    ASSERT_TRUE(RunMel("cmdScrollFieldReporter -e -clear scriptEditorPanel1Reporter").ok);
    EXPECT_EQ(reporter->toPlainText(), "");
}

TEST_F(UiTest, MainWindowReporterShowsPrintedText)
{
    MGlobal::executeCommand("print \"hello\\n\"");
    auto* reporter = MainWindow()->findChild<QLineEdit*>("commandLineReporter");
    ASSERT_NE(reporter, nullptr);
    (void)QTest::qWaitFor([&] { return reporter->text() == QString("hello"); });
    // The result of the wait is dropped on purpose: this assertion prints the text actually found
    // when the wait ran out. The field holds one line, so the newline of the printed text is gone.
    ASSERT_EQ(reporter->text(), QString("hello"));
}

TEST_F(UiTest, CommandEchoEchoesEveryCommandOnce)
{
    constexpr int H = MCommandMessage::kHistory;
    constexpr int R = MCommandMessage::kResult;
    ASSERT_TRUE(RunMel("commandEcho -state on").ok);
    // Runs one string of MEL and returns just the messages it caused, in order, as pairs of type
    // and text. The display flag is the one that decides the form of the echo.
    auto run = [](const char* mel, bool display) {
        ClearRecordedMessages();
        MGlobal::executeCommand(mel, display);
        std::vector<std::pair<int, std::string>> seen;
        for (const RecordedMessage& m : RecordedMessages())
            seen.emplace_back(m.type, m.text);
        return seen;
    };
    using Seen = std::vector<std::pair<int, std::string>>;
    // Without display, each command of the string is echoed on its own line, giving two history
    // entries before the result. With display, the whole string is echoed once, so the commands
    // must not appear a second time one by one.
    EXPECT_EQ(run("int $te2e = 1; about -version", false),
              (Seen{{H, "int $te2e = 1;\n"}, {H, "about -version;\n"}, {R, "2026"}}));
    EXPECT_EQ(run("int $te2f = 1; about -version", true), (Seen{{H, "int $te2f = 1; about -version;\n"}, {R, "2026"}}));
    EXPECT_EQ(MelInt("commandEcho -q -state"), 1);
    ASSERT_TRUE(RunMel("commandEcho -state off").ok);
    // With echo off and no display, neither the command nor its result is recorded.
    EXPECT_EQ(run("about -version", false), Seen{});
}

TEST_F(UiTest, PluginsLoadByPathOrNameAndTheirCommandsAreListed)
{
    const QFileInfo plugin(TE2_TEST_PLUGIN);
    // Loading by path answers with the plug-in's name, which is what pluginInfo and unloadPlugin
    // take below.
    EXPECT_EQ(MelItems("loadPlugin \"" + plugin.filePath().toStdString() + "\""),
              std::vector<std::string>{"te2hostTestPlugin"});
    EXPECT_EQ(MelInt("pluginInfo -q -loaded te2hostTestPlugin"), 1);
    EXPECT_EQ(MelText("whatIs te2TestCmd"), "Command");
    const std::vector<std::string> all = MelItems("melInfo");
    EXPECT_NE(std::find(all.begin(), all.end(), "te2TestCmd"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "ScriptEditor"), all.end());
    // Loading a loaded plug-in again changes nothing.
    EXPECT_EQ(MelItems("loadPlugin te2hostTestPlugin"), std::vector<std::string>{"te2hostTestPlugin"});
    ASSERT_TRUE(RunMel("unloadPlugin te2hostTestPlugin").ok);
    EXPECT_EQ(MelInt("pluginInfo -q -loaded te2hostTestPlugin"), 0);
    // Unloading must take the plug-in's commands with it, so the same name now resolves to
    // nothing.
    EXPECT_EQ(MelText("whatIs te2TestCmd"), "Unknown");

    // The search path is separated by colons. Its first directory does not exist and has to be
    // passed over for the plug-in to be found in the second.
    qputenv("MAYA_PLUG_IN_PATH", ("/nonexistent:" + plugin.absolutePath()).toUtf8());
    EXPECT_EQ(MelItems("loadPlugin te2hostTestPlugin"), std::vector<std::string>{"te2hostTestPlugin"});
    // Removed before the test ends so that later tests in the process do not search this path; the
    // EXPECT above does not return early, so this line is reached even when it fails.
    qunsetenv("MAYA_PLUG_IN_PATH");
    EXPECT_EQ(LoadedPlugins().size(), 1u);
}

} // namespace
} // namespace te2host::test
