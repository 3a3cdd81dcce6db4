#include "mainwindow/DocumentFiles.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "config/RegularFile.h"
#include "config/WholeWrite.h"
#include "plugin/bridge/HostBridge.h"

namespace {

// Restores the cursor however the read or write ends.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A tab over the large-file limit still takes about 19 bytes of memory per
// byte of its file (the open of a 50 MB file, measured), and a 50 MB file
// takes some 5 s to open: past this size a tab is neither held nor edited.
constexpr qint64 LargestFileBytes = qint64(256) * 1024 * 1024;
constexpr qint64 MemoryPerFileByte = 20;
// Enough to tell a binary file by its first NUL byte.
constexpr qint64 FirstBytes = 64 * 1024;
// What a file read past the size it had when opened may grow by at a time.
constexpr qint64 GrowthBytes = 1024 * 1024;

// The memory the machine can give without swapping, or -1 where unknown.
qint64 AvailableMemory()
{
#if defined(Q_OS_LINUX)
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : meminfo.read(16 * 1024).split('\n')) {
        if (line.startsWith("MemAvailable:")) {
            bool ok = false;
            const qint64 kib = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
            return ok ? kib * 1024 : -1;
        }
    }
    return -1;
#elif defined(Q_OS_WIN)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    return GlobalMemoryStatusEx(&status) ? qint64(status.ullAvailPhys) : -1;
#else
    return -1;
#endif
}

// The largest file a tab is opened for now.
qint64 LargestReadable()
{
    const qint64 memory = AvailableMemory();
    return memory < 0 ? LargestFileBytes : std::min(LargestFileBytes, memory / MemoryPerFileByte);
}

QString SizeText(qint64 bytes) { return QLocale::c().formattedDataSize(bytes, 1); }

// Reads up to `count` more bytes onto the end of `bytes`, in place: the
// number read, or -1 after an error.
qint64 ReadMore(QFile& file, QByteArray& bytes, qint64 count)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + count);
    const qint64 read = file.read(bytes.data() + start, count);
    bytes.resize(start + std::max<qint64>(read, 0));
    return read;
}

} // namespace

bool DocumentFiles::Read(const QString& path, FileText& out)
{
    // Opening a named pipe would wait for a writer for ever.
    const QString refusal = WhyNotRegularFile(path);
    if (!refusal.isEmpty()) {
        DisplayError(QStringLiteral("Failed to open file: %1 (%2)").arg(path, refusal));
        return false;
    }
    // Decided before the read: a file larger than the memory can take would
    // take Maya down with it.
    const qint64 largest = LargestReadable();
    const auto tooLarge = [&](qint64 size) {
        DisplayError(QStringLiteral("Failed to open file: %1 (it is %2: too large to edit, the largest a tab takes "
                                    "here is %3)")
                         .arg(path, SizeText(size), SizeText(largest)));
        return false;
    };
    const auto binary = [&] {
        DisplayError(QStringLiteral("Failed to open file: %1 (it holds NUL bytes: not a text file)").arg(path));
        return false;
    };
    const QFileInfo info(path);
    const qint64 size = info.size();
    if (size > largest)
        return tooLarge(size);
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        DisplayError(QStringLiteral("Failed to open file: %1").arg(path));
        return false;
    }
    QByteArray bytes;
    {
        WaitCursor cursor;
        // The first bytes tell a binary file; the rest is read at the size
        // known, and whatever the file gained since, up to the limit.
        qint64 count = std::min(size, FirstBytes);
        qint64 read = ReadMore(file, bytes, count);
        if (read >= 0 && bytes.contains('\0'))
            return binary();
        count = size - bytes.size() + 1;
        while (read >= 0 && bytes.size() <= largest && (read = ReadMore(file, bytes, count)) == count)
            count = GrowthBytes;
        if (read < 0 || file.error() != QFileDevice::NoError) {
            DisplayError(QStringLiteral("Failed to open file: %1").arg(path));
            return false;
        }
    }
    if (bytes.size() > largest)
        return tooLarge(bytes.size());
    if (bytes.contains('\0'))
        return binary();
    out.fingerprint = FileFingerprint::OfBytes(path, bytes);
    out.text = TextFileFormat::Decode(bytes, out.format);
    if (out.format.encoding == TextFileFormat::Encoding::Latin1)
        DisplayWarning(QStringLiteral("%1 is not UTF-8 text: it is opened as Latin-1 and saved back so.").arg(path));
    if (out.text.isNull())
        out.text = QLatin1String("");
    return true;
}

void DocumentFiles::Adopt(const QString& path, const FileText& read) { Remember(path, read.format, read.fingerprint); }

void DocumentFiles::Remember(const QString& path, const TextFileFormat& format, const FileFingerprint& fingerprint)
{
    known.insert(KeyOf(path), {format, fingerprint, QFileInfo(path).canonicalFilePath()});
}

QString DocumentFiles::ReadFile(const QString& path)
{
    FileText read;
    if (!Read(path, read))
        return QString();
    Adopt(path, read);
    return read.text;
}

bool DocumentFiles::SaveFile(const QString& path, const QString& text, const QString& formatPath)
{
    if (path.isEmpty())
        return false;
    // Save As: whatever is known of the new path is of no open tab (a path
    // open in a tab is refused), so the text keeps its own file's format.
    const auto found = formatPath.isEmpty() ? known.constFind(KeyOf(path)) : known.constEnd();
    const bool ownFormat = found != known.constEnd();
    TextFileFormat format = ownFormat ? found->format : FormatOf(formatPath);
    if (!format.CanEncode(text)) {
        if (ownFormat) {
            DisplayError(QStringLiteral("Failed to save file: %1 (the file is Latin-1 and the text holds a character "
                                        "outside Latin-1; Save As writes it as UTF-8)")
                             .arg(path));
            return false;
        }
        format.encoding = TextFileFormat::Encoding::Utf8;
    }
    const bool normalising = std::exchange(format.mixedLineEndings, false);
    const QByteArray bytes = format.Encode(text);
    if (!WriteBytes(path, bytes))
        return false;
    if (normalising) {
        DisplayWarning(QStringLiteral("%1 had mixed line endings: they are saved as %2.")
                           .arg(path, TextFileFormat::NameOf(format.lineEnding)));
    }
    Remember(path, format, FileFingerprint::OfBytes(path, bytes));
    return true;
}

bool DocumentFiles::WriteBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Qt's own fallback writes in place with nothing to put back.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // No room for the temporary file (a folder that takes no new files):
        // the file itself can still be written.
        const QFileInfo info(path);
        if (info.isFile() && info.isWritable())
            return WriteInPlace(path, bytes);
        DisplayError(QStringLiteral("Failed to open file for save: %1").arg(path));
        return false;
    }
    WaitCursor cursor;
    // Unbuffered, so that a full disk fails the very write that meets it.
    if (!WriteWhole(file, bytes) || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        DisplayError(QStringLiteral("Failed to save file: %1 (%2)").arg(path, reason));
        return false;
    }
    return true;
}

bool DocumentFiles::WriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Unbuffered, so that a full disk fails the very write that meets it.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        DisplayError(QStringLiteral("Failed to open file for save: %1 (%2)").arg(path, file.errorString()));
        return false;
    }
    WaitCursor cursor;
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        DisplayError(QStringLiteral("Failed to open file for save: %1 (%2)").arg(path, file.errorString()));
        return false;
    }
    auto writeWhole = [&file](const QByteArray& content) {
        return file.seek(0) && WriteWhole(file, content) && file.resize(content.size());
    };
    if (writeWhole(bytes))
        return true;
    const QString reason = file.errorString();
    // The old bytes go back where they were, and are read back to be sure.
    const bool restored = writeWhole(old) && file.seek(0) && file.readAll() == old;
    if (restored) {
        DisplayError(QStringLiteral("Failed to save file: %1 (%2)").arg(path, reason));
    } else {
        DisplayError(QStringLiteral("Failed to save file: %1 (%2), and its old content could not be put back: "
                                    "the file is damaged, the text is still in its tab")
                         .arg(path, reason));
    }
    return false;
}

bool DocumentFiles::ChangedOnDisk(const QString& path) const
{
    const auto found = known.constFind(KeyOf(path));
    if (found == known.constEnd() || !found->fingerprint.IsValid() || !QFileInfo::exists(path))
        return false;
    const bool otherFile = !found->target.isEmpty() && QFileInfo(path).canonicalFilePath() != found->target;
    return otherFile || !found->fingerprint.SameBytes(path);
}

FileFingerprint DocumentFiles::FingerprintOf(const QString& path) const { return known.value(KeyOf(path)).fingerprint; }

void DocumentFiles::Move(const QString& oldPath, const QString& newPath)
{
    const QString oldKey = KeyOf(oldPath);
    if (!known.contains(oldKey))
        return;
    Known moved = known.take(oldKey);
    // The file itself moved: where the new path leads is where it went
    // (nothing yet when told before the move: the next write says).
    moved.target = QFileInfo(newPath).canonicalFilePath();
    known.insert(KeyOf(newPath), moved);
}

void DocumentFiles::Forget(const QString& path) { known.remove(KeyOf(path)); }

bool DocumentFiles::IsLatin1File(const QString& path) const
{
    return FormatOf(path).encoding == TextFileFormat::Encoding::Latin1;
}

TextFileFormat DocumentFiles::FormatOf(const QString& path) const
{
    return path.isEmpty() ? TextFileFormat() : known.value(KeyOf(path)).format;
}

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

QString DocumentFiles::KeyOf(const QString& path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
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
