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
