/*
 * Turns a list of folder paths into workspace JSON and back. Read and Write do the file access and
 * report its outcome, while Decode and Encode work on bytes alone. Read leaves the caller's list
 * as it was when the file cannot be opened; once Decode runs, the old content is gone even if the
 * bytes are then refused.
 */
#include "panels/WorkspaceFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "config/WholeWrite.h"

namespace {

const QString FoldersKey = QStringLiteral("folders");

} // namespace

const QString WorkspaceFile::Extension = QStringLiteral(".te2-workspace");

WorkspaceFile::ReadResult WorkspaceFile::Read(const QString& path, QStringList& folders)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::OpenFailed;
    return Decode(file.readAll(), folders) ? ReadResult::Read : ReadResult::NotWorkspace;
}

WorkspaceFile::WriteResult WorkspaceFile::Write(const QString& path, const QStringList& folders)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteResult::OpenFailed;
    if (!WriteWhole(file, Encode(folders))) {
        file.cancelWriting();
        return WriteResult::WriteFailed;
    }
    return file.commit() ? WriteResult::Written : WriteResult::WriteFailed;
}

bool WorkspaceFile::Decode(const QByteArray& bytes, QStringList& folders)
{
    folders.clear();
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    // A missing "folders" key, or one that is no array, gives an empty array here, so the object
    // still counts as an empty workspace; {"folders": ["/a", 3]} yields just "/a".
    for (const QJsonValue& value : document.object().value(FoldersKey).toArray()) {
        if (value.isString())
            folders.append(value.toString());
    }
    return true;
}

QByteArray WorkspaceFile::Encode(const QStringList& folders)
{
    QJsonObject root;
    root.insert(FoldersKey, QJsonArray::fromStringList(folders));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
