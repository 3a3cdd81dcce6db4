#pragma once
// Maya's embedded Python 3.11: one interpreter per process, one __main__
// namespace for every call, output and exceptions reported as Maya does.

#include <string>

#include "mel/MelValue.h"

namespace te2host::detail {

// What a call wants back. Statements runs with exec; the typed wants evaluate
// an expression and convert its value, failing on any other type; MelResult
// is MEL's python(): an expression's value converted to MEL, else "".
enum class PythonWant { Statements, Int, Double, String, StringArray, IntArray, DoubleArray, MelResult };

class PythonRuntime {
public:
    static void Initialize();
    static bool IsInitialized();
    static bool Run(const std::string& code, PythonWant want, te2::mel::MelValue* result, bool display);
    // Empties __main__ (apart from its builtins) for the next stand-in.
    static void ResetMainNamespace();
};

} // namespace te2host::detail
