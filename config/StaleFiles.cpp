#include "config/StaleFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include "config/ScratchFolder.h"
#include "config/UserDirectories.h"

namespace {

// A write goes through in one pass and touches its temporary at every block:
// one left untouched this long has no writer.
constexpr qint64 StaleSeconds = 120;

// The files each folder holds that the editor writes, as the part of a
// temporary's name before its ".XXXXXX".
const char* const ConfigTargets = R"((tolvaneEditor2(_[a-z]+)?\.ini(\.broken(\.[0-9]{1,3})?)?|pylintrc))";
const char* const BufferTargets = R"(((mel|python|text)Buffer_[A-Za-z0-9]{6}\.(mel|py|txt)))";
const char* const WorkspaceTargets = R"(([^/]+\.te2-workspace))";

// Whether no live session holds the lock the INI files are written under
// (a stale lock is cleared on the way).
bool NoLiveLock(const QString& target)
{
    const QString lockPath = target + QStringLiteral(".lock");
    if (!QFileInfo::exists(lockPath))
        return true;
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
}

int RemoveStaleTemporaries(const QString& folder, const char* targets)
{
    if (folder.isEmpty())
        return 0;
    const QRegularExpression name(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QLatin1String(targets)));
    // "<file>.broken" has a temporary's shape, but is a file of its own.
    const QRegularExpression own(QStringLiteral("^%1$").arg(QLatin1String(targets)));
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-StaleSeconds);
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch() || own.match(entry.fileName()).hasMatch() || entry.lastModified() >= staleBefore)
            continue;
        if (!NoLiveLock(QDir(folder).filePath(match.captured(1))))
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace

int RemoveStaleFiles(const StaleFileFolders& folders)
{
    return RemoveStaleTemporaries(folders.config, ConfigTargets)
           + RemoveStaleTemporaries(folders.internalBuffers, BufferTargets)
           + RemoveStaleTemporaries(folders.workspaces, WorkspaceTargets)
           + (folders.temp.isEmpty() ? 0 : ScratchFolder::RemoveStale(folders.temp));
}

int RemoveStaleFiles()
{
    const QString config = GetUserConfigDir();
    if (config.isEmpty())
        return ScratchFolder::RemoveStale();
    return RemoveStaleFiles({config, GetInternalBufferDir(), GetWorkspacesDir(), QDir::tempPath()});
}
