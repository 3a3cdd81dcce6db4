#include "config/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include "config/IniText.h"
#include "config/RegularFile.h"
#include "config/WholeWrite.h"
#include "plugin/bridge/HostBridge.h"

namespace {

// Long enough for another Maya saving the same file, short enough for a quit.
constexpr int LockWaitMilliseconds = 2000;

// The stores write a few kilobytes (the colours file with a thousand rules,
// about 100 KB); a file beyond these was not written by them, and reading it
// would cost seconds and gigabytes at every start.
constexpr qint64 MaxFileBytes = 10 * 1024 * 1024;
constexpr qsizetype MaxEntries = 20000;

// A damaged file is kept as "<file>.broken", the next different one as
// "<file>.broken.1" and so on; the last name takes the newest copy once all
// are used, so the first ones, which hold the most of what the user set, stay.
constexpr int KeptCopies = 10;

const char* const ScratchName = "/file.ini";

// Empty for what is no regular file: a named pipe would hold the read for
// ever, and a device such as /dev/zero never ends.
QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    if (!WhyNotRegularFile(path).isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString CopyName(const QString& path, int index)
{
    const QString copy = path + QStringLiteral(".broken");
    return index == 0 ? copy : copy + QLatin1Char('.') + QString::number(index);
}

bool SaveWhole(const QString& path, const QByteArray& text, WriteLimit limit = WriteLimit::Ignored)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!WriteWhole(file, text, limit)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Copies and compares a file too large to be held, piece by piece.
constexpr qint64 PieceBytes = 1024 * 1024;

bool SameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!WhyNotRegularFile(b).isEmpty() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)
        || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(PieceBytes) != second.read(PieceBytes))
            return false;
    }
    return first.error() == QFileDevice::NoError && second.error() == QFileDevice::NoError;
}

bool SaveCopy(const QString& from, const QString& to)
{
    QFile source(from);
    QSaveFile file(to);
    if (!source.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(PieceBytes);
        if (source.error() != QFileDevice::NoError || !WriteWhole(file, piece, WriteLimit::Ignored)) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

// Qt writes each key on a line of its own below its group's "[...]" line, and
// a blank line between groups; a file cut short has fewer key lines or ends
// inside a line.
qsizetype KeyLines(const QByteArray& text)
{
    qsizetype count = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = QByteArrayView(text).sliced(start, end - start).trimmed();
        if (!line.isEmpty() && !line.startsWith('['))
            ++count;
        start = end + 1;
    }
    return count;
}

} // namespace

IniFile::IniFile(const QString& path, const IniFileTexts& texts) : path(path), texts(texts)
{
    const QFileInfo info(path);
    refusal = WhyNotRegularFile(path);
    readable = refusal.isEmpty();
    oversized = readable && info.exists() && info.size() > MaxFileBytes;
    if (readable && info.exists() && !oversized) {
        QFile file(path);
        readable = file.open(QIODevice::ReadOnly);
        if (readable) {
            original = file.readAll();
            readable = file.error() == QFileDevice::NoError;
        }
    }
    const IniText text = CheckIniText(original);
    problems = text.problems;
    if (readable && scratch.isValid() && SaveWhole(ScratchPath(ScratchName), text.readable)) {
        values = std::make_unique<QSettings>(ScratchPath(ScratchName), QSettings::IniFormat);
        if (values->status() == QSettings::FormatError)
            problems.append(QStringLiteral("lines that are no entries"));
        if (oversized)
            Refuse(QStringLiteral("larger than 10 MB"));
        else if (KeyLines(text.readable) > MaxEntries)
            Refuse(QStringLiteral("more than 20,000 entries"));
    } else {
        // Without a scratch copy nothing can be read safely, nor written.
        readable = false;
        values = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    }
}

IniFile::~IniFile() = default;

QSettings& IniFile::Values() { return *values; }

void IniFile::MarkUnreadable(const QString& key) { unreadableKeys.append(key); }

void IniFile::MarkClamped(const QString& key, const QString& read, const QString& used)
{
    clampedValues.append(QStringLiteral("%1=%2 is taken as %3").arg(key, read, used));
}

void IniFile::Refuse(const QString& reason)
{
    problems = QStringList{reason + QStringLiteral(", so the built-in values are used")};
    values->clear();
}

void IniFile::ReportProblems()
{
    if (!readable)
        DisplayWarning(QString::fromUtf8(texts.readFailure).arg(path) + Reason());
    else if (IsDamaged())
        KeepCopy(true);
    // A number past its limits is a value typed in by hand, not damage: no copy.
    if (readable && !clampedValues.isEmpty())
        DisplayWarning(QStringLiteral("%1 %2 holds numbers out of range, taken at their nearest limit: %3")
                           .arg(QString::fromUtf8(texts.name), path, clampedValues.join(QStringLiteral(", "))));
}

bool IniFile::Write()
{
    QByteArray text;
    const bool written = readable && (!IsDamaged() || KeepCopy(false)) && WrittenText(text) && ReplaceFile(text);
    if (!written)
        DisplayError(QString::fromUtf8(texts.writeFailure).arg(path) + Reason());
    return written;
}

QString IniFile::ScratchPath(const char* name) const { return scratch.path() + QLatin1String(name); }

QString IniFile::Reason() const { return refusal.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(refusal); }

bool IniFile::IsDamaged() const { return !problems.isEmpty() || !unreadableKeys.isEmpty(); }

bool IniFile::KeepCopy(bool report)
{
    // The first name free or holding these bytes; the last one when all hold others.
    QString copy;
    bool alreadyKept = false;
    for (int index = 0; index < KeptCopies && !alreadyKept; ++index) {
        copy = CopyName(path, index);
        if (!QFileInfo::exists(copy))
            break;
        alreadyKept = oversized ? SameBytes(path, copy) : ReadWhole(copy) == original;
    }
    const bool kept =
        alreadyKept
        || (WhyNotRegularFile(copy).isEmpty() && (oversized ? SaveCopy(path, copy) : SaveWhole(copy, original)));
    if (!report && alreadyKept)
        return true;
    QStringList what = problems;
    if (!unreadableKeys.isEmpty())
        what.append(QStringLiteral("unreadable values: ") + unreadableKeys.join(QStringLiteral(", ")));
    const QString message = QStringLiteral("%1 %2 could not be read (%3)")
                                .arg(QString::fromUtf8(texts.name), path, what.join(QStringLiteral("; ")));
    if (kept)
        DisplayWarning(message + QStringLiteral("; a copy is kept as ") + copy);
    else
        DisplayWarning(message + QStringLiteral(", and no copy of it could be kept as ") + copy
                       + QStringLiteral("; it is left as it is"));
    return kept;
}

bool IniFile::WrittenText(QByteArray& text)
{
    // The status keeps the first error, which may be one of reading: what
    // counts is what was written.
    values->sync();
    if (values->status() == QSettings::AccessError)
        return false;
    text = ReadWhole(ScratchPath(ScratchName));
    return !text.isEmpty() && text.back() == '\n' && KeyLines(text) == values->allKeys().size();
}

bool IniFile::ReplaceFile(const QByteArray& text)
{
    if (text == original && problems.isEmpty())
        return true;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMilliseconds))
        return false;
    return SaveWhole(path, text, WriteLimit::Applies);
}
