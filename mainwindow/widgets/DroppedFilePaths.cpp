/*
 * Walks the dragged URLs backwards and collects the paths of existing files; null data or data
 * without URLs gives an empty list.
 */
#include "mainwindow/widgets/DroppedFilePaths.h"

#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QUrl>

QStringList DroppedFilePaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    const QList<QUrl> urls = data->urls();
    for (auto url = urls.crbegin(); url != urls.crend(); ++url) {
        const QString path = url->toLocalFile();
        // toLocalFile gives an empty path for a URL that is not a local file.
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        if (info.isFile())
            paths.append(info.absoluteFilePath());
    }
    return paths;
}
