// The plug-in's embedded MEL script, run unchanged as one command on the
// stand-in's real UI: the history through a temporary reporter, the command
// lists by whatIs, the menu item under General Editors and the Script Editor
// button found by its command.
#include <algorithm>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>
#include <maya/MQtUtil.h>

#include "UiTestSupport.h"
#include "te2host/Recorder.h"

namespace te2host::test {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Each test starts with the whole script already run, so its mw procedures can be called by name
// through MelText and MelItems.
class PluginScriptUiTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        QFile script(TE2_PLUGIN_SCRIPT);
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        // fromLatin1 maps each byte of the file to one character, so no byte is lost as invalid,
        // and toUtf8 then encodes those characters for MString. A byte such as 0xE9 therefore
        // reaches MEL as the two bytes C3 A9.
        ASSERT_TRUE(MGlobal::executeCommand(MString(QString::fromLatin1(script.readAll()).toUtf8().constData())));
        ASSERT_EQ(LastError(), "");
    }
    QMenu* GeneralEditors() const { return MainWindow()->findChild<QMenu*>("mainGeneralEditorsMenu"); }
};

TEST_F(PluginScriptUiTest, ReadsAndClearsTheScriptEditorHistory)
{
    MGlobal::executeCommand("print \"te2 history marker\\n\"");
    // A warning joins the printed line, so the comparison below covers text from both routes.
    ReportOutput(MCommandMessage::kWarning, "a warning");
    const std::string before = ScriptEditorHistory();
    ASSERT_NE(before.find("te2 history marker\n"), std::string::npos);
    // The procedure has to return exactly what the host holds, and the window it needed for
    // reading must be gone afterwards.
    EXPECT_EQ(MelText("mwGetExistingHistory()"), before);
    EXPECT_EQ(MelInt("window -exists mwTempReporterWnd"), 0);

    // A temporary window left over from before is replaced, not reused.
    MelText("window mwTempReporterWnd");
    // With the window already there, a plain create would fail because window names must be
    // unique; clearing works only if the procedure removes the old one first.
    MelText("mwClearExistingHistory()");
    EXPECT_EQ(ScriptEditorHistory(), "");
    EXPECT_EQ(MelInt("window -exists mwTempReporterWnd"), 0);
    EXPECT_EQ(MelText("mwGetExistingHistory()"), "");
}

TEST_F(PluginScriptUiTest, ListsCommandsRunTimeCommandsAndProceduresByWhatIs)
{
    ASSERT_TRUE(LoadPlugin(TE2_TEST_PLUGIN));
    // The three flags select commands, run-time commands and procedures, in that order; each call
    // below sets just one.
    const std::vector<std::string> all = MelItems("melInfo");
    const std::vector<std::string> commands = MelItems("mwGetMelInfo(1, 0, 0)");
    const std::vector<std::string> runTime = MelItems("mwGetMelInfo(0, 1, 0)");
    const std::vector<std::string> procedures = MelItems("mwGetMelInfo(0, 0, 1)");
    for (const char* name : {"te2TestCmd", "workspaceControl", "menuItem", "cmdScrollFieldReporter", "loadPlugin"})
        EXPECT_TRUE(Contains(commands, name)) << name;
    EXPECT_TRUE(Contains(runTime, "ScriptEditor"));
    EXPECT_FALSE(Contains(runTime, "window"));
    EXPECT_FALSE(Contains(commands, "ScriptEditor"));
    EXPECT_TRUE(Contains(procedures, "mwGetScriptEditorButtonName"));
    EXPECT_FALSE(Contains(procedures, "te2TestCmd"));
    // Kept names stand at their place in melInfo's list.
    for (const auto* list : {&commands, &runTime, &procedures})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i].empty()) {
                // The filtered lists run parallel to melInfo, with an empty string where a name is
                // of another kind. If entry 5 of commands is filled, it must equal all[5]; at()
                // throws if a filtered list has a filled entry past the end of the full one.
                EXPECT_EQ((*list)[i], all.at(i));
            }
}

TEST_F(PluginScriptUiTest, AddsTheMenuItemUnderGeneralEditors)
{
    // A plain item ahead of the submenu: its label query fails and it is skipped.
    QMenu* windows = MainWindow()->findChild<QMenu*>("mainWindowMenu");
    auto* outliner = new QAction("Outliner", windows);
    outliner->setObjectName("wmOutliner");
    // value(0) gives the first action, or null for an empty menu, in which case insertAction
    // appends.
    windows->insertAction(windows->actions().value(0), outliner);

    const std::string item = MelText("mwCreateTolvaneEditorMenuItem(\"Tolvane Editor 2\", \"te2Clicked\")");
    EXPECT_EQ(LastError(), "");
    // rfind with start position 0 can only match at the beginning, so this is a prefix test; the
    // rest of the name is left open because the host numbers the item.
    ASSERT_EQ(item.rfind("MayaWindow|mainWindowMenu|mainGeneralEditorsMenu|menuItem", 0), 0u) << item;
    const QList<QAction*> actions = GeneralEditors()->actions();
    // At least three actions are needed: one that was there before, then the separator and the new
    // item, which must be the last two.
    ASSERT_GE(actions.size(), 3);
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    QAction* added = actions.back();
    EXPECT_EQ(added->text(), "Tolvane Editor 2");
    EXPECT_EQ(MQtUtil::fullName(added).asChar(), item);
    added->trigger();
    EXPECT_EQ(ClickedRuns(), 1);

    EXPECT_TRUE(RunMel("deleteUI -mi " + item).ok);
    // The action may already be deleted here; contains only compares the pointer and never
    // dereferences it.
    EXPECT_FALSE(GeneralEditors()->actions().contains(added));
    // Deleting the same path again must fail, which shows that the first call removed the name as
    // well.
    EXPECT_FALSE(RunMel("deleteUI -mi " + item).ok);
    EXPECT_EQ(LastError(), "line 1: Object '" + item + "' not found.");
}

TEST_F(PluginScriptUiTest, NoGeneralEditorsMenuGivesNoItem)
{
    // The submenu is removed first, so the procedure finds no parent and has to answer with an
    // empty string.
    ASSERT_TRUE(RunMel("deleteUI -menu mainGeneralEditorsMenu").ok);
    EXPECT_EQ(MelText("mwCreateTolvaneEditorMenuItem(\"Tolvane Editor 2\", \"te2Clicked\")"), "");
}

TEST_F(PluginScriptUiTest, FindsTheScriptEditorButtonByItsCommandAndTakesItOver)
{
    // Another symbol button, listed first, with another command.
    MelText("window te2Tools; columnLayout; symbolButton -c \"te2Other\" te2OtherButton");
    const std::vector<std::string> buttons = MelItems("lsUI -type symbolButton");
    EXPECT_TRUE(Contains(buttons, "te2OtherButton"));
    const std::string name = MelText("mwGetScriptEditorButtonName()");
    ASSERT_EQ(name, "scriptEditorButton");

    // These two edits replace the button's command and tooltip by name; the click below then
    // proves that the new command runs.
    ASSERT_TRUE(RunMel("symbolButton -e -c \"te2Clicked\" " + name).ok);
    ASSERT_TRUE(RunMel("symbolButton -e -ann \"Tolvane Editor 2\" " + name).ok);
    EXPECT_EQ(MelText("symbolButton -q -ann " + name), "Tolvane Editor 2");
    auto* button = qobject_cast<QToolButton*>(MQtUtil::findControl(name.c_str()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Tolvane Editor 2");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ClickedRuns(), 1);
    // Taken over, it is no longer the Script Editor's button.
    EXPECT_EQ(MelText("mwGetScriptEditorButtonName()"), "");
}

} // namespace
} // namespace te2host::test
