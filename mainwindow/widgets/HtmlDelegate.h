#pragma once
// Draws a list row whose display text is HTML: the style paints background,
// selection and icon, and a text document paints the text after the icon.
// Whoever fills the model escapes what must not be read as markup.

#include <QStyledItemDelegate>

class HtmlDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
