#pragma once
// The commands the stand-in has of its own: queries of the application
// (about, internalVar, getenv, mayaDpiSetting), the host toggles (commandEcho,
// stackTrace, scriptEditorInfo), optionVar, help, showHelp and the run-time
// command ScriptEditor. MEL's own functions (print, python, eval, catch,
// whatIs, melInfo...) are the interpreter's.

namespace te2host::detail {

void RegisterBuiltinCommands();

} // namespace te2host::detail
