/*
 * Reads and writes whole files for tests and mounts a tiny tmpfs that can run out of space or
 * inodes. The file helpers report failure by their result, and TestFolder turns a failed write
 * into a test failure. SmallDisk keeps its mount error as text, which also decides whether there
 * is anything to unmount.
 */
#include "TestFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <sys/mount.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace te2test {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool WriteAged(const QString& path, const QByteArray& bytes, qint64 ageSeconds)
{
    if (!WriteBytes(path, bytes))
        return false;
    // The time is set after the content, as a later write would renew it; ReadWrite opens without
    // truncating.
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
           && file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

QString TestFolder::PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }

QString TestFolder::MakeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = PathOf(name);
    EXPECT_TRUE(WriteBytes(path, bytes)) << path.toStdString();
    return path;
}

SmallDisk::SmallDisk(const QString& mountPoint, int maxFiles) : mountPoint(mountPoint)
{
    // The root folder takes an inode of its own.
    const std::string options = maxFiles > 0 ? "size=64k,nr_inodes=" + std::to_string(maxFiles + 1) : "size=64k";
    if (!QDir().mkpath(mountPoint))
        failure = "cannot make the folder " + mountPoint.toStdString();
    else if (::mount("tmpfs", qPrintable(mountPoint), "tmpfs", 0, options.c_str()) != 0)
        failure = std::strerror(errno);
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH lets the unmount go through even while a file on the disk is still open.
    if (failure.empty())
        ::umount2(qPrintable(mountPoint), MNT_DETACH);
}

bool SmallDisk::FillUp(qint64 spare) const
{
    QFile filler(mountPoint + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    // Unbuffered writes hit the limit at once, so the first short write ends the loop. Cutting the
    // filler then frees the space: at 65536 bytes, a `spare` of 4096 leaves 61440, and a larger
    // `spare` than the filler leaves it empty.
    while (filler.write(block) == block.size()) {}
    return filler.resize(std::max<qint64>(0, filler.size() - spare));
}

} // namespace te2test
