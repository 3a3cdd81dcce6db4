// The plug-in's entry points and the values built when the library loads.
// This is the one translation unit that includes <maya/MFnPlugin.h> without
// MNoVersionString, so it also carries the data Maya's loader reads.

#include "plugin/PluginMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaType>

#include <maya/MCommandMessage.h>
#include <maya/MEventMessage.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MMessage.h>
#include <maya/MObject.h>

#include "config/ColorsFile.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "config/StaleFiles.h"
#include "language/MelAutoCompleter.h"
#include "language/PylintSettings.h"
#include "mainwindow/TolvaneEditor.h"
#include "plugin/CommandOutput.h"
#include "plugin/OutputRelay.h"
#include "plugin/PluginGlobals.h"
#include "plugin/TolvaneEditorCommand.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/HostUi.h"

namespace {

const char* const PluginVendor = "Tolvane";
const char* const RequiredApiVersion = "Any";

// Registers the embedded resource bundles once everything else of the library
// exists and unregisters them first at unload; a static library gives no
// order to Qt's own resource initialisers, so this is done explicitly.
class EmbeddedResourceBundles {
public:
    EmbeddedResourceBundles() { RegisterEmbeddedResources(); }
    ~EmbeddedResourceBundles() { UnregisterEmbeddedResources(); }
    EmbeddedResourceBundles(const EmbeddedResourceBundles&) = delete;
    EmbeddedResourceBundles& operator=(const EmbeddedResourceBundles&) = delete;
};

} // namespace

// Built in this order when the library loads, destroyed in reverse at unload.
// The relay outlives the output callback: it goes only after uninitializePlugin
// has removed the callback. The resource bundles come last, so they are
// unregistered first.
OutputRelay CommandOutputRelay;
static EmbeddedResourceBundles ResourceBundles;

namespace {

bool AddCallbacks()
{
    HostCallbackIds.clear();
    MStatus status;
    const MCallbackId quitId = MEventMessage::addEventCallback("quitApplication", OnQuitApplication, nullptr, &status);
    if (!status)
        return false;
    HostCallbackIds.append(quitId);
    const MCallbackId outputId = MCommandMessage::addCommandOutputCallback(OnCommandOutput, nullptr, &status);
    if (!status)
        return false;
    HostCallbackIds.append(outputId);
    return true;
}

void ClearClipboard()
{
    // In batch mode there may be no QGuiApplication, and with it no clipboard.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

} // namespace

MStatus initializePlugin(MObject object)
{
    InitializeHostVersion();

    MStatus status;
    MFnPlugin plugin(object, PluginVendor, PluginVersion, RequiredApiVersion, &status);
    if (!status) {
        MGlobal::displayError(MString("Failed to initialize plugin: ") + status.errorString());
        return status;
    }
    if (IsBatchMode())
        return MStatus::kSuccess;

    LoadEmbeddedScripts();

    status = plugin.registerCommand(TolvaneEditorCommand::CommandName, TolvaneEditorCommand::Creator,
                                    TolvaneEditorCommand::NewSyntax);
    if (!status) {
        MGlobal::displayError(MString("Failed to register '") + TolvaneEditorCommand::CommandName
                              + "' command: " + status.errorString());
        return status;
    }

    RunStartupSteps();

    if (!AddCallbacks()) {
        MGlobal::displayError("Failed to add callbacks");
        // Maya may unload the library after a failed load: nothing it keeps
        // may point into it.
        RemoveCallbacks();
        DestroyEditorWindow();
        plugin.deregisterCommand(TolvaneEditorCommand::CommandName);
        return MStatus::kFailure;
    }
    return MStatus::kSuccess;
}

MStatus uninitializePlugin(MObject object)
{
    ClearClipboard();

    MStatus status;
    MFnPlugin plugin(object, PluginVendor, PluginVersion, RequiredApiVersion, &status);
    if (!status) {
        MGlobal::displayError(MString("Failed to uninitialize plugin: ") + status.errorString());
        return status;
    }
    if (IsBatchMode())
        return MStatus::kSuccess;

    if (!RemoveCallbacks()) {
        MGlobal::displayError("Failed to remove callbacks");
        return MStatus::kFailure;
    }
    DestroyEditorWindow();
    // No MEL editor is left to point at the shared word list.
    ReleaseMelCompletionModel();
    // Qt keeps a registered type's description, which lives in this module:
    // a later load would find it by name after the module is gone.
    QMetaType::unregisterMetaType(QMetaType::fromType<PylintSettings>());

    status = plugin.deregisterCommand(TolvaneEditorCommand::CommandName);
    if (!status) {
        MGlobal::displayError(MString("Failed to deregister '") + TolvaneEditorCommand::CommandName
                              + "' command: " + status.errorString());
    }
    return status;
}

void RunStartupSteps()
{
    // What a session killed in the middle of a write left behind.
    RemoveStaleFiles();
    LoadSettings();
    LoadColors();
    if (Settings.outputDisableEchoAllOnStartup)
        SetEchoAllEnabled(false);
    else if (IsEchoAllEnabled())
        Settings.outputMinimalTrace = false; // echoed commands must not be dropped
    PublishOutputMinimalTrace(Settings.outputMinimalTrace);
    CreateHostMenuItem();
    LoadMelInfo();
    SetSuppressStackWindow(Settings.suppressStackWindow);
    HostDpiScale = QueryHostDpiScale();
    if (Settings.overrideScriptEditorButton)
        OverrideScriptEditorButton();
    if (Settings.pythonImportPyMelOnLoad)
        ImportPyMel();
}

void DestroyEditorWindow()
{
    // The window stores its geometry only while it is visible, and closing the
    // control hides it: take the last position and size first.
    if (EditorWindowInstance)
        EditorWindowInstance->StoreWindowGeometry();

    DeleteHostMenuItem();
    RestoreScriptEditorButton();
    CloseWorkspaceControl();

    if (!EditorWindowInstance)
        return;
    EditorWindowInstance->PrepareForShutdown();
    ForgetEditorWindow();
    EditorWindowInstance->setParent(nullptr);
    delete EditorWindowInstance;
    EditorWindowInstance = nullptr;
}

void OnQuitApplication(void* /*clientData*/) { DestroyEditorWindow(); }

MStatus RemoveCallbacks()
{
    // A callback Maya could not remove stays listed, so that a later unload
    // tries again instead of leaving it pointing into an unloaded library.
    MStatus status;
    MCallbackIdArray kept;
    for (unsigned int i = 0; i < HostCallbackIds.length(); ++i) {
        if (!MMessage::removeCallback(HostCallbackIds[i])) {
            status = MStatus::kFailure;
            kept.append(HostCallbackIds[i]);
        }
    }
    HostCallbackIds = kept;
    return status;
}
