// The Python 3 highlighter: rules, the string scan with its states, f-string
// fields and the brackets and ranges the editor reads.
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "highlighters_support.h"
#include "language/Python3Highlighter.h"

using Markers = QList<CodeEditorBlockData::Marker>;

// Covers the single-line rules first, then prefixes, strings and escapes, where the state from the
// line before matters too.
TEST(Python3Highlighter, ColourAtPosition)
{
    // A listed name keeps its colour in front of a parenthesis, except after a dot: "print(x)" is
    // a builtin, "obj.print(x)" a method. In "'''say \\''' here'''" the backslash takes the first
    // of the three quotes, the two left are too few to close, and the string runs on to the quotes
    // after "here".
    const ColourRow rows[] = {
        {"def name(x):", 0, "name", 0, "pythonDefs"},
        {"def name(x):", 0, "def", 0, "pythonKeywords"},
        {"class Foo:", 0, "Foo", 0, "pythonClasses"},
        {"class Foo(Base):", 0, "Foo", 0, "pythonClasses"},
        {"print(x)", 0, "print", 0, "pythonBuiltins"},
        {"obj.method(x)", 0, "method", 0, "pythonMethods"},
        {"obj.print(x)", 0, "print", 0, "pythonMethods"},
        {"y = obj.len", 0, "len", 0, ""},
        {"my_func (x)", 0, "my_func", 0, "pythonMethods"},
        {"if(x):", 0, "if", 0, "pythonKeywords"},
        {"self.x = cls", 0, "self", 0, "pythonSelfCls"},
        {"self.x = cls", 0, "cls", 0, "pythonSelfCls"},
        {"x = None", 0, "None", 0, "pythonKeywords"},
        {"a += b", 0, "+=", 0, "pythonOperators"},
        {"@property", 0, "@property", 0, "pythonDecorators"},
        {"x = 1.5e10", 0, "1.5e10", 0, "pythonNumbers"},
        {"x = 0x_FF", 0, "0x_FF", 0, "pythonNumbers"},
        {"x = 0o17", 0, "0o17", 0, "pythonNumbers"},
        {"x = 0b1010", 0, "0b1010", 0, "pythonNumbers"},
        {"x = 1_000", 0, "1_000", 0, "pythonNumbers"},
        {"x = 3j", 0, "3j", 0, "pythonNumbers"},
        // The operator rule comes after the numbers and takes the sign.
        {"x = 1e-5", 0, "1e", 0, "pythonNumbers"},
        {"x = 1e-5", 0, "5", 0, "pythonNumbers"},
        {"x = 1e-5", 0, "-", 0, "pythonOperators"},
        {"abc12 = 3", 0, "abc12", 0, ""},
        {"x = rb'\\d'", 0, "rb", 0, "pythonStringPrefix"},
        {"x = rb'\\d'", 0, "'\\d'", 0, "pythonStrings"},
        {"x = Rb\"x\"", 0, "Rb", 0, "pythonStringPrefix"},
        {"x = u'x'", 0, "u", 0, "pythonStringPrefix"},
        {"x = B'x'", 0, "B", 0, "pythonStringPrefix"},
        {"x = Fr'x'", 0, "Fr", 0, "pythonStringPrefix"},
        {"x = f'x'", 0, "f", 0, "pythonStringPrefix"},
        {"s = \"a#b\" + name", 0, "\"a#b\"", 0, "pythonStrings"},
        {"s = \"a#b\" + name", 0, "name", 0, ""},
        {"x = 1  # see len(x)", 0, "len", 0, "pythonComments"},
        {"# don't use \"\"\" here\nx = 1", 1, "x", 0, ""},
        {"x = \"\"\"don't\"\"\"", 0, "\"\"\"don't\"\"\"", 0, "pythonDocStrings"},
        {"x = 'a' \"b\"", 0, "'a'", 0, "pythonStrings"},
        {"x = 'a' \"b\"", 0, "\"b\"", 0, "pythonStrings"},
        {"'''\nprint(x)\n''' + print(y)", 1, "print", 0, "pythonDocStrings"},
        {"'''\nprint(x)\n''' + print(y)", 2, "print", 0, "pythonBuiltins"},
        {"s = 'abc\\\nx = 1'", 1, "x", 0, "pythonStrings"},
        {"s = 'abc\nx = 1", 1, "x", 0, ""},
        // A backslash inside a triple-quoted string escapes the quote after
        // it, so \''' does not close '''.
        {"x = '''say \\''' here''' + len(y)", 0, "here", 0, "pythonDocStrings"},
        {"x = '''say \\''' here''' + len(y)", 0, "len", 0, "pythonBuiltins"},
        {"x = \"\"\"a \\\"\"\" b\"\"\" + len(y)", 0, "b", 0, "pythonDocStrings"},
        {"x = \"\"\"a \\\"\"\" b\"\"\" + len(y)", 0, "len", 0, "pythonBuiltins"},
        {"x = '''\n\\''' still\n''' + len(y)", 1, "still", 0, "pythonDocStrings"},
        {"x = '''\n\\''' still\n''' + len(y)", 2, "len", 0, "pythonBuiltins"},
        // Two backslashes escape each other: the quotes after them close.
        {"x = '''a\\\\''' + len(y)", 0, "len", 0, "pythonBuiltins"},
    };
    ExpectColours<Python3Highlighter>(rows);
}

// Pins the state numbers, which must tell the next line both which quote closes the string and
// whether it has fields.
TEST(Python3Highlighter, StatesAcrossLines)
{
    // States 1 to 4 are the triple-quoted strings and 5 to 8 the one-line strings carried on by a
    // backslash. Within each four the order is single quote, double quote, then the same two as
    // f-strings, so f''' is 3 and f" is 8. In the row with three continued lines, "c\\\\" ends in
    // two backslashes that escape each other, so the string stops there and the state falls back
    // to -1.
    const struct {
        const char* text;
        QList<int> states;
    } rows[] = {
        {"s = 'abc\\\ncontinued'", {5, -1}},
        {"s = \"abc\\\ncontinued\"", {6, -1}},
        {"s = f'a{b}\\\nc'", {7, -1}},
        {"s = F\"a\\\nc\"", {8, -1}},
        {"s = 'abc", {-1}},
        {"s = '''a\nb\n'''", {1, 1, -1}},
        {"s = \"\"\"a\nb\n\"\"\"", {2, 2, -1}},
        {"s = f'''a\n'''", {3, -1}},
        {"s = f\"\"\"a\n{b}\n\"\"\" + c", {4, 4, -1}},
        {"s = rb\"\"\"a\n\"\"\"", {2, -1}},
        {"s = Fr'a\\\nb'", {7, -1}},
        // Still open: an odd run of backslashes carries the string on.
        {"s = 'a\\\nb\\\nc\\\\\nd", {5, 5, -1, -1}},
        {"# '''\nx", {-1, -1}},
        {"'''a''' '''b\nc'''", {1, -1}},
        // The tokenizer's reading of a prefix: rf and Fr open f-strings; a
        // longer name before the quote (bf, xf) is a name, the string plain.
        {"s = rf'''a\n'''", {3, -1}},
        {"s = RF\"\"\"a\n\"\"\"", {4, -1}},
        {"s = bf'''a\n'''", {1, -1}},
        {"s = xf\"\"\"a\n\"\"\"", {2, -1}},
        {"s = fb'a\\\nb'", {5, -1}},
        {"s = '''a \\''' b\nc'''", {1, -1}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(HighlightedText::Make<Python3Highlighter>(QString::fromUtf8(row.text)).States(), row.states)
            << row.text;
}

// The table checks the colours of the fields, and the part after it the ranges the editor asks for
// on the same text.
TEST(Python3Highlighter, FStringFields)
{
    // One text with a conversion and format, doubled braces and a quoted key. It is reused for the
    // position checks below, so changing it shifts the columns there.
    const char* text = "x = f\"{x!r:>10} {{lit}} {d['k']}\"";
    // The key "mixed" stands for a token whose characters do not share one key, such as "{x", a
    // brace and an expression. In "{x!r:>10}" the part from "!" on takes the brace colour, while
    // in "{x!=y}" the "!" belongs to an operator and the y is still expression. A colon inside
    // nested brackets, as in "{a[{b: c}]}", does not begin a format.
    const ColourRow rows[] = {
        {text, 0, "{x", 0, "mixed"},
        {text, 0, "x", 1, "pythonFStringExpr"},
        {text, 0, "!r:>10}", 0, "pythonFStringBraces"},
        {text, 0, "{{lit}}", 0, "pythonStrings"},
        {text, 0, "d['k']", 0, "pythonFStringExpr"},
        {text, 0, "}\"", 0, "mixed"},
        // The quotes of a key do not end the field, nor a brace inside them.
        {"f'{\"}\"} a'", 0, "\"}\"", 0, "pythonFStringExpr"},
        {"f'{\"}\"} a'", 0, "a", 0, "pythonStrings"},
        // Rules apply inside the expression.
        {"f'{len + 1}'", 0, "len", 0, "pythonBuiltins"},
        {"f'{len(x) + 1}'", 0, "len", 0, "pythonMethods"},
        {"f'{len(x) + 1}'", 0, "1", 0, "pythonNumbers"},
        {"f'{obj.method(x)}'", 0, "method", 0, "pythonMethods"},
        {"f'{a[{b: c}]}' + d", 0, "{b: c}", 0, "mixed"},
        {"f'{x} # y' + z", 0, "z", 0, ""},
        {"f'{x} # y' + z", 0, "# y", 0, "mixed"},
        {"f'{x!=y}'", 0, "x!=y", 0, "mixed"},
        {"f'{x!=y}'", 0, "y", 0, "pythonFStringExpr"},
        // An unclosed field ends on the content's last character.
        {"f'{x", 0, "{x", 0, "pythonFStringBraces"},
        {"f'{x y'", 0, "x", 0, "pythonFStringExpr"},
        {"s = f\"\"\"\n{x} and {y:3}\n\"\"\"", 1, "x", 0, "pythonFStringExpr"},
        {"s = f\"\"\"\n{x} and {y:3}\n\"\"\"", 1, ":3}", 0, "pythonFStringBraces"},
        {"s = f\"\"\"\n{x} and {y:3}\n\"\"\"", 1, "and", 0, "pythonDocStrings"},
        // Not f-strings: no fields.
        {"s = '{x}'", 0, "{x}", 0, "pythonStrings"},
        {"s = xf'{x}'", 0, "{x}", 0, "pythonStrings"},
        {"s = bf'{x}'", 0, "{x}", 0, "pythonStrings"},
        {"s = bf'''{x}\n{y}'''", 1, "{y}", 0, "pythonDocStrings"},
        // rf and fr in any case open f-strings, on the first line as on the next.
        {"s = rf\"\"\"{a}\n{b}\"\"\"", 0, "a", 0, "pythonFStringExpr"},
        {"s = rf\"\"\"{a}\n{b}\"\"\"", 1, "b", 0, "pythonFStringExpr"},
        {"s = Rf'{a}'", 0, "a", 0, "pythonFStringExpr"},
        {"s = fR\"{a}\"", 0, "a", 0, "pythonFStringExpr"},
        {"s = rF'{a}\\\n{b}'", 0, "a", 0, "pythonFStringExpr"},
        {"s = rF'{a}\\\n{b}'", 1, "b", 0, "pythonFStringExpr"},
    };
    ExpectColours<Python3Highlighter>(rows);

    const auto doc = HighlightedText::Make<Python3Highlighter>(QString::fromUtf8(text));
    const CodeEditorBlockData* data = doc.Data(0);
    // Fields at 6..14 and 24..31: expressions from just after "{" to the closing brace.
    for (int position : {7, 14, 25, 28, 31})
        EXPECT_TRUE(data->IsInFStringExpression(position)) << position;
    // The positions left out are both opening braces (6 and 24), the blank after the first field
    // (15), the doubled braces' text (18) and the closing quote (32).
    for (int position : {6, 15, 18, 24, 32})
        EXPECT_FALSE(data->IsInFStringExpression(position)) << position;
    // Brackets inside a field are coloured but not recorded for matching: neither the "[" at 26
    // nor the field's own braces appear.
    EXPECT_TRUE(data->GetBrackets(QLatin1Char('[')).isEmpty());
    EXPECT_TRUE(data->GetBrackets(QLatin1Char('{')).isEmpty());
}

// The recorded parentheses and the string ranges are checked together, because a bracket right
// beside a quote depends on where the range ends.
TEST(Python3Highlighter, BracketsAroundStringsAreRecorded)
{
    // In "print('x')" the quotes at 6 and 8 are inside and the parentheses at 5 and 9 outside. In
    // "f(\"(\", ')') # (" the parentheses at 3, 8 and 14 lie in strings or the comment, which
    // leaves 1 and 10. A line that only closes a pair, such as the second line of "f('a\\\nb')",
    // holds a lone -1 marker.
    const struct {
        const char* text;
        int line;
        Markers parentheses;
        QList<int> inside;
        QList<int> outside;
    } rows[] = {
        {"print(\"\"\"x\"\"\")", 0, {{5, 1}, {13, -1}}, {6, 12}, {5, 13}},
        {"print('x')", 0, {{5, 1}, {9, -1}}, {6, 8}, {5, 9}},
        {"f(\"\"\"a\nb\"\"\")", 1, {{4, -1}}, {0, 3}, {4}},
        {"f('a\\\nb')", 1, {{2, -1}}, {0, 1}, {2}},
        {"f(\"(\", ')') # (", 0, {{1, 1}, {10, -1}}, {2, 3, 4, 7, 8, 9, 12, 14}, {1, 5, 6, 10}},
        {"f\"{a(b)}\" + (c)", 0, {{12, 1}, {14, -1}}, {3, 7}, {12}},
        {"'''a\n(b)", 1, {}, {0, 3}, {}},
    };
    for (const auto& row : rows) {
        const auto doc = HighlightedText::Make<Python3Highlighter>(QString::fromUtf8(row.text));
        const CodeEditorBlockData* data = doc.Data(row.line);
        EXPECT_EQ(data->GetBrackets(QLatin1Char('(')), row.parentheses) << row.text;
        for (int position : row.inside)
            EXPECT_TRUE(data->IsInStringOrComment(position)) << row.text << " @" << position;
        // These positions guard the other side of the border: a range one character too long would
        // swallow the bracket next to the quote.
        for (int position : row.outside)
            EXPECT_FALSE(data->IsInStringOrComment(position)) << row.text << " @" << position;
    }
}

TEST(Python3Highlighter, CommentRangeOnlyAtTheCommentStart)
{
    // The "#" on the first line is quoted, so the "t" at 10 must stay free. On the second line the
    // comment starts at 6, and 9 is the position past the last character. The "#" on the last line
    // lies inside the docstring and begins nothing.
    const auto doc =
        HighlightedText::Make<Python3Highlighter>(QStringLiteral("s = \"#\" + t\nx = 1 # c\n'''\n# in doc'''"));
    EXPECT_FALSE(doc.Data(0)->IsInStringOrComment(10));
    EXPECT_TRUE(doc.Data(1)->IsInStringOrComment(6));
    EXPECT_TRUE(doc.Data(1)->IsInStringOrComment(9)) << "the line's end belongs to the comment";
    EXPECT_FALSE(doc.Data(1)->IsInStringOrComment(5));
    EXPECT_EQ(doc.KeyOf(3, QStringLiteral("in")), QStringLiteral("pythonDocStrings"));
}

// Checks that colours, states and recorded brackets follow an edit made on another line.
TEST(Python3Highlighter, TypingTripleQuoteRecoloursTheRest)
{
    auto doc = HighlightedText::Make<Python3Highlighter>(QStringLiteral("x = 1\nprint(y)\nz = 2"));
    doc.ReplaceLine(0, QStringLiteral("x = \"\"\""));
    EXPECT_EQ(doc.States(), (QList<int>{2, 2, 2}));
    EXPECT_EQ(doc.KeyOf(1, QStringLiteral("print")), QStringLiteral("pythonDocStrings"));
    EXPECT_TRUE(doc.Data(1)->GetBrackets(QLatin1Char('(')).isEmpty());
    doc.ReplaceLine(2, QStringLiteral("\"\"\" + len(z)"));
    EXPECT_EQ(doc.States(), (QList<int>{2, 2, -1}));
    EXPECT_EQ(doc.KeyOf(2, QStringLiteral("len")), QStringLiteral("pythonBuiltins"));
    doc.ReplaceLine(0, QStringLiteral("x = 1"));
    EXPECT_EQ(doc.States(), (QList<int>{-1, -1, 2}));
    EXPECT_EQ(doc.Data(1)->GetBrackets(QLatin1Char('(')).size(), 2);
}

// The number scan finds what the number expression finds, over numbers of
// every shape cut and run together, searched from any offset of the line.
TEST(Python3Highlighter, NumberScanMatchesTheExpression)
{
    // This expression defines the right answer, and the scan has to agree with it. It also appears
    // in the Python 3 reference rules of the equivalence tests, so a change to the number syntax
    // concerns both.
    const QRegularExpression pattern(
        QStringLiteral("\\b0[xX][0-9A-Fa-f_]+\\b|\\b0[oO][0-7_]+\\b|\\b0[bB][01_]+\\b|"
                       "\\b[0-9][0-9_]*\\.[0-9_]*([eE][+-]?[0-9]+)?[jJ]?\\b|"
                       "\\b\\.[0-9][0-9_]*([eE][+-]?[0-9]+)?[jJ]?\\b|"
                       "\\b[0-9][0-9_]*[eE][+-]?[0-9]+[jJ]?\\b|\\b[0-9][0-9_]*[jJ]\\b|\\b[0-9][0-9_]*\\b"));
    // Besides single characters there are joined pieces such as "0x", "1e" and "e-", which make
    // nearly complete numbers more frequent than single characters alone would.
    const QStringList pieces = {"0", "1",  "7",  "9",  "_",  ".",  "e",  "E",  "+",  "-",  "j", "J",
                                "x", "X",  "o",  "O",  "b",  "B",  "f",  "a",  "g",  " ",  "(", "'",
                                "é", "0x", "1.", ".5", "1e", "3j", "0o", "0b", "1_", "e-", "9."};
    QRandomGenerator random(17);
    for (int n = 0; n < 20000; ++n) {
        QString text;
        // Gives 1 to 8 pieces, so the text is not empty.
        const int count = random.bounded(1, 9);
        for (int k = 0; k < count; ++k)
            text += pieces[random.bounded(int(pieces.size()))];
        // The added 1 includes the line's end as a start, where nothing may be found.
        const int from = random.bounded(int(text.size()) + 1);
        RuleMatches expected;
        // Starting at an offset does not hide the text before it: in "a1" searched from 1 the "a"
        // still prevents a word boundary, so there is no match. The scan must look back in the
        // same way.
        for (auto it = pattern.globalMatch(text, from); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            expected.push_back({int(match.capturedStart()), int(match.capturedLength())});
        }
        // Created anew in each round because the scan hands its matches back through this
        // argument.
        RuleMatches actual;
        Python3Highlighter::ScanNumbers(text, from, int(text.size()), actual);
        // Stops at the first difference and prints the text and the offset, which are enough to
        // repeat the case by hand.
        ASSERT_EQ(actual, expected) << text.toStdString() << " from " << from;
    }
}
