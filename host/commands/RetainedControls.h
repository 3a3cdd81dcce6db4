#pragma once
// Retained workspace controls across sessions: the open ones are written to
// "workspaceControls.json" in the prefs folder when Maya quits, and rebuilt
// on idle after the next start with a main window: their required plug-in
// loaded first, then their -uiScript run inside them.

namespace te2host::commands {

void StartRetainedControls(bool withMainWindow);
void SaveRetainedControls();
void RestoreRetainedControls();

} // namespace te2host::commands
