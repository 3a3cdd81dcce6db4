/*
 * Holds the storage behind the bridge's shared names, lists and flags; other files can use them
 * directly, except for the minimal-trace flag.
 */
#include "plugin/bridge/BridgeGlobals.h"

#include <atomic>

const char* const PluginName = "TolvaneEditor2";
const char* const PluginDisplayName = "Tolvane Editor 2";
const char* const HostCommandName = "tolvaneEditor2";

const MString HostMessagePrefix("[TolvaneEditor2] ");
const QString WorkspaceControlName = QStringLiteral("TolvaneEditor2Window");
QString HostMenuItemName;
QString ScriptEditorButtonName;

QStringList MelCommands;
QStringList MelRuntimeCommands;
QStringList MelProcedures;

QStringList PythonKeywordsCache;
QStringList PythonBuiltinsCache;
QString PythonVersionCache;

thread_local bool InternalCallInProgress = false;
thread_local bool SkipNextOutputMessage = false;

namespace {
// The unnamed namespace leaves the two functions below as the sole way to reach the value from
// other files.
std::atomic<bool> OutputMinimalTrace{false};
}

void PublishOutputMinimalTrace(bool minimal) { OutputMinimalTrace.store(minimal); }

bool PublishedOutputMinimalTrace() { return OutputMinimalTrace.load(); }
