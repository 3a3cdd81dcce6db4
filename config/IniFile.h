#pragma once
// One of the editor's INI files (settings, colours, key bindings), read and
// written through Qt's settings class so that nothing on disk is lost.
//
// Reading: the user's file is checked first (IniText) and Qt's reader gets a
// scratch copy of what can safely be read. A file that is damaged, cut short
// or holds lines that are no entries, or values the store cannot take
// (MarkUnreadable), is reported once, and a copy of it is kept beside it
// ("<file>.broken", or "<file>.broken.1" and on when an earlier copy holds
// other bytes) before anything rewrites it. A file far beyond any size
// the stores write is not read at all: it would take seconds and gigabytes at
// start-up. It is refused the same way, and the built-in values are used.
// What is no regular file (a named pipe, a device) is neither read nor
// written: opening a pipe waits for a writer for ever, and a device such as
// /dev/zero never ends.
// Numbers past what the store's field holds, taken at the nearest limit
// (MarkClamped), are reported, without a copy.
//
// Writing: Qt's writer misses a failed flush and would put an empty or partial
// file in place of the old one, so it writes the scratch copy, whose result is
// read back whole; only then does the text go into place through a QSaveFile
// whose every write, flush and commit is checked, under the file's lock
// ("<file>.lock"), which is waited for a bounded time. A failure leaves the old
// file byte for byte and is reported with the store's message.
//
// An instance serves one load or one save.

#include <memory>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include "config/ScratchFolder.h"

// The store's own texts; each message has "%1" for the file's path.
struct IniFileTexts {
    const char* name; // "Settings file"
    const char* readFailure; // the file exists but cannot be read
    const char* writeFailure;
};

class IniFile {
public:
    // Reads the file at path (not empty); a missing file reads as empty.
    IniFile(const QString& path, const IniFileTexts& texts);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // What the file holds, as far as it can be read; changes are written by Write.
    QSettings& Values();

    // A value the store could not take and replaced by its built-in value.
    void MarkUnreadable(const QString& key);
    // A number outside its range, `read` in the file, taken as `used`.
    void MarkClamped(const QString& key, const QString& read, const QString& used);

    // The whole file is not taken (reason says why, for the user): Values()
    // is emptied and the store keeps its built-in values.
    void Refuse(const QString& reason);

    // After loading: says once what could not be read, keeping a copy first.
    void ReportProblems();

    // Puts Values() in place of the file; false (reported) when the old file
    // was left as it was.
    bool Write();

private:
    QString ScratchPath(const char* suffix) const;
    // " (why)" for a path that is no regular file, for the messages.
    QString Reason() const;
    bool IsDamaged() const;
    // Whether a kept copy holds the bytes read, after making it so; says
    // what could not be read when asked to or when it made a new copy.
    bool KeepCopy(bool report);
    // The scratch copy as Qt wrote it, when it reads back whole.
    bool WrittenText(QByteArray& text);
    bool ReplaceFile(const QByteArray& text);

    QString path;
    IniFileTexts texts;
    QByteArray original; // the file's bytes as read
    bool readable = true;
    QString refusal; // why the path is no regular file; empty for one
    bool oversized = false; // too large to be read: original stays empty
    QStringList problems;
    QStringList unreadableKeys;
    QStringList clampedValues;
    ScratchFolder scratch;
    std::unique_ptr<QSettings> values; // destroyed before the scratch folder
};
