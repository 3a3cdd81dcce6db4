#pragma once
// How the window's documents meet the disk: reading a file into a tab's text,
// writing a tab's text back without ever leaving a half-written file, the
// language a suffix stands for, the suffix a save filter adds and the one
// comparison that tells whether two paths name the same file.
//
// A file that is not UTF-8 (cp1252 and the like) is opened as Latin-1, so
// every byte maps to one character and saving writes the same bytes back;
// the object remembers which files those are.

#include <QSet>
#include <QString>

#include "editor/CodeEditorLanguage.h"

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
    // The whole text with line ends as "\n", or a null string after reporting
    // why the file cannot be read (unreadable, or binary: it holds NUL bytes).
    // An empty file gives an empty string that is not null.
    QString ReadFile(const QString& path);

    // Writes the text through a temporary file that replaces the old one only
    // once it is complete, in the file's own encoding (UTF-8 unless it was
    // read as Latin-1). False after reporting the failure; the old file is
    // then left as it was.
    bool SaveFile(const QString& path, const QString& text);

    // Whether the file was last read as Latin-1 and is saved so.
    bool IsLatin1File(const QString& path) const;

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
    QSet<QString> latin1Files; // normalised paths
};
