// MEL outline parser: procedures, global variables, comments and to-do notes
// of any text.
#include <QString>

#include "FuzzInput.h"
#include "ParserFuzz.h"
#include "language/MelParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    MelParser parser;
    RunParserInput(parser, input, QStringLiteral("/fuzz/script.mel"));
    return 0;
}
