// Moving between editors and groups in the window, driven through its actions
// and real keys: next and previous editor and group by the neighbour rule, the
// switcher held open by Ctrl, the go-to popup over the editors, and the slots
// the side bar reaches.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/GoToWidget.h"
#include "panels/OutputTextEdit.h"
#include "panels/SideBar.h"
#include "support/TestFiles.h"

namespace {

// Drives the window with its own actions and with key events, then checks which group, tab and
// widget are current. The helpers fill the groups with MEL buffers and read the go-to popup, which
// serves as file search, symbol list, line prompt and tab switcher. Settings.activeTabViewIndex
// holds the active group's position; tests write it to set a start and read it to see the result.
// MakeWindow comes first, then Activate, since the focus checks need an active window.
class NavigationTest : public TolvaneEditorTest {
protected:
    void SetUp() override
    {
        TolvaneEditorTest::SetUp();
        // WorkspaceFolders is shared by the whole program, so it is saved here and emptied; the
        // go-to-file test counts rows and must see only its own folder.
        savedFolders = WorkspaceFolders;
        WorkspaceFolders.clear();
    }
    void TearDown() override
    {
        // Puts back what SetUp saved, so that one test's temporary folder does not stay in the
        // list for the next.
        WorkspaceFolders = savedFolders;
        TolvaneEditorTest::TearDown();
    }

    void Activate()
    {
        // Qt reports no focus widget while none of the program's windows is active, so focus
        // comparisons would fail without this wait.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A MEL buffer of that name at the end of the group at `position`, made
    // current; its path is unique to the name.
    CodeEditor* AddTab(int position, const QString& name, const QString& text = QString())
    {
        // value() gives null for a position outside the list, which the next check turns into a
        // null result.
        CodeEditorGroup* group = Groups().value(position);
        if (!group)
            return nullptr;
        EditorTabInfo info;
        info.kind = KindInternalBuffer;
        info.language = LanguageMel;
        info.name = name;
        // The path is built from the name alone, so two tabs of the same name would share a path
        // even in different groups. Fill avoids this by putting the position into each name.
        info.path = QDir(ConfigDir()).filePath(name);
        const int index = group->CreateCodeEditor(group->GetCodeEditorCount(), info, text);
        if (index < 0)
            return nullptr;
        // Each new tab becomes current in turn, so the order of the calls is also the order of use
        // that the switcher test relies on.
        group->SetCurrentTab(index);
        return group->GetCodeEditor(index);
    }
    // Tabs "p<position>_<index>.mel" in each group, each group on its last.
    void Fill(const QList<int>& counts)
    {
        // A count of 0 leaves that group empty: {2, 0, 2} makes p0_0, p0_1, p2_0 and p2_1.
        for (int position = 0; position < counts.size(); ++position) {
            for (int index = 0; index < counts[position]; ++index)
                ASSERT_TRUE(AddTab(position, QStringLiteral("p%1_%2.mel").arg(position).arg(index)));
        }
    }

    // Looked up on each call, because some tests replace the window for each row and a kept
    // pointer would dangle.
    GoToWidget* Popup() const { return window->findChild<GoToWidget*>(); }
    bool PopupShown() const { return Popup() && Popup()->isVisible(); }
    QString Selected() const
    {
        // Anything but exactly one selected row gives an empty string, which matches no expected
        // tab name. The popup must exist before this is called.
        const QModelIndexList rows = Popup()->findChild<QListView*>()->selectionModel()->selectedIndexes();
        return rows.size() == 1 ? rows.first().data(GoToWidget::PlainTextRole).toString() : QString();
    }
    OutputTextEdit* OutputView() const { return window->findChild<OutputTextEdit*>(); }
    // The name of the active group's current tab.
    QString CurrentName() const
    {
        const CodeEditor* editor = window->GetActiveCodeEditor();
        return editor ? QFileInfo(editor->GetFilePath()).fileName() : QString();
    }

    // A key as the application delivers it: to the open popup, else to the
    // focus widget.
    static void Send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // A popup's focused child is preferred to the popup itself, so the key reaches the widget
        // that would receive real typing.
        QWidget* target = QApplication::activePopupWidget();
        if (target && target->focusWidget())
            target = target->focusWidget();
        if (!target)
            target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QKeyEvent event(type, key, modifiers);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QApplication::sendEvent(target, &event);
    }

private:
    QStringList savedFolders;
};

} // namespace

TEST_F(NavigationTest, EditorsAndGroupsFollowTheNeighbourRule)
{
    struct Case {
        const char* name;
        QList<int> counts; // tabs per position
        int active;
        // -1 stands for an empty group, where no tab can be made current.
        int current; // in the active group
        const char* command;
        int activeAfter;
        int currentAfter; // in the group active afterwards
        // When false, the focus must still be in the output panel after the command.
        bool focusToEditor; // the focus starts in the output panel
    };
    // Moving on to another group lands on its first tab with Next Editor and on its last with
    // Previous Editor. The group commands keep the tab that Fill left current, the last one: from
    // group 1 of {1, 2, 3}, Next Editor Group gives group 2 and tab 2. Empty groups are passed
    // over, and the search wraps at both ends.
    const Case cases[] = {
        {"next within the group", {3, 0, 0}, 0, 0, "Next Editor", 0, 1, false},
        {"next from the last tab to the next group", {2, 2, 0}, 0, 1, "Next Editor", 1, 0, true},
        {"next wraps inside the only group", {3, 0, 0}, 0, 2, "Next Editor", 0, 0, true},
        {"next from the last position to the first", {2, 1, 1}, 2, 0, "Next Editor", 0, 0, true},
        {"next passes an empty group", {2, 0, 2}, 0, 1, "Next Editor", 2, 0, true},
        {"next from an empty active group", {0, 2, 0}, 0, -1, "Next Editor", 1, 0, true},
        {"previous within the group", {3, 0, 0}, 0, 2, "Previous Editor", 0, 1, true},
        {"previous wraps past the empty last position", {2, 3, 0}, 0, 0, "Previous Editor", 1, 2, true},
        {"previous wraps inside the only group", {3, 0, 0}, 0, 0, "Previous Editor", 0, 2, true},
        {"previous to the position before", {2, 2, 0}, 1, 0, "Previous Editor", 0, 1, true},
        {"next group keeps its current tab", {2, 2, 0}, 0, 0, "Next Editor Group", 1, 1, true},
        {"next group of three", {1, 2, 3}, 1, 0, "Next Editor Group", 2, 2, true},
        {"previous group wraps past the empty last position", {2, 2, 0}, 0, 0, "Previous Editor Group", 1, 1, true},
        {"previous group from the first of three", {1, 2, 3}, 0, 0, "Previous Editor Group", 2, 2, true},
        {"next group with one group holding tabs", {3, 0, 0}, 0, 1, "Next Editor Group", 0, 1, false},
    };
    for (const Case& c : cases) {
        // A new window and default settings for each row, so that no tab, active group or focus
        // carries over from the row before.
        window.reset();
        Settings = SettingsRecord();
        MakeWindow();
        Activate();
        Fill(c.counts);
        // Set after Fill, which makes tabs current in several groups, so that the row's own start
        // is what counts.
        Settings.activeTabViewIndex = c.active;
        if (c.current >= 0)
            Groups()[c.active]->SetCurrentTab(c.current);
        // Starting outside the editors makes it visible whether the command moved the focus or
        // left it alone.
        OutputView()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), OutputView()) << c.name;

        Action(QString::fromLatin1(c.command))->trigger();
        EXPECT_EQ(Settings.activeTabViewIndex, c.activeAfter) << c.name;
        EXPECT_EQ(Groups()[c.activeAfter]->GetCurrentIndex(), c.currentAfter) << c.name;
        QWidget* focus = QApplication::focusWidget();
        if (c.focusToEditor)
            EXPECT_EQ(focus, window->GetActiveCodeEditor()) << c.name;
        else
            EXPECT_EQ(focus, OutputView()) << c.name;
    }
}

TEST_F(NavigationTest, TheSwitcherOpensOnThePreviousTabAndCtrlsReleaseOpensTheChosenOne)
{
    struct Case {
        const char* name;
        // The last name is the current tab when the switcher opens; the others follow it from the
        // most to the least recently used.
        QStringList tabs; // made current in this order
        bool backwards; // Ctrl+Shift+Tab
        QList<Qt::Key> keys; // then pressed with Ctrl held
        bool afterFileSearch; // a filtered file search ran first
        const char* preselected;
        const char* opened;
    };
    const QStringList three = {"first.mel", "second.mel", "third.mel"};
    // With three tabs the order of use is third, second, first. Ctrl+Tab preselects second; one
    // more Tab goes to first, and another wraps to third. Shift+Tab steps back from second to
    // third. Ctrl+Shift+Tab starts at the far end, on first. A single tab is its own previous one.
    const Case cases[] = {
        {"Ctrl+Tab", three, false, {}, false, "second.mel", "second.mel"},
        {"and Tab", three, false, {Qt::Key_Tab}, false, "second.mel", "first.mel"},
        {"and Tab twice wraps", three, false, {Qt::Key_Tab, Qt::Key_Tab}, false, "second.mel", "third.mel"},
        {"and Shift+Tab", three, false, {Qt::Key_Backtab}, false, "second.mel", "third.mel"},
        {"Ctrl+Shift+Tab", three, true, {}, false, "first.mel", "first.mel"},
        {"one tab", {"only.mel"}, false, {}, false, "only.mel", "only.mel"},
        {"after a file search", three, false, {}, true, "second.mel", "second.mel"},
    };
    QTemporaryDir workspace;
    ASSERT_TRUE(workspace.isValid());
    // Both names contain the text typed in the file search, so that search has rows of its own
    // before the switcher opens.
    for (const char* name : {"/zz.mel", "/aa.mel"})
        ASSERT_TRUE(te2test::WriteBytes(workspace.path() + QLatin1String(name)));

    for (const Case& c : cases) {
        window.reset();
        Settings = SettingsRecord();
        WorkspaceFolders = {workspace.path()};
        MakeWindow();
        Activate();
        for (const QString& tab : c.tabs)
            ASSERT_TRUE(AddTab(0, tab));
        window->FocusActiveCodeEditor();
        ASSERT_EQ(QApplication::focusWidget(), window->GetActiveCodeEditor()) << c.name;
        // The switcher uses the same popup as the file search, so a filter or selection left from
        // the search must not change what it preselects.
        if (c.afterFileSearch) {
            Action(QStringLiteral("Go to File..."))->trigger();
            ASSERT_TRUE(PopupShown()) << c.name;
            QTest::keyClicks(Popup()->findChild<QLineEdit*>(), QStringLiteral(".mel"));
            QTest::keyClick(Popup()->findChild<QLineEdit*>(), Qt::Key_Escape);
            ASSERT_FALSE(PopupShown()) << c.name;
            ASSERT_EQ(QApplication::focusWidget(), window->GetActiveCodeEditor()) << c.name;
        }

        // Ctrl goes down, then Tab through the shortcut; Ctrl stays down.
        const Qt::KeyboardModifiers held = c.backwards ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        const Qt::Key first = c.backwards ? Qt::Key_Backtab : Qt::Key_Tab;
        // Only the press is sent, to the focused editor, as the popup is not open yet. A full
        // click would add the release before the preselected row could be checked.
        QTest::keyPress(QApplication::focusWidget(), first, held);
        ASSERT_TRUE(PopupShown()) << c.name;
        EXPECT_EQ(Selected(), QLatin1String(c.preselected)) << c.name;
        // From here on keys go through Send, since the open popup receives them. Releasing Tab
        // must not close it while Ctrl is held.
        Send(QEvent::KeyRelease, first, held);
        for (Qt::Key key : c.keys) {
            // Qt reports Tab with Shift held as Key_Backtab, so the Shift modifier has to go with
            // that key.
            const Qt::KeyboardModifiers modifiers =
                key == Qt::Key_Backtab ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
            Send(QEvent::KeyPress, key, modifiers);
            Send(QEvent::KeyRelease, key, modifiers);
        }
        // Until Ctrl is released only the popup's selection moves; the editor behind it stays on
        // the last tab opened.
        EXPECT_TRUE(PopupShown()) << c.name;
        EXPECT_EQ(CurrentName(), c.tabs.last()) << c.name;

        // The modifiers describe the state after the release, so Control is gone, while Shift is
        // still held in the backwards case.
        Send(QEvent::KeyRelease, Qt::Key_Control, c.backwards ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_FALSE(PopupShown()) << c.name;
        EXPECT_EQ(CurrentName(), QLatin1String(c.opened)) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), window->GetActiveCodeEditor()) << c.name;
    }
}

TEST_F(NavigationTest, CommandsAreInertWhileTheEditorsAreHiddenAndGoToNeedsAnEditorsFocus)
{
    MakeWindow();
    Activate();
    // From group 0, tab 0 of {2, 2, 0}, next and previous would each change the tab or the group,
    // so a command that is not inert shows up in the checks below.
    Fill({2, 2, 0});
    Settings.activeTabViewIndex = 0;
    Groups()[0]->SetCurrentTab(0);
    const char* const commands[] = {
        "Next Editor",           "Previous Editor",           "Next Editor Group",
        "Previous Editor Group", "Next Used Editor in Group", "Previous Used Editor in Group",
        "Go to File...",         "Go to Symbol in File...",   "Go to Line..."};

    // The focus is in an editor before the hiding, so that a missing editor focus from the start
    // is not what stops the go-to commands.
    window->FocusActiveCodeEditor();
    window->SetCodeEditorVisible(false);
    ASSERT_FALSE(Settings.codeEditorVisible);
    for (const char* command : commands) {
        Action(QString::fromLatin1(command))->trigger();
        EXPECT_EQ(Settings.activeTabViewIndex, 0) << command;
        EXPECT_EQ(Groups()[0]->GetCurrentIndex(), 0) << command;
        EXPECT_FALSE(PopupShown()) << command;
    }

    // Shown again, the go-to commands still want a code editor's focus.
    window->SetCodeEditorVisible(true);
    ASSERT_TRUE(Settings.codeEditorVisible);
    for (const char* command : {"Go to File...", "Go to Symbol in File...", "Go to Line..."}) {
        // Set again for each command, so that each one starts with the focus outside the editors.
        OutputView()->setFocus();
        Action(QString::fromLatin1(command))->trigger();
        EXPECT_FALSE(PopupShown()) << command;
        EXPECT_EQ(QApplication::focusWidget(), OutputView()) << command;
    }
    // The same action opens the popup once an editor has the focus, which shows that the refusals
    // above came from the focus.
    window->FocusActiveCodeEditor();
    Action(QStringLiteral("Go to Line..."))->trigger();
    EXPECT_TRUE(PopupShown());
}

TEST_F(NavigationTest, GoToLineFollowsTheTypingAndEscapePutsCursorAndScrollBack)
{
    MakeWindow();
    Activate();
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("print \"line %1\";").arg(i);
    CodeEditor* editor = AddTab(0, QStringLiteral("lines.mel"), lines.join(QLatin1Char('\n')));
    ASSERT_TRUE(editor);
    window->FocusActiveCodeEditor();
    editor->GoToLine(150);
    // Lets pending events run before the cursor and scroll positions are recorded as the values to
    // return to.
    QApplication::processEvents();
    const int position = editor->GetCursorPosition();
    const int scroll = editor->GetScrollPosition();
    ASSERT_GT(scroll, 0);

    Action(QStringLiteral("Go to Line..."))->trigger();
    ASSERT_TRUE(PopupShown());
    auto* filter = Popup()->findChild<QLineEdit*>();
    // The colon is already in the field, so typing 12 makes the filter ":12".
    EXPECT_EQ(filter->text(), QStringLiteral(":"));
    // The popup hangs centred over the editors, 20 below their top.
    QSplitter* splitter = CodeEditorSplitter();
    const QPoint corner = splitter->parentWidget()->mapToGlobal(splitter->geometry().topLeft());
    // The left edge is the splitter's middle less 200. For a splitter 1000 wide at x 50 that is 50
    // + 500 - 200 = 350.
    EXPECT_EQ(Popup()->pos(),
              QPoint(int(float(corner.x()) + float(splitter->width()) * 0.5f - 200.0f), corner.y() + 20));

    QTest::keyClicks(filter, QStringLiteral("12"));
    EXPECT_EQ(editor->textCursor().blockNumber(), 11);
    EXPECT_NE(editor->GetScrollPosition(), scroll);
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(editor->GetCursorPosition(), position);
    EXPECT_EQ(editor->GetScrollPosition(), scroll);

    Action(QStringLiteral("Go to Line..."))->trigger();
    QTest::keyClicks(Popup()->findChild<QLineEdit*>(), QStringLiteral("5"));
    QTest::keyClick(Popup()->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(editor->textCursor().blockNumber(), 4);
}

TEST_F(NavigationTest, GoToSymbolPutsTheCursorOnTheSymbolsFirstCharacter)
{
    MakeWindow();
    Activate();
    // beta is in block 2, after the line with alpha and an empty one, and is indented by four
    // spaces so that the column check can tell its first character from the line start.
    CodeEditor* editor =
        AddTab(0, QStringLiteral("procs.mel"), QStringLiteral("global proc alpha() {}\n\n    proc beta() {}\n"));
    ASSERT_TRUE(editor);
    // Parses right away, so that the symbols are there when the popup opens.
    Groups()[0]->ParseCurrentCodeEditor();
    window->FocusActiveCodeEditor();

    Action(QStringLiteral("Go to Symbol in File..."))->trigger();
    ASSERT_TRUE(PopupShown());
    auto* filter = Popup()->findChild<QLineEdit*>();
    EXPECT_EQ(filter->text(), QStringLiteral("@"));
    // "be" occurs in beta but not in alpha, so only one symbol can match.
    QTest::keyClicks(filter, QStringLiteral("be"));
    // The editor shows the symbol's line as soon as it is selected.
    EXPECT_EQ(editor->textCursor().blockNumber(), 2);
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(editor->textCursor().blockNumber(), 2);
    EXPECT_EQ(editor->textCursor().positionInBlock(), 4); // the first non-blank character
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

TEST_F(NavigationTest, GoToFileOpensTheChosenFileAndRelistsAfterTheWorkspaceChanges)
{
    QTemporaryDir workspace;
    ASSERT_TRUE(workspace.isValid());
    ASSERT_TRUE(te2test::WriteBytes(workspace.path() + QStringLiteral("/tools/rig.mel"), "global proc rig() {}\n"));
    // Set before the window is made, so the folder is in place from the window's start.
    WorkspaceFolders = {workspace.path()};
    MakeWindow();
    Activate();
    // Go to File needs an editor with the focus, so there has to be a tab before any file is
    // opened.
    ASSERT_TRUE(AddTab(0, QStringLiteral("buffer.mel")));
    window->FocusActiveCodeEditor();

    // Opens the popup, types the filter, counts the rows left and closes it with Escape, so that
    // the focus is back in the editor for the next call. It uses EXPECT because GoogleTest's
    // ASSERT macros return without a value and cannot be used in a lambda that returns one.
    auto listed = [&](const char* typed) {
        Action(QStringLiteral("Go to File..."))->trigger();
        EXPECT_TRUE(PopupShown());
        auto* filter = Popup()->findChild<QLineEdit*>();
        QTest::keyClicks(filter, QLatin1String(typed));
        const int rows = Popup()->findChild<QListView*>()->model()->rowCount();
        QTest::keyClick(filter, Qt::Key_Escape);
        return rows;
    };
    ASSERT_EQ(listed("rig"), 1);

    // The side bar's reports of a changed workspace, one after the other.
    struct Case {
        const char* file;
        // Calls the side bar's member by name through the meta-object; false means that no such
        // member could be called.
        std::function<bool()> report;
    };
    SideBar* side = Side();
    const Case cases[] = {
        {"/tools/added.mel", [&] { return QMetaObject::invokeMethod(side, "WorkspaceModified"); }},
        {"/tools/other.mel",
         [&] {
             return QMetaObject::invokeMethod(side, "WorkspaceItemDeleted", Q_ARG(QString, workspace.path()),
                                              Q_ARG(bool, true));
         }},
    };
    // Starts at 1 for rig.mel; the open buffer.mel is not a file in the workspace and is not
    // counted. added.mel still gives 1 before its report and 2 after it, then other.mel gives 2
    // and 3.
    int expected = 1;
    for (const Case& c : cases) {
        ASSERT_TRUE(te2test::WriteBytes(workspace.path() + QLatin1String(c.file)));
        // Listed once: what appears on disk meanwhile waits for a report.
        EXPECT_EQ(listed(".mel"), expected) << c.file;
        ASSERT_TRUE(c.report()) << c.file;
        // The count goes up inside the check, so the next row expects the new total before its own
        // report.
        EXPECT_EQ(listed(".mel"), ++expected) << c.file;
    }

    Action(QStringLiteral("Go to File..."))->trigger();
    auto* filter = Popup()->findChild<QLineEdit*>();
    QTest::keyClicks(filter, QStringLiteral("rig.mel"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(window->GetActiveCodeEditor()->GetFilePath(), workspace.path() + QStringLiteral("/tools/rig.mel"));
    // The buffer and rig.mel: the chosen file got a tab of its own and did not replace the buffer.
    EXPECT_EQ(Groups()[0]->GetCodeEditorCount(), 2);
}

TEST_F(NavigationTest, TheSideBarChoosesTabsAndSelectsOutlineRanges)
{
    MakeWindow();
    Activate();
    // Each filled group is left on tab 1, so choosing tab 0 of group 1 has to change both the
    // active group and that group's tab.
    Fill({2, 2, 0});
    Settings.activeTabViewIndex = 0;
    OutputView()->setFocus();

    // The open-editors list picks a tab of another group and focuses it.
    ASSERT_TRUE(QMetaObject::invokeMethod(Side(), "CodeEditorSelected", Q_ARG(int, 1), Q_ARG(int, 0)));
    EXPECT_EQ(Settings.activeTabViewIndex, 1);
    EXPECT_EQ(Groups()[1]->GetCurrentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Groups()[1]->GetCodeEditor(0));

    // Without focus, and by path; a path no tab holds changes nothing.
    window->SetActiveCodeEditor(0, 0, false);
    EXPECT_EQ(Settings.activeTabViewIndex, 0);
    EXPECT_EQ(Groups()[0]->GetCurrentIndex(), 0);
    // Group 0 is active now, yet the focus is still in group 1's editor, because the last argument
    // was false.
    EXPECT_EQ(QApplication::focusWidget(), Groups()[1]->GetCodeEditor(0));
    // AddTab builds its paths in the same way, so this one finds tab 1 of group 1 without being
    // given a position.
    window->SetActiveCodeEditor(QDir(ConfigDir()).filePath(QStringLiteral("p1_1.mel")));
    EXPECT_EQ(Settings.activeTabViewIndex, 1);
    EXPECT_EQ(CurrentName(), QStringLiteral("p1_1.mel"));
    window->SetActiveCodeEditor(QDir(ConfigDir()).filePath(QStringLiteral("nowhere.mel")));
    EXPECT_EQ(Settings.activeTabViewIndex, 1);
    EXPECT_EQ(CurrentName(), QStringLiteral("p1_1.mel"));

    // The outline selects a range of the active editor.
    CodeEditor* editor = window->GetActiveCodeEditor();
    editor->setPlainText(QStringLiteral("global proc outlined() {}\n"));
    // "global proc " takes up characters 0 to 11, so the name starts at 12. Its 8 letters end
    // before 20, the end being exclusive.
    ASSERT_TRUE(QMetaObject::invokeMethod(Side(), "OutlineSelectionChanged", Q_ARG(int, 12), Q_ARG(int, 20)));
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("outlined"));
    // The other group's editor must keep an empty selection, as the range is meant for the active
    // editor alone.
    EXPECT_EQ(Groups()[0]->GetCodeEditor(0)->textCursor().selectedText(), QString());
}
