#pragma once
// The outline's tree: no header, no frame. Losing the focus only reports it,
// so the outline can clear the selection without moving the editor's.
// ScheduleLayout lays out every row again at the next pass of the event loop
// (as a new model does), and until then expansions only note themselves.

#include <QTreeWidget>

class QFocusEvent;

class OutlineTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit OutlineTreeWidget(QWidget* parent = nullptr);

    void ScheduleLayout() { scheduleDelayedItemsLayout(); }

signals:
    void FocusOutClearSelection();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
