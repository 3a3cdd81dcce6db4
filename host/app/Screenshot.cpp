/*
 * Paints the visible top-level windows into one image and saves it as a PNG. A first pass gathers
 * the windows and the rectangle enclosing them, which sets the image size and the origin for
 * drawing; tooltips and popups are left out of both.
 */
#include "Screenshot.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

bool WriteScreenshot(const QString& path)
{
    QList<QWidget*> windows;
    QRect bounds;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            continue;
        windows.append(w);
        bounds = bounds.united(w->geometry());
    }
    if (windows.isEmpty()) {
        std::fprintf(stderr, "te2host: no visible window to take a screenshot of\n");
        return false;
    }
    QImage image(bounds.size(), QImage::Format_ARGB32);
    image.fill(QColor(30, 30, 30));
    QPainter painter(&image);
    // Main window first, then the others over it in the order Qt lists them.
    std::stable_sort(windows.begin(), windows.end(), [](QWidget* a, QWidget* b) {
        return a->objectName() == "MayaWindow" && b->objectName() != "MayaWindow";
    });
    // Screen positions become image positions: with bounds starting at (100, 50), a window at
    // (620, 50) is drawn at (520, 0).
    for (QWidget* w : windows)
        painter.drawPixmap(w->geometry().topLeft() - bounds.topLeft(), w->grab());
    painter.end();
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "te2host: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}
