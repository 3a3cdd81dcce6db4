#pragma once
// Where the editor keeps its files: the folder "tolvaneEditor2" in Maya's user
// preferences folder, the settings file and the working folders inside it, and
// the recent-files list of the settings.
//
// Every call asks Maya for its preferences folder again and creates missing
// folders, so a folder deleted while Maya runs comes back on the next call.
// Paths are absolute, "/"-separated and without a trailing "/"; they are empty
// when Maya cannot name its preferences folder.

#include <QString>

extern const int RecentFilesMaximum; // 8

QString GetUserConfigDir();
QString GetSettingsFilePath();
QString GetInternalBufferDir();
QString GetTempDir();
QString GetWorkspacesDir();
QString DefaultWorkspaceFilePath();

// Moves path to the front of "recentFiles" (newest first, no duplicates, at
// most RecentFilesMaximum entries) and writes the settings file. An empty path
// changes nothing.
void AddRecentFile(const QString& path);

// Empties "recentFiles" and writes the settings file.
void ClearRecentFileList();
