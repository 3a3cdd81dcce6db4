// Bad input for both parsers: empty text, unclosed comments and strings at the
// end, stray closers, deep nesting and very long lines give their issues
// and nothing else, with every position inside the text.
#include <gtest/gtest.h>

#include <QStringList>

#include "language/MelParser.h"
#include "language/PythonParser.h"
#include "parsers_listing.h"

namespace {

QString Repeat(const char* piece, int count) { return QString::fromUtf8(piece).repeated(count); }

// Issues lie inside the text (an end may be the text's end) and symbols
// point at characters of it.
void ExpectPlacesInside(const BaseParser& parser, const QString& text, const char* what)
{
    // The three getters share one element type, so one braced list can run the same range checks
    // over errors, warnings and to-do notes.
    for (const auto& list : {parser.GetErrors(), parser.GetWarnings(), parser.GetTodos()}) {
        for (const CodeEditorIssue& issue : list) {
            EXPECT_LE(0, issue.start) << what;
            EXPECT_LE(issue.start, issue.end) << what;
            EXPECT_LE(issue.end, text.size()) << what;
            // An issue is placed by its start and end offsets alone, so line and column are
            // expected to stay at -1.
            EXPECT_EQ(issue.line, -1) << what;
            EXPECT_EQ(issue.column, -1) << what;
        }
    }
    for (const OutlineSymbol& symbol : parser.GetSymbols()) {
        EXPECT_LE(0, symbol.position) << what;
        // Strictly less, unlike an issue's end: a symbol at text.size() would have no character
        // under it, and in an empty text no position passes at all.
        EXPECT_LT(symbol.position, text.size()) << what;
    }
}

} // namespace

TEST(ParserBadInputTest, EmptyText)
{
    MelParser mel;
    PythonParser python;
    // The casts give both pointers one type; a braced list of a MelParser* and a PythonParser* has
    // no common element type to deduce.
    for (BaseParser* parser : {static_cast<BaseParser*>(&mel), static_cast<BaseParser*>(&python)}) {
        parser->Parse(QString(), QString());
        EXPECT_TRUE(parser->GetSymbols().isEmpty());
        EXPECT_TRUE(parser->GetErrors().isEmpty());
        EXPECT_TRUE(parser->GetWarnings().isEmpty());
        EXPECT_TRUE(parser->GetTodos().isEmpty());
    }
}

TEST(ParserBadInputTest, UnclosedAtTheEnd)
{
    const struct {
        bool mel;
        const char* text;
        const char* listing;
    } cases[] = {
        {true, "/* TODO", "todo 1-7 TODO:"},
        {true, "x;\n/* TODO\n", "todo 4-11 TODO:"},
        {true, "\"abc\\", ""},
        {true, "//", ""},
        {true, "/", ""},
        {true, "global proc", ""},
        {true, "global proc f", "symbol 1 level 0 at 12 1:13 f"},
        {true, "global proc f(", "symbol 1 level 0 at 12 1:13 f"},
        {true, "global proc f()", "symbol 1 level 0 at 12 1:13 f"},
        {false, "'abc", "error 0-4 Unterminated String"},
        {false, "'abc\\", "error 0-5 Unterminated String"},
        {false, "\"\"\"TODO", "todo 0-7 TODO:"},
        {false, "'''", ""},
        {false, "#", ""},
        {false, "def f():", "symbol 8 level 0 at 4 1:5 f"},
        {false, "x = (", "error 4-5 Expected a ')'"},
        {false, "@", ""},
        {false, "import", ""},
        {false, "from x import", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        MelParser mel;
        PythonParser python;
        // Casting one arm makes the other convert to BaseParser& too, so the reference binds to
        // mel or python itself and Parse fills the object that is checked below.
        BaseParser& parser = c.mel ? static_cast<BaseParser&>(mel) : python;
        parser.Parse(text, QString());
        EXPECT_EQ(ParseListing(parser, text).toStdString(), c.listing) << c.text;
        ExpectPlacesInside(parser, text, c.text);
    }
}

TEST(ParserBadInputTest, StrayClosers)
{
    PythonParser python;
    // Ten closers of three kinds on two lines give one error, on the first character.
    const QString closers = QStringLiteral("]]]}}})))\n)\n");
    python.Parse(closers, QString());
    EXPECT_EQ(ParseListing(python, closers).toStdString(), "error 0-1 Unexpected ']'");

    MelParser mel;
    // The seven closers and the line break take 8 characters, so f is at 8 + 12 = 20. Its level is
    // 0: the three stray braces must not push the depth below zero.
    const QString melClosers = QStringLiteral("}}}))]]\nglobal proc f(){}");
    mel.Parse(melClosers, QString());
    EXPECT_EQ(ParseListing(mel, melClosers).toStdString(), "symbol 1 level 0 at 20 2:13 f");
}

TEST(ParserBadInputTest, DeepNesting)
{
    // Deep enough that a parser calling itself once per open bracket would risk running out of
    // stack.
    const int depth = 100000;

    PythonParser python;
    // The line break is at offset depth and "def " takes the next four characters, so f is at
    // depth + 5. The def line cuts the open brackets short, which gives one empty-range error at
    // the end of the line before it, at depth, and not one for each bracket.
    const QString parens = Repeat("(", depth) + QStringLiteral("\ndef f(): pass\n");
    python.Parse(parens, QString());
    EXPECT_EQ(ParseListing(python, parens).toStdString(),
              QStringLiteral("symbol 8 level 0 at %1 2:5 f\nerror %2-%2 Expected a ')'")
                  .arg(depth + 5)
                  .arg(depth)
                  .toStdString());

    MelParser mel;
    const QString braces = Repeat("{", depth) + QStringLiteral("\nglobal proc f(){}");
    mel.Parse(braces, QString());
    // ASSERT stops the test here if the list is empty, since first() below needs an element.
    ASSERT_EQ(mel.GetSymbols().size(), 1);
    EXPECT_EQ(mel.GetSymbols().first().level, depth);

    // A thousand nested functions, one space deeper each, then back to column 0.
    QString blocks;
    // Function i is indented by i spaces, from 0 to 999, and inner by 1000. With inner and outer
    // that makes 1002 symbols, and index 1000 is inner, whose level equals the number of functions
    // around it. The same Python parser is used again, so the bracket error found above must be
    // gone.
    const int levels = 1000;
    for (int i = 0; i < levels; ++i)
        blocks += QString(i, u' ') + QStringLiteral("def f():\n");
    blocks += QString(levels, u' ') + QStringLiteral("def inner(): pass\ndef outer(): pass\n");
    python.Parse(blocks, QString());
    EXPECT_TRUE(python.GetErrors().isEmpty());
    ASSERT_EQ(python.GetSymbols().size(), levels + 2);
    EXPECT_EQ(python.GetSymbols().at(levels).level, levels);
    EXPECT_EQ(python.GetSymbols().last().level, 0);
}

TEST(ParserBadInputTest, VeryLongLines)
{
    const int length = 100000;

    MelParser mel;
    // Headers that never close: each proc is still listed.
    const QString headers = Repeat("proc a( ", length / 8);
    // One piece is 8 characters long, so 100000 / 8 = 12500 procs fill the line exactly.
    mel.Parse(headers, QString());
    EXPECT_EQ(mel.GetSymbols().size(), length / 8);
    ExpectPlacesInside(mel, headers, "proc headers");

    // Five unclosed strings, an odd number on purpose of the check: if a string ran on over the
    // line break, the quotes would pair up two by two and the fifth would swallow the comment,
    // leaving no note.
    const QString melStrings =
        (QLatin1Char('"') + QString(length, u'x') + u'\n').repeated(5) + QStringLiteral("// TODO\n");
    mel.Parse(melStrings, QString());
    EXPECT_EQ(mel.GetTodos().size(), 1);

    PythonParser python;
    // Each string ends at its own line break, so ten lines give ten errors and not one that runs
    // to the end of the text.
    const QString strings = (QStringLiteral("s = '") + QString(length, u'x') + u'\n').repeated(10);
    python.Parse(strings, QString());
    EXPECT_EQ(python.GetErrors().size(), 10);
    ExpectPlacesInside(python, strings, "unterminated strings");

    // The line holds 12500 colons outside brackets, and none of them may lead to an error.
    const QString lambdas = QStringLiteral("f = ") + Repeat("lambda: ", length / 8) + u'0';
    python.Parse(lambdas, QString());
    EXPECT_TRUE(python.GetErrors().isEmpty());

    // Name i starts at 7 + 3 * i, after "import " and i pieces of three characters, so the last of
    // the 33333 is at 7 + 3 * 33332 = 100003. The comma at the end leaves an empty part, which
    // must not add a symbol.
    const QString imports = QStringLiteral("import ") + Repeat("m, ", length / 3) + u'\n';
    python.Parse(imports, QString());
    ASSERT_EQ(python.GetSymbols().size(), length / 3);
    EXPECT_EQ(python.GetSymbols().last().position, 7 + 3 * (length / 3 - 1));

    // The word stands behind 100000 other characters, so the comment has to be searched to its
    // end.
    const QString comment = QStringLiteral("# ") + QString(length, u'x') + QStringLiteral(" TODO\n");
    python.Parse(comment, QString());
    EXPECT_EQ(python.GetTodos().size(), 1);

    // The closers stand on the second line, so the depth of 100000 has to be carried over the line
    // break and then counted back to zero.
    const QString brackets = Repeat("(", length) + u'\n' + Repeat(")", length) + u'\n';
    python.Parse(brackets, QString());
    EXPECT_TRUE(python.GetErrors().isEmpty());

    // Blank lines inside an open bracket are continuation lines.
    const QString blankLines = QStringLiteral("x = (\n") + Repeat("\n", length) + QStringLiteral("1)\ny\n");
    python.Parse(blankLines, QString());
    EXPECT_TRUE(python.GetErrors().isEmpty());

    // One statement continued by backslashes over many lines of any
    // indentation, then a real indentation error.
    QString continued = QStringLiteral("x = 0 \\\n");
    // i % 7 gives indentations from 0 to 6 that go up and fall back; checked as ordinary lines,
    // they would raise indentation errors.
    for (int i = 0; continued.size() < length; ++i)
        continued += QString(i % 7, u' ') + QStringLiteral("+ 1 \\\n");
    // "+ 1\n" adds four characters before the line with y, so its indentation starts at size + 4.
    // The error covers the two spaces, from errorStart to errorStart + 2.
    const int errorStart = int(continued.size()) + 4;
    continued += QStringLiteral("+ 1\n  y\n");
    python.Parse(continued, QString());
    EXPECT_EQ(ParseListing(python, continued).toStdString(),
              QStringLiteral("error %1-%2 Unexpected indent").arg(errorStart).arg(errorStart + 2).toStdString());

    // A line of backslashes: they pair up, and the odd last one continues it.
    const QString backslashes = Repeat("\\", length + 1) + QStringLiteral("\n  y\n");
    python.Parse(backslashes, QString());
    EXPECT_TRUE(python.GetErrors().isEmpty());
}

TEST(ParserBadInputTest, BrokenUnicode)
{
    // Unpaired surrogates and other odd characters keep their positions.
    const QString text = QString(QChar(0xD800)) + QStringLiteral("\ndef f(): pass\n") + QChar(0xDC00)
                         + QStringLiteral("\ndef \u00e9(): pass\nclass B: pass\n");
    PythonParser python;
    python.Parse(text, QString());
    EXPECT_EQ(ParseListing(python, text).toStdString(), "symbol 8 level 0 at 6 2:5 f\nsymbol 11 level 0 at 38 5:7 B");
}
