// The line commands on a shown code editor: indent and dedent in both
// modes, copy, move and delete lines (folds opened first), comment round
// trips, block comments, tabs to spaces and trimming, one undo step each.
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "code_editor_support.h"

namespace {
// The text with "[" at the anchor and "]" at the position when they differ,
// "|" at the cursor otherwise.
QString Marked(const CodeEditor& editor)
{
    // Without a selection the two offsets are equal and one "|" is enough. With one, the order of
    // the marks also tells which way the selection runs.
    const QTextCursor cursor = editor.textCursor();
    QString text = editor.GetText();
    if (!cursor.hasSelection())
        return text.insert(cursor.position(), QLatin1Char('|'));
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    // The mark at the later offset goes in first, so the earlier offset still counts in the
    // unmarked text: anchor 1 and position 3 in "abcd" give "a[bc]d", anchor 3 and position 1 give
    // "a]bc[d".
    text.insert(qMax(anchor, position), anchor > position ? QLatin1Char('[') : QLatin1Char(']'));
    text.insert(qMin(anchor, position), anchor > position ? QLatin1Char(']') : QLatin1Char('['));
    return text;
}

// The reverse of Marked: "[" anchor and "]" position, or "|" the cursor.
void SetMarked(CodeEditor& editor, const QString& marked)
{
    QString text = marked;
    int anchor = text.indexOf(QLatin1Char('['));
    int position = -1;
    // The anchor mark is removed before "]" is looked up, so position already counts without it:
    // "ab[cd]e" gives anchor 2, then "abcd]e" gives position 4. This needs "[" ahead of "]", as
    // the cases write it.
    if (anchor >= 0) {
        text.remove(anchor, 1);
        position = text.indexOf(QLatin1Char(']'));
        text.remove(position, 1);
    } else {
        anchor = position = text.indexOf(QLatin1Char('|'));
        text.remove(anchor, 1);
    }
    // Qt's setPlainText drops the undo history, so a later undo can only take back what the
    // command did.
    editor.setPlainText(text);
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// One row of a test. Both before and after carry the marks, so a row pins the cursor or selection
// as well as the text; spaces chooses blanks or tabs for indentation.
struct LineCase {
    const char* name;
    int language;
    bool spaces;
    const char* before;
    std::function<void(CodeEditor&)> command;
    const char* after;
};

class LinesTest : public CodeEditorTest {
protected:
    void Check(const std::vector<LineCase>& cases)
    {
        // Each row gets a new editor, made after the setting is written, so no row inherits text,
        // cursor or undo steps from the one ahead of it.
        for (const LineCase& c : cases) {
            Settings.tabsInsertSpacesDefault = c.spaces;
            auto editor = MakeEditor(c.language, QString(), true);
            SetMarked(*editor, QString::fromUtf8(c.before));
            const QString before = editor->GetText();
            c.command(*editor);
            EXPECT_EQ(Marked(*editor), QString::fromUtf8(c.after)) << c.name;
            // One undo step brings the text back.
            editor->undo();
            EXPECT_EQ(editor->GetText(), before) << c.name << " (undo)";
        }
    }
};

// The flag separates the menu's indent from the Tab key: without a selection, true indents the
// line wherever the cursor stands, while false fills up to the next stop at the cursor.
const auto Increase = [](CodeEditor& e) { e.IncreaseIndent(true); };
const auto Tab = [](CodeEditor& e) { e.IncreaseIndent(false); };
const auto Decrease = [](CodeEditor& e) { e.DecreaseIndent(); };
const auto Comment = [](CodeEditor& e) { e.ToggleComment(); };
const auto BlockComment = [](CodeEditor& e) { e.ToggleBlockComment(); };

// Tab stops lie every four columns: Tab at column 6 adds two blanks to reach 8. In leading blanks
// the whole run is rewritten, so a tab and a blank, five columns, become eight blanks.
TEST_F(LinesTest, IndentAndDedentInBothModes)
{
    // Indenting several lines skips empty ones and a last line that the selection only touches at
    // its start. Dedenting several lines takes up to four columns from each, 6 to 2 and 2 to 0; a
    // single line goes back to the stop, 6 to 4, but in tabs mode loses a full level, 6 to 2.
    Check({
        {"tab to the next stop", LanguagePython, true, "abcdef|x", Tab, "abcdef  |x"},
        {"tab in leading blanks", LanguagePython, true, "\t| x", Tab, "        |x"},
        {"tab replaces a selection", LanguagePython, true, "ab[cd]e", Tab, "ab  |e"},
        {"tab in tabs mode", LanguagePython, false, "    |x", Tab, "\t\t|x"},
        {"menu indent, no selection", LanguagePython, true, "a|b", Increase, "    a|b"},
        {"three lines, end at a fourth's start", LanguagePython, true, "[a\n\nb\n  \n]c", Increase,
         "    [a\n\n    b\n      \n]c"},
        {"lines in tabs mode", LanguageMel, false, "[a\n  b]", Increase, "\t[a\n\t  b]"},
        {"dedent lines a full level", LanguagePython, true, "[      a\n  b]", Decrease, "[  a\nb]"},
        {"dedent one line to the stop", LanguagePython, true, "      a|b", Decrease, "    a|b"},
        {"dedent tabs", LanguagePython, false, "\t\tx|", Decrease, "\tx|"},
        {"dedent tabs mode mixed", LanguagePython, false, "      x|", Decrease, "  x|"},
    });
}

TEST_F(LinesTest, CopyMoveAndDeleteLines)
{
    // Both copies give the same text, so only the selection tells them apart: it sits on the lower
    // pair after copying down, on the upper after copying up. The last line has no newline of its
    // own, so a move past it must supply one.
    Check({
        {"copy down", LanguageText, true, "[a\nb]\nc", [](CodeEditor& e) { e.CopyLine(false); }, "a\nb\n[a\nb]\nc"},
        {"copy up", LanguageText, true, "[a\nb]\nc", [](CodeEditor& e) { e.CopyLine(true); }, "[a\nb]\na\nb\nc"},
        {"move up", LanguageText, true, "a\nb|b\nc", [](CodeEditor& e) { e.MoveLine(true); }, "b|b\na\nc"},
        {"move down", LanguageText, true, "[a\nb]\nc", [](CodeEditor& e) { e.MoveLine(false); }, "c\n[a\nb]"},
        {"delete", LanguageText, true, "a\nb|\nc", [](CodeEditor& e) { e.DeleteLines(); }, "a\n|c"},
        {"delete the last line", LanguageText, true, "a\nb|", [](CodeEditor& e) { e.DeleteLines(); }, "a\n|"},
    });
    auto editor = MakeEditor(LanguageText, QStringLiteral("a\nb"), true);
    editor->MoveLine(true);
    EXPECT_EQ(editor->GetText(), QStringLiteral("a\nb"));
    editor->moveCursor(QTextCursor::End);
    editor->MoveLine(false);
    EXPECT_EQ(editor->GetText(), QStringLiteral("a\nb"));
    // A move beyond the first or last line must not even record an empty edit, or the user's next
    // undo would seem to do nothing.
    EXPECT_FALSE(editor->document()->isUndoAvailable());
}

TEST_F(LinesTest, MoveLineOpensAFoldedNeighbourFirst)
{
    const QString text = QStringLiteral("x = 1\ndef f():\n    a\n    b\ny = 2");
    for (bool up : {false, true}) {
        auto editor = MakeEditor(LanguagePython, text, true);
        editor->ToggleFold(editor->document()->findBlockByNumber(1), true);
        ASSERT_TRUE(editor->IsFolded(editor->document()->findBlockByNumber(1)));
        editor->SetCursorPosition(editor->document()->findBlockByNumber(up ? 4 : 0).position(), false, false);
        editor->MoveLine(up);
        // The fold was opened and the line passed only its neighbour.
        EXPECT_EQ(editor->GetText(), up ? QStringLiteral("x = 1\ndef f():\n    a\ny = 2\n    b")
                                        : QStringLiteral("def f():\nx = 1\n    a\n    b\ny = 2"));
        EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
        // The fold list could be empty while lines stayed hidden, so the blocks are checked too.
        for (QTextBlock block = editor->document()->firstBlock(); block.isValid(); block = block.next())
            EXPECT_TRUE(block.isVisible()) << block.text().toStdString();
    }
}

TEST_F(LinesTest, CommentRoundTrips)
{
    // Lines are uncommented only when all of them are comments; one plain line makes the command
    // add a marker everywhere, hence "// // c;". Markers line up at the least indentation, column
    // 4 here, and removing a block comment leaves the blanks inside its markers.
    Check({
        {"MEL lines at the least indentation", LanguageMel, true, "[    a;\n        b;\n    // c;]", Comment,
         "[    // a;\n    //     b;\n    // // c;]"},
        {"Python uncomment", LanguagePython, true, "[# a\n    # b]", Comment, "[a\n    b]"},
        {"single line", LanguagePython, true, "  x = 1|", Comment, "  # x = 1|"},
        {"single line uncomment", LanguageMel, true, "  // a;|", Comment, "  a;|"},
        {"code ending in a comment", LanguageMel, true, "a; // b|", Comment, "// a; // b|"},
        {"block comment inserted", LanguageMel, true, "a|b", BlockComment, "a/*|*/b"},
        {"block comment around a selection", LanguageMel, true, "a[bc]d", BlockComment, "a/*[bc]*/d"},
        {"block comment removed", LanguageMel, true, "x /* a|b */ y", BlockComment, "x  a|b  y"},
        {"block comment over lines removed", LanguageMel, true, "/* a\nb|\n*/", BlockComment, " a\nb|\n"},
        {"Python block comment is a line comment", LanguagePython, true, "a|", BlockComment, "# a|"},
    });
    // A round trip gives the text back.
    for (int language : {LanguageMel, LanguagePython}) {
        auto editor = MakeEditor(language, QStringLiteral("  a\n\n    b\n"), true);
        editor->selectAll();
        editor->ToggleComment();
        // Without this check a command that did nothing would pass the round trip.
        EXPECT_NE(editor->GetText(), QStringLiteral("  a\n\n    b\n"));
        editor->selectAll();
        editor->ToggleComment();
        EXPECT_EQ(editor->GetText(), QStringLiteral("  a\n\n    b\n"));
    }
    auto plain = MakeEditor(LanguageText, QStringLiteral("a"), true);
    plain->ToggleComment();
    EXPECT_EQ(plain->GetText(), QStringLiteral("a"));
}

TEST_F(LinesTest, BlockCommentWithoutItsStartIsLeftAlone)
{
    // The opening marker's line lies beyond a line without block data (an
    // invisible block the highlighter has not seen), so no start is found.
    auto editor = MakeEditor(LanguageMel, QStringLiteral("/* a\nb\nc */ d;"), true);
    QTextBlock middle = editor->document()->findBlockByNumber(1);
    middle.setUserData(nullptr);
    editor->SetCursorPosition(editor->document()->findBlockByNumber(2).position() + 1, false, false);
    editor->ToggleBlockComment();
    // The closing marker has to stay as well: taking it out alone would let the comment run on
    // over "d;".
    EXPECT_EQ(editor->GetText(), QStringLiteral("/* a\nb\nc */ d;"));
    EXPECT_FALSE(editor->document()->isUndoAvailable());
}

TEST_F(LinesTest, ConvertTabsKeepsTheView)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("\ta\tb");
    auto editor = MakeEditor(LanguageText, lines.join(QLatin1Char('\n')), true);
    editor->verticalScrollBar()->setValue(100);
    const int scroll = editor->verticalScrollBar()->value();
    editor->SetCursorPosition(editor->document()->findBlockByNumber(150).position() + 3, false, false);
    // Placing the cursor may scroll the view to it, so the earlier value is set again before the
    // conversion is measured against it.
    editor->verticalScrollBar()->setValue(scroll);
    editor->ConvertTabsToSpaces();
    // The first tab fills columns 0 to 3, "a" takes column 4 and the second tab only fills 5 to 7,
    // so it becomes three blanks and "b" lands at 8.
    EXPECT_EQ(editor->document()->findBlockByNumber(0).text(), QStringLiteral("    a   b"));
    EXPECT_FALSE(editor->GetText().contains(QLatin1Char('\t')));
    EXPECT_EQ(editor->verticalScrollBar()->value(), scroll);
    // The cursor stays before "b" of its line.
    EXPECT_EQ(editor->textCursor().positionInBlock(), 8);
    EXPECT_EQ(editor->textCursor().blockNumber(), 150);
    editor->undo();
    EXPECT_EQ(editor->GetText(), lines.join(QLatin1Char('\n')));
}

TEST_F(LinesTest, TrimMovesTheFindRangeWithItsText)
{
    // Trimming runs at every save; the blanks it drops before the find range
    // must not leave the range over other lines for the next Replace All.
    auto editor = MakeEditor(LanguageText, QStringLiteral("a  \nb  \nx x\nc x  \nx"), true);
    const int start = editor->document()->findBlockByNumber(2).position();
    // The range is 8 to 15 before the trim and must become 4 to 11. Left as it was, it would start
    // at "c x", miss "x x" and reach the last "x".
    editor->SetFindInSelection(true, start, editor->document()->findBlockByNumber(3).position() + 3);
    editor->TrimTrailingWhiteSpaces();
    ASSERT_EQ(editor->GetText(), QStringLiteral("a\nb\nx x\nc x\nx"));
    editor->ReplaceAll(QRegularExpression(QStringLiteral("x")), QStringLiteral("y"), true);
    EXPECT_EQ(editor->GetText(), QStringLiteral("a\nb\ny y\nc y\nx"));
}

TEST_F(LinesTest, TrimKeepsCursorFoldsAndNewline)
{
    auto editor = MakeEditor(LanguagePython, QStringLiteral("def f():  \n    a  \n    b\t\nx = 1 \t"), true);
    editor->ToggleFold(editor->document()->firstBlock(), true);
    editor->SetCursorPosition(editor->GetText().indexOf(QLatin1Char('x')) + 1, false, false);
    // The argument also asks for a newline at the end; the single undo below must take back both
    // the trimming and that newline.
    editor->TrimTrailingWhiteSpaces(true);
    EXPECT_EQ(Marked(*editor), QStringLiteral("def f():\n    a\n    b\nx| = 1\n"));
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{0});
    editor->undo();
    EXPECT_EQ(editor->GetText(), QStringLiteral("def f():  \n    a  \n    b\t\nx = 1 \t"));

    // Text of blanks alone ends up as one newline, whereas a document that is empty from the start
    // gets none.
    auto blanks = MakeEditor(LanguageText, QStringLiteral("  \t"), true);
    blanks->TrimTrailingWhiteSpaces(true);
    EXPECT_EQ(blanks->GetText(), QStringLiteral("\n"));
    auto empty = MakeEditor(LanguageText, QString(), true);
    empty->EnsureNewLineAtEof();
    EXPECT_EQ(empty->GetText(), QString());
    auto line = MakeEditor(LanguageText, QStringLiteral("ab"), true);
    line->moveCursor(QTextCursor::End);
    line->EnsureNewLineAtEof();
    // The newline goes in behind a cursor at the end of the text, which must not be pushed onto
    // the new line.
    EXPECT_EQ(Marked(*line), QStringLiteral("ab|\n"));
}
} // namespace
