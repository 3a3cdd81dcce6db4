#pragma once
// Process-wide values of the plug-in's entry. They are constructed when the
// library is loaded, in the order of PluginGlobals.cpp, and destroyed in
// reverse order when it is unloaded. The bridge's own values (names, MEL
// lists, output flags) are in plugin/bridge/BridgeGlobals.h.

#include <maya/MCallbackIdArray.h>

#include "plugin/bridge/BridgeGlobals.h"

class TolvaneEditor;

extern MCallbackIdArray HostCallbackIds;

extern TolvaneEditor* EditorWindowInstance;
extern bool FirstOpenRequest;
