// A plug-in for the stand-in's tests: the command "te2TestCmd" with query and
// edit modes, a boolean and a string flag, and a flag that tells how often the
// module-level objects were built in this load of the module.
#include <maya/MArgDatabase.h>
#include <maya/MEventMessage.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>

namespace {

// Registers a command and a quit callback when the plug-in loads, and takes both back when it
// unloads. Loads and quits are counted in option variables, which code outside the module can
// read. What the command stores in edit mode lives in module-level variables, so a later query,
// run by a new command object, still finds it.
int moduleConstructions = 0;
struct ModuleObject {
    // Runs in the module's static initialisation, after the counter has its constant zero, so
    // building the one object leaves 1.
    ModuleObject() { ++moduleConstructions; }
} moduleObject;

bool boolValue = false;
MString stringValue;
MCallbackId quitCallback = 0;

class TestCommand : public MPxCommand {
public:
    static void* Creator() { return new TestCommand; }
    static MSyntax NewSyntax()
    {
        MSyntax syntax;
        syntax.addFlag("-b", "-boolFlag", MSyntax::kBoolean);
        syntax.addFlag("-s", "-stringFlag", MSyntax::kString);
        syntax.addFlag("-mc", "-moduleConstructions");
        syntax.enableQuery(true);
        syntax.enableEdit(true);
        return syntax;
    }

    MStatus doIt(const MArgList& args) override
    {
        MStatus status;
        MArgDatabase db(syntax(), args, &status);
        if (!status)
            return status;
        // Tested before the modes, so the count comes back with or without -q or -e and whatever
        // other flags are set.
        if (db.isFlagSet("-moduleConstructions")) {
            setResult(moduleConstructions);
            return MStatus::kSuccess;
        }
        const bool isQuery = db.isQuery();
        const bool isEdit = db.isEdit();
        // With both flags given, -b wins and -s is ignored.
        if (db.isFlagSet("-b")) {
            if (isEdit)
                return db.getFlagArgument("-b", 0, boolValue);
            if (isQuery) {
                setResult(boolValue);
                return MStatus::kSuccess;
            }
        } else if (db.isFlagSet("-s")) {
            if (isEdit)
                return db.getFlagArgument("-s", 0, stringValue);
            if (isQuery) {
                setResult(stringValue);
                return MStatus::kSuccess;
            }
        } else {
            setResult("te2TestCmd ran");
            return MStatus::kSuccess;
        }
        displayError("te2TestCmd: a flag needs -e or -q");
        return MStatus::kFailure;
    }
};

void OnQuit(void*)
{
    MGlobal::setOptionVarValue("te2TestPluginQuit", MGlobal::optionVarIntValue("te2TestPluginQuit") + 1);
}

} // namespace

MStatus initializePlugin(MObject object)
{
    MStatus status;
    MFnPlugin plugin(object, "te2 tests", "1.0", "Any", &status);
    if (!status)
        return status;
    // Counted before the forced failure below, so a load refused through te2TestPluginFailInit
    // still adds one, though it registers neither command nor callback.
    MGlobal::setOptionVarValue("te2TestPluginInits", MGlobal::optionVarIntValue("te2TestPluginInits") + 1);
    if (MGlobal::optionVarIntValue("te2TestPluginFailInit"))
        return MStatus::kFailure;
    status = plugin.registerCommand("te2TestCmd", TestCommand::Creator, TestCommand::NewSyntax);
    if (!status)
        return status;
    quitCallback = MEventMessage::addEventCallback("quitApplication", OnQuit, nullptr, &status);
    return status;
}

MStatus uninitializePlugin(MObject object)
{
    MFnPlugin plugin(object);
    // The callback points at OnQuit in this module, so it must be gone before the module's code is
    // unloaded.
    MMessage::removeCallback(quitCallback);
    return plugin.deregisterCommand("te2TestCmd");
}
