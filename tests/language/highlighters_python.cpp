// Colours of the legacy rule-based Python highlighter.
#include <gtest/gtest.h>

#include "highlighters_support.h"
#include "language/PythonHighlighter.h"

// Calls, definitions and commands are told apart by their surroundings: "ls" is a command after a
// dot, a method before a parenthesis and uncoloured otherwise.
TEST(PythonHighlighter, ColourAtPosition)
{
    // Occurrences are counted as plain substrings from 0. In the "@deco" row with the comment, the
    // "c" numbered 0 lies inside "deco", so the comment's letter is number 1. The decorator colour
    // runs through the arguments, but strings and comments replace it; its text is checked in two
    // pieces because the blank between them has the whitespace colour.
    const ColourRow rows[] = {
        {"x = True or None", 0, "True", 0, "pythonKeywords"},
        {"x = True or None", 0, "None", 0, "pythonKeywords"},
        {"x = True or None", 0, "or", 0, "pythonKeywords"},
        {"n = len(a)", 0, "len", 0, "pythonBuiltins"},
        {"n = myfunc(a)", 0, "myfunc", 0, "pythonMethods"},
        {"os.path.join(a)", 0, "path", 0, ""},
        {"os.path.join(a)", 0, "join", 0, "pythonMethods"},
        // A builtin standing alone colours every whole occurrence of its name.
        {"n = len(a) + x.len", 0, "len", 1, "pythonBuiltins"},
        {"n = x.len", 0, "len", 0, ""},
        {"cmds.ls(sl=True)", 0, "ls", 0, "pythonMelCommands"},
        {"cmds.ls(sl=True)", 0, "cmds", 0, ""},
        {"ls(x)", 0, "ls", 0, "pythonMethods"},
        {"ls = cmds.ls", 0, "ls", 0, ""},
        {"ls = cmds.ls", 0, "ls", 1, "pythonMelCommands"},
        {"class Name(Base):", 0, "Name", 0, "pythonClasses"},
        {"class Name:", 0, "Name", 0, ""},
        {"class Name:", 0, "class", 0, "pythonKeywords"},
        {"def name(self):", 0, "name", 0, "pythonMethods"},
        {"def name(self):", 0, "self", 0, "pythonSelfCls"},
        {"def name(cls):", 0, "cls", 0, "pythonSelfCls"},
        {"x = 1.5", 0, "1.5", 0, "pythonNumbers"},
        {"@decorator(arg, 2)", 0, "@decorator(arg,", 0, "pythonDecorators"},
        {"@decorator(arg, 2)", 0, "2)", 0, "pythonDecorators"},
        {"  @deco(\"x\") # c", 0, "@deco(", 0, "pythonDecorators"},
        {"  @deco(\"x\") # c", 0, "\"x\"", 0, "pythonStrings"},
        {"  @deco(\"x\") # c", 0, "c", 1, "pythonComments"},
        {"x = \"\"\"a\"\"\"", 0, "\"\"\"a\"\"\"", 0, "pythonDocStrings"},
        {"x = '''a''' + ''", 0, "'''a'''", 0, "pythonDocStrings"},
        {"'' + '''a'''", 0, "''", 0, "pythonStrings"},
        {"s = \"a # b\"", 0, "#", 0, "pythonStrings"},
        {"s = \"a # b\" # c", 0, "c", 0, "pythonComments"},
        {"x = 1 # len(x)", 0, "len", 0, "pythonComments"},
        {"\"\"\"doc\nmore len(x)\nend\"\"\" + len(y)", 1, "len", 0, "pythonDocStrings"},
        {"\"\"\"doc\nmore len(x)\nend\"\"\" + len(y)", 2, "len", 0, "pythonBuiltins"},
        {"s = \"abc\nx = 1", 1, "x", 0, ""},
        {"s = \"abc\\\nx = 1\"", 1, "x", 0, "pythonStrings"},
    };
    ExpectColours<PythonHighlighter>(rows);
}

// Pins the numbers that the open strings leave behind, which come from the order of the rules.
TEST(PythonHighlighter, StatesFollowTheRuleOrder)
{
    // The open regions are 1 for three double quotes, 2 for three single quotes, 3 for a double
    // quote and 4 for a single one. The last two are carried on by a backslash at the line's end;
    // without it "s = 'abc" leaves -1. In the comment row the "#" comes first, so the quotes after
    // it open nothing.
    const struct {
        const char* text;
        QList<int> states;
    } rows[] = {
        {"\"\"\"doc\nmore\nend\"\"\"", {1, 1, -1}},
        {"'''doc\nend'''", {2, -1}},
        {"s = \"abc\\\nx\"", {3, -1}},
        {"s = 'abc\\\nx'", {4, -1}},
        {"s = 'abc\nx'", {-1, -1}},
        {"# \"\"\" not a string\nx", {-1, -1}},
    };
    // The text is printed with a failure, since the states alone do not tell which row it was.
    for (const auto& row : rows)
        EXPECT_EQ(HighlightedText::Make<PythonHighlighter>(QString::fromUtf8(row.text)).States(), row.states)
            << row.text;
}
