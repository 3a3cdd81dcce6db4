#pragma once
// The recent-files list of the settings ("recentFiles"): newest first, without
// duplicates (exact, case-sensitive), at most RecentFilesMaximum entries. Each
// change writes the settings file.

#include <QString>

extern const int RecentFilesMaximum; // 8

// Moves path to the front of the list, dropping the oldest entries beyond the
// maximum. An empty path changes nothing and writes nothing.
void AddRecentFile(const QString& path);

// Empties the list; also writes the file when the list was empty already.
void ClearRecentFileList();
