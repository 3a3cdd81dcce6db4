/*
 * Runs a short and a long single-shot timer side by side; whichever ends first stops the other and
 * emits Due, so one burst of changes gives one signal.
 */
#include "mainwindow/AutosaveTimer.h"

AutosaveTimer::AutosaveTimer(QObject* parent) : QObject(parent)
{
    quiet.setSingleShot(true);
    maximum.setSingleShot(true);
    SetIntervals(DefaultQuietMs, DefaultMaximumMs);
    connect(&quiet, &QTimer::timeout, this, &AutosaveTimer::Fire);
    connect(&maximum, &QTimer::timeout, this, &AutosaveTimer::Fire);
}

void AutosaveTimer::SetIntervals(int quietMs, int maximumMs)
{
    quiet.setInterval(quietMs);
    maximum.setInterval(maximumMs);
}

void AutosaveTimer::Arm()
{
    quiet.start();
    // Starting it again would move the deadline with each change.
    if (!maximum.isActive())
        maximum.start();
}

bool AutosaveTimer::IsArmed() const { return quiet.isActive(); }

void AutosaveTimer::Fire()
{
    quiet.stop();
    maximum.stop();
    emit Due();
}
