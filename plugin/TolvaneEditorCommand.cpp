/*
 * Turns one MEL call into one action and hands its outcome back to Maya as a status. doIt parses
 * the arguments against the syntax that NewSyntax built, then tests the flags in a fixed order and
 * returns from the first match; a call without flags falls through to OpenEditor. The actions
 * share EditorWindowInstance, which is null while no window exists, so they test it before using
 * it. The filter values live in Settings, so they can be set and queried without a window.
 */
#include "plugin/TolvaneEditorCommand.h"

#include <QDir>
#include <QFileInfo>

#include <maya/MArgDatabase.h>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "mainwindow/TolvaneEditor.h"
#include "plugin/OutputRelay.h"
#include "plugin/PluginGlobals.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/HostUi.h"

const MString TolvaneEditorCommand::CommandName("tolvaneEditor2");

namespace {

struct FlagSpec {
    const char* shortName;
    const char* longName;
    MSyntax::MArgType argument;
};

// In the order they are added to the syntax.
const FlagSpec CommandFlags[] = {
    {"-v", "-version", MSyntax::kNoArg},
    {"-co", "-clearOutput", MSyntax::kNoArg},
    {"-ch", "-clearHistory", MSyntax::kNoArg},
    {"-si", "-suppressInfo", MSyntax::kBoolean},
    {"-sw", "-suppressWarnings", MSyntax::kBoolean},
    {"-se", "-suppressErrors", MSyntax::kBoolean},
    {"-sr", "-suppressResults", MSyntax::kBoolean},
    {"-of", "-openFile", MSyntax::kString},
    {"-rms", "-revertModuleState", MSyntax::kNoArg},
};

// Ties a flag to its field through a pointer to member, so that ApplySuppressionFlag serves each
// filter with the same code. A new filter needs a row below and one in CommandFlags, or the parser
// would not know the flag.
struct SuppressionFlag {
    const char* shortName;
    bool SettingsRecord::*setting;
};

// Tested in this order, after -v, -co and -ch.
const SuppressionFlag SuppressionFlags[] = {
    {"-si", &SettingsRecord::outputSuppressInfo},
    {"-sw", &SettingsRecord::outputSuppressWarnings},
    {"-se", &SettingsRecord::outputSuppressErrors},
    {"-sr", &SettingsRecord::outputSuppressResults},
};

// Edit sets the filter (in memory; it reaches the file with the next save)
// and re-filters the output; query answers it; anything else fails silently.
MStatus ApplySuppressionFlag(const MArgDatabase& arguments, const SuppressionFlag& flag, bool edit, bool query)
{
    if (edit) {
        bool suppress = false;
        const MStatus status = arguments.getFlagArgument(flag.shortName, 0, suppress);
        if (!status)
            return status;
        Settings.*flag.setting = suppress;
        if (EditorWindowInstance)
            EditorWindowInstance->UpdateOutputBlockVisiblity();
        return MStatus::kSuccess;
    }
    if (query) {
        MPxCommand::setResult(Settings.*flag.setting);
        return MStatus::kSuccess;
    }
    // Reached when the call has neither -e nor -q: "tolvaneEditor2 -si true" changes nothing and
    // fails, while "tolvaneEditor2 -e -si true" sets the filter.
    return MStatus::kFailure;
}

void CreateEditorWindow() { SetEditorWindow(new TolvaneEditor(nullptr)); }

} // namespace

void* TolvaneEditorCommand::Creator() { return new TolvaneEditorCommand(); }

MSyntax TolvaneEditorCommand::NewSyntax()
{
    MSyntax syntax;
    for (const FlagSpec& flag : CommandFlags)
        syntax.addFlag(flag.shortName, flag.longName, flag.argument);
    // Without these two, Maya would reject -q and -e, and the suppression flags could be neither
    // read nor set.
    syntax.enableQuery(true);
    syntax.enableEdit(true);
    return syntax;
}

MStatus TolvaneEditorCommand::doIt(const MArgList& args)
{
    MStatus status;
    const MArgDatabase arguments(syntax(), args, &status);
    if (!status)
        return status; // Maya has reported the parse error

    const bool query = arguments.isQuery();
    const bool edit = arguments.isEdit();

    if (arguments.isFlagSet("-v")) {
        setResult(MString(PluginVersion));
        return MStatus::kSuccess;
    }
    if (arguments.isFlagSet("-co") || arguments.isFlagSet("-ch"))
        return ClearHistory();
    // The first flag found ends the call: with "-e -sw true -si false" only the info filter
    // changes, as -si stands first in the table, whatever order was typed.
    for (const SuppressionFlag& flag : SuppressionFlags) {
        if (arguments.isFlagSet(flag.shortName))
            return ApplySuppressionFlag(arguments, flag, edit, query);
    }
    if (arguments.isFlagSet("-of")) {
        MString path;
        status = arguments.getFlagArgument("-of", 0, path);
        if (!status)
            return status;
        return OpenFile(path);
    }
    if (arguments.isFlagSet("-rms")) {
        // Having nothing to revert counts as success, so a script may send the flag before the
        // window exists.
        if (EditorWindowInstance && EditorWindowInstance->IsModuleStateInitialized())
            EditorWindowInstance->PythonRevertModuleState();
        return MStatus::kSuccess;
    }
    return OpenEditor();
}

MStatus TolvaneEditorCommand::ClearHistory()
{
    if (EditorWindowInstance)
        EditorWindowInstance->ClearHistory();
    else
        ClearHostHistory();
    return MStatus::kSuccess;
}

MStatus TolvaneEditorCommand::OpenFile(const MString& path)
{
    const QString filePath = ToQString(path);
    // An empty path is no error: nothing opens and the call succeeds, window or not.
    if (filePath.isEmpty())
        return MStatus::kSuccess;

    const QFileInfo info(filePath);
    if (!info.exists()) {
        DisplayError(QStringLiteral("File not found: %1").arg(filePath));
        return MStatus::kFailure;
    }
    if (!info.isFile()) {
        DisplayError(QStringLiteral("Invalid file path: %1").arg(filePath));
        return MStatus::kFailure;
    }
    // This flag never builds the window; a call without flags has to do that first.
    if (!EditorWindowInstance) {
        DisplayError("Tolvane Editor 2 GUI has not been initialized.");
        return MStatus::kFailure;
    }
    // Checked against today's working folder, so opened by the absolute path:
    // a later save must not follow a changed working folder.
    // The window reports why a file could not be opened (unreadable, binary).
    return EditorWindowInstance->OpenFile(QDir::cleanPath(info.absoluteFilePath()), false) ? MStatus::kSuccess
                                                                                           : MStatus::kFailure;
}

MStatus TolvaneEditorCommand::OpenEditor()
{
    // Cleared before any return below, so just the first request can leave a collapsed control
    // alone; the next one shows it.
    const bool firstRequest = FirstOpenRequest;
    FirstOpenRequest = false;

    if (WorkspaceControlExists()) {
        // Maya may have restored the retained control collapsed; the first
        // request leaves it that way.
        if (!(firstRequest && IsWorkspaceControlCollapsed()))
            ShowWorkspaceControl(true);
        if (EditorWindowInstance)
            return MStatus::kSuccess;
        CreateEditorWindow();
        // Only a control created by this call comes with a layout, so an existing one is passed
        // null.
        AddToWorkspaceControl(EditorWindowInstance, nullptr);
        return MStatus::kSuccess;
    }

    QWidget* layout = CreateWorkspaceControl(Settings.windowGeometry, HostDpiScale);
    if (!layout) {
        DisplayError("Failed to create workspace control");
        DisplayError(QStringLiteral("%1 setup failed. (See script editor for details").arg(QLatin1String(PluginName)));
        return MStatus::kFailure;
    }
    // A window can outlive its control; it then moves into the new one, as a second window would
    // break the one-window rule.
    if (!EditorWindowInstance)
        CreateEditorWindow();
    AddToWorkspaceControl(EditorWindowInstance, layout);
    return MStatus::kSuccess;
}
