#pragma once
// Completion of MEL commands, run-time commands and procedures.

#include "language/AutoCompleter.h"

class MelAutoCompleter : public AutoCompleter {
    Q_OBJECT

public:
    explicit MelAutoCompleter(QWidget* parent);
};
