#pragma once
// The workspace file (".te2-workspace"): one JSON object in UTF-8, written
// indented, whose only key "folders" lists the absolute paths of the
// workspace's top-level folders in tree order. Reading keeps every string of
// "folders" (other values and keys are passed over); a file that is not a
// JSON object is no workspace and is refused, and an empty file is an empty
// workspace. Writing goes through QSaveFile, so a failed write leaves the old
// file whole.

#include <QByteArray>
#include <QString>
#include <QStringList>

class WorkspaceFile {
public:
    enum class ReadResult {
        Read,
        OpenFailed,
        NotWorkspace, // the bytes are no JSON object
    };

    enum class WriteResult {
        Written,
        OpenFailed,
        WriteFailed, // opened, but not every byte reached the disk: the old file is left
    };

    static ReadResult Read(const QString& path, QStringList& folders);
    static WriteResult Write(const QString& path, const QStringList& folders);

    static bool Decode(const QByteArray& bytes, QStringList& folders);
    static QByteArray Encode(const QStringList& folders);

    static const QString Extension; // ".te2-workspace"
};
