// The group's find bar on its current editor: the find range taken from the
// selection, a selected match that stays, replacing, the counter, Escape, a
// tab switch that starts the search again, the bar's place, and a group
// without editors.
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "CodeEditorGroupSupport.h"
#include "config/ColorScheme.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/CodeEditorGroupTabBar.h"
#include "mainwindow/widgets/FindReplaceWidget.h"

namespace {

// Every line is six characters with its newline, so line n starts at 6n: 0, 6, 12, 18 and 24.
// Tests rely on exactly one match per line.
const QString FiveCats = QStringLiteral("cat 0\ncat 1\ncat 2\ncat 3\ncat 4\n");

class GroupFindTest : public CodeEditorGroupTest {
protected:
    CodeEditor* Editor(int index = 0) const { return group->GetCodeEditor(index); }
    // The label is found by object name and used without a null check, so renaming it in the
    // widget breaks every test that reads the counter.
    QString Counter() const { return FindBar()->findChild<QLabel*>(QStringLiteral("matchCountLabel"))->text(); }
    QLineEdit* FindField() const { return FindBar()->findChild<QLineEdit*>(QStringLiteral("findLE")); }
    // Selects from the start of line first to the end of line last (0-based).
    void SelectLines(CodeEditor* editor, int first, int last) const
    {
        const QTextBlock end = editor->document()->findBlockByNumber(last);
        editor->SelectRange(editor->document()->findBlockByNumber(first).position(), end.position() + end.length() - 1);
    }
    // The numbers of the lines that no longer start with "cat".
    static QList<int> ReplacedLines(const CodeEditor* editor)
    {
        QList<int> lines;
        const QStringList texts = editor->GetText().split(QLatin1Char('\n'));
        for (int i = 0; i < texts.size(); ++i) {
            // Looking for the replacement word keeps the empty piece after the last newline out of
            // the result.
            if (texts[i].startsWith(QLatin1String("dog")))
                lines << i;
        }
        return lines;
    }
    // Case-sensitive and without word boundaries, so it also matches the start of "cats" but not
    // "Cats".
    static QRegularExpression Cat() { return QRegularExpression(QStringLiteral("cat")); }
};

// --- The find range ------------------------------------------------------------------

struct RangeCase {
    // Becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores, without spaces.
    const char* name;
    int firstLine, lastLine; // the selection when the toggle is turned on
    int laterFirst, laterLast; // the selection at the second search
    bool updateSelection;
    QList<int> replaced; // by Replace All
};

class GroupFindRangeTest : public GroupFindTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(GroupFindRangeTest, TheRangeIsFixedWhenTheToggleTurnsOnAndFollowsOnlyAMultiLineSelectionOnRequest)
{
    const RangeCase& c = GetParam();
    AddEditor(QStringLiteral("a.mel"), LanguageMel, FiveCats);
    SelectLines(Editor(), c.firstLine, c.lastLine);
    // The second argument turns find-in-selection on, which fixes the range to the lines selected
    // at this moment.
    group->OnSearchChanged(Cat(), true, false);
    EXPECT_TRUE(Editor()->IsFindInSelection());

    if (c.laterFirst == c.laterLast) {
        const int start = Editor()->document()->findBlockByNumber(c.laterFirst).position();
        Editor()->SelectRange(start, start + 3);
    } else {
        SelectLines(Editor(), c.laterFirst, c.laterLast);
    }
    // The toggle is already on, so this is not a new start of the range; only the fourth argument
    // can ask for the range to follow the selection.
    group->OnSearchChanged(Cat(), true, false, c.updateSelection);
    group->ReplaceAll(QStringLiteral("dog"));
    // The range itself is not read. Replace All stays inside it, so the lines that changed show
    // where it was.
    EXPECT_EQ(ReplacedLines(Editor()), c.replaced);
}

INSTANTIATE_TEST_SUITE_P(Table, GroupFindRangeTest,
                         ::testing::Values(RangeCase{"OneLineUpdateKeepsTheRange", 1, 2, 4, 4, true, {1, 2}},
                                           RangeCase{"SeveralLinesUpdateTakeTheSelection", 1, 2, 3, 4, true, {3, 4}},
                                           RangeCase{"WithoutTheRequestTheRangeStays", 1, 2, 3, 4, false, {1, 2}},
                                           RangeCase{"OneLineWhenTurnedOn", 3, 3, 0, 1, false, {3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupFindTest, TurningTheToggleOffSearchesTheWholeTextAgain)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, FiveCats);
    SelectLines(Editor(), 1, 2);
    group->OnSearchChanged(Cat(), true, false);
    group->OnSearchChanged(Cat(), false, false);
    EXPECT_FALSE(Editor()->IsFindInSelection());
    group->ReplaceAll(QStringLiteral("dog"));
    EXPECT_EQ(ReplacedLines(Editor()), (QList<int>{0, 1, 2, 3, 4}));
}

// --- Finding, replacing, counting ---------------------------------------------------

TEST_F(GroupFindTest, ASelectionThatIsAWholeMatchStaysWhileOthersMoveOn)
{
    // The matches are 0 to 3, 8 to 11 and 12 to 15, the last inside "cats". A selection of 9 to 11
    // starts after the second match begins, so the search goes on to 12.
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("cat dog cat cats"));
    const struct {
        int start, end;
        int expectedStart, expectedEnd;
    } cases[] = {
        {8, 11, 8, 11}, // a match
        {0, 0, 0, 3}, // nothing selected: the first match
        {9, 11, 12, 15}, // part of a match: on to the next
        {4, 7, 8, 11}, // no match
    };
    for (const auto& c : cases) {
        Editor()->SelectRange(c.start, c.end);
        if (c.start == c.end)
            Editor()->SetCursorPosition(c.start, false, false);
        group->OnSearchChanged(Cat(), false, true);
        EXPECT_EQ(Editor()->GetSelectionStart(), c.expectedStart) << c.start << ".." << c.end;
        EXPECT_EQ(Editor()->GetSelectionEnd(), c.expectedEnd) << c.start << ".." << c.end;
    }
}

TEST_F(GroupFindTest, ACursorOnAnEmptyMatchStaysWhileOneBesideItMovesOn)
{
    // Empty matches before each "cat", at 0, 8 and 12.
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("cat dog cat\ncat"));
    // A lookahead consumes nothing, so each match starts and ends at the same position and
    // selecting one looks just like placing the cursor.
    const QRegularExpression beforeCat(QStringLiteral("(?=cat)"));
    // Without a range, 13 lies past the last match and wraps to 0. With the range on the first
    // line, the match at 12 is out of reach, so 9 wraps to 0 instead of moving to 12.
    const struct {
        int cursor;
        int expected;
        bool inSelection; // the range over the first line
    } cases[] = {
        {8, 8, false},  {0, 0, false}, {12, 12, false}, {2, 8, false}, {9, 12, false},
        {13, 0, false}, {8, 8, true},  {9, 0, true},    {13, 0, true},
    };
    for (const auto& c : cases) {
        // Switches the toggle off first, since a range is taken only when it turns on; otherwise
        // the range of the previous case would carry over.
        group->OnSearchChanged(beforeCat, false, false);
        if (c.inSelection) {
            // Part of a line is enough to take the whole line into the range: the match at 8 is
            // beyond this selection but still counts as 2 of 2.
            Editor()->SelectRange(0, 5);
            group->OnSearchChanged(beforeCat, true, false);
        }
        Editor()->SetCursorPosition(c.cursor, false, false);
        group->OnSearchChanged(beforeCat, c.inSelection, true);
        EXPECT_EQ(Editor()->GetSelectionStart(), c.expected) << c.cursor << (c.inSelection ? " in the range" : "");
        EXPECT_EQ(Editor()->GetSelectionEnd(), c.expected) << c.cursor;
        // The ordinal of the expected match: 0 is the first, 8 the second and 12 the third. The
        // total falls from 3 to 2 in the range, which leaves out the match at 12.
        const int index = c.expected == 0 ? 1 : c.expected == 8 ? 2 : 3;
        EXPECT_EQ(Counter(), QStringLiteral("%1 of %2").arg(index).arg(c.inSelection ? 2 : 3)) << c.cursor;
    }
}

TEST_F(GroupFindTest, TypingInTheFindFieldKeepsASelectedMatchAndCounts)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("cat\ncat\ncat\n"));
    // The second of the matches at 0, 4 and 8, so a search that started again from the top would
    // show as 1 of 3.
    Editor()->SelectRange(4, 7);
    group->ShowFindReplace();
    ASSERT_TRUE(group->IsFindReplaceVisible());
    EXPECT_EQ(FindField()->text(), QStringLiteral("cat"));
    EXPECT_EQ(Editor()->GetSelectionStart(), 4);
    EXPECT_EQ(Counter(), QStringLiteral("2 of 3"));

    FindBar()->ToggleMatchCase(); // searches again for the same text
    EXPECT_EQ(Editor()->GetSelectionStart(), 4);
    EXPECT_EQ(Counter(), QStringLiteral("2 of 3"));

    // With the old text selected, the first key replaces it and the field goes through "c", "ca"
    // and "cat". Each step searches again, and none may push the selection on to the match at 8.
    FindField()->selectAll();
    QTest::keyClicks(FindField(), QStringLiteral("cat"));
    EXPECT_EQ(Editor()->GetSelectionStart(), 4) << "the match grows from where it is";
    EXPECT_EQ(Editor()->GetSelectedText(), QStringLiteral("cat"));
    EXPECT_EQ(Counter(), QStringLiteral("2 of 3"));
}

TEST_F(GroupFindTest, EveryKeyInTheFindFieldMarksTheMatchesOfItsText)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("cat Cats ca\ncats"));
    group->ShowFindReplace(false, false);
    // Marks with another background are left out of the comparison. The colour is looked up in the
    // scheme, so changing it there does not break the test.
    const QColor matching = GetCodeEditorFormat(QStringLiteral("findReplaceMatching")).background().color();
    using Spans = QList<std::pair<int, int>>;
    const auto marks = [&] {
        Spans spans;
        for (const QTextEdit::ExtraSelection& mark : Editor()->GetMarks()) {
            if (mark.format.background().color() == matching)
                spans.append({mark.cursor.selectionStart(), mark.cursor.selectionEnd()});
        }
        return spans;
    };
    // The selection jumps to the first match and grows with it, jumps on to
    // a longer match and back; then stays while the case changes.
    QTest::keyClicks(FindField(), QStringLiteral("ca"));
    EXPECT_EQ(marks(), (Spans{{0, 2}, {4, 6}, {9, 11}, {12, 14}}));
    // The longer text drops the bare "ca" at 9 to 11.
    QTest::keyClick(FindField(), Qt::Key_T);
    EXPECT_EQ(marks(), (Spans{{0, 3}, {4, 7}, {12, 15}}));
    EXPECT_EQ(Editor()->GetSelectionStart(), 0);
    // "cat" at 0 to 3 has no "s" after it, so the selection has to move on to "Cats" at 4.
    QTest::keyClick(FindField(), Qt::Key_S);
    EXPECT_EQ(marks(), (Spans{{4, 8}, {12, 16}}));
    EXPECT_EQ(Editor()->GetSelectionStart(), 4);
    // The match at 0 is back, but the selection shrinks in place at 4 rather than returning to it.
    QTest::keyClick(FindField(), Qt::Key_Backspace);
    EXPECT_EQ(marks(), (Spans{{0, 3}, {4, 7}, {12, 15}}));
    EXPECT_EQ(Editor()->GetSelectionStart(), 4);
    // Matching case rules out "Cat" at 4, where the selection was, so it moves to 12, now the
    // second of two matches.
    FindBar()->ToggleMatchCase();
    EXPECT_EQ(marks(), (Spans{{0, 3}, {12, 15}}));
    EXPECT_EQ(Editor()->GetSelectionStart(), 12);
    EXPECT_EQ(Counter(), QStringLiteral("2 of 2"));
    // Ignoring case again adds the match at 4 ahead of the selection, which stays at 12 and so
    // becomes the third of three.
    FindBar()->ToggleMatchCase();
    EXPECT_EQ(marks(), (Spans{{0, 3}, {4, 7}, {12, 15}}));
    EXPECT_EQ(Editor()->GetSelectionStart(), 12);
    EXPECT_EQ(Counter(), QStringLiteral("3 of 3"));
}

TEST_F(GroupFindTest, FindReplaceAndReplaceAllUpdateTheCounter)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, FiveCats);
    group->ShowFindReplace(true, false);
    QTest::keyClicks(FindField(), QStringLiteral("cat"));
    EXPECT_EQ(Counter(), QStringLiteral("1 of 5"));
    group->FindNext();
    EXPECT_EQ(Counter(), QStringLiteral("2 of 5"));
    // Two steps back from the second match: to the first, then round to the fifth.
    group->FindPrevious();
    group->FindPrevious();
    EXPECT_EQ(Counter(), QStringLiteral("5 of 5"));

    group->Replace(QStringLiteral("dog"));
    EXPECT_EQ(ReplacedLines(Editor()), QList<int>{4});
    EXPECT_EQ(Counter(), QStringLiteral("1 of 4"));
    group->ReplaceAll(QStringLiteral("dog"));
    EXPECT_EQ(ReplacedLines(Editor()), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Counter(), QStringLiteral("No Results"));
}

TEST_F(GroupFindTest, WithoutASearchNothingIsReplaced)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, FiveCats);
    // The selection would be a match for "cat", so only the lack of a search keeps Replace from
    // changing it.
    Editor()->SelectRange(0, 3);
    group->Replace(QStringLiteral("dog"));
    group->ReplaceAll(QStringLiteral("dog"));
    EXPECT_EQ(Editor()->GetText(), FiveCats);
}

TEST_F(GroupFindTest, AGroupWithoutEditorsAnswersEveryFindRequestWithNoMatches)
{
    FindBar()->UpdateMatchCount(2, 7);
    ASSERT_EQ(Counter(), QStringLiteral("2 of 7"));
    const std::function<void()> requests[] = {
        [&] { group->OnSearchChanged(Cat(), false, true); },
        [&] { group->FindNext(); },
        [&] { group->FindPrevious(); },
    };
    for (const auto& request : requests) {
        // Sets a count that no request could leave by itself, so "No Results" must come from the
        // request just made and not from the one before.
        FindBar()->UpdateMatchCount(2, 7);
        request();
        EXPECT_EQ(Counter(), QStringLiteral("No Results"));
    }
    // These calls have no result to compare; they have to get through without a current editor.
    // The last one must also leave the bar hidden.
    group->Replace(QStringLiteral("x"));
    group->ReplaceAll(QStringLiteral("x"));
    group->CloseFindReplace();
    group->ResetSearchScope();
    group->ShowFindReplace();
    EXPECT_FALSE(group->IsFindReplaceVisible());
}

// --- Opening and closing the bar ----------------------------------------------------------

TEST_F(GroupFindTest, OpeningTheBarSeedsTheFindTextFromTheSelectionOrTheWord)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, QStringLiteral("alpha beta\ngamma beta\n"));
    Editor()->SelectRange(0, 5);
    group->ShowFindReplace();
    EXPECT_EQ(FindField()->text(), QStringLiteral("alpha"));

    // The selection ends inside "gamma", past the newline at 10.
    Editor()->SelectRange(0, 14); // two lines: the field keeps its text
    group->ShowFindReplace();
    EXPECT_EQ(FindField()->text(), QStringLiteral("alpha"));

    Editor()->SetCursorPosition(18, false, false); // inside the second "beta"
    group->ShowFindReplace();
    EXPECT_EQ(FindField()->text(), QStringLiteral("beta"));
    // Opening the bar also selects the word around the cursor, 17 to 21, which is why the counter
    // shows the second match.
    EXPECT_EQ(Editor()->GetSelectedText(), QStringLiteral("beta"));
    EXPECT_EQ(Counter(), QStringLiteral("2 of 2"));
}

TEST_F(GroupFindTest, EscapeClosesTheBarThenClearsTheSelection)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, FiveCats);
    window.activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the window does not become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Editor()->SelectRange(0, 3);
    group->ShowFindReplace(false, true, false);
    ASSERT_TRUE(group->IsFindReplaceVisible());
    Editor()->setFocus();
    QSignalSpy closed(FindBar(), &FindReplaceWidget::Closed);

    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_FALSE(group->IsFindReplaceVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(Editor()->GetSelectedText(), QStringLiteral("cat")) << "the first Escape only closes the bar";
    // The text is still selected and still matches, so an unchanged document shows that the search
    // itself was dropped.
    group->ReplaceAll(QStringLiteral("dog"));
    EXPECT_EQ(Editor()->GetText(), FiveCats) << "closing ends the search";

    // With the bar already closed, the same key now reaches the selection.
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_EQ(Editor()->GetSelectedText(), QString());
}

TEST_F(GroupFindTest, ASwitchOfTabsResetsTheOldEditorAndSearchesTheNewOne)
{
    AddEditor(QStringLiteral("a.mel"), LanguageMel, FiveCats);
    AddEditor(QStringLiteral("b.mel"), LanguageMel, QStringLiteral("cat cat\n"));
    SelectLines(Editor(0), 1, 2);
    group->ShowFindReplace(false, false);
    FindBar()->ToggleFindInSelection();
    QTest::keyClicks(FindField(), QStringLiteral("cat"));
    ASSERT_TRUE(Editor(0)->IsFindInSelection());
    EXPECT_EQ(Counter(), QStringLiteral("1 of 2"));

    group->SetCurrentTab(1);
    EXPECT_FALSE(Editor(0)->IsFindInSelection());
    EXPECT_FALSE(Editor(1)->IsFindInSelection());
    // This is the second of the two matches, so finding the next one wraps to the first and gives
    // 1 of 2.
    Editor(1)->SelectRange(4, 7);
    group->FindNext();
    EXPECT_EQ(Counter(), QStringLiteral("1 of 2")) << "the new editor's matches, in its whole text";
    group->ReplaceAll(QStringLiteral("dog"));
    EXPECT_EQ(Editor(1)->GetText(), QStringLiteral("dog dog\n"));
    EXPECT_EQ(Editor(0)->GetText(), FiveCats);
}

TEST_F(GroupFindTest, TheBarSitsAtTheTopRightClearOfTheScrollBarAndBelowTheStrip)
{
    QString longText;
    // Far more lines than fit in 400 pixels, so the vertical scroll bar is needed and its width is
    // not zero.
    for (int i = 0; i < 300; ++i)
        longText += QStringLiteral("line %1\n").arg(i);
    AddEditor(QStringLiteral("a.mel"), LanguageMel, longText);
    group->ShowFindReplace();
    group->resize(700, 400);
    // Lets pending events run, so that the layout following the resize is done before positions
    // are read.
    QTest::qWait(0);
    const int margin = 20 + Editor()->GetVerticalScrollBarWidth();
    EXPECT_GT(Editor()->GetVerticalScrollBarWidth(), 0);
    // QRect's right() is the last column inside the rectangle, so one is added to get the edge.
    // With a scroll bar 15 wide, the margin is 35 and the edge is at 700 - 35 = 665.
    EXPECT_EQ(FindBar()->geometry().right() + 1, group->width() - margin);
    EXPECT_EQ(FindBar()->y(), TabBar()->height());

    // With the strip hidden the bar must move up to the top of the group, not keep the offset of
    // the strip's height.
    Settings.showTabBar = false;
    group->ApplyPreferences();
    EXPECT_EQ(FindBar()->y(), 0);
}

} // namespace
