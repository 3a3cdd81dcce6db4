/*
 * Paints a list row in two passes: the style draws the row with its text blanked, then a
 * QTextDocument lays the same text out as HTML beside the icon. Both methods start from a copy of
 * the option that initStyleOption fills from the index.
 */
#include "mainwindow/widgets/HtmlDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

void HtmlDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The translation and clip set below belong to this row alone; without the matching restore
    // they would carry over to whatever the painter draws next.
    painter->save();

    QTextDocument document;
    document.setHtml(item.text);
    // The style draws everything but the text.
    item.text = QString();
    QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, nullptr);

    // A null icon gives an empty size, so the text then starts at the row's left edge.
    const QSize icon = item.icon.actualSize(item.rect.size(), QIcon::Normal, QIcon::Off);
    painter->translate(icon.width() + item.rect.left(), item.rect.top());
    const QRect clip(0, 0, item.rect.width() + icon.width(), item.rect.height());
    painter->setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize HtmlDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QTextDocument line;
    line.setPlainText(QStringLiteral("T"));
    // One plain line sets the height, so markup in the text does not change it.
    const qreal height = line.size().height();

    QTextDocument document;
    document.setHtml(item.text);
    document.setTextWidth(item.rect.width());
    return QSize(int(document.idealWidth()), int(height));
}

#include "moc_HtmlDelegate.cpp"
