#pragma once
// One saved tab of the settings list "tabDetails": the group's splitter
// position, file or buffer, the path, whether it is its group's current tab,
// cursor and scroll, and a buffer's tab name. Written as fields joined by ";"
// (six for a file, seven for a buffer) and read back leniently: bad numbers
// fall back to 0, entries that cannot name a tab are refused.

#include <QList>
#include <QString>
#include <QStringList>

#include "editor/CodeEditorKind.h"

struct TabDetailsEntry {
    int group = 0; // splitter position, 0 to 2
    int kind = KindFile; // a CodeEditorKind
    QString path; // a file's absolute path; a buffer file's bare name
    bool current = false;
    int cursor = 0;
    int scroll = 0;
    QString name; // buffers only; empty gives the language's default name

    QString ToString() const;

    // False when the entry is to be skipped: too few fields, an unknown kind,
    // or a buffer whose path is not a buffer file's bare name.
    static bool Parse(const QString& text, TabDetailsEntry& out);

    // Whether `fileName` is a name the editor gives its buffer files, with
    // no folder part.
    static bool IsBufferFileName(const QString& fileName);

    // "foldedBlocks" cut into one run per entry of "tabDetails", each run
    // closed by -1 in the list; strings that are not numbers are dropped. A
    // missing closing -1 still ends the last run.
    static QList<QList<int>> FoldRuns(const QStringList& foldedBlocks);
};
