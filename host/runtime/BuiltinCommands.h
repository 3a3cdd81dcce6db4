#pragma once
// The commands the stand-in has of its own: queries of the application
// (about, internalVar, getenv, mayaDpiSetting), the host toggles (commandEcho,
// stackTrace, scriptEditorInfo), optionVar, help, showHelp, print, python and
// the run-time command ScriptEditor.

namespace te2host::detail {

void RegisterBuiltinCommands();

} // namespace te2host::detail
