#include "editor/OverlayWidget.h"

#include <QPainter>

OverlayWidget::OverlayWidget(QWidget* parent) : QWidget(parent) {}

void OverlayWidget::paintEvent(QPaintEvent*)
{
    // Shown as a window of its own it would only veil itself.
    if (!parentWidget())
        return;
    QPainter painter(this);
    painter.fillRect(0, 0, width(), height(), QColor(255, 255, 255, 50));
}

#include "moc_OverlayWidget.cpp"
