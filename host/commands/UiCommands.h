#pragma once
// The UI commands of the stand-in Maya, acting on te2host's own Qt UI.

namespace te2host::commands {

// Registers every UI command, deletes the elements an earlier run left, names
// the Windows menu in $gMainWindowMenu and, with a main window, queues the
// rebuilding of the workspace controls retained by the last run. Called by
// te2host::Start once the interpreter and the main window exist.
void StartUiCommands();

// One per command family.
void RegisterWindowCommands(); // window, columnLayout, deleteUI, lsUI
void RegisterControlCommands(); // cmdScrollFieldReporter, symbolButton, scriptToShelf, ScriptEditor
void RegisterMenuCommands(); // menu, menuItem, buildViewMenu, buildObjectEdMenu, uiRes
void RegisterWorkspaceControlCommands(); // workspaceControl, workspaceControlState
void RegisterPluginCommands(); // loadPlugin, unloadPlugin, pluginInfo

} // namespace te2host::commands
