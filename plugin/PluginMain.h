#pragma once
// How Maya enters and leaves the plug-in: the entry points (declared by
// <maya/MFnPlugin.h>), the start-up steps, the teardown of the host user
// interface and the window, and the one editor window.

#include <maya/MStatus.h>

// Run once by initializePlugin after the command is registered.
void RunStartupSteps();

// Removes the menu item, gives the Script Editor button back, closes the
// workspace control, then lets the window save and deletes it. Run on Maya's
// quit event and again at unload, where it finds nothing left to do.
void DestroyEditorWindow();

// The "quitApplication" event callback.
void OnQuitApplication(void* clientData);

// Removes the host callbacks; once it returns none of them runs on any thread.
// Those Maya failed to remove stay in HostCallbackIds and fail the status.
MStatus RemoveCallbacks();
