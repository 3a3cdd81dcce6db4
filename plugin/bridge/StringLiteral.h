#pragma once
// The one place where text is made safe to stand between the double quotes of a
// MEL or Python string literal. Every command the plug-in builds from outside
// text (file names, labels, user code, completion sources) goes through here.

#include <QString>

// Backslash doubled, line feed written as backslash + "n", double quote preceded
// by a backslash, in that order. MEL and Python read such a literal back as the
// original text.
QString EscapeStringLiteral(const QString& text);

// As EscapeStringLiteral, after turning each paragraph separator (U+2029, what
// QTextDocument gives for line breaks) into a line feed.
QString EscapeDocumentTextLiteral(const QString& text);
