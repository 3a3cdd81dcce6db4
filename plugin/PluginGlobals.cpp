#include "plugin/PluginGlobals.h"

// Order matters: objects are built top to bottom when the library loads.
const char* const PluginVersion = "2.10.2";

MCallbackIdArray HostCallbackIds;

TolvaneEditor* EditorWindowInstance = nullptr;
bool FirstOpenRequest = true;
