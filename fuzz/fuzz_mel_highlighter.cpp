// MEL highlighter (comments, strings, block comments) against any script
// text and one edit.
#include <QTextDocument>

#include "FuzzInput.h"
#include "HighlighterFuzz.h"
#include "language/MelHighlighter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitializeHighlighterFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    QTextDocument document;
    MelHighlighter highlighter(&document);
    RunHighlighterInput(document, highlighter, input, 2);
    return 0;
}
