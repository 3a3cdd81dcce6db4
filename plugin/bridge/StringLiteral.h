#pragma once
// The one place where text is made safe to stand between the double quotes of a
// MEL or Python string literal. Every command the plug-in builds from outside
// text (file names, labels, user code, completion sources) goes through here.
//
// Both languages read back: a backslash doubled, a line feed as backslash + "n",
// a carriage return as backslash + "r" (a raw one ends a Python literal), and a
// double quote preceded by a backslash. Every other character, U+2028 and
// U+2029 included, stays as it is. A NUL would cut the command where Maya
// takes it as a C string: Python gets it as backslash + "x00", while MEL has no
// escape for it, so text holding one has no MEL literal and the call it was
// meant for must not be made.

#include <optional>

#include <QString>

QString EscapePythonStringLiteral(const QString& text);

// Empty when the text holds a NUL.
std::optional<QString> EscapeMelStringLiteral(const QString& text);
