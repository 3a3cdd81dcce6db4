#include "dialogs/DialogPrompts.h"

#include <QColorDialog>
#include <QMessageBox>

namespace {

class QtPrompts : public DialogPrompts {
public:
    void Warn(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    }
    QColor ChooseColor(QWidget* parent, const QColor& initial, const QString& title) override
    {
        return QColorDialog::getColor(initial, parent, title, QColorDialog::DontUseNativeDialog);
    }
};

DialogPrompts* Installed = nullptr;

} // namespace

DialogPrompts& CurrentPrompts()
{
    static QtPrompts qtPrompts;
    return Installed ? *Installed : qtPrompts;
}

DialogPrompts* InstallPrompts(DialogPrompts* prompts)
{
    DialogPrompts* previous = Installed;
    Installed = prompts;
    return previous;
}
