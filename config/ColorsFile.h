#pragma once
// "tolvaneEditor2_colors.ini": the current format of every colour item and the
// output highlight rules, kept from one run of Maya to the next.
//
// Groups: "main" ("version" = 1), "codeeditor" and "output" (one format string
// per colour key, in key-list order) and "customhighlighting" (rule i under
// the key "i"). A format string is "foreground,background,weight,italic,
// underline" with the colours as decimal 0xAARRGGBB values, 0 meaning no
// colour. A rule string is its nine fields joined by ";;;": name, foreground,
// background, foreground enabled, background enabled, match text, regular
// expression, whole line, enabled.

#include <QString>
#include <QTextCharFormat>

#include "config/OutputHighlightRule.h"

extern const QString ColorsFileName; // "tolvaneEditor2_colors.ini"

// The colours file in the user configuration folder, or empty.
QString GetColorsFilePath();

// Builds the built-in scheme and rules and overlays what the file holds.
void LoadColors();
// A failed write leaves the old file as it was and is reported.
void SaveColors();

QString CharFormatToString(const QTextCharFormat& format);
// Overlays a format string: a part that is 0 or no number leaves its property
// as it was. False unless the text is five numbers.
bool ParseCharFormat(QTextCharFormat& format, const QString& text);

QString OutputHighlightRuleToString(const OutputHighlightRule& rule);
// Appends the rule of a rule string to OutputHighlightRules: a colour that is
// no number is invalid, a flag is on when it is a number other than 0. A
// string that does not give nine fields is ignored. False unless the string
// was read whole.
bool ParseOutputHighlightRule(const QString& text);

// Numeric order of rule keys: "2" before "10"; a key that is no number counts as 0.
bool CompareNumericKeys(const QString& a, const QString& b);
