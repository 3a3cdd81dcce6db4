#pragma once
// One symbol of the outline: its name, its kind and its icon, and the range a click
// selects in the editor (data roles Qt::UserRole and the next one). The range
// lives beside Qt's item data: after an edit every symbol below it moves, and
// moving a range then costs no change notice of the model (no column shows
// it).

#include <QTreeWidgetItem>

class OutlineTreeItem : public QTreeWidgetItem {
public:
    static const int StartRole = Qt::UserRole;
    static const int EndRole = Qt::UserRole + 1;

    OutlineTreeItem(const QString& name, int kind, int start, int end);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

    int Kind() const { return kind; }
    int Start() const { return start; }
    int End() const { return end; }
    void SetRange(int startPosition, int endPosition);

private:
    int kind; // an OutlineSymbolKind
    int start;
    int end;
};
