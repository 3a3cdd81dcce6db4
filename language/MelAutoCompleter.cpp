#include "language/MelAutoCompleter.h"

MelAutoCompleter::MelAutoCompleter(QWidget* parent) : AutoCompleter(parent) {}

#include "moc_MelAutoCompleter.cpp"
