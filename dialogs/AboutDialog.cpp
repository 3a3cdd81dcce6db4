/*
 * Builds the form, then puts the product's name and version in place of its generic texts.
 */
#include "dialogs/AboutDialog.h"

#include <QLabel>
#include <QTextEdit>

#include "config/SharedState.h"
#include "dialogs/AboutDialogForm.h"

namespace {

const QString DisplayName = QStringLiteral("Tolvane Editor 2");
const QString Placeholder = QStringLiteral("Application Name");

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), form(std::make_unique<AboutDialogForm>())
{
    // SetupUi has to run first: it creates the labels and sets the texts the lines below read and
    // replace.
    form->SetupUi(this);
    setWindowTitle(tr("About ") + DisplayName);
    form->titleLabel->setText(form->titleLabel->text().replace(Placeholder, DisplayName));
    form->versionNumberLabel->setText(QString::fromLatin1(PluginVersion));
    form->textEdit->setHtml(form->textEdit->toHtml().replace(Placeholder, DisplayName));
}

// Defined here, where AboutDialogForm is a complete type, as the unique_ptr needs that to delete
// it.
AboutDialog::~AboutDialog() = default;

#include "moc_AboutDialog.cpp"
