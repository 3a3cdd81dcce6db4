#pragma once
// The outline's tree as lines, depth first: the indent, the text, what `tag`
// adds for the item (nothing without one), the range its click selects, and
// " hidden" and " +" (expanded) where they hold.

#include <functional>

#include <QStringList>
#include <QTreeWidget>

namespace te2test {

inline QStringList OutlineListing(const QTreeWidget& tree,
                                  const std::function<QString(const QTreeWidgetItem*)>& tag = {})
{
    QStringList lines;
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        lines << QStringLiteral("%1%2%3 %4-%5%6%7")
                     .arg(QString(depth * 2, QLatin1Char(' ')), item->text(0), tag ? tag(item) : QString())
                     .arg(item->data(0, Qt::UserRole).toInt())
                     .arg(item->data(0, Qt::UserRole + 1).toInt())
                     .arg(item->isHidden() ? QStringLiteral(" hidden") : QString(),
                          item->isExpanded() ? QStringLiteral(" +") : QString());
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

} // namespace te2test
