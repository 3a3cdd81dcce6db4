/*
 * Builds the table of flags, arguments and object limits that describes a command's syntax, and
 * looks flags up in it. Names pass through Bare before they are stored or compared, so "-n" and
 * "n" mean the same flag. A flag must be added before it is changed, because the makeFlag methods
 * only find flags already in the list.
 */
#include <maya/MSyntax.h>

#include "runtime/api/StandInAccess.h"

namespace {

// Takes off one leading dash at most; null becomes an empty string.
std::string Bare(const char* name)
{
    std::string text = name ? name : "";
    if (!text.empty() && text[0] == '-')
        text.erase(0, 1);
    return text;
}

} // namespace

MStatus MSyntax::addFlag(const char* shortName, const char* longName, MArgType argType1, MArgType argType2,
                         MArgType argType3, MArgType argType4, MArgType argType5, MArgType argType6)
{
    Flag flag;
    flag.shortName = Bare(shortName);
    flag.longName = Bare(longName);
    // One of the two names may be missing, but not both.
    if (flag.shortName.empty() && flag.longName.empty())
        return MStatus::kInvalidParameter;
    // Neither name may repeat a short or long name already present. FindFlag answers null for an
    // empty name, so a missing one is not taken for a duplicate.
    if (StandInAccess::FindFlag(*this, flag.shortName) || StandInAccess::FindFlag(*this, flag.longName))
        return MStatus::kInvalidParameter;
    // Unused argument slots are left out, so argTypes holds just the real ones in order.
    for (MArgType type : {argType1, argType2, argType3, argType4, argType5, argType6})
        if (type != kNoArg && type != kInvalidArgType)
            flag.argTypes.push_back(type);
    flagList.push_back(flag);
    return MStatus::kSuccess;
}

MStatus MSyntax::makeFlagMultiUse(const char* flagName)
{
    for (Flag& flag : flagList)
        if (flag.shortName == Bare(flagName) || flag.longName == Bare(flagName)) {
            flag.multiUse = true;
            return MStatus::kSuccess;
        }
    return MStatus::kInvalidParameter;
}

MStatus MSyntax::makeFlagQueryWithFullArgs(const char* flagName, bool queryWithFullArgs)
{
    for (Flag& flag : flagList)
        if (flag.shortName == Bare(flagName) || flag.longName == Bare(flagName)) {
            flag.queryWithFullArgs = queryWithFullArgs;
            return MStatus::kSuccess;
        }
    return MStatus::kInvalidParameter;
}

MStatus MSyntax::addArg(MArgType argType)
{
    if (argType == kNoArg || argType == kInvalidArgType)
        return MStatus::kInvalidParameter;
    commandArgTypes.push_back(argType);
    return MStatus::kSuccess;
}

MStatus MSyntax::setObjectType(MObjectFormat format, unsigned int minimumObjects)
{
    // A maximum set earlier stays in force, since only the minimum changes here.
    objectKind = format;
    minObjectCount = minimumObjects;
    return MStatus::kSuccess;
}

MStatus MSyntax::setObjectType(MObjectFormat format, unsigned int minimumObjects, unsigned int maximumObjects)
{
    objectKind = format;
    minObjectCount = minimumObjects;
    maxObjectCount = maximumObjects;
    return MStatus::kSuccess;
}

MStatus MSyntax::setMinObjects(unsigned int minimumObjects)
{
    minObjectCount = minimumObjects;
    return MStatus::kSuccess;
}

MStatus MSyntax::setMaxObjects(unsigned int maximumObjects)
{
    maxObjectCount = maximumObjects;
    return MStatus::kSuccess;
}

void MSyntax::useSelectionAsDefault(bool) {}

void MSyntax::enableQuery(bool supportsQuery) { queryAllowed = supportsQuery; }

void MSyntax::enableEdit(bool supportsEdit) { editAllowed = supportsEdit; }

// The result points into flagList, so it must not be used after addFlag, whose push_back may move
// the flags.
const StandInAccess::SyntaxFlag* StandInAccess::FindFlag(const MSyntax& syntax, const std::string& name)
{
    const std::string bare = Bare(name.c_str());
    if (bare.empty())
        return nullptr;
    for (const SyntaxFlag& flag : syntax.flagList)
        if (flag.shortName == bare || flag.longName == bare)
            return &flag;
    return nullptr;
}
