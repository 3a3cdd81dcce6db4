// The editor window's frame in a fresh stand-in Maya: what construction
// builds, the actions and their shortcuts, the menu tree and what the menus
// adjust as they open, the requests of the window's children, output from
// other threads, the group lookups, and Maya's main window going first.
#include <functional>
#include <thread>

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "dialogs/AboutDialog.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/GoToWidget.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "panels/ActivityBar.h"
#include "panels/PanelGroup.h"
#include "panels/SideBar.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/HostUi.h"
#include "support/HostMessages.h"
#include "support/MelRun.h"
#include "support/ReferenceListing.h"
#include "te2host/StandIn.h"

namespace {

using FrameTest = TolvaneEditorTest;

// Construction ------------------------------------------------------------------

TEST_F(FrameTest, UserBindingsSitOnTheActionsAfterConstruction)
{
    {
        // The inner scope matters: QSettings writes its values out when it is destroyed, and the
        // file has to be complete before the window is built.
        QSettings ini(ConfigDir() + QStringLiteral("/tolvaneEditor2_bindings.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("user_bindings/toggleOutput"), QStringList{QStringLiteral("Ctrl+Alt+J")});
    }
    MakeWindow(false);
    // Three cases: an action bound in the file has the user's keys, Save is not in the file and
    // keeps its default, and Clear Items has neither.
    EXPECT_EQ(Action(QStringLiteral("Toggle Output"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+J")));
    EXPECT_EQ(Action(QStringLiteral("Save"))->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_TRUE(Action(QStringLiteral("Clear Items"))->shortcuts().isEmpty());
}

TEST_F(FrameTest, BuildsTheLayoutTopToBottomAndTheSplittersByTheSettings)
{
    MakeWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tolvane Editor 2"));
    EXPECT_EQ(window->objectName(), QStringLiteral("TolvaneEditor2"));
    EXPECT_TRUE(window->testAttribute(Qt::WA_DontCreateNativeAncestors));

    QLayout* layout = window->layout();
    ASSERT_EQ(layout->count(), 3);
    EXPECT_EQ(layout->itemAt(0)->widget(), window->findChild<QMenuBar*>());
    // The middle row is a nested layout rather than a widget, hence layout() here and widget() for
    // the rows around it.
    QLayout* central = layout->itemAt(1)->layout();
    ASSERT_NE(central, nullptr);
    EXPECT_EQ(central->itemAt(0)->widget(), window->findChild<ActivityBar*>());
    EXPECT_EQ(central->itemAt(1)->widget(), SideBarSplitter());
    EXPECT_EQ(layout->itemAt(2)->widget(), window->findChild<StatusBar*>());

    const QList<CodeEditorGroup*> groups = Groups();
    ASSERT_EQ(groups.size(), 3);
    for (int id = 0; id < 3; ++id) {
        // Right after construction a group's id equals its position; the tests that index Groups()
        // by number build on this.
        EXPECT_EQ(groups[id]->GetId(), id);
        EXPECT_EQ(groups[id]->minimumSize(), QSize(100, 100));
    }
    EXPECT_EQ(CodeEditorSplitter()->orientation(), Qt::Horizontal);
    EXPECT_FALSE(CodeEditorSplitter()->childrenCollapsible());

    EXPECT_EQ(OutputSplitter()->orientation(), Qt::Vertical);
    // With the default settings the output lies above the editors and the side bar to their left;
    // the next test flips each of these choices.
    EXPECT_EQ(OutputSplitter()->widget(0), Output());
    EXPECT_EQ(OutputSplitter()->widget(1), CodeEditorSplitter());
    EXPECT_EQ(Output()->minimumHeight(), 100);
    EXPECT_TRUE(OutputSplitter()->styleSheet().contains(QStringLiteral("height: 1px")));

    EXPECT_EQ(SideBarSplitter()->widget(0), Side());
    EXPECT_EQ(SideBarSplitter()->widget(1), OutputSplitter());
    // Only the side bar may be dragged shut. The flag belongs to a splitter index, so it has to be
    // set for whichever side the bar is on.
    EXPECT_TRUE(SideBarSplitter()->isCollapsible(0));
    EXPECT_FALSE(SideBarSplitter()->isCollapsible(1));
    // Compared as literal text, so the two spaces after the colon are part of what must match.
    EXPECT_TRUE(SideBarSplitter()->styleSheet().contains(QStringLiteral("width:  0px")));
}

TEST_F(FrameTest, SettingsPlaceTheAreasWhenTheWindowIsBuilt)
{
    // Each of the four values is the opposite of what the default layout in the test above shows,
    // and all are set before the constructor places the areas.
    Settings.codeEditorOrientVertical = true;
    Settings.outputOrientVertical = false;
    Settings.outputTopLeft = false;
    Settings.sideBarLeft = false;
    MakeWindow(false);
    EXPECT_EQ(CodeEditorSplitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(OutputSplitter()->orientation(), Qt::Horizontal);
    EXPECT_EQ(OutputSplitter()->widget(0), CodeEditorSplitter());
    EXPECT_EQ(OutputSplitter()->widget(1), Output());
    EXPECT_EQ(SideBarSplitter()->widget(0), OutputSplitter());
    EXPECT_EQ(SideBarSplitter()->widget(1), Side());
    // The collapsible side has moved to index 1 along with the side bar.
    EXPECT_TRUE(SideBarSplitter()->isCollapsible(1));
    EXPECT_FALSE(SideBarSplitter()->isCollapsible(0));
    QLayout* central = window->layout()->itemAt(1)->layout();
    // The activity bar changes sides too and stays at the outer edge, next to the side bar.
    EXPECT_EQ(central->itemAt(0)->widget(), SideBarSplitter());
    EXPECT_EQ(central->itemAt(1)->widget(), window->findChild<ActivityBar*>());
    // The action names the move still possible, so with the bar on the right it reads Left; the
    // default window has it as Move Side Bar Right.
    EXPECT_EQ(Action(QStringLiteral("Move Side Bar Left"))->statusTip(), QStringLiteral("Move Side Bar Left"));
}

TEST_F(FrameTest, TheActiveGroupIndexKeepsOnlyAPositionThatHoldsAGroup)
{
    // One naming no group falls back to the first, so that new buffers and
    // opened files have a group to go to.
    const struct {
        int saved;
        // The three groups hold positions 0 to 2, so 3 is the first index past the end and falls
        // back to 0, just as the negative ones do.
        int kept;
    } cases[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 0}, {-7, 0}};
    for (const auto& c : cases) {
        Settings.activeTabViewIndex = c.saved;
        // Each turn replaces the last window. MakeWindow clears the saved tabs but leaves the
        // index, so the value just set is what the constructor sees.
        MakeWindow(false);
        EXPECT_EQ(Settings.activeTabViewIndex, c.kept) << c.saved;
    }
}

TEST_F(FrameTest, ShowsMayasHistoryOnce)
{
    // Reported while no window exists, so the text can only come from the history. A count of 0
    // would mean the history was missed, 2 that it was added twice.
    te2host::ReportOutput(1, "before the window;\n");
    MakeWindow();
    auto* view = Output()->findChild<QPlainTextEdit*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->toPlainText().count(QStringLiteral("before the window;")), 1);
}

// Actions -----------------------------------------------------------------------

TEST_F(FrameTest, MakesEveryActionEnabledUncheckedAndOnTheWindow)
{
    MakeWindow(false);
    const QList<QAction*> actions = window->actions();
    // An action added to or taken from the window changes this number, which then has to be
    // updated with it.
    EXPECT_EQ(actions.size(), 108);
    for (QAction* action : actions) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        EXPECT_EQ(action->parent(), window.get());
        EXPECT_TRUE(action->icon().isNull());
        // This action takes its check mark from a setting and has its own test below; the others
        // start unchecked.
        if (action->text() != QLatin1String("Revert Module State on Execute"))
            EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
    }
}

// One action's expected look. The text is also the key by which the action is found, so it must
// belong to a single action; the two named Replace are tested apart for that reason.
struct ActionRowCase {
    const char* text;
    // Kept apart from the text because the two can differ: Save As... has a tip without the dots.
    const char* statusTip;
    const char* shortcut; // the first; empty for none
    bool checkable;
};

// GoogleTest finds this overload by the argument's type and prints the action's text in its
// messages instead of the struct's bytes.
void PrintTo(const ActionRowCase& c, std::ostream* out) { *out << c.text; }

class ActionRowTest : public TolvaneEditorTest, public ::testing::WithParamInterface<ActionRowCase> {};

TEST_P(ActionRowTest, HasItsStatusTipShortcutAndCheckability)
{
    const ActionRowCase& c = GetParam();
    MakeWindow(false);
    QAction* action = Action(QString::fromUtf8(c.text));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->statusTip(), QString::fromUtf8(c.statusTip));
    // PortableText spells the keys alike on every platform. An action without a shortcut gives an
    // empty string, which matches the empty field of its row.
    EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(c.shortcut));
    EXPECT_EQ(action->isCheckable(), c.checkable);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ActionRowTest,
    ::testing::Values(ActionRowCase{"New...", "New Buffer", "Ctrl+N", false},
                      ActionRowCase{"Move Line Up", "Move Line Upt", "Alt+Up", false},
                      ActionRowCase{"Save As...", "Save As", "", false},
                      ActionRowCase{"Add Folder to Workspace...", "Add Folder to Workspace", "", false},
                      ActionRowCase{"Clear Items", "Clear Items", "", false},
                      ActionRowCase{"Execute", "Execute", "Ctrl+Return", false},
                      ActionRowCase{"Execute Alt", "Execute Alt", "", false},
                      ActionRowCase{"Echo All", "Echo All", "", true},
                      ActionRowCase{"Suppress Command Results", "Suppress Command Results", "", true},
                      ActionRowCase{"Hide Activity Bar", "Hide Activity Bar", "", false},
                      ActionRowCase{"Move Side Bar Right", "Move Side Bar Right", "", false},
                      ActionRowCase{"Toggle Render Whitespaces", "Toggle Render Whitespaces", "", false},
                      ActionRowCase{"About...", "About", "", false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so Save As... becomes SaveAs.
        // The names left over must still differ: Execute and Execute Alt give Execute and
        // ExecuteAlt.
        QString name = QString::fromUtf8(info.param.text);
        name.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
        return name.toStdString();
    });

TEST_F(FrameTest, TwoReplaceActionsStayApartByTheirBindings)
{
    MakeWindow(false);
    // The text alone cannot tell these two apart, so they are taken in the order the window holds
    // them; the first is the one with Ctrl+H.
    const QList<QAction*> replaces = Actions(QStringLiteral("Replace"));
    ASSERT_EQ(replaces.size(), 2);
    EXPECT_EQ(replaces[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
    EXPECT_TRUE(replaces[1]->shortcut().isEmpty());
}

TEST_F(FrameTest, VerbosityActionsAreExclusiveAndRevertOnExecuteFollowsItsSetting)
{
    // Set before the window is built, since no menu is opened here that could bring the check mark
    // up to date later.
    Settings.pythonRevertModuleStateOnExecute = true;
    MakeWindow(false);
    QAction* echoAll = Action(QStringLiteral("Echo All"));
    QActionGroup* group = echoAll->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    // The list comparison also fixes the order, Echo All, Normal, Minimal, and shows that no other
    // action shares the group.
    EXPECT_EQ(group->actions(),
              (QList<QAction*>{echoAll, Action(QStringLiteral("Normal")), Action(QStringLiteral("Minimal"))}));
    EXPECT_TRUE(Action(QStringLiteral("Revert Module State on Execute"))->isChecked());
}

TEST_F(FrameTest, AnActionInNoMenuWorksThroughItsShortcut)
{
    // The window is shown here, unlike in most tests around it, because Qt matches a shortcut only
    // for a window that can receive keys.
    MakeWindow();
    QAction* toggleOutput = Action(QStringLiteral("Toggle Output"));
    // The spy shows that the key fired the action just once, the setting that its slot ran. A
    // second firing would toggle the output back.
    QSignalSpy triggered(toggleOutput, &QAction::triggered);
    QTest::keyClick(window.get(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_FALSE(Settings.outputVisible);
}

// Menus -------------------------------------------------------------------------

void ListMenu(const QMenu* menu, int depth, QString& out)
{
    // Each level adds two spaces: a menu at depth 1 has its title indented by two and its items by
    // four.
    const QString indent(depth * 2, QLatin1Char(' '));
    out += indent + menu->title() + QStringLiteral(" >")
           + (menu->isTearOffEnabled() ? QStringLiteral(" tear-off") : QString()) + u'\n';
    for (QAction* action : menu->actions()) {
        // Submenus are told apart first and listed through recursion, so their title line takes
        // the place of an item line.
        if (action->menu())
            ListMenu(action->menu(), depth + 1, out);
        else if (action->isSeparator())
            out += indent + QStringLiteral("  —\n");
        else
            out += indent + QStringLiteral("  ") + action->text() + u'\n';
    }
}

TEST_F(FrameTest, MenuTreeMatchesItsListing)
{
    MakeWindow(false);
    QString listing;
    // No menu is opened before the listing, so the texts are those that construction leaves, not
    // those a menu sets as it opens.
    for (QAction* action : window->findChild<QMenuBar*>()->actions())
        ListMenu(action->menu(), 0, listing);
    // The whole tree is compared with a stored listing, so a deliberate change to a menu needs the
    // same change in that text file.
    EXPECT_TRUE(MatchesReferenceListing(listing, TestDataPath(QStringLiteral("mainwindow/window_menus.txt"))));
}

QMenu* Menu(QMenuBar* bar, const QString& path)
{
    // Goes down one level for each part of the path. For Output/Verbosity the first pass finds
    // Output among the bar's actions, the second finds Verbosity among the actions of Output.
    QList<QAction*> actions = bar->actions();
    QMenu* menu = nullptr;
    for (const QString& title : path.split(u'/')) {
        // Cleared at every level, so a title that is not found gives null instead of the parent
        // menu found before it.
        menu = nullptr;
        for (QAction* action : actions) {
            if (action->menu() && action->menu()->title() == title)
                menu = action->menu();
        }
        if (!menu)
            return nullptr;
        actions = menu->actions();
    }
    return menu;
}

TEST_F(FrameTest, FindInFilesReadsSearchInTheViewMenuAndFindInFilesInTheEditMenu)
{
    MakeWindow(false);
    QMenuBar* bar = window->findChild<QMenuBar*>();
    // The pointer is fetched once, at the start: after the View menu renames the action, a lookup
    // by its old text would find nothing.
    QAction* findInFiles = Action(QStringLiteral("Find in Files"));
    ASSERT_NE(findInFiles, nullptr);
    // Emitting the signal runs what the menu does on opening without putting a popup on the
    // screen.
    emit Menu(bar, QStringLiteral("View"))->aboutToShow();
    EXPECT_EQ(findInFiles->text(), QStringLiteral("Search"));
    EXPECT_EQ(findInFiles->statusTip(), QStringLiteral("Search"));
    // Both menus change the same action, so each has to set its own wording every time; the Edit
    // menu must undo what the View menu left.
    emit Menu(bar, QStringLiteral("Edit"))->aboutToShow();
    EXPECT_EQ(findInFiles->text(), QStringLiteral("Find in Files"));
    EXPECT_EQ(findInFiles->statusTip(), QStringLiteral("Find in Files"));
}

TEST_F(FrameTest, VerbosityMenuChecksWhatTheOutputPanelShows)
{
    MakeWindow(false);
    QMenu* verbosity = Menu(window->findChild<QMenuBar*>(), QStringLiteral("Output/Verbosity"));
    ASSERT_NE(verbosity, nullptr);
    auto* combo = Output()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // In the order of the combo box entries, so that index i of the box belongs to name i.
    const char* const names[] = {"Echo All", "Normal", "Minimal"};
    // Each index differs from the one before it and all three actions are checked after every
    // change, so a mark left over from the last turn is noticed.
    for (int index : {2, 0, 1}) {
        combo->setCurrentIndex(index);
        emit verbosity->aboutToShow();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Action(QString::fromLatin1(names[i]))->isChecked(), i == index) << index << " " << names[i];
    }
}

TEST_F(FrameTest, OutputMenuChecksTheSuppressActionsFromTheSettings)
{
    MakeWindow(false);
    // Changed after construction, so the marks are right only if the menu reads the settings as it
    // opens. The two left alone show that each action follows its own setting.
    Settings.outputSuppressWarnings = true;
    Settings.outputSuppressResults = true;
    emit Menu(window->findChild<QMenuBar*>(), QStringLiteral("Output"))->aboutToShow();
    EXPECT_FALSE(Action(QStringLiteral("Suppress Info Messages"))->isChecked());
    EXPECT_TRUE(Action(QStringLiteral("Suppress Warning Messages"))->isChecked());
    EXPECT_FALSE(Action(QStringLiteral("Suppress Error Messages"))->isChecked());
    EXPECT_TRUE(Action(QStringLiteral("Suppress Command Results"))->isChecked());
}

// Requests of the window's children ---------------------------------------------

struct WireCase {
    const char* name;
    const char* sender; // "group1", "output", "sideBar", "activityBar", "statusBar"
    const char* signal; // invoked with `argument` when it takes one
    // Negative for a signal without a parameter. Otherwise it becomes a bool, except for
    // ViewChangeRequested, where it is the view to show.
    int argument;
    // Asked right after the signal, with no event processing in between, so the window has to
    // react at once.
    std::function<bool()> effect; // what the window did
};

TEST_F(FrameTest, ChildrenReachTheWindowsSlots)
{
    MakeWindow();
    // The rows run in order on one window, and some build on earlier ones: the output zoom goes
    // from 0 to 1 in one row, and the next expects 0 because it steps back from that 1.
    const WireCase cases[] = {
        {"status bar hides itself", "statusBar", "StatusBarVisibilityChangeRequested", 0,
         [&] { return !Settings.statusBarVisible && Action(QStringLiteral("Show Status Bar")); }},
        {"activity bar hides itself", "activityBar", "ActivityBarVisibilityChangeRequested", 0,
         [&] { return !Settings.activityBarVisible && Action(QStringLiteral("Show Activity Bar")); }},
        {"side bar hides itself", "sideBar", "SideBarVisibilityChangeRequested", 0,
         [&] { return !Settings.sideBarVisible; }},
        {"side bar asks for a view", "sideBar", "ViewChangeRequested", ViewQuickHelp,
         [&] { return Side()->CurrentView() == ViewQuickHelp; }},
        {"output zoom in", "output", "IncreaseOutputFontSizeRequested", -1, [&] { return Settings.outputZoom == 1; }},
        {"output zoom out", "output", "DecreaseOutputFontSizeRequested", -1, [&] { return Settings.outputZoom == 0; }},
        {"log file state", "output", "WriteToFileUpdated", 1,
         [&] { return Action(QStringLiteral("Write Output to File"))->isChecked(); }},
        {"editor zoom in", "group1", "IncreaseFontSizeRequested", -1, [&] { return Settings.codeEditorZoom == 1; }},
        {"editor zoom out", "group2", "DecreaseFontSizeRequested", -1, [&] { return Settings.codeEditorZoom == 0; }},
    };
    for (const WireCase& c : cases) {
        QObject* sender = nullptr;
        const QString from = QString::fromLatin1(c.sender);
        if (from.startsWith(QLatin1String("group")))
            sender = Groups()[from.back().digitValue()];
        else if (from == QLatin1String("output"))
            sender = Output();
        else if (from == QLatin1String("sideBar"))
            sender = Side();
        else if (from == QLatin1String("activityBar"))
            sender = window->findChild<ActivityBar*>();
        else
            sender = window->findChild<StatusBar*>();
        bool invoked = false;
        if (c.argument < 0) {
            // Signals can be called by name like other methods of the meta-object, which lets the
            // test send them from outside the class.
            invoked = QMetaObject::invokeMethod(sender, c.signal);
        } else if (QString::fromLatin1(c.signal) == QLatin1String("ViewChangeRequested")) {
            // The argument's type is part of the match, so the number has to be passed as a
            // SideBarView; as a bool it would not find this signal.
            invoked = QMetaObject::invokeMethod(sender, c.signal, Q_ARG(SideBarView, SideBarView(c.argument)));
        } else {
            invoked = QMetaObject::invokeMethod(sender, c.signal, Q_ARG(bool, c.argument != 0));
        }
        // invokeMethod returns false when the sender has no such signal, so a renamed one stops
        // the test here and is not mistaken for a missing effect.
        ASSERT_TRUE(invoked) << c.name;
        EXPECT_TRUE(c.effect()) << c.name;
    }
}

TEST_F(FrameTest, EveryRowOfTheActionAndWiringTablesResolvesOnTheWindow)
{
    // These two ask the class itself and need no window; the messages checked below cover what
    // building one reports.
    EXPECT_EQ(TolvaneEditor::UnresolvedActionSlots(), QStringList());
    EXPECT_EQ(TolvaneEditor::UnresolvedWires(), QStringList());
    // Takes away the messages from before, so that the loop sees those of this window's
    // construction.
    te2test::TakeMessages();
    MakeWindow(false);
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // just for errors that begin with the editor's prefix. Errors of other origin are let through.
    for (const std::string& error : te2test::ErrorMessages())
        EXPECT_NE(error.rfind("[TolvaneEditor2] ", 0), 0u) << error;
}

// Every action of every menu, in menu order.
void CollectMenuActions(const QMenu* menu, QList<QAction*>& actions)
{
    // Goes into a submenu at the place where it stands, which keeps the order a user sees. An
    // action that sits in two menus is collected twice.
    for (QAction* action : menu->actions()) {
        if (action->menu())
            CollectMenuActions(action->menu(), actions);
        else if (!action->isSeparator())
            actions << action;
    }
}

TEST_F(FrameTest, EveryMenuCommandRunsAndTheDialogsAndPopupsShow)
{
    MakeWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Gives the commands a current editor with text to work on.
    CodeEditor* editor = AddEditor(0, QStringLiteral("print 1;\nprint 2;\n"));
    ASSERT_NE(editor, nullptr);

    // What the command's own dialog or view shows.
    struct Effect {
        const char* text;
        std::function<bool()> happened;
    };
    // Filled in while the dialog is being answered, the one moment the test can reach it; the
    // effects are checked after it has closed.
    QString aboutTitle;
    QWidget* aboutParent = nullptr;
    // Looks at the last dialog only. The list is emptied before each command, so a dialog from an
    // earlier one cannot count.
    const auto ran = [&](const char* className) {
        return !prompts.runs.isEmpty() && prompts.runs.last().className == QLatin1String(className);
    };
    const Effect effects[] = {
        {"About...",
         [&] {
             return ran("AboutDialog") && aboutTitle == QLatin1String("About Tolvane Editor 2")
                    && aboutParent == window.get();
         }},
        {"Preferences...", [&] { return ran("PreferencesDialog"); }},
        {"Insert Path...", [&] { return ran("InsertPathDialog"); }},
        {"Go to Line...",
         [&] {
             auto* popup = window->findChild<GoToWidget*>();
             return popup && popup->isVisible();
         }},
        {"Go to File...", [&] { return window->findChild<GoToWidget*>()->isVisible(); }},
        {"Find in Files", [&] { return Settings.sideBarVisible && Side()->CurrentView() == ViewSearch; }},
        {"Find", [&] { return Groups()[0]->findChild<FindReplaceWidget*>()->isVisible(); }},
    };
    for (const Effect& effect : effects) {
        SCOPED_TRACE(effect.text);
        // The command before may have moved the focus to a popup, a search field or the side bar,
        // so each starts again from the editor.
        editor->setFocus();
        QApplication::processEvents();
        prompts.runs.clear();
        // A single answer, for the first dialog of the command; a further one would find the list
        // empty and be rejected as well.
        prompts.answers = {[&](QDialog* dialog) {
            aboutTitle = dialog->windowTitle();
            aboutParent = dialog->parentWidget();
            return int(QDialog::Rejected);
        }};
        QAction* action = Action(QString::fromLatin1(effect.text));
        ASSERT_NE(action, nullptr);
        action->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(effect.happened());
        // Hidden again so that the next command has to show it itself: Go to Line and Go to File
        // share this popup, and one left open would pass for both.
        if (auto* popup = window->findChild<GoToWidget*>())
            popup->hide();
    }
    // A rejected dialog must not live on as a child of the window.
    EXPECT_EQ(window->findChildren<AboutDialog*>().size(), 0);

    // Every command of the menus runs once, its questions declined; the three
    // whose questions the panels ask through their own seams are left to the
    // panels' tests.
    QList<QAction*> actions;
    for (QAction* top : window->findChild<QMenuBar*>()->actions())
        CollectMenuActions(top->menu(), actions);
    // A lower bound, so that a walk that finds few or no actions cannot pass by running next to
    // nothing.
    ASSERT_GT(actions.size(), 90);
    for (QAction* action : actions) {
        // Copied before the trigger, since some commands rename their own action, such as the one
        // that hides the activity bar.
        const QString text = action->text();
        if (text == QLatin1String("Write Output to File") || text == QLatin1String("Clear Output")
            || text == QLatin1String("Add Folder to Workspace..."))
            continue;
        SCOPED_TRACE(text.toStdString());
        // With no answers left, every dialog run through the prompts is rejected.
        prompts.answers.clear();
        action->trigger();
        // Work that a command has queued runs here, within its own trace, and not during the next
        // command.
        QApplication::processEvents();
        if (auto* popup = window->findChild<GoToWidget*>())
            popup->hide();
    }
}

TEST_F(FrameTest, OutputFromAWorkerThreadArrivesInOrder)
{
    MakeWindow();
    auto* view = Output()->findChild<QPlainTextEdit*>();
    // Empties the view first, because the comparison at the end covers its whole text.
    Output()->ClearOutput();
    constexpr int Count = 200;
    // The worker gets a plain pointer of its own and does not touch the fixture's members.
    TolvaneEditor* target = window.get();
    // Emitted outside the window's thread, so the signal has to be queued for the main thread,
    // which alone may touch the widgets.
    std::thread worker([target] {
        for (int i = 0; i < Count; ++i)
            emit target->AppendToOutputRequested(QStringLiteral("line %1\n").arg(i), 1);
    });
    // The main thread handles no events while it waits here, so all 200 lines are still queued
    // when the worker ends. A connection that blocked the sender until delivery would hang at this
    // point.
    worker.join();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view->toPlainText().contains(QStringLiteral("line %1").arg(Count - 1)); }));
    QStringList expected;
    for (int i = 0; i < Count; ++i)
        expected.append(QStringLiteral("line %1").arg(i));
    // Compares order as well as content; skipping empty parts drops the piece after the final line
    // break.
    EXPECT_EQ(view->toPlainText().split(u'\n', Qt::SkipEmptyParts), expected);
}

// Lookups -----------------------------------------------------------------------

TEST_F(FrameTest, LookupsOutOfRangeGiveNull)
{
    MakeWindow(false);
    // Positions run from 0 to 2, so -1 and 3 are the nearest values outside on either end.
    EXPECT_EQ(window->GetCodeEditorGroupAt(-1), nullptr);
    EXPECT_EQ(window->GetCodeEditorGroupAt(3), nullptr);
    EXPECT_EQ(window->GetCodeEditorGroupAt(1), Groups()[1]);
    // This lookup goes by the group's id, the one above by its place in the splitter; the two
    // agree here because nothing has been moved.
    EXPECT_EQ(window->GetCodeEditorGroup(3), nullptr);
    EXPECT_EQ(window->GetCodeEditorGroup(2)->GetId(), 2);
    EXPECT_EQ(window->GetCodeEditorGroupByPath(QStringLiteral("/nowhere.mel")), nullptr);
    EXPECT_EQ(window->GetCodeEditorByPath(QStringLiteral("/nowhere.mel"), false), nullptr);
    for (int index : {-1, 3, 99}) {
        // Written straight into the settings after construction, past the fallback the constructor
        // applies, so the lookups have to cope with a bad index themselves.
        Settings.activeTabViewIndex = index;
        EXPECT_EQ(window->GetActiveCodeEditorGroup(), nullptr) << index;
        EXPECT_EQ(window->GetActiveCodeEditor(), nullptr) << index;
    }
    Settings.activeTabViewIndex = 1;
    EXPECT_EQ(window->GetActiveCodeEditorGroup(), Groups()[1]);
    EXPECT_EQ(window->GetActiveCodeEditor(), nullptr); // the group has no tab
}

TEST_F(FrameTest, MakingAGroupActiveStoresItsPosition)
{
    MakeWindow(false);
    // The caller hands over a group, and the window has to work out the position it stores from
    // that.
    window->MakeCodeEditorGroupActive(Groups()[2]);
    EXPECT_EQ(Settings.activeTabViewIndex, 2);
    EXPECT_EQ(window->GetActiveCodeEditorGroup(), Groups()[2]);
}

// Maya's main window --------------------------------------------------------------

TEST_F(FrameTest, SurvivesMayasMainWindowGoingFirst)
{
    MakeWindow();
    te2host::DestroyMainWindow();
    // Makes sure that the main window is really gone first; otherwise the reset below would prove
    // nothing.
    ASSERT_EQ(te2host::MainWindow(), nullptr);
    // The destructor must not touch the destroyed main window to remove its
    // filter (the sanitizer build reports the use after free).
    EXPECT_NO_FATAL_FAILURE(window.reset());
}

} // namespace

namespace {

// Following the active editor ---------------------------------------------------

QString StatusText(TolvaneEditor* window, const char* label)
{
    // The label is found by its object name, which must exist in the status bar, as the result is
    // used without a null check.
    return window->findChild<StatusBar*>()->findChild<QLabel*>(QLatin1String(label))->text();
}

QString ControlLabel()
{
    // Asks the host through MEL, so a test has to create the workspace control before it calls
    // this.
    return QString::fromStdString(te2test::RunMel("workspaceControl -q -label TolvaneEditor2Window").text);
}

TEST_F(FrameTest, WithoutAnyTabTheStatusBarAndLabelAreEmpty)
{
    MakeWindow(false);
    ASSERT_NE(CreateWorkspaceControl(QRect()), nullptr);
    // MakeWindow made this call already, but before the control existed; only a second one can set
    // the label.
    window->OnActiveCodeEditorChanged();
    EXPECT_EQ(StatusText(window.get(), "interpreterLabel"), QString());
    // The runs of spaces are part of the text, here and in the error count below.
    EXPECT_EQ(StatusText(window.get(), "positionLabel"), QStringLiteral("Ln 0      Col 0      Sel 0"));
    EXPECT_EQ(StatusText(window.get(), "errorCountLabel"), QStringLiteral("0  "));
    EXPECT_EQ(StatusText(window.get(), "lineMessageLabel"), QString());
    EXPECT_EQ(ControlLabel(), QStringLiteral("Tolvane Editor 2"));
}

TEST_F(FrameTest, TheStatusBarAndLabelFollowTheActiveEditor)
{
    MakeWindow();
    ASSERT_NE(CreateWorkspaceControl(QRect()), nullptr);
    CodeEditor* editor = AddEditor(1, QStringLiteral("print 1;\nprint 22;"));
    ASSERT_NE(editor, nullptr);
    window->MakeCodeEditorGroupActive(Groups()[1]);
    EXPECT_EQ(StatusText(window.get(), "interpreterLabel").trimmed(), QStringLiteral("MEL"));
    // The first buffer of an empty group is named buffer0.mel, and the group is empty because
    // MakeWindow closed the first start's buffers.
    EXPECT_EQ(ControlLabel(), QStringLiteral("buffer0.mel - Tolvane Editor 2"));

    // The editor's cursor reaches the status bar through its group.
    QTextCursor cursor = editor->textCursor();
    // The second line, print 22;, has 9 characters. From its end the cursor goes back 2 to offset
    // 7, shown as column 8 since columns count from 1, with 2 characters selected.
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 2);
    editor->setTextCursor(cursor);
    EXPECT_EQ(StatusText(window.get(), "positionLabel"), QStringLiteral("Ln 2      Col 8      Sel 2"));

    // An editor of a group that is not active does not.
    CodeEditor* other = AddEditor(0, QStringLiteral("x"));
    ASSERT_NE(other, nullptr);
    other->moveCursor(QTextCursor::End);
    EXPECT_EQ(StatusText(window.get(), "positionLabel"), QStringLiteral("Ln 2      Col 8      Sel 2"));
}

TEST_F(FrameTest, OverwriteModeReachesTheStatusBarAndEveryEditor)
{
    MakeWindow();
    CodeEditor* editor = AddEditor(0, QStringLiteral("abc"));
    // Put in another group, so that the mode has to spread through the whole window and not just
    // among the tabs beside the editor.
    CodeEditor* other = AddEditor(2, QStringLiteral("def"));
    ASSERT_NE(other, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Insert);
    EXPECT_EQ(StatusText(window.get(), "modeLabel"), QStringLiteral("OVR"));
    EXPECT_TRUE(other->overwriteMode());
    // The second press has to turn the mode back in both places, not only in the editor that got
    // the key.
    QTest::keyClick(editor, Qt::Key_Insert);
    EXPECT_EQ(StatusText(window.get(), "modeLabel"), QStringLiteral("INS"));
    EXPECT_FALSE(other->overwriteMode());
}

} // namespace

namespace {

// The outline --------------------------------------------------------------------

QStringList OutlineTexts(SideBar* sideBar)
{
    QStringList texts;
    for (QTreeWidget* tree : sideBar->findChildren<QTreeWidget*>()) {
        // The tree is recognised by its class name from the meta-object; other trees in the side
        // bar would mix their items into the result.
        if (qstrcmp(tree->metaObject()->className(), "OutlineTreeWidget") != 0)
            continue;
        // The iterator also visits nested items, so a name counts at whatever depth the outline
        // puts it.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            texts.append((*it)->text(0));
    }
    return texts;
}

TEST_F(FrameTest, OnlyTheActiveGroupsParserReachesTheOutline)
{
    MakeWindow();
    ASSERT_NE(AddEditor(0, QStringLiteral("global proc alpha() {}\n")), nullptr);
    ASSERT_NE(AddEditor(1, QStringLiteral("global proc beta() {}\n")), nullptr);
    // The rest depends on group 0 being active; adding an editor to group 1 must not have changed
    // that.
    ASSERT_EQ(window->GetActiveCodeEditorGroup(), Groups()[0]);
    Groups()[0]->ParseCurrentCodeEditor();
    // The outline must show the first parse: without it the checks below
    // would pass on an empty tree.
    ASSERT_TRUE(OutlineTexts(Side()).join(u' ').contains(QStringLiteral("alpha")))
        << OutlineTexts(Side()).join(u' ').toStdString();

    // Every group reports its parse (at each show all of them do); the
    // outline stays with the active group's.
    Groups()[1]->ParseCurrentCodeEditor();
    // This group has no editor at all, so its report must not empty the outline either.
    Groups()[2]->ParseCurrentCodeEditor();
    const QString outline = OutlineTexts(Side()).join(u' ');
    EXPECT_TRUE(outline.contains(QStringLiteral("alpha"))) << outline.toStdString();
    EXPECT_FALSE(outline.contains(QStringLiteral("beta"))) << outline.toStdString();

    // The switch alone has to bring up the other outline, as the test asks for no further parse.
    window->MakeCodeEditorGroupActive(Groups()[1]);
    EXPECT_TRUE(OutlineTexts(Side()).join(u' ').contains(QStringLiteral("beta")));
}

} // namespace

namespace {

TEST_F(FrameTest, DestroyedDockedWithTheFocusInsideSendsNothingToItself)
{
    MakeWindow(false);
    QWidget* layout = CreateWorkspaceControl(QRect());
    ASSERT_NE(layout, nullptr);
    // The window becomes a child inside the control, and the next step docks that control into the
    // main window, so both end up under one top-level window.
    AddToWorkspaceControl(window.get(), layout);
    ASSERT_TRUE(te2test::RunMel("workspaceControl -e -floating 0 TolvaneEditor2Window").ok);
    QWidget* host = te2host::MainWindow();
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host));
    auto* output = Output()->findChild<QPlainTextEdit*>();
    output->setFocus();
    // Without the real focus, destroying the window would cause no focus change, and the test
    // would pass without trying anything.
    ASSERT_EQ(QApplication::focusWidget(), output);
    // The focus leaves with the children, after the window's own members went
    // (the sanitizer build reports a slot run on them).
    EXPECT_NO_FATAL_FAILURE(window.reset());
    // The view has been destroyed by now; its old address is only compared, not followed.
    EXPECT_NE(QApplication::focusWidget(), output);
}

} // namespace
