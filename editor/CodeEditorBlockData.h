#pragma once
// Per-line record of a code editor document. The highlighters fill it each
// time they highlight a line; editing, bracket matching, folding and painting
// read it instead of parsing the text again.

#include <QList>
#include <QPair>
#include <QString>
#include <QTextBlockUserData>

class CodeEditorBlockData : public QTextBlockUserData {
public:
    // (position, +1 or -1) for brackets and block-comment markers.
    using Marker = QPair<int, int>;
    // (start, end), both ends inside.
    using Range = QPair<int, int>;

    void AddBracket(QChar ch, int position);
    void AddBlockCommentMarker(int position, int delta);
    void AddStringOrCommentRange(int start, int end);
    void AddLineCommentRange(int start, int end);
    void AddBlockCommentRange(int start, int end);
    void AddFStringExpressionRange(int start, int end);
    void SetIndentation(const QString& indentation);
    void SetBlank(bool blank);
    void SetFolded(bool folded);
    // Empties what highlighting refills; blank and folded keep their values.
    void Reset();

    QList<Marker> GetBrackets(QChar ch) const;
    QString GetIndentation() const;
    bool IsBlank() const;
    bool IsFolded() const;
    bool IsInStringOrComment(int position) const;
    bool IsInLineComment(int position) const;
    bool IsInBlockComment(int position) const;
    bool IsInFStringExpression(int position) const;
    // First closing marker after position; -1 searches the whole line.
    int NextBlockCommentEnd(int position) const;
    // Last opening marker at or before position; a negative position means anywhere.
    int LastBlockCommentStartBefore(int position) const;
    // The innermost opening (closing) bracket at or before position that no
    // bracket of its own kind pairs off; across kinds the nearest one wins.
    bool FindUnmatchedOpeningBefore(int position, QChar& ch, int& foundPosition) const;
    bool FindUnmatchedClosingBefore(int position, QChar& ch, int& foundPosition) const;

private:
    bool FindUnmatchedBefore(int position, int sign, QChar& ch, int& foundPosition) const;

    // Parentheses, braces and square brackets of the line's code, in that order.
    QList<Marker> brackets[3];
    QList<Marker> blockCommentMarkers;
    QList<Range> stringOrCommentRanges;
    QList<Range> lineCommentRanges;
    QList<Range> blockCommentRanges;
    QList<Range> fStringExpressionRanges;
    QString indentation;
    bool blank = true;
    bool folded = false;
};
