#pragma once
// Process-wide values of the plug-in core. They are constructed when the
// library is loaded, in the order of PluginGlobals.cpp, and destroyed in
// reverse order when it is unloaded.

#include <atomic>

#include <QString>
#include <QStringList>
#include <maya/MCallbackIdArray.h>
#include <maya/MString.h>

class TolvaneEditor;

// Fixed texts of the plug-in.
extern const char* const PluginName; // "TolvaneEditor2"
extern const char* const PluginDisplayName; // "Tolvane Editor 2"
extern const char* const HostCommandName; // "tolvaneEditor2"
extern const char* const PluginVersion; // "2.10.2"

extern const MString HostMessagePrefix; // "[TolvaneEditor2] "
extern MCallbackIdArray HostCallbackIds;
extern const QString WorkspaceControlName; // "TolvaneEditor2Window"
extern QString HostMenuItemName;
extern QString ScriptEditorButtonName;

// Maya's MEL lists, filled once at start-up by LoadMelInfo.
extern QStringList MelCommands;
extern QStringList MelRuntimeCommands;
extern QStringList MelProcedures;

// Filled by the first successful query into the helper module.
extern QStringList PythonKeywordsCache;
extern QStringList PythonBuiltinsCache;
extern QString PythonVersionCache;

extern TolvaneEditor* EditorWindowInstance;
extern bool FirstOpenRequest;

// Read by the command-output callback, which may run on another thread.
extern std::atomic<bool> InternalCallInProgress;
extern std::atomic<bool> SkipNextOutputMessage;
