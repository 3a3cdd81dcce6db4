#include "plugin/OutputRelay.h"

#include "mainwindow/TolvaneEditor.h"

void OutputRelay::Attach(TolvaneEditor* window)
{
    connect(this, &OutputRelay::OutputSent, window, &TolvaneEditor::AppendToOutputRequested);
}

void OutputRelay::Send(const QString& text, int messageType) { emit OutputSent(text, messageType); }

// Compiled here rather than in the library-wide moc unit (see TolvaneEditor.cpp).
#include "moc_OutputRelay.cpp"
