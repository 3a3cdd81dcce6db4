// Python outline parser: imports, definitions, brackets, strings and
// indentation of any text.
#include <QString>

#include "FuzzInput.h"
#include "ParserFuzz.h"
#include "language/PythonParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    PythonParser parser;
    RunParserInput(parser, input, QStringLiteral("/fuzz/script.py"));
    return 0;
}
