// Block data as the editor queries it, filled by a real highlighting pass.
#include <gtest/gtest.h>

#include "highlighters_support.h"
#include "language/MelHighlighter.h"

// Checks the per-line records that a highlighting pass leaves behind: bracket lists, block comment
// markers, indentation, blankness and the fold flag. Except for the first test, which queries a
// bare record, text goes through HighlightedText::Make with a highlighter type, and the tests
// fetch each line's record with Data(line) and query it. MelHighlighter serves the bracket and
// comment searches, the plain Highlighter the rest. Columns count from 0, and -1 as a result means
// nothing was found.
TEST(BlockData, NeverHighlightedRecordAnswersFalseAndMinusOne)
{
    const CodeEditorBlockData data;
    QChar ch = QLatin1Char('x');
    // Starts at a value no search here returns, so the -1 below shows that a failed search
    // overwrites the column.
    int found = 7;
    EXPECT_TRUE(data.IsBlank());
    EXPECT_FALSE(data.IsFolded());
    for (int position : {-1, 0, 5}) {
        EXPECT_FALSE(data.IsInStringOrComment(position));
        EXPECT_FALSE(data.IsInLineComment(position));
        EXPECT_FALSE(data.IsInBlockComment(position));
        EXPECT_FALSE(data.IsInFStringExpression(position));
        EXPECT_EQ(data.NextBlockCommentEnd(position), -1);
        EXPECT_EQ(data.LastBlockCommentStartBefore(position), -1);
        EXPECT_FALSE(data.FindUnmatchedOpeningBefore(position, ch, found));
        EXPECT_EQ(found, -1);
        EXPECT_FALSE(data.FindUnmatchedClosingBefore(position, ch, found));
        EXPECT_EQ(found, -1);
    }
    // Unlike the column, the character is left untouched by a failed search.
    EXPECT_EQ(ch, QLatin1Char('x'));
}

TEST(BlockData, UnmatchedBracketSearches)
{
    // Both searches walk left from the position, which is itself included. The opening search
    // skips closed pairs: in the first row "[" at 11 pairs with "]" at 13, leaving "(" at 7. The
    // closing search reports the nearest closing bracket unless an opening one comes first, so
    // "(a)" gives ")" at 2 although its partner is on the line. In the last row the "(" at 7 lies
    // in a string and is passed over for the one at 5.
    const struct {
        const char* line;
        int position; // -1: the line's end
        const char* opening; // expected bracket and its column, "" for none
        int openingAt;
        const char* closing;
        int closingAt;
    } rows[] = {
        {"x = foo(a, [b]", -1, "(", 7, "]", 13},
        {") (", -1, "(", 2, "", -1},
        {"(", 0, "(", 0, "", -1},
        {"a) + b", -1, "", -1, ")", 1},
        {"f(a, {b: [c", -1, "[", 9, "", -1},
        {"f(a, {b: [c", 8, "{", 5, "", -1},
        {"x]) }", -1, "", -1, "}", 4},
        {"x]) }", 2, "", -1, ")", 2},
        {"(a)", -1, "", -1, ")", 2},
        {"(a)", 1, "(", 0, "", -1},
        {"print(\"(\")", 8, "(", 5, "", -1},
    };
    for (const auto& row : rows) {
        const auto doc = HighlightedText::Make<MelHighlighter>(QString::fromUtf8(row.line));
        const CodeEditorBlockData* data = doc.Data(0);
        ASSERT_NE(data, nullptr);
        // strlen counts bytes, which equal columns only while the rows stay ASCII.
        const int position = row.position >= 0 ? row.position : int(strlen(row.line)) - 1;
        QChar ch;
        int found = 0;
        EXPECT_EQ(data->FindUnmatchedOpeningBefore(position, ch, found), row.openingAt >= 0) << row.line;
        EXPECT_EQ(found, row.openingAt) << row.line;
        // The column is compared on a miss too, but the character only on a hit, since a miss has
        // no bracket to compare.
        if (row.openingAt >= 0) {
            EXPECT_EQ(ch, QLatin1Char(row.opening[0])) << row.line;
        }
        EXPECT_EQ(data->FindUnmatchedClosingBefore(position, ch, found), row.closingAt >= 0) << row.line;
        EXPECT_EQ(found, row.closingAt) << row.line;
        if (row.closingAt >= 0) {
            EXPECT_EQ(ch, QLatin1Char(row.closing[0])) << row.line;
        }
    }
}

TEST(BlockData, BracketListsByKind)
{
    const auto doc = HighlightedText::Make<Highlighter>(QStringLiteral("a[(b)]{c}"));
    const CodeEditorBlockData* data = doc.Data(0);
    using Markers = QList<CodeEditorBlockData::Marker>;
    // Each marker is a column and +1 for an opening or -1 for a closing bracket.
    EXPECT_EQ(data->GetBrackets(QLatin1Char('(')), (Markers{{2, 1}, {4, -1}}));
    // Either bracket of a pair selects the same list.
    EXPECT_EQ(data->GetBrackets(QLatin1Char(')')), data->GetBrackets(QLatin1Char('(')));
    EXPECT_EQ(data->GetBrackets(QLatin1Char(']')), (Markers{{1, 1}, {5, -1}}));
    EXPECT_EQ(data->GetBrackets(QLatin1Char('{')), (Markers{{6, 1}, {8, -1}}));
    EXPECT_TRUE(data->GetBrackets(QLatin1Char('a')).isEmpty());
}

TEST(BlockData, BlockCommentMarkerSearches)
{
    // Markers: +1 at 0, -1 at 7 (just after the first "*/"), +1 at 10, -1 at 17.
    const auto doc = HighlightedText::Make<MelHighlighter>(QStringLiteral("/* a */ x /* b */"));
    const CodeEditorBlockData* data = doc.Data(0);
    // An end must lie after the position, a start may lie on it: from 7 the next end is 17, while
    // from 10 the last start is 10. Position -1 searches the whole line, giving the first end and
    // the last start.
    const struct {
        int position;
        int nextEnd;
        int lastStart;
    } rows[] = {
        {-1, 7, 10}, {0, 7, 0}, {6, 7, 0}, {7, 17, 0}, {10, 17, 10}, {17, -1, 10},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(data->NextBlockCommentEnd(row.position), row.nextEnd) << row.position;
        EXPECT_EQ(data->LastBlockCommentStartBefore(row.position), row.lastStart) << row.position;
    }
}

TEST(BlockData, IndentationAndBlankLines)
{
    const auto doc = HighlightedText::Make<Highlighter>(QStringLiteral("\t  x = 1\n   \n\nend"));
    EXPECT_EQ(doc.Data(0)->GetIndentation(), QStringLiteral("\t  "));
    EXPECT_FALSE(doc.Data(0)->IsBlank());
    EXPECT_EQ(doc.Data(1)->GetIndentation(), QStringLiteral("   "));
    EXPECT_TRUE(doc.Data(1)->IsBlank());
    EXPECT_TRUE(doc.Data(2)->IsBlank());
    EXPECT_FALSE(doc.Data(3)->IsBlank());
    EXPECT_TRUE(doc.Data(3)->GetIndentation().isEmpty());
}

TEST(BlockData, FoldedSurvivesRehighlightAndEditing)
{
    auto doc = HighlightedText::Make<Highlighter>(QStringLiteral("def f():\n    pass"));
    CodeEditorBlockData* data = doc.Data(0);
    data->SetFolded(true);
    doc.ReplaceLine(0, QStringLiteral("def g(x):"));
    // Code may hold the pointer across an edit, and the fold flag lives on in the same record.
    EXPECT_EQ(doc.Data(0), data) << "the record is reset, not replaced";
    EXPECT_TRUE(doc.Data(0)->IsFolded());
    EXPECT_EQ(doc.Data(0)->GetBrackets(QLatin1Char('(')).size(), 2);
    // Reset drops what highlighting recorded but keeps the fold flag, which no pass could restore
    // from the text.
    data->Reset();
    EXPECT_TRUE(data->IsFolded());
    EXPECT_TRUE(data->GetBrackets(QLatin1Char('(')).isEmpty());
}

TEST(BlockData, PlainTextRecordsBracketsAndPaintsOnlyWhitespace)
{
    const auto doc = HighlightedText::Make<Highlighter>(QStringLiteral("f(\"(\") // ["));
    const CodeEditorBlockData* data = doc.Data(0);
    // Without string rules the quoted "(" at 3 counts too, beside the pair at 1 and 5.
    EXPECT_EQ(data->GetBrackets(QLatin1Char('(')).size(), 3);
    EXPECT_EQ(data->GetBrackets(QLatin1Char('[')).size(), 1);
    EXPECT_FALSE(data->IsInStringOrComment(3));
    EXPECT_EQ(Listing(*doc.Editor().document(), true), QStringLiteral("1:6 1 whitespaces\n1:9 1 whitespaces\n"));
    // -1 is the state Qt gives a block when none has been set.
    EXPECT_EQ(doc.State(0), -1);
}
