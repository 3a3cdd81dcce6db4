#pragma once
// How the window's documents meet the disk: reading a file into a tab's text,
// writing a tab's text back without ever leaving a half-written file, the
// language a suffix stands for, the suffix a save filter adds and the one
// comparison that tells whether two paths name the same file.
//
// Each file is written back in the format it was read in (TextFileFormat:
// encoding, byte-order mark, line ending), so saving an unedited file writes
// the same bytes. The object remembers that format for every tab's file, by
// the path the tab names (links not resolved), with what the file held then
// and the file that path led to, so that a save can tell whether another
// program changed the file meanwhile, or swapped a link on the way to it.

#include <QHash>
#include <QString>

#include "editor/CodeEditorLanguage.h"
#include "mainwindow/FileFingerprint.h"
#include "mainwindow/TextFileFormat.h"

class QFileInfo;

// The file dialogs' filters; a dialog lists its filters joined with ";;".
inline const char* const FilterAllFiles = "All Files(*.*)";
inline const char* const FilterMel = "MEL (*.mel)";
inline const char* const FilterPython = "Python (*.py *.pyw *.pyi)";
inline const char* const FilterScriptFiles = "Script Files(*.mel *.py *.pyw *.pyi)";

// A tab without a name of its own shows the default of its language.
inline const char* const DefaultMelTabName = "MEL";
inline const char* const DefaultPythonTabName = "Python";
inline const char* const DefaultTextTabName = "Text";

class DocumentFiles {
public:
    // A file's text with line ends as "\n", with the format and bytes it was
    // read from.
    struct FileText {
        QString text;
        TextFileFormat format;
        FileFingerprint fingerprint;
    };

    // Reads the file without taking it as a tab's: false after reporting why
    // it cannot be read (missing, unreadable, not a regular file, too large
    // to edit, or binary: it holds NUL bytes). The size and the first bytes
    // decide before the rest is read: a file is too large past 256 MiB, or
    // past a twentieth of the memory the machine has free. An empty file
    // gives an empty text that is not null.
    bool Read(const QString& path, FileText& out);
    // A tab took the text read: its saves keep that format, and compare the
    // disk with those bytes.
    void Adopt(const QString& path, const FileText& read);
    // Read and Adopt; the text, or a null string after reporting the failure.
    QString ReadFile(const QString& path);

    // Writes the text in the format the file was last read or written in.
    // Save As names the file the text came from in `formatPath`: the text
    // then takes that file's format, whatever was known of the new path. A
    // file not met before takes UTF-8 with the platform's line end.
    // The bytes go through a temporary file that replaces the old one only
    // once it is complete; where the folder takes no new file the file is
    // written in place, and put back as it was should that fail. False after
    // reporting the failure and its cause; the old file is then left as it
    // was.
    bool SaveFile(const QString& path, const QString& text, const QString& formatPath = QString());

    // Whether the file on disk no longer holds the bytes last read or written
    // here, or the path now leads to another file (a link re-pointed or put
    // in its place); false for a file not met before or no longer there.
    bool ChangedOnDisk(const QString& path) const;
    // What the file held when last read or written here.
    FileFingerprint FingerprintOf(const QString& path) const;
    // The file was renamed: what is known of it moves along.
    void Move(const QString& oldPath, const QString& newPath);
    // The file's tab closed: nothing of it is kept.
    void Forget(const QString& path);

    // Whether the file was last read as Latin-1 and is saved so.
    bool IsLatin1File(const QString& path) const;
    TextFileFormat FormatOf(const QString& path) const;

    // "py" and "pyw" are Python, "mel" is MEL, anything else (".pyi" too) is
    // plain text; the suffix is compared without case.
    static CodeEditorLanguage LanguageFromSuffix(const QFileInfo& info);

    // The path a save dialog's filter makes of a typed one: ".mel" added for
    // the MEL filter, ".py" for the Python one, unless the name already ends
    // so (any case); other filters leave it as typed.
    static QString WithFilterSuffix(const QString& path, const QString& selectedFilter);

    // Absolute, without "." and "..", "/" as separator, and with links
    // resolved when the file exists.
    static QString NormalizedPath(const QString& path);
    // Whether the two paths name one file (without case on Windows).
    static bool SamePath(const QString& first, const QString& second);

private:
    struct Known {
        TextFileFormat format;
        FileFingerprint fingerprint;
        QString target; // the file the path led to then, links resolved
    };
    // The path as a tab names it, made absolute and clean; links are not
    // resolved, so a link changed since is seen.
    static QString KeyOf(const QString& path);
    void Remember(const QString& path, const TextFileFormat& format, const FileFingerprint& fingerprint);
    bool WriteBytes(const QString& path, const QByteArray& bytes);
    bool WriteInPlace(const QString& path, const QByteArray& bytes);

    QHash<QString, Known> known; // by KeyOf
};
