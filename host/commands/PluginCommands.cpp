// loadPlugin, unloadPlugin and pluginInfo.
#include "commands/PluginCommands.h"

#include <cstdlib>

#include <QDir>
#include <QFileInfo>

#include <maya/MPxCommand.h>
#include <maya/MQtUtil.h>
#include <maya/MStringArray.h>

#include "commands/CommandSyntax.h"
#include "commands/UiCommands.h"
#include "commands/UiElements.h"
#include "te2host/Commands.h"
#include "te2host/StandIn.h"

namespace te2host::commands {

namespace {

// Drops the folder and only the last suffix: /p/foo.1.so becomes foo.1.
QString PluginName(const QString& path) { return QFileInfo(path).completeBaseName(); }

// A path to an existing file wins over the search. Otherwise folders are tried in order, the name
// as given before the name with .so: foo along /a:/b tries /a/foo, /a/foo.so, /b/foo, /b/foo.so.
// Empty when none is a file.
QString FindPluginFile(const QString& nameOrPath)
{
    if (QFileInfo(nameOrPath).isFile())
        return nameOrPath;
    const char* searchPath = std::getenv("MAYA_PLUG_IN_PATH");
    // Empty parts are skipped because QDir takes an empty path as the current folder, so /a::/b
    // would otherwise search there too.
    const QStringList dirs = QString::fromLocal8Bit(searchPath ? searchPath : "").split(':', Qt::SkipEmptyParts);
    for (const QString& dir : dirs)
        for (const QString& file : {nameOrPath, nameOrPath + ".so"})
            if (QFileInfo(QDir(dir).filePath(file)).isFile())
                return QDir(dir).filePath(file);
    return QString();
}

// Stops at the first plug-in that fails; those before it stay loaded, and no result is set.
MStatus LoadPluginCommand(const MArgDatabase& args)
{
    MStringArray names;
    args.getObjects(names);
    MStringArray loaded;
    for (unsigned int i = 0; i < names.length(); ++i) {
        const QString name = QString::fromUtf8(names[i].asChar());
        if (!EnsurePluginLoaded(name))
            return MStatus::kFailure;
        // The name is taken from the module that was loaded, so a path given as argument still
        // comes back as a plain plug-in name.
        loaded.append(MQtUtil::toMString(PluginName(LoadedPluginPath(name))));
    }
    MPxCommand::setResult(loaded);
    return MStatus::kSuccess;
}

MStatus UnloadPluginCommand(const MArgDatabase& args)
{
    MStringArray names;
    args.getObjects(names);
    for (unsigned int i = 0; i < names.length(); ++i) {
        const QString name = QString::fromUtf8(names[i].asChar());
        // The host unloads by module path, so a plain name is resolved to the loaded path first.
        // As with loading, an error ends the loop and leaves the earlier plug-ins unloaded.
        const QString path = LoadedPluginPath(name);
        if (path.isEmpty())
            return Fail("Plug-in '" + ToStd(name) + "' is not loaded.");
        if (!te2host::UnloadPlugin(ToStd(path)))
            return MStatus::kFailure;
    }
    return MStatus::kSuccess;
}

MStatus PluginInfo(const MArgDatabase& args)
{
    if (!args.isQuery() || !args.isFlagSet("-loaded"))
        return Fail("pluginInfo: only -query -loaded is available.");
    MPxCommand::setResult(LoadedPluginPath(ObjectName(args)).isEmpty() ? 0 : 1);
    return MStatus::kSuccess;
}

} // namespace

QString LoadedPluginPath(const QString& nameOrPath)
{
    // The canonical path lets a symbolic link or relative path match the loaded module. It is
    // empty when no such file exists, hence the check before comparing.
    const QString canonical = QFileInfo(nameOrPath).canonicalFilePath();
    for (const std::string& loaded : te2host::LoadedPlugins()) {
        const QString path = ToQ(loaded);
        if (PluginName(path) == nameOrPath || path == nameOrPath || (!canonical.isEmpty() && path == canonical))
            return path;
    }
    return QString();
}

bool EnsurePluginLoaded(const QString& nameOrPath, const QString& fallbackPath)
{
    if (!LoadedPluginPath(nameOrPath).isEmpty())
        return true;
    QString file = FindPluginFile(nameOrPath);
    // The fallback counts only if its base name is the one asked for: for foo, /old/foo.so is
    // accepted and /old/bar.so is not, so a stale path cannot bring in a different plug-in.
    if (file.isEmpty() && !fallbackPath.isEmpty() && PluginName(fallbackPath) == PluginName(nameOrPath))
        file = fallbackPath;
    if (file.isEmpty()) {
        Fail("Plug-in file not found: " + ToStd(nameOrPath));
        return false;
    }
    return te2host::LoadPlugin(ToStd(file));
}

void RegisterPluginCommands()
{
    RegisterCommand("loadPlugin", Syntax({{"-qt", "-quiet"}}, Mode::Create, 0xffffffffu), LoadPluginCommand);
    RegisterCommand("unloadPlugin", Syntax({{"-f", "-force"}}, Mode::Create, 0xffffffffu), UnloadPluginCommand);
    RegisterCommand("pluginInfo", Syntax({{"-l", "-loaded"}}, Mode::Query), PluginInfo);
}

} // namespace te2host::commands
