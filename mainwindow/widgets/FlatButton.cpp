/*
 * Makes a button of a label: it shows an image fitted to the label's size, recolours it when
 * tinted, hovered or checked, and turns mouse events into pressed, released and clicked. Changes
 * of image, colour, state and size all go through Render, which starts from the stored image each
 * time, so quality is not lost by repeated scaling. A click leaves the checked state alone; the
 * receiver calls SetChecked if it wants a toggle.
 */
#include "mainwindow/widgets/FlatButton.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include "mainwindow/widgets/ScaledSize.h"

namespace {

const int DefaultButtonSize = 30;

const QString StyleSheetTemplate = QStringLiteral("QLabel { background-color : %1; border-radius: 0; border-width: %2; "
                                                  "border-color: %3; border-style: solid }");

// Whole pixels, halves rounded away from zero (qRound takes -0.5 to 0).
QPoint RoundedAwayFromZero(const QPointF& point)
{
    return QPoint(static_cast<int>(std::lround(point.x())), static_cast<int>(std::lround(point.y())));
}

} // namespace

FlatButton::FlatButton(QWidget* parent) : QLabel(parent)
{
    // Taken before any style sheet is set; SetColors returns to it when given an invalid colour.
    defaultBackground = palette().color(backgroundRole());
    background = defaultBackground;
    SetScaledFixedSize(this, DefaultButtonSize, DefaultButtonSize);
    setAlignment(Qt::AlignCenter);
}

void FlatButton::SetImage(const QImage& newImage, int newPadding)
{
    image = newImage;
    padding = newPadding;
    Render(false);
}

void FlatButton::SetColors(const QColor& newBackground, const QColor& newTint)
{
    background = newBackground.isValid() ? newBackground : defaultBackground;
    // An invalid tint turns tinting off, and the image keeps its own colours unless hovered or
    // checked.
    tint = newTint;
    Render(false);
    setStyleSheet(StyleSheetTemplate.arg(background.name(), QString::number(0), defaultBackground.name()));
}

void FlatButton::SetChecked(bool newChecked)
{
    if (newChecked == checked)
        return;
    checked = newChecked;
    Render(false);
}

bool FlatButton::IsChecked() const { return checked; }

void FlatButton::SetHoverEnabled(bool enabled) { hoverEnabled = enabled; }

void FlatButton::Render(bool hovered)
{
    QPixmap pixmap;
    // The padding is the total for both sides: a button 18 wide with padding 6 gets an image at
    // most 12 wide, centred with 3 on each side. If nothing is left, the pixmap stays empty.
    const int imageWidth = width() - padding;
    const int imageHeight = height() - padding;
    if (!image.isNull() && imageWidth > 0 && imageHeight > 0) {
        pixmap =
            QPixmap::fromImage(image.scaled(imageWidth, imageHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        if (tint.isValid() || hovered || checked) {
            // SourceIn keeps every pixel's alpha and takes the fill's colour.
            QPainter painter(&pixmap);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            // A tint wins over the highlight, so a tinted button looks the same when hovered or
            // checked.
            painter.fillRect(pixmap.rect(), tint.isValid() ? tint : highlightColor);
        }
    }
    setPixmap(pixmap);
}

void FlatButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void FlatButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    emit released();
    // Releasing outside the button cancels the click, though released has been emitted.
    if (rect().contains(RoundedAwayFromZero(event->position())))
        emit clicked();
}

void FlatButton::enterEvent(QEnterEvent*)
{
    if (hoverEnabled)
        Render(true);
}

void FlatButton::leaveEvent(QEvent*)
{
    if (hoverEnabled)
        Render(false);
}

void FlatButton::resizeEvent(QResizeEvent* event)
{
    Render(false);
    QLabel::resizeEvent(event);
}

// Draws the image without the hover highlight, whatever was drawn before the button was hidden.
void FlatButton::showEvent(QShowEvent*) { Render(false); }

#include "moc_FlatButton.cpp"
