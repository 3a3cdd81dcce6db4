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

#include <QTextDocument>

#include "FuzzInput.h"

class QSyntaxHighlighter;

void InitializeHighlighterFuzzing();

// Runs one input through a highlighter already attached to document.
// maxBlockState: the largest block state the highlighter may leave on a line.
void RunHighlighterInput(QTextDocument& document, QSyntaxHighlighter& highlighter, FuzzInput& input, int maxBlockState);

// The whole body of a highlighter target: Highlighter on a fresh document.
template <class Highlighter>
int FuzzHighlighter(const uint8_t* data, size_t size, int maxBlockState)
{
    FuzzInput input(data, size);
    QTextDocument document;
    Highlighter highlighter(&document);
    RunHighlighterInput(document, highlighter, input, maxBlockState);
    return 0;
}

#define TE2_HIGHLIGHTER_FUZZ_TARGET(Highlighter, maxBlockState)                                                        \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                                 \
    {                                                                                                                  \
        InitializeHighlighterFuzzing();                                                                                \
        return 0;                                                                                                      \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                                            \
    {                                                                                                                  \
        return FuzzHighlighter<Highlighter>(data, size, maxBlockState);                                                \
    }
