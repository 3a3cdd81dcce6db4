#pragma once
// The stand-in Maya process core, for te2host and for tests that run the
// plug-in in their own process. Everything here is for the main thread,
// except ReportOutput.

#include <memory>
#include <string>
#include <vector>

#include <maya/MTypes.h>

class QWidget;

namespace te2host {

struct StandInOptions {
    std::string prefsDir; // empty: a per-user default (ScopedStandIn: a fresh temporary folder)
    std::string scriptDir; // empty: "scripts" inside the prefs folder
    std::string version = "2026";
    bool batch = false;
    int uiScaleMode = 0; // "mayaDpiSetting -q -m"
    double uiScaleValue = 1.0; // "mayaDpiSetting -q -rsv"
    bool mainWindow = false; // build the stand-in main window (hidden)
};

// Brings the stand-in up on the calling thread, which becomes Maya's main
// thread: built-in commands, option variables from the prefs folder, Python.
TE2_MAYA_API void Start(const StandInOptions& options = {});
// Unloads plug-ins, saves option variables, forgets commands, callbacks,
// queue, recorder and history. Python stays initialised for the process.
TE2_MAYA_API void Stop();
TE2_MAYA_API bool IsRunning();

// Fires "quitApplication", then unloads every plug-in; their modules stay
// mapped until Stop, as Maya's process keeps them until it exits, so a quit
// that came inside a plug-in's own modal loop returns into its code. te2host
// calls it after its main window accepted Close.
TE2_MAYA_API void Quit();
TE2_MAYA_API void FireEvent(const std::string& eventName);

TE2_MAYA_API void SetPrefsDir(const std::string& dir);
TE2_MAYA_API void SetScriptDir(const std::string& dir);
TE2_MAYA_API std::string PrefsDir(); // with a trailing "/", as internalVar gives it
TE2_MAYA_API std::string ScriptDir(); // with a trailing "/"
TE2_MAYA_API void SetVersion(const std::string& version);
TE2_MAYA_API void SetBatchMode(bool batch);
TE2_MAYA_API void SetUiScale(int mode, double value);
TE2_MAYA_API void SaveOptionVars();

// The on-idle queue: runs every queued call, including those queued while
// draining; returns how many ran.
TE2_MAYA_API int DrainIdleQueue();
TE2_MAYA_API int IdleQueueLength();

// Plug-in modules, by path. Load runs initializePlugin; on failure the reason
// is reported as an error message and returned in error.
TE2_MAYA_API bool LoadPlugin(const std::string& path, std::string* error = nullptr);
TE2_MAYA_API bool UnloadPlugin(const std::string& path, std::string* error = nullptr);
TE2_MAYA_API std::vector<std::string> LoadedPlugins();

// Reports one message as Maya does, from any thread: callbacks, message log
// and Script Editor history.
TE2_MAYA_API void ReportOutput(int messageType, const std::string& text);

// The Script Editor history: what the reporter shows, formatted.
TE2_MAYA_API std::string ScriptEditorHistory();
TE2_MAYA_API void ClearScriptEditorHistory();

// The stand-in main window ("MayaWindow"), created on demand.
TE2_MAYA_API QWidget* CreateMainWindow();
TE2_MAYA_API QWidget* MainWindow();
TE2_MAYA_API void DestroyMainWindow();
// What MQtUtil::getCurrentParent answers; set by the UI commands.
TE2_MAYA_API void SetCurrentParent(QWidget* parent);

// Starts the stand-in for one scope (a test), in a fresh temporary prefs
// folder unless the options name one, and stops it at the end.
class TE2_MAYA_API ScopedStandIn {
public:
    explicit ScopedStandIn(StandInOptions options = {});
    ~ScopedStandIn();
    ScopedStandIn(const ScopedStandIn&) = delete;
    ScopedStandIn& operator=(const ScopedStandIn&) = delete;

    std::string prefsDir() const;

private:
    struct Data;
    std::unique_ptr<Data> data;
};

} // namespace te2host
