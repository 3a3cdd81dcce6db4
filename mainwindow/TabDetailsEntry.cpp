/*
 * Converts one saved tab to and from a single line of text, and cuts the flat list of folded
 * blocks into runs. ToString writes the fields in a fixed order and Parse reads them back by
 * position, so the two must change together. Parse accepts a buffer entry only if IsBufferFileName
 * matches its path.
 */
#include "mainwindow/TabDetailsEntry.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QChar Separator = QLatin1Char(';');
const int FileFields = 6;
const int BufferFields = 7;

int ToInt(const QString& text, int fallback, bool* ok = nullptr)
{
    bool valid = false;
    const int value = text.toInt(&valid);
    if (ok)
        *ok = valid;
    return valid ? value : fallback;
}

} // namespace

QString TabDetailsEntry::ToString() const
{
    QStringList fields{QString::number(group),
                       QString::number(kind == KindFile ? 1 : 0),
                       path,
                       QString::number(current ? 1 : 0),
                       QString::number(cursor),
                       QString::number(scroll)};
    if (kind != KindFile)
        fields << name;
    return fields.join(Separator);
}

bool TabDetailsEntry::Parse(const QString& text, TabDetailsEntry& out)
{
    const QStringList fields = text.split(Separator, Qt::KeepEmptyParts);
    // Six fields guarantee that every index used below exists, since tail is then at least 3 and
    // tail + 2 stays inside the list.
    if (fields.size() < FileFields)
        return false;
    bool kindValid = false;
    const int kind = ToInt(fields[1], -1, &kindValid);
    if (!kindValid || (kind != KindFile && kind != KindInternalBuffer))
        return false;

    // Filled locally, so a refused entry leaves the caller's object untouched.
    TabDetailsEntry entry;
    entry.kind = kind;
    entry.group = ToInt(fields[0], 0);
    if (entry.group < 0 || entry.group > 2)
        entry.group = 0;
    // A file's path may hold the separator: its three numbers are the last
    // fields, and everything between the kind and them is the path.
    const int tail = kind == KindFile ? fields.size() - 3 : 3;
    if (kind == KindFile)
        entry.path = fields.mid(2, tail - 2).join(Separator);
    else
        entry.path = fields[2];
    entry.current = ToInt(fields[tail], 0) != 0;
    entry.cursor = ToInt(fields[tail + 1], 0);
    entry.scroll = ToInt(fields[tail + 2], 0);
    if (kind == KindInternalBuffer) {
        // Anything else would let a settings file open, and later delete,
        // any file on the disk.
        if (!IsBufferFileName(entry.path))
            return false;
        if (fields.size() >= BufferFields)
            entry.name = fields[6];
    }
    out = entry;
    return true;
}

bool TabDetailsEntry::IsBufferFileName(const QString& fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(melBuffer_[A-Za-z0-9]{6}\\.mel|pythonBuffer_[A-Za-z0-9]{6}\\.py|"
                       "textBuffer_[A-Za-z0-9]{6}\\.txt)$"));
    return pattern.match(fileName).hasMatch();
}

QList<QList<int>> TabDetailsEntry::FoldRuns(const QStringList& foldedBlocks)
{
    QList<QList<int>> runs;
    QList<int> run;
    bool open = false;
    for (const QString& text : foldedBlocks) {
        bool valid = false;
        const int block = text.toInt(&valid);
        if (!valid)
            continue;
        // A -1 closes the run even when it is empty, which keeps runs aligned with tabs that have
        // no folds: 3, 7, -1, -1, 5 gives [3, 7], [], [5].
        if (block == -1) {
            runs << run;
            run.clear();
            open = false;
        } else {
            run << block;
            open = true;
        }
    }
    if (open)
        runs << run;
    return runs;
}
