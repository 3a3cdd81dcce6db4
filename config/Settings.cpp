#include "config/Settings.h"

#include <QDataStream>
#include <QDir>
#include <QSettings>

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

void ReadOutlineState(const QByteArray& bytes)
{
    // Qt's reader stops at the first damaged pair and leaves the map empty.
    QDataStream stream(bytes);
    stream >> Settings.outlineState;
    if (stream.status() != QDataStream::Ok)
        Settings.outlineState.clear();
}

namespace {

enum class KeyRule { Plain, FixedDefault, WorkspaceRelative, HostDependent, ResetOnStartup };

// How each kind of table entry names its key, converts the value read and
// gives the value to write. `Value` is the type of the entry's initial value.
namespace Kind {

// Qt's own conversions: a text that is no number reads as 0, an empty text,
// "0" or "false" as false, a text that is no rectangle as an invalid one.
void Convert(const QVariant& value, bool& field) { field = value.toBool(); }
void Convert(const QVariant& value, int& field) { field = value.toInt(); }
void Convert(const QVariant& value, QString& field) { field = value.toString(); }
void Convert(const QVariant& value, QStringList& field) { field = value.toStringList(); }
void Convert(const QVariant& value, QByteArray& field) { field = value.toByteArray(); }
void Convert(const QVariant& value, QRect& field) { field = value.toRect(); }

template <typename T>
struct Direct {
    using Value = T;
    static constexpr const char* KeySuffix = "";
    static void Read(T& field, const QVariant& value) { Convert(value, field); }
    static QVariant Fallback(const T& field) { return QVariant::fromValue(field); }
    static QVariant Write(const T& field) { return QVariant::fromValue(field); }
};

using Bool = Direct<bool>;
using Int = Direct<int>;
using String = Direct<QString>;
using StringList = Direct<QStringList>;
using ByteArray = Direct<QByteArray>;
using Rect = Direct<QRect>;

// Stored as the concatenation of its 16-byte digests.
struct ByteArrayList {
    using Value = QList<QByteArray>;
    static constexpr const char* KeySuffix = "";
    static void Read(Value&, const QVariant& value) { ReadWorkspaceState(value.toByteArray()); }
    static QVariant Fallback(const Value&) { return QByteArray(); }
    static QVariant Write(const Value& field) { return field.join(); }
};

// Stored as the bytes QDataStream writes for the map.
struct StringMultiHash {
    using Value = QMultiHash<QString, QString>;
    static constexpr const char* KeySuffix = "";
    static void Read(Value&, const QVariant& value) { ReadOutlineState(value.toByteArray()); }
    static QVariant Fallback(const Value&) { return QByteArray(); }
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
    static void Read(QFont& font, const QVariant& value) { font.setFamily(value.toString()); }
    static QVariant Fallback(const QFont& font) { return font.family(); }
    static QVariant Fallback(const QString& family) { return family; }
    static QVariant Write(const QFont& font) { return font.family(); }
};

struct FontSize {
    using Value = int;
    static constexpr const char* KeySuffix = "Size";
    static void Read(QFont& font, const QVariant& value)
    {
        // A size that is no number reads as 0, which a font refuses.
        const int size = value.toInt();
        if (size > 0)
            font.setPointSize(size);
    }
    static QVariant Fallback(const QFont& font) { return font.pointSize(); }
    static QVariant Fallback(int size) { return size; }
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
void LoadEntry(QSettings& ini, const QString& key, Field& field, const typename K::Value& initial, KeyRule rule)
{
    if (rule == KeyRule::ResetOnStartup && Settings.pythonDisableRevertModuleStateOnExecuteOnStartup) {
        field = Field();
        return;
    }
    const bool fixed = rule == KeyRule::FixedDefault || rule == KeyRule::WorkspaceRelative;
    const QVariant fallback = fixed ? K::Fallback(initial) : K::Fallback(field);
    K::Read(field, ini.value(key, fallback));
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
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        DisplayWarning(QStringLiteral("Failed to read settings file, using defaults where needed: %1").arg(path));

#define TE2_LOAD_ENTRY(group, kind, field, initial, rule)                                                              \
    LoadEntry<Kind::kind>(ini, KeyPath(#group, #field, Kind::kind::KeySuffix), Settings.field, initial, KeyRule::rule);
    TE2_SETTINGS_TABLE(TE2_LOAD_ENTRY)
#undef TE2_LOAD_ENTRY

    ApplyStartupVisibility();
}

void SaveSettings()
{
    const QString path = GetSettingsFilePath();
    if (path.isEmpty())
        return;
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("main/version"), 1);

#define TE2_SAVE_ENTRY(group, kind, field, initial, rule)                                                              \
    SaveEntry<Kind::kind>(ini, KeyPath(#group, #field, Kind::kind::KeySuffix), Settings.field, KeyRule::rule);
    TE2_SETTINGS_TABLE(TE2_SAVE_ENTRY)
#undef TE2_SAVE_ENTRY

    // QSettings writes through a temporary file, so a failed write keeps the old one.
    ini.sync();
    if (ini.status() == QSettings::AccessError)
        DisplayError(QStringLiteral("Failed to write settings file: %1").arg(path));
}
