#pragma once
// The code editor's horizontal scroll bar: a scroll bar that repaints only
// the part of itself a move of its slider changes. Qt's raster engine hands
// the pixels of each long one-pixel line a style draws to its thread pool in
// small batches, so a whole repaint of a wide bar costs far more than its
// pixels (over half a millisecond for 800 pixels), and the bar repaints at
// every key that widens the text or scrolls it sideways. Where the style
// draws the slider alike along its length, as the bar checks once per look,
// a move changes the pixels only around the slider's two ends.

#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QStyleOptionSlider>

class CodeEditorScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit CodeEditorScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CodeEditorScrollBar() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    // What a move from `before` to `after` repaints, or false when only a
    // whole repaint is sure to be right.
    bool ChangedRegion(const QStyleOptionSlider& before, const QStyleOptionSlider& after, int margin,
                       QRegion& region) const;
    bool StyleDrawsSliderByItsEnds(const QStyleOptionSlider& option);
    // Whether the pixels that differ between the two lie in the strips
    // around the ends that moved.
    bool MovesByItsEnds(const QStyleOptionSlider& before, const QStyleOptionSlider& after) const;
    QImage Render(const QStyleOptionSlider& option) const;

    QStyleOptionSlider shown; // the state the pixels show once the updates asked for are painted
    bool shownKnown = false;

    // The style check's answer, and the look it was asked about.
    struct StyleCheck {
        const QStyle* style = nullptr;
        QSize size;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QPalette palette;
        qreal ratio = 0;
        bool byEnds = false;
    };
    StyleCheck check;
};
