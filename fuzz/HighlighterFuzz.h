#pragma once
// What the three highlighter targets share. Set-up, once per process: the
// offscreen application (EnsureApplication), the built-in colour scheme and
// the word lists Maya would give (Python keywords and builtins,
// MEL commands), so no host is needed. One run: the input becomes a document
// that is highlighted whole, then one edit at a position steered by the input
// is made and rehighlighted; the block data of every line is checked after
// both.

#include <cstddef>
#include <cstdint>

class QSyntaxHighlighter;
class QTextDocument;
class FuzzInput;

void InitializeHighlighterFuzzing();

// Runs one input through a highlighter already attached to document.
// maxBlockState: the largest block state the highlighter may leave on a line.
void RunHighlighterInput(QTextDocument& document, QSyntaxHighlighter& highlighter, FuzzInput& input,
                         int maxBlockState);
