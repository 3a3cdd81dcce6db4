#pragma once
// Files a test makes in a temporary folder and reads back byte for byte, and
// a small disk a test fills up to make writes fail.

#include <string>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace te2test {

// The file's bytes; empty when it cannot be read.
QByteArray ReadBytes(const QString& path);
// Writes the file whole, its folders made as needed; false when that failed.
bool WriteBytes(const QString& path, const QByteArray& bytes = QByteArray());
// Writes the file whole, last modified `ageSeconds` ago; false when that failed.
bool WriteAged(const QString& path, const QByteArray& bytes, qint64 ageSeconds);

// A temporary folder for the files of one test.
class TestFolder {
public:
    // The path of `name` (which may name folders too) under the folder.
    QString PathOf(const QString& name) const;
    // Writes the file under the folder and gives its path; a failed write
    // fails the test.
    QString MakeFile(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir folder;
};

// A 64 KB tmpfs mounted on a folder (made as needed) while the object lives;
// with `maxFiles` above 0 it takes no more files than that (the filler
// counts), so a folder on it refuses new files while its files can be
// written.
class SmallDisk {
public:
    explicit SmallDisk(const QString& mountPoint, int maxFiles = 0);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty once mounted, else why it could not be (mounting needs root with
    // CAP_SYS_ADMIN).
    const std::string& Failure() const { return failure; }
    // Fills the disk with the file "filler" until `spare` bytes are left;
    // false when the filler could not be written.
    bool FillUp(qint64 spare = 0) const;

private:
    QString mountPoint;
    std::string failure;
};

} // namespace te2test
