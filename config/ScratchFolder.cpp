/*
 * Pairs a temporary folder with a lock file inside it, so a later sweep can tell folders in use
 * from abandoned ones. The constructor creates the folder and then takes the lock; RemoveStale
 * tries for the same lock on each candidate and deletes the folder only after getting it.
 */
#include "config/ScratchFolder.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const char* const FolderPrefix = "tolvaneEditor2-";
const char* const OwnerLockName = "/owner.lock";

// A live session's lock never turns stale with age: only its process's end
// makes it so.
bool TakeLock(QLockFile& lock)
{
    lock.setStaleLockTime(0);
    return lock.tryLock(0);
}

bool OwnedByThisUser(const QFileInfo& info)
{
#ifdef Q_OS_UNIX
    return info.ownerId() == ::geteuid();
#else
    Q_UNUSED(info);
    return true; // the temporary folder is the user's own
#endif
}

} // namespace

ScratchFolder::ScratchFolder(const QString& parent)
    : folder(QDir(parent).filePath(QLatin1String(FolderPrefix) + QStringLiteral("XXXXXX")))
{
    if (!folder.isValid())
        return;
    owner = std::make_unique<QLockFile>(folder.path() + QLatin1String(OwnerLockName));
    // Without the lock, isValid is false even though the folder was created.
    if (!TakeLock(*owner))
        owner.reset();
}

// Defined here because unique_ptr needs the complete QLockFile to delete it.
ScratchFolder::~ScratchFolder() = default;

bool ScratchFolder::isValid() const { return folder.isValid() && owner && owner->isLocked(); }

QString ScratchFolder::path() const { return folder.path(); }

int ScratchFolder::RemoveStale(const QString& parent)
{
    // Stricter than the wildcard below: "tolvaneEditor2-notes" passes that but has five
    // characters, not six, after the prefix.
    static const QRegularExpression name(QStringLiteral("^%1[A-Za-z0-9]{6}$").arg(QLatin1String(FolderPrefix)));
    int removed = 0;
    QDirIterator it(parent, {QLatin1String(FolderPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Without its lock a folder is not provably this editor's.
        const QString lockPath = path + QLatin1String(OwnerLockName);
        if (!name.match(info.fileName()).hasMatch() || !OwnedByThisUser(info) || !QFileInfo(lockPath).isFile())
            continue;
        QLockFile lock(lockPath);
        if (!TakeLock(lock))
            continue;
        // Released before the removal, since Windows does not delete a file that is still held
        // open.
        lock.unlock();
        if (QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}
