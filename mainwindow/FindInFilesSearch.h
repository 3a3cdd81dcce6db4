#pragma once
// The functions of find in files that need no window: the file filters made
// from the Search view's "files to include" and "files to exclude" entries,
// and the hits of the search expression in a file on disk or a text in
// memory. The window walks the folders and open editors with them
// (TolvaneEditorFindInFiles.cpp).
//
// Hits never cross a line: every line is matched on its own, so a hit's
// position and the line break before the next line always belong together,
// and an editor can replace exactly the span it was shown.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "panels/SearchMatch.h"

// Files larger than this, or with a NUL in their first BinaryProbeSize bytes,
// are not searched: they are not text a script editor could show.
constexpr qint64 MaxSearchFileSize = 32 * 1024 * 1024;
constexpr qint64 BinaryProbeSize = 8 * 1024;

// Entries naming an existing file or folder go to `paths` as absolute paths
// without trailing "/"; every other non-blank entry becomes an anchored,
// case-insensitive wildcard expression of the result.
QList<QRegularExpression> ParseSearchEntries(const QStringList& entries, QStringList& paths);

// Whether a file passes FindInFilesIncludeFilters and FindInFilesExcludeFilters.
// `relativePath` is the file's path below the searched root, with "/"
// separators. A pattern without "/" is tested against the file name, one with
// "/" against the whole relative path (wildcards never match a "/", so each
// pattern can only ever match one of the two).
bool PassesSearchFileFilters(const QString& relativePath);

// Whether `path` is one of `roots` or lies below one of them (case-sensitive).
bool IsPathAtOrBelow(const QString& path, const QStringList& roots);

// The hits in a file on disk; nothing for a missing, unreadable, binary or
// oversized file. Line breaks "\r\n" count as one character, as in an editor.
QList<SearchMatch> SearchFileForMatches(const QString& path, const QRegularExpression& regex);

// The hits in `text`, split at "\n"; positions are offsets into `text`.
QList<SearchMatch> SearchTextForMatches(const QString& fileName, const QString& displayName, const QString& text,
                                        const QRegularExpression& regex);
