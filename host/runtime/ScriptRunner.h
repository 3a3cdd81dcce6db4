#pragma once
// The road of every MEL and Python string into the stand-in: main-thread
// check, recorder, canned answers and forced failures, echo, the run itself
// and the result message.

#include <string>

#include "mel/MelValue.h"
#include "runtime/PythonRuntime.h"

namespace te2host::detail {

// MEL: result and hasResult may be null.
bool RunMel(const std::string& code, bool display, bool undo, te2::mel::MelValue* result, bool* hasResult,
            const char* api);
bool RunMelOnIdle(const std::string& code, bool display, const char* api);
bool RunPython(const std::string& code, bool display, bool undo, PythonWant want, te2::mel::MelValue* result,
               const char* api);
bool RunPythonOnIdle(const std::string& code, bool display, const char* api);
bool SourceMelFile(const std::string& path);

// The history echo of a MEL call: the code ending with ";\n".
std::string MelEcho(const std::string& code);

} // namespace te2host::detail
