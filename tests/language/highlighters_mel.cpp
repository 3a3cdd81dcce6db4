// MEL colours as the editor shows them.
#include <gtest/gtest.h>

#include <QTextLayout>

#include "config/ColorScheme.h"
#include "highlighters_support.h"
#include "language/MelHighlighter.h"

// Several rows share one text so that neighbouring tokens check each other, as with "print" and
// "$print".
TEST(MelHighlighter, ColourAtPosition)
{
    // A row gives the text, the line, the token, which occurrence of it counting from 0, and the
    // expected key; an empty key means no colour. "print If;" shows that keywords are case
    // sensitive.
    const ColourRow rows[] = {
        {"if ($x > 1) print \"a\";", 0, "if", 0, "melKeywords"},
        {"print If;", 0, "If", 0, ""},
        {"int $iffy = 1;", 0, "int", 0, "melKeywords"},
        {"polyCube -w 1 -print;", 0, "polyCube", 0, "melCommands"},
        {"polyCube -w 1 -print;", 0, "print", 0, ""},
        {"polyCube -w 1 -print;", 0, "1", 0, "melNumbers"},
        {"print $print;", 0, "print", 0, "melCommands"},
        {"print $print;", 0, "$print", 0, "melVariables"},
        {"$if = $x;", 0, "$if", 0, "melVariables"},
        {"$x = 1;", 0, "$x", 0, "melVariables"},
        {"ls(\"-sl\");", 0, "ls", 0, "melCommands"},
        {"myProc(1);", 0, "myProc", 0, "melProcs"},
        {"myProc (1);", 0, "myProc", 0, "melProcs"},
        {"proc name() {}", 0, "name", 0, "melProcs"},
        {"global proc name() {}", 0, "global", 0, "melKeywords"},
        {"global proc name() {}", 0, "name", 0, "melProcs"},
        {"proc string name(int $a) {}", 0, "string", 0, "melKeywords"},
        {"proc string name(int $a) {}", 0, "name", 0, "melProcs"},
        {"proc string name(int $a) {}", 0, "$a", 0, "melVariables"},
        {"float $f = 1.5;", 0, "1.5", 0, "melNumbers"},
        {"abc12 = 3;", 0, "abc12", 0, ""},
        {"print \"a // b\";", 0, "//", 0, "melStrings"},
        {"print \"a // b\";", 0, "b", 0, "melStrings"},
        {"print \"a\"; // ls", 0, "ls", 0, "melComments"},
        {"/* start\nprint 1; ls\nend */ ls;", 1, "print", 0, "melComments"},
        {"/* start\nprint 1; ls\nend */ ls;", 1, "ls", 0, "melComments"},
        {"/* start\nprint 1; ls\nend */ ls;", 2, "end", 0, "melComments"},
        {"/* start\nprint 1; ls\nend */ ls;", 2, "ls", 0, "melCommands"},
        {"print \"abc\\\ndef\"; ls;", 1, "def", 0, "melStrings"},
        {"print \"abc\\\ndef\"; ls;", 1, "ls", 0, "melCommands"},
        {"print \"abc\nls; \"x\"", 1, "ls", 0, "melCommands"},
        // Run-time commands and procedures count as commands.
        {"CreatePolygonCube; buildViewMenu", 0, "CreatePolygonCube", 0, "melCommands"},
        {"CreatePolygonCube; buildViewMenu", 0, "buildViewMenu", 0, "melCommands"},
        // A listed word joined to a flag dash or a "$" counts only where it
        // also stands on its own in the line.
        {"select-a;", 0, "select", 0, ""},
        {"select-a; select b;", 0, "select", 0, "melCommands"},
        {"a-select;", 0, "select", 0, ""},
        {"select$a;", 0, "select", 0, ""},
        {"ls-x; $ls; ls", 0, "ls", 0, "melCommands"},
        {"ls-x; $ls; ls", 0, "$ls", 0, "melVariables"},
    };
    ExpectColours<MelHighlighter>(rows);
}

TEST(MelHighlighter, StatesAndCommentRanges)
{
    const auto doc = HighlightedText::Make<MelHighlighter>(QStringLiteral("ls; // c\n/* a\nb */ \"s\\\nt\" \"u"));
    EXPECT_EQ(doc.States(), (QList<int>{-1, 1, 2, -1}));
    EXPECT_TRUE(doc.Data(0)->IsInLineComment(8));
    EXPECT_TRUE(doc.Data(1)->IsInBlockComment(3));
    EXPECT_EQ(doc.Data(2)->NextBlockCommentEnd(-1), 4);
    // "u" is closed by its line's end.
    EXPECT_TRUE(doc.Data(3)->IsInLineComment(4));
    // The editor's range calls this position a line comment, but the colour is still that of a
    // string; the two answers are independent.
    EXPECT_EQ(doc.Key(3, 4), QStringLiteral("melStrings"));
}

TEST(MelHighlighter, ColourChangeShowsAtTheNextRehighlight)
{
    auto doc = HighlightedText::Make<MelHighlighter>(QStringLiteral("ls;"));
    // Taken before the change, so that the comparison further down can show that the new format
    // differs in the slant and not in the colour.
    const QColor original = doc.Block(0).layout()->formats().first().format.foreground().color();
    const QString key = QStringLiteral("melCommands");
    // A copy of the shared format, needed to put it back at the end.
    const QTextCharFormat saved = GetCodeEditorFormat(key);
    QTextCharFormat italic = saved;
    italic.setFontItalic(true);
    SetCodeEditorFormat(key, italic);
    // The text stays the same; the edit is there to make the highlighter run over the line again
    // and pick up the changed format.
    doc.ReplaceLine(0, QStringLiteral("ls;"));
    EXPECT_TRUE(doc.Block(0).layout()->formats().first().format.fontItalic());
    EXPECT_EQ(doc.Block(0).layout()->formats().first().format.foreground().color(), original);
    // The formats are shared beyond this test, so later tests would see italic commands without
    // this. The checks above are EXPECT and not ASSERT, which lets a failing run reach this line
    // too.
    SetCodeEditorFormat(key, saved);
}
