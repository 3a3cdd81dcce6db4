#pragma once
// Every call the plug-in makes into Maya, apart from the workspace control,
// menu item and Script Editor button (HostUi.h) and the embedded scripts
// (EmbeddedScripts.h). Widgets call these; only plugin/ talks to <maya/...>.
// Nothing here throws: failures give false, an empty value or a message.

#include <QString>
#include <QStringList>

class MString;

// Messages on Maya's message line, prefixed with "[TolvaneEditor2] ".
void DisplayError(const QString& message);
void DisplayError(const char* message);
void DisplayWarning(const QString& message);
void DisplayWarning(const char* message);
void DisplayInfo(const char* message);

// Execution.
void ExecuteMel(const QString& code);
void ExecutePythonCode(const QString& code);
void ExecutePython(const QString& code, bool display, bool undoable);
void ExecutePythonSilently(const QString& code);
bool QueryMelString(const QString& command, QString& result, bool display = false, bool undoable = false);
bool QueryPythonStringList(const QString& command, QStringList& result, bool display = false, bool undoable = false);
void SourceMelFile(const QString& path);
QString ToQString(const MString& text);

// Host queries.
QString GetHostVersion();
QString GetHostUserPrefDir();
QString GetUserScriptDir();
bool IsBatchMode();
double QueryHostDpiScale();
QString GetPythonVersion();
void ImportPyMel();

// Option variables and host toggles; setters queue their MEL on idle.
bool IsEchoAllEnabled();
void SetEchoAllEnabled(bool on);
bool IsLineNumbersInErrorsEnabled();
void SetLineNumbersInErrorsEnabled(bool on);
bool IsShowStackTraceEnabled();
void SetShowStackTraceEnabled(bool on);
void SetSuppressStackWindow(bool on);

// Help, files and shelf.
void ShowCommandHelp(const QString& command, bool python);
QStringList GetCommandFlags(const QString& command);
void ShowHostHelp(const QString& topic);
void RevealInExplorer(const QString& path);
void CreateShelfButton(const QString& label, const QString& code, bool python);

// The PYTHONPATH given to pylint runs, rebuilt by UpdatePylintPythonPath.
extern QString PylintPythonPath;
void UpdatePylintPythonPath();
