// The plain operations: text, cursor information, selection, Home, go to
// line, scroll position, inserting a completion, quick help and the command
// reference.
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "code_editor_support.h"
#include "plugin/bridge/BridgeGlobals.h"
#include "support/QtWarnings.h"
#include "te2host/StandInTest.h"

namespace {
// A negative anchor means no selection: both ends go to position. Otherwise the anchor is set
// first and only the moving end follows, so PutCursor(editor, 3, 20) selects backwards, with the
// cursor at 3 and the anchor at 20.
void PutCursor(CodeEditor& editor, int position, int anchor = -1)
{
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(anchor < 0 ? position : anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    // textCursor() hands out a copy, so the editor's own cursor does not move until it is set
    // back.
    editor.setTextCursor(cursor);
}

struct CursorInfo {
    int line = 0;
    int column = 0;
    int selection = 0;
};

CursorInfo InfoOf(const CodeEditor& editor)
{
    CursorInfo info;
    editor.GetCursorInfo(info.line, info.column, info.selection);
    return info;
}

// Builds count lines, each its number and a blank followed by length characters. Every run of five
// w's becomes "word ", also five characters, so the length holds while the blanks give word wrap
// places to break: length 10 gives "1 word word ".
QString NumberedLines(int count, int length)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 ").arg(i + 1)
                     + QString(length, QLatin1Char('w')).replace(QLatin1String("wwwww"), QLatin1String("word "));
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TEST_F(CodeEditorTest, AnEmptyDocumentGivesAnEmptyTextThatIsNotNull)
{
    const auto editor = MakeEditor(LanguagePython);
    EXPECT_TRUE(editor->GetText().isEmpty());
    // QString tells a null string from an empty one, and isEmpty() is true for both, so the null
    // check has to stand alone.
    EXPECT_FALSE(editor->GetText().isNull());
    EXPECT_TRUE(editor->GetCurrentLineText().isEmpty());
    const CursorInfo info = InfoOf(*editor);
    EXPECT_EQ(info.line, 1);
    EXPECT_EQ(info.column, 1);
    EXPECT_EQ(info.selection, 0);
    EXPECT_EQ(editor->GetBlockCount(), 1);
}

TEST_F(CodeEditorTest, CursorInfoExpandsTabsToTabStops)
{
    Settings.tabsInsertSpacesDefault = false; // Tab types a tab
    const auto editor = MakeEditor(LanguageMel, QString(), true);
    QTest::keyClick(editor->viewport(), Qt::Key_Tab);
    QTest::keyClicks(editor->viewport(), QStringLiteral("ab"));
    ASSERT_EQ(editor->GetText(), QStringLiteral("\tab"));
    CursorInfo info = InfoOf(*editor);
    EXPECT_EQ(info.line, 1);
    // With tab stops every 4 columns the tab fills columns 1 to 4, "a" is at 5 and "b" at 6, which
    // leaves the cursor at 7.
    EXPECT_EQ(info.column, 7);
    EXPECT_EQ(info.selection, 0);

    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor->viewport(), Qt::Key_Left, Qt::ShiftModifier);
    info = InfoOf(*editor);
    EXPECT_EQ(info.column, 1);
    // The selection is counted in characters, not columns: the tab adds 1 here although it is 4
    // columns wide.
    EXPECT_EQ(info.selection, 3);

    // Tabs after text reach the next stop; a selection over a line break counts it once.
    editor->setPlainText(QStringLiteral("x\ny\tz\tw"));
    PutCursor(*editor, 7, 1);
    info = InfoOf(*editor);
    EXPECT_EQ(info.line, 2);
    EXPECT_EQ(info.column, 10);
    EXPECT_EQ(info.selection, 6);
}

TEST_F(CodeEditorTest, TextSelectionAndLineOperations)
{
    const auto editor = MakeEditor(LanguagePython, QStringLiteral("  first line  \nsecond word here"));
    PutCursor(*editor, 5);
    // The current line comes back without the blanks around it.
    EXPECT_EQ(editor->GetCurrentLineText(), QStringLiteral("first line"));

    // A backward selection: start and end are reported in text order, while the cursor position is
    // the moving end, here the lower one. QTextCursor itself marks a line break in a selection
    // with a paragraph separator; the editor must return a newline.
    PutCursor(*editor, 3, 20);
    EXPECT_EQ(editor->GetSelectionStart(), 3);
    EXPECT_EQ(editor->GetSelectionEnd(), 20);
    EXPECT_EQ(editor->GetCursorPosition(), 3);
    EXPECT_EQ(editor->GetSelectedText(), QStringLiteral("irst line  \nsecon"));

    // The insertion goes to the higher end, 20, even though the cursor stands at 3. The selected
    // text is kept, the selection is dropped, and the cursor ends behind the two new characters,
    // at 22.
    editor->InsertTextAtSelectionEnd(QStringLiteral("XY"));
    EXPECT_EQ(editor->GetText(), QStringLiteral("  first line  \nseconXYd word here"));
    EXPECT_FALSE(editor->textCursor().hasSelection());
    EXPECT_EQ(editor->GetCursorPosition(), 22);

    // The second line starts at 15, and after the insertion "word" covers 24 to 28, so 25 is
    // inside it. Clearing the selection then leaves the cursor at the word's end.
    PutCursor(*editor, 25);
    EXPECT_EQ(editor->SelectWordUnderCursor(), QStringLiteral("word"));
    EXPECT_EQ(editor->GetSelectionStart(), 24);
    EXPECT_EQ(editor->GetSelectionEnd(), 28);
    editor->ClearSelection();
    EXPECT_FALSE(editor->textCursor().hasSelection());
    EXPECT_EQ(editor->GetCursorPosition(), 28);

    // On an empty line there is no word: the cursor stays as it is.
    editor->setPlainText(QStringLiteral("a    b\n\nc"));
    // Position 7 is the empty middle line, between the breaks at 6 and 7.
    PutCursor(*editor, 7);
    EXPECT_EQ(editor->SelectWordUnderCursor(), QString());
    EXPECT_FALSE(editor->textCursor().hasSelection());

    // The first argument becomes the anchor and the second the cursor, in that order even when the
    // range runs backwards.
    editor->SelectRange(5, 1);
    EXPECT_EQ(editor->textCursor().anchor(), 5);
    EXPECT_EQ(editor->textCursor().position(), 1);
}

TEST_F(CodeEditorTest, HomeAlternatesBetweenFirstNonBlankAndLineStart)
{
    struct Case {
        const char* text;
        int from;
        int to;
    };
    // Home goes to the first non-blank character, or to the line start when it is already there.
    // In "    abc" 7 leads to 4, 4 to 0, and both 0 and 2 to 4. A line of blanks has no such
    // character, so the start is the target. Positions count from the document start: in "a\n  b"
    // the second line begins at 2 and its "b" is at 4.
    const Case cases[] = {
        {"    abc", 7, 4},   {"    abc", 4, 0}, {"    abc", 0, 4}, {"    abc", 2, 4},
        {"\t\tx = 1", 6, 2}, {"abc", 2, 0},     {"abc", 0, 0},     {"   ", 3, 0},
        {"   ", 0, 0},       {"", 0, 0},        {"a\n  b", 5, 4},  {"a\n  b", 4, 2},
    };
    const auto editor = MakeEditor(LanguageText);
    for (const Case& c : cases) {
        editor->setPlainText(QLatin1String(c.text));
        PutCursor(*editor, c.from);
        editor->SmartHome(QTextCursor::MoveAnchor, false);
        EXPECT_EQ(editor->GetCursorPosition(), c.to) << c.text << " from " << c.from;
        EXPECT_FALSE(editor->textCursor().hasSelection());
    }

    editor->setPlainText(QStringLiteral("a\n    abc"));
    PutCursor(*editor, 9);
    // The second line starts at 2 and its text at 6. With KeepAnchor the anchor stays at 9, so the
    // selection grows from 6 to 9; with true as the second argument the cursor goes on to the
    // start of the document.
    editor->SmartHome(QTextCursor::KeepAnchor, false);
    EXPECT_EQ(editor->GetSelectionStart(), 6);
    EXPECT_EQ(editor->GetSelectionEnd(), 9);
    editor->SmartHome(QTextCursor::KeepAnchor, true);
    EXPECT_EQ(editor->GetSelectionStart(), 0);
    EXPECT_EQ(editor->GetSelectionEnd(), 9);

    // With true as the second argument the position only picks the line: 8 lies in "abc", and the
    // cursor lands at 6, where that line's text begins. With false it is taken as given.
    editor->SetCursorPosition(8, true, false);
    EXPECT_EQ(editor->GetCursorPosition(), 6);
    editor->SetCursorPosition(8, false, true);
    EXPECT_EQ(editor->GetCursorPosition(), 8);
}

TEST_F(CodeEditorTest, HomeStaysOnTheVisualLineOfAWrappedLine)
{
    Settings.wordWrapEnabled = true;
    const auto editor = MakeEditor(LanguageText, QStringLiteral("    ") + NumberedLines(1, 400), true);
    editor->resize(200, 300);
    // The new width takes effect on the line layout through events; they are handled before the
    // visual lines are read.
    QCoreApplication::processEvents();
    const QTextBlock block = editor->document()->firstBlock();
    // An ASSERT, because lineAt(1) below needs a second visual line to exist.
    ASSERT_GT(block.layout()->lineCount(), 2);
    const QTextLine second = block.layout()->lineAt(1);
    // Three characters into the second visual line. Home must stop at that line's start, not at
    // the indent or the start of the whole paragraph.
    PutCursor(*editor, second.textStart() + 3);
    editor->SmartHome(QTextCursor::MoveAnchor, false);
    EXPECT_EQ(editor->GetCursorPosition(), second.textStart());
}

TEST_F(CodeEditorTest, GoToLineCountsLogicalLinesWhenLinesWrap)
{
    Settings.wordWrapEnabled = true;
    const auto editor = MakeEditor(LanguageText, NumberedLines(40, 300), true);
    editor->resize(250, 300);
    QCoreApplication::processEvents();
    // Proves that the text really wraps; with one visual line per block the test could not tell
    // logical from visual lines.
    ASSERT_GT(editor->document()->findBlockByNumber(1).layout()->lineCount(), 1);

    // The jumps go down, to the top, to the last line and back up to the middle, so the target is
    // reached from both directions. The list ends with 23, which the next loop relies on.
    for (int line : {7, 1, 40, 23}) {
        editor->GoToLine(line);
        EXPECT_EQ(editor->textCursor().blockNumber(), line - 1);
        EXPECT_EQ(editor->textCursor().positionInBlock(), 0);
        // Centring, if used for the jump, must not stay switched on for later scrolling.
        EXPECT_FALSE(editor->centerOnScroll());
        const QRect cursor = editor->cursorRect();
        EXPECT_TRUE(editor->viewport()->rect().contains(cursor.center())) << line;
    }
    for (int outside : {0, -3, 41}) {
        editor->GoToLine(outside);
        EXPECT_EQ(editor->textCursor().blockNumber(), 22) << outside;
    }
}

TEST_F(CodeEditorTest, ScrollPositionOfAHiddenEditorWaitsForItsShow)
{
    const auto editor = MakeEditor(LanguageText, NumberedLines(200, 10));
    editor->SetScrollPosition(40);
    // The scroll bar has not moved yet; the requested value is held until the editor is shown.
    EXPECT_EQ(editor->verticalScrollBar()->value(), 0);
    // The waiting value is what the editor reports, so a save keeps it.
    EXPECT_EQ(editor->GetScrollPosition(), 40);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    EXPECT_EQ(editor->GetScrollPosition(), 40);

    // Hiding and showing again must keep the position. On a visible editor the new value below
    // applies without waiting for a show.
    editor->hide();
    editor->show();
    EXPECT_EQ(editor->GetScrollPosition(), 40);
    editor->SetScrollPosition(12);
    EXPECT_EQ(editor->GetScrollPosition(), 12);
    EXPECT_EQ(editor->GetVerticalScrollBarWidth(), editor->verticalScrollBar()->width());
}

TEST_F(CodeEditorTest, CompletionReplacesThePrefixAndMayNameACommandForQuickHelp)
{
    struct Case {
        int language;
        bool melToQuickHelp;
        bool pythonToQuickHelp;
        const char* completion;
        bool quickHelp;
    };
    // Quick help is due when the option of the editor's own language is on and the completion is
    // exactly a name in MelCommands. "polyCubeX" is not in the list and "PolyCube" differs in
    // case, so neither sends anything. Python looks in the same command list.
    const Case cases[] = {
        {LanguageMel, true, false, "polyCube", true},     {LanguageMel, true, true, "polyCubeX", false},
        {LanguageMel, false, true, "polyCube", false},    {LanguagePython, false, true, "polyCube", true},
        {LanguagePython, true, false, "polyCube", false}, {LanguageMel, true, true, "PolyCube", false},
    };
    for (const Case& c : cases) {
        Settings.melAutoCompleteToQuickHelp = c.melToQuickHelp;
        Settings.pythonAutoCompleteToQuickHelp = c.pythonToQuickHelp;
        const auto editor = MakeEditor(c.language, QStringLiteral("x = poly;"));
        // Position 8 is right behind "poly", which starts at 4. The prefix length 4 makes the
        // completion replace those characters and leave the ";" alone; "polyCube" puts the cursor
        // at 12.
        PutCursor(*editor, 8);
        QSignalSpy spy(editor.get(), &CodeEditor::QuickHelpChanged);
        editor->CompleteCode(QLatin1String(c.completion), 4);
        EXPECT_EQ(editor->GetText(), QStringLiteral("x = %1;").arg(QLatin1String(c.completion)));
        EXPECT_EQ(editor->GetCursorPosition(), 4 + int(qstrlen(c.completion)));
        // The count is asserted first because the lines below index the first signal.
        ASSERT_EQ(spy.count(), c.quickHelp ? 1 : 0) << c.completion;
        if (c.quickHelp) {
            EXPECT_EQ(spy[0][0].toString(), QLatin1String(c.completion));
            // A completion sends false as the second argument, while QuickHelp() sends true with a
            // selection.
            EXPECT_FALSE(spy[0][1].toBool());
        }
    }

    const auto editor = MakeEditor(LanguageMel, QStringLiteral("po"));
    PutCursor(*editor, 2);
    // A prefix of 3 is longer than the 2 characters before the cursor, so nothing changes. A
    // prefix of 0 replaces nothing and inserts at the cursor.
    editor->CompleteCode(QStringLiteral("polyCube"), 3);
    EXPECT_EQ(editor->GetText(), QStringLiteral("po"));
    editor->CompleteCode(QStringLiteral("polyCube"), 0);
    EXPECT_EQ(editor->GetText(), QStringLiteral("popolyCube"));
}

TEST_F(CodeEditorTest, QuickHelpSendsTheSelectionWithNewlines)
{
    const auto editor = MakeEditor(LanguageMel, QStringLiteral("ls\n-sl"));
    // Selects the whole text across its line break, which must reach the receiver as a newline and
    // not as Qt's paragraph separator.
    PutCursor(*editor, 6, 0);
    QSignalSpy spy(editor.get(), &CodeEditor::QuickHelpChanged);
    editor->QuickHelp();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("ls\n-sl"));
    EXPECT_TRUE(spy[0][1].toBool());
}

class CodeEditorHostTest : public te2host::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        savedCommands = MelCommands;
        MelCommands = {QStringLiteral("polyCube")};
    }
    void TearDown() override
    {
        MelCommands = savedCommands;
        StandInTest::TearDown();
    }

private:
    QStringList savedCommands;
};

TEST_F(CodeEditorHostTest, CommandReferenceOpensTheLanguagesPage)
{
    KeyBindings keyBindings;
    const std::pair<int, const char*> cases[] = {
        {LanguageMel, "-docs Commands/polyCube.html"},
        {LanguagePython, "-docs CommandsPython/polyCube.html"},
        {LanguageText, nullptr},
    };
    for (const auto& [language, page] : cases) {
        te2host::ClearRecordedCalls();
        // Requests are counted relative to this value, so the checks hold even if earlier ones are
        // still on record.
        const size_t before = te2host::HelpRequests().size();
        EditorTabInfo info;
        info.language = language;
        CodeEditor editor(info, &keyBindings, nullptr);
        editor.setPlainText(QStringLiteral("polyCube -w 1;"));
        // After setPlainText the cursor is at 0, so this selects "polyCube", the word the
        // reference is asked for.
        editor.SelectWordUnderCursor();
        editor.CommandDocumentation();
        const std::vector<std::string> requests = te2host::HelpRequests();
        // Plain text has no command reference: the request count must not change.
        if (!page) {
            EXPECT_EQ(requests.size(), before);
            continue;
        }
        ASSERT_EQ(requests.size(), before + 1) << language;
        EXPECT_EQ(requests.back(), page);
    }
}

TEST_F(CodeEditorTest, NewTextAndAPositionPastTheEndWarnOfNothing)
{
    const auto editor = MakeEditor(LanguageMel, QStringLiteral("proc a() {\n    print (\"x\");\n}\n"), true);
    // Starts after the editor is built and shown, so what is judged is the replacing of text and
    // the cursor moves below.
    te2test::QtWarnings capture;
    // A reset of a non-empty editor, the cursor and a selection in it.
    QTextCursor cursor = editor->textCursor();
    // Selects 20 to 24. The next text has only 8 characters, so both ends of the selection lie
    // past its end when it is set.
    cursor.setPosition(20);
    cursor.setPosition(24, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->setPlainText(QStringLiteral("print 1;"));
    editor->setPlainText(QStringLiteral("print (2);\nprint 3;"));
    // A cursor kept from a longer text lands at the end of this one.
    editor->SetCursorPosition(53, false, true);
    // The last text has 19 characters, so 53 is clamped to 19; a negative position is clamped to
    // 0.
    EXPECT_EQ(editor->GetCursorPosition(), int(editor->GetText().size()));
    editor->SetCursorPosition(-4, false, false);
    EXPECT_EQ(editor->GetCursorPosition(), 0);
    EXPECT_EQ(capture.warnings, QStringList());
}
