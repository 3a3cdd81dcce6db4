#pragma once
// Process-wide values of the Maya-facing bridge: the plug-in's fixed names,
// the names of what it made in Maya's interface, the lists it asked of Maya
// and the flags the command-output callback reads. Built when the library
// loads and destroyed when it unloads; no constructor or destructor here
// reads a value of another file, so their order against the entry's values
// (plugin/PluginGlobals.cpp) does not matter.

#include <QString>
#include <QStringList>
#include <maya/MString.h>

// Fixed texts of the plug-in.
extern const char* const PluginName; // "TolvaneEditor2"
extern const char* const PluginDisplayName; // "Tolvane Editor 2"
extern const char* const HostCommandName; // "tolvaneEditor2"

extern const MString HostMessagePrefix; // "[TolvaneEditor2] "
extern const QString WorkspaceControlName; // "TolvaneEditor2Window"
// Empty while the plug-in has no such item or no overridden button.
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

// Per thread, as Maya reports output on the thread that wrote it. Set while
// this thread runs one of the plug-in's own silent calls: the command-output
// callback drops what this thread reports meanwhile, and only that.
extern thread_local bool InternalCallInProgress;
// Set by the callback when this thread echoed the plug-in's own floating
// query: this thread's next message, the query's result, is dropped.
extern thread_local bool SkipNextOutputMessage;

// The callback's copy of the setting "outputMinimalTrace": Maya may report
// output on another thread while the preferences change the setting, so
// whatever loads or changes it on the main thread publishes the new value.
void PublishOutputMinimalTrace(bool minimal);
bool PublishedOutputMinimalTrace();
