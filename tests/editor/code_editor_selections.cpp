// Extra selections and painting: the kinds and their order, the current-line
// band, matching words, find and find-in-files marks with the selection
// colours, the brace pair, issue underlines near the view, indentation
// guides and folded-text boxes, read back from the editor and its pixels.
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "code_editor_find_support.h"
#include "config/ColorScheme.h"
#include "config/SharedState.h"
#include "editor/CodeEditorSharedState.h"
#include "support/EventCounter.h"

namespace {
// The kind of an extra selection, told by its colour.
QString KindOf(const QTextEdit::ExtraSelection& selection)
{
    // Issues are told by their wave underline before colours are compared, so the result for them
    // does not hang on whatever background the format reports.
    if (selection.format.underlineStyle() == QTextCharFormat::WaveUnderline)
        return QStringLiteral("issue");
    const QColor background = selection.format.background().color();
    // The first pair whose colour equals the background wins, so the five keys need distinct
    // background colours; with two alike, the later kind would be reported under the earlier one's
    // name. A colour outside the table gives "?", which shows up in a failed comparison instead of
    // being dropped.
    const std::pair<const char*, const char*> kinds[] = {
        {"findReplaceSelection", "range"}, {"currentLine", "line"},     {"matchingSelection", "word"},
        {"findReplaceMatching", "find"},   {"matchingBraces", "brace"},
    };
    for (const auto& [key, kind] : kinds) {
        if (background == BackgroundOf(key))
            return QString::fromLatin1(kind);
    }
    return QStringLiteral("?");
}

// The kinds in list order, each run of one kind named once.
QStringList KindSequence(const CodeEditor& editor)
{
    // Only neighbours are merged: line, word, word, find becomes line, word, find, while find,
    // word, find stays three entries. A kind that turns up in two separate places in the list is
    // therefore seen.
    QStringList kinds;
    for (const QTextEdit::ExtraSelection& selection : editor.GetMarks()) {
        const QString kind = KindOf(selection);
        if (kinds.isEmpty() || kinds.last() != kind)
            kinds.append(kind);
    }
    return kinds;
}

QList<int> Starts(const QList<Span>& spans)
{
    QList<int> starts;
    for (const Span& span : spans)
        starts.append(span.start);
    return starts;
}

// The spans come in the order the editor lists its marks, not sorted by position, so the tests can
// check order as well as place.
QList<Span> WordMarks(const CodeEditor& editor)
{
    return MarksWithBackground(editor, BackgroundOf("matchingSelection"));
}
// Find and find-in-files marks share this background, so both are returned here. Only their order
// in the list tells them apart.
QList<Span> FindMarks(const CodeEditor& editor)
{
    return MarksWithBackground(editor, BackgroundOf("findReplaceMatching"));
}
QList<Span> BraceMarks(const CodeEditor& editor) { return MarksWithBackground(editor, BackgroundOf("matchingBraces")); }

QString Repeat(const QString& line, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

// What the viewport shows, painted now.
QImage Shot(CodeEditor& editor) { return editor.viewport()->grab().toImage(); }

// The result is in viewport coordinates at the present scroll position, the same ones Shot uses.
// It is a usable pixel row only for a line that is in view, and for a wrapped line it falls in the
// first row.
int MiddleOfLine(CodeEditor& editor, int line)
{
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    return editor.cursorRect(QTextCursor(block)).center().y();
}

} // namespace

TEST_F(CodeEditorFindTest, KindsAreMergedInOneFixedOrder)
{
    // Everything that can put a mark in the list is switched on together: the side bar with the
    // search view and its expression for find-in-files marks, an issue, a find expression and a
    // range over the whole text.
    Settings.sideBarVisible = true;
    SearchViewActive = true;
    FindInFilesRegex = Expression("print");
    const QString text = QStringLiteral("print(foo);\nfoo bar foo;\nprint(bar);");
    const auto editor = MakeEditor(LanguageMel, text, true);
    editor->SetIssues({}, {{QStringLiteral("w"), 0, 5, -1, -1}}, {});
    editor->SetFindExpression(Expression("foo"));
    editor->SetFindInSelection(true, 0, int(text.length()));

    // A word selected (not a find match, which would mark no words): no
    // brace pair.
    PutCursor(*editor, 19, 16);
    EXPECT_EQ(KindSequence(*editor),
              (QStringList{QStringLiteral("range"), QStringLiteral("line"), QStringLiteral("word"),
                           QStringLiteral("find"), QStringLiteral("issue")}));
    // The find marks come before the find-in-files ones.
    const QList<Span> finds = FindMarks(*editor);
    // "foo" stands at 6, 12 and 20 and "print" at 0 and 25. Had the two sets been merged by
    // position, 0 would come first.
    EXPECT_EQ(Starts(finds), (QList<int>{6, 12, 20, 0, 25}));

    // The cursor at a bracket: no matching words.
    QTest::keyClick(editor->viewport(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor->viewport(), Qt::Key_Right);
    QTest::keyClick(editor->viewport(), Qt::Key_Right);
    QTest::keyClick(editor->viewport(), Qt::Key_Right);
    QTest::keyClick(editor->viewport(), Qt::Key_Right);
    QTest::keyClick(editor->viewport(), Qt::Key_Right);
    ASSERT_EQ(editor->textCursor().position(), 5);
    // With nothing selected the word kind is gone, and the brace pair takes its place between the
    // find marks and the issues.
    EXPECT_EQ(KindSequence(*editor),
              (QStringList{QStringLiteral("range"), QStringLiteral("line"), QStringLiteral("find"),
                           QStringLiteral("brace"), QStringLiteral("issue")}));
}

TEST_F(CodeEditorFindTest, TheCurrentLineBandFollowsTheCursorNotTheAnchor)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("one\ntwo\nthree\nfour"), true);
    QTest::keyClick(editor->viewport(), Qt::Key_Down);
    QTest::keyClick(editor->viewport(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(editor->viewport(), Qt::Key_Down, Qt::ShiftModifier);
    const int position = editor->textCursor().position();
    ASSERT_EQ(editor->textCursor().blockNumber(), 3);
    // The mark is an empty span at the cursor, 14 here, the start of "four". The band's width does
    // not come from the characters it covers, which is why the pixels are checked as well.
    EXPECT_EQ(MarksWithBackground(*editor, BackgroundOf("currentLine")), (QList<Span>{{position, position}}));

    // The band runs across the whole width of the cursor's line only.
    const QImage shot = Shot(*editor);
    // Three pixels in from the right edge is far beyond these short words, so the colour read
    // there is the line's background and not a glyph or the selection over the text.
    const int right = shot.width() - 3;
    const QColor band = BackgroundOf("currentLine");
    const QColor base = BackgroundOf("plainText");
    EXPECT_EQ(shot.pixelColor(right, MiddleOfLine(*editor, 3)), band);
    EXPECT_EQ(shot.pixelColor(right, MiddleOfLine(*editor, 1)), base);
    EXPECT_EQ(shot.pixelColor(right, MiddleOfLine(*editor, 0)), base);
}

// Each row selects length characters from start and lists where marks of that same length must
// begin, the selection's own place included. In the first row "food" and "a_foo" are passed over,
// so a following letter and a leading underscore both make a different word.
TEST_F(CodeEditorFindTest, MatchingWordsFollowTheWordsOnlyAndDollarRules)
{
    struct Case {
        const char* name;
        int language;
        bool wordsOnly;
        const char* text;
        int start;
        int length;
        QList<int> marked;
    };
    // Two rows show how overlaps differ. "aa" in "aaaaa" is marked at 0 and 2, each literal search
    // going on after the last hit, while "a-a" in "a-a-a" is marked at 0 and 2 although both hits
    // share the middle "a". In the MEL row "$v" is found at 15 even straight after the "x", but
    // not at the front of "$value".
    const Case cases[] = {
        {"a word", LanguageText, true, "foo food a_foo foo", 0, 3, {0, 15}},
        {"not a word", LanguageText, true, "a.b a.b", 0, 3, {}},
        {"a literal", LanguageText, false, "a.b axb a.b", 0, 3, {0, 8}},
        {"literal hits do not overlap", LanguageText, false, "aaaaa", 0, 2, {0, 2}},
        {"word hits may", LanguageText, true, "a-a-a", 0, 3, {0, 2}},
        {"across a line break", LanguageText, false, "foo\nfoo", 0, 5, {}},
        {"blanks only", LanguageText, false, "a  b  c", 1, 2, {}},
        {"a MEL variable", LanguageMel, true, "$v $value $v; x$v", 0, 2, {0, 10, 15}},
        {"a MEL variable's name", LanguageMel, true, "$v $value v", 1, 1, {1, 10}},
        {"a lone dollar", LanguageMel, true, "$ $v", 0, 1, {}},
        {"a dollar in Python", LanguagePython, true, "$v $v", 0, 2, {}},
        {"case matters", LanguageText, false, "Foo foo", 4, 3, {4}},
    };
    for (const Case& c : cases) {
        // The settings are written anew for every row, before the editor is made, so no row
        // depends on what the one before it left behind.
        Settings.codeEditorMatchedSelectionWordsOnly = c.wordsOnly;
        Settings.melDoubleClickIncludesDollarSign = true;
        const auto editor = MakeEditor(c.language, QString::fromLatin1(c.text), true);
        // The cursor goes to the end of the span and the anchor to its start, as when selecting
        // from left to right.
        PutCursor(*editor, c.start + c.length, c.start);
        QList<Span> expected;
        for (int start : c.marked)
            expected.append({start, start + c.length});
        EXPECT_EQ(WordMarks(*editor), expected) << c.name;
    }

    // The dollar setting off: "$v" is no word.
    Settings.codeEditorMatchedSelectionWordsOnly = true;
    Settings.melDoubleClickIncludesDollarSign = false;
    const auto editor = MakeEditor(LanguageMel, QStringLiteral("$v $v"), true);
    PutCursor(*editor, 2, 0);
    EXPECT_TRUE(WordMarks(*editor).isEmpty());
}

TEST_F(CodeEditorFindTest, FindMarksOfTheSameSpanStandInForMatchingWords)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("foo foo\nfoo"), true);
    // "foo" is selected at 0 and also stands at 4 and 8, so three marks are due with the selected
    // one counted in.
    PutCursor(*editor, 3, 0);
    EXPECT_EQ(WordMarks(*editor).size(), 3);
    // Drawn over them with a solid background, the find marks hide them.
    editor->SetFindExpression(Expression("foo"));
    editor->UpdateExtraSelections();
    EXPECT_TRUE(WordMarks(*editor).isEmpty());
    EXPECT_EQ(FindMarks(*editor).size(), 3);
    // "oo" covers just the last two letters of each "foo". The word marks would still show under
    // the "f", so they must come back.
    editor->SetFindExpression(Expression("oo"));
    editor->UpdateExtraSelections();
    EXPECT_EQ(WordMarks(*editor).size(), 3);
}

TEST_F(CodeEditorFindTest, ASelectedFindMatchInTheRangeMarksNoMatchingWords)
{
    // Find marks without a background, which leave the word marks to be seen.
    const QTextCharFormat saved = GetCodeEditorFormat(QStringLiteral("findReplaceMatching"));
    // With a solid background the find marks would replace word marks of the same span in any
    // case, and the effect of the range could not be told from that.
    QTextCharFormat unfilled = saved;
    unfilled.clearBackground();
    SetCodeEditorFormat(QStringLiteral("findReplaceMatching"), unfilled);
    const auto editor = MakeEditor(LanguageText, QStringLiteral("foo foo\nfoo"), true);
    editor->SetFindExpression(Expression("foo"));
    PutCursor(*editor, 3, 0);
    // No range is set yet, so selecting a find match is not by itself enough to take the word
    // marks away.
    EXPECT_EQ(WordMarks(*editor).size(), 3);
    // The range 0 to 11 is the whole text. The selection and the find expression stay as they
    // were, so the range alone is what removes the word marks.
    editor->SetFindInSelection(true, 0, 11);
    EXPECT_TRUE(WordMarks(*editor).isEmpty());
    // The selection is now "fo", which is not a whole match of "foo", so its three places at 0, 4
    // and 8 are marked again although the range is still set.
    PutCursor(*editor, 2, 0); // part of a match
    EXPECT_EQ(WordMarks(*editor).size(), 3);
    // The format is set by key and not through an editor, so it must be put back for whatever
    // reads it next. The checks above use EXPECT, which goes on after a failure, so this line is
    // still reached.
    SetCodeEditorFormat(QStringLiteral("findReplaceMatching"), saved);
}

TEST_F(CodeEditorFindTest, FindMarksKeepToTheRangeAndFindInFilesMarksNeedTheSearchView)
{
    // Each line takes eight characters with its line break, so "foo" starts at 0, 8 and 16 and
    // "bar" at 4, 12 and 20.
    const QString text = QStringLiteral("foo bar\nfoo bar\nfoo bar");
    const auto editor = MakeEditor(LanguageText, text, true);
    FindInFilesRegex = Expression("bar");
    editor->SetFindExpression(Expression("foo"));
    // Both ends of the range lie inside the "foo" that starts at 8, yet that match is marked: the
    // range is taken out to whole lines and not cut at the positions given.
    editor->SetFindInSelection(true, 9, 10); // line 1
    EXPECT_EQ(Starts(FindMarks(*editor)), (QList<int>{8}));

    editor->SetFindInSelection(false, -1, -1);
    EXPECT_EQ(Starts(FindMarks(*editor)), (QList<int>{0, 8, 16}));
    // The search view counts as showing only when it is active and the side bar is visible. Each
    // half is switched off in turn, and either one alone leaves just the find marks.
    SearchViewActive = true;
    Settings.sideBarVisible = false;
    editor->UpdateExtraSelections();
    EXPECT_EQ(Starts(FindMarks(*editor)), (QList<int>{0, 8, 16}));
    Settings.sideBarVisible = true;
    editor->UpdateExtraSelections();
    EXPECT_EQ(Starts(FindMarks(*editor)), (QList<int>{0, 8, 16, 4, 12, 20}));
    SearchViewActive = false;
    editor->UpdateExtraSelections();
    EXPECT_EQ(Starts(FindMarks(*editor)), (QList<int>{0, 8, 16}));
}

TEST_F(CodeEditorFindTest, ASelectedMatchTakesTheFoundColoursAndThePaletteChangesOnlyWithThem)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("foo bar\nfoo bar"), true);
    const QTextCharFormat selectedText = GetCodeEditorFormat(QStringLiteral("selectedText"));
    // One role is read from the inactive group and the other from the active one, so colours set
    // for only one of the two groups would fail the comparison.
    const auto colours = [&] {
        return std::pair{editor->palette().color(QPalette::Inactive, QPalette::HighlightedText),
                         editor->palette().color(QPalette::Active, QPalette::Highlight)};
    };
    const auto plain = std::pair{selectedText.foreground().color(), selectedText.background().color()};
    const auto found = std::pair{QColor(Qt::white), BackgroundOf("findReplaceSelectedFound")};
    editor->SetFindExpression(Expression("foo"));

    PutCursor(*editor, 3, 0);
    editor->UpdateExtraSelections();
    EXPECT_EQ(colours(), found);
    // "fo" is only part of a match, so the normal selection colours must return.
    PutCursor(*editor, 2, 0);
    EXPECT_EQ(colours(), plain);

    // Moving about without selecting a match leaves the palette alone.
    PutCursor(*editor, 4);
    EventCounter changes(editor.get(), QEvent::PaletteChange);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor->viewport(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor->viewport(), Qt::Key_Down);
    QTest::keyClick(editor->viewport(), Qt::Key_Up);
    EXPECT_EQ(changes.count, 0);

    // With the search view showing, the find-in-files expression decides.
    Settings.sideBarVisible = true;
    SearchViewActive = true;
    FindInFilesRegex = Expression("bar");
    // "foo" is still the find expression, but while the search view is showing it no longer
    // decides: selecting it gives plain colours, and selecting "bar" gives the found ones.
    PutCursor(*editor, 3, 0);
    EXPECT_EQ(colours(), plain);
    PutCursor(*editor, 7, 4);
    EXPECT_EQ(colours(), found);
}

// The expected list starts with the bracket at the cursor and then names its partner, so a
// backward search gives the higher position first: {6, 1} with the cursor after the last ")" of
// "f(a(b))".
TEST_F(CodeEditorFindTest, BracesPairAcrossLinesAndNeverInStrings)
{
    struct Case {
        const char* name;
        int language;
        const char* text;
        int cursor;
        QList<int> marked;
    };
    // When brackets stand on both sides of the cursor, the one after it is taken: in "(a)(b)" at 3
    // that is the "(" at 3 and not the ")" at 2. In the row across lines the pair opened by "if
    // (1) {" is counted in and out again, so the "{" at 9 is matched with the last "}" at 48.
    const Case cases[] = {
        {"before the first opening", LanguageText, "f(a(b))", 1, {1, 6}},
        {"after the last closing", LanguageText, "f(a(b))", 7, {6, 1}},
        {"between two: the one after wins", LanguageText, "(a)(b)", 3, {3, 5}},
        {"an inner pair", LanguageText, "f(a(b))", 4, {3, 5}},
        {"unmatched", LanguageText, "f(a(b)", 1, {}},
        {"other kinds do not count", LanguageText, "{a(]b}", 0, {0, 5}},
        {"across lines", LanguageMel, "proc a() {\n    print 1;\n    if (1) { print 2; }\n}", 9, {9, 48}},
        {"backward across lines", LanguageMel, "proc a() {\n    print 1;\n}", 25, {24, 9}},
        {"a string's bracket is skipped", LanguageMel, "print(\"(\" + $a);", 5, {5, 14}},
        {"a string's bracket is never matched", LanguageMel, "print(\"(\" + $a);", 7, {}},
        {"a comment's bracket is skipped", LanguageMel, "f({ // }\n});", 1, {1, 10}},
        {"a selection marks nothing", LanguageText, "(a)", -1, {}},
    };
    for (const Case& c : cases) {
        const auto editor = MakeEditor(c.language, QString::fromLatin1(c.text), true);
        // A cursor of -1 stands for selecting the "(" of "(a)". The cursor is then at 1, where
        // without a selection the bracket before it would be paired.
        if (c.cursor >= 0)
            PutCursor(*editor, c.cursor);
        else
            PutCursor(*editor, 1, 0);
        QList<Span> expected;
        for (int position : c.marked)
            expected.append({position, position + 1});
        EXPECT_EQ(BraceMarks(*editor), expected) << c.name;
    }
}

TEST_F(CodeEditorFindTest, TheBraceSearchRunsPastTheViewWithinItsBudget)
{
    struct Case {
        const char* name;
        int language;
        QString text;
        int cursor;
        bool paired;
    };
    // The 600 lines reach far outside any view, yet the partner beyond them must be found; past
    // 2100 lines it must not be, though it exists. The limit on the search thus lies somewhere
    // between the two, and the test does not fix where.
    const QString body = Repeat(QStringLiteral("    print 1;"), 600);
    const QString farBody = Repeat(QStringLiteral("    print 1;"), 2100);
    const Case cases[] = {
        {"a partner far below the view", LanguageMel, "proc a() {\n" + body + "\n}\nprint 2;", 9, true},
        {"a partner far above the view", LanguageMel, "proc a() {\n" + body + "\n}", -1, true},
        {"no partner in two lines", LanguageText, "x = (1,\n  2,", 4, false},
        {"no partner in 200 lines", LanguageText, "x = (1,\n" + Repeat(QStringLiteral("  2,"), 200), 4, false},
        {"no partner in 600 lines", LanguageMel, "proc a() {\n" + body, 9, false},
        {"a partner past the budget", LanguageMel, "proc a() {\n" + farBody + "\n}", 9, false},
    };
    for (const Case& c : cases) {
        const auto editor = MakeEditor(c.language, c.text, true);
        // Texts without a "}" give -1 here. That does no harm, since those rows expect no pair and
        // the positions worked out below are not used.
        const int closing = int(c.text.lastIndexOf(QLatin1Char('}')));
        // -1: the cursor after the closing bracket, at the end of the text.
        PutCursor(*editor, c.cursor >= 0 ? c.cursor : closing + 1);
        // The MEL texts must be searched for "{" because "proc a() {" has a "(" earlier, at 6,
        // which is not the bracket under test.
        const int opening = int(c.text.indexOf(QLatin1Char(c.language == LanguageText ? '(' : '{')));
        // The bracket at the cursor comes first, so the order is turned round for the row that
        // starts from the closing one.
        const QList<Span> pair = c.cursor >= 0 ? QList<Span>{{opening, opening + 1}, {closing, closing + 1}}
                                               : QList<Span>{{closing, closing + 1}, {opening, opening + 1}};
        EXPECT_EQ(BraceMarks(*editor), c.paired ? pair : QList<Span>()) << c.name;
        // Scrolling never changes what is marked.
        editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum() / 2);
        EXPECT_EQ(BraceMarks(*editor), c.paired ? pair : QList<Span>()) << c.name << ", scrolled";
    }
}

TEST_F(CodeEditorFindTest, IssuesAreUnderlinedNearTheViewOnly)
{
    const QString text = Repeat(QStringLiteral("print 1;"), 2000);
    const auto editor = MakeEditor(LanguageMel, text, true);
    const QColor warning = WarningUnderlineFormat.underlineColor();
    const QColor error = ErrorUnderlineFormat.underlineColor();
    const QColor info = InfoUnderlineFormat.underlineColor();
    const int far = 1500 * 9;
    editor->SetIssues({{QStringLiteral("e"), 18, 18, -1, -1}, {QStringLiteral("placeless"), -1, -1, -1, -1}},
                      {{QStringLiteral("near"), 9, 14, -1, -1}, {QStringLiteral("far"), far, far + 5, -1, -1}},
                      {{QStringLiteral("TODO:"), 0, 5, -1, -1}});
    EXPECT_EQ(MarksWithUnderline(*editor, warning), (QList<Span>{{9, 14}}));
    EXPECT_EQ(MarksWithUnderline(*editor, error), (QList<Span>{{18, 19}})); // start equal to end: one character
    EXPECT_TRUE(MarksWithUnderline(*editor, info).isEmpty());

    // A scroll step rebuilds the marks for the lines now in view.
    editor->verticalScrollBar()->setValue(1490);
    EXPECT_EQ(MarksWithUnderline(*editor, warning), (QList<Span>{{far, far + 5}}));
    EXPECT_TRUE(MarksWithUnderline(*editor, error).isEmpty());

    // The view stays where the far warning was just shown, so its absence can come only from the
    // setting.
    Settings.melDisplayErrors = false;
    editor->UpdateExtraSelections();
    EXPECT_TRUE(MarksWithUnderline(*editor, warning).isEmpty());
}

TEST_F(CodeEditorFindTest, PylintIssuesUnderlineTheWordAtTheirColumn)
{
    Settings.pylintEnabled = true;
    const auto editor = MakeEditor(LanguagePython, QStringLiteral("import os\nx = foo_bar(1)\n"), true);
    const QColor warning = WarningUnderlineFormat.underlineColor();
    const QColor error = ErrorUnderlineFormat.underlineColor();
    const QColor info = InfoUnderlineFormat.underlineColor();
    editor->SetIssues({{QStringLiteral("E"), -1, -1, 1, 11}},
                      {{QStringLiteral("word"), -1, -1, 1, 4},
                       {QStringLiteral("space"), -1, -1, 1, 1},
                       {QStringLiteral("beyond"), -1, -1, 7, 0}},
                      {{QStringLiteral("C"), -1, -1, 0, 0}});
    EXPECT_EQ(MarksWithUnderline(*editor, warning), (QList<Span>{{14, 21}, {11, 12}}));
    EXPECT_EQ(MarksWithUnderline(*editor, error), (QList<Span>{{21, 22}}));
    EXPECT_EQ(MarksWithUnderline(*editor, info), (QList<Span>{{0, 6}}));
    // The first kind is the current line, and taking it off must leave issues and nothing else.
    EXPECT_EQ(KindSequence(*editor).mid(1), (QStringList{QStringLiteral("issue")}));
}

TEST_F(CodeEditorFindTest, MarksAroundTheViewGiveTheWholeTextsPictureAsItScrolls)
{
    Settings.codeEditorMatchedSelectionWordsOnly = true;
    // Each line has "word" at columns 2 and 9 and "b" at column 7. Over 3000 lines that makes 6000
    // places for the word marks, so the bound of 1000 below fails if the whole text gets marked.
    const QString text = Repeat(QStringLiteral("a word b word"), 3000);
    const auto editor = MakeEditor(LanguageText, text, true);
    editor->SetFindExpression(Expression("b"));
    editor->SetFindInSelection(false, -1, -1);
    PutCursor(*editor, 6, 2);
    QScrollBar* bar = editor->verticalScrollBar();
    for (int step = 0; step < 40; ++step) {
        // Page steps move the view without a value change; single steps
        // change the value. The view paints after each, as it would.
        bar->triggerAction(step < 20 ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderSingleStepSub);
        editor->viewport()->repaint();
        // The lines at the top and bottom edges of the viewport are asked for anew after each
        // step, as the expected marks are worked out from them.
        const int first = editor->cursorForPosition(QPoint(0, 0)).blockNumber();
        const int last = editor->cursorForPosition(QPoint(0, editor->viewport()->height())).blockNumber();
        QList<Span> words;
        QList<Span> finds;
        // Marks may stand somewhat outside the view, and how far is left open. Only those on
        // visible lines are kept for the comparison.
        for (const Span& mark : WordMarks(*editor)) {
            const int line = editor->document()->findBlock(mark.start).blockNumber();
            if (line >= first && line <= last)
                words.append(mark);
        }
        for (const Span& mark : FindMarks(*editor)) {
            const int line = editor->document()->findBlock(mark.start).blockNumber();
            if (line >= first && line <= last)
                finds.append(mark);
        }
        QList<Span> expectedWords;
        QList<Span> expectedFinds;
        for (int line = first; line <= last; ++line) {
            // The positions follow from the line's start and the fixed columns, not from another
            // search, so a line left unmarked or marked twice makes the lists differ.
            const int position = editor->document()->findBlockByNumber(line).position();
            expectedWords += QList<Span>{{position + 2, position + 6}, {position + 9, position + 13}};
            expectedFinds.append({position + 7, position + 8});
        }
        ASSERT_EQ(words, expectedWords) << "step " << step;
        ASSERT_EQ(finds, expectedFinds) << "step " << step;
        // Only a window around the view is marked.
        EXPECT_LT(WordMarks(*editor).size(), 1000);
    }
}

TEST_F(CodeEditorFindTest, APaintThatShowsUnmarkedLinesRebuildsTheMarks)
{
    const QString text = QStringLiteral("word;\nproc big() {\n") + Repeat(QStringLiteral("    word;"), 400)
                         + QStringLiteral("\n}\n") + Repeat(QStringLiteral("word;"), 400);
    const auto editor = MakeEditor(LanguageMel, text, true);
    PutCursor(*editor, 4, 0);
    const auto markedLines = [&] {
        QList<int> lines;
        for (const Span& mark : WordMarks(*editor))
            lines.append(editor->document()->findBlock(mark.start).blockNumber());
        return lines;
    };
    ASSERT_FALSE(markedLines().contains(410));
    // Folding brings lines far below into view without a scroll step; the
    // paint that shows them marks them.
    editor->ToggleFold(editor->document()->findBlockByNumber(1), true);
    EXPECT_FALSE(markedLines().contains(410));
    editor->viewport()->repaint();
    EXPECT_TRUE(markedLines().contains(410));
}

TEST_F(CodeEditorFindTest, GuideCountsTakePartialLevelsAndTheLineBelowABlankRun)
{
    struct Case {
        const char* text;
        int line;
        int tabSize;
        int guides;
    };
    // The guides are the indentation's columns divided by the tab size, rounded up: five blanks at
    // size 4 give 2. A tab goes to the next stop, so two blanks and a tab are four columns and
    // give 1. A blank line takes the count of the next line with text: "  " above eight blanks
    // gives 2, not the 1 its own blanks or the line above would give.
    const Case cases[] = {
        {"        x", 0, 4, 2},
        {"     x", 0, 4, 2},
        {"   x", 0, 4, 1},
        {"\tx", 0, 4, 1},
        {"  \tx", 0, 4, 1},
        {"  \t  x", 0, 4, 2},
        {"x", 0, 4, 0},
        {"        x", 0, 2, 4},
        {"    a\n\n    b", 1, 4, 1},
        {"    a\n  \n\n        b", 1, 4, 2},
        {"        a\n\n", 1, 4, 0}, // the run reaches the end of the text
        {"        a\n\n", 2, 4, 0},
    };
    for (const Case& c : cases) {
        Settings.tabsSizeDefault = c.tabSize;
        const auto editor = MakeEditor(LanguageText, QString::fromLatin1(c.text));
        EXPECT_EQ(editor->GetIndentationGuideCount(editor->document()->findBlockByNumber(c.line)), c.guides)
            << c.text << " line " << c.line << " tab " << c.tabSize;
    }

    // A blank line whose next line is hidden has none.
    const auto editor = MakeEditor(LanguagePython, QStringLiteral("def f():\n\n    return 1\nx = 1"), true);
    const QTextBlock blank = editor->document()->findBlockByNumber(1);
    // The blank line counts 1 from the "return" line below it. Once that line is folded away there
    // is nothing visible to take the count from.
    EXPECT_EQ(editor->GetIndentationGuideCount(blank), 1);
    editor->ToggleFold(editor->document()->firstBlock(), true);
    ASSERT_FALSE(editor->document()->findBlockByNumber(2).isVisible());
    EXPECT_EQ(editor->GetIndentationGuideCount(blank), 0);
}

TEST_F(CodeEditorFindTest, AHundredThousandBlankLinesTakeTheGuidesOfTheLineBelowThem)
{
    const QString text = QStringLiteral("if x:\n") + QString(100000, QLatin1Char('\n')) + QStringLiteral("    y");
    const auto editor = MakeEditor(LanguageText, text, true);
    EXPECT_EQ(editor->GetIndentationGuideCount(editor->document()->findBlockByNumber(1)), 1);
    EXPECT_EQ(editor->GetIndentationGuideCount(editor->document()->findBlockByNumber(50000)), 1);

    // Painted at the top of the run: a guide over every blank line in view.
    const QImage shot = Shot(*editor);
    // The document margin is where column 0 begins, and the first guide is drawn there.
    const int x = int(editor->document()->documentMargin());
    const QColor guide = CodeEditorFormatRefs.indentationGuides->foreground().color();
    for (int line = 2; line < 6; ++line)
        EXPECT_EQ(shot.pixelColor(x, MiddleOfLine(*editor, line)), guide) << line;
    EXPECT_NE(shot.pixelColor(x, MiddleOfLine(*editor, 0)), guide);
}

TEST_F(CodeEditorFindTest, GuidesAreDrawnAtEveryLevelOfIndentation)
{
    Settings.tabsSizeDefault = 4;
    const auto editor = MakeEditor(LanguageText, QStringLiteral("a\n        b\nc"), true);
    PutCursor(*editor, int(editor->GetText().length()));
    const QImage shot = Shot(*editor);
    const QColor guide = CodeEditorFormatRefs.indentationGuides->foreground().color();
    const int margin = int(editor->document()->documentMargin());
    const int tabStop = 4 * editor->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int y = MiddleOfLine(*editor, 1);
    // Eight blanks at tab size 4 give guides at columns 0 and 4. There must be none at column 8,
    // where the text starts, nor halfway between two levels.
    EXPECT_EQ(shot.pixelColor(margin, y), guide);
    EXPECT_EQ(shot.pixelColor(margin + tabStop, y), guide);
    EXPECT_NE(shot.pixelColor(margin + 2 * tabStop, y), guide);
    EXPECT_NE(shot.pixelColor(margin + tabStop / 2, y), guide);

    Settings.codeEditorDisplayIndentationGuides = false;
    // The editor is not told about the change; the next paint reads the setting itself.
    EXPECT_NE(Shot(*editor).pixelColor(margin, y), guide);
}

TEST_F(CodeEditorFindTest, AFoldedHeaderShowsItsBoxAfterItsTextUntilItUnfolds)
{
    const auto editor = MakeEditor(LanguageMel, QStringLiteral("proc a() {\n    print 1;\n}\nprint 2;"), true);
    // With the cursor on the last line the header has no caret and no band, so any pixel that
    // changes there comes from the fold.
    PutCursor(*editor, int(editor->GetText().length()));
    const QTextBlock header = editor->document()->firstBlock();
    QTextCursor end(header);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect line = editor->cursorRect(end);
    const int boxWidth = editor->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 10;
    // The box is expected to start four pixels after the text, with the width of "..." and ten
    // pixels more. The gap is the two pixels straight after the text, which have to stay
    // untouched.
    const QRect box(line.right() + 4, line.top(), boxWidth, line.height());
    const QRect gap(line.right() + 1, line.top(), 2, line.height());
    const QColor frame = CodeEditorFormatRefs.expandFold->foreground().color();
    const QColor base = BackgroundOf("plainText");
    // The difference is summed over red, green and blue. Comparing distances, and not asking for
    // the exact colour, lets smoothed edges still count as the box's colour.
    const auto distance = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    // Pixels that changed, and those of them nearer the box's colour than the background's.
    const auto changed = [&](const QImage& before, const QImage& after, const QRect& area, bool framed) {
        int count = 0;
        // The right and bottom of a QRect are the last pixels inside it, so both loops include
        // them.
        for (int x = area.left(); x <= area.right(); ++x) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const QColor pixel = after.pixelColor(x, y);
                if (pixel != before.pixelColor(x, y) && (!framed || distance(pixel, frame) < distance(pixel, base)))
                    ++count;
            }
        }
        return count;
    };

    const QImage open = Shot(*editor);
    editor->ToggleFold(header, true);
    const QImage folded = Shot(*editor);
    EXPECT_GT(changed(open, folded, box, false), box.height()); // at least its two sides
    EXPECT_GT(changed(open, folded, box, true), 0);
    EXPECT_EQ(changed(open, folded, gap, false), 0); // four pixels after the text
    editor->ToggleFold(header, true);
    // After unfolding, the picture must be the same as before the fold. The area is widened by
    // four pixels on each side to catch anything left around the box.
    EXPECT_EQ(changed(open, Shot(*editor), box.adjusted(-4, 0, 4, 0), false), 0);
}

// The marks that only fill a background are painted by the editor under the
// text; a mark that also sets a text colour is drawn by Qt as an extra
// selection. With the text's own colour the two must give the same pixels,
// in every place a mark can stand.
TEST_F(CodeEditorFindTest, MarksPaintedUnderTheTextLookAsQtDrawsThem)
{
    struct Case {
        const char* name;
        int language;
        const char* text;
        const char* pattern;
        int anchor; // the selection, or the cursor when anchor is position
        int position;
        bool wrap = false;
        bool wordsOnly = true;
        int rangeStart = -1; // find in selection over [rangeStart, rangeEnd]
        int rangeEnd = -1;
        int folded = -1; // a folded header's line
        bool scrolledRight = false;
    };
    const Case cases[] = {
        {"matches on the current line and a tab", LanguageText, "foo boo\n\tzoo foo moo\nbar", "oo", 2, 2},
        {"a selected match", LanguageText, "foo boo\n\tzoo foo moo\nbar", "oo", 10, 12},
        {"a selection over part of a match", LanguageText, "foo boo\n\tzoo foo moo\nbar", "oo", 3, 10},
        {"find in selection", LanguageText, "foo boo\n\tzoo foo moo\nbar foo\nfoo", "oo", 9, 9, false, true, 8, 20},
        {"matching words across find marks", LanguageText, "foo boo\nzoo foo moo", "oo", 1, 2, false, false},
        {"wrapped lines, matches across rows", LanguageText,
         "foo boo foo boo foo boo foo boo foo boo foo boo foo boo foo boo foo boo\nend", "o b", 50, 50, true},
        {"a folded block", LanguagePython, "def f():\n    foo = 1\n    foo = 2\nfoo\n\n", "foo", 36, 36, false, true,
         -1, -1, 0},
        {"scrolled to the right, in a range", LanguageText,
         "foo boo foo boo foo boo foo boo foo boo foo boo foo boo foo boo foo boo foo boo foo boo foo boo\nzoo", "oo",
         90, 90, false, true, 0, 100, -1, true},
    };
    const char* const keys[] = {"findReplaceSelection", "currentLine", "matchingSelection", "findReplaceMatching"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings.wordWrapEnabled = c.wrap;
        Settings.codeEditorMatchedSelectionWordsOnly = c.wordsOnly;
        const auto editor = MakeEditor(c.language, QString::fromUtf8(c.text), true);
        // The narrow width makes the long line wrap into several rows. Events are processed so
        // that the new size is in effect before the layout is looked at and the scroll bar is
        // moved.
        editor->resize(c.wrap ? 200 : 600, 300);
        QCoreApplication::processEvents();
        if (c.wrap)
            ASSERT_GT(editor->document()->firstBlock().layout()->lineCount(), 2);
        if (c.folded >= 0)
            editor->ToggleFold(editor->document()->findBlockByNumber(c.folded), true);
        // The fold is made before the marks are set up, so the marks are built for the folded
        // text. The final update call covers changes that came after the cursor was placed.
        editor->SetFindExpression(Expression(c.pattern));
        editor->SetFindInSelection(c.rangeStart >= 0, c.rangeStart, c.rangeEnd);
        PutCursor(*editor, c.position, c.anchor);
        if (c.scrolledRight) {
            editor->horizontalScrollBar()->setValue(editor->horizontalScrollBar()->maximum());
            ASSERT_GT(editor->horizontalScrollBar()->value(), 0);
        }
        editor->UpdateExtraSelections();
        // Two pictures without marks would agree as well, so there must be some for the comparison
        // to mean anything.
        ASSERT_FALSE(FindMarks(*editor).isEmpty());
        const QImage painted = Shot(*editor);

        QTextCharFormat saved[std::size(keys)];
        for (size_t k = 0; k < std::size(keys); ++k) {
            saved[k] = GetCodeEditorFormat(QString::fromLatin1(keys[k]));
            QTextCharFormat coloured = saved[k];
            // The colour given is the one the text already has. It changes which side draws the
            // marks but should not change a single pixel.
            coloured.setForeground(editor->palette().color(QPalette::Text));
            SetCodeEditorFormat(QString::fromLatin1(keys[k]), coloured);
        }
        editor->UpdateExtraSelections();
        const QImage drawnByQt = Shot(*editor);
        // The formats are put back before the next check, because ASSERT leaves the test on
        // failure and would otherwise leave them changed for later tests.
        for (size_t k = 0; k < std::size(keys); ++k)
            SetCodeEditorFormat(QString::fromLatin1(keys[k]), saved[k]);
        ASSERT_EQ(drawnByQt.size(), painted.size());
        // The differing pixels are counted and checked once, so a failure reports how much differs
        // and not one message for each pixel.
        int differing = 0;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x)
                differing += painted.pixel(x, y) != drawnByQt.pixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
    }
}

// A key that breaks a match drops its mark from the screen, one that makes
// a match marks it; the marks of other lines stay.
TEST_F(CodeEditorFindTest, FindMarksArePaintedWhereTheMatchesAreAndFollowTheKeys)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("foo bar\nbaz"), true);
    editor->SetFindExpression(Expression("ba"));
    PutCursor(*editor, 5); // inside the "ba" of "bar"
    editor->UpdateExtraSelections();
    // A pixel of a character's cell above its glyph, clear of the caret.
    const auto cell = [&](int position) {
        QTextCursor at(editor->document());
        at.setPosition(position);
        const QRect caret = editor->cursorRect(at);
        return QPoint(caret.left() + 2, caret.top() + 1);
    };
    const QColor find = BackgroundOf("findReplaceMatching");
    const QColor band = BackgroundOf("currentLine");
    const QColor base = BackgroundOf("plainText");
    QImage shot = Shot(*editor);
    // The "ba" matches cover 4 to 6 and 8 to 10. Position 5 therefore has the find colour over the
    // current-line band, 1 shows the band alone, 9 is marked on a line without the band, and 10,
    // the "z", is plain background.
    EXPECT_EQ(shot.pixelColor(cell(5)), find); // the "a"s: no glyph at the cell's top
    EXPECT_EQ(shot.pixelColor(cell(1)), band);
    EXPECT_EQ(shot.pixelColor(cell(9)), find);
    EXPECT_EQ(shot.pixelColor(cell(10)), base);

    // The "x" at 5 moves the "a" to 6 and the second line's match from 8 to 9. No update is asked
    // for, so the key press alone must bring the marks up to date. The caret is now at 6, which is
    // why the pixel read sits two to its right.
    QTest::keyClick(editor->viewport(), Qt::Key_X); // "bxar"
    EXPECT_EQ(Starts(FindMarks(*editor)), (QList<int>{9}));
    shot = Shot(*editor);
    EXPECT_EQ(shot.pixelColor(cell(6)), band);
    EXPECT_EQ(shot.pixelColor(cell(10)), find);

    // Taking the "x" out again makes the first match whole, and both marks return to their old
    // places, 4 and 8.
    QTest::keyClick(editor->viewport(), Qt::Key_Backspace);
    EXPECT_EQ(Starts(FindMarks(*editor)), (QList<int>{4, 8}));
    shot = Shot(*editor);
    EXPECT_EQ(shot.pixelColor(cell(5)), find);
    EXPECT_EQ(shot.pixelColor(cell(9)), find);
}
