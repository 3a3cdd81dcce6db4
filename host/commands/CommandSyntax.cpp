/*
 * Builds a command's MSyntax from a table of flags, and reads object names and flag values back as
 * Qt types.
 */
#include "commands/CommandSyntax.h"

#include <maya/MStringArray.h>

namespace te2host::commands {

std::function<MSyntax()> Syntax(std::vector<FlagSpec> flags, Mode mode, unsigned int maxObjects,
                                std::vector<MSyntax::MArgType> args)
{
    // Everything is captured by copy because the function outlives this call. The flag names are
    // copied as pointers only, so they must be string literals or live as long.
    return [=] {
        MSyntax syntax;
        for (const FlagSpec& f : flags) {
            syntax.addFlag(f.shortName, f.longName, f.type, f.secondType);
            if (f.multiUse)
                syntax.makeFlagMultiUse(f.shortName);
        }
        for (MSyntax::MArgType a : args)
            syntax.addArg(a);
        // The minimum of 0 keeps the name optional; ObjectName then returns an empty text.
        if (maxObjects)
            syntax.setObjectType(MSyntax::kStringObjects, 0, maxObjects);
        // QueryEdit turns on both modes, Query only the first, Create neither.
        syntax.enableQuery(mode != Mode::Create);
        syntax.enableEdit(mode == Mode::QueryEdit);
        return syntax;
    };
}

QString ObjectName(const MArgDatabase& args)
{
    MStringArray objects;
    args.getObjects(objects);
    return objects.length() ? QString::fromUtf8(objects[0].asChar()) : QString();
}

QString FlagString(const MArgDatabase& args, const char* flag)
{
    MString value;
    args.getFlagArgument(flag, 0, value);
    return QString::fromUtf8(value.asChar());
}

bool FlagBool(const MArgDatabase& args, const char* flag, bool fallback)
{
    if (!args.isFlagSet(flag))
        return fallback;
    bool value = fallback;
    args.getFlagArgument(flag, 0, value);
    return value;
}

} // namespace te2host::commands
