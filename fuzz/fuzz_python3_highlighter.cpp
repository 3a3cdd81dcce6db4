// Python 3 highlighter (its own string scan, f-string fields, states 1 to 8)
// against any script text and one edit.
#include "HighlighterFuzz.h"
#include "language/Python3Highlighter.h"

TE2_HIGHLIGHTER_FUZZ_TARGET(Python3Highlighter, 8)
