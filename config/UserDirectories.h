#pragma once
// Where the editor keeps its files: the folder "tolvaneEditor2" in Maya's user
// preferences folder, the settings, colours and bindings files and the working
// folders inside it.
//
// Every call asks Maya for its preferences folder again and creates missing
// folders, so a folder deleted while Maya runs comes back on the next call.
// Paths are absolute, "/"-separated and without a trailing "/"; they are empty
// when Maya cannot name its preferences folder.

#include <QString>

QString GetUserConfigDir();
// A file directly in the configuration folder, or empty.
QString GetConfigFilePath(const QString& fileName);
QString GetSettingsFilePath(); // "tolvaneEditor2.ini"
QString GetInternalBufferDir();
QString GetTempDir();
QString GetWorkspacesDir();
QString DefaultWorkspaceFilePath();
