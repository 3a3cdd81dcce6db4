// Code folding: fold headers and ends of MEL and Python, folding and
// unfolding one fold or many, the saved form, and folds following edits,
// undo included.
#include <functional>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "code_editor_support.h"
#include "editor/CodeEditorBlockData.h"

namespace {
// Numbers count from 0 and take hidden lines in, so a line keeps its number while it is folded
// away. A number past the last line gives an invalid block, not an error.
QTextBlock Line(const CodeEditor& editor, int number) { return editor.document()->findBlockByNumber(number); }

// The block numbers of the hidden lines.
QList<int> Hidden(const CodeEditor& editor)
{
    // Visibility is read from the document's blocks, not from what is painted, so the answer does
    // not depend on the scroll position. The walk runs from top to bottom, so the list is
    // ascending and can be compared directly with Range().
    QList<int> hidden;
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            hidden.append(block.blockNumber());
    }
    return hidden;
}

// Both ends are included: Range(1, 5) gives 1, 2, 3, 4, 5. With first greater than last the list
// is empty.
QList<int> Range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

// Every hidden line lies in the fold of a folded header that is itself
// visible or hidden by another such fold, and the folded flag of the block
// data says the same as the editor.
void ExpectConsistentFolds(const CodeEditor& editor)
{
    // One snapshot serves both checks below: the one against the block data and the one that looks
    // for a covering header.
    const QList<int> folded = editor.GetFoldedBlocks();
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
        // A block may carry no user data, or data of another type. The cast then gives null, and
        // such a block counts as not folded.
        const auto* data = dynamic_cast<const CodeEditorBlockData*>(block.userData());
        EXPECT_EQ(data && data->IsFolded(), folded.contains(block.blockNumber())) << block.blockNumber();
        // A visible line has had its flag compared and needs no covering header. A body line that
        // shows although its header is folded is therefore not reported here, which is why the
        // tests compare Hidden() as well.
        if (block.isVisible())
            continue;
        bool covered = false;
        for (int header : folded) {
            if (header < block.blockNumber()
                && editor.GetFoldEnd(Line(editor, header)).blockNumber() >= block.blockNumber())
                covered = true;
        }
        EXPECT_TRUE(covered) << "line " << block.blockNumber() << " is hidden without a folded header";
    }
}

void PutCursor(CodeEditor& editor, int position)
{
    // textCursor() hands out a copy, so the moved cursor has to be set back on the editor. Moving
    // it without KeepAnchor also drops any selection.
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
}

const char* const MelNested = "proc outer() {\n" // 0
                              "    if (1) {\n" // 1
                              "        print 1;\n" // 2
                              "    }\n" // 3
                              "    print 2;\n" // 4
                              "}\n" // 5
                              "print 3;"; // 6
} // namespace

TEST_F(CodeEditorTest, MelBraceBalanceCountsOnlyCodeBeforeALineComment)
{
    // The balance is opening minus closing braces, so it can be negative, and "} else {" comes to
    // 0. In the case with the escaped quote, that quote does not end the string, so the brace
    // after it is still text and counts 0. A "//" inside a string starts no comment, so the brace
    // behind it counts 1.
    const std::pair<const char*, int> cases[] = {
        {"proc a() {", 1},      {"{ {", 2},          {"if (1) { print 1; }", 0}, {"}", -1},
        {"} else {", 0},        {"print \"{\";", 0}, {"print '{';", 0},          {"print \"\\\"{\";", 0},
        {"print \"}\"; {", 1},  {"// {", 0},         {"print 1; // {", 0},       {"{ // }", 1},
        {"print \"//\"; {", 1}, {"/* { */", 1}, // block comments are not recognised
    };
    for (const auto& [text, balance] : cases)
        EXPECT_EQ(CodeEditor::GetMelBraceBalance(QLatin1String(text)), balance) << text;
}

TEST_F(CodeEditorTest, PythonCommentsAndIndentWidthsAreReadOutsideStrings)
{
    // Only the comment goes: the blanks in front of the "#" stay in the result. A "#" in quotes is
    // kept, also behind an escaped quote, and a line that is all comment becomes empty.
    const std::pair<const char*, const char*> comments[] = {
        {"x = 1  # one", "x = 1  "}, {"s = '#'  # c", "s = '#'  "}, {"s = \"a\\\"#\"", "s = \"a\\\"#\""}, {"# all", ""},
        {"plain", "plain"},
    };
    for (const auto& [text, code] : comments)
        EXPECT_EQ(CodeEditor::StripPythonComment(QLatin1String(text)), QLatin1String(code)) << text;

    // A tab moves on to the next multiple of 8 and does not simply add 8: two spaces and a tab
    // give 8, a tab and two spaces give 10, eight spaces and a tab give 16. A line of blanks alone
    // still has its width.
    const std::pair<const char*, int> widths[] = {
        {"x", 0}, {"    x", 4}, {"\tx", 8}, {"  \tx", 8}, {"\t  x", 10}, {"        \tx", 16}, {"   ", 3},
    };
    for (const auto& [text, width] : widths)
        EXPECT_EQ(CodeEditor::GetIndentWidth(QLatin1String(text)), width) << text;
}

TEST_F(CodeEditorTest, FoldHeadersAndFoldEnds)
{
    // A tab counts 8 columns whatever the editor's tab size.
    Settings.tabsUseDefaultsPython = true;
    // With a tab of 2 columns, the case "    if x:" followed by a tabbed "y" would have a body at
    // 2, left of its header at 4, and no fold. The expected fold needs the tab to count 8.
    Settings.tabsSizeDefault = 2;
    struct Case {
        int language;
        const char* text;
        int line;
        bool header;
        int end; // -1: no fold end
    };
    const Case cases[] = {
        {LanguageMel, "proc a() {\n    print 1;\n}\nprint 2;", 0, true, 2},
        {LanguageMel, MelNested, 0, true, 5},
        {LanguageMel, MelNested, 1, true, 3},
        {LanguageMel, MelNested, 2, false, -1},
        {LanguageMel, "proc a() {\n    print \"}\";\n}", 0, true, 2},
        {LanguageMel, "proc a() {\n    print 1;", 0, true, -1},
        {LanguageMel, "print \"{\";\nprint 1;\n}", 0, false, -1},
        {LanguageMel, "print 1; // {\n}", 0, false, -1},
        {LanguageMel, "if (1) { print 1; }\n}", 0, false, -1},
        {LanguagePython, "def f():\n\n# note\n    a = 1\n    b = 2\n\nx = 1", 0, true, 4},
        {LanguagePython, "class A:\n    def f(self):\n        pass\n    def g(self):\n        pass\n", 0, true, 4},
        {LanguagePython, "class A:\n    def f(self):\n        pass\n    def g(self):\n        pass\n", 1, true, 2},
        {LanguagePython, "if x:\n    y\n# trailing\nz", 0, true, 1},
        {LanguagePython, "if x:  # why\n    y", 0, true, 1},
        {LanguagePython, "    if x:\n\ty", 0, true, 1},
        {LanguagePython, "\tif x:\n        y", 0, false, -1},
        {LanguagePython, "x = (\n    1)", 0, false, -1},
        {LanguagePython, "d = {'a': 1}\n    y", 0, false, -1},
        {LanguagePython, "s = '#:'\n    y", 0, false, -1},
        {LanguagePython, "if x:\ny", 0, false, -1},
        {LanguagePython, "if x:\n\n", 0, false, -1},
        {LanguageText, "proc a() {\n    print 1;\n}", 0, false, -1},
        {LanguageText, "if x:\n    y", 0, false, -1},
    };
    for (const Case& c : cases) {
        const auto editor = MakeEditor(c.language, QLatin1String(c.text));
        const QTextBlock line = Line(*editor, c.line);
        // Being a header and having an end are checked apart because they can differ: a MEL brace
        // that is never closed makes a header with no fold end. A Python line needs a deeper line
        // below it to be a header at all.
        EXPECT_EQ(editor->IsFoldable(line), c.header) << c.text << " line " << c.line;
        const QTextBlock end = editor->GetFoldEnd(line);
        EXPECT_EQ(end.isValid() ? end.blockNumber() : -1, c.end) << c.text << " line " << c.line;
    }
    // An invalid block is a permitted argument and is simply not foldable.
    EXPECT_FALSE(MakeEditor(LanguageMel, QStringLiteral("{"))->IsFoldable(QTextBlock()));
}

TEST_F(CodeEditorTest, ToggleFoldHidesTheBodyAndBringsItBack)
{
    const auto editor = MakeEditor(LanguageMel, QLatin1String(MelNested), true);
    // The signal stands for the refresh that follows a fold change when the second argument of
    // ToggleFold is true. Counting it tells a quiet toggle from an updating one.
    QSignalSpy issueMaps(editor.get(), &CodeEditor::ErrorAndWarningTextChanged);
    PutCursor(*editor, Line(*editor, 2).position() + 4);

    editor->ToggleFold(Line(*editor, 0), false);
    EXPECT_EQ(Hidden(*editor), Range(1, 5));
    EXPECT_TRUE(editor->IsFolded(Line(*editor, 0)));
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{0});
    EXPECT_EQ(issueMaps.count(), 0); // without update nothing is refreshed
    // The cursor was inside: it moves to the header's start.
    EXPECT_EQ(editor->GetCursorPosition(), 0);
    ExpectConsistentFolds(*editor);

    // The same call opens a closed fold. The count below is 1 in total, so this toggle gave one
    // signal and the quiet one before it did not send its own late.
    editor->ToggleFold(Line(*editor, 0), true);
    EXPECT_TRUE(Hidden(*editor).isEmpty());
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
    EXPECT_EQ(issueMaps.count(), 1);

    // A line that is no header, and a brace never closed, fold nothing.
    editor->ToggleFold(Line(*editor, 2), true);
    editor->setPlainText(QStringLiteral("proc a() {\n    print 1;"));
    editor->ToggleFold(Line(*editor, 0), true);
    EXPECT_TRUE(Hidden(*editor).isEmpty());
}

TEST_F(CodeEditorTest, FoldAllKeepsInnerFoldsWhenTheOuterOneOpens)
{
    const auto editor = MakeEditor(LanguageMel, QLatin1String(MelNested), true);
    editor->FoldAll();
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 1}));
    EXPECT_EQ(Hidden(*editor), Range(1, 5));

    editor->ToggleFold(Line(*editor, 0), true);
    EXPECT_EQ(Hidden(*editor), (QList<int>{2, 3}));
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{1});
    ExpectConsistentFolds(*editor);

    editor->ToggleFold(Line(*editor, 0), true);
    editor->UnfoldRecursive(Line(*editor, 0));
    EXPECT_TRUE(Hidden(*editor).isEmpty());
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());

    editor->FoldRecursive(Line(*editor, 0));
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 1}));
    editor->UnfoldAll();
    EXPECT_TRUE(Hidden(*editor).isEmpty());
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
    ExpectConsistentFolds(*editor);

    // A line that is not a header is left alone by both.
    editor->FoldRecursive(Line(*editor, 2));
    editor->UnfoldRecursive(Line(*editor, 2));
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
}

TEST_F(CodeEditorTest, FoldsOpenAroundTheCursorOrASelection)
{
    const auto editor = MakeEditor(LanguageMel, QLatin1String(MelNested), true);
    editor->FoldAll();
    // The cursor placed on a hidden line (as find does) opens its parents.
    PutCursor(*editor, Line(*editor, 2).position());
    editor->expandParentFolds();
    EXPECT_TRUE(Hidden(*editor).isEmpty());

    // Everything is closed again because the call above left no fold. Position 3 is in the text of
    // the outer header, and with no selection just the fold of that line opens.
    editor->FoldAll();
    PutCursor(*editor, 3);
    editor->expandFoldsInSelection();
    EXPECT_EQ(Hidden(*editor), (QList<int>{2, 3}));
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{1});
    ExpectConsistentFolds(*editor);

    // A selection over the inner header opens it too.
    QTextCursor cursor(Line(*editor, 0));
    cursor.setPosition(Line(*editor, 1).position() + 2, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->expandFoldsInSelection();
    EXPECT_TRUE(Hidden(*editor).isEmpty());
}

TEST_F(CodeEditorTest, SavedFoldsComeBackNestedAndInvalidNumbersAreIgnored)
{
    const auto editor = MakeEditor(LanguageMel, QLatin1String(MelNested), true);
    // The inner header comes before the outer one on purpose: the order of the saved numbers must
    // not matter. Of the others, -1 and 99 name no line, and 2 and 6 name lines that are not
    // headers.
    editor->SetFoldedBlocks({1, 0, -1, 2, 6, 99});
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 1}));
    // Opening the outer fold proves that the inner one was restored as a fold of its own and not
    // just hidden along with the rest.
    editor->ToggleFold(Line(*editor, 0), true);
    EXPECT_EQ(Hidden(*editor), (QList<int>{2, 3}));

    // Restoring replaces what was folded.
    editor->SetFoldedBlocks({});
    EXPECT_TRUE(Hidden(*editor).isEmpty());

    // An editor without a fold column hides nothing it cannot show again.
    Settings.codeEditorCodeFolding = false;
    editor->SetFoldedBlocks({0});
    EXPECT_TRUE(Hidden(*editor).isEmpty());

    // Turning folding off opens everything.
    Settings.codeEditorCodeFolding = true;
    // The fold has to be closed while the setting is still on, or there would be nothing to open.
    // OnCodeFoldingModified() then applies the changed setting to the editor.
    editor->SetFoldedBlocks({0});
    Settings.codeEditorCodeFolding = false;
    editor->OnCodeFoldingModified();
    EXPECT_TRUE(Hidden(*editor).isEmpty());
}

TEST_F(CodeEditorTest, ARangeWidensOverTheFoldsItHoldsWhole)
{
    const auto editor = MakeEditor(LanguageMel, QLatin1String(MelNested), true);
    editor->ToggleFold(Line(*editor, 1), true);
    const int lineOne = Line(*editor, 1).position();
    const int lineThreeEnd = Line(*editor, 3).position() + Line(*editor, 3).length() - 1;
    const int lineFour = Line(*editor, 4).position();

    // The header line whole: its hidden lines come along.
    int start = lineOne;
    // Both values are passed by reference and changed in place. The range goes in as 15 to 27, the
    // header's text without its newline, and comes out as 15 to 50.
    int end = lineOne + Line(*editor, 1).length() - 1;
    editor->ExtendRangeOverFolds(start, end);
    EXPECT_EQ(start, lineOne);
    EXPECT_EQ(end, lineThreeEnd);

    // Only part of the header: nothing widens.
    start = lineOne + 2;
    // The range now starts at 17, inside the header's indentation. It ends at 27 as before, so it
    // is the missing start of the line that keeps it from widening.
    end = lineOne + Line(*editor, 1).length() - 1;
    editor->ExtendRangeOverFolds(start, end);
    EXPECT_EQ(end, lineOne + Line(*editor, 1).length() - 1);

    // A range already past the fold stays as it is.
    start = 0;
    // The range 0 to 54 holds the header and its hidden lines already. The end must not be pulled
    // back to the fold's end at 50.
    end = lineFour + 3;
    editor->ExtendRangeOverFolds(start, end);
    EXPECT_EQ(end, lineFour + 3);
}

TEST_F(CodeEditorTest, UnfoldRangeOpensWholeFoldsAndLeavesNoHeaderlessLines)
{
    const auto editor = MakeEditor(LanguageMel, QLatin1String(MelNested), true);
    // The outer header alone: its whole fold opens, the inner one stays.
    editor->FoldAll();
    editor->UnfoldRange(0, 3);
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{1});
    EXPECT_EQ(Hidden(*editor), (QList<int>{2, 3}));
    ExpectConsistentFolds(*editor);

    // A range that ends on the inner header: the inner fold opens whole,
    // although its hidden lines lie past the range.
    editor->UnfoldRange(0, Line(*editor, 1).position());
    EXPECT_TRUE(Hidden(*editor).isEmpty());
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());

    // A range of hidden lines opens the folds hiding them.
    editor->FoldAll();
    editor->UnfoldRange(Line(*editor, 2).position(), Line(*editor, 2).position() + 3);
    EXPECT_TRUE(Hidden(*editor).isEmpty());
    ExpectConsistentFolds(*editor);
}

TEST_F(CodeEditorTest, UnfoldingShowsWhatFoldingHidEvenWhenTheTextBelowChanged)
{
    const auto editor = MakeEditor(LanguagePython,
                                   QStringLiteral("def f():\n" // 0
                                                  "    a = 1\n" // 1
                                                  "    b = 2\n" // 2
                                                  "\n" // 3
                                                  "x = 1\n" // 4
                                                  "y = 2"), // 5
                                   true);
    editor->ToggleFold(Line(*editor, 0), true);
    ASSERT_EQ(Hidden(*editor), Range(1, 2));
    // The line after the fold now reads as part of the body.
    PutCursor(*editor, Line(*editor, 4).position());
    QTest::keyClicks(editor->viewport(), QStringLiteral("    "));
    EXPECT_EQ(Hidden(*editor), Range(1, 2));
    EXPECT_EQ(editor->GetFoldEnd(Line(*editor, 0)).blockNumber(), 2);

    editor->ToggleFold(Line(*editor, 0), true);
    EXPECT_TRUE(Hidden(*editor).isEmpty());
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
    // Folded again, the fold takes the text as it now stands.
    editor->ToggleFold(Line(*editor, 0), true);
    EXPECT_EQ(Hidden(*editor), Range(1, 4));
}

TEST_F(CodeEditorTest, DeletingAFoldedHeadersBraceShowsTheBody)
{
    const auto editor = MakeEditor(LanguageMel, QLatin1String(MelNested), true);
    editor->FoldAll();
    // The cursor at the end of the header line, Backspace takes the "{".
    PutCursor(*editor, Line(*editor, 0).position() + Line(*editor, 0).length() - 1);
    QTest::keyClick(editor->viewport(), Qt::Key_Backspace);
    ASSERT_EQ(Line(*editor, 0).text(), QStringLiteral("proc outer() "));
    EXPECT_FALSE(editor->IsFoldable(Line(*editor, 0)));
    // The body shows; the inner fold, which the edit left alone, stays.
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{1});
    EXPECT_EQ(Hidden(*editor), (QList<int>{2, 3}));
    ExpectConsistentFolds(*editor);

    // The same for a Python header's colon and a whole header line.
    const auto python = MakeEditor(LanguagePython, QStringLiteral("def f():\n    a = 1\n    b = 2\nx = 1"), true);
    python->ToggleFold(Line(*python, 0), true);
    // The cursor is at 8, behind the colon. Without the colon the line opens no block, although
    // the lines below it are still indented.
    PutCursor(*python, Line(*python, 0).position() + Line(*python, 0).length() - 1);
    QTest::keyClick(python->viewport(), Qt::Key_Backspace);
    EXPECT_TRUE(Hidden(*python).isEmpty());
    ExpectConsistentFolds(*python);

    python->setPlainText(QStringLiteral("def f():\n    a = 1\nx = 1"));
    python->ToggleFold(Line(*python, 0), true);
    QTextCursor cursor(Line(*python, 0));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    python->setTextCursor(cursor);
    QTest::keyClick(python->viewport(), Qt::Key_Delete);
    EXPECT_TRUE(Hidden(*python).isEmpty());
    ExpectConsistentFolds(*python);
}

TEST_F(CodeEditorTest, EditsAroundAFoldKeepItAndEditsInsideOpenIt)
{
    // The fold of line 2 hides lines 3 and 4.
    const QString text = QStringLiteral("print 0;\n" // 0
                                        "print 1;\n" // 1
                                        "proc a() {\n" // 2
                                        "    print 3;\n" // 3
                                        "}\n" // 4
                                        "print 5;\n" // 5
                                        "print 6;"); // 6
    // The header field is the line number expected after the edit, so it also tells how far the
    // edit moved the fold.
    struct Case {
        const char* what;
        int position; // in the text above
        int removed;
        const char* inserted;
        int header; // -1: the fold opened
    };
    const Case cases[] = {
        {"typing at the end of the line above", 17, 0, "x", 2},
        {"a new line at the end of the line above", 17, 0, "\n", 3},
        {"the line above deleted whole", 9, 9, "", 1},
        {"two lines above deleted whole", 0, 18, "", 0},
        {"lines inserted at the header's start", 18, 0, "a;\nb;\n", 4},
        {"typing on the line after the fold", 44, 0, "x", 2},
        {"a new line after the fold", 44, 0, "\n", 2},
        {"the line after the fold deleted whole", 44, 9, "", 2},
        {"typing at the header's end", 28, 0, " ", -1},
        {"the header's brace deleted", 26, 1, "", -1},
        {"the line above joined to the header", 17, 1, "", -1},
        {"the line after joined to the fold's last line", 43, 1, "", -1},
        {"a hidden line edited", 32, 0, "x", -1},
        {"a hidden line deleted", 28, 13, "", -1},
        {"a selection from above the header into the fold", 10, 20, "", -1},
        {"the whole text replaced", 0, 61, "print 9;", -1},
    };
    for (const Case& c : cases) {
        const auto editor = MakeEditor(LanguageMel, text, true);
        // The positions in the table are counted by hand, so a change to the text would shift
        // them. This stops the test before it edits in the wrong places.
        ASSERT_EQ(Line(*editor, 5).position(), 44);
        editor->ToggleFold(Line(*editor, 2), true);
        ASSERT_EQ(Hidden(*editor), Range(3, 4));
        // The edit goes through a cursor on the document, not through keys, so it can reach hidden
        // lines without the editor's own cursor having to go there. Removing and inserting happen
        // in one insertText() call, which replaces the selection; with removed at 0 it merely
        // inserts.
        QTextCursor cursor(editor->document());
        cursor.setPosition(c.position);
        cursor.setPosition(c.position + c.removed, QTextCursor::KeepAnchor);
        cursor.insertText(QLatin1String(c.inserted));
        if (c.header < 0) {
            EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty()) << c.what;
            EXPECT_TRUE(Hidden(*editor).isEmpty()) << c.what;
        } else {
            EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{c.header}) << c.what;
            // The fold must still hide exactly its own two lines, wherever it has moved: with the
            // header at 4 these are 5 and 6.
            EXPECT_EQ(Hidden(*editor), Range(c.header + 1, c.header + 2)) << c.what;
            // The number alone could match by chance, so the text is compared too: the folded line
            // has to be the same "proc" line as before.
            EXPECT_EQ(Line(*editor, c.header).text(), QStringLiteral("proc a() {")) << c.what;
        }
        ExpectConsistentFolds(*editor);
    }
}

TEST_F(CodeEditorTest, UndoInsideAFoldOpensIt)
{
    const auto editor = MakeEditor(LanguageMel, QLatin1String(MelNested), true);
    // An edit in the body, then the body folded away.
    PutCursor(*editor, Line(*editor, 4).position() + 4);
    // The "x" goes in at position 55, in front of "print". It is typed before the fold closes, so
    // that the undo below changes a line that is hidden by then.
    QTest::keyClicks(editor->viewport(), QStringLiteral("x"));
    editor->ToggleFold(Line(*editor, 0), true);
    ASSERT_EQ(Hidden(*editor), Range(1, 5));

    QTest::keyClick(editor->viewport(), Qt::Key_Z, Qt::ControlModifier);
    // This makes sure that the undo really took the "x" out. Otherwise the open fold would say
    // nothing about how undo treats folds.
    ASSERT_EQ(Line(*editor, 4).text(), QStringLiteral("    print 2;"));
    EXPECT_TRUE(Hidden(*editor).isEmpty());
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());

    // Redo inside a fold opens it as well; undo of an edit elsewhere keeps it.
    editor->ToggleFold(Line(*editor, 0), true);
    // The undo opened the fold and the toggle above closed it again, so the redo meets a hidden
    // line once more. The redo step also has to survive that toggle, since closing a fold is not
    // an edit of the text.
    QTest::keyClick(editor->viewport(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Line(*editor, 4).text(), QStringLiteral("    xprint 2;"));
    EXPECT_TRUE(Hidden(*editor).isEmpty());

    PutCursor(*editor, Line(*editor, 6).position());
    QTest::keyClicks(editor->viewport(), QStringLiteral("y"));
    editor->ToggleFold(Line(*editor, 0), true);
    QTest::keyClick(editor->viewport(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Hidden(*editor), Range(1, 5));
    ExpectConsistentFolds(*editor);
}

TEST_F(CodeEditorTest, FoldedLinesLeaveTheScrollRange)
{
    // With this setting the last line can be scrolled up to the top, so the maximum is the number
    // of visible lines less 1 and does not depend on the height of the window.
    Settings.codeEditorScrollBeyondLastLine = true;
    QStringList lines;
    lines << QStringLiteral("proc a() {");
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("    print %1;").arg(i);
    // The header, 40 body lines, the brace and one line after it make 43 lines, numbered 0 to 42,
    // hence the maximum of 42 below.
    lines << QStringLiteral("}") << QStringLiteral("print 1;");
    const auto editor = MakeEditor(LanguageMel, lines.join(QLatin1Char('\n')), true);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->verticalScrollBar()->maximum(), 42);
    editor->ToggleFold(Line(*editor, 0), true);
    EXPECT_EQ(editor->verticalScrollBar()->maximum(), 1);
    editor->UnfoldAll();
    EXPECT_EQ(editor->verticalScrollBar()->maximum(), 42);

    // An edit that opens the fold gives the lines back as well.
    editor->ToggleFold(Line(*editor, 0), true);
    QTextCursor cursor(Line(*editor, 5));
    cursor.insertText(QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->verticalScrollBar()->maximum(), 42);
}

TEST_F(CodeEditorTest, EveryJumpOpensTheFoldThatHidesItsTarget)
{
    // The target is "needle" on line 1, inside the folded function; after
    // each jump the line is shown and a typed key lands where it is seen.
    const QString text = QStringLiteral("def f():\n    needle = 1\n    return needle\nx = 2\n");
    const int needle = int(text.indexOf(QStringLiteral("needle")));
    struct Jump {
        const char* name;
        std::function<void(CodeEditor&)> run;
    };
    // GoToLine() counts from 1, so 2 means block 1. The other jumps take document positions, and
    // the last one selects 13 to 19, the whole word.
    const Jump jumps[] = {
        {"go to line", [](CodeEditor& editor) { editor.GoToLine(2); }},
        {"go to symbol", [&](CodeEditor& editor) { editor.SetCursorPosition(needle, false, true); }},
        {"restored cursor", [&](CodeEditor& editor) { editor.SetCursorPosition(needle, false, false); }},
        {"outline", [&](CodeEditor& editor) { editor.SelectRange(needle, needle + 6); }},
    };
    for (const Jump& jump : jumps) {
        SCOPED_TRACE(jump.name);
        const auto editor = MakeEditor(LanguagePython, text, true);
        editor->ToggleFold(Line(*editor, 0), true);
        // Without a hidden target the checks below would pass even if the jump opened nothing, so
        // this has to hold first.
        ASSERT_FALSE(Line(*editor, 1).isVisible());
        jump.run(*editor);
        EXPECT_EQ(editor->textCursor().blockNumber(), 1);
        EXPECT_TRUE(Line(*editor, 1).isVisible());
        EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
        ExpectConsistentFolds(*editor);
        editor->setFocus();
        QTest::keyClicks(editor.get(), QStringLiteral("Z"));
        EXPECT_TRUE(Line(*editor, 1).text().contains(QLatin1Char('Z')));
    }
}
