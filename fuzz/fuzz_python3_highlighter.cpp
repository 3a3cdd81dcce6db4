// Python 3 highlighter (its own string scan, f-string fields, states 1 to 8)
// against any script text and one edit.
#include <QTextDocument>

#include "FuzzInput.h"
#include "HighlighterFuzz.h"
#include "language/Python3Highlighter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitializeHighlighterFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    QTextDocument document;
    Python3Highlighter highlighter(&document);
    RunHighlighterInput(document, highlighter, input, 8);
    return 0;
}
