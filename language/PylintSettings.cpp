/*
 * Fills the snapshot field by field from the global Settings; an option added to the struct must
 * be copied here too, or requests see its default.
 */
#include "language/PylintSettings.h"

#include "config/Settings.h"

PylintSettings PylintSettings::ReadCurrent()
{
    PylintSettings snapshot;
    snapshot.pylintEnabled = Settings.pylintEnabled;
    snapshot.pylintPath = Settings.pylintPath;
    snapshot.pylintUseMinimalCheckers = Settings.pylintUseMinimalCheckers;
    snapshot.pylintConfigPath = Settings.pylintConfigPath;
    snapshot.pylintPythonHomePath = Settings.pylintPythonHomePath;
    snapshot.pylintShowErrors = Settings.pylintShowErrors;
    return snapshot;
}
