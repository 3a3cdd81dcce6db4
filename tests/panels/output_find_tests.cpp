// Find in the output view: the counter, stepping with wrap, the start of a
// step, seeding the find bar, a changed search, closing; through the bar's
// own field and keys.
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"
#include "mainwindow/widgets/BuildSearchRegex.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "output_support.h"

using namespace te2test;

namespace {

// Sets the anchor at start and the cursor at end, both as document positions. Equal values give a
// bare cursor with no selection, which the cases with 2, 2 or 24, 24 rely on.
void Select(QPlainTextEdit& view, int start, int end)
{
    QTextCursor cursor(view.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
}

// The pair is ordered, start before end, whichever way the selection was made. Without a selection
// both numbers are the cursor's position, so a match of no length compares as {place, place}.
std::pair<int, int> Selection(const QTextCursor& cursor) { return {cursor.selectionStart(), cursor.selectionEnd()}; }

std::pair<int, int> Selection(const QPlainTextEdit& view) { return Selection(view.textCursor()); }

class FindTest : public OutputTest {
protected:
    // Builds the view, appends the text in one piece and looks up the bar and its children, so a
    // test has to call this before Type() or any use of the three pointers.
    std::unique_ptr<OutputTextEdit> MakeViewWith(const QString& text)
    {
        auto view = MakeView();
        // Focus moves between the view and the bar only in the active window.
        view->activateWindow();
        // An EXPECT, since the fatal ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->AppendText(text, MessageDisplay);
        // The bar is looked up as a descendant of the view, and it is found here before any
        // ShowFindReplace().
        bar = view->findChild<FindReplaceWidget*>();
        findField = bar->findChild<QLineEdit*>(QStringLiteral("findLE"));
        counter = bar->findChild<QLabel*>(QStringLiteral("matchCountLabel"));
        return view;
    }

    // Types the find text into the open bar's field, as a user would.
    void Type(const QString& text)
    {
        // With everything selected the first key replaces the old text. The keys arrive one by
        // one, so a search that runs while typing passes through each prefix: "f", "fo", then
        // "foo".
        findField->selectAll();
        QTest::keyClicks(findField, text);
    }

    // Set by MakeViewWith() and not owned: the view's children, valid only as long as the view
    // that the test holds.
    FindReplaceWidget* bar = nullptr;
    QLineEdit* findField = nullptr;
    QLabel* counter = nullptr;
};

// Counting -------------------------------------------------------------------

struct CountCase {
    const char* name;
    const char* text;
    const char* pattern; // a regular expression
    int selectionStart; // -1: no selection
    int selectionEnd;
    // The number, from 1, of the match that the selection covers exactly, or -1 when it covers
    // none.
    int current;
    int total;
};

class CountTest : public FindTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountTest, CountFindMatches)
{
    const CountCase& c = GetParam();
    auto view = MakeViewWith(QString::fromUtf8(c.text));
    // The start alone decides: -1 leaves the cursor where the append put it, while an equal start
    // and end still place the cursor.
    if (c.selectionStart >= 0)
        Select(*view, c.selectionStart, c.selectionEnd);
    const OutputTextEdit::MatchCount count =
        view->CountFindMatches(BuildSearchRegex(QString::fromUtf8(c.pattern), true, false, true));
    EXPECT_EQ(count.current, c.current);
    EXPECT_EQ(count.total, c.total);
}

// In "foo bar foo\nfoo\n" the matches are 0-3, 8-11 and 12-15, so selecting 8-11 gives 2 of 3,
// while a part such as 8-10 gives -1. For "a|ab" the expression matches just "a", so a selection
// of "ab" is no match. "x\nx\nyx\nx\n" has five blocks, the last one empty after the final break:
// "$" therefore matches five times, and "^" matches at 0, 2, 4, 7 and 9, which makes a cursor at 4
// the third. An empty or invalid pattern counts nothing.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountTest,
    ::testing::Values(CountCase{"NoSelection", "foo bar foo\nfoo\n", "foo", -1, -1, -1, 3},
                      CountCase{"SelectionIsTheSecondMatch", "foo bar foo\nfoo\n", "foo", 8, 11, 2, 3},
                      CountCase{"SelectionOnTheNextLine", "foo bar foo\nfoo\n", "foo", 12, 15, 3, 3},
                      CountCase{"SelectionIsPartOfAMatch", "foo bar foo\n", "foo", 8, 10, -1, 2},
                      CountCase{"FirstAlternativeIsShorter", "ab\n", "a|ab", 0, 2, -1, 1},
                      CountCase{"EmptyPattern", "foo\n", "", -1, -1, -1, 0},
                      CountCase{"InvalidPattern", "foo(\n", "(", -1, -1, -1, 0},
                      CountCase{"AnchoredAtEveryLine", "x\nx\nyx\nx\n", "^x", 4, 6, -1, 3},
                      CountCase{"AnchoredSelection", "x\nx\nyx\nx\n", "^x", 2, 3, 2, 3},
                      CountCase{"EmptyMatchesCount", "x\nx\nyx\nx\n", "$", 2, 2, -1, 5},
                      CountCase{"CursorOnAnEmptyMatch", "x\nx\nyx\nx\n", "^", 4, 4, 3, 5},
                      CountCase{"MultiLineSelection", "foo\nfoo\n", "foo", 0, 7, -1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Text is added and cut off the top at the same time, so a count that only added the new hits
// would soon be too high. The 40 chunks bring 155 line breaks against a cap of 50 blocks.
TEST_F(FindTest, TheCounterFollowsAStreamThatTheCapCuts)
{
    auto view = MakeViewWith(QString());
    view->document()->setMaximumBlockCount(50);
    view->ShowFindReplace(false, false);
    Type(QStringLiteral("hit"));
    for (int i = 0; i < 40; ++i) {
        QString chunk;
        for (int line = 0; line <= i % 7; ++line)
            chunk += QStringLiteral("line %1 %2\n").arg(i).arg(line % 2 ? QStringLiteral("hit hit") : QString());
        chunk += QStringLiteral("open hit"); // the next chunk continues this line
        view->AppendText(chunk, MessageDisplay);

        // Counted afresh from the blocks still in the document, which takes the cut into account
        // without repeating the view's own bookkeeping.
        int expected = 0;
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
            expected += int(block.text().count(QStringLiteral("hit")));
        ASSERT_EQ(view->CountFindMatches(BuildSearchRegex(QStringLiteral("hit"), false, false, false)).total, expected)
            << i;
        // Appending alone has to bring the label up to date; nothing is typed or stepped in
        // between.
        ASSERT_EQ(counter->text(), expected ? QStringLiteral("1 of %1").arg(expected) : QStringLiteral("No Results"));
    }
    view->ClearAll();
    EXPECT_EQ(counter->text(), QStringLiteral("No Results"));
}

// Stepping -------------------------------------------------------------------

TEST_F(FindTest, FindWrapsOnceEachWayThenFailsWithNoResults)
{
    // The matches are at 0-3 and 10-13. The cursor is moved to the start before the bar opens
    // because appending leaves it at the end, and the search while typing sets out from the
    // cursor.
    auto view = MakeViewWith(QStringLiteral("foo 1\nbar\nfoo 2\n"));
    view->moveCursor(QTextCursor::Start);
    view->ShowFindReplace(false, true);
    Type(QStringLiteral("foo")); // searching as it is typed
    EXPECT_EQ(Selection(*view), std::make_pair(0, 3));
    EXPECT_EQ(counter->text(), QStringLiteral("1 of 2"));

    // Each step starts from the selection the one before it left, so the order of the rows
    // matters.
    const struct {
        bool backwards;
        std::pair<int, int> selection;
        const char* counter;
    } steps[] = {
        {false, {10, 13}, "2 of 2"},
        {false, {0, 3}, "1 of 2"}, // wrapped to the start
        {true, {10, 13}, "2 of 2"}, // and back to the end
        {true, {0, 3}, "1 of 2"},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(step.backwards ? view->FindPrevious() : view->FindNext());
        EXPECT_EQ(Selection(*view), step.selection);
        EXPECT_EQ(counter->text(), QLatin1String(step.counter));
    }

    // A search without a match must neither move nor clear the selection, so 0-3 from the last
    // step is still there after typing and after both failed steps.
    Type(QStringLiteral("zzz"));
    EXPECT_FALSE(view->FindNext());
    EXPECT_FALSE(view->FindPrevious());
    EXPECT_EQ(Selection(*view), std::make_pair(0, 3)); // left where it was
    EXPECT_EQ(counter->text(), QStringLiteral("No Results"));
}

TEST_F(FindTest, AMatchInThePartOfALongLineLeftOutIsFoundOnItsMarker)
{
    // The line is longer than the limit by "... done and done", so both of its matches lie beyond
    // the part that is shown.
    constexpr int Limit = OutputTextEdit::LongLineLimit;
    // Two matches left out of the long line: they stand on its marker as one.
    const QString line = QString(Limit, QLatin1Char('.')) + QStringLiteral("... done and done");
    auto view = MakeViewWith(QStringLiteral("first done\n") + line + QStringLiteral("\nlast done\n"));
    view->FlushOutput();
    const QTextBlock cut = view->document()->findBlockByNumber(1);
    // The marker is what the block holds after the first Limit characters. A block's length
    // includes its separator, hence the - 1 to end at the last character.
    const std::pair<int, int> marker = {cut.position() + Limit, cut.position() + cut.length() - 1};
    view->moveCursor(QTextCursor::Start);
    view->ShowFindReplace(false, true);
    Type(QStringLiteral("done"));
    EXPECT_EQ(Selection(*view), std::make_pair(6, 10));
    EXPECT_EQ(counter->text(), QStringLiteral("1 of 3"));

    // "last " is five characters, so the match starts five into the block after the long line.
    const int last = cut.next().position() + 5;
    const struct {
        bool backwards;
        std::pair<int, int> selection;
        const char* counter;
    } steps[] = {
        {false, marker, "2 of 3"}, {false, {last, last + 4}, "3 of 3"}, {true, marker, "2 of 3"},
        {true, {6, 10}, "1 of 3"}, {true, {last, last + 4}, "3 of 3"}, // wrapped
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(step.backwards ? view->FindPrevious() : view->FindNext());
        EXPECT_EQ(Selection(*view), step.selection);
        EXPECT_EQ(counter->text(), QLatin1String(step.counter));
    }
    // The marker is marked as a match where it is on screen.
    ASSERT_TRUE(view->FindPrevious());
    // Brings the highlights up to date at once, so that the loop below sees those for the current
    // view.
    view->UpdateExtraSelections();
    const QTextCharFormat matching = GetOutputFormat(QStringLiteral("findReplaceMatching"), false);
    bool markerMarked = false;
    for (const QTextEdit::ExtraSelection& mark : Highlights(*view))
        markerMarked =
            markerMarked || (Selection(mark.cursor) == marker && mark.format.background() == matching.background());
    EXPECT_TRUE(markerMarked);

    // A match across the end of the shown part takes the marker with it.
    Type(QStringLiteral("..... done"));
    // The line has Limit + 3 dots before " done". The five dots of the pattern are the three left
    // out and the last two shown, so the match begins at Limit - 2 and ends with the marker.
    EXPECT_EQ(Selection(*view), std::make_pair(cut.position() + Limit - 2, marker.second));
    EXPECT_EQ(counter->text(), QStringLiteral("1 of 1"));
}

// A selection to step from, the direction, and the match the step must select.
struct StartCase {
    const char* name;
    int selectionStart;
    int selectionEnd;
    bool backwards;
    std::pair<int, int> found;
};

class StartTest : public FindTest, public ::testing::WithParamInterface<StartCase> {};

// 0         1
// 0123456789012345
// foo food foo
TEST_P(StartTest, AStepStartsBesideAWholeMatchAndOverAnyOtherSelection)
{
    const StartCase& c = GetParam();
    auto view = MakeViewWith(QStringLiteral("foo food foo\n"));
    view->ShowFindReplace(false, false);
    Type(QStringLiteral("foo"));
    Select(*view, c.selectionStart, c.selectionEnd);
    EXPECT_TRUE(c.backwards ? view->FindPrevious() : view->FindNext());
    EXPECT_EQ(Selection(*view), c.found);
}

// The matches are 0-3, 4-7 (within "food") and 9-12. From exactly 4-7 a step goes on to a
// neighbour. Any other selection is searched from its near edge: forwards from its start, so 4-8
// finds 4-7 and 5-7 goes on to 9-12; backwards from its end, so 4-8 finds 4-7 again. A bare cursor
// at 4 does not count as standing on the match there.
INSTANTIATE_TEST_SUITE_P(Starts, StartTest,
                         ::testing::Values(StartCase{"NextAfterAMatch", 4, 7, false, {9, 12}},
                                           StartCase{"NextOverAPartOfAMatch", 5, 7, false, {9, 12}},
                                           StartCase{"NextOverMoreThanAMatch", 4, 8, false, {4, 7}},
                                           StartCase{"NextFromTheCursor", 2, 2, false, {4, 7}},
                                           StartCase{"NextFromAMatchStart", 4, 4, false, {4, 7}},
                                           StartCase{"PreviousBeforeAMatch", 4, 7, true, {0, 3}},
                                           StartCase{"PreviousOverMoreThanAMatch", 4, 8, true, {4, 7}},
                                           StartCase{"PreviousFromTheCursor", 6, 6, true, {4, 7}},
                                           StartCase{"PreviousFromTheStartWraps", 0, 3, true, {9, 12}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A match of no length leaves the cursor where the match starts, so a step that searched again
// from the same place would find it forever.
TEST_F(FindTest, NextStepsPastAnEmptyMatch)
{
    auto view = MakeViewWith(QStringLiteral("ab\nab\nb\n"));
    view->ShowFindReplace(false, true);
    // Clicked once, before the loop: the button toggles, and the patterns below need it to stay
    // on.
    QTest::mouseClick(bar->findChild<QWidget*>(QStringLiteral("regExBtn")), Qt::LeftButton);
    const struct {
        const char* pattern;
        // Places in "ab\nab\nb\n", whose blocks start at 0, 3, 6 and 8. The block at 8 is empty,
        // so both "^" and "$" match there.
        QList<int> places; // the first is where typing the pattern leaves the cursor
    } cases[] = {
        {"^", {0, 3, 6, 8}},
        {"$", {2, 5, 7, 8}},
        {"(?=b)", {1, 4, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        view->moveCursor(QTextCursor::Start);
        Type(QString::fromLatin1(c.pattern));
        const int count = int(c.places.size());
        // Runs one step more than there are places: the last round checks that the search came
        // back to the first place with the counter at 1.
        for (int step = 0; step <= count; ++step) {
            const int place = c.places[step % count];
            EXPECT_EQ(Selection(*view), std::make_pair(place, place)) << step;
            EXPECT_EQ(counter->text(), QStringLiteral("%1 of %2").arg(step % count + 1).arg(count));
            EXPECT_TRUE(view->FindNext());
        }
    }
}

// The matches are 0-2, 3-5 and 6-8; Return goes to the second and Shift+Return back to the first.
TEST_F(FindTest, ReturnAndShiftReturnInTheFieldStep)
{
    auto view = MakeViewWith(QStringLiteral("ab ab ab\n"));
    view->moveCursor(QTextCursor::Start);
    view->ShowFindReplace(false, true);
    Type(QStringLiteral("ab"));
    EXPECT_EQ(Selection(*view), std::make_pair(0, 2));
    QTest::keyClick(findField, Qt::Key_Return);
    EXPECT_EQ(Selection(*view), std::make_pair(3, 5));
    QTest::keyClick(findField, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Selection(*view), std::make_pair(0, 2));
}

// The text is all lower case, so the same matches at 0-3 and 8-11 hold with the button on or off.
// The click serves only to change the search and make it run again.
TEST_F(FindTest, AChangedSearchKeepsASelectionThatStillMatches)
{
    auto view = MakeViewWith(QStringLiteral("abc abd abc\n"));
    view->ShowFindReplace(false, true);
    Type(QStringLiteral("abc"));
    auto* matchCase = bar->findChild<QWidget*>(QStringLiteral("matchCaseBtn"));
    const struct {
        std::pair<int, int> selection;
        std::pair<int, int> after;
    } cases[] = {
        {{8, 11}, {8, 11}}, // a match stays
        {{4, 6}, {8, 11}}, // else the next match from the selection's start
        {{0, 1}, {0, 3}},
    };
    for (const auto& c : cases) {
        Select(*view, c.selection.first, c.selection.second);
        QTest::mouseClick(matchCase, Qt::LeftButton);
        EXPECT_EQ(Selection(*view), c.after);
    }
}

// Showing and closing ---------------------------------------------------------

struct SeedCase {
    const char* name;
    int selectionStart;
    int selectionEnd;
    // Passed to ShowFindReplace() as its first argument: whether the field may take its text from
    // the view.
    bool updateFindText;
    const char* findText; // what the field shows after
    std::pair<int, int> selection;
};

class SeedTest : public FindTest, public ::testing::WithParamInterface<SeedCase> {};

// 0         1         2
// 0123456789012345678901234
// hello world
// second line
TEST_P(SeedTest, ShowingSeedsTheFindTextFromTheSelectionOrTheWord)
{
    const SeedCase& c = GetParam();
    auto view = MakeViewWith(QStringLiteral("hello world\nsecond line\n"));
    // Leaves "old" in the field, so that a case can tell a field that was seeded from one that was
    // left alone. The bar is closed again before the selection is made, as typing moves the
    // selection.
    view->ShowFindReplace(false, false);
    Type(QStringLiteral("old"));
    view->CloseFindReplace();
    Select(*view, c.selectionStart, c.selectionEnd);
    view->ShowFindReplace(c.updateFindText, true);
    EXPECT_TRUE(view->IsFindReplaceVisible());
    EXPECT_TRUE(findField->hasFocus());
    EXPECT_EQ(findField->text(), QLatin1String(c.findText));
    EXPECT_EQ(Selection(*view), c.selection);
}

// "world" is 6-11. A cursor at 8 seeds the whole word and selects it, while selecting 6-9 seeds
// just "wor". Position 24 is the empty last block with no word, and 6-15 runs over the line break
// at 11; both keep "old" and leave the selection as it was.
INSTANTIATE_TEST_SUITE_P(Seeds, SeedTest,
                         ::testing::Values(SeedCase{"Selection", 6, 9, true, "wor", {6, 9}},
                                           SeedCase{"WordUnderTheCursor", 8, 8, true, "world", {6, 11}},
                                           SeedCase{"NoWordUnderTheCursor", 24, 24, true, "old", {24, 24}},
                                           SeedCase{"MultiLineSelection", 6, 15, true, "old", {6, 15}},
                                           SeedCase{"NotAskedTo", 6, 9, false, "old", {6, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindTest, EscapeInTheFieldClosesTheBarAndGivesTheViewTheFocus)
{
    auto view = MakeViewWith(QStringLiteral("one two one\n"));
    view->ShowFindReplace(false, true);
    Type(QStringLiteral("one"));
    // Counts the highlights whose whole format equals that of a find match, so other highlights in
    // the view are not counted.
    const auto findMarks = [&view] {
        const QTextCharFormat format = GetOutputFormat(QStringLiteral("findReplaceMatching"));
        int count = 0;
        for (const QTextEdit::ExtraSelection& selection : Highlights(*view))
            count += selection.format == format ? 1 : 0;
        return count;
    };
    // Must hold before the key is pressed, or finding no marks after closing would prove nothing.
    ASSERT_EQ(findMarks(), 2);
    QSignalSpy closed(bar, &FindReplaceWidget::Closed);
    QTest::keyClick(findField, Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(view->IsFindReplaceVisible());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(findMarks(), 0);
    EXPECT_TRUE(view->HasFindText()); // kept for the next show
}

} // namespace
