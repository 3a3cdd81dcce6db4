#pragma once
// What indents a line and what trailing white space is made of: a space or a
// tab, never a line break.

#include <QChar>

inline bool IsBlank(QChar ch) { return ch == QLatin1Char(' ') || ch == QLatin1Char('\t'); }
