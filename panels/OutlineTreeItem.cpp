/*
 * Diverts the two range roles of column 0 to plain int members and leaves other data to
 * QTreeWidgetItem, so readers by role and callers of Start and End see the same range.
 */
#include "panels/OutlineTreeItem.h"

OutlineTreeItem::OutlineTreeItem(const QString& name, int kind, int start, int end)
    : QTreeWidgetItem(QStringList{name}), kind(kind), start(start), end(end)
{}

QVariant OutlineTreeItem::data(int column, int role) const
{
    if (column == 0 && role == StartRole)
        return start;
    if (column == 0 && role == EndRole)
        return end;
    return QTreeWidgetItem::data(column, role);
}

void OutlineTreeItem::setData(int column, int role, const QVariant& value)
{
    // A value that does not convert to a number stores 0.
    if (column == 0 && role == StartRole)
        start = value.toInt();
    else if (column == 0 && role == EndRole)
        end = value.toInt();
    else
        QTreeWidgetItem::setData(column, role, value);
}

void OutlineTreeItem::SetRange(int startPosition, int endPosition)
{
    start = startPosition;
    end = endPosition;
}
