#include "mainwindow/OwnWrittenFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "mainwindow/DocumentFiles.h"

void OwnWrittenFiles::Record(const QString& path)
{
    const QString key = DocumentFiles::NormalizedPath(path);
    Fingerprint fingerprint;
    if (Take(path, fingerprint, nullptr))
        files.insert(key, fingerprint);
    else
        files.remove(key);
}

bool OwnWrittenFiles::Matches(const QString& path) const
{
    const auto found = files.constFind(DocumentFiles::NormalizedPath(path));
    if (found == files.constEnd())
        return false;
    Fingerprint now;
    return Take(path, now, &found.value()) && now.hash == found->hash;
}

void OwnWrittenFiles::Forget(const QString& path) { files.remove(DocumentFiles::NormalizedPath(path)); }

bool OwnWrittenFiles::Take(const QString& path, Fingerprint& out, const Fingerprint* expected)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    out.size = info.size();
    out.modified = info.lastModified();
    if (expected && (out.size != expected->size || out.modified != expected->modified))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return false;
    out.hash = hash.result();
    return true;
}
