// The stand-in's life and settings: te2host/StandIn.h.
#include "te2host/StandIn.h"

#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <maya/MCommandMessage.h>

#include "commands/UiCommands.h"
#include "runtime/BuiltinCommands.h"
#include "runtime/MainWindow.h"
#include "runtime/PythonRuntime.h"
#include "runtime/Runtime.h"

// Maya's own icons that plug-ins show (host/icons): resources of the
// application in Maya, there whenever Maya runs.
static void RegisterHostIcons() { Q_INIT_RESOURCE(host_icons); }

namespace te2host {

using detail::Runtime;

namespace {

// Gives an absolute, cleaned path with one '/' at the end, so names can be appended directly:
// /a/../b becomes /b/. The test keeps the root folder, which already ends in a slash, from getting
// a second one.
std::string WithSlash(const std::string& dir)
{
    std::string out = QDir::cleanPath(QDir(QString::fromStdString(dir)).absolutePath()).toStdString();
    if (out.empty() || out.back() != '/')
        out += '/';
    return out;
}

// MAYA_APP_DIR wins if it is set and not empty; otherwise the base is the maya folder under the
// user's home. With the variable set to /u and a version "v", the answer is /u/v/prefs.
std::string DefaultPrefsDir(const std::string& version)
{
    const char* appDir = std::getenv("MAYA_APP_DIR");
    const QString base = appDir && *appDir ? QString::fromLocal8Bit(appDir) : QDir::home().filePath("maya");
    return QDir(base).filePath(QString::fromStdString(version) + "/prefs").toStdString();
}

// An empty argument selects the default. The prefs folder must be settled first, because the
// default script folder is built from it: /p/ leads to /p/scripts/. Both folders are created if
// they do not exist.
void ApplyFolders(const std::string& prefsDir, const std::string& scriptDir)
{
    Runtime& r = Runtime::Get();
    r.prefsDir = WithSlash(prefsDir.empty() ? DefaultPrefsDir(r.options.version) : prefsDir);
    r.scriptDir = WithSlash(scriptDir.empty() ? r.prefsDir + "scripts" : scriptDir);
    QDir().mkpath(QString::fromStdString(r.prefsDir));
    QDir().mkpath(QString::fromStdString(r.scriptDir));
}

} // namespace

void Start(const StandInOptions& options)
{
    Runtime& r = Runtime::Get();
    if (r.running)
        Stop();
    r.options = options;
    r.mainThread = std::this_thread::get_id();
    r.running = true;
    RegisterHostIcons();
    r.echoAll = r.echoLineNumbers = r.stackTrace = r.suppressStackWindow = false;
    ApplyFolders(options.prefsDir, options.scriptDir);
    detail::RegisterBuiltinCommands();
    r.mel = std::make_unique<te2::mel::Interpreter>(r.commands);
    r.optionVars.Load(r.prefsDir);
    detail::PythonRuntime::Initialize();
    if (options.mainWindow)
        CreateMainWindow();
    commands::StartUiCommands();
}

// Does nothing when not running, so a repeated call is harmless. Plug-ins go first, while the
// interpreter, commands and output they may use still exist. Option variables are saved before
// they are cleared, as the other order would write out an empty set, and the interpreter, built on
// r.commands, is destroyed before that table is emptied.
void Stop()
{
    Runtime& r = Runtime::Get();
    if (!r.running)
        return;
    r.plugins.UnloadAll();
    r.plugins.CloseKeptModules();
    r.optionVars.Save(r.prefsDir);
    DestroyMainWindow();
    r.idle.Clear();
    r.mel.reset();
    r.commands.Clear();
    r.output.RemoveAll();
    r.output.ClearHistory();
    r.output.ClearMessages();
    r.recorder.Reset();
    r.helpRequests.clear();
    r.optionVars.Clear();
    r.results.clear();
    detail::PythonRuntime::ResetMainNamespace();
    r.running = false;
}

bool IsRunning() { return Runtime::Get().running; }

void Quit()
{
    if (!detail::CheckMainThread("te2host::Quit"))
        return;
    FireEvent("quitApplication");
    Runtime::Get().plugins.UnloadAll(true);
}

void FireEvent(const std::string& eventName) { Runtime::Get().output.FireEvent(eventName); }

// The empty second argument moves the script folder too, to "scripts" below the new prefs folder.
// To keep a separate one, call SetScriptDir afterwards. Option variables are not reloaded, but
// later saves go to the new folder.
void SetPrefsDir(const std::string& dir) { ApplyFolders(dir, std::string()); }

// Hands the current prefs folder back in so that it stays the same; an empty dir returns to the
// default below it.
void SetScriptDir(const std::string& dir) { ApplyFolders(Runtime::Get().prefsDir, dir); }

std::string PrefsDir() { return Runtime::Get().prefsDir; }

std::string ScriptDir() { return Runtime::Get().scriptDir; }

// Leaves the current folders as they are; the version enters the path only when a default prefs
// folder is next worked out.
void SetVersion(const std::string& version) { Runtime::Get().options.version = version; }

void SetBatchMode(bool batch) { Runtime::Get().options.batch = batch; }

void SetUiScale(int mode, double value)
{
    Runtime::Get().options.uiScaleMode = mode;
    Runtime::Get().options.uiScaleValue = value;
}

void SaveOptionVars() { Runtime::Get().optionVars.Save(Runtime::Get().prefsDir); }

// Zero is also the answer when the call comes from the wrong thread and the queue was not touched.
int DrainIdleQueue()
{
    if (!detail::CheckMainThread("te2host::DrainIdleQueue"))
        return 0;
    return Runtime::Get().idle.Drain();
}

int IdleQueueLength() { return Runtime::Get().idle.Length(); }

// The loader's reason goes both to the output and to error. A call from the wrong thread returns
// earlier and leaves error unwritten.
bool LoadPlugin(const std::string& path, std::string* error)
{
    if (!detail::CheckMainThread("te2host::LoadPlugin"))
        return false;
    std::string reason;
    if (Runtime::Get().plugins.Load(path, reason))
        return true;
    Runtime::Get().output.Report(MCommandMessage::kError, reason);
    if (error)
        *error = reason;
    return false;
}

bool UnloadPlugin(const std::string& path, std::string* error)
{
    if (!detail::CheckMainThread("te2host::UnloadPlugin"))
        return false;
    std::string reason;
    if (Runtime::Get().plugins.Unload(path, reason))
        return true;
    Runtime::Get().output.Report(MCommandMessage::kError, reason);
    if (error)
        *error = reason;
    return false;
}

std::vector<std::string> LoadedPlugins() { return Runtime::Get().plugins.Paths(); }

void ReportOutput(int messageType, const std::string& text) { Runtime::Get().output.Report(messageType, text); }

std::string ScriptEditorHistory() { return Runtime::Get().output.History(); }

void ClearScriptEditorHistory() { Runtime::Get().output.ClearHistory(); }

// Returns the existing window on a repeated call. Without a QApplication, for instance with a bare
// QCoreApplication, no widget can be made and the result is null.
QWidget* CreateMainWindow()
{
    Runtime& r = Runtime::Get();
    if (!r.mainWindow && qobject_cast<QApplication*>(QCoreApplication::instance()))
        r.mainWindow = new detail::MainWindow;
    return r.mainWindow;
}

QWidget* MainWindow() { return Runtime::Get().mainWindow; }

void DestroyMainWindow() { delete Runtime::Get().mainWindow.data(); }

void SetCurrentParent(QWidget* parent) { Runtime::Get().currentParent = parent; }

// Keeps the temporary folder alive as long as the ScopedStandIn. The destructor runs Stop before
// its members are destroyed, so option variables can still be saved there before QTemporaryDir
// removes the folder.
struct ScopedStandIn::Data {
    QTemporaryDir prefs;
};

ScopedStandIn::ScopedStandIn(StandInOptions options) : data(std::make_unique<Data>())
{
    // Only an empty setting is replaced; a folder named by the caller is used and is not removed
    // afterwards.
    if (options.prefsDir.empty())
        options.prefsDir = data->prefs.path().toStdString();
    Start(options);
}

ScopedStandIn::~ScopedStandIn() { Stop(); }

std::string ScopedStandIn::prefsDir() const { return PrefsDir(); }

} // namespace te2host
