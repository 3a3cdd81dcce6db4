#pragma once
// A colour swatch: a label showing one colour as a pixmap of the label's size
// at the time the colour is set, and reporting any mouse button's release as
// Clicked(); its owner then opens a chooser and sets the new colour. Owners
// fix the swatch's size before setting colours, as the pixmap is not remade
// on a resize.

#include <QColor>
#include <QLabel>

class QMouseEvent;

class ColorLabel : public QLabel {
    Q_OBJECT

public:
    explicit ColorLabel(QWidget* parent = nullptr);

    QColor GetColor() const;
    void SetColor(const QColor& color);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor color{255, 255, 255};
};
