/*
 * Sends the dialogs' questions to the installed prompts or, when there are none, to a QtPrompts
 * object that runs Qt's modal boxes. The choice is made anew on each CurrentPrompts call, so an
 * install takes effect from the next question.
 */
#include "dialogs/DialogPrompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

class QtPrompts : public DialogPrompts {
public:
    QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& folder) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder);
    }
    void Warn(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    }
    QColor ChooseColor(QWidget* parent, const QColor& initial, const QString& title) override
    {
        return QColorDialog::getColor(initial, parent, title, QColorDialog::DontUseNativeDialog);
    }
    QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        QMessageBox box(icon, title, text, buttons, parent);
        box.setDefaultButton(defaultButton);
        // For standard buttons exec returns the pressed button's own value as an int, so the cast
        // gives it back.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }
};

// Not owned: nothing here deletes it.
DialogPrompts* Installed = nullptr;

} // namespace

DialogPrompts& CurrentPrompts()
{
    // Made on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static QtPrompts qtPrompts;
    return Installed ? *Installed : qtPrompts;
}

// Passing the returned pointer back in later restores the earlier prompts, so installs can be
// nested.
DialogPrompts* InstallPrompts(DialogPrompts* prompts)
{
    DialogPrompts* previous = Installed;
    Installed = prompts;
    return previous;
}
