#pragma once
// What a session killed in the middle of a write leaves behind, cleared once
// at start-up. A file is written through a temporary beside it,
// "<file>.XXXXXX", renamed over the file once complete; a kill before the
// rename leaves the temporary. Only temporaries of the files the editor
// writes (its INI files and pylintrc in the configuration folder, the
// internal buffers, the workspace files) are removed, once nothing has
// written to them for two minutes and no live session holds the file's lock;
// then the scratch folders of sessions now gone (ScratchFolder). Every other
// file is left as it is.

#include <QString>

struct StaleFileFolders {
    QString config;
    QString internalBuffers;
    QString workspaces;
    QString temp; // where the scratch folders are made
};

// The number of temporaries and scratch folders removed.
int RemoveStaleFiles(const StaleFileFolders& folders);
// The same in the editor's own folders (UserDirectories) and the system's
// temporary folder.
int RemoveStaleFiles();
