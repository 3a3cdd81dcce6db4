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
    int intResult(MStatus* status = nullptr) const;
    double doubleResult(MStatus* status = nullptr) const;
    MString stringResult(MStatus* status = nullptr) const;
    MStringArray stringArrayResult(MStatus* status = nullptr) const;

    // Stand-in only: filled by the runtime.
    void setInvalid();
    void setInt(long long value);
    void setDouble(double value);
    void setString(const std::string& value);
    void setIntArray(const std::vector<long long>& values);
    void setDoubleArray(const std::vector<double>& values);
    void setStringArray(const std::vector<std::string>& values);
    void setVector(const double value[3]);

private:
    Type type = kInvalid;
    std::vector<long long> ints;
    std::vector<double> doubles;
    std::vector<std::string> strings;
};
