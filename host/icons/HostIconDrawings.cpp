/*
 * Draws small toolbar icons with QPainter from a few shared shapes. HostIconDrawings pairs each
 * resource name with a drawing function, and DrawHostIcon runs that function on a transparent
 * canvas. Coordinates are fixed for the 32-pixel canvas, so a change of HostIconSize does not
 * scale the shapes.
 */
#include "HostIconDrawings.h"

#include <QPainter>
#include <QPolygonF>

namespace {

const QColor Glyph(200, 200, 200);
const QColor Accent(120, 200, 120);

QPen Stroke(const QColor& color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A layer seen edge-on: a flat slab across the lower part of the canvas.
void Slab(QPainter& p, double top)
{
    p.setPen(Stroke(Glyph, 2));
    p.setBrush(Glyph);
    p.drawPolygon(QPolygonF({{4, top + 6}, {10, top}, {28, top}, {22, top + 6}}));
}

// A vertical arrow from `from` to the tip at `to`.
void Arrow(QPainter& p, double x, double from, double to)
{
    p.setPen(Stroke(Glyph, 3));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x, from), QPointF(x, to));
    // y grows downwards, so the sign turns the head around: an arrow from 18 to 3 has its tip at
    // 0.9 and its base at 10, one from 3 to 18 its tip at 20.1 and its base at 11.
    const double head = to < from ? 7 : -7;
    p.setPen(Stroke(Glyph, 2));
    p.setBrush(Glyph);
    p.drawPolygon(QPolygonF({{x, to - head * 0.3}, {x - 6, to + head}, {x + 6, to + head}}));
}

void MoveLayerUp(QPainter& p)
{
    Slab(p, 22);
    Arrow(p, 16, 18, 3);
}

void MoveLayerDown(QPainter& p)
{
    Slab(p, 22);
    Arrow(p, 16, 3, 18);
}

// An empty sheet with a plus at its corner.
void NewLayerEmpty(QPainter& p)
{
    p.setPen(Stroke(Glyph, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 8, 20, 20), 2, 2);
    p.setPen(Stroke(Accent, 3));
    p.drawLine(QPointF(24, 3), QPointF(24, 15));
    p.drawLine(QPointF(18, 9), QPointF(30, 9));
}

} // namespace

const std::vector<HostIconDrawing>& HostIconDrawings()
{
    // Built on the first call and kept for the process, so the returned reference stays valid.
    static const std::vector<HostIconDrawing> drawings = {
        {"moveLayerDown.png", MoveLayerDown},
        {"moveLayerUp.png", MoveLayerUp},
        {"newLayerEmpty.png", NewLayerEmpty},
    };
    return drawings;
}

QImage DrawHostIcon(const HostIconDrawing& drawing)
{
    QImage image(HostIconSize, HostIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.draw(painter);
    painter.end();
    return image;
}
