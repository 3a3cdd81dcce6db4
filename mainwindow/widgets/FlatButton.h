#pragma once
// The small icon button of every tool strip: a label that shows one image
// scaled to its size (less a padding), drawn as a one-colour silhouette in its
// tint, or in white while the pointer is over it or while it is checked. It
// reports the left mouse button as pressed(), released() and clicked() (a
// release inside the button, edges included) and never toggles itself: a
// caller that wants a toggle calls SetChecked(!IsChecked()) on clicked().
// Its size is 30 by 30 scaled by the UI scale until the caller sets another.

#include <QColor>
#include <QImage>
#include <QLabel>

class QEnterEvent;
class QEvent;
class QMouseEvent;
class QResizeEvent;
class QShowEvent;

class FlatButton : public QLabel {
    Q_OBJECT

public:
    explicit FlatButton(QWidget* parent = nullptr);

    void SetImage(const QImage& image, int padding);
    // An invalid background stands for the palette's own; an invalid tint
    // leaves the icon in its colours until hovered or checked.
    void SetColors(const QColor& background, const QColor& tint);
    void SetChecked(bool checked);
    bool IsChecked() const;
    // Off: entering and leaving no longer change the look.
    void SetHoverEnabled(bool enabled);

    // Draws the icon into the label; hovered tells whether the pointer is over
    // the button.
    void Render(bool hovered);

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QImage image;
    int padding = 0;
    QColor tint;
    QColor background;
    QColor defaultBackground;
    QColor highlightColor{255, 255, 255};
    bool hoverEnabled = true;
    bool checked = false;
};
