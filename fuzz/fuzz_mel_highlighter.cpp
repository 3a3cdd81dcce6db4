// MEL highlighter (comments, strings, block comments) against any script
// text and one edit.
#include "HighlighterFuzz.h"
#include "language/MelHighlighter.h"

TE2_HIGHLIGHTER_FUZZ_TARGET(MelHighlighter, 2)
