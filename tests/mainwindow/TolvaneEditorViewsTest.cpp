// The editor window's areas in a fresh stand-in Maya: the code editors and
// the output shown, hidden and sized by the toggles and by dragging, the side
// bar, activity bar and status bar, where the output and the side bar sit,
// what the window does as it is shown and hidden, the keys it takes, the
// shortcuts that follow the focus while docked, and the output menu's
// switches.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <maya/MCommandMessage.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "dialogs/PreferencesDialog.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/StatusBar.h"
#include "panels/ActivityBar.h"
#include "panels/OutputTextEdit.h"
#include "panels/PanelGroup.h"
#include "panels/SideBar.h"
#include "plugin/bridge/HostUi.h"
#include "support/HostMessages.h"
#include "support/MelRun.h"
#include "te2host/Recorder.h"
#include "te2host/StandIn.h"

namespace {

using te2test::RunMel;
// Each window starts with no remembered sizes, whatever the windows before it
// in the process remembered.
using ViewsTest = TolvaneEditorTest;

// Sizes of the output splitter as (code editors, output), of the side-bar
// splitter as (side bar, other), whichever side each is on.
QPair<int, int> EditorAndOutput(QSplitter* splitter)
{
    // QSplitter lists sizes in splitter order, left to right or top to bottom, so the flag decides
    // which index is which. With the output first, {200, 400} reads as 400 for the code editors
    // and 200 for the output. The flag is read at each call, so pairs taken before and after a
    // move still compare part with part.
    const QList<int> sizes = splitter->sizes();
    return Settings.outputTopLeft ? qMakePair(sizes[1], sizes[0]) : qMakePair(sizes[0], sizes[1]);
}

QPair<int, int> SideAndOther(QSplitter* splitter)
{
    // The same mapping for the side bar: on the left it is index 0, so {300, 900} gives 300 for
    // the side bar; on the right it is index 1 and the pair is swapped.
    const QList<int> sizes = splitter->sizes();
    return Settings.sideBarLeft ? qMakePair(sizes[0], sizes[1]) : qMakePair(sizes[1], sizes[0]);
}

// Code editors and output -----------------------------------------------------

TEST_F(ViewsTest, FirstShowWithTheOutputHiddenShowsItAtAQuarter)
{
    // The flag has to be set before MakeWindow, since the window takes its first layout from the
    // settings. Set afterwards, the test would start with the output open.
    Settings.outputVisible = false;
    MakeWindow();
    // A collapsed part stays in the splitter and reports size 0, so hiding is checked through the
    // sizes and not through the widget count.
    EXPECT_EQ(EditorAndOutput(OutputSplitter()).second, 0);
    EXPECT_FALSE(Settings.outputVisible);

    window->ToggleOutput();
    // Splitter and layout changes may be posted and not done at once; running the event loop here
    // settles the geometry before the sizes are read.
    QApplication::processEvents();
    EXPECT_TRUE(Settings.outputVisible);
    EXPECT_TRUE(Settings.codeEditorVisible);
    // Asked for a quarter of the width against three; the code editors
    // stretch over what the output leaves.
    EXPECT_EQ(EditorAndOutput(OutputSplitter()).second, window->width() / 4);
    // Just a lower bound is checked, because the exact share of the code editors depends on how
    // the leftover space is stretched.
    EXPECT_GT(EditorAndOutput(OutputSplitter()).first, window->width() / 4);
}

TEST_F(ViewsTest, ANewWindowRemembersNoSizesOfTheOneBefore)
{
    MakeWindow();
    // Both splitters get proportions that are clearly not one to three, so sizes leaking into the
    // second window would miss the quarter checked at the end.
    OutputSplitter()->setSizes({500, 200});
    SideBarSplitter()->setSizes({200, 1000});
    // Hiding both parts gives the first window sizes worth remembering, which is the state that
    // must not survive it.
    window->ToggleOutput();
    window->ToggleSideBar();
    // The first window is destroyed before the flags are set for the second, so nothing it does
    // while going away can overwrite them.
    window.reset();

    Settings.outputVisible = false;
    Settings.sideBarVisible = false;
    MakeWindow();
    window->ToggleOutput();
    window->ToggleSideBar();
    QApplication::processEvents();
    EXPECT_EQ(EditorAndOutput(OutputSplitter()).second, window->width() / 4);
    EXPECT_EQ(SideAndOther(SideBarSplitter()).first, window->width() / 4);
}

TEST_F(ViewsTest, SizesAtTheShowComeBackAfterAToggle)
{
    MakeWindow();
    // The sizes are set while the window is up, then hide and show make them the sizes found at a
    // show, which is the moment this test is about.
    OutputSplitter()->setSizes({200, 400});
    window->hide();
    window->show();
    // Read back and not assumed: QSplitter treats the requested numbers as weights and spreads
    // them over its real length, so {200, 400} may come out as other numbers in the same ratio.
    const QPair<int, int> shown = EditorAndOutput(OutputSplitter());

    window->ToggleOutput();
    EXPECT_FALSE(Settings.outputVisible);
    EXPECT_EQ(EditorAndOutput(OutputSplitter()).second, 0);
    window->ToggleOutput();
    EXPECT_EQ(EditorAndOutput(OutputSplitter()), shown);
}

TEST_F(ViewsTest, ToggleOutputWithTheCodeEditorsHiddenSwapsThem)
{
    MakeWindow();
    // With the code editors hidden the output is the one part left, which sets up the special case
    // of the next toggle.
    window->ToggleCodeEditor();
    EXPECT_FALSE(Settings.codeEditorVisible);
    EXPECT_TRUE(Settings.outputVisible);
    EXPECT_EQ(EditorAndOutput(OutputSplitter()).first, 0);

    // Plainly hiding the output now would leave an empty splitter. The toggle brings the code
    // editors back as it hides the output, so one of the two stays on screen.
    window->ToggleOutput();
    EXPECT_TRUE(Settings.codeEditorVisible);
    EXPECT_FALSE(Settings.outputVisible);
    EXPECT_EQ(EditorAndOutput(OutputSplitter()).second, 0);
}

// One drag that collapses a part. The sizes are in splitter order while the two flags are by part,
// so outputTopLeft is needed to tell which part the zero belongs to.
struct DragCase {
    const char* name;
    bool outputTopLeft;
    QList<int> sizes; // after the drag, in splitter order
    bool codeEditorVisible;
    bool outputVisible;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class DragTest : public TolvaneEditorTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, CollapsingByDragHidesThatPart)
{
    const DragCase& c = GetParam();
    Settings.outputTopLeft = c.outputTopLeft;
    MakeWindow();
    // QSplitter::setSizes does not emit splitterMoved, which comes from moving a handle. The test
    // sets the sizes a drag would leave and then emits the signal itself, in that order, because
    // the receiver looks at the sizes.
    OutputSplitter()->setSizes(c.sizes);
    emit OutputSplitter()->splitterMoved(c.sizes[0], 1);
    EXPECT_EQ(Settings.codeEditorVisible, c.codeEditorVisible);
    EXPECT_EQ(Settings.outputVisible, c.outputVisible);
}

// Both orders are crossed with both collapsed parts. For OutputOnTopToZero the output is index 0,
// so {0, 500} hides it and leaves the editors; with the output below, the same {0, 500} hides the
// editors. The last argument names each case, so the names must be unique and hold letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{"OutputOnTopToZero", true, {0, 500}, true, false},
                                           DragCase{"EditorsBelowToZero", true, {500, 0}, false, true},
                                           DragCase{"EditorsOnTopToZero", false, {0, 500}, false, true},
                                           DragCase{"OutputBelowToZero", false, {500, 0}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewsTest, DraggingTheOutputOpenAgainOnlySetsItsFlag)
{
    MakeWindow();
    // Hiding by command first means the window already remembers sizes for the output, which it
    // could wrongly put back when the drag reopens it.
    window->HideOutput();
    OutputSplitter()->setSizes({150, 450});
    const QList<int> dragged = OutputSplitter()->sizes();
    emit OutputSplitter()->splitterMoved(150, 1);
    EXPECT_TRUE(Settings.outputVisible);
    EXPECT_TRUE(Settings.codeEditorVisible);
    // The drag is still going on when the signal arrives, so the sizes under the pointer must win
    // over the remembered ones; restoring here would make the handle jump.
    EXPECT_EQ(OutputSplitter()->sizes(), dragged);
}

TEST_F(ViewsTest, AHandlePressWithOneSideCollapsedKeepsTheRememberedSizes)
{
    MakeWindow();
    OutputSplitter()->setSizes({200, 400});
    // Handle 1 is the one between the two parts. QSplitter also keeps a handle 0 before the first
    // widget, but that one stays hidden and can't be dragged.
    QSplitterHandle* handle = OutputSplitter()->handle(1);
    QTest::mousePress(handle, Qt::LeftButton);
    QTest::mouseRelease(handle, Qt::LeftButton);
    // The press has just stored these sizes, so they are what a later restore should bring back.
    const QPair<int, int> pressed = EditorAndOutput(OutputSplitter());

    window->HideOutput();
    // This press happens while the output has size 0. If it stored the sizes as the first press
    // did, the restore below would give the output nothing.
    QTest::mousePress(handle, Qt::LeftButton);
    QTest::mouseRelease(handle, Qt::LeftButton);
    window->ShowCodeEditorAndOutput();
    EXPECT_EQ(EditorAndOutput(OutputSplitter()), pressed);
}

// Side bar ----------------------------------------------------------------------

TEST_F(ViewsTest, SideBarHiddenAtTheFirstShowComesBackAtAQuarter)
{
    Settings.sideBarVisible = false;
    MakeWindow();
    // There are no earlier side bar sizes to return to, since it was hidden before the window was
    // first shown, so the toggle has to fall back to the default proportion.
    window->ToggleSideBar();
    QApplication::processEvents();
    EXPECT_TRUE(Settings.sideBarVisible);
    // Asked for a quarter against three; the other side stretches over what
    // the activity bar leaves.
    EXPECT_EQ(SideAndOther(SideBarSplitter()).first, window->width() / 4);
}

TEST_F(ViewsTest, ClickingTheShownViewsButtonHidesTheSideBarAndAgainShowsItAsItWas)
{
    MakeWindow();
    // Sizes away from the default quarter, so that coming back as it was can be told from coming
    // back at the default.
    SideBarSplitter()->setSizes({300, 900});
    const QPair<int, int> before = SideAndOther(SideBarSplitter());
    auto* activityBar = window->findChild<ActivityBar*>();
    // The signal is emitted directly in place of a click. Choosing the view already on display
    // acts as a toggle: the first time hides the side bar, the second shows it with its old sizes.
    emit activityBar->ViewSelected(ViewExplorer);
    EXPECT_FALSE(Settings.sideBarVisible);
    EXPECT_EQ(SideAndOther(SideBarSplitter()).first, 0);
    emit activityBar->ViewSelected(ViewExplorer);
    EXPECT_TRUE(Settings.sideBarVisible);
    EXPECT_EQ(SideAndOther(SideBarSplitter()), before);

    // A different view while the side bar is open switches the view and leaves the side bar open,
    // unlike the repeated choice above.
    emit activityBar->ViewSelected(ViewSearch);
    EXPECT_TRUE(Settings.sideBarVisible);
    EXPECT_EQ(Side()->CurrentView(), ViewSearch);
}

TEST_F(ViewsTest, HidingTheSideBarTakesTheFocusOutOfIt)
{
    MakeWindow();
    CodeEditor* editor = AddEditor(0, QStringLiteral("print 1;"));
    ASSERT_NE(editor, nullptr);
    window->activateWindow();
    // Activation is asynchronous, and QApplication::focusWidget gives null until the window is
    // active, so the focus checks below would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* field = Side()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    // A hidden field can't usefully keep the keyboard, so the focus goes to the code editor, where
    // typing has somewhere to go.
    window->SetSideBarVisible(false);
    EXPECT_EQ(QApplication::focusWidget(), editor);

    // Focus elsewhere stays where it is.
    auto* output = Output()->findChild<QPlainTextEdit*>();
    // The side bar is shown again so that the next call really hides it, and the output takes the
    // focus after that, so the showing can't disturb it.
    window->SetSideBarVisible(true);
    output->setFocus();
    window->SetSideBarVisible(false);
    EXPECT_EQ(QApplication::focusWidget(), output);
}

TEST_F(ViewsTest, ActivityAndStatusBarTogglesRenameTheirActions)
{
    MakeWindow();
    Action(QStringLiteral("Hide Activity Bar"))->trigger();
    EXPECT_FALSE(window->findChild<ActivityBar*>()->isVisible());
    EXPECT_FALSE(Settings.activityBarVisible);
    // The same action is looked up under its new text, so this line checks the rename too. The
    // tooltip is compared separately because it is set apart from the text and could go stale.
    EXPECT_EQ(Action(QStringLiteral("Show Activity Bar"))->toolTip(), QStringLiteral("Show Activity Bar"));

    Action(QStringLiteral("Hide Status Bar"))->trigger();
    EXPECT_FALSE(window->findChild<StatusBar*>()->isVisible());
    Action(QStringLiteral("Show Status Bar"))->trigger();
    EXPECT_TRUE(window->findChild<StatusBar*>()->isVisible());
    EXPECT_TRUE(Settings.statusBarVisible);
}

// Positions -------------------------------------------------------------------

struct PositionCase {
    const char* name;
    // Must match the text of the menu action exactly, as the test finds the entry by comparing
    // strings.
    const char* entry; // in View > Output Position
    bool sideBarLeft;
    Qt::Orientation orientation;
    bool outputFirst;
};

void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.name; }

class PositionTest : public TolvaneEditorTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTest, PutsTheOutputThereAndKeepsTheSideBarLabel)
{
    const PositionCase& c = GetParam();
    Settings.sideBarLeft = c.sideBarLeft;
    MakeWindow();
    QAction* entry = nullptr;
    for (QAction* action : window->findChildren<QAction*>()) {
        // Other actions may carry the same short text, so those owned directly by the window are
        // passed over. The loop has no break, so with several matches the last one is used.
        if (action->text() == QLatin1String(c.entry) && action->parent() != window.get())
            entry = action;
    }
    ASSERT_NE(entry, nullptr);
    entry->trigger();

    EXPECT_EQ(OutputSplitter()->orientation(), c.orientation);
    EXPECT_EQ(OutputSplitter()->indexOf(Output()), c.outputFirst ? 0 : 1);
    // Moving must take the output from its old place and not add a second entry; a count other
    // than two would break the code that reads sizes by index.
    EXPECT_EQ(OutputSplitter()->count(), 2);
    EXPECT_TRUE(Output()->isVisible());
    // Taking a widget out of a splitter and putting it back can leave it hidden, so both parts are
    // checked for being visible after the move.
    EXPECT_TRUE(CodeEditorSplitter()->isVisible());
    EXPECT_EQ(Settings.outputOrientVertical, c.orientation == Qt::Vertical);
    EXPECT_EQ(Settings.outputTopLeft, c.outputFirst);
    // The label names the side the side bar would go to, the opposite of where it is now: on the
    // left it offers Right. Moving the output must not disturb it.
    const QString label = c.sideBarLeft ? QStringLiteral("Move Side Bar Right") : QStringLiteral("Move Side Bar Left");
    // value(0) gives null for an empty list, so a missing action is reported with its label and
    // does not crash the test.
    EXPECT_NE(Actions(label).value(0), nullptr) << label.toStdString();
}

// All four positions run with the side bar on either side, eight cases. Top and Bottom need a
// vertical splitter, Left and Right a horizontal one; Top and Left put the output at index 0,
// Bottom and Right at index 1.
INSTANTIATE_TEST_SUITE_P(Positions, PositionTest,
                         ::testing::Values(PositionCase{"TopSideBarLeft", "Top", true, Qt::Vertical, true},
                                           PositionCase{"BottomSideBarLeft", "Bottom", true, Qt::Vertical, false},
                                           PositionCase{"LeftSideBarLeft", "Left", true, Qt::Horizontal, true},
                                           PositionCase{"RightSideBarLeft", "Right", true, Qt::Horizontal, false},
                                           PositionCase{"TopSideBarRight", "Top", false, Qt::Vertical, true},
                                           PositionCase{"BottomSideBarRight", "Bottom", false, Qt::Vertical, false},
                                           PositionCase{"LeftSideBarRight", "Left", false, Qt::Horizontal, true},
                                           PositionCase{"RightSideBarRight", "Right", false, Qt::Horizontal, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewsTest, MovingTheOutputToTheOtherSideSwapsTheSizesAndWatchesTheNewHandle)
{
    MakeWindow();
    OutputSplitter()->setSizes({200, 400});
    const QList<int> before = OutputSplitter()->sizes();
    window->OutputPositionBottom();
    QApplication::processEvents();
    // Each part keeps its own size while the order turns round: the output, first with before[0],
    // is now second and still has before[0].
    EXPECT_EQ(OutputSplitter()->sizes(), (QList<int>{before[1], before[0]}));

    // A press on the new handle remembers the sizes that a toggle gives back.
    QTest::mousePress(OutputSplitter()->handle(1), Qt::LeftButton);
    QTest::mouseRelease(OutputSplitter()->handle(1), Qt::LeftButton);
    const QPair<int, int> pressed = EditorAndOutput(OutputSplitter());
    window->HideOutput();
    window->ShowCodeEditorAndOutput();
    EXPECT_EQ(EditorAndOutput(OutputSplitter()), pressed);
}

TEST_F(ViewsTest, MovingTheSideBarSwapsItWithTheActivityBarAndRenamesTheAction)
{
    MakeWindow();
    auto* activityBar = window->findChild<ActivityBar*>();
    Action(QStringLiteral("Move Side Bar Right"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(Settings.sideBarLeft);
    EXPECT_EQ(SideBarSplitter()->widget(1), Side());
    // QSplitter keeps the collapsible flag by position, so it has to be set again after a swap;
    // otherwise a drag could close the wrong side.
    EXPECT_TRUE(SideBarSplitter()->isCollapsible(1));
    EXPECT_FALSE(SideBarSplitter()->isCollapsible(0));
    // The second item of the window's layout is itself a layout, holding the activity bar and the
    // side bar splitter. Their order in it is their order on screen.
    QLayout* central = window->layout()->itemAt(1)->layout();
    EXPECT_EQ(central->itemAt(0)->widget(), SideBarSplitter());
    EXPECT_EQ(central->itemAt(1)->widget(), activityBar);
    // The side bar sits inside a splitter, so its own x is relative to that; it is mapped to the
    // window before the two are compared.
    EXPECT_GT(activityBar->x(), Side()->mapTo(window.get(), QPoint(0, 0)).x());

    // The move back reuses the same central layout, so the pointer taken above is still good and
    // shows the order restored.
    Action(QStringLiteral("Move Side Bar Left"))->trigger();
    EXPECT_TRUE(Settings.sideBarLeft);
    EXPECT_EQ(central->itemAt(0)->widget(), activityBar);
    EXPECT_NE(Actions(QStringLiteral("Move Side Bar Right")).value(0), nullptr);
}

TEST_F(ViewsTest, ToggleCodeEditorLayoutTurnsTheGroups)
{
    MakeWindow();
    Action(QStringLiteral("Toggle Code Editor Layout"))->trigger();
    EXPECT_TRUE(Settings.codeEditorOrientVertical);
    EXPECT_EQ(CodeEditorSplitter()->orientation(), Qt::Vertical);
    // Called directly this time, so the action and the method are both seen to turn the same
    // setting, there and back.
    window->ToggleCodeEditorLayout();
    EXPECT_EQ(CodeEditorSplitter()->orientation(), Qt::Horizontal);
}

// Show and hide -----------------------------------------------------------------

TEST_F(ViewsTest, ShowTakesTheModuleSnapshotOnceAndTheHostsCheckMarks)
{
    // The host's option is set before the window exists, so the check mark below can come just
    // from asking the host.
    ASSERT_TRUE(RunMel(QStringLiteral("optionVar -iv stackTraceIsOn 1")).ok);
    Settings.suppressStackWindow = false;
    // The window is made without being shown, which leaves room to check that building it alone
    // does not take the snapshot.
    MakeWindow(false);
    EXPECT_FALSE(window->IsModuleStateInitialized());
    window->show();
    EXPECT_TRUE(window->IsModuleStateInitialized());
    EXPECT_TRUE(Action(QStringLiteral("Show Stack Trace"))->isChecked());
    EXPECT_FALSE(Action(QStringLiteral("Line Numbers in Errors"))->isChecked());
    EXPECT_FALSE(Action(QStringLiteral("Suppress Stack Window"))->isChecked());
}

TEST_F(ViewsTest, HideKeepsTheSplitterStatesThatTheNextShowRestores)
{
    MakeWindow();
    SideBarSplitter()->setSizes({250, 950});
    // The real sizes are kept for the comparison, since the splitter may have adjusted the {250,
    // 950} asked for.
    const QList<int> sizes = SideBarSplitter()->sizes();
    window->hide();
    EXPECT_FALSE(Settings.sideBarState.isEmpty());
    EXPECT_FALSE(Settings.outputState.isEmpty());
    // The sizes are disturbed while the window is hidden. Without this the last check would pass
    // even if the show restored nothing.
    SideBarSplitter()->setSizes({600, 600});
    window->show();
    EXPECT_EQ(SideBarSplitter()->sizes(), sizes);
}

// Keys ----------------------------------------------------------------------------

TEST_F(ViewsTest, KeypadEnterExecutesWhateverTheModifiersAndEveryKeyStopsAtTheWindow)
{
    MakeWindow();
    QSignalSpy executed(Action(QStringLiteral("Execute")), &QAction::triggered);
    // Key_Enter is the keypad key and Key_Return the main one. Ctrl does not stop the keypad key
    // from executing, while Return with or without Ctrl leaves the Execute action alone on this
    // path.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int executions;
    } cases[] = {
        {Qt::Key_Enter, Qt::KeypadModifier, 1}, {Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, 1},
        {Qt::Key_Return, Qt::NoModifier, 0},    {Qt::Key_Return, Qt::ControlModifier, 0},
        {Qt::Key_A, Qt::NoModifier, 0},
    };
    // Without shortcuts every key reaches the window's own handler.
    for (QAction* action : window->actions())
        action->setShortcuts({});
    for (const auto& c : cases) {
        // The spy gathers signals over the whole test, so it is emptied for each key to count that
        // key alone.
        executed.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        // A QKeyEvent starts out accepted. Ignoring it first means the check below passes because
        // something accepted the key, and not because the flag was left untouched.
        press.ignore();
        QApplication::sendEvent(window.get(), &press);
        EXPECT_TRUE(press.isAccepted()) << c.key;
        EXPECT_EQ(executed.count(), c.executions) << c.key;
    }
}

// Shortcuts follow the focus -----------------------------------------------------

struct FocusCase {
    const char* name;
    bool docked;
    // Chooses the widget that receives the focus; "none" stands for a null widget, as when another
    // application takes the focus.
    const char* focus; // "none", "window", "child", "host"
    // Whether the shortcuts are present before the focus change under test. False needs an extra
    // step in the test, as they have to be removed first.
    bool enabledBefore;
    bool enabledAfter;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class FocusTest : public TolvaneEditorTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusTest, ShortcutsExistWhileTheFocusIsInsideOrTheControlFloats)
{
    const FocusCase& c = GetParam();
    MakeWindow(false);
    QWidget* layout = CreateWorkspaceControl(QRect());
    ASSERT_NE(layout, nullptr);
    // The window goes into the control before any focus change, because docked or floating is a
    // state of the control and not of the window.
    AddToWorkspaceControl(window.get(), layout);

    // A field under the host's main window and outside the editor window, for focus that has left
    // the editor. The main window owns it, so the test does not delete it.
    auto* hostField = new QLineEdit(te2host::MainWindow());
    const QString focus = QString::fromLatin1(c.focus);
    QWidget* now = nullptr;
    if (focus == QLatin1String("window"))
        now = window.get();
    else if (focus == QLatin1String("child"))
        now = Output()->findChild<QPlainTextEdit*>();
    else if (focus == QLatin1String("host"))
        now = hostField;

    auto dock = [](bool docked) {
        // The host is asked for floating, the opposite of docked, hence the reversed flag:
        // dock(true) sends 0.
        return RunMel(QStringLiteral("workspaceControl -e -floating %1 TolvaneEditor2Window").arg(docked ? 0 : 1)).ok;
    };
    if (!c.enabledBefore) { // the focus went out once while docked
        ASSERT_TRUE(dock(true));
        // The slot is called directly, so the test needs no real focus and no active window. While
        // docked, focus going to the host field takes the shortcuts away.
        window->OnApplicationFocusChanged(nullptr, hostField);
    }
    // Set after the removal, because the removal works just while docked. FloatingRestoresWhatever
    // thus starts docked, loses its shortcuts, and then floats.
    ASSERT_TRUE(dock(c.docked));
    QAction* save = Action(QStringLiteral("Save"));
    ASSERT_EQ(IsWorkspaceControlFloating(), !c.docked);
    // Floating by itself does not bring the shortcuts back; they stay empty until the next focus
    // change, which is the call under test.
    ASSERT_EQ(save->shortcuts().isEmpty(), !c.enabledBefore);

    window->OnApplicationFocusChanged(nullptr, now);
    EXPECT_EQ(save->shortcut(), c.enabledAfter ? QKeySequence(QKeySequence::Save) : QKeySequence());
    // A Qt parent deletes its children. Taking the window out of the control leaves the fixture's
    // pointer as its one owner, so it is not deleted twice.
    window->setParent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Focus, FocusTest,
                         ::testing::Values(FocusCase{"DockedFocusToHostRemoves", true, "host", true, false},
                                           FocusCase{"DockedFocusToNothingRemoves", true, "none", true, false},
                                           FocusCase{"DockedFocusToChildKeeps", true, "child", true, true},
                                           FocusCase{"DockedFocusBackToChildRestores", true, "child", false, true},
                                           FocusCase{"DockedFocusBackToWindowRestores", true, "window", false, true},
                                           FocusCase{"DockedStillOutsideStaysOff", true, "host", false, false},
                                           FocusCase{"FloatingFocusToHostKeeps", false, "host", true, true},
                                           FocusCase{"FloatingRestoresWhatever", false, "host", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Output menu switches ----------------------------------------------------------

TEST_F(ViewsTest, SuppressChecksFollowTheSettingsWhoeverChangesThem)
{
    MakeWindow();
    QAction* info = Action(QStringLiteral("Suppress Info Messages"));
    info->trigger();
    EXPECT_TRUE(Settings.outputSuppressInfo);
    EXPECT_TRUE(info->isChecked());
    info->trigger();
    EXPECT_FALSE(Settings.outputSuppressInfo);
    EXPECT_FALSE(info->isChecked());

    // The host command's edit changes the setting and asks for the update.
    Settings.outputSuppressErrors = true;
    // Writing the setting does not touch the menu; this call brings the check marks into line, so
    // code that changes a setting from elsewhere has to make it.
    window->UpdateOutputBlockVisiblity();
    EXPECT_TRUE(Action(QStringLiteral("Suppress Error Messages"))->isChecked());
    EXPECT_FALSE(Action(QStringLiteral("Suppress Warning Messages"))->isChecked());
}

TEST_F(ViewsTest, SuppressingInfoHidesTheInfoAlreadyInTheOutput)
{
    MakeWindow();
    window->AppendToOutput(QStringLiteral("// Info: shown then hidden //\n"), 2);
    window->AppendToOutput(QStringLiteral("plain line\n"), 1);
    auto* view = Output()->findChild<OutputTextEdit*>();
    // Appended text may still be waiting in the view's buffer. Flushing puts it into the document,
    // where the blocks can be searched.
    view->FlushOutput();
    // Gives the visibility of the first block containing the text, and false when there is none.
    // The assertion before the switch is therefore needed: it shows the line is present, so a
    // later false means hidden and not missing.
    auto visibleBlockWith = [view](const QString& text) {
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            if (block.text().contains(text))
                return block.isVisible();
        }
        return false;
    };
    ASSERT_TRUE(visibleBlockWith(QStringLiteral("shown then hidden")));
    Action(QStringLiteral("Suppress Info Messages"))->trigger();
    EXPECT_FALSE(visibleBlockWith(QStringLiteral("shown then hidden")));
    // A line of another kind stays visible, so the switch filters by message kind and does not
    // blank the whole output.
    EXPECT_TRUE(visibleBlockWith(QStringLiteral("plain line")));
}

TEST_F(ViewsTest, FontSizeCommandsActOnTheFocusedKind)
{
    MakeWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* output = Output()->findChild<QPlainTextEdit*>();
    output->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), output);
    Action(QStringLiteral("Increase Font Size"))->trigger();
    Action(QStringLiteral("Increase Font Size"))->trigger();
    // Two steps give exactly 2, and the editor zoom stays at 0, since the two kinds keep separate
    // counters.
    EXPECT_EQ(Settings.outputZoom, 2);
    EXPECT_EQ(Settings.codeEditorZoom, 0);
    Action(QStringLiteral("Reset Font Size"))->trigger();
    EXPECT_EQ(Settings.outputZoom, 0);

    // A side bar field is neither a code editor nor the output, so the command has nothing to act
    // on. Had it picked either kind, that zoom would now be -1.
    Side()->findChild<QLineEdit*>()->setFocus();
    Action(QStringLiteral("Decrease Font Size"))->trigger();
    EXPECT_EQ(Settings.outputZoom, 0);
    EXPECT_EQ(Settings.codeEditorZoom, 0);
}

TEST_F(ViewsTest, WhitespaceAndWordWrapFlipTheirSettings)
{
    MakeWindow();
    Action(QStringLiteral("Toggle Render Whitespaces"))->trigger();
    EXPECT_TRUE(Settings.renderWhitespace);
    // Spaces and line ends have separate settings, and this action flips the first and leaves the
    // second.
    EXPECT_FALSE(Settings.renderEndOfLine);
    Action(QStringLiteral("Toggle Word Wrap"))->trigger();
    EXPECT_TRUE(Settings.wordWrapEnabled);
}

} // namespace

namespace {

// Font sizes and dialogs over real editors ------------------------------------------

class EditorViewsTest : public TolvaneEditorTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because MakeWindow and AddEditor rely on what it prepares.
        TolvaneEditorTest::SetUp();
        MakeWindow();
        // One editor goes in each of two groups, so both are on screen together and a change meant
        // for all editors can be told from one that reaches just the focused editor.
        first = AddEditor(0, QStringLiteral("print \"one\";"));
        second = AddEditor(1, QStringLiteral("print \"two\";"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Focus goes to the first editor after the window is active. The font and path commands
        // choose their target by focus, so each test starts from this known point.
        first->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), first);
    }

    CodeEditor* first = nullptr;
    CodeEditor* second = nullptr;
};

TEST_F(EditorViewsTest, IncreaseInAnEditorGrowsEveryEditorAndLeavesTheOutput)
{
    // The starting sizes are read and not fixed here, so the test checks the step of one point
    // whatever the default font is.
    const int size = first->font().pointSize();
    const int outputSize = Output()->findChild<QPlainTextEdit*>()->font().pointSize();
    // A real key press is sent, so the shortcut on the action is tested along with the command
    // behind it.
    QTest::keyClick(first, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Settings.codeEditorZoom, 1);
    EXPECT_EQ(first->font().pointSize(), size + 1);
    EXPECT_EQ(second->font().pointSize(), size + 1);
    EXPECT_EQ(Settings.outputZoom, 0);
    EXPECT_EQ(Output()->findChild<QPlainTextEdit*>()->font().pointSize(), outputSize);
}

TEST_F(EditorViewsTest, ADecreaseAfterTheLargestSizeShrinksAtOnce)
{
    // The numbers below hold just for a 9 point base: 9 plus a zoom of 15 is the limit of 24.
    ASSERT_EQ(Settings.codeEditorFont.pointSize(), 9);
    QAction* increase = Action(QStringLiteral("Increase Font Size"));
    // Twenty steps from 9 would reach 29, well past the limit. If the zoom had counted on to 20,
    // one decrease would give 19 and the font would still sit at 24, so the user would see no
    // change.
    for (int i = 0; i < 20; ++i)
        increase->trigger();
    // The editors stop at 24 points and keep the zoom that gives it.
    EXPECT_EQ(Settings.codeEditorZoom, 15);
    EXPECT_EQ(first->font().pointSize(), 24);
    Action(QStringLiteral("Decrease Font Size"))->trigger();
    EXPECT_EQ(Settings.codeEditorZoom, 14);
    EXPECT_EQ(first->font().pointSize(), 23);
    EXPECT_EQ(second->font().pointSize(), 23);
}

TEST_F(EditorViewsTest, ResetInAnEditorResetsOnlyTheEditorZoom)
{
    // A nonzero output zoom put in beforehand, so that a reset touching both kinds would show.
    Settings.outputZoom = 3;
    Action(QStringLiteral("Increase Font Size"))->trigger();
    Action(QStringLiteral("Reset Font Size"))->trigger();
    EXPECT_EQ(Settings.codeEditorZoom, 0);
    EXPECT_EQ(Settings.outputZoom, 3);
}

TEST_F(EditorViewsTest, InsertPathPutsTheChosenPathAtTheCursor)
{
    // The path goes in at the cursor, so the cursor is put at the end to make the resulting text
    // predictable.
    first->moveCursor(QTextCursor::End);
    // The answer stands in for the user: it gets the dialog, fills in the field, and its return
    // value becomes the dialog's result.
    prompts.answers.append([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("pathEdit"))->setText(QStringLiteral("/scripts/tool.mel"));
        return int(QDialog::Accepted);
    });
    Action(QStringLiteral("Insert Path..."))->trigger();
    ASSERT_EQ(prompts.runs.size(), 1);
    EXPECT_EQ(prompts.runs[0].className, QStringLiteral("InsertPathDialog"));
    EXPECT_EQ(first->toPlainText(), QStringLiteral("print \"one\";/scripts/tool.mel"));

    // Cancelled, or asked with the focus outside an editor: nothing changes.
    Action(QStringLiteral("Insert Path..."))->trigger();
    Output()->findChild<QPlainTextEdit*>()->setFocus();
    Action(QStringLiteral("Insert Path..."))->trigger();
    // Three triggers in all but two dialogs: the second trigger ran one with no answer queued, and
    // the third, with the focus in the output, opened none.
    EXPECT_EQ(prompts.runs.size(), 2);
    EXPECT_EQ(first->toPlainText(), QStringLiteral("print \"one\";/scripts/tool.mel"));
}

TEST_F(EditorViewsTest, WordWrapReshowsTheCurrentEditorsOnlyWithScrollBeyondTheEnd)
{
    int shows = 0;
    struct ShowCounter : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Counts Show events and returns false, so the editor still handles the event as
            // usual. Returning true would swallow it and change what is being tested.
            if (event->type() == QEvent::Show)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &shows;
    // The filter watches the editor without the focus, so the count shows that the current editor
    // of another group is reshown too.
    second->installEventFilter(&counter);
    window->ToggleWordWrap();
    EXPECT_EQ(shows, 0);
    Settings.codeEditorScrollBeyondLastLine = true;
    window->ToggleWordWrap();
    // Exactly one show: the editor is hidden and shown again once. It must also end visible, which
    // the next check covers.
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(second->isVisible());
}

} // namespace

namespace {

// Preferences ---------------------------------------------------------------------

TEST_F(ViewsTest, PreferencesMinimumSizeFollowsTheHostScale)
{
    // The minimum is 620 by 480 times the scale: at 1.5 that is 930 by 720, at 1.25 it is 775 by
    // 600.
    const struct {
        double scale;
        QSize minimum;
    } cases[] = {{1.0, {620, 480}}, {1.5, {930, 720}}, {1.25, {775, 600}}};
    MakeWindow(false);
    for (const auto& c : cases) {
        // The scale is changed between dialogs of the same window, so it has to be read each time
        // a dialog is made and not kept from the first.
        HostDpiScale = c.scale;
        window->ShowPreferencesDialog();
        ASSERT_FALSE(prompts.runs.isEmpty());
        EXPECT_EQ(prompts.runs.last().className, QStringLiteral("PreferencesDialog"));
        EXPECT_EQ(prompts.runs.last().minimumSize, c.minimum) << c.scale;
    }
}

TEST_F(ViewsTest, PreferencesOpenOnTheAskedPageThenOnTheLastShown)
{
    MakeWindow(false);
    QList<PreferencePage> opened;
    auto record = [&opened](PreferencePage leaveOn) {
        // The page is captured by value because the returned function runs later, after record has
        // returned; the list is captured by reference so that all three answers write to the same
        // one.
        return [&opened, leaveOn](QDialog* dialog) {
            auto* preferences = qobject_cast<PreferencesDialog*>(dialog);
            opened.append(preferences->CurrentPage());
            preferences->SetCurrentPage(leaveOn);
            return int(QDialog::Rejected);
        };
    };
    // Each answer notes the page it finds and then leaves the dialog on another. The first opens
    // on General and is left on Mel; the second is asked for Keyboard, which beats the remembered
    // Mel, and is left on Pylint; the third asks for nothing and gets Pylint.
    prompts.answers = {record(PageMel), record(PagePylint), record(PageGeneral)};
    window->ShowPreferencesDialog(); // never closed before: the first page
    emit window->findChild<ActivityBar*>()->EditPreferencesSelected(PageKeyboard);
    Action(QStringLiteral("Preferences..."))->trigger();
    EXPECT_EQ(opened, (QList<PreferencePage>{PageGeneral, PageKeyboard, PagePylint}));
}

TEST_F(ViewsTest, AppliedPreferencesReachTheWidgetsAndTheFiles)
{
    QTemporaryDir pylintDir;
    ASSERT_TRUE(pylintDir.isValid());
    MakeWindow(false);
    const struct {
        const char* path;
        bool enabled;
        // Whether pylintEnabled is still true afterwards. Applying turns it off when there is no
        // usable path, so it can differ from the value put in.
        bool stays;
        const char* error;
    } cases[] = {
        {"", true, false, nullptr},
        {"/no/such/pylint", true, false, "Pylint path not found: /no/such/pylint"},
        {"/no/such/pylint", false, false, nullptr},
        {"folder", true, true, nullptr}, // a folder counts as there
        {"", false, false, nullptr},
    };
    for (const auto& c : cases) {
        // The temporary folder's path is known just at run time, so the table holds the word
        // "folder" as a marker for it.
        Settings.pylintPath =
            QString::fromLatin1(c.path) == QLatin1String("folder") ? pylintDir.path() : QString::fromLatin1(c.path);
        Settings.pylintEnabled = c.enabled;
        // Messages from the row before are dropped, so each row is compared with its own messages
        // alone.
        te2host::ClearRecordedMessages();
        prompts.answers.append([](QDialog* dialog) {
            // Emitting Modified does what an edit in the dialog would do and gets the settings
            // applied while the dialog is still open.
            emit qobject_cast<PreferencesDialog*>(dialog)->Modified();
            return int(QDialog::Accepted);
        });
        window->ShowPreferencesDialog();
        EXPECT_EQ(Settings.pylintEnabled, c.stays) << c.path;
        const std::vector<std::string> errors = te2test::ErrorMessages();
        if (c.error)
            EXPECT_EQ(errors, std::vector<std::string>{std::string("[TolvaneEditor2] ") + c.error}) << c.path;
        else
            EXPECT_TRUE(errors.empty()) << c.path;
        // Pylint turned off for want of a path says so, once.
        const bool pathless = c.enabled && !*c.path;
        EXPECT_EQ(te2test::MessageTexts(MCommandMessage::kWarning),
                  pathless ? std::vector<std::string>{"[TolvaneEditor2] Pylint is enabled but its path is not set"}
                           : std::vector<std::string>())
            << c.path;
    }
    EXPECT_TRUE(QFile::exists(QDir(ConfigDir()).filePath(QStringLiteral("tolvaneEditor2.ini"))));
}

TEST_F(ViewsTest, PylintEnabledWithoutAPathSaysSoOnceWhenApplied)
{
    // As a settings file edited by hand leaves it, when the window applies it.
    Settings.pylintPath.clear();
    Settings.pylintEnabled = true;
    te2host::ClearRecordedMessages();
    // Building the window applies the settings, so the warning comes without any dialog and
    // without the window being shown.
    MakeWindow(false);
    EXPECT_FALSE(Settings.pylintEnabled);
    EXPECT_EQ(te2test::MessageTexts(MCommandMessage::kWarning),
              std::vector<std::string>{"[TolvaneEditor2] Pylint is enabled but its path is not set"});

    te2host::ClearRecordedMessages();
    // The first apply switched Pylint off, so this one finds nothing to complain about. That
    // changed setting is what keeps the warning from being repeated.
    window->ApplyPreferences();
    EXPECT_TRUE(te2test::MessageTexts(MCommandMessage::kWarning).empty()) << "said once";
}

} // namespace
