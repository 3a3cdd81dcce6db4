#pragma once
// Declaring the syntax of the built-in and UI commands as data, and reading
// their objects.

#include <functional>
#include <vector>

#include <QString>

#include <maya/MArgDatabase.h>
#include <maya/MSyntax.h>

namespace te2host::commands {

struct FlagSpec {
    const char* shortName;
    const char* longName;
    MSyntax::MArgType type = MSyntax::kNoArg;
    MSyntax::MArgType secondType = MSyntax::kNoArg;
    bool multiUse = false;
};

enum class Mode { Create, QueryEdit, Query };

// Flags, query and edit mode as the mode says, and up to maxObjects names.
std::function<MSyntax()> Syntax(std::vector<FlagSpec> flags, Mode mode, unsigned int maxObjects = 1,
                                std::vector<MSyntax::MArgType> args = {});

// The first object (element name) of the command, or an empty text.
QString ObjectName(const MArgDatabase& args);
QString FlagString(const MArgDatabase& args, const char* flag);
bool FlagBool(const MArgDatabase& args, const char* flag, bool fallback);

} // namespace te2host::commands
