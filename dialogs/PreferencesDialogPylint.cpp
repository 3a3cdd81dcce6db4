// The Pylint page's actions: choosing the pylint executable and the
// configuration file, and generating a default "pylintrc" in the user
// configuration folder.
#include "dialogs/PreferencesDialog.h"

#include <QLineEdit>
#include <optional>

#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "dialogs/DialogPrompts.h"
#include "dialogs/PreferencesDialogForm.h"
#include "dialogs/PylintRcGenerator.h"

namespace {

// Where the two choosers open, fixed at their first use in the process so that
// a later change of the settings does not move them.
std::optional<QString> ExecutableChooserStart;
std::optional<QString> ConfigChooserStart;

} // namespace

void PreferencesDialog::SelectPylintPath()
{
    if (!ExecutableChooserStart)
        ExecutableChooserStart = Settings.pylintPath;
    const QString chosen =
        CurrentPrompts().ChooseOpenFile(this, tr("Select pylint executable"), *ExecutableChooserStart);
    if (!chosen.isEmpty())
        form->pylintExecutablePathLE->setText(chosen);
}

void PreferencesDialog::SelectPylintConfigPath()
{
    if (!ConfigChooserStart)
        ConfigChooserStart = Settings.pylintConfigPath.isEmpty() ? GetUserConfigDir() : Settings.pylintConfigPath;
    const QString chosen = CurrentPrompts().ChooseOpenFile(this, tr("Select pylintrc"), *ConfigChooserStart);
    if (!chosen.isEmpty())
        form->pylintConfigPathLE->setText(chosen);
}

void PreferencesDialog::GeneratePylintConfig()
{
    if (const std::optional<QString> path = GeneratePylintrc(this))
        form->pylintConfigPathLE->setText(*path);
}
