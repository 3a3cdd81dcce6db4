// The stand-in's own translation unit: the plug-in data is defined by plug-ins.
#define MNoVersionString
#include <maya/MFnPlugin.h>

#include "runtime/Runtime.h"
#include "runtime/api/StandInAccess.h"

using te2host::detail::PluginRecord;
using te2host::detail::Runtime;

namespace {

// The header keeps the record as void*; this cast is valid because the constructor stores nothing
// but a PluginRecord pointer there.
PluginRecord* Record(void* record) { return static_cast<PluginRecord*>(record); }

// Reads one string member, chosen by the member pointer, for the simple getters below. Without a
// record it gives an empty string and kInvalidParameter.
MString Field(void* record, std::string PluginRecord::*field, MStatus* status)
{
    if (status)
        *status = record ? MStatus::kSuccess : MStatus::kInvalidParameter;
    return record ? MString((Record(record)->*field).c_str()) : MString();
}

} // namespace

MFnPlugin::MFnPlugin() = default;

MFnPlugin::MFnPlugin(MObject& object, const char* vendor, const char* version, const char* requiredApiVersion,
                     MStatus* status)
{
    // The thread check comes first, so the plug-in table isn't searched when it fails. That case
    // and an unknown object both end up as a null record.
    PluginRecord* record =
        te2host::detail::CheckMainThread("MFnPlugin::MFnPlugin") ? Runtime::Get().plugins.Find(object) : nullptr;
    if (!record) {
        if (status)
            *status = StandInAccess::Failure(MStatus::kInvalidParameter, "Object is incompatible with this method");
        return;
    }
    // Set only once a record is found; the other methods test this pointer to tell whether the
    // object is usable.
    pluginRecord = record;
    // Null strings are stored as empty ones, since a std::string can't be assigned from a null
    // pointer.
    record->vendor = vendor ? vendor : "";
    record->version = version ? version : "";
    record->apiVersion = requiredApiVersion ? requiredApiVersion : "";
    if (status)
        *status = MStatus::kSuccess;
}

MFnPlugin::~MFnPlugin() = default;

MString MFnPlugin::vendor(MStatus* status) const { return Field(pluginRecord, &PluginRecord::vendor, status); }

MString MFnPlugin::version(MStatus* status) const { return Field(pluginRecord, &PluginRecord::version, status); }

MString MFnPlugin::apiVersion(MStatus* status) const { return Field(pluginRecord, &PluginRecord::apiVersion, status); }

MString MFnPlugin::name(MStatus* status) const { return Field(pluginRecord, &PluginRecord::name, status); }

MString MFnPlugin::loadPath(MStatus* status) const
{
    MString path = Field(pluginRecord, &PluginRecord::path, status);
    const int slash = path.rindex('/');
    // substring takes an inclusive end, hence the minus one: "/a/b.so" has its last slash at 2 and
    // gives "/a". A path with no slash, or with just a leading one, is returned whole.
    return slash > 0 ? path.substring(0, slash - 1) : path;
}

MStatus MFnPlugin::registerCommand(const MString& commandName, MCreatorFunction creatorFunction,
                                   MCreateSyntaxFunction createSyntaxFunction)
{
    if (!pluginRecord || !creatorFunction || !te2host::detail::CheckMainThread("MFnPlugin::registerCommand"))
        return MStatus::kInvalidParameter;
    te2host::detail::CommandEntry entry;
    entry.name = commandName.asChar();
    // Ties the command to this plug-in's record. The syntax creator below may be null, unlike the
    // command creator, which was checked above.
    entry.owner = pluginRecord;
    entry.creator = creatorFunction;
    entry.syntaxCreator = createSyntaxFunction;
    std::string error;
    // Add can refuse the entry; the text it leaves in error becomes the message of the returned
    // status.
    if (!Runtime::Get().commands.Add(entry, &error))
        return StandInAccess::Failure(MStatus::kFailure, error.c_str());
    return MStatus::kSuccess;
}

MStatus MFnPlugin::deregisterCommand(const MString& commandName)
{
    if (!pluginRecord || !te2host::detail::CheckMainThread("MFnPlugin::deregisterCommand"))
        return MStatus::kInvalidParameter;
    auto& commands = Runtime::Get().commands;
    // Names that aren't plug-in commands are refused here, so Remove isn't reached for them.
    if (!commands.IsPluginCommand(commandName.asChar()))
        return StandInAccess::Failure(MStatus::kFailure, MString("Command '") + commandName + "' is not registered.");
    commands.Remove(commandName.asChar());
    return MStatus::kSuccess;
}
