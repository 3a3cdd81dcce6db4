/*
 * Gathers the static entry points through which a plug-in drives Maya. Commands go in as MEL or
 * Python text, and the type of the result variable chooses how the answer comes back. The
 * messages, option variables and state queries stand beside them and need no object. Calls that
 * can fail return a status or take an optional status pointer.
 */
#pragma once
// Process-wide services of Maya: running MEL and Python, messages, option
// variables and the application state. Main thread only.

#include <maya/MCommandResult.h>
#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

class TE2_MAYA_API MGlobal {
public:
    // Code that builds windows checks for kInteractive first, since a batch session has no user
    // interface.
    enum MMayaState { kInteractive, kBatch, kLibraryApp, kBaseUIMode };

    static MMayaState mayaState(MStatus* status = nullptr);
    static MString mayaVersion();
    static int apiVersion();

    // The overloads differ in the second argument: a bool or a literal lands here as
    // displayEnabled, while a plain int variable binds to the int& overload and receives the
    // result.
    static MStatus executeCommand(const MString& command, bool displayEnabled = false, bool undoEnabled = false);
    // For commands whose result type is not known beforehand; the result object tells which type
    // came back.
    static MStatus executeCommand(const MString& command, MCommandResult& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, int& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MIntArray& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, double& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MDoubleArray& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MString& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MStringArray& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    // Returns the text directly, so failure shows only through the status pointer; without one, a
    // failed command can look like an empty answer.
    static MString executeCommandStringResult(const MString& command, bool displayEnabled = false,
                                              bool undoEnabled = false, MStatus* status = nullptr);
    // Queues the command and returns before it runs, so the status says nothing about the
    // command's own success, and there is no result to read.
    static MStatus executeCommandOnIdle(const MString& command, bool displayEnabled = false);

    // The Python calls mirror the MEL ones, with the same choice of overload by result variable.
    static MStatus executePythonCommand(const MString& command, bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executePythonCommand(const MString& command, int& result, bool displayEnabled = false,
                                        bool undoEnabled = false);
    static MStatus executePythonCommand(const MString& command, MIntArray& result, bool displayEnabled = false,
                                        bool undoEnabled = false);
    static MStatus executePythonCommand(const MString& command, double& result, bool displayEnabled = false,
                                        bool undoEnabled = false);
    static MStatus executePythonCommand(const MString& command, MDoubleArray& result, bool displayEnabled = false,
                                        bool undoEnabled = false);
    static MStatus executePythonCommand(const MString& command, MString& result, bool displayEnabled = false,
                                        bool undoEnabled = false);
    static MStatus executePythonCommand(const MString& command, MStringArray& result, bool displayEnabled = false,
                                        bool undoEnabled = false);
    static MString executePythonCommandStringResult(const MString& command, bool displayEnabled = false,
                                                    bool undoEnabled = false, MStatus* status = nullptr);
    static MStatus executePythonCommandOnIdle(const MString& command, bool displayEnabled = false);

    static MStatus sourceFile(const MString& fileName);

    static void displayInfo(const MString& text);
    static void displayWarning(const MString& text);
    static void displayError(const MString& text);

    static bool optionVarExists(const MString& name);
    // exists tells a stored 0 from a missing variable; pass null when the difference does not
    // matter.
    static int optionVarIntValue(const MString& name, bool* exists = nullptr);
    static double optionVarDoubleValue(const MString& name, bool* exists = nullptr);
    static MString optionVarStringValue(const MString& name, bool* exists = nullptr);
    // The argument's type decides the stored type: a bool promotes to int and a float to double,
    // while a long long is ambiguous and needs a cast.
    static bool setOptionVarValue(const MString& name, int value);
    static bool setOptionVarValue(const MString& name, double value);
    static bool setOptionVarValue(const MString& name, MString value);
    static void removeOptionVar(const MString& name);
};
