// Workspace controls: created as the plug-in creates its control, queried,
// docked and floated, collapsed, closed and restored with their children,
// placed, and rebuilt in the next session when retained.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>

#include <maya/MCommandMessage.h>
#include <maya/MQtUtil.h>

#include "UiTestSupport.h"
#include "commands/WorkspaceControl.h"
#include "te2host/Recorder.h"

namespace te2host::test {
namespace {

using commands::WorkspaceControl;

// Creates the control hidden, floating and retained. Tests that need it on screen follow up with
// -restore, and running this twice without a deletion fails because the name is taken.
const char* const PluginCreate = "workspaceControl -label \"Tolvane Editor 2\" -retain 1 -floating 1 -visible 0 "
                                 "-requiredPlugin TolvaneEditor2 -checksPlugins 1 TolvaneEditor2Window";

// Gathers four query answers so that one comparison checks them all; the order is exists,
// floating, collapse, visible, and {1, 1, 0, 0} means a floating control that is hidden.
struct States {
    int exists, floating, collapse, visible;
    bool operator==(const States& o) const
    {
        return exists == o.exists && floating == o.floating && collapse == o.collapse && visible == o.visible;
    }
};

// gtest uses this to print both sides of a failed comparison by field name. It must stay in the
// namespace of States to be found.
std::ostream& operator<<(std::ostream& out, const States& s)
{
    return out << "{exists " << s.exists << ", floating " << s.floating << ", collapse " << s.collapse << ", visible "
               << s.visible << "}";
}

// Asks for each state through MEL, not through the widget, so the tests check the answers a script
// would get. The control must exist, since -q -floating on an unknown name is an error.
States Query(const std::string& name)
{
    return {MelInt("workspaceControl -q -exists " + name), MelInt("workspaceControl -q -floating " + name),
            MelInt("workspaceControl -q -collapse " + name), MelInt("workspaceControl -q -visible " + name)};
}

TEST_F(UiTest, ControlIsCreatedHiddenAndTakesContent)
{
    EXPECT_EQ(MelInt("workspaceControl -q -exists TolvaneEditor2Window"), 0);
    ASSERT_EQ(MelText(PluginCreate), "TolvaneEditor2Window");
    EXPECT_EQ(Query("TolvaneEditor2Window"), (States{1, 1, 0, 0}));
    EXPECT_EQ(MelText("workspaceControl -q -label TolvaneEditor2Window"), "Tolvane Editor 2");

    // Right after creation the control's layout is the current parent, and its name finds it.
    QWidget* layout = MQtUtil::getCurrentParent();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(MQtUtil::findControl("TolvaneEditor2Window"), layout);
    // The label has no parent yet; adding it to the layout reparents it, and from then on the
    // control's content owns and deletes it.
    auto* label = new QLabel("content");
    MQtUtil::addWidgetToMayaLayout(label, layout);
    EXPECT_EQ(label->parentWidget(), layout);
    // The layout MEL reports as the current parent and the control's own content widget must be
    // one and the same.
    EXPECT_EQ(WorkspaceControl::Find("TolvaneEditor2Window")->Content(), layout);

    ASSERT_TRUE(RunMel("workspaceControl -e -uiScript tolvaneEditor2 TolvaneEditor2Window").ok);
    EXPECT_EQ(MelText("workspaceControl -q -uiScript TolvaneEditor2Window"), "tolvaneEditor2");
    // Restoring shows the hidden control without docking it, so only the last of the four states
    // changes.
    ASSERT_TRUE(RunMel("workspaceControl -e -restore TolvaneEditor2Window").ok);
    EXPECT_EQ(Query("TolvaneEditor2Window"), (States{1, 1, 0, 1}));

    // A second create with the same name must fail and not return or replace the existing control.
    ASSERT_FALSE(RunMel(PluginCreate).ok);
    EXPECT_EQ(LastError(), "line 1: Object's name 'TolvaneEditor2Window' is not unique.");
    ASSERT_FALSE(RunMel("workspaceControl -q -floating te2NoControl").ok);
    EXPECT_EQ(LastError(), "line 1: Object 'te2NoControl' not found.");
}

TEST_F(UiTest, ControlDocksFloatsAndCollapses)
{
    MelText(PluginCreate);
    MelText("workspaceControl -e -restore TolvaneEditor2Window");
    WorkspaceControl* control = WorkspaceControl::Find("TolvaneEditor2Window");
    auto* window = qobject_cast<QMainWindow*>(MainWindow());
    ASSERT_TRUE(control && window);
    // Even while floating, the control is a child of the main window.
    EXPECT_EQ(control->parentWidget(), window);

    // Docking through the widget has to show up in the MEL answers, and the -floating edit below
    // checks the other direction.
    control->SetFloating(false);
    EXPECT_EQ(Query("TolvaneEditor2Window"), (States{1, 0, 0, 1}));
    EXPECT_EQ(window->dockWidgetArea(control), Qt::RightDockWidgetArea);
    ASSERT_TRUE(RunMel("workspaceControl -e -floating 1 TolvaneEditor2Window").ok);
    EXPECT_TRUE(control->isFloating());

    control->SetCollapsed(true);
    // A collapsed control still counts as visible; only its content is hidden. Restore must
    // therefore undo the collapse too, not just show the control.
    EXPECT_EQ(Query("TolvaneEditor2Window"), (States{1, 1, 1, 1}));
    EXPECT_TRUE(control->Content()->isHidden());
    MelText("workspaceControl -e -restore TolvaneEditor2Window");
    EXPECT_EQ(Query("TolvaneEditor2Window"), (States{1, 1, 0, 1}));
    EXPECT_FALSE(control->Content()->isHidden());

    ASSERT_TRUE(RunMel("workspaceControl -e -label \"main.py - Tolvane Editor 2\" TolvaneEditor2Window").ok);
    EXPECT_EQ(control->windowTitle(), "main.py - Tolvane Editor 2");
}

TEST_F(UiTest, PlacementSetsTheFloatingGeometryAlsoNegative)
{
    MelText(PluginCreate);
    WorkspaceControl* control = WorkspaceControl::Find("TolvaneEditor2Window");
    // -tlc takes top before left, whereas QRect takes x before y: -tlc -10 -20 means y = -10 and x
    // = -20. The negative numbers must be read as values and not as flags.
    ASSERT_TRUE(RunMel("workspaceControlState -e -tlc -10 -20 -width 300 -height 200 TolvaneEditor2Window").ok);
    EXPECT_EQ(control->geometry(), QRect(-20, -10, 300, 200));
    EXPECT_EQ(MelText("workspaceControlState -q -width TolvaneEditor2Window"), "300");
    // Docked, the placement waits for the next time it floats.
    control->SetFloating(false);
    ASSERT_TRUE(RunMel("workspaceControlState -e -tlc 40 30 -width 350 -height 250 TolvaneEditor2Window").ok);
    control->SetFloating(true);
    // The second placement was given while docked, so it must take effect only now: top 40 and
    // left 30 become x = 30 and y = 40.
    EXPECT_EQ(control->geometry(), QRect(30, 40, 350, 250));
    EXPECT_FALSE(RunMel("workspaceControlState -e -tlc 1 2 te2NoControl").ok);
}

// A floating control never placed opens at its initial size over the middle
// of the main window, kept on the main window's screen (800 x 800 here) and
// bounded to it; one given no size opens beside it at the default size; a
// placement still rules.
TEST_F(UiTest, InitialSizeCentresANewFloatingControlOnTheMainWindow)
{
    QWidget* main = MQtUtil::mainWindow();
    ASSERT_NE(main, nullptr);
    const QRect screen = main->screen()->availableGeometry();
    // The first size fits the 800 x 800 screen and can be centred exactly. The other two exceed it
    // in width, or in width and height, so they are cut and may be shifted, and their centre is
    // not checked.
    struct Case {
        QSize initial;
        bool centred;
    } const cases[] = {{QSize(600, 400), true}, {QSize(900, 600), false}, {QSize(1440, 1020), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial.width());
        ASSERT_TRUE(RunMel(QString("workspaceControl -floating 1 -initialWidth %1 -initialHeight %2 te2Large")
                               .arg(c.initial.width())
                               .arg(c.initial.height())
                               .toStdString())
                        .ok);
        WorkspaceControl* control = WorkspaceControl::Find("te2Large");
        ASSERT_NE(control, nullptr);
        // Framed as the main window is.
        const QSize room = screen.size() - (main->frameGeometry().size() - main->size());
        EXPECT_EQ(control->geometry().size(), c.initial.boundedTo(room));
        // Tested with the frame included, so a title bar pushed off the screen fails as well.
        EXPECT_TRUE(screen.contains(control->frameGeometry()));
        if (c.centred)
            EXPECT_EQ(control->geometry().center(), main->frameGeometry().center());
        // Frees the name, which the next case uses again.
        WorkspaceControl::Delete("te2Large");
    }

    ASSERT_TRUE(RunMel("workspaceControl -floating 1 -initialWidth 500 -initialHeight 300 te2Sized").ok);
    WorkspaceControl* sized = WorkspaceControl::Find("te2Sized");
    ASSERT_NE(sized, nullptr);
    // An explicit placement replaces both the centred position and the initial size of 500 x 300.
    ASSERT_TRUE(RunMel("workspaceControlState -e -tlc 40 30 -width 350 -height 250 te2Sized").ok);
    EXPECT_EQ(sized->geometry(), QRect(30, 40, 350, 250));

    ASSERT_TRUE(RunMel("workspaceControl -floating 1 te2Unsized").ok);
    WorkspaceControl* unsized = WorkspaceControl::Find("te2Unsized");
    ASSERT_NE(unsized, nullptr);
    EXPECT_EQ(unsized->geometry().size(), WorkspaceControl::DefaultFloatingSize);
    WorkspaceControl::Delete("te2Sized");
    WorkspaceControl::Delete("te2Unsized");
}

TEST_F(UiTest, CloseHidesARetainedControlWithItsChildrenAndDeletesOthers)
{
    MelText(PluginCreate);
    // A QPointer turns null when its widget is deleted, so the checks below can tell a hidden
    // label from a deleted one without touching freed memory.
    QPointer<QLabel> label = new QLabel("kept");
    MQtUtil::addWidgetToMayaLayout(label, MQtUtil::getCurrentParent());
    MelText("workspaceControl -e -restore TolvaneEditor2Window");
    // Hiding and then closing must leave a retained control in existence; both steps come in one
    // string so that closing meets an already hidden control.
    ASSERT_TRUE(RunMel("workspaceControl -e -visible 0 TolvaneEditor2Window; "
                       "workspaceControl -e -close TolvaneEditor2Window")
                    .ok);
    EXPECT_EQ(Query("TolvaneEditor2Window"), (States{1, 1, 0, 0}));
    ASSERT_TRUE(label);
    MelText("workspaceControl -e -restore TolvaneEditor2Window");
    EXPECT_EQ(Query("TolvaneEditor2Window"), (States{1, 1, 0, 1}));
    ASSERT_TRUE(label);
    // After the restore the label still sits in the layout found under the control's name, so the
    // content was kept and not rebuilt.
    EXPECT_EQ(label->parentWidget(), MQtUtil::findControl("TolvaneEditor2Window"));

    MelText("workspaceControl -retain 0 te2Passing");
    QPointer<QWidget> passing = MQtUtil::findControl("te2Passing");
    ASSERT_TRUE(RunMel("workspaceControl -e -close te2Passing").ok);
    EXPECT_EQ(MelInt("workspaceControl -q -exists te2Passing"), 0);
    // Without retain, closing deletes the widget by the time the command returns.
    EXPECT_FALSE(passing);

    // deleteUI overrides retain: the control goes, and its children with it.
    ASSERT_TRUE(RunMel("deleteUI TolvaneEditor2Window").ok);
    EXPECT_FALSE(label);
    EXPECT_EQ(MelInt("workspaceControl -q -exists TolvaneEditor2Window"), 0);
}

// A retained control open at quit comes back in the next session: its plug-in
// loaded, its -uiScript run inside it, floating where it was placed.
TEST(RetainedWorkspaceControl, IsRebuiltAtTheNextStart)
{
    // Declared outside both sessions because the directory is removed with this object, and the
    // second session must read what the first one left there.
    QTemporaryDir prefs;
    StandInOptions options;
    options.prefsDir = prefs.path().toStdString();
    options.mainWindow = true;
    {
        // The block ends the first session before the second starts, so nothing can survive in
        // memory and the state must come through the prefs directory.
        ScopedStandIn first(options);
        ASSERT_TRUE(RunMel(std::string("loadPlugin \"") + TE2_TEST_PLUGIN + "\"").ok);
        // Sets up three fates: te2Kept is retained and open at quit, te2Closed is retained but
        // closed, and te2Passing is open but not retained. Only te2Kept may come back.
        ASSERT_TRUE(RunMel("workspaceControl -label \"Kept\" -retain 1 -floating 1 -requiredPlugin te2hostTestPlugin "
                           "te2Kept; workspaceControl -e -uiScript \"columnLayout te2Rebuilt\" te2Kept; "
                           "workspaceControlState -e -tlc 15 25 -width 320 -height 240 te2Kept; "
                           "workspaceControl -retain 1 te2Closed; workspaceControl -e -close te2Closed; "
                           "workspaceControl -retain 0 te2Passing")
                        .ok);
        Quit();
    }
    {
        ScopedStandIn second(options);
        EXPECT_TRUE(LoadedPlugins().empty());
        // The rebuild waits in the idle queue: no plug-in is loaded right after the start, and
        // draining the queue loads the required one and recreates the control.
        DrainIdleQueue();
        ASSERT_EQ(LoadedPlugins().size(), 1u);
        WorkspaceControl* control = WorkspaceControl::Find("te2Kept");
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->windowTitle(), "Kept");
        EXPECT_EQ(control->uiScript, "columnLayout te2Rebuilt");
        // Stored as top 15 and left 25, so x = 25 and y = 15.
        EXPECT_EQ(control->geometry(), QRect(25, 15, 320, 240));
        QWidget* rebuilt = MQtUtil::findControl("te2Rebuilt");
        ASSERT_NE(rebuilt, nullptr);
        // The script's layout must land inside the control, which shows that the content was the
        // current parent while the script ran.
        EXPECT_EQ(rebuilt->parentWidget(), control->Content());
        EXPECT_EQ(MelInt("workspaceControl -q -exists te2Closed"), 0);
        EXPECT_EQ(MelInt("workspaceControl -q -exists te2Passing"), 0);
    }
}

TEST(RetainedWorkspaceControl, BrokenFileIsReportedAndRestoresNothing)
{
    QTemporaryDir prefs;
    QFile file(QDir(prefs.path()).filePath("workspaceControls.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The JSON breaks off in the middle of an object, so parsing fails. Closing the file next
    // flushes it before the session can read it.
    file.write("{\"controls\": [ {\"name\": ");
    file.close();
    StandInOptions options;
    options.prefsDir = prefs.path().toStdString();
    options.mainWindow = true;
    ScopedStandIn standIn(options);
    // Drops whatever the start reported, so that the single message counted below comes from the
    // restore in the idle queue.
    ClearRecordedMessages();
    DrainIdleQueue();
    const auto messages = RecordedMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, MCommandMessage::kWarning);
    EXPECT_NE(messages[0].text.find("Workspace controls not restored"), std::string::npos) << messages[0].text;
    EXPECT_TRUE(WorkspaceControl::All().isEmpty());
}

} // namespace
} // namespace te2host::test
