/*
 * Builds a colour entry's built-in format from separate colour and font settings, then starts the
 * current format as a copy of it.
 */
#include "config/ColorItem.h"

#include <QBrush>

ColorItem::ColorItem() : label(QStringLiteral("Not Set")) {}

ColorItem::ColorItem(const QString& label, const QColor& foreground, const QColor& background, bool isSyntaxItem,
                     int fontWeight, bool italic, bool underline)
    : label(label), isSyntaxItem(isSyntaxItem)
{
    if (foreground.isValid())
        defaultFormat.setForeground(QBrush(foreground));
    if (background.isValid())
        defaultFormat.setBackground(QBrush(background));
    defaultFormat.setFontWeight(fontWeight);
    defaultFormat.setFontItalic(italic);
    defaultFormat.setUnderlineStyle(underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    // Copied last, so that the current format starts with every property set above.
    format = defaultFormat;
}
