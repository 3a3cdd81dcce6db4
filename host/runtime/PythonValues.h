#pragma once
// Conversions between Python objects and MEL values. Python.h stays inside
// the runtime's own sources: its "slots" collides with Qt's keyword.

#include <Python.h>

#include <string>
#include <vector>

#include "mel/MelValue.h"
#include "runtime/PythonRuntime.h"

namespace te2host::detail {

// False with error set when the object is not of the wanted kind.
bool ToMelValue(PyObject* object, PythonWant want, te2::mel::MelValue& value, std::string& error);
// A command word from Python: lists and tuples expand, bools become 1 or 0.
void AppendWords(PyObject* object, std::vector<te2::mel::MelValue>& words);
// New reference.
PyObject* FromMelValue(const te2::mel::MelValue& value);

// The pending exception as an error message, its traceback as a stack trace.
void ReportPythonException();

} // namespace te2host::detail
