// The pointer over the strip: pressing, hovering, tooltips and starting the
// drag of a tab.
#include <cmath>
#include <memory>
#include <utility>

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>

#include "mainwindow/widgets/CustomTabBar.h"

namespace {

// The strip whose tab drag is running; null between drags.
QPointer<CustomTabBar> draggingStrip;
CustomTabBar::DragRunner dragRunner;

// Tooltips hold file paths, which may contain anything; QToolTip would take
// a path that looks like markup for rich text. Escaped and unwrapped, the
// text shows as it is. An empty one stays empty, so that no bubble shows.
QString PlainToolTip(const QString& text)
{
    if (text.isEmpty())
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// The edge zones in which a drag scrolls the strip.
bool InEdgeZone(int x, int width)
{
    const float position = static_cast<float>(x);
    const float extent = static_cast<float>(width);
    return position <= 0.06f * extent || position >= 0.94f * extent;
}

} // namespace

QPoint CustomTabBar::WholePixels(const QPointF& position)
{
    return QPoint(static_cast<int>(std::lround(position.x())), static_cast<int>(std::lround(position.y())));
}

void CustomTabBar::ShowToolTip(QHelpEvent* help)
{
    const int index = TabAt(help->pos());
    if (index >= 0) {
        QToolTip::showText(help->globalPos(), PlainToolTip(tabs.at(index).toolTip), this);
        return;
    }
    QToolTip::hideText();
    help->ignore();
}

void CustomTabBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint pos = WholePixels(event->position());
    if (showCloseButtons) {
        for (int i = 0; i < Count(); ++i) {
            if (tabs.at(i).closeRect.contains(pos)) {
                emit CloseTabRequested(i);
                return;
            }
        }
    }
    // The tab under the pointer is the one pressed: Activated may move the
    // focus into the group's editor, which scrolls the strip to its current
    // tab, and the point would then lie over another one.
    const int index = TabAt(pos);
    emit Activated();
    pressPos = pos;
    pressedIndex = -1;
    if (index < 0 || index >= Count())
        return;
    if (index != current) {
        current = index;
        EnsureCurrentVisible();
        emit CurrentChanged(current);
        repaint();
    }
    if (dragDropEnabled) {
        dragStartX = InEdgeZone(pos.x(), width()) ? pos.x() : -1;
        pressedIndex = index;
    }
}

void CustomTabBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = WholePixels(event->position());
    if (event->buttons() == Qt::LeftButton) {
        if (pressedIndex < 0 || pressedIndex >= Count()
            || (pos - pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        // One press starts one drag; a tab whose index or strip id a byte
        // cannot carry starts none rather than moving another tab.
        const int index = pressedIndex;
        pressedIndex = -1;
        if (QMimeData* payload = CreateDragPayload(mimeFormat, ownerId, index)) {
            draggingStrip = this;
            ExecuteDrag(payload);
            draggingStrip = nullptr;
        }
        return;
    }
    const int index = TabAt(pos);
    const bool onClose = index >= 0 && tabs.at(index).closeRect.contains(pos);
    if (index == hoverIndex && onClose == hoverOnClose)
        return;
    hoverIndex = index;
    hoverOnClose = onClose;
    update();
}

void CustomTabBar::leaveEvent(QEvent*)
{
    if (hoverIndex < 0)
        return;
    hoverIndex = -1;
    hoverOnClose = false;
    update();
}

bool CustomTabBar::IsOwnWindowTabDrag(const QWidget* receiver)
{
    return draggingStrip && receiver && draggingStrip->window() == receiver->window();
}

void CustomTabBar::SetDragRunner(DragRunner runner) { dragRunner = std::move(runner); }

void CustomTabBar::ExecuteDrag(QMimeData* payload)
{
    if (dragRunner) {
        const std::unique_ptr<QMimeData> owned(payload);
        dragRunner(this, *owned);
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    drag->exec(Qt::MoveAction);
}
