// The editor group: editors in and out with the tab strip in step, the
// count-mismatch refusals, the editors' signals passed on once, queries
// without an editor, tabs and their marks, the mini tool bar and the menus,
// the row's layout with a picture of it in screenshots/ of the build folder.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "CodeEditorGroupSupport.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/CodeEditorGroupTabBar.h"
#include "mainwindow/widgets/FlatButton.h"
#include "support/HostMessages.h"
#include "support/Screenshots.h"

namespace {

// The refusal test compares the recorded error with these texts as a whole, so any change of
// wording, prefix included, has to be made here too.
const std::string InsertMismatch = "[TolvaneEditor2] Failed to insert code editor. Tab and code editor count mismatch.";
const std::string RemoveMismatch = "[TolvaneEditor2] Failed to remove code editor. Tab and code editor count mismatch.";
const std::string DeleteMismatch = "[TolvaneEditor2] Failed to delete code editor. Tab and code editor count mismatch.";

// The number in a name is the editor's starting index, so after a move or removal the name still
// tells where an editor came from.
QStringList Names(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("e%1").arg(i);
    return names;
}

class GroupTest : public CodeEditorGroupTest {
protected:
    // Relies on AddEditor's default index of -1, which appends: in an empty group, editor "e2"
    // ends up at index 2.
    void AddEditors(int count)
    {
        for (const QString& name : Names(count))
            AddEditor(name);
    }
    // The stack's editors by name, in page order.
    QStringList PageNames() const
    {
        // Reads the names from the editors themselves and not from the strip, so that comparing
        // them with the tab texts is a real check.
        QStringList names;
        for (int i = 0; i < group->GetCodeEditorCount(); ++i)
            names << group->GetCodeEditor(i)->GetName();
        return names;
    }
    // The rule that the group keeps: page i and tab i belong to the same editor, and both sides
    // agree on the current index. It cannot hold once a tab was added to the strip alone.
    void ExpectInStep() const
    {
        EXPECT_EQ(PageNames(), TabTexts());
        EXPECT_EQ(TabBar()->CurrentIndex(), group->GetCurrentIndex());
    }
    // Looks a button up by its object name, so a name changed in the group must be changed in
    // these tests as well.
    FlatButton* Button(const char* name) const { return group->findChild<FlatButton*>(QLatin1String(name)); }
};

// --- Editors in and out ----------------------------------------------------------

struct InsertCase {
    // One insertion: a group of count editors with current selected gets a new one at index at.
    // The name becomes part of the test's name, so it may hold just letters, digits and
    // underscores. For an empty group, current is not used.
    const char* name;
    int count;
    int current;
    int at;
    int expectedIndex;
    const char* expectedCurrent;
    bool reported; // CurrentTabChanged
};

class GroupInsertTest : public GroupTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(GroupInsertTest, TheIndexUsedIsReturnedAndTheCurrentEditorStays)
{
    const InsertCase& c = GetParam();
    AddEditors(c.count);
    // An empty group has no tab to select, so the selection is skipped there.
    if (c.count > 0)
        group->SetCurrentTab(c.current);
    // Created after the group is filled and its tab selected, so that only the insertion's own
    // signals are counted.
    QSignalSpy changed(group, &CodeEditorGroup::CurrentTabChanged);

    EXPECT_EQ(AddEditor(QStringLiteral("new"), LanguagePython, QString(), KindInternalBuffer, c.at), c.expectedIndex);

    // value() gives an empty string for an index out of range, so a wrong index ends as a failed
    // comparison and not as an assertion inside Qt.
    EXPECT_EQ(TabTexts().value(c.expectedIndex), QStringLiteral("new"));
    EXPECT_EQ(CurrentName(), QLatin1String(c.expectedCurrent));
    // Compares whether there was a report, not how many, so a row does not fix the number of
    // signals.
    EXPECT_EQ(changed.count() > 0, c.reported);
    ExpectInStep();
}

// An insertion at or before the current tab pushes that tab on by one. With e0, e1, e2 and current
// 1, inserting at 0 gives new, e0, e1, e2: e1 stays current but moves to index 2, which is
// reported. Inserting at 2 leaves e1 at 1, with no report. Index 7 in a group of two is taken as
// 2. The first editor of an empty group becomes current without a report.
INSTANTIATE_TEST_SUITE_P(Table, GroupInsertTest,
                         ::testing::Values(InsertCase{"IntoAnEmptyGroup", 0, -1, 0, 0, "new", false},
                                           InsertCase{"BeyondTheEndAppends", 2, 0, 7, 2, "e0", false},
                                           InsertCase{"MinusOneAppends", 2, 1, -1, 2, "e1", false},
                                           InsertCase{"BeforeTheCurrentTab", 3, 1, 0, 0, "e1", true},
                                           InsertCase{"AtTheCurrentTab", 3, 1, 1, 1, "e1", true},
                                           InsertCase{"AfterTheCurrentTab", 3, 1, 2, 2, "e1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One removal from a group of the four editors e0 to e3; both indexes refer to the order before
// the removal.
struct RemoveCase {
    const char* name;
    int current;
    int removed;
    const char* expectedCurrent;
};

class GroupRemoveTest : public GroupTest, public ::testing::WithParamInterface<RemoveCase> {};

// Removing hands the editor over to the caller: it comes back alive and without a parent, so the
// test has to delete it.
TEST_P(GroupRemoveTest, RemovingKeepsStripAndStackInStep)
{
    const RemoveCase& c = GetParam();
    AddEditors(4);
    group->SetCurrentTab(c.current);

    CodeEditor* editor = group->RemoveCodeEditor(c.removed);

    ASSERT_NE(editor, nullptr);
    // The name list is built anew with the starting order, so its entry at the removed index is
    // the editor that must come back.
    EXPECT_EQ(editor->GetName(), Names(4).at(c.removed));
    EXPECT_EQ(editor->parent(), nullptr);
    EXPECT_EQ(CurrentName(), QLatin1String(c.expectedCurrent));
    ExpectInStep();
    delete editor;
}

TEST_P(GroupRemoveTest, DeletingKeepsStripAndStackInStepAndReportsTheChange)
{
    const RemoveCase& c = GetParam();
    AddEditors(4);
    group->SetCurrentTab(c.current);
    // QPointer turns null when its object is destroyed, which lets the test ask about the editor
    // after the group has dropped it.
    QPointer<CodeEditor> editor = group->GetCodeEditor(c.removed);
    QSignalSpy changed(group, &CodeEditorGroup::CurrentTabChanged);

    group->DeleteCodeEditor(c.removed);

    // Holds for the last row too, where e0 stays current at index 0 and tab 2 goes: a deletion is
    // reported even if the current editor and its index are unchanged.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(CurrentName(), QLatin1String(c.expectedCurrent));
    ExpectInStep();
    EXPECT_FALSE(editor.isNull()) << "deleted later, not at once";
    // Runs the pending deferred deletes now; until then the editor is out of the group but still
    // exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

// With current 2, removing 0 leaves e2 current, now at index 1. When the current tab goes, its
// right neighbour takes over: removing 1 makes e2 current. The last tab has no right neighbour, so
// removing 3 falls back to e2 on its left.
INSTANTIATE_TEST_SUITE_P(Table, GroupRemoveTest,
                         ::testing::Values(RemoveCase{"BeforeTheCurrentTab", 2, 0, "e2"},
                                           RemoveCase{"TheCurrentTab", 1, 1, "e2"},
                                           RemoveCase{"TheCurrentLastTab", 3, 3, "e2"},
                                           RemoveCase{"AfterTheCurrentTab", 0, 2, "e0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupTest, AnIndexWithoutAnEditorRemovesAndDeletesNothingSilently)
{
    AddEditors(2);
    QSignalSpy changed(group, &CodeEditorGroup::CurrentTabChanged);
    // With two editors, 2 is the first index past the end; together with -1 this covers both edges
    // of the valid range.
    EXPECT_EQ(group->RemoveCodeEditor(2), nullptr);
    EXPECT_EQ(group->RemoveCodeEditor(-1), nullptr);
    group->DeleteCodeEditor(5);
    EXPECT_EQ(TabTexts(), Names(2));
    EXPECT_EQ(changed.count(), 0);
    // A bad index is a quiet no-op, unlike differing counts, for which the group writes an error
    // message.
    EXPECT_TRUE(te2test::ErrorMessages().empty());
}

TEST_F(GroupTest, WhileTheCountsDifferEveryOperationRefusesWithItsMessageAndChangesNothing)
{
    AddEditors(2);
    // Goes to the strip directly, past the group, and so makes three tabs for two editors, the
    // state in which the group must refuse to work.
    TabBar()->InsertTab(-1, QStringLiteral("stray"));
    const int editors = group->findChildren<CodeEditor*>().size();
    // Has no parent, so it is not among the group's children counted above, and the test stays its
    // owner if the insertion is refused.
    auto* loose = new CodeEditor(Info(QStringLiteral("loose")), &keyBindings, nullptr);

    const struct {
        // Runs one operation and tells from its return value whether it was refused: -1 for an
        // insertion, null for a removal.
        std::function<bool()> refused;
        std::string message;
    } cases[] = {
        {[&] { return AddEditor(QStringLiteral("new")) == -1; }, InsertMismatch},
        {[&] { return group->InsertCodeEditor(0, loose) == -1; }, InsertMismatch},
        {[&] { return group->RemoveCodeEditor(0) == nullptr; }, RemoveMismatch},
        {[&] {
             // DeleteCodeEditor returns nothing to judge by, so this case returns true and leaves
             // the proof to the message and the unchanged counts below.
             group->DeleteCodeEditor(0);
             return true;
         },
         DeleteMismatch},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since the comparison below expects a list that holds exactly one
        // message.
        te2host::ClearRecordedMessages();
        EXPECT_TRUE(c.refused());
        EXPECT_EQ(te2test::ErrorMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(group->GetCodeEditorCount(), 2);
        EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("e0"), QStringLiteral("e1"), QStringLiteral("stray")}));
    }
    // An editor merely marked for deletion would still be found as a child, so pending deletes
    // have to run before the count is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(group->findChildren<CodeEditor*>().size(), editors) << "no editor created or destroyed";
    // A refused insertion must not take the editor over: had it gained a parent, that parent would
    // own it as well as the test.
    EXPECT_EQ(loose->parent(), nullptr);
    delete loose;
}

TEST_F(GroupTest, MovingAnEditorKeepsItsPageTabAndSignalsOnce)
{
    AddEditors(3);
    CodeEditor* moved = group->GetCodeEditor(0);
    // The target is the index in the finished order: e0, e1, e2 becomes e1, e2, e0, with the moved
    // editor at 2.
    group->MoveCodeEditor(0, 2);
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("e1"), QStringLiteral("e2"), QStringLiteral("e0")}));
    // Compares the pointers, so the move must carry the same editor along and not build a new one
    // with the same name.
    EXPECT_EQ(group->GetCodeEditor(2), moved);
    ExpectInStep();

    QSignalSpy execute(group, &CodeEditorGroup::ExecutePressed);
    emit moved->ExecuteRequested();
    // Were the editor connected again by the move while its old connections remained, one request
    // would arrive twice.
    EXPECT_EQ(execute.count(), 1);

    // Neither a move onto its own place nor one from an index without an editor may change the
    // order.
    group->MoveCodeEditor(1, 1);
    group->MoveCodeEditor(7, 0);
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("e1"), QStringLiteral("e2"), QStringLiteral("e0")}));
}

TEST_F(GroupTest, TakingAnEditorFromAnotherGroupMovesItsSignalsWithIt)
{
    AddEditors(2);
    // Lives on the stack although the window is its parent. It is destroyed at the end of the
    // test, before the window, and leaves the window's children by itself.
    CodeEditorGroup other(1, &keyBindings, &window);
    other.CreateCodeEditor(-1, Info(QStringLiteral("o0")), QString());
    other.CreateCodeEditor(-1, Info(QStringLiteral("o1")), QString());
    CodeEditor* taken = other.GetCodeEditor(1);

    // The arguments are the source group, the index there and the index here: o1 leaves place 1 of
    // the other group and lands before e0. The two calls after it, with no group and with an index
    // past the end, must change nothing.
    group->TakeCodeEditor(&other, 1, 0);
    group->TakeCodeEditor(nullptr, 0, 0);
    group->TakeCodeEditor(&other, 5, 0);

    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("o1"), QStringLiteral("e0"), QStringLiteral("e1")}));
    EXPECT_EQ(other.GetCodeEditorCount(), 1);
    QSignalSpy here(group, &CodeEditorGroup::ExecuteAllPressed);
    QSignalSpy there(&other, &CodeEditorGroup::ExecuteAllPressed);
    // Emitted after the transfer, so one signal here and none there shows that the old group's
    // connections were cut and the new group's were made once.
    emit taken->ExecuteAllRequested();
    EXPECT_EQ(here.count(), 1);
    EXPECT_EQ(there.count(), 0);
}

// --- The editors' signals --------------------------------------------------------

struct Relay {
    // One signal of an editor and the group's signal it must lead to. The editor's name serves as
    // the label of a failure; the group's signal is a string because the signals differ in their
    // arguments and so have no common pointer type.
    const char* editorSignal;
    std::function<void(CodeEditor*)> emitIt;
    const char* groupSignal; // SIGNAL() form
};

// Some signals change their name or arguments on the way: ExecuteRequested leaves the group as
// ExecutePressed, and TextChanged as ParserUpdated with a parser. A new relay in the group needs a
// row here to be covered.
const Relay Relays[] = {
    {"ReceivedFocus", [](CodeEditor* e) { emit e->ReceivedFocus(); }, SIGNAL(ReceivedFocus(CodeEditorGroup*))},
    {"TextChanged", [](CodeEditor* e) { emit e->TextChanged(QString(), QString()); },
     SIGNAL(ParserUpdated(BaseParser*))},
    {"FileChanged", [](CodeEditor* e) { emit e->FileChanged(QStringLiteral("/x")); }, SIGNAL(FileChanged(QString))},
    {"cursorPositionChanged", [](CodeEditor* e) { emit e->cursorPositionChanged(); }, SIGNAL(CursorPositionChanged())},
    {"OverwriteModeChanged", [](CodeEditor* e) { emit e->OverwriteModeChanged(); }, SIGNAL(OverwriteModeChanged())},
    {"ErrorAndWarningTextChanged", [](CodeEditor* e) { emit e->ErrorAndWarningTextChanged(); },
     SIGNAL(ErrorAndWarningTextChanged())},
    {"QuickHelpChanged", [](CodeEditor* e) { emit e->QuickHelpChanged(QStringLiteral("ls"), true); },
     SIGNAL(QuickHelpChanged(QString, bool))},
    {"IncreaseFontSizeRequested", [](CodeEditor* e) { emit e->IncreaseFontSizeRequested(); },
     SIGNAL(IncreaseFontSizeRequested())},
    {"DecreaseFontSizeRequested", [](CodeEditor* e) { emit e->DecreaseFontSizeRequested(); },
     SIGNAL(DecreaseFontSizeRequested())},
    {"ExecuteRequested", [](CodeEditor* e) { emit e->ExecuteRequested(); }, SIGNAL(ExecutePressed())},
    {"ExecuteAllRequested", [](CodeEditor* e) { emit e->ExecuteAllRequested(); }, SIGNAL(ExecuteAllPressed())},
    {"ExecuteLineRequested", [](CodeEditor* e) { emit e->ExecuteLineRequested(); }, SIGNAL(ExecuteLinePressed())},
    {"SaveScriptToShelfRequested", [](CodeEditor* e) { emit e->SaveScriptToShelfRequested(); },
     SIGNAL(SaveScriptToShelfPressed())},
    {"InsertPathRequested", [](CodeEditor* e) { emit e->InsertPathRequested(); }, SIGNAL(InsertPathRequested())},
    {"PythonDirRequested", [](CodeEditor* e) { emit e->PythonDirRequested(); }, SIGNAL(PythonDirRequested())},
    {"PythonHelpRequested", [](CodeEditor* e) { emit e->PythonHelpRequested(); }, SIGNAL(PythonHelpRequested())},
    {"PythonUpdateModuleStateRequested", [](CodeEditor* e) { emit e->PythonUpdateModuleStateRequested(); },
     SIGNAL(PythonUpdateModuleStateRequested())},
    {"PythonRevertModuleStateRequested", [](CodeEditor* e) { emit e->PythonRevertModuleStateRequested(); },
     SIGNAL(PythonRevertModuleStateRequested())},
    {"TogglePythonRevertModuleStateOnExecuteRequested",
     [](CodeEditor* e) { emit e->TogglePythonRevertModuleStateOnExecuteRequested(); },
     SIGNAL(TogglePythonRevertModuleStateOnExecuteRequested())},
};

// The first pass also backs the second: a misspelt SIGNAL text is noticed at run time and would
// record nothing, so a count of zero after the removal means something only because the same row
// counted one before.
TEST_F(GroupTest, EachEditorSignalReachesTheGroupOnceAndNoLongerOnceRemoved)
{
    AddEditors(2);
    CodeEditor* editor = group->GetCodeEditor(0);
    for (const Relay& relay : Relays) {
        // A new spy for each row starts at zero, so signals from earlier rows do not add to the
        // count.
        QSignalSpy spy(group, relay.groupSignal);
        relay.emitIt(editor);
        EXPECT_EQ(spy.count(), 1) << relay.editorSignal;
    }
    // The editor outlives its removal and can still emit, which is what the second pass needs; the
    // test deletes it at the end.
    ASSERT_EQ(group->RemoveCodeEditor(0), editor);
    for (const Relay& relay : Relays) {
        QSignalSpy spy(group, relay.groupSignal);
        relay.emitIt(editor);
        EXPECT_EQ(spy.count(), 0) << relay.editorSignal;
    }
    delete editor;
}

TEST_F(GroupTest, RequestsCarryTheGroupOrItsId)
{
    AddEditors(2);
    QSignalSpy focus(group, &CodeEditorGroup::ReceivedFocus);
    QSignalSpy close(group, &CodeEditorGroup::CloseTabRequested);
    QSignalSpy others(group, &CodeEditorGroup::CloseOtherTabsRequested);
    QSignalSpy right(group, &CodeEditorGroup::CloseTabsToRightRequested);
    QSignalSpy rename(group, &CodeEditorGroup::RenameRequested);
    QSignalSpy open(group, &CodeEditorGroup::OpenFileRequested);
    QSignalSpy move(group, &CodeEditorGroup::MoveTabRequested);
    emit group->GetCodeEditor(1)->ReceivedFocus();
    // The strip's signals are emitted directly, without a click or a menu, so this checks just how
    // the group passes them on. No tab is closed or moved by them.
    emit TabBar()->CloseTabRequested(1);
    emit TabBar()->CloseOtherTabsRequested(0);
    emit TabBar()->CloseTabsToRightRequested(1);
    emit TabBar()->RenameRequested(0);
    emit TabBar()->OpenFileRequested(1, QStringLiteral("/a.mel"));
    emit TabBar()->MoveTabRequested(2, 3, 0, 1);

    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.at(0).at(0).value<CodeEditorGroup*>(), group);
    ASSERT_EQ(close.count(), 1);
    EXPECT_EQ(close.at(0).at(0).value<CodeEditorGroup*>(), group);
    EXPECT_EQ(close.at(0).at(1).toInt(), 1);
    EXPECT_EQ(others.at(0).at(1).toInt(), 0);
    EXPECT_EQ(right.at(0).at(1).toInt(), 1);
    EXPECT_EQ(rename.at(0).at(0).value<CodeEditorGroup*>(), group);
    ASSERT_EQ(open.count(), 1);
    // The group puts its own id in front of the tab index and the path; the 0 is the id that SetUp
    // gave it.
    EXPECT_EQ(open.at(0), (QVariantList{0, 1, QStringLiteral("/a.mel")}));
    ASSERT_EQ(move.count(), 1);
    // This request passes through with its four numbers unchanged and without an id added.
    EXPECT_EQ(move.at(0), (QVariantList{2, 3, 0, 1}));
}

TEST_F(GroupTest, ExecuteButtonsFocusTheCurrentEditorBeforeTheyAsk)
{
    // The setting and the group's own flag must both be on, or the buttons to be clicked stay
    // hidden.
    Settings.showTabBarMiniToolbar = true;
    group->SetMiniToolbarVisible(true);
    AddEditors(2);
    group->SetCurrentTab(1);
    // QApplication::focusWidget() reports a widget of the active window, so the focus checks need
    // this window to be active first.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TabBar()->setFocus();

    const struct {
        const char* button;
        // The three signals take no arguments, so a pointer to member fits them all and the loop
        // can connect to each in the same way.
        void (CodeEditorGroup::*signal)();
    } buttons[] = {
        {"executeButton", &CodeEditorGroup::ExecutePressed},
        {"executeAllButton", &CodeEditorGroup::ExecuteAllPressed},
        {"executeLineButton", &CodeEditorGroup::ExecuteLinePressed},
    };
    for (const auto& b : buttons) {
        // Moves the focus back to the strip before each click; otherwise the first button would
        // leave the editor focused and the next two would pass without doing anything for it.
        TabBar()->setFocus();
        QWidget* focusedThen = nullptr;
        int emitted = 0;
        // Sender and receiver live in one thread, so the lambda runs during the emission and sees
        // the focus as a listener would, not as it is after the click.
        QMetaObject::Connection connection = QObject::connect(group, b.signal, group, [&] {
            focusedThen = QApplication::focusWidget();
            ++emitted;
        });
        QTest::mouseClick(Button(b.button), Qt::LeftButton);
        // The lambda holds references to this round's variables, so it has to be disconnected
        // before they go out of scope.
        QObject::disconnect(connection);
        EXPECT_EQ(emitted, 1) << b.button;
        EXPECT_EQ(focusedThen, group->GetCodeEditor(1)) << b.button;
    }
}

// --- Queries and setters -----------------------------------------------------------

TEST_F(GroupTest, WithoutAnEditorQueriesGiveTheirDefaultsAndSettersDoNothing)
{
    // With a single editor, 0 is the one valid index; the loop tries the place below it, the place
    // just after it and one far beyond.
    AddEditors(1);
    for (int index : {-1, 1, 9}) {
        EditorTabInfo info;
        // A marker: a query that fails must leave the caller's record as it was, and not clear or
        // half fill it.
        info.name = QStringLiteral("kept");
        EXPECT_FALSE(group->GetEditorInfo(index, info));
        EXPECT_EQ(info.name, QStringLiteral("kept"));
        EXPECT_EQ(group->GetCodeEditor(index), nullptr);
        EXPECT_EQ(group->GetText(index), QString());
        EXPECT_EQ(group->GetSelectedText(index), QString());
        EXPECT_EQ(group->GetLanguage(index), 0);
        EXPECT_EQ(group->GetKind(index), 0);
        EXPECT_FALSE(group->IsModified(index));
        EXPECT_EQ(group->GetCursorPosition(index), 0);
        EXPECT_EQ(group->GetScrollPosition(index), 0);
        EXPECT_EQ(group->GetFoldedBlocks(index), QList<int>());
        group->SetText(index, QStringLiteral("x"));
        group->SetModified(index, true);
        group->SetCursorPosition(index, 3, true);
        group->SetEditorInfo(index, Info(QStringLiteral("other")));
    }
    // SetEditorInfo was called with the name "other" in the loop, so an unchanged tab text shows
    // that it did not fall back to the existing editor.
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("e0")});
    EXPECT_EQ(group->IndexOfPath(PathOf(QStringLiteral("missing"))), -1);

    // Covers the group that never had an editor, where the current index is -1 and there is
    // neither a current editor nor a parser.
    CodeEditorGroup empty(2, &keyBindings, nullptr);
    EXPECT_EQ(empty.GetId(), 2);
    EXPECT_EQ(empty.GetCurrentIndex(), -1);
    EXPECT_EQ(empty.GetCurrentCodeEditor(), nullptr);
    EXPECT_TRUE(empty.GetEditorInfos().isEmpty());
    EXPECT_TRUE(empty.GetEditorInfosByRecentUse().isEmpty());
    EXPECT_EQ(empty.GetCurrentParser(), nullptr);
}

TEST_F(GroupTest, QueriesAndSettersReachTheEditorAtTheIndex)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("print 1;\n"));
    AddEditor(QStringLiteral("b.py"), LanguagePython, QStringLiteral("x = 1\ny = 2\n"), KindFile);
    // Appending leaves a.mel current, so these calls show that the index decides which editor
    // answers, and not which one is current.
    EXPECT_EQ(group->GetText(1), QStringLiteral("x = 1\ny = 2\n"));
    EXPECT_EQ(group->GetLanguage(1), int(LanguagePython));
    EXPECT_EQ(group->GetKind(1), int(KindFile));
    EXPECT_EQ(group->IndexOfPath(PathOf(QStringLiteral("b.py"))), 1);
    // The lookup by path respects case: "B.py" does not match the tab of "b.py".
    EXPECT_EQ(group->IndexOfPath(PathOf(QStringLiteral("B.py"))), -1);
    // The text is set before the cursor and the modified flag, because position 2 is meant in the
    // new text "ls;" and the flag describes that text.
    group->SetText(0, QStringLiteral("ls;\n"));
    group->SetCursorPosition(0, 2, false);
    group->SetModified(0, true);
    EXPECT_EQ(group->GetText(0), QStringLiteral("ls;\n"));
    EXPECT_EQ(group->GetCursorPosition(0), 2);
    EXPECT_TRUE(group->IsModified(0));
    QList<EditorTabInfo> infos = group->GetEditorInfos();
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos[1].path, PathOf(QStringLiteral("b.py")));
}

TEST_F(GroupTest, SettingTheCurrentTabAgainReportsNothing)
{
    AddEditors(3);
    group->SetCurrentTab(1);
    QSignalSpy changed(group, &CodeEditorGroup::CurrentTabChanged);
    group->SetCurrentTab(1);
    EXPECT_EQ(changed.count(), 0);
    group->SetCurrentTab(2);
    // The spy still held zero after the repeated selection of tab 1, so this one report comes from
    // the change to tab 2.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(CurrentName(), QStringLiteral("e2"));
    ExpectInStep();
}

TEST_F(GroupTest, EditorsByRecentUseListTheMostRecentFirstThenTheRestInTabOrder)
{
    AddEditors(5);
    // Visits 2, 4, 2 and 0. The newest comes first: e0, then e2, listed once at its later visit,
    // then e4. The tabs 1 and 3 were not selected and follow in tab order.
    for (int index : {2, 4, 2, 0})
        group->SetCurrentTab(index);
    QStringList names;
    for (const EditorTabInfo& info : group->GetEditorInfosByRecentUse())
        names << info.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("e0"), QStringLiteral("e2"), QStringLiteral("e4"),
                                  QStringLiteral("e1"), QStringLiteral("e3")}));
}

TEST_F(GroupTest, RenamingAPathRenamesEveryTabOfItAndTakesTheLanguage)
{
    AddEditor(QStringLiteral("old.mel"), LanguageMel, QString(), KindFile);
    AddEditor(QStringLiteral("other.mel"), LanguageMel, QString(), KindFile);
    // The new name is not passed in, so it has to come from the last part of the new path; the
    // language is given by the caller. The second tab has another path and must stay as it is.
    group->RenamePath(PathOf(QStringLiteral("old.mel")), PathOf(QStringLiteral("new.py")), LanguagePython);
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("new.py"), QStringLiteral("other.mel")}));
    EditorTabInfo info;
    ASSERT_TRUE(group->GetEditorInfo(0, info));
    EXPECT_EQ(info.path, PathOf(QStringLiteral("new.py")));
    EXPECT_EQ(info.name, QStringLiteral("new.py"));
    EXPECT_EQ(info.language, int(LanguagePython));
    EXPECT_EQ(group->IndexOfPath(PathOf(QStringLiteral("new.py"))), 0);
}

// The strip's picture where tab index draws its glyph.
QImage GlyphArea(CodeEditorGroupTabBar* bar, int index) { return bar->grab(bar->CloseRect(index)).toImage(); }

TEST_F(GroupTest, OnlyAFileOnDiskShowsItsModifiedMark)
{
    for (int kind : {int(KindFile), int(KindInternalBuffer)}) {
        // Each deletion moves the remaining editors down by one, so deleting index 0 until the
        // count is zero empties the group for the next kind.
        while (group->GetCodeEditorCount() > 0)
            group->DeleteCodeEditor(0);
        AddEditor(QStringLiteral("first"), LanguageMel, QString(), kind);
        AddEditor(QStringLiteral("second"), LanguageMel, QString(), kind);
        // Tab 0 is edited while the other tab is current, so its glyph area is compared in the
        // same unselected state before and after.
        group->SetCurrentTab(1);
        const QImage before = GlyphArea(TabBar(), 0);
        // Inserts as an edit, which marks the document as modified; the assertion after it makes
        // sure that an unchanged picture is not due to an unmodified editor.
        group->GetCodeEditor(0)->insertPlainText(QStringLiteral("edit"));
        ASSERT_TRUE(group->IsModified(0));
        // The pictures must differ for a file and be equal for a buffer, although both editors are
        // modified: the mark depends on the kind too.
        EXPECT_EQ(GlyphArea(TabBar(), 0) != before, kind == KindFile) << "kind " << kind;
    }
}

TEST_F(GroupTest, CopyPathPutsTheNativePathOnTheClipboardOrLeavesItEmpty)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QString(), KindFile);
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    group->CopyPath(0);
    EXPECT_EQ(clipboard->text(), QDir::toNativeSeparators(PathOf(QStringLiteral("a.mel"))));
    // Puts a known text back, so that the empty clipboard checked below can come only from the
    // second call and not from the earlier path.
    clipboard->setText(QStringLiteral("before"));
    group->CopyPath(3);
    EXPECT_EQ(clipboard->text(), QString());
}

TEST_F(GroupTest, ShowInSideBarAsksOnlyForAPath)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QString(), KindFile);
    QSignalSpy spy(group, &CodeEditorGroup::ShowInSideBarRequested);
    group->OnShowInSideBar(0);
    // There is no editor at index 4 and so no path to show; the count checked next must remain at
    // one.
    group->OnShowInSideBar(4);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), PathOf(QStringLiteral("a.mel")));
}

// --- Mini tool bar ----------------------------------------------------------------------

struct ToolbarCase {
    // The settings and the group's state for one run. The spacer's expected state is written out
    // in the table, since it depends on the whole set of buttons and not on one setting.
    const char* name;
    bool active;
    bool showTabBar;
    bool showMiniToolbar;
    bool execute, executeAll, executeLine;
    bool spacerShown;
};

class GroupToolbarTest : public GroupTest, public ::testing::WithParamInterface<ToolbarCase> {};

TEST_P(GroupToolbarTest, TheButtonsFollowTheSettingsInTheActiveGroupOnly)
{
    const ToolbarCase& c = GetParam();
    Settings.showTabBar = c.showTabBar;
    Settings.showTabBarMiniToolbar = c.showMiniToolbar;
    Settings.showCodeEditorExecuteBtn = c.execute;
    Settings.showCodeEditorExecuteAllBtn = c.executeAll;
    Settings.showCodeEditorExecuteLineBtn = c.executeLine;
    // Stands for whether this is the active group. The settings are plain data, so
    // ApplyPreferences follows to bring the widgets in line with them.
    group->SetMiniToolbarVisible(c.active);
    group->ApplyPreferences();

    // A button needs these three conditions plus its own setting, so a single one that is off
    // hides it.
    const bool shown = c.active && c.showTabBar && c.showMiniToolbar;
    EXPECT_EQ(Button("executeButton")->isVisible(), shown && c.execute);
    EXPECT_EQ(Button("executeAllButton")->isVisible(), shown && c.executeAll);
    EXPECT_EQ(Button("executeLineButton")->isVisible(), shown && c.executeLine);
    EXPECT_EQ(Button("miniToolbarSpacer")->isVisible(), c.spacerShown);
    // The strip, its scroll buttons and the open editors button follow showTabBar alone: they stay
    // visible in the inactive group and with the mini tool bar off.
    for (QWidget* widget :
         {static_cast<QWidget*>(TabBar()), static_cast<QWidget*>(Button("scrollLeftButton")),
          static_cast<QWidget*>(Button("scrollRightButton")), static_cast<QWidget*>(Button("openEditorsButton"))})
        EXPECT_EQ(widget->isVisible(), c.showTabBar) << widget->objectName().toStdString();
}

// The spacer is shown as long as one button is, as with Execute Line alone, and goes with the last
// of them. The bottom three rows switch off one shared condition each while the button settings
// stay on.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupToolbarTest,
    ::testing::Values(ToolbarCase{"ActiveAllOn", true, true, true, true, true, true, true},
                      ToolbarCase{"ActiveOnlyExecuteLine", true, true, true, false, false, true, true},
                      ToolbarCase{"ActiveNoButtonNoSpacer", true, true, true, false, false, false, false},
                      ToolbarCase{"Inactive", false, true, true, true, true, true, false},
                      ToolbarCase{"MiniToolbarOff", true, true, false, true, true, true, false},
                      ToolbarCase{"TabBarHiddenHidesAll", true, false, true, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupTest, TheMiniToolbarMenuTogglesEachButtonsSetting)
{
    // Set before the menu is built, so that the check marks below can be seen to follow the
    // settings: this entry alone starts unchecked.
    Settings.showCodeEditorExecuteAllBtn = false;
    std::unique_ptr<QMenu> menu = group->CreateMiniToolbarMenu();
    QStringList texts;
    QList<bool> checked;
    for (const QAction* action : menu->actions()) {
        texts << action->text();
        checked << action->isChecked();
    }
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Execute"), QStringLiteral("Execute All"), QStringLiteral("Execute Line")}));
    EXPECT_EQ(checked, (QList<bool>{true, false, true}));

    QSignalSpy modified(group, &CodeEditorGroup::MiniToolbarDisplayModified);
    // Flips Execute All from off to on, and the next trigger flips Execute from on to off. Execute
    // Line must keep its value, and the two changes give two reports.
    menu->actions().at(1)->trigger();
    EXPECT_TRUE(Settings.showCodeEditorExecuteAllBtn);
    menu->actions().at(0)->trigger();
    EXPECT_FALSE(Settings.showCodeEditorExecuteBtn);
    EXPECT_TRUE(Settings.showCodeEditorExecuteLineBtn);
    EXPECT_EQ(modified.count(), 2);

    // A direct call leaves the group without an entry to tell which setting to flip, so it must
    // neither change nor report anything.
    group->ToggleMiniToolbarDisplay(); // no sending action
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(GroupTest, TheMiniToolbarMenuDoesNotOpenWithTheMiniToolbarOff)
{
    // The menu needs both the setting and the group's flag; the two halves of this test switch off
    // one at a time and expect no popup.
    Settings.showTabBarMiniToolbar = false;
    group->SetMiniToolbarVisible(true);
    group->ShowMiniToolbarContextMenu(QPoint(300, 5)); // would run modally
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    Settings.showTabBarMiniToolbar = true;
    group->SetMiniToolbarVisible(false);
    group->ShowMiniToolbarContextMenu(QPoint(300, 5));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// --- Open editors menu -------------------------------------------------------------------

TEST_F(GroupTest, TheOpenEditorsMenuListsTheTabsWithAmpersandsShownAsThemselves)
{
    // Asked before an editor is added: an empty group gives an empty menu and not a null pointer.
    EXPECT_TRUE(group->CreateOpenCodeEditorMenu()->actions().isEmpty());
    AddEditor(QStringLiteral("a&b.py"), LanguagePython);
    AddEditor(QStringLiteral("plain.mel"));
    AddEditor(QStringLiteral("&&x"));
    std::unique_ptr<QMenu> menu = group->CreateOpenCodeEditorMenu();
    QStringList texts;
    QList<int> data;
    for (const QAction* action : menu->actions()) {
        // In an action's text a single ampersand marks a shortcut letter and a doubled one stands
        // for itself. iconText() undoes this, so "a&b.py" comes back whole only if the menu holds
        // "a&&b.py".
        texts << QAction(action->text()).iconText();
        data << action->data().toInt();
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("a&b.py"), QStringLiteral("plain.mel"), QStringLiteral("&&x")}));
    // Each entry carries its tab index, by which a chosen entry finds its editor even if two tabs
    // have the same text.
    EXPECT_EQ(data, (QList<int>{0, 1, 2}));
}

TEST_F(GroupTest, ChoosingAnOpenEditorMakesItCurrentAndFocusesIt)
{
    AddEditors(3);
    // Without an active window the focus check at the end would find no focused widget, whatever
    // the menu entry did.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::unique_ptr<QMenu> menu = group->CreateOpenCodeEditorMenu();
    menu->actions().at(2)->trigger();
    EXPECT_EQ(CurrentName(), QStringLiteral("e2"));
    ExpectInStep();
    EXPECT_EQ(QApplication::focusWidget(), group->GetCodeEditor(2));
}

TEST_F(GroupTest, UpdateColorsFillsTheCurrentTabWithThePlainTextBackground)
{
    AddEditors(2);
    group->UpdateColors();
    // The first editor added became current and appending the second left it so, which makes tab 0
    // the current tab.
    const QRect tab = TabBar()->TabRect(0);
    const QImage picture = TabBar()->grab().toImage();
    // Samples one pixel in from the left edge and one up from the bottom row, a corner meant to
    // show the tab's fill and not its text.
    EXPECT_EQ(QColor(picture.pixel(tab.left() + 1, tab.bottom() - 1)), QColor(30, 30, 30));
}

// --- The row and its picture -----------------------------------------------------------

TEST_F(GroupTest, TheRowRunsFromTheScrollButtonsOverTheStripAndToolbarToTheOpenEditorsButton)
{
    Settings.showTabBarMiniToolbar = true;
    group->SetMiniToolbarVisible(true);
    group->ApplyPreferences();
    AddEditor(QStringLiteral("script.mel"));
    AddEditor(QStringLiteral("tool.py"), LanguagePython, QStringLiteral("import os\n"), KindFile);
    AddEditor(QStringLiteral("notes.txt"), LanguageText);
    // Opens the find bar before the geometry is checked: even so, the stack must start directly
    // below the strip and span the group's full width.
    group->ShowFindReplace();
    // Lets pending events run, so that the layout has placed the widgets before their positions
    // are read.
    QTest::qWait(0);

    // The row from left to right. The null entry stands for the strip, which is found by type and
    // not by name. Execute All comes before Execute here, unlike in the tool bar's menu.
    const char* order[] = {"scrollLeftButton", "scrollRightButton", nullptr, "miniToolbarSpacer", "executeAllButton",
                           "executeButton",    "executeLineButton"};
    // The first free column after the widgets checked so far. Each one must start exactly there,
    // so a gap or an overlap of one pixel fails.
    int right = 0;
    for (const char* name : order) {
        QWidget* widget = name ? static_cast<QWidget*>(Button(name)) : static_cast<QWidget*>(TabBar());
        EXPECT_EQ(widget->x(), right) << (name ? name : "tab strip");
        // Compares the centre lines and not the tops, so widgets of different heights may share
        // the row.
        EXPECT_EQ(widget->geometry().center().y(), TabBar()->geometry().center().y()) << (name ? name : "tab strip");
        // QRect::right() is the last column inside the rectangle, hence the added 1: a widget at 0
        // with a width of 18 ends at 17, and the next begins at 18.
        right = widget->geometry().right() + 1;
    }
    // The one gap in the row: two pixels before the last button, which must then end flush with
    // the group's right edge.
    EXPECT_EQ(Button("openEditorsButton")->x(), right + 2);
    EXPECT_EQ(Button("openEditorsButton")->geometry().right() + 1, group->width());
    // These sizes in pixels hold for the scale of 1.0 that SetUp puts into HostDpiScale.
    EXPECT_EQ(Button("executeButton")->size(), QSize(18, 18));
    EXPECT_EQ(Button("miniToolbarSpacer")->size(), QSize(14, 18));
    QWidget* stack = group->findChild<QStackedWidget*>();
    EXPECT_EQ(stack->y(), TabBar()->geometry().bottom() + 1);
    EXPECT_EQ(stack->width(), group->width());

    // Comes last, after checks that do not stop the test when they fail, so the picture is still
    // taken when a position is wrong.
    te2test::KeepScreenshot(window, QStringLiteral(TE2_SCREENSHOT_DIR), QStringLiteral("code_editor_group.png"));
}

} // namespace
