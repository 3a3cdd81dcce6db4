#pragma once
// The MEL script and Python modules the plug-in carries in its resources, and
// the wrappers that call them in Maya.

#include <QString>
#include <QStringList>

// The resource bundles, one with the MEL script and the Python modules, one
// with the icons (":/te2_icons/"); the plug-in's load code registers them
// explicitly so they exist in the static library too.
void RegisterEmbeddedResources();
void UnregisterEmbeddedResources();

void LoadEmbeddedScripts();

void ClearHostHistory();
QString GetHostHistory();

// Maya's MEL commands, run-time commands and procedures (filled once).
void LoadMelInfo();
QStringList GetMelCommands();
QStringList GetMelRuntimeCommands();
QStringList GetMelProcedures();
QStringList GetMelKeywords();

// Python keyword and builtin names, asked of Maya's Python until it answers.
QStringList GetPythonKeywords();
QStringList GetPythonBuiltins();

// Python module-state snapshot and printouts, all queued on idle.
void UpdatePythonModules();
void RevertPythonModules();
void PythonHelpersPrintPath();
void PythonHelpersPrintEnviron();
void PythonHelpersPrintEnvVarPaths(const QString& variable);

// The settings a completion query follows: "pythonIncludeKeywords",
// "pythonIncludeBuiltins" and "pythonNativeMayaAutoCompleteFallback".
struct PythonCompletionSettings {
    bool includeKeywords = false;
    bool includeBuiltins = false;
    bool nativeMayaAutoCompleteFallback = false;
};

// Calls into the embedded parser module; their output never reaches the panel.
// Each takes its texts as they are. The completion query hands the source to
// Python as a str object; document keys the parse the module keeps of that
// editor's text between queries, so that only what changed is parsed again.
// The first failure of each (an exception, or no list of str) is reported as
// a warning naming the call; loading the scripts again reports afresh.
void ParsePythonSource(qint64 document, const QString& source, const QString& objectName, QStringList& results,
                       bool withoutKeywordsAndBuiltins, const PythonCompletionSettings& settings);
// Brings the parse kept for document up to source ahead of its next query.
void PreparePythonSource(qint64 document, const QString& source);
// Drops the parse kept for document, whose editor is gone.
void ReleasePythonSource(qint64 document);
bool ExecPythonStatement(const QString& statement);
void PythonSyntaxCheck(const QString& source, QStringList& result);
