// Python parser: outline symbols, to-do notes, bracket, string and
// indentation issues.
#include <gtest/gtest.h>

#include <QStringList>

#include "language/PythonParser.h"
#include "parsers_listing.h"

namespace {

// One script and its expected listing: what is shown on failure, and listing has the symbol lines
// first, then errors, warnings and notes. An empty listing means that the parse must find nothing
// at all.
struct PythonCase {
    const char* what;
    const char* text;
    QStringList listing;
};

void ExpectListings(const std::vector<PythonCase>& cases)
{
    for (const PythonCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // The parser is made inside the loop, so brackets, decorators or indentation left open by
        // one case cannot reach the next.
        PythonParser parser;
        parser.Parse(text, QStringLiteral("/scripts/test.py"));
        EXPECT_EQ(ParseListing(parser, text).toStdString(), c.listing.join(u'\n').toStdString()) << c.what;
    }
}

} // namespace

// The kinds seen here are 8 for a plain function, 9 for a static method, 10 for a class method and
// 11 for a class. They are the enum's integer values, so the expected lines depend on its order.
TEST(PythonParserTest, ClassesAndFunctions)
{
    // A decorator is remembered until the next def. A nearer decorator replaces it and another
    // statement drops it, but a blank line does not. It has to match as a whole line, so
    // "@staticmethod  # why" leaves h a plain function of kind 8. Positions point at the name: in
    // "async def fetch" that is 10, after both keywords, and extra blanks between them just move
    // it on.
    ExpectListings({
        {"class with a method and a static method",
         "class A:\n    def f(self):\n        pass\n    @staticmethod\n    def g():\n        pass\n",
         {"symbol 11 level 0 at 6 1:7 A", "symbol 8 level 1 at 17 2:9 f", "symbol 9 level 1 at 65 5:9 g"}},
        {"class method", "@classmethod\ndef make(cls): pass", {"symbol 10 level 0 at 17 2:5 make"}},
        {"of two decorators the one nearer the def decides",
         "@staticmethod\n@classmethod\ndef h(): pass\n@classmethod\n@staticmethod\ndef k(): pass",
         {"symbol 10 level 0 at 31 3:5 h", "symbol 9 level 0 at 72 6:5 k"}},
        {"a decorator is compared whole", "@staticmethod  # why\ndef h(): pass", {"symbol 8 level 0 at 25 2:5 h"}},
        {"a statement between decorator and def forgets the decorator",
         "@staticmethod\nx = 1\ndef h(): pass",
         {"symbol 8 level 0 at 24 3:5 h"}},
        {"a blank line between them does not", "@staticmethod\n\ndef h(): pass", {"symbol 9 level 0 at 19 3:5 h"}},
        {"nested functions and classes take the indentation level",
         "def outer():\n    class Inner(object):\n        def m(self):\n            pass\n",
         {"symbol 8 level 0 at 4 1:5 outer", "symbol 11 level 1 at 23 2:11 Inner", "symbol 8 level 2 at 50 3:13 m"}},
        {"keywords only at the start of a line", "x = 1; def f(): pass\nclassic = 2\ndefault = 3", {}},
        {"async functions, with any blanks between the words",
         "async def fetch():\n    pass\nclass A:\n    @staticmethod\n    async \t def run():\n        pass\n",
         {"symbol 8 level 0 at 10 1:11 fetch", "symbol 11 level 0 at 34 3:7 A", "symbol 9 level 1 at 71 5:17 run"}},
        {"async alone defines nothing", "async with a:\n    pass\nasync for x in y: pass\nasyncdef f(): pass\n", {}},
        {"a function split over lines inside its parentheses",
         "def f(x = (1,\n2)):\n    pass\n",
         {"symbol 8 level 0 at 4 1:5 f"}},
    });
}

TEST(PythonParserTest, OutlineLevels)
{
    // A level counts the def, class and __main__ blocks around a symbol and not its indentation.
    // In the second case g is indented by 16 spaces, under if, with and for, but only f encloses
    // it, so its level is 1. A block counts once its body starts on a following line; after "class
    // A: pass" nothing is open, and the f under the next if is back at level 0.
    ExpectListings({
        {"a class inside a module-level try is not under the function before it",
         "def first():\n    pass\ntry:\n    class A:\n        def f(self): pass\nexcept ImportError:\n    class A:\n"
         "        pass\n",
         {"symbol 8 level 0 at 4 1:5 first", "symbol 11 level 0 at 37 4:11 A", "symbol 8 level 1 at 52 5:13 f",
          "symbol 11 level 0 at 96 7:11 A"}},
        {"if, with and for blocks inside a function do not count",
         "def f():\n    if x:\n        with y:\n            for z in w:\n                def g(): pass\n",
         {"symbol 8 level 0 at 4 1:5 f", "symbol 8 level 1 at 79 5:21 g"}},
        {"neither does a module-level if around an import",
         "if x:\n    import os\nelse:\n    os = None\n",
         {"symbol 4 level 0 at 17 2:12 os"}},
        {"the __main__ block counts",
         "if __name__ == '__main__':\n    if x:\n        def run(): pass\n",
         {"symbol 7 level 0 at 16 1:17 __main__", "symbol 8 level 1 at 49 3:13 run"}},
        {"a class with its body on its own line opens no level",
         "class A: pass\nif x:\n    def f(): pass\n",
         {"symbol 11 level 0 at 6 1:7 A", "symbol 8 level 0 at 28 3:9 f"}},
        {"a header over several lines still opens its level",
         "class A(Base,\n        Mixin):\n    def f(self):\n        pass\n",
         {"symbol 11 level 0 at 6 1:7 A", "symbol 8 level 1 at 38 3:9 f"}},
    });
}

// Python joins a line that ends in a backslash with the next one, so the second line's indentation
// means nothing and no statement starts there. If it were checked, the return value continued at
// column 0 would close class A and g would lose its level 1.
TEST(PythonParserTest, BackslashContinuation)
{
    // The last three cases hold a backslash near the line's end that joins nothing, and the error
    // on the next line proves it. In the comment case the first line and its break take 11
    // characters, so the four spaces after them are marked 11-15. The doubled backslash in the
    // string case is one escaped character, and the quote after it closes the string.
    ExpectListings({
        {"an if continued by a backslash", "if a and \\\n        b:\n    pass\n", {}},
        {"a real indentation error after it is still found",
         "if a and \\\n        b:\n    pass\nx = 1\n  y = 2\n",
         {"error 37-39 Unexpected indent"}},
        {"a continuation back at column 0 keeps the methods in their class",
         "class A:\n    def f(self):\n        return 1 + \\\n2\n    def g(self):\n        pass\n",
         {"symbol 11 level 0 at 6 1:7 A", "symbol 8 level 1 at 17 2:9 f", "symbol 8 level 1 at 57 5:9 g"}},
        {"the colon of a continued line opens the block", "with open(a) as f, \\\n     open(b) as g:\n    pass\n", {}},
        {"a continued line starts no statement", "x = 1 + \\\ndef f(): pass\n", {}},
        {"a backslash in a comment does not continue", "x = 1  # \\\n    y = 2\n", {"error 11-15 Unexpected indent"}},
        {"nor one in a string", "s = 'a\\\\'\n    t\n", {"error 10-14 Unexpected indent"}},
        {"two backslashes are a pair, not a continuation", "x = 1 \\\\\n    y\n", {"error 9-13 Unexpected indent"}},
    });
}

// Kind 4 is a module, 5 a module with an alias and 6 a name from a from-import. The listed name is
// put together from the parts, as "alias = module" or "name (module)".
TEST(PythonParserTest, Imports)
{
    // With an alias the position is that of the alias, the name the script goes on to use: in
    // "import os.path as osp" it is 7 + 8 + 3 = 18. Some forms give no symbol and no error:
    // several modules with aliases, a list in parentheses, and an item such as "a b". Dropped
    // empty parts still count for the position, which puts sys at 13 in "import os, , sys,".
    ExpectListings({
        {"one symbol per module",
         "import os, sys",
         {"symbol 4 level 0 at 7 1:8 os", "symbol 4 level 0 at 11 1:12 sys"}},
        {"dotted module with an alias", "import os.path as osp", {"symbol 5 level 0 at 18 1:19 osp = os.path"}},
        {"several modules with aliases", "import a as b, c as d", {}},
        {"from-import with and without alias",
         "from maya import cmds, mel as m",
         {"symbol 6 level 0 at 17 1:18 cmds (maya)", "symbol 6 level 0 at 30 1:31 m = mel (maya)"}},
        {"parenthesised from-import", "from x import (a, b)", {}},
        {"star import", "from x import *", {"symbol 6 level 0 at 14 1:15 * (x)"}},
        {"relative from-import", "from . import util", {"symbol 6 level 0 at 14 1:15 util (.)"}},
        {"each module at its own place",
         "import os.path, os",
         {"symbol 4 level 0 at 7 1:8 os.path", "symbol 4 level 0 at 16 1:17 os"}},
        {"empty parts and parts of blanks are dropped",
         "import os, , sys,",
         {"symbol 4 level 0 at 7 1:8 os", "symbol 4 level 0 at 13 1:14 sys"}},
        {"the list stops at a comment", "import os # , sys", {"symbol 4 level 0 at 7 1:8 os"}},
        {"an import inside a function",
         "def f():\n    import os\n",
         {"symbol 8 level 0 at 4 1:5 f", "symbol 4 level 1 at 20 2:12 os"}},
        {"a single from-import item is checked too", "from x import a b", {}},
        {"a single from-import item that renames", "from x import a as b", {"symbol 6 level 0 at 19 1:20 b = a (x)"}},
    });
}

TEST(PythonParserTest, MainBlock)
{
    // The symbol points inside the quotes: "if __name__ == '" is 16 characters long, so __main__
    // is at 16. Blanks and tabs between the parts may vary, but both quotes must be of one kind.
    // With mixed quotes the single quote at 15 opens a string that runs to the line's end at 26,
    // which gives a string error and no symbol.
    ExpectListings({
        {"single quotes", "if __name__ == '__main__':\n    main()\n", {"symbol 7 level 0 at 16 1:17 __main__"}},
        {"double quotes", "if  __name__ ==\t\"__main__\":\n    main()\n", {"symbol 7 level 0 at 17 1:18 __main__"}},
        {"mixed quotes are no main block",
         "if __name__ == '__main__\":\n    pass\n",
         {"error 15-26 Unterminated String"}},
        {"code inside the block keeps its level",
         "if __name__ == '__main__':\n    def run(): pass\n",
         {"symbol 7 level 0 at 16 1:17 __main__", "symbol 8 level 1 at 35 2:9 run"}},
    });
}

// Bracket errors come in three shapes. A stray closer is marked itself. A bracket cut short by a
// line that begins a statement gives an empty range at the end of the line before. A bracket still
// open at the end of the text is marked where it was opened.
TEST(PythonParserTest, BracketErrors)
{
    // When several kinds are open, braces are named first, then parentheses, then square brackets,
    // and at the end of the text the innermost of that kind is marked. In "a = [1, (2, [3, (4,"
    // parentheses are open at 8 and 16, so the error is 16-17. A line starts a statement only with
    // a whole keyword: "define" does not, and "async" needs a def after it, since an async
    // comprehension may begin a line inside brackets.
    ExpectListings({
        {"two stray closers give one error", ")\n)\n", {"error 0-1 Unexpected ')'"}},
        {"stray closers of every kind", "x = 1]\ny = 2}\n", {"error 5-6 Unexpected ']'"}},
        {"a def inside open parentheses",
         "x = (1,\ndef g():\n    pass\n",
         {"symbol 8 level 0 at 12 2:5 g", "error 7-7 Expected a ')'"}},
        {"the innermost kind is not what counts: braces first",
         "x = [{(\nclass A: pass\n",
         {"symbol 11 level 0 at 14 2:7 A", "error 7-7 Expected a '}'"}},
        {"an open bracket then an import",
         "x = [1,\nimport os\n",
         {"symbol 4 level 0 at 15 2:8 os", "error 7-7 Expected a ']'"}},
        {"continuation lines are not new lines", "x = foo(1,\n        2)\ny = 3\n", {}},
        {"a bracket open at the end of the text is marked where it opened",
         "x = foo(1,\n        2\ny = 3\n",
         {"error 7-8 Expected a ')'"}},
        {"at the end, braces are named first, then the innermost of the kind",
         "a = [{'k': (1,\n  [2, (3,\n",
         {"error 5-6 Expected a '}'"}},
        {"parentheses before square brackets", "a = [1, (2, [3, (4,\n", {"error 16-17 Expected a ')'"}},
        {"a line that begins async def inside open brackets",
         "x = (1,\nasync def g(): pass\n",
         {"symbol 8 level 0 at 18 2:11 g", "error 7-7 Expected a ')'"}},
        {"an async comprehension inside brackets goes on", "r = [x\n     async for x in y]\n", {}},
        {"one bracket error per parse, the end's included", ")\nx = (\n", {"error 0-1 Unexpected ')'"}},
        {"only the whole word starts a statement", "x = (1,\n  define, classes)\n", {}},
        {"brackets in strings and comments do not count", "x = '(' # )\ny = \"]\"\n", {}},
    });
}

// A plain string that is not closed ends at its line break, and the error runs from the opening
// quote to that break: 4-8 for "a = 'abc". An unclosed triple-quoted string gives no error and
// hides the rest of the text.
TEST(PythonParserTest, StringErrors)
{
    ExpectListings({
        {"an unterminated string per line",
         "a = 'abc\nb = \"def\nc = 1\n",
         {"error 4-8 Unterminated String", "error 13-17 Unterminated String"}},
        {"the line after an unterminated string is no new line",
         "s = 'abc\n    def g(): pass\n",
         {"error 4-8 Unterminated String"}},
        {"escaped quote", "s = 'it\\'s'\ndef f(): pass", {"symbol 8 level 0 at 16 2:5 f"}},
        {"escaped backslash", "s = 'a\\\\'\ndef f(): pass", {"symbol 8 level 0 at 14 2:5 f"}},
        {"backslash continues the string on the next line",
         "s = 'a\\\nb'\ndef f(): pass",
         {"symbol 8 level 0 at 15 3:5 f"}},
        {"the other quote does not close", "s = \"it's\"\ndef f(): pass", {"symbol 8 level 0 at 15 2:5 f"}},
        {"an unclosed string at the end of the text", "s = 'abc", {"error 4-8 Unterminated String"}},
        {"the line and paragraph separators are no line breaks",
         "s = '\u2028'\nt = \"\u2029\"\ndef f(): pass",
         {"symbol 8 level 0 at 20 3:5 f"}},
        {"an unclosed triple-quoted string is no error", "s = '''abc\ndef f(): pass", {}},
        {"triple-quoted strings hide what they hold",
         "s = \"\"\"\ndef f(): pass\n)\n\"\"\"\ndef g(): pass",
         {"symbol 8 level 0 at 32 5:5 g"}},
        {"an escaped backslash before the closing quotes",
         "s = \"\"\"a\\\\\"\"\"\ndef f(): pass",
         {"symbol 8 level 0 at 18 2:5 f"}},
        {"an escaped quote before the closing quotes",
         "s = \"\"\"a\\\"\"\"\"\ndef f(): pass",
         {"symbol 8 level 0 at 18 2:5 f"}},
    });
}

// An indentation error covers the white space at the start of its line, and a missing block gives
// an empty range there, such as 9-9 after "def f():\n". One such error is kept per parse, and the
// warning about mixed tabs and spaces is likewise given once.
TEST(PythonParserTest, IndentationIssues)
{
    const char* unindent = "Unindent does not match any outer indentation level";
    // A tab is worth eight columns, so after four spaces it is a deeper indent. Equal width is not
    // enough for two lines to match, though: eight spaces and then a tab give the unindent error
    // at 16-17, since the characters differ. Lines that are blank or hold just a comment are left
    // out, and so are lines inside brackets. After an error a class at column 0 starts afresh,
    // which is why f in the class A case still gets level 1.
    ExpectListings({
        {"a tab after eight spaces pops back",
         "if x:\n        a\n\tb\n",
         {QStringLiteral("error 16-17 %1").arg(QLatin1String(unindent))}},
        {"eight spaces after a tab, likewise",
         "if x:\n\ta = 1\n        b = 2\n",
         {QStringLiteral("error 13-21 %1").arg(QLatin1String(unindent))}},
        {"a tab counts eight columns", "if x:\n    a\n\tb\n", {"error 12-13 Unexpected indent"}},
        {"consistent tabs",
         "class A:\n\tdef f(self):\n\t\tpass\n\tdef g(self):\n\t\tpass\n",
         {"symbol 11 level 0 at 6 1:7 A", "symbol 8 level 1 at 14 2:6 f", "symbol 8 level 1 at 35 4:6 g"}},
        {"mixed indentation warns once", "if x:\n \ta\n \tb\n", {"warning 6-8 Indent contains both tabs and spaces"}},
        {"missing block", "def f():\nx = 1\n", {"symbol 8 level 0 at 4 1:5 f", "error 9-9 Expected an indented block"}},
        {"one indentation error per parse", "x = 1\n    y = 2\nz = 3\n  w\n", {"error 6-10 Unexpected indent"}},
        {"a colon followed by a comment opens a block",
         "def f():  # note\n    pass\n",
         {"symbol 8 level 0 at 4 1:5 f"}},
        {"a colon inside brackets opens nothing", "d = {1:\n2}\ny = 3\n", {}},
        {"comment and blank lines are not checked", "if x:\n\n# c\n    a\n  # d\n    b\n", {}},
        {"a class at column 0 clears the stack after an error",
         "x\n  y\nclass A:\n    def f(self): pass\n",
         {"symbol 11 level 0 at 12 3:7 A", "symbol 8 level 1 at 23 4:9 f", "error 2-4 Unexpected indent"}},
        {"a multi-line decorator call", "@dec(1,\n     2)\ndef f():\n    pass\n", {"symbol 8 level 0 at 20 3:5 f"}},
        {"a parenthesised from-import over lines", "from x import (\n    a,\n    b,\n)\n", {}},
    });
}

TEST(PythonParserTest, TodoNotes)
{
    ExpectListings({
        {"comment", "x = 1  # TODO: later", {"todo 7-20 TODO:"}},
        {"whole word only", "# TODOS\n# NOTODO\n# todo\n'''TODOS'''", {}},
        {"triple-quoted string", "x = \"\"\"\nTODO: write\n\"\"\"\n", {"todo 4-20 TODO:"}},
        {"an unclosed triple-quoted string runs to the end", "\"\"\"TODO", {"todo 0-7 TODO:"}},
        {"plain strings hold no notes", "x = 'TODO'", {}},
        {"a comment after a block colon",
         "def f():  # TODO\n    pass\n",
         {"symbol 8 level 0 at 4 1:5 f", "todo 10-16 TODO:"}},
        {"a comment after an import", "import os  # TODO drop\n", {"symbol 4 level 0 at 7 1:8 os", "todo 11-22 TODO:"}},
        {"a comment after a from-import",
         "from x import y  # TODO\n",
         {"symbol 6 level 0 at 14 1:15 y (x)", "todo 17-23 TODO:"}},
    });
}

TEST(PythonParserTest, InterfaceAndReuse)
{
    PythonParser parser;
    EXPECT_TRUE(parser.IsPython());
    EXPECT_FALSE(parser.IsMel());
    // The class line cuts the open parenthesis short, and y is indented deeper than pass with no
    // block opened. That gives one bracket error and one indentation error: the limit of one per
    // parse holds for each sort separately.
    const QString broken = QStringLiteral("x = (\nclass A:\n  pass\n    y\n# TODO\n");
    parser.Parse(broken, QStringLiteral("/a.py"));
    EXPECT_EQ(parser.GetFilePath(), QStringLiteral("/a.py"));
    EXPECT_EQ(parser.GetErrors().size(), 2);
    EXPECT_EQ(parser.GetTodos().size(), 1);

    // Nothing of the first parse is left: errors, depths, indentation.
    const QString clean = QStringLiteral("class B:\n    def f(self): pass\n");
    // A bracket depth left from the first text would turn the class line into an error, and a
    // leftover class or indentation would shift the levels. The full listing below would show
    // either, as well as an old error or note.
    parser.Parse(clean, QStringLiteral("/b.py"));
    EXPECT_EQ(parser.GetFilePath(), QStringLiteral("/b.py"));
    EXPECT_EQ(ParseListing(parser, clean).toStdString(), "symbol 11 level 0 at 6 1:7 B\nsymbol 8 level 1 at 17 2:9 f");
}
