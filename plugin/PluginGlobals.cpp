#include "plugin/PluginGlobals.h"

// Order matters: objects are built top to bottom when the library loads.
MCallbackIdArray HostCallbackIds;

TolvaneEditor* EditorWindowInstance = nullptr;
bool FirstOpenRequest = true;
