#pragma once
// The part of a long output line that the view leaves out, kept on the
// line's block so that Copy and find still reach the whole line. A block the
// document drops takes its tail with it; every tail alive adds its length to
// one shared count, which bounds the characters the view keeps.

#include <functional>
#include <memory>

#include <QRegularExpression>
#include <QString>
#include <QTextBlock>
#include <QTextObject>

class OutputLineTail : public QTextBlockUserData {
public:
    // markerStart: the characters of the line that are shown before its marker.
    OutputLineTail(QString text, int markerStart, std::shared_ptr<qint64> keptCharacters);
    ~OutputLineTail() override;

    const QString& Text() const { return text; }

    // The tail of a block's line, or null when the line is shown whole.
    static const OutputLineTail* Of(const QTextBlock& block);
    int MarkerStart() const { return markerStart; }

    // Calls found(start, end) with each match of expression in the block's
    // line from offset (a position in the block) on, in document positions,
    // until it returns false. A cut line is matched whole: a match in the
    // part left out stands on the marker, and those that meet there are one.
    static void ForEachMatch(const QRegularExpression& expression, const QTextBlock& block, int offset,
                             const std::function<bool(int start, int end)>& found);
    static int CountMatches(const QRegularExpression& expression, const QTextBlock& block);

private:
    QString text;
    int markerStart;
    // Shared with the view, since the document may delete its blocks after
    // the view's own members are gone.
    std::shared_ptr<qint64> keptCharacters;
};
