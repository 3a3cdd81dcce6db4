// Legacy Python highlighter (comment and four string rules) against any
// script text and one edit.
#include "HighlighterFuzz.h"
#include "language/PythonHighlighter.h"

TE2_HIGHLIGHTER_FUZZ_TARGET(PythonHighlighter, 4)
