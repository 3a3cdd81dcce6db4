#pragma once
// The outline's tree: no header, no frame. Losing the focus only reports it,
// so the outline can clear the selection without moving the editor's.

#include <QTreeWidget>

class QFocusEvent;

class OutlineTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit OutlineTreeWidget(QWidget* parent = nullptr);

signals:
    void FocusOutClearSelection();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
