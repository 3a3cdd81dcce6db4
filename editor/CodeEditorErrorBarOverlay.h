#pragma once
// The thin bar over the right edge of a code editor's vertical scroll bar
// that marks the lines with issues, scaled from the text's height to the
// bar's: infos first, then warnings, then errors on top. A child of that
// scroll bar; the editor places it and hands it the marked lines' offsets.

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

// Fixed issue-mark colours of the error bar and the gutter, not part of the
// colour scheme.
inline const QColor ErrorMarkColor(244, 70, 70);
inline const QColor WarningMarkColor(210, 210, 39);
inline const QColor InfoMarkColor(86, 156, 214);

class CodeEditorErrorBarOverlay : public QWidget {
    Q_OBJECT

public:
    struct Mark {
        QRect rect;
        QColor color;
    };

    explicit CodeEditorErrorBarOverlay(QWidget* parent);
    ~CodeEditorErrorBarOverlay() override;

    // Offsets from the top of the text, in pixels, of the lines of each
    // severity (one per issue) and the height of the text. The bar spans
    // the scroll bar's whole range, so the room that scrolling past the end
    // adds is counted from the scroll bar's range in lines of lineHeight.
    void SetMarks(int contentHeight, double lineHeight, const QList<int>& errorOffsets,
                  const QList<int>& warningOffsets, const QList<int>& infoOffsets);
    // The rectangles in the bar in painting order, each with its colour.
    QList<Mark> GetMarks() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int TotalHeight() const;

    int contentHeight = 0;
    double lineHeight = 1;
    QList<int> errorOffsets;
    QList<int> warningOffsets;
    QList<int> infoOffsets;
};
