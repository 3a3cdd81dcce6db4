/*
 * Collects the description of a command: its flags with their argument types, its plain arguments,
 * its objects, and whether it allows query and edit. The add, make, set and enable calls build it
 * up, and StandInAccess can read the private members as a friend. Only the query and edit settings
 * have public getters.
 */
#pragma once
// The flags and arguments a command accepts, used to parse its MArgList.

#include <string>
#include <vector>

#include <maya/MStatus.h>
#include <maya/MString.h>

class TE2_MAYA_API MSyntax {
public:
    enum MArgType {
        kInvalidArgType,
        kNoArg,
        kBoolean,
        kLong,
        kDouble,
        kString,
        kUnsigned,
        kDistance,
        kAngle,
        kTime,
        kSelectionItem,
        kLastArgType
    };
    enum MObjectFormat { kInvalidObjectFormat, kNone, kStringObjects, kSelectionList, kLastObjectFormat };

    MSyntax() = default;

    // A flag takes up to six argument types; places left out are kNoArg, so a flag given by its
    // names alone has no arguments.
    MStatus addFlag(const char* shortName, const char* longName, MArgType argType1 = kNoArg, MArgType argType2 = kNoArg,
                    MArgType argType3 = kNoArg, MArgType argType4 = kNoArg, MArgType argType5 = kNoArg,
                    MArgType argType6 = kNoArg);
    MStatus makeFlagMultiUse(const char* flagName);
    MStatus makeFlagQueryWithFullArgs(const char* flagName, bool queryWithFullArgs);
    MStatus addArg(MArgType argType);
    MStatus setObjectType(MObjectFormat format, unsigned int minimumObjects = 0);
    MStatus setObjectType(MObjectFormat format, unsigned int minimumObjects, unsigned int maximumObjects);
    MStatus setMinObjects(unsigned int minimumObjects);
    MStatus setMaxObjects(unsigned int maximumObjects);
    void useSelectionAsDefault(bool useSelection);
    // Called without an argument this switches query on; passing false switches it off again.
    void enableQuery(bool supportsQuery = true);
    void enableEdit(bool supportsEdit = true);
    bool canQuery() const { return queryAllowed; }
    bool canEdit() const { return editAllowed; }

private:
    friend struct StandInAccess;
    struct Flag {
        std::string shortName; // without the "-"
        std::string longName;
        std::vector<MArgType> argTypes;
        bool multiUse = false;
        bool queryWithFullArgs = false;
    };
    std::vector<Flag> flagList;
    std::vector<MArgType> commandArgTypes;
    MObjectFormat objectKind = kNone;
    unsigned int minObjectCount = 0;
    // The largest 32-bit value, 4294967295, which in practice means no upper limit.
    unsigned int maxObjectCount = 0xffffffffu;
    // Query and edit both start off, so a command must enable each one it supports.
    bool queryAllowed = false;
    bool editAllowed = false;
};
