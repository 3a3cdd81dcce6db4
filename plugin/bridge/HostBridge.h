#pragma once
// Every call the plug-in makes into Maya, apart from the workspace control,
// menu item and Script Editor button (HostUi.h) and the embedded scripts
// (EmbeddedScripts.h). Widgets call these; only plugin/ talks to <maya/...>.
// What they need of the settings comes in as parameters.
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

// Execution. The user's code runs on idle when `onIdle` is set (the setting
// "executeScriptOnIdle"), at once and undoable otherwise.
void ExecuteMel(const QString& code, bool onIdle);
void ExecutePythonCode(const QString& code, bool onIdle);
void ExecutePython(const QString& code, bool display, bool undoable);
void ExecutePythonSilently(const QString& code);
bool QueryMelString(const QString& command, QString& result, bool display = false, bool undoable = false);
// `value` is written only when the call succeeded and answered an int.
bool QueryMelInt(const QString& command, int& value);
bool QueryPythonStringList(const QString& command, QStringList& result, bool display = false, bool undoable = false);
void SourceMelFile(const QString& path);
QString ToQString(const MString& text);
MString ToMString(const QString& text);

// The text of a bool in the plug-in's calls and files: "1" or "0".
QString Flag(bool on);

// The text escaped for a MEL string literal (StringLiteral.h). MEL has no
// escape for NUL: for such text false, after an error message that the
// command was not run.
bool EscapeForMel(const QString& text, QString& literal);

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
// The caller keeps the setting "suppressStackWindow".
void SetSuppressStackWindow(bool on);

// Help, files and shelf.
void ShowCommandHelp(const QString& command, bool python);
QStringList GetCommandFlags(const QString& command);
void ShowHostHelp(const QString& topic);
void RevealInExplorer(const QString& path);
void CreateShelfButton(const QString& label, const QString& code, bool python);

// The PYTHONPATH given to pylint runs, rebuilt by UpdatePylintPythonPath from
// the setting "pylintAdditionalImportPaths" and Maya's own path.
extern QString PylintPythonPath;
void UpdatePylintPythonPath(const QString& additionalImportPaths);
