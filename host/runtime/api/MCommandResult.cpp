#include <maya/MCommandResult.h>

namespace {

MStatus Report(MStatus* status, bool ok)
{
    const MStatus s = ok ? MStatus::kSuccess : MStatus::kInvalidParameter;
    if (status)
        *status = s;
    return s;
}

} // namespace

MCommandResult::MCommandResult(MStatus* status) { Report(status, true); }

MCommandResult::Type MCommandResult::resultType(MStatus* status) const
{
    Report(status, true);
    return type;
}

MStatus MCommandResult::getResult(int& result) const
{
    if (type != kInt && type != kInt64)
        return MStatus::kInvalidParameter;
    result = static_cast<int>(ints.front());
    return MStatus::kSuccess;
}

MStatus MCommandResult::getResult(MIntArray& result) const
{
    if (type != kIntArray && type != kInt64Array)
        return MStatus::kInvalidParameter;
    result.clear();
    for (long long v : ints)
        result.append(static_cast<int>(v));
    return MStatus::kSuccess;
}

MStatus MCommandResult::getResult(double& result) const
{
    if (type != kDouble)
        return MStatus::kInvalidParameter;
    result = doubles.front();
    return MStatus::kSuccess;
}

MStatus MCommandResult::getResult(MDoubleArray& result) const
{
    if (type != kDoubleArray && type != kVector && type != kVectorArray)
        return MStatus::kInvalidParameter;
    result.clear();
    for (double v : doubles)
        result.append(v);
    return MStatus::kSuccess;
}

MStatus MCommandResult::getResult(MString& result) const
{
    if (type != kString)
        return MStatus::kInvalidParameter;
    result = MString(strings.front().c_str());
    return MStatus::kSuccess;
}

MStatus MCommandResult::getResult(MStringArray& result) const
{
    if (type != kStringArray)
        return MStatus::kInvalidParameter;
    result.clear();
    for (const std::string& s : strings)
        result.append(MString(s.c_str()));
    return MStatus::kSuccess;
}

int MCommandResult::intResult(MStatus* status) const
{
    int v = 0;
    Report(status, static_cast<bool>(getResult(v)));
    return v;
}

double MCommandResult::doubleResult(MStatus* status) const
{
    double v = 0;
    Report(status, static_cast<bool>(getResult(v)));
    return v;
}

MString MCommandResult::stringResult(MStatus* status) const
{
    MString v;
    Report(status, static_cast<bool>(getResult(v)));
    return v;
}

MStringArray MCommandResult::stringArrayResult(MStatus* status) const
{
    MStringArray v;
    Report(status, static_cast<bool>(getResult(v)));
    return v;
}

void MCommandResult::setInvalid()
{
    type = kInvalid;
    ints.clear();
    doubles.clear();
    strings.clear();
}

void MCommandResult::setInt(long long value)
{
    setInvalid();
    type = kInt;
    ints = {value};
}

void MCommandResult::setDouble(double value)
{
    setInvalid();
    type = kDouble;
    doubles = {value};
}

void MCommandResult::setString(const std::string& value)
{
    setInvalid();
    type = kString;
    strings = {value};
}

void MCommandResult::setIntArray(const std::vector<long long>& values)
{
    setInvalid();
    type = kIntArray;
    ints = values;
}

void MCommandResult::setDoubleArray(const std::vector<double>& values)
{
    setInvalid();
    type = kDoubleArray;
    doubles = values;
}

void MCommandResult::setStringArray(const std::vector<std::string>& values)
{
    setInvalid();
    type = kStringArray;
    strings = values;
}

void MCommandResult::setVector(const double value[3])
{
    setInvalid();
    type = kVector;
    doubles = {value[0], value[1], value[2]};
}
