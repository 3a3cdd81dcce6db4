#include "editor/CodeEditorScrollBar.h"

#include <QPainter>
#include <QStyle>

namespace {
// Pixels on either side of a slider end that a move repaints: room for the
// end's outline, one more than the style check grants, for rounding at
// fractional scales.
constexpr int EndMargin = 3;

// Everything the style draws from, but where the slider is and whether it
// is at an end of the range.
bool SameLookButSlider(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
    return a.state == b.state && a.direction == b.direction && a.rect == b.rect && a.palette == b.palette
           && a.styleObject == b.styleObject && a.subControls == b.subControls
           && a.activeSubControls == b.activeSubControls && a.orientation == b.orientation
           && a.upsideDown == b.upsideDown && a.keyboardModifiers == b.keyboardModifiers
           && (a.minimum == a.maximum) == (b.minimum == b.maximum);
}

bool AtStart(const QStyleOptionSlider& o) { return o.sliderValue <= o.minimum || o.sliderPosition <= o.minimum; }

bool AtEnd(const QStyleOptionSlider& o) { return o.sliderValue >= o.maximum || o.sliderPosition >= o.maximum; }
} // namespace

CodeEditorScrollBar::CodeEditorScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{}

CodeEditorScrollBar::~CodeEditorScrollBar() = default;

void CodeEditorScrollBar::paintEvent(QPaintEvent* event)
{
    // A paint brings every pixel to the state painted.
    initStyleOption(&shown);
    shownKnown = true;
    QScrollBar::paintEvent(event);
}

void CodeEditorScrollBar::sliderChange(SliderChange change)
{
    QStyleOptionSlider now;
    initStyleOption(&now);
    QRegion region;
    // Under the mouse or dragged, the style may draw the slider otherwise; a
    // bar that fades in and out repaints whole, as Qt has it. A hidden bar
    // paints nothing either way.
    const bool byEnds = shownKnown && isVisible() && !underMouse() && !isSliderDown()
                        && !style()->styleHint(QStyle::SH_ScrollBar_Transient, &now, this)
                        && ChangedRegion(shown, now, EndMargin, region) && StyleDrawsSliderByItsEnds(now);
    shown = now;
    shownKnown = true;
    if (!byEnds)
        QScrollBar::sliderChange(change);
    else if (!region.isEmpty())
        update(region);
}

bool CodeEditorScrollBar::ChangedRegion(const QStyleOptionSlider& before, const QStyleOptionSlider& after, int margin,
                                        QRegion& region) const
{
    if (!SameLookButSlider(before, after))
        return false;
    const auto place = [this](const QStyleOptionSlider& option, QStyle::SubControl part) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
    };
    for (const QStyle::SubControl part :
         {QStyle::SC_ScrollBarGroove, QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
        if (place(before, part) != place(after, part))
            return false;
    region = QRegion();
    // A style may grey the arrow towards an end of the range the slider has
    // reached.
    if (AtStart(before) != AtStart(after))
        region += place(after, QStyle::SC_ScrollBarSubLine);
    if (AtEnd(before) != AtEnd(after))
        region += place(after, QStyle::SC_ScrollBarAddLine);
    const QRect from = place(before, QStyle::SC_ScrollBarSlider);
    const QRect to = place(after, QStyle::SC_ScrollBarSlider);
    if (from == to)
        return true;
    if (from.isEmpty() || to.isEmpty())
        return false;
    // Across the bar, from the old place of each end that moved to its new one.
    const bool horizontal = after.orientation == Qt::Horizontal;
    const QRect whole(QPoint(), after.rect.size());
    const auto strip = [&](int from, int to) {
        if (from == to)
            return QRect();
        const int low = qMin(from, to) - margin;
        const int length = qAbs(to - from) + 2 * margin + 1;
        return whole & (horizontal ? QRect(low, 0, length, whole.height()) : QRect(0, low, whole.width(), length));
    };
    if (horizontal)
        region += QRegion(strip(from.left(), to.left())) + strip(from.right(), to.right());
    else
        region += QRegion(strip(from.top(), to.top())) + strip(from.bottom(), to.bottom());
    return true;
}

bool CodeEditorScrollBar::StyleDrawsSliderByItsEnds(const QStyleOptionSlider& option)
{
    const qreal ratio = devicePixelRatioF();
    if (check.style == style() && check.size == option.rect.size() && check.direction == option.direction
        && check.ratio == ratio && check.palette == option.palette)
        return check.byEnds;
    check = {style(), option.rect.size(), option.direction, option.palette, ratio, false};

    // Long sliders whose ends move by different lengths, or one of them
    // alone: a grip in the middle, a shade along the length or an end wider
    // than the margin changes pixels outside the strips.
    const auto slider = [&option](int maximum, int pageStep, int position) {
        QStyleOptionSlider moved = option;
        moved.minimum = 0;
        moved.maximum = maximum;
        moved.pageStep = pageStep;
        moved.sliderPosition = moved.sliderValue = position;
        return moved;
    };
    const std::pair<QStyleOptionSlider, QStyleOptionSlider> moves[] = {
        {slider(1000, 800, 200), slider(700, 1000, 450)},
        {slider(1000, 800, 0), slider(600, 800, 0)},
    };
    for (const auto& [before, after] : moves)
        if (!MovesByItsEnds(before, after))
            return false;
    check.byEnds = true;
    return true;
}

bool CodeEditorScrollBar::MovesByItsEnds(const QStyleOptionSlider& before, const QStyleOptionSlider& after) const
{
    QRegion region;
    if (!ChangedRegion(before, after, EndMargin - 1, region) || region.isEmpty())
        return false;
    const auto slider = [this](const QStyleOptionSlider& option) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    };
    if ((QRegion(slider(before) & slider(after)) - region).isEmpty())
        return false; // too short a bar to tell

    const qreal ratio = devicePixelRatioF();
    QRegion pixels;
    for (const QRect& r : region)
        pixels += QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toAlignedRect();
    const QImage first = Render(before);
    const QImage second = Render(after);
    for (int y = 0; y < first.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x)
            if (a[x] != b[x] && !pixels.contains(QPoint(x, y)))
                return false;
    }
    return true;
}

QImage CodeEditorScrollBar::Render(const QStyleOptionSlider& option) const
{
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(option.rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QColor ground = option.palette.color(QPalette::Window);
    ground.setAlpha(255);
    image.fill(ground);
    QStyleOptionSlider whole = option;
    whole.rect = QRect(QPoint(), option.rect.size());
    whole.subControls = QStyle::SC_All;
    QPainter painter(&image);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &whole, &painter, this);
    return image;
}

#include "moc_CodeEditorScrollBar.cpp"
