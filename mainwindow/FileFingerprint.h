#pragma once
// What a file held when the window last read or wrote it: its size, its
// modification time and a hash of its bytes. The disk is compared with it to
// tell the window's own writes from another program's, and to notice before
// a save that another program changed the file since.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class FileFingerprint {
public:
    // Of the file now on disk; not valid when it is no readable regular file.
    static FileFingerprint OfFile(const QString& path);
    // Of bytes just read from or written to the file: their size and hash,
    // the disk's time.
    static FileFingerprint OfBytes(const QString& path, const QByteArray& bytes);

    bool IsValid() const { return size >= 0; }
    // Whether the disk holds exactly this file: size and time first, the
    // bytes read only when both agree.
    bool Matches(const QString& path) const;
    // Whether the disk holds these bytes, whatever its time says (a file
    // touched, or written again with the same text): the bytes are read
    // when the size agrees.
    bool SameBytes(const QString& path) const;

private:
    static QByteArray HashOfFile(const QString& path);

    qint64 size = -1;
    QDateTime modified;
    QByteArray hash;
};
