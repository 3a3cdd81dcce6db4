/*
 * Turns search entries into paths and wildcard filters, tests files against the shared filter
 * lists, and collects hits from files or texts. Both search functions end in SearchText, which
 * runs LineSearch over the whole text and turns each match into an offset from the text's start. A
 * file is first weeded out by size and NUL bytes, then decoded as UTF-8.
 */
#include "mainwindow/FindInFilesSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "config/SharedState.h"
#include "editor/LineSearch.h"

namespace {

bool MatchesAny(const QList<QRegularExpression>& filters, const QString& relativePath, const QString& fileName)
{
    for (const QRegularExpression& filter : filters) {
        if (filter.match(relativePath).hasMatch() || filter.match(fileName).hasMatch())
            return true;
    }
    return false;
}

// The hits in `text`; `validUtf16` tells that the text needs no check for
// broken surrogate pairs.
QList<SearchMatch> SearchText(const QString& fileName, const QString& displayName, const QString& text,
                              const QRegularExpression& regex, bool validUtf16)
{
    QList<SearchMatch> hits;
    int trimmedLine = -1;
    QString trimmed;
    LineSearch(regex, text, validUtf16)
        .Visit(0, int(text.size()), [&](const QRegularExpressionMatch& match, int offset, int lineStart) {
            // Several hits on one line share its trimmed text, which is cut out once, at the first
            // of them. The starting value -1 equals no line start.
            if (lineStart != trimmedLine) {
                qsizetype end = text.indexOf(QLatin1Char('\n'), lineStart);
                if (end < 0)
                    end = text.size();
                trimmed = QStringView(text).mid(lineStart, end - lineStart).trimmed().toString();
                trimmedLine = lineStart;
            }
            // The match counts from `offset`, so a hit at 4 with an offset of 20 is stored as 24.
            hits.append(SearchMatch{fileName, displayName, trimmed, offset + int(match.capturedStart())});
            return true;
        });
    return hits;
}

} // namespace

QList<QRegularExpression> ParseSearchEntries(const QStringList& entries, QStringList& paths)
{
    paths.clear();
    QList<QRegularExpression> filters;
    for (const QString& rawEntry : entries) {
        const QString entry = rawEntry.trimmed();
        if (entry.isEmpty())
            continue;
        const QFileInfo info(entry);
        if (info.exists()) {
            QString path = QDir::cleanPath(info.absoluteFilePath());
            // A lone "/" stays, as cutting it would leave an empty path.
            while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
                path.chop(1);
            paths.append(path);
            continue;
        }
        // Anchoring makes "*.py" accept "tool.py" and "TOOL.PY" but not "tool.pyc".
        filters.append(QRegularExpression(
            QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(entry)),
            QRegularExpression::CaseInsensitiveOption));
    }
    return filters;
}

bool PassesSearchFileFilters(const QString& relativePath)
{
    // Without a "/" lastIndexOf gives -1, and the name starts at 0: the whole path.
    const QString fileName = relativePath.mid(relativePath.lastIndexOf(QLatin1Char('/')) + 1);
    if (!FindInFilesIncludeFilters.isEmpty() && !MatchesAny(FindInFilesIncludeFilters, relativePath, fileName))
        return false;
    // Exclusion wins over inclusion, and an empty include list lets every file reach this test.
    return !MatchesAny(FindInFilesExcludeFilters, relativePath, fileName);
}

bool IsPathAtOrBelow(const QString& path, const QStringList& roots)
{
    for (const QString& root : roots) {
        if (path == root)
            return true;
        // The closing "/" keeps "/work/ab" from counting as below "/work/a".
        const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        if (path.startsWith(prefix))
            return true;
    }
    return false;
}

QList<SearchMatch> SearchFileForMatches(const QString& path, const QRegularExpression& regex)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxSearchFileSize || !file.open(QIODevice::ReadOnly))
        return {};
    // Read at the file's size: a buffer of the limit's size would be mapped
    // and faulted in afresh for every file.
    const QByteArray bytes = file.readAll();
    QByteArrayView content(bytes);
    // The size is tested again because the file may have grown since it was looked up.
    if (content.size() > MaxSearchFileSize || content.first(qMin(content.size(), BinaryProbeSize)).contains('\0'))
        return {};
    // The byte order mark and "\r" are looked for in the bytes, half the size of the text.
    if (content.startsWith("\xEF\xBB\xBF"))
        content = content.sliced(3);
    QString text = QString::fromUtf8(content);
    // Only pairs shrink, a lone "\r" stays. Hits count in the shrunk text: in "a\r\nb" the "b" is
    // at 2.
    if (content.contains('\r'))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString fileName = info.fileName();
    // Decoded text holds no broken surrogate pair: it needs no check.
    return SearchText(fileName, fileName, text, regex, true);
}

QList<SearchMatch> SearchTextForMatches(const QString& fileName, const QString& displayName, const QString& text,
                                        const QRegularExpression& regex)
{
    return SearchText(fileName, displayName, text, regex, LineSearch::IsValidUtf16(text));
}
