/*
 * Multiplies pixel sizes by the host's UI scale and fixes widgets to the result, with both setters
 * ending in ScaledPixels.
 */
#include "mainwindow/widgets/ScaledSize.h"

#include <QSize>
#include <QWidget>

#include "config/SharedState.h"

int ScaledPixels(int pixels)
{
    if (HostDpiScale <= 0.0 || HostDpiScale == 1.0)
        return pixels;
    return static_cast<int>(pixels * HostDpiScale);
}

void SetScaledFixedSize(QWidget* widget, const QSize& size) { SetScaledFixedSize(widget, size.width(), size.height()); }

void SetScaledFixedSize(QWidget* widget, int width, int height)
{
    // The scale is read at this moment; a later change of HostDpiScale does not resize the widget.
    widget->setFixedSize(ScaledPixels(width), ScaledPixels(height));
}
