#pragma once
// The files the window wrote itself, each with the size, modification time
// and content hash found on disk right after the write. The file watcher
// reports the window's own writes like anyone else's; such a notice is the
// window's own only while the disk still holds exactly what it wrote, so a
// program that writes the file after a save is noticed however soon it does.

#include <QHash>
#include <QString>

#include "mainwindow/FileFingerprint.h"

class OwnWrittenFiles {
public:
    // Right after a successful write of the file, with what it wrote.
    void Record(const QString& path, const FileFingerprint& written);
    // Whether the disk still holds what the window last wrote there; false
    // for a file the window has not written or that is gone.
    bool Matches(const QString& path) const;
    void Forget(const QString& path);

private:
    QHash<QString, FileFingerprint> files; // by normalised path
};
