#pragma once
// The translucent veil that marks where a dragged tab, file or section will
// land. It only draws itself: its owner creates, places, raises, shows and
// hides it. It accepts no drops, so drags over it reach the owner's ancestors.

#include <QWidget>

class QPaintEvent;

class OverlayWidget : public QWidget {
    Q_OBJECT

public:
    explicit OverlayWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
