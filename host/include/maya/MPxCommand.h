/*
 * Declares what a plug-in's command overrides and what it can call while it runs. The virtual
 * methods are the override points, while the static setters need no command object. Each command
 * object holds its own syntax and command text, which StandInAccess can reach as a friend.
 */
#pragma once
// Base class of the commands a plug-in registers. The result setters act on the
// result of the command that is running.

#include <maya/MArgList.h>
#include <maya/MCommandResult.h>
#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MSyntax.h>

class TE2_MAYA_API MPxCommand {
public:
    MPxCommand();
    virtual ~MPxCommand();

    virtual MStatus doIt(const MArgList& args);
    virtual MStatus undoIt();
    virtual MStatus redoIt();
    virtual bool isUndoable() const;
    virtual bool hasSyntax() const;

    MSyntax syntax() const;
    bool isHistoryOn() const;
    MString commandString(MStatus* status = nullptr) const;
    MStatus setCommandString(const MString& text);

    static void displayInfo(const MString& text);
    static void displayWarning(const MString& text);
    static void displayError(const MString& text);

    static void clearResult();
    static void setResult(unsigned int value);
    static void setResult(int value);
    static void setResult(double value);
    static void setResult(bool value);
    // Without this overload a string literal would pick the bool one, because pointer to bool is a
    // built-in conversion and ranks above the one to MString.
    static void setResult(const char* value);
    static void setResult(const MString& value);
    static void setResult(const MIntArray& value);
    static void setResult(const MDoubleArray& value);
    static void setResult(const MStringArray& value);
    // There is no unsigned int overload here, unlike setResult, so an unsigned argument is
    // ambiguous and needs a cast.
    static void appendToResult(int value);
    static void appendToResult(double value);
    static void appendToResult(bool value);
    static void appendToResult(const char* value);
    static void appendToResult(const MString& value);
    static void appendToResult(const MStringArray& value);
    static bool isCurrentResultArray();
    static MCommandResult::Type currentResultType();

private:
    friend struct StandInAccess;
    MSyntax commandSyntax;
    MString commandText;
};
