#pragma once
// Reference listings: a test writes what it found as text, one line per token,
// symbol or issue, and compares it whole with a file kept under tests/data/, so
// that a change in behaviour shows as a diff. A mismatch reports a unified diff
// of the file against the actual listing; run the tests with
// TE2_UPDATE_LISTINGS=1 and they rewrite the files instead, for review with git.

#include <QString>
#include <gtest/gtest.h>

// The absolute path of `relative` under tests/data/.
QString TestDataPath(const QString& relative);

// Whether `actual` equals the listing in `file`, line by line; a non-empty
// listing gets a final line break, as the files keep one.
::testing::AssertionResult MatchesReferenceListing(const QString& actual, const QString& file);

// A unified diff ("---", "+++", "@@" hunks with three lines of context) of
// `expected` against `actual`, both given as lines; empty when they are equal.
QString UnifiedDiff(const QStringList& expected, const QStringList& actual, const QString& expectedName,
                    const QString& actualName);
