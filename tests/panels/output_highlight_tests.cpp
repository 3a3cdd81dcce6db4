// The output view's highlights: the range they cover, the user's rules, the
// other occurrences of the selection, the find marks and the selection's
// colours.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"
#include "config/OutputHighlightRule.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "output_support.h"

using namespace te2test;

namespace {

using Spans = std::vector<std::pair<int, int>>;

// Marks tells highlights apart by their whole format, so two rules with different colours can be
// looked up separately in one view.
const QColor RuleColor(1, 2, 3);
const QColor OtherRuleColor(4, 5, 6);

// The spans marked with exactly this format, in list order.
Spans Marks(const QPlainTextEdit& view, const QTextCharFormat& format)
{
    // Formats are compared as a whole, not by colour alone: a highlight that carries one property
    // more or less is left out. The spans are not sorted, so a comparison with an expected list
    // also checks the order of the marks.
    Spans spans;
    for (const QTextEdit::ExtraSelection& selection : Highlights(view)) {
        if (selection.format == format)
            spans.emplace_back(selection.cursor.selectionStart(), selection.cursor.selectionEnd());
    }
    return spans;
}

// The background is an invalid QColor, so the rule differs from its siblings in its text colour
// alone. The tests also build throwaway rules with this helper to get a format for Marks.
OutputHighlightRule Rule(const char* text, bool regExp, bool wholeLine, const QColor& color = RuleColor)
{
    return OutputHighlightRule(QStringLiteral("rule"), color, QColor(), QString::fromUtf8(text), regExp, wholeLine,
                               true);
}

// The first setPosition moves anchor and position together, the second with KeepAnchor moves just
// the position. The selection is [start, end) in document characters, where each line break counts
// as one, and the cursor rests at end.
void Select(QPlainTextEdit& view, int start, int end)
{
    QTextCursor cursor(view.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
}

// Gives each test an empty rule list, so that the highlights it finds come from the rules it sets,
// the selection or the find bar. Settle must run between an append or a scroll and the checks on
// the marks.
class HighlightTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        // The rule list is shared by the whole process. It is saved here and put back in TearDown,
        // which runs even when a test stops at a failed ASSERT.
        savedRules = OutputHighlightRules;
        OutputHighlightRules.clear();
    }
    void TearDown() override
    {
        OutputHighlightRules = savedRules;
        OutputTest::TearDown();
    }

    // The rebuild that follows an append runs in the next pass of the loop.
    // What the views gathered goes in, then the loop has its pass.
    static void Settle()
    {
        // The views are found among the top-level widgets, which works because MakeView gives them
        // no parent. The flush comes before processEvents so that the rebuild it causes falls into
        // that same pass; the other way round it would still be pending.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* view = qobject_cast<OutputTextEdit*>(widget))
                view->FlushOutput();
        }
        QCoreApplication::processEvents();
    }

    QList<OutputHighlightRule> savedRules;
};

// The range ------------------------------------------------------------------

struct RangeCase {
    const char* name;
    // Also decides the length of the lines: 10 characters unwrapped, 400 wrapped.
    bool wrap;
    int topLine; // of 2,000 lines, -1 for the end
};

class RangeTest : public HighlightTest, public ::testing::WithParamInterface<RangeCase> {};

// Every line is "row NNNNN" and its break, ten characters; wrapped, every
// line is 400 characters of short words, so that it takes several screen
// lines.
TEST_P(RangeTest, RulesMarkFromSixHundredCharactersAboveToFiftyPixelsBelow)
{
    const RangeCase& c = GetParam();
    // The setting by itself changes nothing in a document; UpdateTextOptions below hands the wrap
    // mode to it before the text goes in.
    Settings.outputWordWrapEnabled = c.wrap;
    OutputHighlightRules = {Rule("row", false, false)};
    auto view = MakeView();
    view->UpdateTextOptions();
    QString text;
    for (int i = 0; i < 2000; ++i) {
        const QString line = QStringLiteral("row %1").arg(i, 5, 10, QLatin1Char('0'));
        // "row 00000" has 9 characters and " abcd" has 5, so the wrapped line is 9 + 78 * 5 + 1 =
        // 400 characters with its break. The repeated words hold no "row", which leaves one match
        // per line.
        text += c.wrap ? line + QStringLiteral(" abcd").repeated(78) + QLatin1Char('\n') : line + QLatin1Char('\n');
    }
    view->AppendText(text, MessageDisplay);
    // With -1 nothing is scrolled, and the view stays at the end, where the append left it.
    if (c.topLine >= 0) {
        QTextCursor cursor(view->document()->findBlockByNumber(c.topLine));
        // The cursor is set before the scroll bar because setTextCursor may scroll to show the
        // cursor; the bar has to have the last word.
        view->setTextCursor(cursor);
        // Unwrapped, a scroll bar value is a line number. Wrapped, it counts screen lines, so
        // topLine would not be the right value, and half the maximum is used to land well inside
        // the text.
        view->verticalScrollBar()->setValue(c.wrap ? view->verticalScrollBar()->maximum() / 2 : c.topLine);
    }
    Settle();

    const int lineLength = c.wrap ? 400 : 10;
    // Both ends of the range are read from the view itself, so the expectation holds for whatever
    // font and line height the platform has. For Middle, first is 1000 * 10 = 10000 and from is
    // 9400.
    const int first = view->cursorForPosition(QPoint(0, 0)).position();
    const int bottom = view->cursorForPosition(QPoint(0, view->height() + 50)).position();
    const int from = qMax(0, first - 600);
    Spans expected;
    for (int line = 0; line < 2000; ++line) {
        const int start = line * lineLength;
        // A match counts when its three characters lie completely between from and bottom.
        if (start >= from && start + 3 <= bottom)
            expected.emplace_back(start, start + 3);
    }
    EXPECT_EQ(Marks(*view, Rule("row", false, false).format), expected);
    // Two empty lists would have compared equal above, and front() and back() below need at least
    // one element.
    ASSERT_FALSE(expected.empty());
    if (c.topLine == 0)
        EXPECT_EQ(expected.front().first, 0);
    if (c.topLine == -1)
        EXPECT_EQ(expected.back().first, 1999 * lineLength);
    // True for Middle alone. The first mark is then at (1000 - 60) * 10 = 9400, and the last must
    // start before 19000 of the 20000 characters, which shows that the marks do not run on to the
    // end of the text.
    if (!c.wrap && c.topLine > 100) {
        EXPECT_EQ(expected.front().first, (c.topLine - 60) * lineLength); // 600 characters: 60 lines
        EXPECT_LT(expected.back().first, 2000 * lineLength - 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RangeTest,
                         ::testing::Values(RangeCase{"Top", false, 0}, RangeCase{"Middle", false, 1000},
                                           RangeCase{"Bottom", false, -1}, RangeCase{"WrappedMiddle", true, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighlightTest, ScrollingAndAPageStepMoveTheMarks)
{
    OutputHighlightRules = {Rule("row", false, false)};
    auto view = MakeView();
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("row %1\n").arg(i, 5, 10, QLatin1Char('0'));
    view->AppendText(text, MessageDisplay);
    Settle();
    // The append leaves the view at the end, so the last line, which starts at 19990, must be
    // marked before any scrolling.
    const Spans atEnd = Marks(*view, Rule("row", false, false).format);
    ASSERT_FALSE(atEnd.empty());
    EXPECT_EQ(atEnd.back().first, 1999 * 10);

    view->verticalScrollBar()->setValue(0);
    // The marks follow the scroll bar in a later pass of the loop, so each jump needs its own
    // Settle before they are read.
    Settle();
    const Spans atTop = Marks(*view, Rule("row", false, false).format);
    ASSERT_FALSE(atTop.empty());
    EXPECT_EQ(atTop.front().first, 0);

    view->verticalScrollBar()->setValue(1000);
    Settle();
    ASSERT_EQ(Marks(*view, Rule("row", false, false).format).front().first, 9400);
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The page step is polled for instead of settled once, since the position and the marks may
    // need more than one pass. Asking for top > 10000 rules out success before the view has moved;
    // as top is a line start and 600 is 60 whole lines, the first mark is exactly at top - 600.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const int top = view->cursorForPosition(QPoint(0, 0)).position();
        const Spans marks = Marks(*view, Rule("row", false, false).format);
        return top > 10000 && !marks.empty() && marks.front().first == top - 600;
    }));
}

// Rules ----------------------------------------------------------------------

struct RuleCase {
    const char* name;
    // Held by value, so that the case list can change copies with Disabled and Colourless.
    std::vector<OutputHighlightRule> rules;
    const char* text;
    Spans expected; // with RuleColor
};

class RuleTest : public HighlightTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, RulesMarkTheirMatchesOrTheirLines)
{
    const RuleCase& c = GetParam();
    OutputHighlightRules = QList<OutputHighlightRule>(c.rules.begin(), c.rules.end());
    auto view = MakeView();
    view->AppendText(QString::fromUtf8(c.text), MessageDisplay);
    Settle();
    // The lookup rule has other text than the rules under test, yet its format is equal because it
    // has the same colours. One lookup therefore serves all the cases.
    EXPECT_EQ(Marks(*view, Rule("", false, false).format), c.expected);
}

// Takes and returns a copy, which lets it wrap a Rule call inside the case list.
OutputHighlightRule Disabled(OutputHighlightRule rule)
{
    rule.enabled = false;
    return rule;
}

// Just the two flags are turned off and the format stays as built, so a mark painted in spite of
// them would still be found by Marks.
OutputHighlightRule Colourless(OutputHighlightRule rule)
{
    rule.foregroundEnabled = false;
    rule.backgroundEnabled = false;
    return rule;
}

// Spans count line breaks: in "ok\n// Error: bad\n" the second line starts at 3 and has 13
// characters, hence {3, 16} without its break. In "axxb\nab\n" the expression x* also matches
// empty text at many places, but only "xx" at 1 to 3 has a length; the second line has nothing but
// empty matches and so gets no colour even with wholeLine.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleTest,
    ::testing::Values(RuleCase{"LiteralParenthesis", {Rule("(", false, false)}, "a(b(c\n(\n", {{1, 2}, {3, 4}, {6, 7}}},
                      RuleCase{"LiteralIsNoExpression", {Rule("a.c", false, false)}, "abc a.c\n", {{4, 7}}},
                      RuleCase{"Regex", {Rule("\\d+", true, false)}, "ab 12 c 345\n", {{3, 5}, {8, 11}}},
                      RuleCase{
                          "WholeLine", {Rule("^// Error:", true, true)}, "ok\n// Error: bad\nx // Error:\n", {{3, 16}}},
                      RuleCase{"WholeLineOnceForManyMatches", {Rule("e", false, true)}, "eee\nabc\n", {{0, 3}}},
                      RuleCase{"Disabled", {Disabled(Rule("a", false, false))}, "aaa\n", {}},
                      RuleCase{"NoColour", {Colourless(Rule("a", false, false))}, "aaa\n", {}},
                      RuleCase{"EmptyMatchesMarkNothing", {Rule("x*", true, false)}, "axxb\nab\n", {{1, 3}}},
                      RuleCase{"EmptyMatchesColourNoLine", {Rule("x*", true, true)}, "axxb\nab\n", {{0, 4}}},
                      RuleCase{"EmptyText", {Rule("", false, true)}, "abc\n", {}},
                      RuleCase{"InvalidExpression", {Rule("(", true, false)}, "a(b\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighlightTest, RulesPaintInListOrderAndFollowTheirChanges)
{
    // Both rules hit the same line: the literal covers 2 to 7, the expression the whole line, 0 to
    // 10. The overlap is what makes the order of painting matter.
    OutputHighlightRules = {Rule("Error", false, false), Rule("^# Error", true, true, OtherRuleColor)};
    auto view = MakeView();
    view->AppendText(QStringLiteral("# Error: x\n"), MessageError);
    Settle();
    // Copies of the formats, taken so that the marks can still be looked up after the rule is
    // edited. The edit below changes the text and the kind of match, not the format.
    const QTextCharFormat first = OutputHighlightRules[0].format;
    const QTextCharFormat second = OutputHighlightRules[1].format;
    ASSERT_EQ(Highlights(*view).size(), 2);
    EXPECT_EQ(Highlights(*view)[0].format, first);
    EXPECT_EQ(Highlights(*view)[1].format, second); // drawn over the first
    EXPECT_EQ(Marks(*view, second), (Spans{{0, 10}}));

    // An edited rule applies at the next rebuild.
    OutputHighlightRules[0].matchText = QStringLiteral("x");
    OutputHighlightRules[0].regExp = true;
    // Called directly, the rebuild is done when the call returns, so no Settle is needed here.
    view->UpdateExtraSelections();
    EXPECT_EQ(Marks(*view, first), (Spans{{9, 10}}));
}

TEST_F(HighlightTest, TheDefaultRulesColourErrorsWarningsAndResults)
{
    OutputHighlightRules = DefaultOutputHighlightRules();
    auto view = MakeView();
    view->AppendText(QStringLiteral("// Error: bad\n"), MessageError);
    view->AppendText(QStringLiteral("print\n# Warning: hm\n"), MessageWarning);
    view->AppendText(QStringLiteral("// Result: 3\n"), MessageResult);
    Settle();
    // The indexes tie the test to the order of the default list. The lines start at 0, 14, 20 and
    // 34; "print" at 14 to 19 must carry none of these three formats, although it arrives in the
    // same append as the warning.
    EXPECT_EQ(Marks(*view, OutputHighlightRules[1].format), (Spans{{0, 13}}));
    EXPECT_EQ(Marks(*view, OutputHighlightRules[2].format), (Spans{{20, 33}}));
    EXPECT_EQ(Marks(*view, OutputHighlightRules[5].format), (Spans{{34, 46}}));
}

// Occurrences of the selection ----------------------------------------------

struct SelectionCase {
    const char* name;
    bool wordsOnly;
    bool dollar;
    int start;
    int end;
    // The selection's own place is listed too where it is marked, as 1 is for the selection 1 to
    // 4.
    std::vector<int> hits; // start of each mark of the selection's length
};

class SelectionTest : public HighlightTest, public ::testing::WithParamInterface<SelectionCase> {};

// 0         1         2         3
// 0123456789012345678901234567890123
// $foo foo $foo-bar xfoo $foo a b
TEST_P(SelectionTest, TheSelectionsOtherOccurrencesAreMarked)
{
    const SelectionCase& c = GetParam();
    Settings.outputMatchedSelectionWordsOnly = c.wordsOnly;
    Settings.outputDoubleClickIncludesDollarSign = c.dollar;
    auto view = MakeView();
    view->AppendText(QStringLiteral("$foo foo $foo-bar xfoo $foo a b\n"), MessageDisplay);
    // The text has to be in the document before this call, because a cursor cannot be set to a
    // position past the end.
    Select(*view, c.start, c.end);
    Settle();
    Spans expected;
    for (const int hit : c.hits)
        expected.emplace_back(hit, hit + c.end - c.start);
    EXPECT_EQ(Marks(*view, GetOutputFormat(QStringLiteral("matchingSelection"))), expected);
}

// With words only, "foo" is marked at 1, 5, 10 and 24 but not at 19, inside "xfoo". The hyphen
// plays two parts: "$foo-bar" counts as one word when selected, yet the "foo" before its hyphen is
// still a hit at 10. A selected "$foo" counts as a word only while the dollar option is on.
INSTANTIATE_TEST_SUITE_P(Selections, SelectionTest,
                         ::testing::Values(SelectionCase{"AnyText", false, true, 1, 4, {1, 5, 10, 19, 24}},
                                           SelectionCase{"AnyTextWithDollar", false, true, 0, 4, {0, 9, 23}},
                                           SelectionCase{"WordsOnlyWord", true, true, 5, 8, {1, 5, 10, 24}},
                                           SelectionCase{"WordsOnlyDollarVariable", true, true, 0, 4, {0, 9, 23}},
                                           SelectionCase{"WordsOnlyDollarWithoutTheOption", true, false, 0, 4, {}},
                                           SelectionCase{"WordsOnlyHyphenIsAWordCharacter", true, true, 9, 17, {9}},
                                           SelectionCase{"WordsOnlySpaceIsNot", true, true, 28, 31, {}},
                                           SelectionCase{"WordsOnlyLoneDollar", true, true, 0, 1, {}},
                                           SelectionCase{"BlankSelection", false, true, 4, 5, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighlightTest, AMultiLineSelectionMarksNothingElse)
{
    auto view = MakeView();
    view->AppendText(QStringLiteral("ab\nab\nab\n"), MessageDisplay);
    // The selection is "ab", a break and "ab". The same text occurs again at 3 to 8, so the empty
    // result comes from the line break and not from a lack of matches.
    Select(*view, 0, 5);
    Settle();
    EXPECT_TRUE(Marks(*view, GetOutputFormat(QStringLiteral("matchingSelection"))).empty());
}

// Find marks and the selection's colours -------------------------------------

TEST_F(HighlightTest, FindMarksShowWhileTheBarIsOpenAndASelectedMatchTakesTheFoundColours)
{
    auto view = MakeView();
    view->AppendText(QStringLiteral("one two\ntwo one\n"), MessageDisplay);
    const QTextCharFormat matching = GetOutputFormat(QStringLiteral("findReplaceMatching"));
    const QTextCharFormat found = GetOutputFormat(QStringLiteral("findReplaceSelectedFound"));
    const QTextCharFormat selected = GetOutputFormat(QStringLiteral("selectedText"));

    Select(*view, 4, 7);
    view->ShowFindReplace(true, true);
    // The bar searches for the selected "two", and the marks are there when ShowFindReplace
    // returns. The selected match is in the list as well, but a selection is painted with the
    // palette's colours, which is why those are checked next.
    EXPECT_EQ(Marks(*view, matching), (Spans{{4, 7}, {8, 11}}));
    EXPECT_EQ(view->palette().color(QPalette::Highlight), found.background().color());
    EXPECT_EQ(view->palette().color(QPalette::HighlightedText), QColor(Qt::white));

    // A selection that is no match has the plain selection colours.
    Select(*view, 0, 2);
    // Select by itself may leave the palette for a later pass of the loop; the direct call brings
    // it up to date now.
    view->UpdateExtraSelections();
    EXPECT_EQ(view->palette().color(QPalette::Highlight), selected.background().color());
    EXPECT_EQ(view->palette().color(QPalette::HighlightedText), selected.foreground().color());

    view->CloseFindReplace();
    EXPECT_TRUE(Marks(*view, matching).empty());
}

TEST_F(HighlightTest, HighlightingOffPaintsNothingAndKeepsTheColoursOfUpdateColors)
{
    OutputHighlightRules = {Rule("two", false, false)};
    auto view = MakeView();
    view->AppendText(QStringLiteral("one two\ntwo one\n"), MessageDisplay);
    // Taken before the selection and the find bar, both of which could change the highlight
    // colours.
    const QPalette before = view->palette();
    Settings.outputSyntaxHighlightingEnabled = false;
    // "two" is at once a rule match, a selection with a second occurrence and the text to find, so
    // each source of highlights would have something to paint if the setting were ignored.
    Select(*view, 4, 7);
    view->ShowFindReplace(true, true);
    Settle();
    EXPECT_TRUE(Highlights(*view).isEmpty());
    EXPECT_EQ(view->palette().color(QPalette::Highlight), before.color(QPalette::Highlight));
    EXPECT_EQ(view->palette().color(QPalette::HighlightedText), before.color(QPalette::HighlightedText));
    EXPECT_EQ(view->palette().color(QPalette::Highlight),
              GetOutputFormat(QStringLiteral("selectedText")).background().color());
}

TEST_F(HighlightTest, AppendsAfterClearingMarkTheNewTextOnly)
{
    OutputHighlightRules = {Rule("a", false, false)};
    auto view = MakeView();
    view->AppendText(QStringLiteral("a\n"), MessageDisplay);
    view->AppendText(QStringLiteral("a\n"), MessageDisplay);
    Settle();
    EXPECT_EQ(Marks(*view, OutputHighlightRules[0].format), (Spans{{0, 1}, {2, 3}}));
    view->ClearAll();
    Settle();
    // Highlights is asked and not Marks, so that a leftover of any format fails the test.
    EXPECT_TRUE(Highlights(*view).isEmpty());
    // The new "a" is at 1, where no mark was before the clearing. A stale mark at 0 or 2 could not
    // pass for the new one.
    view->AppendText(QStringLiteral("ba\n"), MessageDisplay);
    Settle();
    EXPECT_EQ(Marks(*view, OutputHighlightRules[0].format), (Spans{{1, 2}}));
}

} // namespace
