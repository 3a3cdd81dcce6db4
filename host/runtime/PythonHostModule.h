#pragma once
// The built-in module "_te2host" through which the stand-in's maya package
// reaches the runtime: output streams, commands, MEL and the idle queue.

#include <Python.h>

namespace te2host::detail {

PyObject* InitHostModule();

} // namespace te2host::detail
