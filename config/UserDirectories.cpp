/*
 * Builds the editor's paths from Maya's preferences folder. GetUserConfigDir asks for that folder,
 * appends the editor's own and creates it; the other public functions append names to its result.
 * An empty path is handed on unchanged, while a folder that cannot be made is reported and its
 * path still returned.
 */
#include "config/UserDirectories.h"

#include <QDir>
#include <QFileInfo>

#include "plugin/bridge/HostBridge.h"

namespace {

const QString ConfigDirName = QStringLiteral("tolvaneEditor2");
const QString SettingsFileName = QStringLiteral("tolvaneEditor2.ini");

// Joined by plain concatenation: a folder name is never read as a pattern.
QString JoinPath(const QString& dir, const QString& name)
{
    // A root such as "C:/" already ends in a slash, so "C:/" and "temp" give "C:/temp".
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

// cleanPath drops a trailing "/" and folds "..": "/prefs/sub/../" becomes "/prefs".
QString AbsolutePath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

QString EnsureDir(const QString& dir, const char* failureMessage)
{
    // mkpath makes missing parents too, and succeeds when the folder already exists.
    if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir))
        DisplayError(failureMessage);
    return dir;
}

QString GetConfigSubDir(const QString& name, const char* failureMessage)
{
    const QString cfg = GetUserConfigDir();
    // Without this test JoinPath would turn an empty folder and "temp" into "/temp", a path at the
    // root.
    if (cfg.isEmpty())
        return cfg;
    return EnsureDir(AbsolutePath(JoinPath(cfg, name)), failureMessage);
}

} // namespace

QString GetUserConfigDir()
{
    const QString prefs = GetHostUserPrefDir();
    if (prefs.isEmpty()) {
        DisplayError("Failed to retrieve Maya prefs directory");
        return QString();
    }
    const QString cfg = JoinPath(AbsolutePath(prefs), ConfigDirName);
    return EnsureDir(cfg, "Failed to create user config directory");
}

QString GetConfigFilePath(const QString& fileName)
{
    const QString cfg = GetUserConfigDir();
    if (cfg.isEmpty())
        return cfg;
    return AbsolutePath(JoinPath(cfg, fileName));
}

QString GetSettingsFilePath() { return GetConfigFilePath(SettingsFileName); }

QString GetInternalBufferDir()
{
    return GetConfigSubDir(QStringLiteral("internalBuffers"), "Failed to create internal buffer directory");
}

QString GetTempDir() { return GetConfigSubDir(QStringLiteral("temp"), "Failed to create temp directory"); }

QString GetWorkspacesDir()
{
    return GetConfigSubDir(QStringLiteral("workspaces"), "Failed to create workspaces directory");
}

QString DefaultWorkspaceFilePath()
{
    // Without a workspaces folder there is no usable location either.
    const QString dir = GetWorkspacesDir();
    if (dir.isEmpty())
        return dir;
    return JoinPath(dir, QStringLiteral("default.te2-workspace"));
}
