#pragma once
// Two highlightings of one text compared: the format of every character, the
// state of every line and everything its block data answers.

#include <QPlainTextDocumentLayout>
#include <QSyntaxHighlighter>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using MakeHighlighter = std::function<std::unique_ptr<QSyntaxHighlighter>(QTextDocument*)>;

// A document as the editor holds it (a plain-text layout), highlighted whole.
// With whitespace shown its blanks keep the whitespace colour everywhere.
struct HighlightedDocument {
    HighlightedDocument(const QString& text, const MakeHighlighter& make, bool whitespaceShown = true);
    // Lets the highlighting that follows an edit finish.
    void Settle();

    QTextDocument document;
    std::unique_ptr<QSyntaxHighlighter> highlighter;
};

// Every line of the same text with the same formats, state and block data;
// the first differences are described. With blanksDrawnAlike a blank may
// have another format than expected as long as it draws the same: the same
// background, no line drawn through or under it, and a font that gives it the
// same room (its colour does not show while whitespace is not drawn).
::testing::AssertionResult SameHighlighting(const QTextDocument& actual, const QTextDocument& expected,
                                            bool blanksDrawnAlike = false);
