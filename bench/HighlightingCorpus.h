#pragma once
// The text the highlighting benchmarks share: a file given with --corpus=FILE,
// or else the first 20,000 lines of Debian's Python 3.11 standard library (its
// top-level modules in name order, one after the other). Header-only and
// written against what Qt 5 and Qt 6 have in common, so that the reference
// program, built on Qt 5, reads the very same text.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstring>

namespace HighlightingCorpus {
constexpr int StandardLibraryLines = 20000;

// Takes --corpus=FILE out of the arguments; the path, or an empty string.
inline QString TakeCorpusArgument(int& argc, char** argv)
{
    QString path;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--corpus=", 9) == 0)
            path = QString::fromLocal8Bit(argv[i] + 9);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return path;
}

inline QString ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

inline QString StandardLibrary()
{
    const QDir dir(QStringLiteral("/usr/lib/python3.11"));
    QStringList lines;
    for (const QString& name : dir.entryList({QStringLiteral("*.py")}, QDir::Files, QDir::Name)) {
        lines += ReadFile(dir.filePath(name)).split(QLatin1Char('\n'));
        if (lines.size() >= StandardLibraryLines)
            break;
    }
    return lines.mid(0, StandardLibraryLines).join(QLatin1Char('\n'));
}

// The file at path, or the standard library's lines when path is empty.
inline QString Load(const QString& path) { return path.isEmpty() ? StandardLibrary() : ReadFile(path); }
} // namespace HighlightingCorpus
