/*
 * Builds and runs the MEL that places the editor in Maya's interface. For the window,
 * CreateWorkspaceControl makes the control at the size from InitialWorkspaceControlSize and
 * returns a layout, which AddToWorkspaceControl then fills. HostMenuItemName and
 * ScriptEditorButtonName double as state: while one is set its install step does nothing, and
 * while it is empty its undo step does nothing. The menu and button functions call MEL procedures
 * whose names start with "mw", so these must be defined in Maya beforehand.
 */
#include "plugin/bridge/HostUi.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <maya/MGlobal.h>
#include <maya/MQtUtil.h>
#include <maya/MString.h>

#include "plugin/bridge/BridgeGlobals.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/StringLiteral.h"

namespace {

// RestoreScriptEditorButton writes these two texts back; the override does not record what the
// button held before.
const char* const ScriptEditorCommand = "ScriptEditor";
const char* const ScriptEditorAnnotation = "Script Editor";

bool RunUiCommand(const QString& command)
{
    // Neither echoed nor undoable, so these interface edits stay out of the user's undo queue.
    return static_cast<bool>(MGlobal::executeCommand(MQtUtil::toMString(command), false, false));
}

// `fallback` is the answer when the query fails or gives no int.
bool QueryControlFlag(const char* flag, bool fallback)
{
    int value = 0;
    if (!QueryMelInt(QStringLiteral("workspaceControl -q %1 %2").arg(QLatin1String(flag), WorkspaceControlName), value))
        return fallback;
    return value != 0;
}

// The surrounding quotes are part of the result, so a caller's template has a bare %1. Templates
// filled from EscapeForMel write the quotes themselves.
QString Quoted(const char* text)
{
    // The plug-in's fixed texts hold no NUL.
    return QLatin1Char('"') + EscapeMelStringLiteral(QString::fromUtf8(text)).value_or(QString()) + QLatin1Char('"');
}

// "symbolButton -e <flag> \"<value>\" <button>"
bool EditScriptEditorButton(const char* flag, const char* value)
{
    return RunUiCommand(
        QStringLiteral("symbolButton -e %1 %2 %3").arg(QLatin1String(flag), Quoted(value), ScriptEditorButtonName));
}

} // namespace

// A query that fails reads as no control, so CreateWorkspaceControl goes on and
// CloseWorkspaceControl does nothing.
bool WorkspaceControlExists() { return QueryControlFlag("-exists", false); }

bool IsWorkspaceControlCollapsed() { return QueryControlFlag("-collapse", false); }

bool IsWorkspaceControlFloating() { return QueryControlFlag("-floating", true); }

bool IsWorkspaceControlVisible() { return QueryControlFlag("-visible", false); }

// A docked widget's top-level window is Maya's main window, so the comparison is false for it.
// widget must not be null.
bool IsOutsideHostMainWindow(const QWidget* widget) { return widget->window() != MQtUtil::mainWindow(); }

QWidget* GetHostMainWindow() { return MQtUtil::mainWindow(); }

QSize InitialWorkspaceControlSize(double uiScale)
{
    // A zero or negative scale counts as 1, which keeps the minimum size from vanishing.
    const double scale = uiScale > 0.0 ? uiScale : 1.0;
    QSize size(qRound(960 * scale), qRound(680 * scale));
    const QWidget* main = MQtUtil::mainWindow();
    // expandedTo takes the larger value of each dimension separately: at scale 1 a main window of
    // 1800 x 900 offers 1200 x 600, and the result is 1200 x 680.
    if (main)
        size = size.expandedTo(main->size() * 2 / 3);
    // The control opens over Maya's main window, on its screen, framed as
    // that window is: taller than the screen its title bar would be out of
    // reach. The window's splitters share out whatever size it gets.
    const QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return size;
    // The frame is the difference between the main window's outer and inner size. With 1920 x 1040
    // available and a frame adding 16 x 39, the room is 1904 x 1001, so a wanted 1440 x 1020
    // becomes 1440 x 1001.
    QSize room = screen->availableGeometry().size();
    if (main)
        room -= main->frameGeometry().size() - main->size();
    return size.boundedTo(room);
}

QWidget* CreateWorkspaceControl(const QRect& geometry, double uiScale)
{
    if (WorkspaceControlExists())
        return nullptr;

    // Maya opens a floating control that was never placed at its initial size;
    // without one it is too small to show an editor.
    const QSize initialSize = InitialWorkspaceControlSize(uiScale);
    QString command = QStringLiteral("workspaceControl");
    command += QStringLiteral(" -label %1").arg(Quoted(PluginDisplayName));
    command += QStringLiteral(" -retain 1");
    command += QStringLiteral(" -floating 1");
    command += QStringLiteral(" -initialWidth %1 -initialHeight %2")
                   .arg(QString::number(initialSize.width()), QString::number(initialSize.height()));
    // Stays hidden while its place and restore script are set; ShowWorkspaceControl(true) at the
    // end reveals it.
    command += QStringLiteral(" -visible 0");
    command += QStringLiteral(" -requiredPlugin %1").arg(QLatin1String(PluginName));
    command += QStringLiteral(" -checksPlugins 1");
    command += QStringLiteral(" %1").arg(WorkspaceControlName);
    RunUiCommand(command);
    // Whether the control now exists decides, not the status of the command.
    if (!WorkspaceControlExists())
        return nullptr;

    // Right after its creation the control is Maya's current parent. Read this before running more
    // interface commands, which could change the current parent.
    QWidget* layout = MQtUtil::getCurrentParent();
    if (!layout)
        return nullptr;

    // -tlc takes the top before the left: a geometry at x 100, y 50 is sent as "-tlc 50 100".
    if (geometry.isValid()) {
        RunUiCommand(QStringLiteral("workspaceControlState -e -tlc %1 %2 -width %3 -height %4 %5")
                         .arg(QString::number(geometry.top()), QString::number(geometry.left()),
                              QString::number(geometry.width()), QString::number(geometry.height()),
                              WorkspaceControlName));
    }
    // Maya runs the command inside the control when it rebuilds the retained
    // control, for example from a saved workspace layout.
    RunUiCommand(QStringLiteral("workspaceControl -e -uiScript %1 %2")
                     .arg(QLatin1String(HostCommandName), WorkspaceControlName));
    ShowWorkspaceControl(true);
    return layout;
}

void AddToWorkspaceControl(QWidget* widget, QWidget* layout)
{
    if (!layout)
        layout = MQtUtil::findControl(MQtUtil::toMString(WorkspaceControlName));
    // Without a layout the widget is left where it is.
    if (!layout)
        return;
    MQtUtil::addWidgetToMayaLayout(widget, layout);
}

void ShowWorkspaceControl(bool restore)
{
    // False only hides the control, which goes on existing; CloseWorkspaceControl is what closes
    // it.
    RunUiCommand(QStringLiteral("workspaceControl -e %1 %2")
                     .arg(restore ? QStringLiteral("-restore") : QStringLiteral("-visible 0"), WorkspaceControlName));
}

void CloseWorkspaceControl()
{
    // Editing a control that does not exist is a MEL error, so its absence ends the call quietly.
    if (!WorkspaceControlExists())
        return;
    ShowWorkspaceControl(false);
    RunUiCommand(QStringLiteral("workspaceControl -e -close %1").arg(WorkspaceControlName));
}

void SetWorkspaceControlLabel(const QString& title)
{
    // The title is a file or buffer name the user chose: it must not be able
    // to end the MEL string.
    const QString label = IsWorkspaceControlFloating() ? title : QString::fromUtf8(PluginDisplayName);
    // Both values go into one arg() call below, so a file named "a%2.py" keeps its "%2" in the
    // label.
    QString literal;
    if (EscapeForMel(label, literal))
        RunUiCommand(QStringLiteral("workspaceControl -e -label \"%1\" %2").arg(literal, WorkspaceControlName));
}

void CreateHostMenuItem()
{
    if (!HostMenuItemName.isEmpty())
        return;
    const QString command =
        QStringLiteral("mwCreateTolvaneEditorMenuItem(%1, %2)").arg(Quoted(PluginDisplayName), Quoted(HostCommandName));
    // The procedure answers with the new item's name, which DeleteHostMenuItem needs later. An
    // empty name counts as a failure even when the call itself succeeded.
    if (!QueryMelString(command, HostMenuItemName) || HostMenuItemName.isEmpty()) {
        DisplayError(QStringLiteral("Failed to create '%1' menu item").arg(QLatin1String(PluginDisplayName)));
        HostMenuItemName.clear();
    }
}

void DeleteHostMenuItem()
{
    if (HostMenuItemName.isEmpty())
        return;
    QString literal;
    if (!EscapeForMel(HostMenuItemName, literal))
        return;
    // The name is forgotten only after a successful removal, so a failed one can be tried again.
    if (RunUiCommand(QStringLiteral("mwDeleteTolvaneEditorMenuItem(\"%1\")").arg(literal)))
        HostMenuItemName.clear();
    else
        DisplayError(QStringLiteral("Failed to remove '%1' menu item").arg(QLatin1String(PluginDisplayName)));
}

void OverrideScriptEditorButton()
{
    if (!ScriptEditorButtonName.isEmpty())
        return;
    if (!QueryMelString(QStringLiteral("mwGetScriptEditorButtonName()"), ScriptEditorButtonName)
        || ScriptEditorButtonName.isEmpty()) {
        DisplayError("Failed to identify Script Editor button");
        ScriptEditorButtonName.clear();
        return;
    }
    // The name stays set when either edit fails, so RestoreScriptEditorButton can still reach the
    // button.
    if (!EditScriptEditorButton("-c", HostCommandName)) {
        DisplayError("Failed to override Script Editor button command");
        return;
    }
    if (!EditScriptEditorButton("-ann", PluginDisplayName))
        DisplayError("Failed to override Script Editor button annotation");
}

void RestoreScriptEditorButton()
{
    if (ScriptEditorButtonName.isEmpty())
        return;
    // The name is cleared only once both edits succeed. If the annotation fails, the next call
    // sets the command again too, which changes nothing.
    if (!EditScriptEditorButton("-c", ScriptEditorCommand)) {
        DisplayError("Failed to restore Script Editor button command");
        return;
    }
    if (EditScriptEditorButton("-ann", ScriptEditorAnnotation))
        ScriptEditorButtonName.clear();
    else
        DisplayError("Failed to restore Script Editor button annotation");
}
