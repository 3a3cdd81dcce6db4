// The multi-line region engine on a fixture set of rules: one line comment,
// one block comment, and three string rules of which the triple quote comes
// before the single quote.
#include <QHash>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"
#include "highlighters_support.h"

namespace {
// Its constructor does all the work: it fills the base class's two rule lists, and the region scan
// itself is inherited. The regions have different format keys, so one mask letter is enough to
// tell which rule coloured a character.
class FixtureHighlighter : public Highlighter {
public:
    explicit FixtureHighlighter(QTextDocument* document) : Highlighter(document)
    {
        const auto format = [](const char* key) { return GetCodeEditorFormatRef(QString::fromLatin1(key)); };
        const auto pattern = [](const char* text) { return QRegularExpression(QString::fromLatin1(text)); };
        rules = {{pattern("\\b[0-9]+"), format("melNumbers")}};
        MultiLineRule lineComment{pattern("//"), pattern("$"), format("melComments"), 2};
        lineComment.lineComment = true;
        MultiLineRule blockComment{pattern("/\\*"), pattern("\\*/"), format("pythonComments"), 2};
        blockComment.blockComment = true;
        // The last true lets a string end with its line unless a backslash carries it on. The
        // block comment and the triple quote leave it out, so they stay open across plain line
        // ends.
        MultiLineRule string{pattern("\""), pattern("\""), format("melStrings"), 1, true};
        string.backslashEscapes = true;
        MultiLineRule triple{pattern("'''"), pattern("'''"), format("pythonDocStrings"), 3};
        triple.backslashEscapes = true;
        MultiLineRule single{pattern("'"), pattern("'"), format("pythonStrings"), 1, true};
        single.backslashEscapes = true;
        // The position in this list is also the state a line ends with while that region is open:
        // 1 for the block comment, 2 for the double quote, 3 for the triple quote. Reordering the
        // list changes the expected states below as well as which rule wins a tie at one column.
        multiLineRules = {lineComment, blockComment, string, triple, single};
    }
};

// One character of a mask per character of the line.
const QHash<QChar, QString> MaskKeys = {
    {QLatin1Char('.'), QString()},
    {QLatin1Char('_'), QStringLiteral("whitespaces")},
    {QLatin1Char('c'), QStringLiteral("melComments")},
    {QLatin1Char('b'), QStringLiteral("pythonComments")},
    {QLatin1Char('s'), QStringLiteral("melStrings")},
    {QLatin1Char('d'), QStringLiteral("pythonDocStrings")},
    {QLatin1Char('q'), QStringLiteral("pythonStrings")},
    {QLatin1Char('n'), QStringLiteral("melNumbers")},
};

// Looks each character's key up backwards in MaskKeys, so the keys there must stay distinct. A key
// missing from the table becomes "?", which no expected mask contains, so it shows up as a
// mismatch.
QString Mask(const HighlightedText& doc, int line)
{
    QString mask;
    // A block's length counts its paragraph separator, which has no colour to check; an empty line
    // has length 1 and gives an empty mask.
    const int length = doc.Block(line).length() - 1;
    for (int column = 0; column < length; ++column)
        mask += MaskKeys.key(doc.Key(line, column), QLatin1Char('?'));
    return mask;
}
} // namespace

TEST(HighlighterEngine, RegionsAndStatesTable)
{
    // Masks and states are compared line by line. In "'''a\n1 '''2" the second line reads d_dddn:
    // the 1 still belongs to the string, the blank keeps the whitespace colour, three quotes close
    // the region and the 2 is a number again. The states are 3, then -1 for nothing left open.
    const struct {
        const char* what;
        const char* text;
        const char* masks;
        QList<int> states;
    } rows[] = {
        {"escaped quote", "x \"a\\\"b\" y", "._ssssss_.", {-1}},
        {"two backslashes escape each other", "\"a\\\\\" 1", "sssss_n", {-1}},
        {"block comment over four lines", "x /* a\nb\nc\nd */ y", "._bb_b\nb\nb\nb_bb_.", {1, 1, 1, -1}},
        {"triple quote wins the tie", "'''a''' ''", "ddddddd_qq", {-1}},
        {"open triple quote continues", "'''a\n1 '''2", "dddd\nd_dddn", {3, -1}},
        {"backslash continues a string", "\"abc\\\ndef\" 1", "sssss\nssss_n", {2, -1}},
        {"without a backslash the string ends with its line", "\"abc\nd\"e", "ssss\n.ss", {-1, -1}},
        {"continued string starts with an escaped quote", "\"a\\\n\\\"b\"", "sss\nssss", {2, -1}},
        {"comment inside a string", "\"//\" x // \"y\"", "ssss_._cc_ccc", {-1}},
        {"string inside a comment", "// \"a\\\nb", "cc_ccc\n.", {-1, -1}},
        {"numbers yield to regions", "1 \"2\" /* 3 */ 4", "n_sss_bb_b_bb_n", {-1}},
        {"block comment closed and reopened on one line", "/* a */ b /* c", "bb_b_bb_._bb_b", {1}},
        {"empty lines inside a block comment", "/*\n\n*/", "bb\n\nbb", {1, 1, -1}},
    };
    for (const auto& row : rows) {
        const auto doc = HighlightedText::Make<FixtureHighlighter>(QString::fromUtf8(row.text));
        // Empty parts are kept by this split, so the empty line inside a block comment has its own
        // empty mask.
        const QStringList masks = QString::fromUtf8(row.masks).split(QLatin1Char('\n'));
        // Stops the test before the loop would index a line that one of the two sides lacks.
        ASSERT_EQ(doc.States().size(), masks.size()) << row.what;
        for (int line = 0; line < masks.size(); ++line)
            EXPECT_EQ(Mask(doc, line), masks[line]) << row.what << ", line " << line;
        EXPECT_EQ(doc.States(), row.states) << row.what;
    }
}

TEST(HighlighterEngine, BracketsOnlyBetweenRegions)
{
    // Columns: "(" at 1, the quoted "(" at 3, "[" at 7, "]" at 9, ")" at 10 and the commented "("
    // at 15. The lists hold 1, 10 and 7, 9, with 1 marking an opening and -1 a closing bracket;
    // asking for the opening character returns both kinds.
    const auto doc = HighlightedText::Make<FixtureHighlighter>(QStringLiteral("f(\"(\", [x]) // ("));
    using Markers = QList<CodeEditorBlockData::Marker>;
    const CodeEditorBlockData* data = doc.Data(0);
    EXPECT_EQ(data->GetBrackets(QLatin1Char('(')), (Markers{{1, 1}, {10, -1}}));
    EXPECT_EQ(data->GetBrackets(QLatin1Char('[')), (Markers{{7, 1}, {9, -1}}));

    const auto continued = HighlightedText::Make<FixtureHighlighter>(QStringLiteral("/* (\n) */ (x)"));
    EXPECT_TRUE(continued.Data(0)->GetBrackets(QLatin1Char('(')).isEmpty());
    EXPECT_EQ(continued.Data(1)->GetBrackets(QLatin1Char('(')), (Markers{{5, 1}, {7, -1}}));
}

TEST(HighlighterEngine, RangesTheEditorReads)
{
    const auto doc = HighlightedText::Make<FixtureHighlighter>(QStringLiteral("a // b\nx /* y\nz\n*/ \"s\"\n\"open"));
    // A line comment runs through the position just past the line's end.
    const CodeEditorBlockData* comment = doc.Data(0);
    EXPECT_FALSE(comment->IsInLineComment(1));
    for (int position : {2, 5, 6}) {
        EXPECT_TRUE(comment->IsInLineComment(position)) << position;
        EXPECT_TRUE(comment->IsInStringOrComment(position)) << position;
    }
    EXPECT_FALSE(comment->IsInBlockComment(3));

    EXPECT_FALSE(doc.Data(1)->IsInBlockComment(1));
    EXPECT_TRUE(doc.Data(1)->IsInBlockComment(2));
    EXPECT_TRUE(doc.Data(1)->IsInBlockComment(6));
    // The argument -1 is not taken as a column: the search still finds the comment that starts at
    // 2.
    EXPECT_EQ(doc.Data(1)->LastBlockCommentStartBefore(-1), 2);
    EXPECT_TRUE(doc.Data(2)->IsInBlockComment(0));
    EXPECT_TRUE(doc.Data(2)->IsInBlockComment(1));
    EXPECT_EQ(doc.Data(3)->NextBlockCommentEnd(-1), 2);
    EXPECT_TRUE(doc.Data(3)->IsInBlockComment(1));
    EXPECT_FALSE(doc.Data(3)->IsInStringOrComment(2));
    EXPECT_TRUE(doc.Data(3)->IsInStringOrComment(5));
    EXPECT_FALSE(doc.Data(3)->IsInStringOrComment(6));

    // A string closed by the end of its line counts as a line comment there.
    EXPECT_TRUE(doc.Data(4)->IsInLineComment(0));
    // The line has five characters, so 5 is the position past its end and still counts as inside
    // the string, although the state shows that nothing is carried on.
    EXPECT_TRUE(doc.Data(4)->IsInStringOrComment(5));
    EXPECT_EQ(doc.State(4), -1);
}

TEST(HighlighterEngine, ClosingABlockCommentRecoloursTheFollowingLines)
{
    auto doc = HighlightedText::Make<FixtureHighlighter>(QStringLiteral("a\nb\nc 1"));
    EXPECT_EQ(doc.States(), (QList<int>{-1, -1, -1}));
    doc.ReplaceLine(0, QStringLiteral("a /*"));
    EXPECT_EQ(doc.States(), (QList<int>{1, 1, 1}));
    EXPECT_EQ(doc.Key(2, 2), QStringLiteral("pythonComments"));
    doc.ReplaceLine(1, QStringLiteral("*/ b"));
    EXPECT_EQ(doc.States(), (QList<int>{1, -1, -1}));
    EXPECT_EQ(doc.Key(2, 2), QStringLiteral("melNumbers"));
}
