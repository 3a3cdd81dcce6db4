#pragma once
// What the stand-in itself reads and writes inside the API's values beyond
// Maya's public members: the type of an argument word, a syntax's flag table,
// a failure's own explanation, the syntax a command runs with and a command
// result's value. The API's classes name it as their friend; only the runtime
// includes it.

#include <string>
#include <vector>

#include <maya/MArgList.h>
#include <maya/MCommandResult.h>
#include <maya/MPxCommand.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

struct StandInAccess {
    // A failure carrying the runtime's own explanation (errorString()).
    static MStatus Failure(MStatus::MStatusCode code, const MString& explanation);

    // Whether the word was a string as the interpreter gave it (not a number).
    static bool IsStringWord(const MArgList& args, unsigned int index);

    using SyntaxFlag = MSyntax::Flag;
    static const std::vector<SyntaxFlag>& Flags(const MSyntax& syntax) { return syntax.flagList; }
    // Short or long, with or without "-"; null when the syntax has no such flag.
    static const SyntaxFlag* FindFlag(const MSyntax& syntax, const std::string& name);
    static const std::vector<MSyntax::MArgType>& CommandArgs(const MSyntax& syntax) { return syntax.commandArgTypes; }
    static MSyntax::MObjectFormat ObjectFormat(const MSyntax& syntax) { return syntax.objectKind; }
    static unsigned int MinObjects(const MSyntax& syntax) { return syntax.minObjectCount; }
    static unsigned int MaxObjects(const MSyntax& syntax) { return syntax.maxObjectCount; }

    // Set by the runtime before doIt.
    static void SetSyntax(MPxCommand& command, const MSyntax& syntax) { command.commandSyntax = syntax; }

    static void SetInvalid(MCommandResult& result);
    static void SetInt(MCommandResult& result, long long value);
    static void SetDouble(MCommandResult& result, double value);
    static void SetString(MCommandResult& result, const std::string& value);
    static void SetIntArray(MCommandResult& result, const std::vector<long long>& values);
    static void SetDoubleArray(MCommandResult& result, const std::vector<double>& values);
    static void SetStringArray(MCommandResult& result, const std::vector<std::string>& values);
    static void SetVector(MCommandResult& result, const double value[3]);
};
