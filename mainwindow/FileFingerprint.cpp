/*
 * Takes a file's size, time and SHA-1 and tests the disk from the cheapest check to the dearest,
 * so bytes are read for comparison only once the size agrees. A failed read shows as an empty
 * hash, which leaves OfFile's result invalid, its size still -1.
 */
#include "mainwindow/FileFingerprint.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

FileFingerprint FileFingerprint::OfFile(const QString& path)
{
    FileFingerprint fingerprint;
    const QFileInfo info(path);
    const QByteArray hash = info.isFile() ? HashOfFile(path) : QByteArray();
    // An empty file still has a 20-byte SHA-1, so it passes here and gets a valid fingerprint of
    // size 0.
    if (hash.isEmpty())
        return fingerprint;
    fingerprint.size = info.size();
    fingerprint.modified = info.lastModified();
    fingerprint.hash = hash;
    return fingerprint;
}

FileFingerprint FileFingerprint::OfBytes(const QString& path, const QByteArray& bytes)
{
    FileFingerprint fingerprint;
    fingerprint.size = bytes.size();
    fingerprint.modified = QFileInfo(path).lastModified();
    fingerprint.hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    return fingerprint;
}

bool FileFingerprint::Matches(const QString& path) const
{
    const QFileInfo info(path);
    if (!IsValid() || !info.isFile() || info.size() != size || info.lastModified() != modified)
        return false;
    // A read that fails gives an empty hash, which differs from the stored one, so it counts as no
    // match.
    return HashOfFile(path) == hash;
}

bool FileFingerprint::SameBytes(const QString& path) const
{
    const QFileInfo info(path);
    if (!IsValid() || !info.isFile() || info.size() != size)
        return false;
    return HashOfFile(path) == hash;
}

QByteArray FileFingerprint::HashOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}
