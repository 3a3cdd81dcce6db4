#pragma once
// The commands the stand-in has of its own: queries of the application
// (about, internalVar, getenv, mayaDpiSetting), the host toggles (commandEcho,
// stackTrace, scriptEditorInfo), optionVar, help, showHelp and the run-time
// command ScriptEditor. MEL's own functions (print, python, eval, catch,
// whatIs, melInfo...) are the interpreter's.

#include <vector>

namespace te2host::detail {

// The stand-in's own commands, then every BuiltinCommandSet.
void RegisterBuiltinCommands();
std::vector<void (*)()>& BuiltinCommandSets();

} // namespace te2host::detail
