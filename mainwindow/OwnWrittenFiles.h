#pragma once
// The files the window wrote itself, each with the size, modification time
// and content hash found on disk right after the write. The file watcher
// reports the window's own writes like anyone else's; such a notice is the
// window's own only while the disk still holds exactly what it wrote, so a
// program that writes the file after a save is noticed however soon it does.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

class OwnWrittenFiles {
public:
    // Right after a successful write of the file.
    void Record(const QString& path);
    // Whether the disk still holds what the window last wrote there; false
    // for a file the window has not written or that is gone.
    bool Matches(const QString& path) const;
    void Forget(const QString& path);

private:
    struct Fingerprint {
        qint64 size = -1;
        QDateTime modified;
        QByteArray hash;
    };
    // Size and time come first: the hash is read only when both agree.
    static bool Take(const QString& path, Fingerprint& out, const Fingerprint* expected);

    QHash<QString, Fingerprint> files; // by normalised path
};
