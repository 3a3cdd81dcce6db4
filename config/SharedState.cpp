/*
 * Gives each shared value the header declares its one definition; the const ones can be used from
 * other files only because the included header declares them extern first.
 */
#include "config/SharedState.h"

QStringList WorkspaceFolders;

QRegularExpression FindInFilesRegex;
QString FindInFilesReplaceText;
QStringList FindInFilesIncludePaths;
QList<QRegularExpression> FindInFilesIncludeFilters;
QStringList FindInFilesExcludePaths;
QList<QRegularExpression> FindInFilesExcludeFilters;

QStringList AcceptedForcedImports;

bool SearchViewActive = false;

// 1.0 leaves sizes unscaled until Maya's scale has been read.
double HostDpiScale = 1.0;

const char* const PluginVersion = "2.10.2";

const QString MoveCodeEditorMimeType = QStringLiteral("mirrow-te2/move-code-editor");
const QString UnknownTabMimeType = QStringLiteral("mirrow-te2/unknown");
const QString ExplorerMimeType = QStringLiteral("mirrow-te2/explorer");
const QString MelVariableSigil = QStringLiteral("$");
