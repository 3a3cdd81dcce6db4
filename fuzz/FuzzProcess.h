#pragma once
// Process set-up shared by the targets: the offscreen QApplication (the stand-in builds widgets), and
// the stand-in Maya for the targets that read files through the real loaders.

class QString;

// Creates an offscreen QApplication (the stand-in builds widgets) unless one runs already (the replay
// tests have their own).
void EnsureApplication();

// Starts the stand-in Maya once, with a fresh temporary prefs folder, so that
// the loaders find their files in its "tolvaneEditor2" folder.
void EnsureStandIn();

// Writes bytes to path, replacing the file; aborts when it cannot.
void WriteFuzzFile(const QString& path, const char* data, long long size);

// Forgets what the stand-in recorded (calls, messages, history), so that a
// long run does not grow.
void ForgetStandInRecords();
