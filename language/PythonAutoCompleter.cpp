#include "language/PythonAutoCompleter.h"

PythonAutoCompleter::PythonAutoCompleter(QWidget* parent) : AutoCompleter(parent) {}

#include "moc_PythonAutoCompleter.cpp"
