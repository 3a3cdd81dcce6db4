/*
 * Edits the list held in the shared Settings object; removing a path before prepending it keeps it
 * unique when added again.
 */
#include "config/RecentFiles.h"

#include "config/Settings.h"

const int RecentFilesMaximum = 8;

void AddRecentFile(const QString& path)
{
    if (path.isEmpty())
        return;
    Settings.recentFiles.removeAll(path);
    Settings.recentFiles.prepend(path);
    while (Settings.recentFiles.size() > RecentFilesMaximum)
        Settings.recentFiles.removeLast();
    SaveSettings();
}

void ClearRecentFileList()
{
    Settings.recentFiles.clear();
    SaveSettings();
}
