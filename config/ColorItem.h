#pragma once
// One entry of the colour scheme: its label in the preferences, the built-in
// format and the current one.

#include <QColor>
#include <QString>
#include <QTextCharFormat>

struct ColorItem {
    // What a lookup of an unknown key yields: "Not Set" with empty formats.
    ColorItem();
    // Brushes are set only for valid colours, so an invalid one lets the
    // widget's palette show through; weight, italic and underline are always set.
    ColorItem(const QString& label, const QColor& foreground, const QColor& background, bool isSyntaxItem,
              int fontWeight, bool italic, bool underline);

    QString label;
    QTextCharFormat defaultFormat;
    QTextCharFormat format;
    bool isSyntaxItem = false;
};
