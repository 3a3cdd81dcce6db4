#pragma once
// Plug-ins by name or path, as loadPlugin and the retained controls name them.

#include <QString>

namespace te2host::commands {

// The module of a loaded plug-in named so (file name without suffix) or at
// that path; empty when it is not loaded.
QString LoadedPluginPath(const QString& nameOrPath);
// Loads the plug-in unless it is loaded: a path, else the name searched along
// MAYA_PLUG_IN_PATH, else the fallback path. False (reported) on failure.
bool EnsurePluginLoaded(const QString& nameOrPath, const QString& fallbackPath = QString());

} // namespace te2host::commands
