#pragma once
// An expression searched line by line in a text whose lines end at "\n":
// every line is matched whole from its start on its own, so a match never
// spans a line break, "^" and "$" mean the line's ends and a look-around
// sees no further than its line. Find in an editor and find in files both
// search this way, so a hit's position and the line it was shown on always
// belong together.
//
// Matching every line costs a match per line, hits or not. Where the
// expression allows it, one scan of the whole text with "^" and "$" at line
// breaks finds the lines that can hold a match, and only those are matched
// on their own; where it moreover has no look-around, a scan match that
// stays inside its line is taken as that line's match as it is. The search
// reads the text where it lies and copies none of it.

#include <QRegularExpression>
#include <QStringView>
#include <functional>

class LineSearch {
public:
    // One match: its positions plus offset are positions in the text (it
    // was found in its line, or in the whole text); lineStart is where its
    // line starts. False stops the search.
    using Visitor = std::function<bool(const QRegularExpressionMatch& match, int offset, int lineStart)>;

    // The text must outlive the search. validUtf16 tells that the text holds
    // no broken surrogate pair; a text that does is matched line by line,
    // and a line holding one has no match.
    LineSearch(const QRegularExpression& expression, QStringView text, bool validUtf16);

    // Visits in text order the matches of the lines that start at or after
    // firstLine (a line start) and at or before lastLine.
    void Visit(int firstLine, int lastLine, const Visitor& visit) const;

    // Whether a text holds no broken surrogate pair.
    static bool IsValidUtf16(QStringView text);

private:
    // Matches the line starting at lineStart from position from on; sets
    // next to where the next line starts. False when visit stopped.
    bool MatchLine(QStringView text, int lineStart, int from, const Visitor& visit, int& next) const;

    const QRegularExpression expression;
    const QStringView text;
    const bool validUtf16;
};
