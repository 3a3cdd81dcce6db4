/*
 * Holds the outcome of matching a command's argument words against its syntax, for the command to
 * read back. The constructor takes the syntax and the words; after that the public methods are
 * const and only read the stored flag uses, command values, objects and mode. Flag arguments are
 * addressed by flag name and position, command arguments by position alone. The getters come in
 * two styles: one returns a status and fills a reference, the other returns the value and reports
 * through an optional status pointer.
 */
#pragma once
// Parses an MArgList against an MSyntax: flags (short or long), query and edit
// mode, flag and command arguments, objects.

#include <string>
#include <vector>

#include <maya/MArgList.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MSyntax.h>

class TE2_MAYA_API MArgParser {
public:
    MArgParser() = default;
    MArgParser(const MSyntax& syntax, const MArgList& args, MStatus* status = nullptr);
    virtual ~MArgParser() = default;

    bool isFlagSet(const char* flag, MStatus* status = nullptr) const;
    // Cannot fail: a given status is set to success, and a null one is skipped.
    bool isQuery(MStatus* status = nullptr) const
    {
        if (status)
            *status = MStatus::kSuccess;
        return queryMode;
    }
    bool isEdit(MStatus* status = nullptr) const
    {
        if (status)
            *status = MStatus::kSuccess;
        return editMode;
    }
    unsigned int numberOfFlagsUsed() const { return static_cast<unsigned int>(flagUses.size()); }
    unsigned int numberOfFlagUses(const char* flag) const;

    // The index is the position within the flag's own arguments: for a flag followed by 120 and
    // 300, index 1 addresses 300. The type of the result variable picks the overload.
    MStatus getFlagArgument(const char* flag, unsigned int index, bool& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, int& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, unsigned int& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, double& result) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, MString& result) const;
    MStatus getFlagArgumentList(const char* flag, unsigned int useIndex, MArgList& result) const;
    bool flagArgumentBool(const char* flag, unsigned int index, MStatus* status = nullptr) const;
    int flagArgumentInt(const char* flag, unsigned int index, MStatus* status = nullptr) const;
    double flagArgumentDouble(const char* flag, unsigned int index, MStatus* status = nullptr) const;
    MString flagArgumentString(const char* flag, unsigned int index, MStatus* status = nullptr) const;

    MStatus getCommandArgument(unsigned int index, bool& result) const;
    MStatus getCommandArgument(unsigned int index, int& result) const;
    MStatus getCommandArgument(unsigned int index, double& result) const;
    MStatus getCommandArgument(unsigned int index, MString& result) const;
    MString commandArgumentString(unsigned int index, MStatus* status = nullptr) const;
    int commandArgumentInt(unsigned int index, MStatus* status = nullptr) const;
    MStatus getObjects(MStringArray& result) const;

private:
    // One argument, with a separate field for each kind of value and a tag for its type. The long
    // long covers the range of both the int and the unsigned int getters.
    struct Value {
        MSyntax::MArgType type = MSyntax::kString;
        bool boolValue = false;
        long long intValue = 0;
        double doubleValue = 0.0;
        std::string text;
    };
    struct FlagUse {
        std::string longName;
        std::string shortName;
        std::vector<Value> values;
    };
    // Without a use index this asks for the first use of the flag.
    const FlagUse* findUse(const char* flag, unsigned int useIndex = 0) const;
    const Value* flagValue(const char* flag, unsigned int index, MStatus& status) const;
    MStatus parse(const MSyntax& syntax, const MArgList& args);

    std::vector<FlagUse> flagUses;
    std::vector<Value> commandValues;
    std::vector<std::string> objects;
    // Both modes are false in a default-constructed parser; commands take that combination as a
    // call to create.
    bool queryMode = false;
    bool editMode = false;
    MString failureText;
};
