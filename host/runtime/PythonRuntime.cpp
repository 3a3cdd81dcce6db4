/*
 * Starts the embedded interpreter, runs code in the shared __main__ namespace, and turns results
 * and exceptions into messages on the output router. Initialize has to succeed first, and it ends
 * by releasing the GIL, so Run and ResetMainNamespace take it again. The free functions that flush
 * output or report exceptions expect their caller to hold it. Formatting and flushing are done by
 * the Python startup module, and when that is null the code falls back to plainer behaviour.
 */
#include "runtime/PythonValues.h"

#include <cstdio>

#include <maya/MCommandMessage.h>

#include "runtime/PythonHostModule.h"
#include "runtime/Runtime.h"

namespace te2host::detail {

using te2::mel::MelValue;

namespace {

bool initialized = false;
PyObject* startupModule = nullptr; // "_te2host_startup", kept for the process
const char* const ConsoleFileName = "<maya console>";

// Holds the GIL for a scope. PyGILState_Ensure nests, so a thread that already holds it may create
// another. Copying is disabled because each Ensure needs exactly one Release.
class Gil {
public:
    Gil() : state(PyGILState_Ensure()) {}
    ~Gil() { PyGILState_Release(state); }
    Gil(const Gil&) = delete;
    Gil& operator=(const Gil&) = delete;

private:
    PyGILState_STATE state;
};

void Report(int type, const std::string& text) { Runtime::Get().output.Report(type, text); }

} // namespace

void FlushPythonOutput()
{
    if (!startupModule)
        return;
    // Python code must not be called with an exception set, so the pending one is taken out and
    // put back. An error raised by the flush itself is dropped and does not replace it.
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback); // keeps a pending exception for its report
    PyObject* done = PyObject_CallMethod(startupModule, "flush_output", nullptr);
    if (!done)
        PyErr_Clear();
    Py_XDECREF(done);
    PyErr_Restore(type, value, traceback);
}

void ReportPythonException()
{
    // Output printed before the exception is reported first, so the messages keep the order in
    // which things happened.
    FlushPythonOutput();
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    // A fetched value may still be a bare argument or null. The formatter receives only the value,
    // so it has to be a real exception instance carrying its traceback.
    PyErr_NormalizeException(&type, &value, &traceback);
    if (value && traceback)
        PyException_SetTraceback(value, traceback);
    PyObject* parts =
        startupModule && value ? PyObject_CallMethod(startupModule, "format_exception", "O", value) : nullptr;
    if (parts && PyTuple_Check(parts) && PyTuple_GET_SIZE(parts) == 2) {
        // Both strings belong to the tuple's items, so parts is released only after they have been
        // reported.
        const char* message = PyUnicode_AsUTF8(PyTuple_GET_ITEM(parts, 0));
        const char* trace = PyUnicode_AsUTF8(PyTuple_GET_ITEM(parts, 1));
        Report(MCommandMessage::kError, message ? message : "Python error");
        if (trace && *trace)
            Report(MCommandMessage::kStackTrace, trace);
    } else {
        PyErr_Clear();
        Report(MCommandMessage::kError, "Python error");
    }
    Py_XDECREF(parts);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
}

namespace {

void ReportResult(PyObject* value)
{
    FlushPythonOutput();
    // An expression that gives None shows no result line, as in Python's own console.
    if (value == Py_None || !startupModule)
        return;
    PyObject* text = PyObject_CallMethod(startupModule, "result_text", "O", value);
    const char* utf8 = text ? PyUnicode_AsUTF8(text) : nullptr;
    if (utf8)
        Report(MCommandMessage::kResult, utf8);
    else
        PyErr_Clear();
    Py_XDECREF(text);
}

// Borrowed reference, which callers must not release. It serves as both globals and locals, so a
// name set by one call is visible to the next.
PyObject* MainDict() { return PyModule_GetDict(PyImport_AddModule("__main__")); }

// New reference to the value of an expression, or null when the code is not
// one expression (no error left pending).
PyObject* EvaluateIfExpression(const std::string& code, bool& isExpression)
{
    PyObject* compiled = Py_CompileString(code.c_str(), ConsoleFileName, Py_eval_input);
    // True with a null return means the expression compiled but raised, and that exception is
    // still pending for the caller to report.
    isExpression = compiled != nullptr;
    if (!compiled) {
        PyErr_Clear();
        return nullptr;
    }
    PyObject* value = PyEval_EvalCode(compiled, MainDict(), MainDict());
    Py_DECREF(compiled);
    return value;
}

// New reference to what the code gives when compiled in mode and run in
// __main__, or null after reporting the exception.
PyObject* CompileAndRun(const std::string& code, int mode)
{
    PyObject* compiled = Py_CompileString(code.c_str(), ConsoleFileName, mode);
    if (!compiled) {
        ReportPythonException();
        return nullptr;
    }
    PyObject* value = PyEval_EvalCode(compiled, MainDict(), MainDict());
    Py_DECREF(compiled);
    if (!value)
        ReportPythonException();
    return value;
}

bool Exec(const std::string& code)
{
    PyObject* value = CompileAndRun(code, Py_file_input);
    Py_XDECREF(value);
    return value != nullptr;
}

} // namespace

void PythonRuntime::Initialize()
{
    if (initialized)
        return;
    // Built-in modules can be added to the table only before the interpreter is initialised.
    PyImport_AppendInittab("_te2host", &InitHostModule);
    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    // Signal handling stays with the host process, and Python does not read the host's command
    // line.
    config.install_signal_handlers = 0;
    config.parse_argv = 0;
    config.buffered_stdio = 0;
    // Debian's interpreter decides the prefix and so the standard library.
    PyConfig_SetBytesString(&config, &config.program_name, TE2_PYTHON_EXECUTABLE);
    const PyStatus status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status)) {
        std::fprintf(stderr, "te2host: Python failed to start: %s\n", status.err_msg ? status.err_msg : "");
        // The flag stays false, so Run answers with "Python is not available." instead of touching
        // an interpreter that did not start.
        return;
    }
    PyObject* path = PySys_GetObject("path");
    PyObject* packageDir = PyUnicode_FromString(TE2_HOST_PYTHON_DIR);
    // Index 0 puts the host's own package directory ahead of the other entries. The list takes its
    // own reference, so the local one is released.
    PyList_Insert(path, 0, packageDir);
    Py_DECREF(packageDir);
    startupModule = PyImport_ImportModule("_te2host_startup");
    if (!startupModule)
        PyErr_Print();
    initialized = true;
    // Other Python threads run while the stand-in waits for events.
    PyEval_SaveThread();
}

bool PythonRuntime::IsInitialized() { return initialized; }

namespace {

// Flushes Python's unfinished output lines when a call ends, however it ends.
class FlushAtEnd {
public:
    ~FlushAtEnd() { FlushPythonOutput(); }
};

} // namespace

bool PythonRuntime::Run(const std::string& code, PythonWant want, MelValue* result, bool display)
{
    if (!initialized) {
        Report(MCommandMessage::kError, "Python is not available.");
        return false;
    }
    // Destructors run in reverse order, so the flush declared after the lock still happens with
    // the GIL held. Swapping these two lines would flush without it.
    Gil gil;
    FlushAtEnd flush;
    if (want == PythonWant::Statements || want == PythonWant::MelResult) {
        bool isExpression = false;
        // Evaluation is tried only when someone needs the value. For MelResult, "1 + 2" gives 3,
        // while "x = 3" is no expression and goes on to Exec with the result "". A syntax error
        // fails here silently and is reported by Exec's own compile.
        if (display || want == PythonWant::MelResult) {
            PyObject* value = EvaluateIfExpression(code, isExpression);
            if (isExpression) {
                if (!value) {
                    ReportPythonException();
                    return false;
                }
                if (display)
                    ReportResult(value);
                if (result) {
                    // Both wants reaching this point use the generic conversion, which never
                    // fails, so there is no error text to report.
                    std::string ignored;
                    ToMelValue(value, want, *result, ignored);
                }
                Py_DECREF(value);
                return true;
            }
        }
        if (result)
            *result = MelValue::FromString(std::string());
        return Exec(code);
    }
    PyObject* value = CompileAndRun(code, Py_eval_input);
    if (!value)
        return false;
    if (display)
        ReportResult(value);
    // Converting into a local leaves the caller's result untouched when the type does not match.
    MelValue converted;
    std::string error;
    const bool ok = ToMelValue(value, want, converted, error);
    Py_DECREF(value);
    if (!ok) {
        Report(MCommandMessage::kError, error);
        return false;
    }
    if (result)
        *result = converted;
    return true;
}

void PythonRuntime::ResetMainNamespace()
{
    if (!initialized)
        return;
    Gil gil;
    PyObject* dict = MainDict();
    // PyDict_Keys returns a separate list, so entries can be deleted from the dict during the
    // loop.
    PyObject* keys = PyDict_Keys(dict);
    const Py_ssize_t n = PyList_GET_SIZE(keys);
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* key = PyList_GET_ITEM(keys, i);
        const char* name = PyUnicode_AsUTF8(key);
        // Tests only the start of the name: "__name__" stays, and "_x" and "x" go.
        if (name && std::string(name).rfind("__", 0) != 0)
            PyDict_DelItem(dict, key);
    }
    Py_DECREF(keys);
    PyErr_Clear();
}

} // namespace te2host::detail
