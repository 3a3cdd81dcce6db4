// The stand-in's MEL interpreter: any text parsed and run, with display on or
// off, against a host with no file, plug-in or Python access. The two
// built-ins that reach outside the process by themselves, source (reads
// files) and putenv (changes this process's environment), are kept out by
// skipping every input that names them; the script path points at an empty
// folder in case a name is built at run time. Inputs that loop for ever are
// MEL's own behaviour, not a fault: scripts/fuzz runs this target with
// timeouts ignored (fuzz_mel_interpreter.options).
//
// Known open fault: the interpreter recurses without bound, in the parser on
// nested brackets and statements and in the evaluator on long operator
// chains, so a text of a few thousand nested levels overflows the stack.
// tests/regressions/mel_interpreter_regression.cpp reproduces it; until it is
// mended, inputs longer than KnownFaultLength or nesting brackets deeper than
// KnownFaultDepth are skipped here so the run looks for other faults.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <QTemporaryDir>

#include "FuzzInput.h"
#include "MelSandboxHost.h"
#include "mel/Interpreter.h"

namespace
{
const size_t KnownFaultLength = 4096;
const int KnownFaultDepth = 500;

// Deepest nesting of (), [] and {}, strings included: an upper bound is enough.
int BracketDepth(const std::string& text)
{
    int depth = 0, deepest = 0;
    for (char c : text) {
        if (c == '(' || c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ')' || c == ']' || c == '}')
            depth = std::max(0, depth - 1);
    }
    return deepest;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir emptyScriptDir;
    setenv("MAYA_SCRIPT_PATH", emptyScriptDir.path().toLocal8Bit().constData(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > KnownFaultLength)
        return 0;
    FuzzInput input(data, size);
    const std::string text = input.Bytes().toStdString();
    if (text.find("source") != std::string::npos || text.find("putenv") != std::string::npos ||
        BracketDepth(text) > KnownFaultDepth)
        return 0;
    MelSandboxHost host;
    te2::mel::Interpreter interpreter(host);
    te2::mel::MelValue result;
    interpreter.Execute(text, result, input.Number(2) == 1);
    return 0;
}
