#pragma once
// Process-wide values that live beside the settings but are never stored:
// empty when the library loads, filled by the window, the side bar and their
// views while the editor runs.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Top-level folders of the workspace, in order (written by the workspace tree).
extern QStringList WorkspaceFolders;

// The current find-in-files search; code editors only read it to mark matches.
extern QRegularExpression FindInFilesRegex;
extern QString FindInFilesReplaceText; // null while the replace field is hidden
extern QStringList FindInFilesIncludePaths;
extern QList<QRegularExpression> FindInFilesIncludeFilters;
extern QStringList FindInFilesExcludePaths;
extern QList<QRegularExpression> FindInFilesExcludeFilters;

// The forced-import statements that passed the check and ran in Maya's Python,
// in the order of "pythonForcedImports".
extern QStringList AcceptedForcedImports;

// Whether the side bar shows its Search view; set by SideBar::SetView.
extern bool SearchViewActive;

// Maya's UI scale, read once at start-up; widgets size themselves by it.
extern double HostDpiScale;

// The version the plug-in registers with Maya, answers to -version and shows
// in its About dialog.
extern const char* const PluginVersion; // "2.10.2"

// Constants shared by the user interface.
extern const QString MoveCodeEditorMimeType; // "mirrow-te2/move-code-editor"
extern const QString UnknownTabMimeType; // "mirrow-te2/unknown"
extern const QString ExplorerMimeType; // "mirrow-te2/explorer"
extern const QString MelVariableSigil; // "$"
