/*
 * Gives Python code a way into the runtime through a table of C functions that parse their
 * arguments, call the runtime and convert the answer back to Python objects. Commands and MEL run
 * at once in the calling thread, after Python's buffered output has been flushed, and failures
 * come back as a RuntimeError. Deferred work goes to the idle queue instead, crossing to the main
 * thread through Qt's event loop when needed. The functions are entered with the GIL held, while
 * queued calls have to take it themselves.
 */
#include "runtime/PythonHostModule.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <maya/MCommandMessage.h>

#include "runtime/PythonValues.h"
#include "runtime/Runtime.h"
#include "runtime/ScriptRunner.h"
#include "runtime/api/StandInAccess.h"

namespace te2host::detail {

using te2::mel::MelValue;

namespace {

PyObject* Write(PyObject*, PyObject* args)
{
    const char* text = nullptr;
    if (!PyArg_ParseTuple(args, "s", &text))
        return nullptr;
    // An empty string reports nothing, so no blank message is produced.
    if (*text)
        Runtime::Get().output.Report(MCommandMessage::kDisplay, text);
    Py_RETURN_NONE;
}

PyObject* HasCommand(PyObject*, PyObject* args)
{
    const char* name = nullptr;
    if (!PyArg_ParseTuple(args, "s", &name))
        return nullptr;
    return PyBool_FromLong(Runtime::Get().commands.HasCommand(name));
}

PyObject* CommandNames(PyObject*, PyObject*)
{
    return FromMelValue(MelValue::FromStringArray(Runtime::Get().commands.CommandNames()));
}

// A value whose truth test raises counts as false. The exception is cleared because the callers go
// on making Python calls.
bool Truthy(PyObject* value)
{
    const int t = PyObject_IsTrue(value);
    if (t < 0)
        PyErr_Clear();
    return t > 0;
}

// Keyword arguments become flags as Maya's Python commands make them: a flag
// without arguments (and, in query mode or for a command without a syntax,
// any flag given True) appears alone when its value is true; otherwise it is
// followed by its value (a list: its items).
void AppendFlags(const std::string& command, PyObject* kwargs, std::vector<MelValue>& words)
{
    if (!kwargs || !PyDict_Check(kwargs))
        return;
    const std::optional<MSyntax> syntax = Runtime::Get().commands.SyntaxOf(command);
    // The mode is settled in a pass of its own, so the result does not depend on whether q comes
    // before or after the other keywords.
    bool query = false;
    for (const char* mode : {"q", "query"})
        if (PyObject* v = PyDict_GetItemString(kwargs, mode))
            query = query || Truthy(v);
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    Py_ssize_t at = 0;
    while (PyDict_Next(kwargs, &at, &key, &value)) {
        const char* name = PyUnicode_AsUTF8(key);
        if (!name)
            continue;
        const std::string flagName = name;
        const StandInAccess::SyntaxFlag* flag = syntax ? StandInAccess::FindFlag(*syntax, flagName) : nullptr;
        const bool isMode = flagName == "q" || flagName == "query" || flagName == "e" || flagName == "edit";
        const bool isBool = PyBool_Check(value);
        // With no syntax known, w=200 gives "-w" 200, v=True gives "-v" and v=False gives nothing.
        // With a syntax where v takes an argument, v=False outside query mode gives "-v" 0,
        // because the false value is then real data.
        const bool flagOnly =
            (flag && flag->argTypes.empty()) || (isBool && (isMode || !flag || (query && !flag->queryWithFullArgs)));
        if (flagOnly) {
            if (Truthy(value))
                words.push_back(MelValue::FromString("-" + flagName));
            continue;
        }
        words.push_back(MelValue::FromString("-" + flagName));
        // None or an empty list adds no word here, which leaves the flag name standing alone.
        AppendWords(value, words);
    }
}

PyObject* Command(PyObject*, PyObject* args)
{
    const char* name = nullptr;
    PyObject* positional = nullptr;
    PyObject* kwargs = nullptr;
    if (!PyArg_ParseTuple(args, "sOO", &name, &positional, &kwargs))
        return nullptr;
    if (!CheckMainThread("maya.cmds")) {
        PyErr_SetString(PyExc_RuntimeError, "maya.cmds may only be used on the main thread");
        return nullptr;
    }
    // Text printed before this call must reach the output ahead of whatever the command reports.
    FlushPythonOutput();
    // Positional words come first and flags after them, in the order the keywords were passed.
    std::vector<MelValue> words;
    AppendWords(positional, words);
    AppendFlags(name, kwargs, words);
    MelValue result;
    bool hasResult = false;
    bool ok = false;
    std::string errors;
    std::vector<std::string> held;
    {
        // The inner scope ends the capture before the held errors are shown or an exception is
        // raised, so its text and held errors are copied out first.
        ErrorCapture capture;
        ok = Runtime::Get().commands.Run(name, words, result, hasResult);
        errors = capture.Text();
        held = capture.Held();
    }
    if (!ok) {
        // The captured text becomes the exception's message. Without text, a command named foo
        // gives "foo failed".
        PyErr_SetString(PyExc_RuntimeError, errors.empty() ? (std::string(name) + " failed").c_str() : errors.c_str());
        return nullptr;
    }
    ShowHeldErrors(held);
    if (!hasResult)
        Py_RETURN_NONE;
    return FromMelValue(result);
}

PyObject* MelEval(PyObject*, PyObject* args)
{
    const char* code = nullptr;
    if (!PyArg_ParseTuple(args, "s", &code))
        return nullptr;
    FlushPythonOutput();
    MelValue result;
    bool hasResult = false;
    if (!RunMel(code, false, false, &result, &hasResult, "maya.mel.eval")) {
        PyErr_SetString(PyExc_RuntimeError, "Error occurred during execution of MEL script");
        return nullptr;
    }
    if (!hasResult)
        Py_RETURN_NONE;
    return FromMelValue(result);
}

// Runs on the main thread's idle queue; may be called from any thread.
void QueueOnMainThread(std::function<void()> call)
{
    // On the main thread the call is still queued rather than run, so the caller returns before it
    // starts. From another thread it takes two steps: a queued Qt event, then the idle queue.
    if (OnMainThread()) {
        Runtime::Get().idle.Enqueue(std::move(call));
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [call] { Runtime::Get().idle.Enqueue(call); }, Qt::QueuedConnection);
}

PyObject* ExecuteDeferred(PyObject*, PyObject* args)
{
    PyObject* target = nullptr;
    PyObject* callArgs = nullptr;
    PyObject* callKwargs = nullptr;
    if (!PyArg_ParseTuple(args, "OOO", &target, &callArgs, &callKwargs))
        return nullptr;
    if (PyUnicode_Check(target)) {
        const std::string code = PyUnicode_AsUTF8(target);
        // Source text is copied into a std::string, so this path holds no Python references while
        // it waits.
        if (OnMainThread())
            RunPythonOnIdle(code, false, "maya.utils.executeDeferred");
        else if (QCoreApplication::instance())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [code] { RunPythonOnIdle(code, false, "maya.utils.executeDeferred"); },
                Qt::QueuedConnection);
        Py_RETURN_NONE;
    }
    if (!PyCallable_Check(target)) {
        PyErr_SetString(PyExc_TypeError, "executeDeferred needs a callable or a string of Python code");
        return nullptr;
    }
    // The argument tuple only lends these objects. The queued lambda copies bare pointers, so it
    // needs references of its own, which it gives back after its single run.
    Py_INCREF(target);
    Py_INCREF(callArgs);
    Py_XINCREF(callKwargs);
    QueueOnMainThread([target, callArgs, callKwargs] {
        // The idle queue may run this long after the Python caller returned, so the GIL is taken
        // here and held until the references are dropped.
        PyGILState_STATE state = PyGILState_Ensure();
        // PyObject_Call accepts a dict or null for keywords, so None is turned into null.
        PyObject* value = PyObject_Call(target, callArgs, callKwargs == Py_None ? nullptr : callKwargs);
        if (value)
            Py_DECREF(value);
        else
            ReportPythonException();
        FlushPythonOutput();
        Py_DECREF(target);
        Py_DECREF(callArgs);
        Py_XDECREF(callKwargs);
        PyGILState_Release(state);
    });
    Py_RETURN_NONE;
}

PyMethodDef methods[] = {
    {"write", Write, METH_VARARGS, "Reports text as a display message."},
    {"has_command", HasCommand, METH_VARARGS, "Whether a command of that name exists."},
    {"command_names", CommandNames, METH_NOARGS, "The names of every command."},
    {"command", Command, METH_VARARGS, "Runs a command with positional words and flags."},
    {"mel_eval", MelEval, METH_VARARGS, "Runs MEL and returns its result."},
    {"execute_deferred", ExecuteDeferred, METH_VARARGS, "Queues code or a call on the idle queue."},
    {nullptr, nullptr, 0, nullptr},
};

// The size -1 tells Python that the module keeps its state in globals and does not support
// sub-interpreters.
PyModuleDef moduleDef = {
    PyModuleDef_HEAD_INIT, "_te2host", "The stand-in Maya's runtime.", -1, methods, nullptr, nullptr, nullptr, nullptr};

} // namespace

// Returns a new reference, or null with an exception set. PythonRuntime::Initialize registers it
// before the interpreter starts.
PyObject* InitHostModule() { return PyModule_Create(&moduleDef); }

} // namespace te2host::detail
