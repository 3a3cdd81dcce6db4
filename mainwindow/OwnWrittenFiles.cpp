/*
 * Keys fingerprints by normalised path in all three methods, so they meet on the same entry.
 */
#include "mainwindow/OwnWrittenFiles.h"

#include "mainwindow/DocumentFiles.h"

void OwnWrittenFiles::Record(const QString& path, const FileFingerprint& written)
{
    const QString key = DocumentFiles::NormalizedPath(path);
    // An invalid fingerprint drops the older entry too, so Matches then answers false.
    if (written.IsValid())
        files.insert(key, written);
    else
        files.remove(key);
}

bool OwnWrittenFiles::Matches(const QString& path) const
{
    const auto found = files.constFind(DocumentFiles::NormalizedPath(path));
    return found != files.constEnd() && found->Matches(path);
}

void OwnWrittenFiles::Forget(const QString& path) { files.remove(DocumentFiles::NormalizedPath(path)); }
