#pragma once
// The pylint options one request runs with, copied from the process-wide
// Settings on the user-interface thread and sent along with the request, so
// that the worker thread never reads Settings while the preferences write it.

#include <QMetaType>
#include <QString>

struct PylintSettings {
    bool pylintEnabled = false;
    QString pylintPath; // the pylint executable
    bool pylintUseMinimalCheckers = true;
    QString pylintConfigPath; // a pylintrc file, used without minimal checkers
    QString pylintPythonHomePath; // PYTHONHOME of the run; empty inherits it
    bool pylintShowErrors = false; // report what pylint writes to standard error

    // Call on the user-interface thread.
    static PylintSettings ReadCurrent();
};

Q_DECLARE_METATYPE(PylintSettings)
