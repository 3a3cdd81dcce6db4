// MEL parser: outline symbols, to-do notes and the blank-first-line warning.
#include <gtest/gtest.h>

#include <QStringList>

#include "language/MelParser.h"
#include "parsers_listing.h"

namespace {

// One script and what its parse must give: what is shown when the case fails, and listing holds
// the expected lines in ParseListing's order, so symbols come before issues. An empty listing
// means nothing may be found.
struct MelCase {
    const char* what;
    const char* text;
    QStringList listing;
};

// A new parser for each call keeps one case's state out of the next.
QString MelListing(const QString& text)
{
    MelParser parser;
    parser.Parse(text, QStringLiteral("/scripts/test.mel"));
    return ParseListing(parser, text);
}

void ExpectListings(const std::vector<MelCase>& cases)
{
    for (const MelCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // Both sides become std::string because GoogleTest prints that as readable text. The whole
        // listing is compared, so an extra symbol or issue fails a case just as a missing one
        // does.
        EXPECT_EQ(MelListing(text).toStdString(), c.listing.join(u'\n').toStdString()) << c.what;
    }
}

} // namespace

// The number after "symbol" is the kind as an integer: 1 for a global proc, 2 for a proc listed
// without its global, as in "global\nproc f() {}", and 3 for a global variable. Changing the order
// of the enum changes these lines.
TEST(MelParserTest, ProceduresAndGlobalVariables)
{
    // A position points at the name and not at the keyword: 12 is the length of "global proc ",
    // and a variable's position is that of its "$". The level of a global symbol is the number of
    // braces open around it, so inner in "{\n    global proc inner() {}\n}" has level 1 at 2 + 4 +
    // 12 = 18, while a local proc stays at 0 even inside two braces.
    ExpectListings({
        {"global proc with return type, then a local proc",
         "global proc string[] makeList()\n{\n}\nproc foo(){}",
         {"symbol 1 level 0 at 21 1:22 makeList", "symbol 2 level 0 at 41 4:6 foo"}},
        {"a global proc inside a proc body is nested",
         "global proc a(){ global proc b(){} }",
         {"symbol 1 level 0 at 12 1:13 a"}},
        {"keyword not after white space", "x;proc foo(){}", {}},
        {"global array variable", "global string $names[];", {"symbol 3 level 0 at 14 1:15 $names"}},
        {"only the first variable of a declaration", "global string $a, $b;", {"symbol 3 level 0 at 14 1:15 $a"}},
        {"two spaces after global", "global  string $a;", {}},
        {"dotted names", "proc a..b(){}\nproc a.(){}\nproc a.b(){}", {"symbol 2 level 0 at 31 3:6 a.b"}},
        {"nested global proc moves the depth that ends the procedure",
         "global proc a(){ global proc b(); }\nglobal proc c(){}\nglobal proc d(){}",
         {"symbol 1 level 0 at 12 1:13 a", "symbol 2 level 0 at 48 2:13 c", "symbol 1 level 0 at 66 3:13 d"}},
        {"global variable inside a procedure has the brace depth",
         "global proc f()\n{\n    global int $count;\n}",
         {"symbol 1 level 0 at 12 1:13 f", "symbol 3 level 1 at 33 3:16 $count"}},
        {"a header without parameters keeps its brace, so what is inside is one level down",
         "proc foo {\n    global string $x;\n}\nglobal proc bar {\n    global int $y;\n}\nglobal int $z;",
         {"symbol 2 level 0 at 5 1:6 foo", "symbol 3 level 1 at 29 2:19 $x", "symbol 1 level 0 at 47 4:13 bar",
          "symbol 3 level 1 at 68 5:16 $y", "symbol 3 level 0 at 85 7:12 $z"}},
        {"global proc inside plain braces", "{\n    global proc inner() {}\n}", {"symbol 1 level 1 at 18 2:17 inner"}},
        {"array parameters leave the body unmarked, so the next proc is listed",
         "global proc f(string $a[]) {\n global proc g() {}\n}",
         {"symbol 1 level 0 at 12 1:13 f", "symbol 1 level 1 at 42 2:14 g"}},
        {"a local proc is always level 0", "{\n{\nproc inner() {}\n}\n}", {"symbol 2 level 0 at 9 3:6 inner"}},
        {"matrix and vector return types",
         "global proc matrix m() {}\nglobal proc vector[] v() {}",
         {"symbol 1 level 0 at 19 1:20 m", "symbol 1 level 0 at 47 2:22 v"}},
        {"keyword split over two lines is no declaration", "global\nproc f() {}", {"symbol 2 level 0 at 12 2:6 f"}},
    });
}

TEST(MelParserTest, StringsAndCommentsHideTheirContents)
{
    // The texts are escaped twice, once for C++ and once for MEL. The case with two backslashes is
    // the script text "a\\" followed by a proc: the backslashes pair up, the quote closes the
    // string after 5 characters, and f is at 5 + 1 + 12 = 18. In the case with the carried-on
    // string f stays hidden and g is found at 37, which also shows that the string closes again on
    // its second line.
    ExpectListings({
        {"declaration inside a string", "print \"global proc x(){}\";", {}},
        {"escaped quote does not end the string",
         "string $s = \"a\\\"b\"; global proc f(){}",
         {"symbol 1 level 0 at 32 1:33 f"}},
        {"two backslashes do end it", "\"a\\\\\" global proc f(){}", {"symbol 1 level 0 at 18 1:19 f"}},
        {"backslash at the line's end carries the string on",
         "\"abc\\\nglobal proc f(){}\"\nglobal proc g(){}",
         {"symbol 1 level 0 at 37 3:13 g"}},
        {"without it the string ends at the line break", "\"abc\nglobal proc f(){}", {"symbol 1 level 0 at 17 2:13 f"}},
        {"block comment", "/* global proc x(){} */ global proc y(){}", {"symbol 1 level 0 at 36 1:37 y"}},
        {"line comment", "// global proc x(){}\nglobal proc y(){}", {"symbol 1 level 0 at 33 2:13 y"}},
        {"braces inside strings do not count", "\"{{{\" global proc f(){}", {"symbol 1 level 0 at 18 1:19 f"}},
    });
}

TEST(MelParserTest, TodoNotes)
{
    ExpectListings({
        {"line comment", "// fix this TODO later", {"todo 1-22 TODO:"}},
        {"only the whole word", "// TODOS\n// XTODO\n// TODO_x\n// todo", {}},
        {"punctuation around the word", "x; // (TODO)", {"todo 4-12 TODO:"}},
        {"block comment", "/* TODO */", {"todo 1-8 TODO:"}},
        {"block comment over lines", "/*\n * TODO: tidy\n */ int $x;", {"todo 1-18 TODO:"}},
        {"one note per comment", "// TODO TODO", {"todo 1-12 TODO:"}},
        {"inside a string is no note", "print \"TODO\";", {}},
        {"a comment right after a header is read",
         "global proc f()// TODO\n{\n}",
         {"symbol 1 level 0 at 12 1:13 f", "todo 16-22 TODO:"}},
        {"a header still being typed leaves the next comment whole",
         "global proc f\n// TODO: fill\n",
         {"symbol 1 level 0 at 12 1:13 f", "todo 15-27 TODO:"}},
    });
}

TEST(MelParserTest, BlankFirstLineWarning)
{
    // The range is empty, at the very start of the text. The warning needs a blank first line and
    // something other than white space after it, so a script of blank lines alone gives none.
    const QString warning =
        QStringLiteral("warning 0-0 Empty line(s) at start of file. Line numbers in trace may be incorrect.");
    ExpectListings({
        {"blank first line", "\nglobal proc f(){}", {"symbol 1 level 0 at 13 2:13 f", warning}},
        {"first line of spaces", "   \nx;", {warning}},
        {"empty script", "", {}},
        {"only white space", "  \n \t\n\n", {}},
        {"blank line later", "x;\n\n", {}},
    });
}

TEST(MelParserTest, NeverKeepsErrors)
{
    // Stray closers, open brackets, an open string and an open comment all leave the error list
    // empty. Symbols, warnings and notes are not looked at here.
    for (const char* text : {"}}}", ")))", "]]]", "proc f( {", "{{{{", "(;", "\"abc", "/* x"}) {
        MelParser parser;
        parser.Parse(QString::fromUtf8(text), QString());
        EXPECT_TRUE(parser.GetErrors().isEmpty()) << text;
    }
}

TEST(MelParserTest, InterfaceAndReuse)
{
    MelParser parser;
    EXPECT_TRUE(parser.IsMel());
    EXPECT_FALSE(parser.IsPython());
    // This text fills three lists at once, with a symbol, the blank-first-line warning and a note,
    // so the second parse has something to clear in each of them.
    parser.Parse(QStringLiteral("\nglobal proc f(){} // TODO"), QStringLiteral("/a.mel"));
    EXPECT_EQ(parser.GetFilePath(), QStringLiteral("/a.mel"));
    EXPECT_EQ(parser.GetSymbols().size(), 1);
    EXPECT_EQ(parser.GetWarnings().size(), 1);
    EXPECT_EQ(parser.GetTodos().size(), 1);

    // A second parse replaces everything, the procedure state included.
    parser.Parse(QStringLiteral("proc g(){}"), QStringLiteral("/b.mel"));
    EXPECT_EQ(parser.GetFilePath(), QStringLiteral("/b.mel"));
    // The listing prints every list, so this one comparison also shows that the old warning and
    // note are gone.
    EXPECT_EQ(ParseListing(parser, QStringLiteral("proc g(){}")).toStdString(), "symbol 2 level 0 at 5 1:6 g");
}
