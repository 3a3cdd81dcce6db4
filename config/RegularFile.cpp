/*
 * Answers with an empty text or a reason; the kind is looked up only once something other than a
 * regular file is known to exist.
 */
#include "config/RegularFile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

QString KindOf(const QFileInfo& info)
{
    if (info.isDir())
        return QStringLiteral("a folder");
#ifdef Q_OS_UNIX
    struct stat status {};
    // stat follows links, so a link to a pipe is named as a pipe; if it fails, the general wording
    // below applies.
    if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &status) == 0) {
        if (S_ISFIFO(status.st_mode))
            return QStringLiteral("a named pipe");
        if (S_ISSOCK(status.st_mode))
            return QStringLiteral("a socket");
        if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
            return QStringLiteral("a device");
    }
#endif
    return QStringLiteral("a special file");
}

} // namespace

QString WhyNotRegularFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile() || !info.exists())
        return QString();
    return QStringLiteral("it is %1, not a regular file").arg(KindOf(info));
}
