/*
 * Carries the result of a command whose type is known only once it has run. The caller passes an
 * object to MGlobal::executeCommand, checks resultType, then reads the value with the matching
 * getResult overload.
 */
#pragma once
// The typed result of a MEL command run through MGlobal::executeCommand.

#include <string>
#include <vector>

#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

class TE2_MAYA_API MCommandResult {
public:
    enum Type {
        kInvalid = 0,
        kInt,
        kInt64,
        kIntArray,
        kInt64Array,
        kDouble,
        kDoubleArray,
        kString,
        kStringArray,
        kVector,
        kVectorArray,
        kMatrix,
        kMatrixArray
    };

    MCommandResult(MStatus* status = nullptr);

    Type resultType(MStatus* status = nullptr) const;
    MStatus getResult(int& result) const;
    MStatus getResult(MIntArray& result) const;
    MStatus getResult(double& result) const;
    MStatus getResult(MDoubleArray& result) const;
    MStatus getResult(MString& result) const;
    MStatus getResult(MStringArray& result) const;
    MString stringResult(MStatus* status = nullptr) const;

private:
    friend struct StandInAccess;
    // A new result starts as kInvalid. The values live in vectors, which can hold a single value
    // and an array alike.
    Type type = kInvalid;
    std::vector<long long> ints;
    std::vector<double> doubles;
    std::vector<std::string> strings;
};
