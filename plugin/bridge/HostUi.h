#pragma once
// The editor's places inside Maya's own user interface: the workspace control
// "TolvaneEditor2Window" that holds the window, the menu item under Windows >
// General Editors, and Maya's Script Editor button pointed at the command.
// Each undo step forgets its name once it succeeded, so running it twice does
// nothing the second time.

#include <QSize>
#include <QString>

class QRect;
class QWidget;

bool WorkspaceControlExists();
bool IsWorkspaceControlCollapsed();
bool IsWorkspaceControlFloating(); // a failed query counts as floating
bool IsWorkspaceControlVisible();
// Whether the widget's window is one of its own rather than Maya's main
// window, that is, whether its control floats; asks no MEL, so move and resize
// events can ask it.
bool IsOutsideHostMainWindow(const QWidget* widget);
// Maya's main window; may be null.
QWidget* GetHostMainWindow();

// The size the floating control first opens at while no geometry was saved:
// two thirds of Maya's main window, at least 960 x 680 pixels times `uiScale`
// (where the code editor shows some 25 lines), but never more than the
// available area of the main window's screen, less a frame like its own.
QSize InitialWorkspaceControlSize(double uiScale);

// Creates the control (hidden, floating, retained, at the initial size for
// `uiScale`), places it by `geometry` (the saved "windowGeometry", ignored
// when invalid), gives it the command as restore script and shows it. Returns
// the layout to put the window into, or null when the control already existed
// or could not be made.
QWidget* CreateWorkspaceControl(const QRect& geometry, double uiScale = 1.0);

// Puts the window into the control's layout (found by name when null).
void AddToWorkspaceControl(QWidget* widget, QWidget* layout);

void ShowWorkspaceControl(bool restore);
void CloseWorkspaceControl();

// The title while the control floats, the display name while it is docked.
void SetWorkspaceControlLabel(const QString& title);

// The item and the divider above it under Windows > General Editors; deleting
// takes both away, so loads and unloads leave the menu as they found it.
void CreateHostMenuItem();
void DeleteHostMenuItem();
void OverrideScriptEditorButton();
void RestoreScriptEditorButton();
