/*
 * Runs each dialog through its own exec(), using one shared object created on first use.
 */
#include "mainwindow/WindowPrompts.h"

#include <QDialog>

namespace {

class ModalWindowPrompts : public WindowPrompts {
public:
    int RunDialog(QDialog* dialog) override { return dialog->exec(); }
};

} // namespace

WindowPrompts& StandardWindowPrompts()
{
    static ModalWindowPrompts prompts;
    return prompts;
}
