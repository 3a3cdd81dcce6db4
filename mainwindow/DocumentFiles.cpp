#include "mainwindow/DocumentFiles.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringDecoder>

#include "plugin/bridge/HostBridge.h"

namespace {

// Restores the cursor however the read or write ends.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool IsLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

} // namespace

QString DocumentFiles::ReadFile(const QString& path)
{
    QFile file(QFileInfo(path).absoluteFilePath());
    QByteArray bytes;
    {
        if (!file.open(QIODevice::ReadOnly)) {
            DisplayError(QStringLiteral("Failed to open file: %1").arg(path));
            return QString();
        }
        WaitCursor cursor;
        bytes = file.readAll();
    }
    if (file.error() != QFileDevice::NoError) {
        DisplayError(QStringLiteral("Failed to open file: %1").arg(path));
        return QString();
    }
    if (bytes.contains('\0')) {
        DisplayError(QStringLiteral("Failed to open file: %1 (it holds NUL bytes: not a text file)").arg(path));
        return QString();
    }
    const QString key = NormalizedPath(path);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // Decoding with replacement characters would lose the bytes at the
        // next save; Latin-1 keeps each one.
        text = QString::fromLatin1(bytes);
        latin1Files.insert(key);
        DisplayWarning(QStringLiteral("%1 is not UTF-8 text: it is opened as Latin-1 and saved back so.").arg(path));
    } else {
        latin1Files.remove(key);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

bool DocumentFiles::SaveFile(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return false;
    const bool latin1 = IsLatin1File(path);
    if (latin1 && !IsLatin1(text)) {
        DisplayError(QStringLiteral("Failed to save file: %1 (the file is Latin-1 and the text holds a character "
                                    "outside Latin-1; Save As writes it as UTF-8)")
                         .arg(path));
        return false;
    }
    const QByteArray bytes = latin1 ? text.toLatin1() : text.toUtf8();
    QSaveFile file(path);
    // A folder that refuses new files still lets the file itself be written.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        DisplayError(QStringLiteral("Failed to open file for save: %1").arg(path));
        return false;
    }
    WaitCursor cursor;
    // A buffered write reports a full disk only when it is flushed.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        DisplayError(QStringLiteral("Failed to save file: %1 (%2)").arg(path, reason));
        return false;
    }
    return true;
}

bool DocumentFiles::IsLatin1File(const QString& path) const { return latin1Files.contains(NormalizedPath(path)); }

CodeEditorLanguage DocumentFiles::LanguageFromSuffix(const QFileInfo& info)
{
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("py") || suffix == QLatin1String("pyw"))
        return LanguagePython;
    if (suffix == QLatin1String("mel"))
        return LanguageMel;
    return LanguageText;
}

QString DocumentFiles::WithFilterSuffix(const QString& path, const QString& selectedFilter)
{
    if (path.isEmpty())
        return path;
    if (selectedFilter.startsWith(QLatin1String("MEL"))) {
        if (!path.endsWith(QLatin1String(".mel"), Qt::CaseInsensitive))
            return path + QLatin1String(".mel");
    } else if (selectedFilter.startsWith(QLatin1String("Python"))) {
        for (const char* suffix : {".py", ".pyw", ".pyi"}) {
            if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
                return path;
        }
        return path + QLatin1String(".py");
    }
    return path;
}

QString DocumentFiles::NormalizedPath(const QString& path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(QDir::fromNativeSeparators(path));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool DocumentFiles::SamePath(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
#endif
    return first.compare(second, sensitivity) == 0
           || NormalizedPath(first).compare(NormalizedPath(second), sensitivity) == 0;
}
