/*
 * Keeps the brackets, comment markers and character ranges noted for one line, and answers
 * position queries from them. The Add methods append what they are given without sorting or
 * checking it, so the order of the calls becomes the order of the lists. The marker searches stop
 * at the first hit from one end, which is the nearest one only if markers were added from left to
 * right. Reset has to come before a line is filled again, or the old entries would stay beside the
 * new ones.
 */
#include "editor/CodeEditorBlockData.h"

#include <limits>

namespace {
// A range whose end lies before its start matches no position, and an empty list gives false.
bool InRanges(const QList<CodeEditorBlockData::Range>& ranges, int position)
{
    for (const auto& range : ranges)
        if (range.first <= position && position <= range.second)
            return true;
    return false;
}

// The index in these two strings is also the index into the brackets array, so both must keep the
// same order.
const char BracketOpenings[] = "({[";
const char BracketClosings[] = ")}]";

// Index of the bracket list of ch, -1 for a character that is no bracket.
int BracketKind(QChar ch)
{
    for (int kind = 0; kind < 3; ++kind)
        if (ch == QLatin1Char(BracketOpenings[kind]) || ch == QLatin1Char(BracketClosings[kind]))
            return kind;
    return -1;
}
} // namespace

void CodeEditorBlockData::AddBracket(QChar ch, int position)
{
    const int kind = BracketKind(ch);
    // Other characters are dropped here, so a caller need not test for brackets first.
    if (kind >= 0)
        brackets[kind].append({position, ch == QLatin1Char(BracketOpenings[kind]) ? 1 : -1});
}

void CodeEditorBlockData::AddBlockCommentMarker(int position, int delta)
{
    blockCommentMarkers.append({position, delta});
}

void CodeEditorBlockData::AddStringOrCommentRange(int start, int end) { stringOrCommentRanges.append({start, end}); }

void CodeEditorBlockData::AddLineCommentRange(int start, int end) { lineCommentRanges.append({start, end}); }

void CodeEditorBlockData::AddBlockCommentRange(int start, int end) { blockCommentRanges.append({start, end}); }

void CodeEditorBlockData::AddFStringExpressionRange(int start, int end)
{
    fStringExpressionRanges.append({start, end});
}

void CodeEditorBlockData::SetIndentation(const QString& value) { indentation = value; }

void CodeEditorBlockData::SetBlank(bool value) { blank = value; }

void CodeEditorBlockData::SetFolded(bool value) { folded = value; }

void CodeEditorBlockData::Reset()
{
    for (QList<Marker>& list : brackets)
        list.clear();
    blockCommentMarkers.clear();
    stringOrCommentRanges.clear();
    lineCommentRanges.clear();
    blockCommentRanges.clear();
    fStringExpressionRanges.clear();
    indentation = QString();
}

QList<CodeEditorBlockData::Marker> CodeEditorBlockData::GetBrackets(QChar ch) const
{
    // Either character of a pair selects the same list, which holds openings and closings
    // together.
    const int kind = BracketKind(ch);
    return kind >= 0 ? brackets[kind] : QList<Marker>();
}

QString CodeEditorBlockData::GetIndentation() const { return indentation; }

bool CodeEditorBlockData::IsBlank() const { return blank; }

bool CodeEditorBlockData::IsFolded() const { return folded; }

// Each range list is asked on its own: a range added only as a line comment is not found here.
bool CodeEditorBlockData::IsInStringOrComment(int position) const { return InRanges(stringOrCommentRanges, position); }

bool CodeEditorBlockData::IsInLineComment(int position) const { return InRanges(lineCommentRanges, position); }

bool CodeEditorBlockData::IsInBlockComment(int position) const { return InRanges(blockCommentRanges, position); }

bool CodeEditorBlockData::IsInFStringExpression(int position) const
{
    return InRanges(fStringExpressionRanges, position);
}

int CodeEditorBlockData::NextBlockCommentEnd(int position) const
{
    // A marker exactly at position does not count, so a search can go on from the last hit.
    for (const Marker& marker : blockCommentMarkers)
        if (marker.second < 0 && marker.first > position)
            return marker.first;
    return -1;
}

int CodeEditorBlockData::LastBlockCommentStartBefore(int position) const
{
    if (position < 0)
        position = std::numeric_limits<int>::max();
    for (auto it = blockCommentMarkers.crbegin(); it != blockCommentMarkers.crend(); ++it)
        if (it->second > 0 && it->first <= position)
            return it->first;
    return -1;
}

bool CodeEditorBlockData::FindUnmatchedOpeningBefore(int position, QChar& ch, int& foundPosition) const
{
    return FindUnmatchedBefore(position, 1, ch, foundPosition);
}

bool CodeEditorBlockData::FindUnmatchedClosingBefore(int position, QChar& ch, int& foundPosition) const
{
    return FindUnmatchedBefore(position, -1, ch, foundPosition);
}

// Walks each kind backwards, summing the deltas. For an opening in "f(a, g(b)" from position 8,
// the sum goes -1, 0, then 1 at position 1, which is the result.
bool CodeEditorBlockData::FindUnmatchedBefore(int position, int sign, QChar& ch, int& foundPosition) const
{
    foundPosition = -1;
    for (int kind = 0; kind < 3; ++kind) {
        int balance = 0;
        for (auto it = brackets[kind].crbegin(); it != brackets[kind].crend(); ++it) {
            if (it->first > position)
                continue;
            balance += it->second;
            if (balance * sign > 0) {
                // The kinds compete by position; ch is left untouched when nothing is found.
                if (it->first > foundPosition) {
                    foundPosition = it->first;
                    ch = QLatin1Char(sign > 0 ? BracketOpenings[kind] : BracketClosings[kind]);
                }
                break;
            }
        }
    }
    return foundPosition >= 0;
}
