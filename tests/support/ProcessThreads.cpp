/*
 * Lists this process's tasks under /proc and keeps the ids of those whose comm file reads
 * "QThread".
 */
#include "support/ProcessThreads.h"

#include <QDir>
#include <QFile>

namespace te2test {

QSet<QString> QThreadTasks()
{
    QSet<QString> found;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread can end after it was listed; its file then fails to open and it is left out.
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "QThread")
            found.insert(task);
    }
    return found;
}

} // namespace te2test
