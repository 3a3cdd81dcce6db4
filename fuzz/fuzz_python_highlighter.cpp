// Legacy Python highlighter (comment and four string rules) against any
// script text and one edit.
#include <QTextDocument>

#include "FuzzInput.h"
#include "HighlighterFuzz.h"
#include "language/PythonHighlighter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitializeHighlighterFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    QTextDocument document;
    PythonHighlighter highlighter(&document);
    RunHighlighterInput(document, highlighter, input, 4);
    return 0;
}
