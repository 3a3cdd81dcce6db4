#pragma once
// The dialogs the editor window runs, behind one replaceable interface: the
// standard one runs them modally, a test installs its own that answers from a
// table (and can look at the dialog before answering).

class QDialog;

class WindowPrompts {
public:
    virtual ~WindowPrompts() = default;

    // Runs the dialog modally; the QDialog::DialogCode it ended with.
    virtual int RunDialog(QDialog* dialog) = 0;
};

// The standard prompts: Qt's modal loop.
WindowPrompts& StandardWindowPrompts();
