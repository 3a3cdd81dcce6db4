#pragma once
// The search expression of the find bar and of find in files, made from the
// search text and its three options: the text is taken literally unless it is
// a regular expression, whole words puts a word boundary on both sides of
// every alternative, and case is ignored unless matchCase; no other pattern
// option is ever set. An empty text gives an expression with an empty
// pattern, which every host takes as "no search". A regular expression is
// passed on as typed: an invalid one stays invalid (errorString() tells why,
// its offset pointing into the text) and matches nothing.

#include <QRegularExpression>
#include <QString>

QRegularExpression BuildSearchRegex(const QString& text, bool matchCase, bool wholeWords, bool useRegularExpression);
