#pragma once
// A PNG of every visible top-level window, placed as on the screen.

#include <QString>

bool WriteScreenshot(const QString& path);
