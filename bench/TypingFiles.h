#pragma once
// The files the typing benchmarks open, written once per run into a
// temporary folder: whole files of the standard library to 20,000 lines,
// that text repeated to just under the large-file limit, and a 4-line file.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "EditorBench.h"
#include "TypingSession.h"

namespace EditorBench {

inline QString WriteOnce(const QString& name, const std::function<QString()>& text)
{
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(name);
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text().toUtf8());
    return path;
}

// which 0: the standard library's files; 1: repeated to under the limit.
inline QString LargeFile(int which)
{
    static const QString library = WholeStandardLibraryFiles(CorpusLines);
    if (which == 0)
        return WriteOnce(QStringLiteral("stdlib20000.py"), [] { return library; });
    return WriteOnce(QStringLiteral("underlimit.py"), [] {
        QString text;
        while (text.size() + library.size() < CodeEditor::LargeTextLimit - 1024)
            text += library;
        return text;
    });
}

inline QString SmallFile()
{
    return WriteOnce(QStringLiteral("small.py"),
                     [] { return QStringLiteral("import os\n\n\ndef main():\n    return os.getcwd()\n"); });
}

} // namespace EditorBench
