/*
 * Shows the colour by filling a pixmap, which SetColor makes anew each time.
 */
#include "dialogs/ColorLabel.h"

#include <QMouseEvent>
#include <QPixmap>

// The member's initialiser has already run, so a new swatch starts white.
ColorLabel::ColorLabel(QWidget* parent) : QLabel(parent) { SetColor(color); }

QColor ColorLabel::GetColor() const { return color; }

void ColorLabel::SetColor(const QColor& newColor)
{
    color = newColor;
    QPixmap pixmap(size());
    pixmap.fill(color);
    setPixmap(pixmap);
}

void ColorLabel::mouseReleaseEvent(QMouseEvent*) { emit Clicked(); }

#include "moc_ColorLabel.cpp"
