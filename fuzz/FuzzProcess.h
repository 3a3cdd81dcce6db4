#pragma once
// Process set-up shared by the targets: the offscreen application, and the
// stand-in Maya for the targets that read files through the real loaders.

class QString;

// Creates an offscreen QApplication unless one runs already (the replay tests
// have their own). A QApplication, not a QGuiApplication: the stand-in
// runtime the plug-in links creates widgets.
void EnsureApplication();

// Starts the stand-in Maya once, with a fresh temporary prefs folder, so that
// the loaders find their files in its "tolvaneEditor2" folder.
void EnsureStandIn();

// Writes bytes to path, replacing the file; aborts when it cannot.
void WriteFuzzFile(const QString& path, const char* data, long long size);

// Forgets what the stand-in recorded (calls, messages, history), so that a
// long run does not grow.
void ForgetStandInRecords();
