/*
 * A lost focus emits a signal in place of QTreeWidget's own handling, which does not run.
 */
#include "panels/OutlineTreeWidget.h"

#include <QHeaderView>

OutlineTreeWidget::OutlineTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    header()->hide();
    setFrameStyle(0);
}

void OutlineTreeWidget::focusOutEvent(QFocusEvent*) { emit FocusOutClearSelection(); }

#include "moc_OutlineTreeWidget.cpp"
