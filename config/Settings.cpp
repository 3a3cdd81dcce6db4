#include "config/Settings.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include <QDataStream>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "config/IniFile.h"
#include "config/UserDirectories.h"
#include "plugin/bridge/HostBridge.h"

// Constructed in this order when the library loads: the font family first,
// because the record's two fonts are copies of DefaultFont.
const QString DefaultFontFamily = QStringLiteral("Consolas");
QString HostVersion;
SettingsRecord Settings;

QFont DefaultFont()
{
    QFont font(DefaultFontFamily, 9);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    return font;
}

QFont InstalledFont(const QFont& configured)
{
    if (QFontDatabase::families().contains(configured.family()))
        return configured;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system may name a generic family ("monospace"); the family it
    // resolves to is the one installed.
    font.setFamily(QFontInfo(font).family());
    if (configured.pointSize() > 0)
        font.setPointSize(configured.pointSize());
    return font;
}

int ZoomedPointSize(int ownSize, int& zoom)
{
    constexpr int Smallest = 6;
    constexpr int Largest = 24;
    if (zoom == 0)
        return ownSize;
    // Summed wide: a zoom typed into the settings file may be near an int's limit.
    const qint64 zoomed = qint64(ownSize) + zoom;
    if (zoomed < Smallest) {
        zoom = int(Smallest - qint64(ownSize));
        return Smallest;
    }
    if (zoomed > Largest) {
        zoom = int(Largest - qint64(ownSize));
        return Largest;
    }
    return int(zoomed);
}

int WidestTabSize(int spaceWidth) { return std::numeric_limits<int>::max() / 64 / std::max(1, spaceWidth); }

bool IsLegacyHostVersion()
{
    return HostVersion.startsWith(QLatin1String("2018")) || HostVersion.startsWith(QLatin1String("2019"));
}

void InitializeHostVersion()
{
    HostVersion = GetHostVersion();
    Settings.executeScriptOnIdle = IsLegacyHostVersion();
}

void ReadWorkspaceState(const QByteArray& bytes)
{
    constexpr int DigestSize = 16;
    Settings.workspaceState.clear();
    for (qsizetype offset = 0; offset < bytes.size(); offset += DigestSize)
        Settings.workspaceState.append(bytes.mid(offset, DigestSize));
}

bool ReadOutlineState(const QByteArray& bytes)
{
    // Qt's reader stops at the first damaged pair and leaves the map empty.
    QDataStream stream(bytes);
    stream >> Settings.outlineState;
    if (stream.status() == QDataStream::Ok)
        return true;
    Settings.outlineState.clear();
    return false;
}

namespace {

const IniFileTexts SettingsFileTexts = {"Settings file",
                                        "Failed to read settings file, using defaults where needed: %1",
                                        "Failed to write settings file: %1"};

enum class KeyRule { Plain, FixedDefault, WorkspaceRelative, HostDependent, ResetOnStartup };

// A number past what an int holds is taken at the nearest limit; false for a
// value that is no number.
bool ReadNumber(const QVariant& value, int& number)
{
    bool ok = false;
    const qlonglong read = value.toLongLong(&ok);
    if (!ok)
        return false;
    number = int(std::clamp<qlonglong>(read, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

// Whether the value is a number that ReadNumber moves to a limit.
bool IsNumberPastInt(const QVariant& value)
{
    bool ok = false;
    const qlonglong read = value.toLongLong(&ok);
    return ok && read != qlonglong(int(read));
}

// How each kind of table entry names its key, takes the value the file holds
// (Read: false when it cannot, leaving the field as it was), gives the field
// its initial value (Reset) and gives the value to write. `Value` is the type
// of the entry's initial value.
namespace Kind {

template <typename T>
struct Direct {
    using Value = T;
    static constexpr const char* KeySuffix = "";
    static void Reset(T& field, const T& initial) { field = initial; }
    static QVariant Write(const T& field) { return QVariant::fromValue(field); }
};

// Qt's conversion: an empty text, "0" or "false" (any case) read as false,
// every other text as true.
struct Bool : Direct<bool> {
    static bool Read(bool& field, const QVariant& value)
    {
        field = value.toBool();
        return true;
    }
};

struct Int : Direct<int> {
    static bool Read(int& field, const QVariant& value) { return ReadNumber(value, field); }
};

struct String : Direct<QString> {
    // Qt quotes a text with commas; typed in without quotes it reads as a list.
    static bool Read(QString& field, const QVariant& value)
    {
        field = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                         : value.toString();
        return true;
    }
};

struct StringList : Direct<QStringList> {
    static bool Read(QStringList& field, const QVariant& value)
    {
        field = value.toStringList();
        return true;
    }
};

struct ByteArray : Direct<QByteArray> {
    static bool Read(QByteArray& field, const QVariant& value)
    {
        field = value.toByteArray();
        return true;
    }
};

struct Rect : Direct<QRect> {
    static bool Read(QRect& field, const QVariant& value)
    {
        if (value.typeId() != QMetaType::QRect)
            return false;
        field = value.toRect();
        return true;
    }
};

// Stored as the concatenation of its 16-byte digests.
struct ByteArrayList {
    using Value = QList<QByteArray>;
    static constexpr const char* KeySuffix = "";
    static bool Read(Value&, const QVariant& value)
    {
        ReadWorkspaceState(value.toByteArray());
        return true;
    }
    static void Reset(Value& field, const Value& initial) { field = initial; }
    static QVariant Write(const Value& field) { return field.join(); }
};

// Stored as the bytes QDataStream writes for the map.
struct StringMultiHash {
    using Value = QMultiHash<QString, QString>;
    static constexpr const char* KeySuffix = "";
    static bool Read(Value&, const QVariant& value) { return ReadOutlineState(value.toByteArray()); }
    static void Reset(Value& field, const Value& initial) { field = initial; }
    static QVariant Write(const Value& field)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << field;
        return bytes;
    }
};

// Only family and point size of a font are kept; the rest stays as
// DefaultFont made it.
struct FontFamily {
    using Value = QString;
    static constexpr const char* KeySuffix = "Family";
    static bool Read(QFont& font, const QVariant& value)
    {
        font.setFamily(value.toString());
        return true;
    }
    static void Reset(QFont& font, const QString& family) { font.setFamily(family); }
    static QVariant Write(const QFont& font) { return font.family(); }
};

struct FontSize {
    using Value = int;
    static constexpr const char* KeySuffix = "Size";
    static bool Read(QFont& font, const QVariant& value)
    {
        int size = 0;
        if (!ReadNumber(value, size))
            return false;
        // Qt refuses a size below 1 with a warning; the font keeps its own.
        if (size > 0)
            font.setPointSize(size);
        return true;
    }
    static void Reset(QFont& font, int size) { font.setPointSize(size); }
    static QVariant Write(const QFont& font) { return font.pointSize(); }
};

} // namespace Kind

QString KeyPath(const char* group, const char* field, const char* suffix)
{
    return QLatin1String(group) + QLatin1Char('/') + QLatin1String(field) + QLatin1String(suffix);
}

QString ResolveWorkspacePath(const QString& stored)
{
    if (stored.isEmpty() || !QDir::isRelativePath(stored))
        return stored;
    return GetWorkspacesDir() + QLatin1Char('/') + stored;
}

QString StoredWorkspacePath(const QString& path)
{
    const QString dir = GetWorkspacesDir();
    if (dir.isEmpty() || !path.startsWith(dir + QLatin1Char('/')))
        return path;
    return QDir(dir).relativeFilePath(path);
}

template <typename K, typename Field>
void LoadEntry(IniFile& file, const QString& key, Field& field, const typename K::Value& initial, KeyRule rule)
{
    if (rule == KeyRule::ResetOnStartup && Settings.pythonDisableRevertModuleStateOnExecuteOnStartup) {
        field = Field();
        return;
    }
    const QSettings& ini = file.Values();
    if (!ini.contains(key)) {
        if (rule == KeyRule::FixedDefault || rule == KeyRule::WorkspaceRelative)
            K::Reset(field, initial);
        return;
    }
    const QVariant value = ini.value(key);
    if (!K::Read(field, value)) {
        K::Reset(field, initial);
        file.MarkUnreadable(key);
    } else if constexpr (std::is_same_v<typename K::Value, int>) {
        if (IsNumberPastInt(value))
            file.MarkClamped(key, value.toString(), K::Write(field).toString());
    }
    if constexpr (std::is_same_v<Field, QString>) {
        if (rule == KeyRule::WorkspaceRelative)
            field = ResolveWorkspacePath(field);
    }
}

template <typename K, typename Field>
void SaveEntry(QSettings& ini, const QString& key, const Field& field, KeyRule rule)
{
    if (rule == KeyRule::HostDependent && IsLegacyHostVersion())
        return;
    QVariant value = K::Write(field);
    if constexpr (std::is_same_v<Field, QString>) {
        if (rule == KeyRule::WorkspaceRelative)
            value = StoredWorkspacePath(field);
    }
    ini.setValue(key, value);
}

// A rectangle kept from a screen that is gone, or larger than any screen (a
// window that size takes gigabytes to draw), is cut to the screen holding
// most of it, or the primary one, and moved inside it.
QRect FitToScreens(const QRect& rect)
{
    if (!rect.isValid() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return rect;
    const QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(rect);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (!best)
        return rect;
    const QRect area = best->availableGeometry();
    QRect fitted(rect.topLeft(), rect.size().boundedTo(area.size()));
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.left() + area.width() - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.top() + area.height() - fitted.height()));
    return fitted;
}

// With "alwaysShowEditorAndOutputOnStartUp" the editors and the output both
// come back; without it at least the editors do.
void ApplyStartupVisibility()
{
    if (Settings.alwaysShowEditorAndOutputOnStartUp) {
        if (!Settings.codeEditorVisible || !Settings.outputVisible) {
            Settings.outputState.clear();
            Settings.codeEditorVisible = true;
            Settings.outputVisible = true;
        }
    } else if (!Settings.codeEditorVisible && !Settings.outputVisible) {
        Settings.codeEditorVisible = true;
    }
}

} // namespace

void LoadSettings()
{
    const QString path = GetSettingsFilePath();
    if (path.isEmpty())
        return;
    IniFile file(path, SettingsFileTexts);

#define TE2_LOAD_ENTRY(group, kind, field, initial, rule)                                                              \
    LoadEntry<Kind::kind>(file, KeyPath(#group, #field, Kind::kind::KeySuffix), Settings.field, initial, KeyRule::rule);
    TE2_SETTINGS_TABLE(TE2_LOAD_ENTRY)
#undef TE2_LOAD_ENTRY

    file.ReportProblems();
    Settings.windowGeometry = FitToScreens(Settings.windowGeometry);
    ApplyStartupVisibility();
}

void SetPylintEnabled(bool enabled)
{
    if (enabled && Settings.pylintPath.isEmpty())
        DisplayWarning(QStringLiteral("Pylint is enabled but its path is not set"));
    Settings.pylintEnabled = enabled && !Settings.pylintPath.isEmpty();
}

void SaveSettings()
{
    const QString path = GetSettingsFilePath();
    if (path.isEmpty())
        return;
    IniFile file(path, SettingsFileTexts);
    // Keys the table does not name (another build's, a studio tool's) stay as
    // the file holds them.
    QSettings& ini = file.Values();
    ini.setValue(QStringLiteral("main/version"), 1);

#define TE2_SAVE_ENTRY(group, kind, field, initial, rule)                                                              \
    SaveEntry<Kind::kind>(ini, KeyPath(#group, #field, Kind::kind::KeySuffix), Settings.field, KeyRule::rule);
    TE2_SETTINGS_TABLE(TE2_SAVE_ENTRY)
#undef TE2_SAVE_ENTRY

    file.Write();
}
