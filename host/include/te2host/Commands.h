#pragma once
// Adding commands to the stand-in's registry: the built-ins of the UI layer
// and extra commands for tests. A command with a syntax gets its flags parsed
// (errors reported as Maya does) and sets its result with MPxCommand::setResult;
// a raw command receives the argument words unparsed.

#include <functional>
#include <string>
#include <vector>

#include <maya/MArgDatabase.h>
#include <maya/MStatus.h>
#include <maya/MSyntax.h>

#include "mel/MelHost.h"
#include "mel/MelValue.h"

namespace te2host {

enum class CommandKind { BuiltIn, RunTime };

using CommandHandler = std::function<MStatus(const MArgDatabase& args)>;
// Reports its own errors (MGlobal::displayError) and returns false on failure.
using RawCommandHandler = std::function<bool(const std::vector<te2::mel::MelValue>& args, te2::mel::MelValue& result)>;

// Replaces a command of the same name.
TE2_MAYA_API void RegisterCommand(const std::string& name, std::function<MSyntax()> syntax, CommandHandler run,
                                  CommandKind kind = CommandKind::BuiltIn);
TE2_MAYA_API void RegisterRawCommand(const std::string& name, RawCommandHandler run,
                                     CommandKind kind = CommandKind::BuiltIn);
TE2_MAYA_API bool DeregisterCommand(const std::string& name);

// The registry as the MEL interpreter's host.
TE2_MAYA_API te2::mel::MelHost& Host();

} // namespace te2host
