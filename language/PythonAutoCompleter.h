#pragma once
// Completion of Python names through the parser module in Maya's interpreter.

#include "language/AutoCompleter.h"

class PythonAutoCompleter : public AutoCompleter {
    Q_OBJECT

public:
    explicit PythonAutoCompleter(QWidget* parent);
};
