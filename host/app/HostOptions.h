#pragma once
// The command line of te2host.

#include <QString>
#include <QStringList>

struct HostOptions {
    bool batch = false;
    QString prefsDir;
    QStringList commands; // -c MEL, in order
    QString plugin; // empty: the plug-in of the build, when it exists
    QString screenshot;
    int quitAfterMs = -1;
};

// False (after printing why) when the command line is not understood.
bool ParseHostOptions(const QStringList& arguments, HostOptions& options);
