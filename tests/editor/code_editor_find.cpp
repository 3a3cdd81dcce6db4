// The find and replace back-end: the find range, find with wrap-around, next
// and previous, replacing one match or all of them, the counter, and the
// find-in-files operations. Matches are those of each line matched whole.
#include <algorithm>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "code_editor_find_support.h"
#include "config/SharedState.h"
#include "support/QtWarnings.h"

namespace {
// Looked up at each call, so the colour comes from the format in force while a test runs.
const QColor RangeColor() { return BackgroundOf("findReplaceSelection"); }

// The range is read back from what the editor paints, so an empty list means that the option is
// off or that no range is set.
QList<Span> RangeOf(const CodeEditor& editor) { return MarksWithBackground(editor, RangeColor()); }

// Every match of a global match over each line: what the find-in-files
// search reports, and what every operation here must agree with.
QList<Span> LineMatches(const QString& text, const QRegularExpression& expression)
{
    QList<Span> spans;
    int position = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Each line is matched as a string of its own, so ^ and $ hold at every line without a
        // multiline option, and \s can't reach over a line break.
        QRegularExpressionMatchIterator it = expression.globalMatch(line);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            spans.append({position + int(match.capturedStart()), position + int(match.capturedEnd())});
        }
        // The extra one stands for the line break that split() took out; without it, each later
        // line would be one further off.
        position += int(line.length()) + 1;
    }
    return spans;
}

// The pieces join into one string of 39 characters whose lines start at 0, 8, 16, 22 and 31. The
// tests below use these offsets as plain numbers, so a change to the text must be carried into
// them.
const char* const FiveLines = "foo one\n" // 0: foo at 0
                              "two foo\n" // 1: foo at 12
                              "three\n" // 2
                              "foo four\n" // 3: foo at 22
                              "five foo"; // 4: foo at 36
} // namespace

TEST_F(CodeEditorFindTest, FindInSelectionWidensTheBoundsToWholeLines)
{
    // Lines: "l0" 0-2, "l1" 3-5, "l2" 6-8, "l3" 9-11, the empty last line at 12.
    struct Case {
        int start;
        int end;
        Span range;
    };
    const Case cases[] = {
        {4, 7, {3, 9}}, // inside lines 1 and 2: from line 1's start to line 3's
        {3, 6, {3, 9}}, // ending at a line's start takes that line in
        {0, 0, {0, 3}},    {10, 12, {9, 12}}, // the last line: its end is the bound itself
        {7, 100, {6, 12}}, // past the text: the text's end
    };
    for (const Case& c : cases) {
        // A new editor for each case, so that no range is left over from the case before.
        const auto editor = MakeEditor(LanguageText, QStringLiteral("l0\nl1\nl2\nl3\n"));
        editor->SetFindInSelection(true, c.start, c.end);
        EXPECT_TRUE(editor->IsFindInSelection());
        // Exactly one span is expected: a range painted line by line would fail here even if it
        // covered the same text.
        EXPECT_EQ(RangeOf(*editor), QList<Span>{c.range}) << c.start << "-" << c.end;
    }
}

TEST_F(CodeEditorFindTest, NegativeBoundsKeepTheRangeWhileTurningOnAndUnsetItWhileTurningOff)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("l0\nl1\nl2\nl3\n"));
    editor->SetFindInSelection(true, 4, 7);
    // The bounds given while turning off are not negative, so the range survives the off state,
    // and the next call can bring it back without naming it.
    editor->SetFindInSelection(false, 4, 7);
    EXPECT_TRUE(RangeOf(*editor).isEmpty()); // not painted while off
    editor->SetFindInSelection(true, -1, -1);
    EXPECT_EQ(RangeOf(*editor), (QList<Span>{{3, 9}}));

    // Negative bounds mean the opposite here: turning off with them drops the stored range, so
    // turning on again has nothing to paint.
    editor->SetFindInSelection(false, -1, -1);
    editor->SetFindInSelection(true, -1, -1);
    EXPECT_TRUE(RangeOf(*editor).isEmpty());
    editor->SetFindExpression(Expression("l"));
    PutCursor(*editor, 0);
    // The text has an l on four lines, so a fallback from the unset range to the whole text would
    // find one.
    EXPECT_FALSE(editor->FindNext()); // an unset range holds nothing
}

TEST_F(CodeEditorFindTest, ARangeTheTextHasOutgrownIsClampedToIt)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("foo\nfoo\nfoo\nfoo bar foo\n"));
    editor->SetFindInSelection(true, 8, 20);
    editor->SetFindInSelection(false, 8, 20);
    // While off the range stays where it was; the text shrinks under it.
    QTextCursor cursor(editor->document());
    // Everything after the first foo goes, which leaves 3 characters and a range that starts at 8,
    // beyond the end of the text.
    cursor.setPosition(3);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    ASSERT_EQ(editor->GetText(), QStringLiteral("foo"));

    // QTextCursor prints a warning when it is given a position outside the document, so an
    // unclamped bound shows up here even where the results happen to be right.
    te2test::QtWarnings capture;
    editor->SetFindExpression(Expression("foo"));
    editor->SetFindInSelection(true, -1, -1);
    PutCursor(*editor, 0);
    EXPECT_FALSE(editor->FindNext());
    EXPECT_FALSE(editor->FindPrevious());
    int current = 0;
    int count = 0;
    // The one foo left, at 0 to 3, lies before the range, so it must not be counted, found or
    // replaced.
    editor->CountMatches(Expression("foo"), current, count);
    EXPECT_EQ(count, 0);
    // The last argument confines the replacement to the range; with false it would change the
    // remaining foo.
    editor->ReplaceAll(Expression("foo"), QStringLiteral("x"), true);
    EXPECT_EQ(editor->GetText(), QStringLiteral("foo"));
    EXPECT_TRUE(capture.warnings.isEmpty()) << capture.warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CodeEditorFindTest, FindWrapsAroundAndKeepsToTheRange)
{
    const QString text = QString::fromLatin1(FiveLines);
    const QList<int> foo = Occurrences(text, QStringLiteral("foo"));
    ASSERT_EQ(foo, (QList<int>{0, 12, 22, 36}));
    const int line2 = text.indexOf(QStringLiteral("three"));
    const int line4 = text.indexOf(QStringLiteral("five"));

    struct Case {
        const char* name;
        int rangeStart; // -1: no find in selection
        int rangeEnd;
        int position;
        bool backward;
        int expected; // start of the selected foo, -1 none
    };
    const Case cases[] = {
        {"forward from line 2", -1, -1, line2, false, 22},
        {"forward past the last wraps to the first", -1, -1, int(text.length()), false, 0},
        {"backward from line 2", -1, -1, line2, true, 12},
        {"backward from the start wraps to the last", -1, -1, 0, true, 36},
        {"outside the range forward starts at its start", line2 - 3, line2 + 8, line4 + 6, false, 12},
        {"outside the range backward starts at its end", line2 - 3, line2 + 8, 0, true, 22},
        {"past the range's last match wraps inside it", line2 - 3, line2 + 8, 25, false, 12},
        {"before the range's first match wraps backward inside it", line2 - 3, line2 + 8, 12, true, 22},
        {"a range without a match finds nothing", line2, line2, line2, false, -1},
    };
    for (const Case& c : cases) {
        const auto editor = MakeEditor(LanguageText, text);
        editor->SetFindExpression(Expression("foo"));
        if (c.rangeStart >= 0)
            editor->SetFindInSelection(true, c.rangeStart, c.rangeEnd);
        // Find() searches from the position it is given and not from the cursor. The cursor is
        // parked at 3 with nothing selected, so a search that fails can be seen to leave the
        // selection as it was.
        PutCursor(*editor, 3);
        const Span before = SelectionOf(*editor);
        EXPECT_EQ(editor->Find(c.position, c.backward), c.expected >= 0) << c.name;
        const Span expected = c.expected >= 0 ? Span{c.expected, c.expected + 3} : before;
        EXPECT_EQ(SelectionOf(*editor), expected) << c.name;
    }
}

TEST_F(CodeEditorFindTest, AMatchThatEndsPastTheRangeIsNeverSelected)
{
    // The range ends inside the last line, in the middle of its only match.
    const QString text = QStringLiteral("a\nfoo\nxx foo");
    const auto editor = MakeEditor(LanguageText, text);
    editor->SetFindExpression(Expression("foo"));
    // The range is 6 to 11. Its end is on the last line, so it isn't widened, and the foo at 9 to
    // 12 sticks out by one character.
    editor->SetFindInSelection(true, int(text.indexOf(QStringLiteral("xx"))), int(text.length()) - 1);
    PutCursor(*editor, int(text.indexOf(QStringLiteral("xx"))));
    EXPECT_FALSE(editor->FindNext());
    EXPECT_FALSE(editor->FindPrevious());
    int current = 0;
    int count = 0;
    editor->CountMatches(Expression("foo"), current, count);
    EXPECT_EQ(count, 0);
}

TEST_F(CodeEditorFindTest, NextAndPreviousStepFromTheSelectedMatch)
{
    const QString text = QString::fromLatin1(FiveLines);
    const auto editor = MakeEditor(LanguageText, text, true);
    editor->SetFindExpression(Expression("foo"));

    // Nothing selected, the only matches before the cursor: wraps to the first.
    PutCursor(*editor, 37);
    EXPECT_TRUE(editor->FindNext());
    EXPECT_EQ(SelectionOf(*editor), (Span{0, 3}));
    // With a match selected the search goes on behind it; starting at the cursor's selection start
    // would find the same match again.
    EXPECT_TRUE(editor->FindNext());
    EXPECT_EQ(SelectionOf(*editor), (Span{12, 15}));
    EXPECT_TRUE(editor->FindPrevious());
    EXPECT_EQ(SelectionOf(*editor), (Span{0, 3}));
    EXPECT_TRUE(editor->FindPrevious()); // none before it: the last one
    EXPECT_EQ(SelectionOf(*editor), (Span{36, 39}));

    // A longer selection holding a match finds that match, either way.
    PutCursor(*editor, 25, 20);
    EXPECT_TRUE(editor->FindNext());
    EXPECT_EQ(SelectionOf(*editor), (Span{22, 25}));
    PutCursor(*editor, 25, 20);
    EXPECT_TRUE(editor->FindPrevious());
    EXPECT_EQ(SelectionOf(*editor), (Span{22, 25}));
}

TEST_F(CodeEditorFindTest, FindingAMatchInsideAFoldOpensIt)
{
    const QString text = QStringLiteral("proc a() {\n    print \"needle\";\n}\nprint 1;");
    const auto editor = MakeEditor(LanguageMel, text, true);
    editor->ToggleFold(editor->document()->firstBlock(), true);
    // Without a closed fold to begin with, the visibility check at the end would prove nothing.
    ASSERT_FALSE(editor->document()->findBlockByNumber(1).isVisible());
    editor->SetFindExpression(Expression("needle"));
    // The cursor stands below the fold and after the only match, so the search has to wrap around
    // to get into the hidden line.
    PutCursor(*editor, int(text.indexOf(QStringLiteral("print 1"))));
    EXPECT_TRUE(editor->FindNext());
    EXPECT_EQ(SelectionOf(*editor).start, int(text.indexOf(QStringLiteral("needle"))));
    EXPECT_TRUE(editor->document()->findBlockByNumber(1).isVisible());
}

TEST_F(CodeEditorFindTest, AMatchInViewIsSelectedWhereItIsAndOneOutOfViewIsCentred)
{
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines.append(i == 105 || i == 300 ? QStringLiteral("a needle") : QStringLiteral("line %1").arg(i));
    const auto editor = MakeEditor(LanguageText, lines.join(QLatin1Char('\n')), true);
    editor->SetFindExpression(Expression("needle"));
    editor->SetScrollPosition(100);
    // Pending layout and scroll bar updates have to run before the spy is connected, or their
    // range changes would be counted as the search's.
    QCoreApplication::processEvents();
    const QTextDocument& document = *editor->document();
    QSignalSpy ranges(editor->verticalScrollBar(), &QScrollBar::rangeChanged);

    PutCursor(*editor, document.findBlockByNumber(100).position());
    EXPECT_TRUE(editor->FindNext());
    EXPECT_EQ(editor->textCursor().blockNumber(), 105);
    // Still the value set above: selecting a match that is in view must not scroll.
    EXPECT_EQ(editor->verticalScrollBar()->value(), 100);
    EXPECT_EQ(ranges.count(), 0); // nothing about the scroll bar changed

    EXPECT_TRUE(editor->FindNext());
    EXPECT_EQ(editor->textCursor().blockNumber(), 300);
    // centerOnScroll is a lasting property of QPlainTextEdit that also changes how far the view
    // can scroll, so it must not be left on after centring one match.
    EXPECT_FALSE(editor->centerOnScroll());
    const int lineHeight = editor->cursorRect().height();
    // The view scrolls by whole lines, so the match can be off the exact middle by up to a line.
    EXPECT_NEAR(editor->cursorRect().center().y(), editor->viewport()->height() / 2, lineHeight);
}

TEST_F(CodeEditorFindTest, NextAndReplaceStepPastAnEmptyMatch)
{
    // Each expression matches nothing but a place: Next Match goes on to the
    // next place, the counter follows, and Replace inserts at the place the
    // cursor stands on and moves on.
    struct Case {
        const char* pattern;
        const char* text;
        QList<int> places; // in document order
        const char* replaced; // after Replace with "#" at the first two places
    };
    // Offsets in "ab\nab\nb\nab": the lines start at 0, 3, 6 and 8 and end at 2, 5, 7 and 10, and
    // a b stands at 1, 4, 6 and 9.
    const Case cases[] = {
        {"^", "ab\nab\nb\nab", {0, 3, 6, 8}, "#ab\n#ab\nb\nab"},
        {"$", "ab\nab\nb\nab", {2, 5, 7, 10}, "ab#\nab#\nb\nab"},
        {"(?=b)", "ab\nab\nb\nab", {1, 4, 6, 9}, "a#b\na#b\nb\nab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto editor = MakeEditor(LanguageText, QString::fromLatin1(c.text), true);
        editor->SetFindExpression(Expression(c.pattern));
        PutCursor(*editor, c.places.first());
        int current = 0;
        int count = 0;
        // Before each step the cursor stands on place number step, counted from one, and
        // FindNext() moves to the one after it. On the last step the index is past the list, so
        // value() returns its default, the first place: the wrap-around.
        for (int step = 1; step <= int(c.places.size()); ++step) {
            editor->CountMatches(Expression(c.pattern), current, count);
            EXPECT_EQ(count, int(c.places.size()));
            EXPECT_EQ(current, step);
            // The step must leave the place it stands on, though an empty match there would
            // satisfy a plain search from the cursor each time.
            ASSERT_TRUE(editor->FindNext());
            EXPECT_EQ(SelectionOf(*editor),
                      (Span{c.places.value(step, c.places.first()), c.places.value(step, c.places.first())}));
        }
        // Back from the first place wraps to the last.
        ASSERT_TRUE(editor->FindPrevious());
        EXPECT_EQ(SelectionOf(*editor).start, c.places.last());

        PutCursor(*editor, c.places.first());
        // For (?=b) this turns "ab" into "a#b", and the spot behind the # matches again. Replace
        // has to pass over it, or it would insert at the same b for ever; the next place was 4 and
        // is now 5.
        editor->Replace(QStringLiteral("#"));
        EXPECT_EQ(SelectionOf(*editor).start, c.places[1] + 1); // on to the next place, moved by the insertion
        editor->Replace(QStringLiteral("#"));
        EXPECT_EQ(editor->GetText(), QString::fromLatin1(c.replaced));
    }
}

TEST_F(CodeEditorFindTest, ReplaceSelectsFirstThenReplacesLiterally)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("a@b c@d"));
    editor->SetFindExpression(Expression("(\\w)@(\\w)"));
    // Nothing is selected yet, so the first call only selects the match and leaves the text alone.
    editor->Replace(QStringLiteral("\\2-\\1"));
    EXPECT_EQ(editor->GetText(), QStringLiteral("a@b c@d"));
    EXPECT_EQ(SelectionOf(*editor), (Span{0, 3}));
    // The replacement goes in as typed, with its backslashes. It is 5 characters long where the
    // match had 3, so the next match moves from 4 to 6.
    editor->Replace(QStringLiteral("\\2-\\1"));
    EXPECT_EQ(editor->GetText(), QStringLiteral("\\2-\\1 c@d"));
    EXPECT_EQ(SelectionOf(*editor), (Span{6, 9})); // and on to the next match

    const auto all = MakeEditor(LanguageText, QStringLiteral("a@b c@d"));
    // Replace All differs from Replace here: it expands the references, so a@b becomes b-a.
    all->ReplaceAll(Expression("(\\w)@(\\w)"), QStringLiteral("\\2-\\1"), false);
    EXPECT_EQ(all->GetText(), QStringLiteral("b-a d-c"));
}

TEST_F(CodeEditorFindTest, ReplaceWithANullTextDoesNothingAndWithAnEmptyOneDeletes)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("x foo y foo"));
    editor->SetFindExpression(Expression("foo"));
    PutCursor(*editor, 5, 2);
    // A null QString is told apart from an empty one: null means that there is no replacement, and
    // even the selected match stays.
    editor->Replace(QString());
    EXPECT_EQ(editor->GetText(), QStringLiteral("x foo y foo"));
    EXPECT_EQ(SelectionOf(*editor), (Span{2, 5}));
    // This converts to a string that is empty but not null, so the match is deleted. The second
    // foo moves from 8 to 5 and is selected next.
    editor->Replace(QLatin1String(""));
    EXPECT_EQ(editor->GetText(), QStringLiteral("x  y foo"));
    EXPECT_EQ(SelectionOf(*editor), (Span{5, 8}));

    editor->ReplaceAll(Expression("foo"), QString(), false);
    EXPECT_EQ(editor->GetText(), QStringLiteral("x  y foo"));
}

TEST_F(CodeEditorFindTest, ReplaceLeavesAMatchOutsideTheRangeAlone)
{
    const QString text = QString::fromLatin1(FiveLines);
    const auto editor = MakeEditor(LanguageText, text);
    editor->SetFindExpression(Expression("foo"));
    // Widened to whole lines the range is 8 to 31, which holds the matches at 12 and 22.
    editor->SetFindInSelection(true, 12, 25); // lines 1 to 3
    PutCursor(*editor, 3, 0); // the match on line 0
    // The selection is a match but outside the range, so the call acts as if nothing were selected
    // and only moves to the first match inside.
    editor->Replace(QStringLiteral("bar"));
    EXPECT_EQ(editor->GetText(), text);
    EXPECT_EQ(SelectionOf(*editor), (Span{12, 15}));
    editor->Replace(QStringLiteral("bar"));
    EXPECT_EQ(editor->GetText().mid(8, 7), QStringLiteral("two bar"));
    EXPECT_EQ(SelectionOf(*editor), (Span{22, 25}));
}

TEST_F(CodeEditorFindTest, ReplaceAllExpandsReferencesAsQtsReplacementDoes)
{
    // On one line, matching line by line is matching the text.
    const char* const line = "ab12 cd34 ef56";
    // With two groups there is no group 12, so \12 is group 1 followed by a 2. With eleven groups,
    // \10 and \11 are read as two digits: the match "ab12 cd34 e" becomes " |e|a". In the last
    // case the optional group takes no part and gives empty brackets.
    const std::pair<const char*, const char*> cases[] = {
        {"([a-z]+)(\\d+)", "\\2\\1"},
        {"([a-z]+)(\\d+)", "\\0\\3<\\1>"},
        {"([a-z]+)(\\d+)", "\\\\1"},
        {"([a-z]+)(\\d+)", "\\12"},
        {"(a)(b)(1)(2)(.)(c)(d)(3)(4)(.)(e)", "\\10|\\11|\\1"},
        {"\\d", ""},
        {"(x)?\\d", "[\\1]"},
    };
    for (const auto& [pattern, replacement] : cases) {
        const auto editor = MakeEditor(LanguageText, QString::fromLatin1(line));
        editor->ReplaceAll(Expression(pattern), QString::fromLatin1(replacement), false);
        // The expected text comes from QString::replace() itself, so the two can't drift apart
        // through a mistake in a value written by hand.
        EXPECT_EQ(editor->GetText(),
                  QString::fromLatin1(line).replace(Expression(pattern), QString::fromLatin1(replacement)))
            << pattern << " -> " << replacement;
    }
}

TEST_F(CodeEditorFindTest, FindCountMarksAndReplaceAllSeeTheSameMatchesLineByLine)
{
    const QString text = QStringLiteral("  Foo bar\n\tFoo\nbar Foo  \n\nFoo  bar foo\n  ");
    const char* const patterns[] = {"^\\s+", "\\s+$", "Foo\\s+bar", "^", "$", "o", "\\bFoo\\b", "^$", "Foo\\s*"};
    for (const char* pattern : patterns) {
        const QRegularExpression expression = Expression(pattern);
        // The count, the marks, the steps of Find and the replaced text are all checked against
        // this one list.
        const QList<Span> expected = LineMatches(text, expression);
        const auto editor = MakeEditor(LanguageText, text, true);

        int current = 0;
        int count = 0;
        editor->CountMatches(expression, current, count);
        EXPECT_EQ(count, expected.size()) << pattern;

        editor->SetFindExpression(expression);
        editor->SetFindInSelection(false, -1, -1);
        EXPECT_EQ(MarksWithBackground(*editor, BackgroundOf("findReplaceMatching")), expected) << pattern;

        // Find visits them in order, then wraps; an empty match cannot be
        // stepped over.
        const bool nonEmpty =
            std::all_of(expected.cbegin(), expected.cend(), [](const Span& span) { return span.start < span.end; });
        if (nonEmpty) {
            QList<Span> found;
            PutCursor(*editor, 0);
            // Find wraps around and so never runs out of matches by itself; the size of the list
            // is what ends the loop.
            for (int i = 0; i < expected.size() && editor->FindNext(); ++i)
                found.append(SelectionOf(*editor));
            EXPECT_EQ(found, expected) << pattern;
            // One more step after the last match has to arrive at the first again.
            EXPECT_EQ(editor->FindNext(), !expected.isEmpty()) << pattern;
            if (!expected.isEmpty()) {
                EXPECT_EQ(SelectionOf(*editor), expected.first()) << pattern;
            }
        }

        // Replace All puts text at every one, and lines never join.
        editor->ReplaceAll(expression, QStringLiteral("<>"), false);
        QString replaced = text;
        // Going from the last match to the first keeps the offsets of those still to be replaced
        // valid.
        for (int i = int(expected.size()) - 1; i >= 0; --i)
            replaced.replace(expected[i].start, expected[i].end - expected[i].start, QStringLiteral("<>"));
        EXPECT_EQ(editor->GetText(), replaced) << pattern;
        // The text has 5 line breaks, so 6 blocks must remain even for patterns with \s, which can
        // match a line break.
        EXPECT_EQ(editor->GetBlockCount(), int(text.count(QLatin1Char('\n'))) + 1) << pattern;
    }
}

TEST_F(CodeEditorFindTest, ReplaceAllInTheRangeKeepsTheRestAndMovesTheRangeEnd)
{
    const QString text = QStringLiteral("foo 0\nfoo 1\nfoo 2\nfoo 3\nfoo 4");
    const auto editor = MakeEditor(LanguageText, text);
    editor->SetFindInSelection(true, 7, 14); // lines 1 and 2
    ASSERT_EQ(RangeOf(*editor), (QList<Span>{{6, 18}}));
    editor->ReplaceAll(Expression("foo"), QStringLiteral("longer"), true);
    EXPECT_EQ(editor->GetText(), QStringLiteral("foo 0\nlonger 1\nlonger 2\nfoo 3\nfoo 4"));
    // Two replacements inside the range, each 3 characters longer, move its end from 18 to 24; its
    // start stays.
    EXPECT_EQ(RangeOf(*editor), (QList<Span>{{6, 24}}));

    // Find-in-files Replace All ignores the range, which follows the text.
    FindInFilesRegex = Expression("o");
    FindInFilesReplaceText = QLatin1String("");
    editor->ReplaceAllSearchMatches();
    EXPECT_EQ(editor->GetText(), QStringLiteral("f 0\nlnger 1\nlnger 2\nf 3\nf 4"));
    EXPECT_EQ(RangeOf(*editor), (QList<Span>{{4, 20}}));
}

TEST_F(CodeEditorFindTest, ReplaceAllKeepsTheCursorsLineAndColumnAndIsOneUndoStep)
{
    const QString text = QStringLiteral("aaaa\nxx aaaa yy\naaaa");
    const auto editor = MakeEditor(LanguageText, text);
    // Column 9 is in the yy behind the match. The line shrinks from 10 characters to 7, so the
    // column no longer exists and is cut to the line's end.
    PutCursor(*editor, 5 + 9); // line 1, column 9
    editor->ReplaceAll(Expression("a+"), QStringLiteral("b"), false);
    EXPECT_EQ(editor->GetText(), QStringLiteral("b\nxx b yy\nb"));
    EXPECT_EQ(editor->textCursor().blockNumber(), 1);
    EXPECT_EQ(editor->textCursor().positionInBlock(), 7); // the line got shorter: its end
    EXPECT_FALSE(editor->textCursor().hasSelection());

    PutCursor(*editor, 2 + 3); // line 1, column 3
    editor->ReplaceAll(Expression("b"), QStringLiteral("ccc"), false);
    EXPECT_EQ(editor->textCursor().blockNumber(), 1);
    EXPECT_EQ(editor->textCursor().positionInBlock(), 3);

    // Each Replace All made three replacements, yet one undo takes all three back.
    editor->undo();
    EXPECT_EQ(editor->GetText(), QStringLiteral("b\nxx b yy\nb"));
    editor->undo();
    EXPECT_EQ(editor->GetText(), text);
}

TEST_F(CodeEditorFindTest, ReplaceAllWithoutAMatchLeavesTheDocumentItsFlagAndItsUndoSteps)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("one\ntwo"), true);
    // Typing gives the document an undo step that the calls below could lose; the modified flag is
    // then cleared so that any edit would set it again.
    QTest::keyClick(editor->viewport(), Qt::Key_End);
    QTest::keyClicks(editor->viewport(), QStringLiteral("!"));
    editor->SetModified(false);
    const int steps = editor->document()->availableUndoSteps();
    // The revision goes up with every edit and with undo too, so it also betrays a change that was
    // made and taken back.
    const int revision = editor->document()->revision();
    ASSERT_GT(steps, 0);

    editor->ReplaceAll(Expression("Foo\\s+bar"), QStringLiteral("x"), false);
    editor->ReplaceAll(Expression("one\\ntwo"), QStringLiteral("x"), false); // never across a line break
    // A default QRegularExpression is valid and matches the empty string at every position, so it
    // has to be turned away or x would go in everywhere.
    editor->ReplaceAll(QRegularExpression(), QStringLiteral("x"), false); // an empty pattern holds nothing
    EXPECT_EQ(editor->GetText(), QStringLiteral("one!\ntwo"));
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->document()->availableUndoSteps(), steps);
    EXPECT_EQ(editor->document()->revision(), revision);
}

TEST_F(CodeEditorFindTest, ReplaceAllKeepsFoldsAndTheScrollPosition)
{
    QString text;
    // Each procedure takes 4 lines, so procedure i has its header at block 4 * i.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("proc p%1() {\n    print \"old %1\";\n    print \"old\";\n}\n").arg(i);
    const auto editor = MakeEditor(LanguageMel, text, true);
    editor->FoldAll();
    const QList<int> folded = editor->GetFoldedBlocks();
    ASSERT_EQ(folded.size(), 60);
    editor->verticalScrollBar()->setValue(20);
    const int scroll = editor->GetScrollPosition();
    // At the top, a scroll position that was reset to zero would go unnoticed.
    ASSERT_GT(scroll, 0);

    // Both matches of each procedure are in lines hidden by its fold, so this edits folded text
    // without opening it.
    editor->ReplaceAll(Expression("old"), QStringLiteral("new"), false);
    EXPECT_FALSE(editor->GetText().contains(QStringLiteral("old")));
    EXPECT_EQ(editor->GetFoldedBlocks(), folded);
    EXPECT_EQ(editor->GetScrollPosition(), scroll);

    // A replacement that adds lines moves the folds below it with them.
    editor->ReplaceAll(Expression("^proc p1\\("), QStringLiteral("// one\n// two\nproc p1("), false);
    QList<int> moved = folded;
    for (int& header : moved)
        header += header >= 4 ? 2 : 0;
    EXPECT_EQ(editor->GetFoldedBlocks(), moved);
}

TEST_F(CodeEditorFindTest, CountGivesTheIndexOfTheSelectedMatch)
{
    const QString text = QString::fromLatin1(FiveLines);
    const auto editor = MakeEditor(LanguageText, text);
    int current = 0;
    int count = 0;
    // Selects 22 to 25, the third foo; the index counts from one.
    PutCursor(*editor, 25, 22);
    editor->CountMatches(Expression("foo"), current, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(current, 3);

    PutCursor(*editor, 24, 22); // part of a match is no match
    editor->CountMatches(Expression("foo"), current, count);
    EXPECT_EQ(current, -1);
    PutCursor(*editor, 25, 22);
    editor->CountMatches(Expression("FOO", false), current, count);
    EXPECT_EQ(current, 3);
    editor->CountMatches(Expression("FOO"), current, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(current, -1);
    editor->CountMatches(QRegularExpression(), current, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(current, -1);

    // The range becomes 8 to 22 and holds only the foo at 12. The selected one starts at 22, just
    // where the range ends, so the index is -1 though the count is not zero.
    editor->SetFindInSelection(true, 8, 20); // lines 1 and 2
    editor->CountMatches(Expression("foo"), current, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(current, -1); // the selected match lies outside
}

TEST_F(CodeEditorFindTest, AFindInFilesHitIsSelectedOnlyWhereTheTextStillHasIt)
{
    const QString text = QStringLiteral("foo Foo\nbar Foo");
    const auto editor = MakeEditor(LanguageText, text, true);
    FindInFilesRegex = Expression("Foo");
    editor->SelectSearchMatchAt(12);
    EXPECT_EQ(SelectionOf(*editor), (Span{12, 15}));

    // Stale positions: the text there no longer starts the match.
    for (int position : {0, 5, 13, -1, 400}) {
        PutCursor(*editor, 1);
        editor->SelectSearchMatchAt(position);
        EXPECT_EQ(SelectionOf(*editor), (Span{1, 1})) << position;
        // A text that isn't null, so only the position can hold the replacement back.
        FindInFilesReplaceText = QStringLiteral("X");
        editor->ReplaceSearchMatchAt(position);
        EXPECT_EQ(editor->GetText(), text) << position;
    }
}

TEST_F(CodeEditorFindTest, ACaseSensitiveFindInFilesReplaceTouchesOnlyItsMatch)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("foo Foo foo"), true);
    FindInFilesRegex = Expression("Foo");
    FindInFilesReplaceText = QStringLiteral("Bar");
    // The text at 0 differs only in case; it must stay, and the Foo at 4 must not be replaced in
    // its place.
    editor->ReplaceSearchMatchAt(0);
    EXPECT_EQ(editor->GetText(), QStringLiteral("foo Foo foo"));
    editor->ReplaceSearchMatchAt(4);
    EXPECT_EQ(editor->GetText(), QStringLiteral("foo Bar foo"));
    EXPECT_EQ(SelectionOf(*editor), (Span{4, 7}));
    // The new text is selected with the cursor at its end.
    EXPECT_EQ(editor->textCursor().position(), 7);

    FindInFilesRegex = Expression("FOO", false);
    FindInFilesReplaceText = QStringLiteral("\\1x"); // literal
    editor->ReplaceSearchMatchAt(8);
    EXPECT_EQ(editor->GetText(), QStringLiteral("foo Bar \\1x"));

    FindInFilesReplaceText = QString(); // the replace field is hidden
    editor->ReplaceSearchMatchAt(0);
    EXPECT_EQ(editor->GetText(), QStringLiteral("foo Bar \\1x"));
    // Null left the text alone; empty but not null removes the match.
    FindInFilesReplaceText = QLatin1String("");
    editor->ReplaceSearchMatchAt(0);
    EXPECT_EQ(editor->GetText(), QStringLiteral(" Bar \\1x"));
}

TEST_F(CodeEditorFindTest, FindInFilesSelectAndReplaceOpenTheFoldsAroundTheHit)
{
    const QString text = QStringLiteral("proc a() {\n    if (1) {\n        print \"hit\";\n    }\n}\nprint 1;");
    const int hit = int(text.indexOf(QStringLiteral("hit")));
    FindInFilesRegex = Expression("hit");
    FindInFilesReplaceText = QStringLiteral("done");
    // Selecting and replacing each get a fresh editor, since either one opens the folds.
    for (const bool replace : {false, true}) {
        const auto editor = MakeEditor(LanguageMel, text, true);
        editor->FoldAll();
        // The hit is two folds deep, in the if at block 1 within the procedure at block 0, so both
        // have to open for it to show.
        ASSERT_FALSE(editor->document()->findBlockByNumber(2).isVisible());
        if (replace)
            editor->ReplaceSearchMatchAt(hit);
        else
            editor->SelectSearchMatchAt(hit);
        EXPECT_TRUE(editor->document()->findBlockByNumber(2).isVisible()) << replace;
        EXPECT_TRUE(editor->document()->findBlockByNumber(1).isVisible()) << replace;
        // After replacing, the selection covers the new text, 4 characters instead of 3.
        EXPECT_EQ(SelectionOf(*editor), (Span{hit, hit + (replace ? 4 : 3)})) << replace;
    }
}

TEST_F(CodeEditorFindTest, FindInFilesReplaceAllUsesTheSearchExpressionAndText)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("Foo foo\nFOO"));
    FindInFilesRegex = Expression("foo", false);
    // With a null replacement the call must do nothing, although all three words match.
    FindInFilesReplaceText = QString();
    editor->ReplaceAllSearchMatches();
    EXPECT_EQ(editor->GetText(), QStringLiteral("Foo foo\nFOO"));
    FindInFilesReplaceText = QStringLiteral("x");
    editor->ReplaceAllSearchMatches();
    EXPECT_EQ(editor->GetText(), QStringLiteral("x x\nx"));
    // Clearing the search leaves an empty pattern, which would otherwise match at every position.
    FindInFilesRegex = QRegularExpression(); // the search was cleared
    editor->ReplaceAllSearchMatches();
    EXPECT_EQ(editor->GetText(), QStringLiteral("x x\nx"));
}
