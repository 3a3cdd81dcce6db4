#include "plugin/PluginGlobals.h"

// Order matters: objects are built top to bottom when the library loads.
const char* const PluginName = "TolvaneEditor2";
const char* const PluginDisplayName = "Tolvane Editor 2";
const char* const HostCommandName = "tolvaneEditor2";
const char* const PluginVersion = "2.10.2";

const MString HostMessagePrefix("[TolvaneEditor2] ");
MCallbackIdArray HostCallbackIds;
const QString WorkspaceControlName = QStringLiteral("TolvaneEditor2Window");
QString HostMenuItemName;
QString ScriptEditorButtonName;

QStringList MelCommands;
QStringList MelRuntimeCommands;
QStringList MelProcedures;

QStringList PythonKeywordsCache;
QStringList PythonBuiltinsCache;
QString PythonVersionCache;

TolvaneEditor* EditorWindowInstance = nullptr;
bool FirstOpenRequest = true;

std::atomic<bool> InternalCallInProgress{false};
std::atomic<bool> SkipNextOutputMessage{false};
