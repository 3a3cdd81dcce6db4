#include "editor/CodeEditorErrorBarOverlay.h"

CodeEditorErrorBarOverlay::CodeEditorErrorBarOverlay(QWidget* parent) : QWidget(parent) {}

#include "moc_CodeEditorErrorBarOverlay.cpp"
