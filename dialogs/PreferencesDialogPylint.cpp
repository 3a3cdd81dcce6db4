// The Pylint page's actions: choosing the pylint executable and the
// configuration file, and generating a default "pylintrc" in the user
// configuration folder.
#include "dialogs/PreferencesDialog.h"

void PreferencesDialog::SelectPylintPath() {}

void PreferencesDialog::SelectPylintConfigPath() {}

void PreferencesDialog::GeneratePylintConfig() {}
