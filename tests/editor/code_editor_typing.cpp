// Typing in a shown code editor with real key events: Return and Enter with
// their modifiers, auto-indent per language, bracket and quote pairing,
// Backspace, completion triggers and one undo step per operation.
#include <QAction>
#include <QApplication>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <functional>

#include "code_editor_support.h"
#include "editor/CodeEditorSharedState.h"
#include "language/AutoCompleter.h"
#include "language/MelAutoCompleter.h"
#include "plugin/bridge/BridgeGlobals.h"

namespace {
// The editor's text with "|" where the cursor stands.
QString Marked(const CodeEditor& editor)
{
    QString text = editor.GetText();
    return text.insert(editor.GetCursorPosition(), QLatin1Char('|'));
}

// Sets text whose "|" marks the cursor.
void SetMarked(CodeEditor& editor, const QString& marked)
{
    // The text needs one mark, and only the first "|" is taken out. Code that contains a bar of
    // its own cannot be written this way.
    const int position = marked.indexOf(QLatin1Char('|'));
    QString text = marked;
    text.remove(position, 1);
    editor.setPlainText(text);
    // Set after the text, since the position counts in the text without the mark.
    editor.SetCursorPosition(position, false, false);
}

// Sends one key at a time to the viewport, so the editor handles each character in the state the
// one before it left. Newline and backspace characters stand for the Return and Backspace keys.
void Type(CodeEditor& editor, const QString& keys)
{
    for (QChar ch : keys) {
        if (ch == QLatin1Char('\n'))
            QTest::keyClick(editor.viewport(), Qt::Key_Return);
        else if (ch == QLatin1Char('\b'))
            QTest::keyClick(editor.viewport(), Qt::Key_Backspace);
        else
            QTest::keyClicks(editor.viewport(), QString(ch));
    }
}

// One row of a typing table: before and after carry the cursor as "|", and the name appears in the
// failure message.
struct TypingCase {
    const char* name;
    int language;
    std::function<void()> settings; // may be empty
    const char* before;
    const char* keys; // "\n" Return, "\b" Backspace, else typed characters
    const char* after;
};

class TypingTest : public CodeEditorTest {
protected:
    void Check(const std::vector<TypingCase>& cases)
    {
        for (const TypingCase& c : cases) {
            // Every row starts from the defaults, so a setting changed by one row does not reach
            // the next. The row's own changes are made before the editor is built, which covers
            // settings read at construction as well as those read while typing.
            Settings = defaults;
            if (c.settings)
                c.settings();
            auto editor = MakeEditor(c.language, QString(), true);
            // Set while the editor is still empty, so the text of the row arrives with the
            // services already on or off.
            editor->SetLanguageServicesOff(servicesOff);
            SetMarked(*editor, QString::fromUtf8(c.before));
            Type(*editor, QString::fromUtf8(c.keys));
            EXPECT_EQ(Marked(*editor), QString::fromUtf8(c.after)) << c.name << (servicesOff ? " (services off)" : "");
        }
    }
    // As a large file's tab: no highlighter, so no line has block data.
    bool servicesOff = false;
    void SetUp() override
    {
        CodeEditorTest::SetUp();
        // Taken after the base fixture has saved its own copy; that one is private and restores
        // Settings at tear-down, this one resets them between rows.
        defaults = Settings;
    }
    SettingsRecord defaults;
};

TEST_F(TypingTest, ReturnAutoIndentsPerLanguage)
{
    // Switches on indenting to the open bracket for both languages. In "foo(a," the text behind
    // the bracket begins 4 columns in, which is written as one tab. In "x = [1," it begins 5
    // columns in, so a tab and a space are written.
    const auto indentToBrackets = [] {
        Settings.melIndentToParentheses = true;
        Settings.pythonIndentToParentheses = true;
    };
    // Used by the row that expects tab characters: the line's own tab is carried over and the new
    // level is a second one.
    const auto tabs = [] {
        Settings.tabsUseDefaultsMel = false;
        Settings.tabsInsertSpacesMel = false;
    };
    // The new line starts with the indent of the old one and gains a level of 4 behind an open
    // bracket or a Python colon. Between a pair, the closing bracket moves to a line of its own at
    // the old indent and the cursor stays between. In MEL "}}" at 8 columns brings the next line
    // to 4, while a single "}" keeps the indent. A Python "return" does not reduce it, and plain
    // text ignores the colon.
    Check({
        {"MEL brace pair", LanguageMel, {}, "    proc a() {|}", "\n", "    proc a() {\n        |\n    }"},
        {"MEL open brace", LanguageMel, {}, "if (1) {|", "\n", "if (1) {\n    |"},
        {"MEL two closing braces dedent", LanguageMel, {}, "        }}|", "\n", "        }}\n    |"},
        {"MEL one closing brace keeps", LanguageMel, {}, "    }|", "\n", "    }\n    |"},
        {"MEL parenthesis", LanguageMel, {}, "print(|", "\n", "print(\n    |"},
        {"MEL tabs mode", LanguageMel, tabs, "\tif (1) {|", "\n", "\tif (1) {\n\t\t|"},
        {"Python colon", LanguagePython, {}, "    if x:|", "\n", "    if x:\n        |"},
        {"Python no dedent after return", LanguagePython, {}, "    return x|", "\n", "    return x\n    |"},
        {"Python bracket pair", LanguagePython, {}, "f(|)", "\n", "f(\n    |\n)"},
        {"Python inside leading blanks", LanguagePython, {}, "  |  x", "\n", "  \n  |  x"},
        // The level goes behind the blanks of the new line, which is where
        // the working cursor stands, whatever the editor's cursor reads.
        {"Python level after moved blanks", LanguagePython, {}, "a = f(|  b)", "\n", "a = f(\n    |b)"},
        {"Python blanks after cursor move", LanguagePython, {}, "a = 1|  # c", "\n", "a = 1\n|  # c"},
        {"plain text keeps base", LanguageText, {}, "  a:|", "\n", "  a:\n  |"},
        {"auto-indent off", LanguagePython, [] { Settings.tabsAutoIndentDefault = false; }, "    if x:|", "\n",
         "    if x:\n|"},
        {"bracket column as a tab", LanguageMel, indentToBrackets, "foo(a,|", "\n", "foo(a,\n\t|"},
        {"Python bracket column", LanguagePython, indentToBrackets, "x = [1,|", "\n", "x = [1,\n\t |"},
        {"Python closing takes opening line", LanguagePython, indentToBrackets, "    f(a,\n\tb)|", "\n",
         "    f(a,\n\tb)\n    |"},
    });
}

TEST_F(TypingTest, ReturnIndentsFromTheLineItselfWithTheServicesOff)
{
    // These rows must come out the same with and without a highlighter, so they use what can be
    // read from the line itself. In the plain MEL line the tab counts as 4 columns, and the new
    // line gets 4 spaces, since spaces are the default.
    const std::vector<TypingCase> cases = {
        {"Python colon", LanguagePython, {}, "if True:|", "\n", "if True:\n    |"},
        {"Python indented line", LanguagePython, {}, "    x = 1|", "\n", "    x = 1\n    |"},
        {"Python bracket pair", LanguagePython, {}, "    f(|)", "\n", "    f(\n        |\n    )"},
        {"Python inside leading blanks", LanguagePython, {}, "  |  x", "\n", "  \n  |  x"},
        {"MEL open brace", LanguageMel, {}, "    if (1) {|", "\n", "    if (1) {\n        |"},
        {"MEL brace pair", LanguageMel, {}, "    proc a() {|}", "\n", "    proc a() {\n        |\n    }"},
        {"MEL parenthesis", LanguageMel, {}, "print(|", "\n", "print(\n    |"},
        {"MEL plain line", LanguageMel, {}, "\tprint 1;|", "\n", "\tprint 1;\n    |"},
        {"plain text", LanguageText, {}, "  a:|", "\n", "  a:\n  |"},
    };
    Check(cases);
    // The flag is a member that Check reads for each row, so the second pass runs the same table
    // in editors with the services off.
    servicesOff = true;
    Check(cases);
}

TEST_F(TypingTest, PairsBracketsAndQuotes)
{
    // An opening bracket gets its partner at the end of the text, before a blank or before a
    // closing bracket, but not before a letter. A closing character typed in front of the same
    // character only moves past it. A quote stays single behind a letter, except behind the Python
    // prefixes f and r, and inside a string it just ends the string. The backtick pairs in MEL
    // only. In the last row "}" typed on a blank line at 8 columns drops to 4, the indent of the
    // line that opened the block.
    Check({
        {"before a letter", LanguageMel, {}, "|a", "(", "(|a"},
        {"before a space", LanguageMel, {}, "| a", "(", "(|) a"},
        {"at the end", LanguagePython, {}, "x|", "[", "x[|]"},
        {"before a closing bracket", LanguagePython, {}, "(|)", "{", "({|})"},
        {"step over", LanguageMel, {}, "f(a|)", ")", "f(a)|"},
        {"no pair off", LanguageMel, [] { Settings.melInsertClosingParentheses = false; }, "|", "(", "(|"},
        {"quote after a letter", LanguageMel, {}, "a|", "\"", "a\"|"},
        {"quote after equals", LanguagePython, {}, "x = |", "\"", "x = \"|\""},
        {"Python f prefix", LanguagePython, {}, "x = f|", "\"", "x = f\"|\""},
        {"Python r prefix single", LanguagePython, {}, "r|", "'", "r'|'"},
        {"MEL prefix letter is a letter", LanguageMel, {}, "f|", "\"", "f\"|"},
        {"inside a string", LanguagePython, {}, "x = \"ab|c\"", "\"", "x = \"ab\"|c\""},
        {"step over a quote", LanguagePython, {}, "x = \"ab|\"", "\"", "x = \"ab\"|"},
        {"MEL backtick", LanguageMel, {}, "$a = |", "`", "$a = `|`"},
        {"backtick in Python is plain", LanguagePython, {}, "|", "`", "`|"},
        {"plain text quote", LanguageText, {}, "|", "\"", "\"|"},
        {"before a digit", LanguagePython, {}, "|1", "\"", "\"|1"},
        {"MEL closing brace aligns",
         LanguageMel,
         {},
         "    if (1) {\n        a;\n        |",
         "}",
         "    if (1) {\n        a;\n    }|"},
    });
}

TEST_F(TypingTest, BackspaceDeletesPairsAndIndentLevels)
{
    // Backspace between a matching pair removes both characters; "(]" does not match, so one goes.
    // In the leading blanks it goes back to the previous tab stop: 6 columns become 4, and 4
    // become 0. With that option off a single space goes, and plain text has no pair handling.
    Check({
        {"bracket pair", LanguageMel, {}, "a(|)", "\b", "a|"},
        {"mismatched pair", LanguageMel, {}, "a(|]", "\b", "a|]"},
        {"quote pair", LanguagePython, {}, "x = '|'", "\b", "x = |"},
        {"level in spaces", LanguagePython, {}, "    |x", "\b", "|x"},
        {"to the previous tab stop", LanguagePython, {}, "      |x", "\b", "    |x"},
        {"line start joins", LanguagePython, {}, "a\n|b", "\b", "a|b"},
        {"plain text", LanguageText, {}, "(|)", "\b", "|)"},
        {"tab stop off", LanguageMel, [] { Settings.codeEditorBackspaceToTabStop = false; }, "    |x", "\b", "   |x"},
    });
}

TEST_F(TypingTest, WrapsSelectionAndKeepsIt)
{
    auto editor = MakeEditor(LanguageMel, QStringLiteral("say hello"), true);
    // Selects "hello". The bracket goes around the selection instead of replacing it, and the word
    // stays selected without the brackets, so the quote typed next wraps it again inside them.
    editor->SelectRange(4, 9);
    QTest::keyClicks(editor->viewport(), QStringLiteral("("));
    EXPECT_EQ(editor->GetText(), QStringLiteral("say (hello)"));
    EXPECT_EQ(editor->GetSelectedText(), QStringLiteral("hello"));
    QTest::keyClicks(editor->viewport(), QStringLiteral("\""));
    EXPECT_EQ(editor->GetText(), QStringLiteral("say (\"hello\")"));
    EXPECT_EQ(editor->GetSelectedText(), QStringLiteral("hello"));
}

TEST_F(TypingTest, OverwriteModeStillInsertsPairs)
{
    auto editor = MakeEditor(LanguagePython, QString(), true);
    QSignalSpy changed(editor.get(), &CodeEditor::OverwriteModeChanged);
    // Insert flips a global flag, not one of this editor, and the editor reports the change once
    // by signal.
    QTest::keyClick(editor->viewport(), Qt::Key_Insert);
    EXPECT_TRUE(OverwriteModeEnabled);
    EXPECT_EQ(changed.count(), 1);
    editor->UpdateOverwriteMode();
    // The bracket stands before a letter and so gets no partner, but it is still inserted: "(|ab".
    // The quote is inserted too, giving "(\"|ab". Only the "x" types over, replacing the "a".
    SetMarked(*editor, QStringLiteral("|ab"));
    Type(*editor, QStringLiteral("(\"x"));
    EXPECT_EQ(Marked(*editor), QStringLiteral("(\"x|b")); // the letter types over
    QTest::keyClick(editor->viewport(), Qt::Key_Insert, Qt::ShiftModifier); // Paste, not a flip
    EXPECT_TRUE(OverwriteModeEnabled);
    // A second plain Insert switches the mode off again.
    QTest::keyClick(editor->viewport(), Qt::Key_Insert);
    EXPECT_FALSE(OverwriteModeEnabled);
}

TEST_F(TypingTest, ReturnAndEnterWithModifiers)
{
    QWidget window;
    // Declared after the window that is its parent, so it is destroyed first and leaves the
    // window's children before the window deletes them.
    QAction execute(QStringLiteral("Execute"), &window);
    // The window's Execute: Ctrl+Return, Ctrl+Enter and Enter.
    keyBindings.SetAction(KeyBindingId::execute, &execute);
    keyBindings.SetShortcutsEnabled(true);
    window.addAction(&execute);
    QSignalSpy executed(&execute, &QAction::triggered);
    EditorTabInfo info;
    info.language = LanguagePython;
    // Owned by the window, which deletes it; there is no smart pointer here on purpose, since a
    // second owner would delete it twice.
    auto* editor = new CodeEditor(info, &keyBindings, &window);
    window.resize(600, 400);
    window.show();
    window.activateWindow();
    // Shortcuts and keyboard focus need an active window; being exposed is not enough.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setFocus();

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* after;
        int executions;
    };
    // Enter on the keypad executes, with or without Shift, and so does Ctrl+Return; none of these
    // may change the text. Return alone or with Shift breaks the line and executes nothing. With
    // Alt or Meta, Return does neither.
    const Case cases[] = {
        {Qt::Key_Enter, Qt::KeypadModifier, "ab|cd", 1},
        {Qt::Key_Return, Qt::NoModifier, "ab\n|cd", 0},
        {Qt::Key_Return, Qt::ShiftModifier, "ab\n|cd", 0},
        {Qt::Key_Return, Qt::ControlModifier, "ab|cd", 1},
        {Qt::Key_Return, Qt::AltModifier, "ab|cd", 0},
        {Qt::Key_Return, Qt::MetaModifier, "ab|cd", 0},
        {Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, "ab|cd", 1},
    };
    for (const Case& c : cases) {
        // The text and the signal count are both reset, so each row is judged alone.
        SetMarked(*editor, QStringLiteral("ab|cd"));
        executed.clear();
        QTest::keyClick(editor->viewport(), c.key, c.modifiers);
        EXPECT_EQ(Marked(*editor), QString::fromUtf8(c.after)) << c.key << " " << int(c.modifiers);
        EXPECT_EQ(executed.count(), c.executions) << c.key << " " << int(c.modifiers);
    }
    // Shift+Return ends the paragraph: no line separator inside it.
    EXPECT_EQ(editor->document()->blockCount(), 1);
}

TEST_F(TypingTest, EscapeHomeAndTab)
{
    auto editor = MakeEditor(LanguagePython, QString(), true);
    QSignalSpy escaped(editor.get(), &CodeEditor::EscapeKeyPressed);
    QTest::keyClick(editor->viewport(), Qt::Key_Escape);
    EXPECT_EQ(escaped.count(), 1);

    SetMarked(*editor, QStringLiteral("    ab|c"));
    // The first Home stops at the first letter, the second goes to the line start.
    QTest::keyClick(editor->viewport(), Qt::Key_Home);
    EXPECT_EQ(Marked(*editor), QStringLiteral("    |abc"));
    QTest::keyClick(editor->viewport(), Qt::Key_Home);
    EXPECT_EQ(Marked(*editor), QStringLiteral("|    abc"));

    // Behind text, Tab fills up to the next stop: 6 columns need two spaces to reach 8.
    SetMarked(*editor, QStringLiteral("abcdef|x"));
    QTest::keyClick(editor->viewport(), Qt::Key_Tab);
    EXPECT_EQ(Marked(*editor), QStringLiteral("abcdef  |x"));
    // In the leading blanks the whole indent is rewritten. A tab and three spaces are 7 columns,
    // which become eight spaces with the cursor behind them, whatever blanks followed it before.
    // Shift+Tab then takes one level off, back to 4.
    SetMarked(*editor, QStringLiteral("\t |  x"));
    QTest::keyClick(editor->viewport(), Qt::Key_Tab);
    EXPECT_EQ(Marked(*editor), QStringLiteral("        |x"));
    QTest::keyClick(editor->viewport(), Qt::Key_Backtab);
    EXPECT_EQ(Marked(*editor), QStringLiteral("    |x"));
}

TEST_F(TypingTest, EachOperationIsOneUndoStep)
{
    struct Case {
        int language;
        const char* before;
        Qt::Key key;
        const char* text;
    };
    // Operations that change the text in more than one place or by more than one character, such
    // as Return between braces, which adds two line breaks and their indents.
    const Case cases[] = {
        {LanguageMel, "    proc a() {|}", Qt::Key_Return, ""}, {LanguagePython, "\t|x", Qt::Key_Tab, ""},
        {LanguagePython, "x|", Qt::Key_ParenLeft, "("},        {LanguagePython, "x = |", Qt::Key_QuoteDbl, "\""},
        {LanguagePython, "(|)", Qt::Key_Backspace, ""},        {LanguagePython, "      |x", Qt::Key_Backspace, ""},
    };
    for (const Case& c : cases) {
        auto editor = MakeEditor(c.language, QString(), true);
        SetMarked(*editor, QString::fromUtf8(c.before));
        // Taken after SetMarked, so it is the text without the mark that a single undo has to
        // bring back.
        const QString before = editor->GetText();
        QTest::keyClick(editor->viewport(), c.key, Qt::NoModifier);
        // Without this check a key that did nothing would pass the undo test.
        EXPECT_NE(editor->GetText(), before) << c.before;
        QTest::keyClick(editor->viewport(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->GetText(), before) << c.before;
    }
}

TEST_F(TypingTest, CompletionTriggers)
{
    // Names that match what is typed below: "poly2" begins one of them and "my_" the other. A
    // popup that stays shut is then due to the trigger rule and not to an empty list.
    MelCommands << QStringLiteral("poly2Cube") << QStringLiteral("my_proc");
    ReleaseMelCompletionModel(); // the next popup lists the names above
    auto editor = MakeEditor(LanguageMel, QString(), true);
    // The popup is a child of the editor, so it is looked up there once and reused for every step.
    auto* popup = editor->findChild<AutoCompleter*>();
    ASSERT_NE(popup, nullptr);

    SetMarked(*editor, QStringLiteral("poly|"));
    QTest::keyClicks(editor->viewport(), QStringLiteral("2"));
    EXPECT_FALSE(popup->isVisible()) << "a digit never opens completion";

    SetMarked(*editor, QStringLiteral("my|"));
    QTest::keyClicks(editor->viewport(), QStringLiteral("_"));
    EXPECT_TRUE(popup->isVisible()) << "the underscore opens it";
    // Hidden by hand before the next step, which would otherwise find the popup still open from
    // this one.
    popup->hide();

    // The text before the cursor would complete outside quotes; here the string around it must
    // hold the popup back.
    SetMarked(*editor, QStringLiteral("print \"pol|\";"));
    QTest::keyClicks(editor->viewport(), QStringLiteral("y"));
    EXPECT_FALSE(popup->isVisible()) << "not inside a string";

    // Changed while the editor is in use, so the option has to be read at the key press and not
    // kept from construction.
    Settings.melCompleteOnUser = false;
    SetMarked(*editor, QStringLiteral("poly|"));
    QTest::keyClick(editor->viewport(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(popup->isVisible()) << "Ctrl+Space with the request option off";
    // The same text and key with the option on: the popup opens, which shows that the option alone
    // kept it shut before.
    Settings.melCompleteOnUser = true;
    QTest::keyClick(editor->viewport(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(popup->isVisible());
    popup->hide();

    // Turns off the opening by letters; typing the "y" that completes "poly" must then leave the
    // popup closed.
    Settings.melCompleteOnLetters = false;
    SetMarked(*editor, QStringLiteral("pol|"));
    QTest::keyClicks(editor->viewport(), QStringLiteral("y"));
    EXPECT_FALSE(popup->isVisible()) << "letters with the option off";
}
} // namespace
