/*
 * Keeps the cut-off part of long lines and searches such lines as if they were whole. Constructor
 * and destructor hold the shared total in step with each tail's length. The matcher joins a line's
 * shown start to its tail and maps hits back to document positions; counting goes through it too,
 * so both agree on what one match is.
 */
#include "panels/OutputLineTail.h"

OutputLineTail::OutputLineTail(QString text, int markerStart, std::shared_ptr<qint64> keptCharacters)
    : text(std::move(text)), markerStart(markerStart), keptCharacters(std::move(keptCharacters))
{
    *this->keptCharacters += this->text.size();
}

OutputLineTail::~OutputLineTail() { *keptCharacters -= text.size(); }

const OutputLineTail* OutputLineTail::Of(const QTextBlock& block)
{
    // Missing user data and data of another class both give null.
    return dynamic_cast<const OutputLineTail*>(block.userData());
}

void OutputLineTail::ForEachMatch(const QRegularExpression& expression, const QTextBlock& block, int offset,
                                  const std::function<bool(int start, int end)>& found)
{
    const int position = block.position();
    const OutputLineTail* tail = Of(block);
    if (!tail) {
        QRegularExpressionMatchIterator matches = expression.globalMatch(block.text(), offset);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const int start = position + int(match.capturedStart());
            if (!found(start, start + int(match.capturedLength())))
                return;
        }
        return;
    }
    // Past the marker's start the line has nothing more to offer.
    const int markerStart = tail->MarkerStart();
    if (offset > markerStart)
        return;
    const QString shown = block.text();
    const int markerEnd = int(shown.size());
    // The marker's own wording is not part of the searched text, so it can't match.
    const QString whole = shown.left(markerStart) + tail->Text();
    // With position 500, markerStart 100000 and a 40-character marker, a match over 99990 to
    // 100020 becomes 100490 to 100540; one ending at exactly 100000 stops short of the marker.
    const auto shownAt = [&](qsizetype i, bool end) {
        if (i < markerStart || (i == markerStart && end))
            return position + int(i);
        return position + (end ? markerEnd : markerStart);
    };
    int lastStart = -1;
    int lastEnd = -1;
    QRegularExpressionMatchIterator matches = expression.globalMatch(whole, offset);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int start = shownAt(match.capturedStart(), false);
        const int end = qMax(start, shownAt(match.capturedEnd(), true));
        // Matches come in ascending order, so comparing with the previous range is enough to merge
        // those on the marker.
        if (start == lastStart && end == lastEnd)
            continue;
        lastStart = start;
        lastEnd = end;
        if (!found(start, end))
            return;
    }
}

int OutputLineTail::CountMatches(const QRegularExpression& expression, const QTextBlock& block)
{
    int count = 0;
    ForEachMatch(expression, block, 0, [&count](int, int) {
        ++count;
        return true;
    });
    return count;
}
