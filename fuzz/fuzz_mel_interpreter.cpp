// The stand-in's MEL interpreter: any text parsed and run, with display on or
// off, against a host with no file, plug-in or Python access. The two
// built-ins that reach outside the process by themselves, source (reads
// files) and putenv (changes this process's environment), are kept out by
// skipping every input that names them; the script path points at an empty
// folder in case a name is built at run time. Inputs that loop for ever are
// MEL's own behaviour, not a fault: scripts/fuzz runs this target with
// timeouts ignored (fuzz_mel_interpreter.options).
#include <cstdlib>
#include <string>

#include <QTemporaryDir>

#include "FuzzInput.h"
#include "MelSandboxHost.h"
#include "mel/Interpreter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir emptyScriptDir;
    setenv("MAYA_SCRIPT_PATH", emptyScriptDir.path().toLocal8Bit().constData(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const std::string text = input.Bytes().toStdString();
    if (text.find("source") != std::string::npos || text.find("putenv") != std::string::npos)
        return 0;
    MelSandboxHost host;
    te2::mel::Interpreter interpreter(host);
    te2::mel::MelValue result;
    interpreter.Execute(text, result, input.Number(2) == 1);
    return 0;
}
