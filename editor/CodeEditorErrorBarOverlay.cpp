#include "editor/CodeEditorErrorBarOverlay.h"

#include <algorithm>

#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int MarkHeight = 5;
}

CodeEditorErrorBarOverlay::CodeEditorErrorBarOverlay(QWidget* parent) : QWidget(parent)
{
    // The marks scale with the range, which changes after the text's layout.
    if (auto* bar = qobject_cast<QScrollBar*>(parent))
        connect(bar, &QScrollBar::rangeChanged, this, qOverload<>(&QWidget::update));
}

CodeEditorErrorBarOverlay::~CodeEditorErrorBarOverlay() = default;

void CodeEditorErrorBarOverlay::SetMarks(int newContentHeight, double newLineHeight, const QList<int>& newErrorOffsets,
                                         const QList<int>& newWarningOffsets, const QList<int>& newInfoOffsets)
{
    // Most edits move no mark: the bar, and the scroll bar beneath it, are
    // repainted only when one moved.
    if (newContentHeight == contentHeight && newLineHeight == lineHeight && newErrorOffsets == errorOffsets
        && newWarningOffsets == warningOffsets && newInfoOffsets == infoOffsets)
        return;
    contentHeight = newContentHeight;
    lineHeight = newLineHeight;
    errorOffsets = newErrorOffsets;
    warningOffsets = newWarningOffsets;
    infoOffsets = newInfoOffsets;
    update();
}

int CodeEditorErrorBarOverlay::TotalHeight() const
{
    const auto* bar = qobject_cast<const QScrollBar*>(parentWidget());
    if (!bar)
        return contentHeight;
    return qMax(contentHeight, int((bar->maximum() + bar->pageStep()) * lineHeight));
}

QList<CodeEditorErrorBarOverlay::Mark> CodeEditorErrorBarOverlay::GetMarks() const
{
    QList<Mark> marks;
    const int total = TotalHeight();
    if (!parentWidget() || total <= 0)
        return marks;
    const float scale = float(height()) / float(total);
    const auto add = [&](const QList<int>& offsets, const QColor& color) {
        for (int offset : offsets)
            marks.append({QRect(0, int(offset * scale), width(), MarkHeight), color});
    };
    add(infoOffsets, InfoMarkColor);
    add(warningOffsets, WarningMarkColor);
    add(errorOffsets, ErrorMarkColor);
    return marks;
}

void CodeEditorErrorBarOverlay::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // Thousands of marks overlap on a bar a few hundred pixels high: each
    // colour's marks are painted as the runs they cover, which gives the
    // same pixels, the colours still one after the other.
    QList<Mark> marks = GetMarks();
    if (marks.isEmpty())
        return;
    for (auto from = marks.begin(); from != marks.end();) {
        const QColor color = from->color;
        const auto to = std::find_if(from, marks.end(), [&](const Mark& m) { return m.color != color; });
        std::sort(from, to, [](const Mark& a, const Mark& b) { return a.rect.top() < b.rect.top(); });
        from = to;
    }
    QPainter painter(this);
    QRect run;
    QColor runColor;
    for (const Mark& mark : marks) {
        if (mark.color == runColor && mark.rect.left() == run.left() && mark.rect.width() == run.width()
            && mark.rect.top() >= run.top() && mark.rect.top() <= run.bottom() + 1) {
            run.setBottom(qMax(run.bottom(), mark.rect.bottom()));
            continue;
        }
        if (run.isValid())
            painter.fillRect(run, runColor);
        run = mark.rect;
        runColor = mark.color;
    }
    painter.fillRect(run, runColor);
}

#include "moc_CodeEditorErrorBarOverlay.cpp"
