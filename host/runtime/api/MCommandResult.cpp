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
    return type_;
}

MStatus MCommandResult::getResult(int& result) const
{
    if (type_ != kInt && type_ != kInt64)
        return MStatus::kInvalidParameter;
    result = static_cast<int>(ints_.front());
    return MStatus::kSuccess;
}

MStatus MCommandResult::getResult(MIntArray& result) const
{
    if (type_ != kIntArray && type_ != kInt64Array)
        return MStatus::kInvalidParameter;
    result.clear();
    for (long long v : ints_)
        result.append(static_cast<int>(v));
    return MStatus::kSuccess;
}

MStatus MCommandResult::getResult(double& result) const
{
    if (type_ != kDouble)
        return MStatus::kInvalidParameter;
    result = doubles_.front();
    return MStatus::kSuccess;
}

MStatus MCommandResult::getResult(MDoubleArray& result) const
{
    if (type_ != kDoubleArray && type_ != kVector && type_ != kVectorArray)
        return MStatus::kInvalidParameter;
    result.clear();
    for (double v : doubles_)
        result.append(v);
    return MStatus::kSuccess;
}

MStatus MCommandResult::getResult(MString& result) const
{
    if (type_ != kString)
        return MStatus::kInvalidParameter;
    result = MString(strings_.front().c_str());
    return MStatus::kSuccess;
}

MStatus MCommandResult::getResult(MStringArray& result) const
{
    if (type_ != kStringArray)
        return MStatus::kInvalidParameter;
    result.clear();
    for (const std::string& s : strings_)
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
    type_ = kInvalid;
    ints_.clear();
    doubles_.clear();
    strings_.clear();
}

void MCommandResult::setInt(long long value)
{
    setInvalid();
    type_ = kInt;
    ints_ = {value};
}

void MCommandResult::setDouble(double value)
{
    setInvalid();
    type_ = kDouble;
    doubles_ = {value};
}

void MCommandResult::setString(const std::string& value)
{
    setInvalid();
    type_ = kString;
    strings_ = {value};
}

void MCommandResult::setIntArray(const std::vector<long long>& values)
{
    setInvalid();
    type_ = kIntArray;
    ints_ = values;
}

void MCommandResult::setDoubleArray(const std::vector<double>& values)
{
    setInvalid();
    type_ = kDoubleArray;
    doubles_ = values;
}

void MCommandResult::setStringArray(const std::vector<std::string>& values)
{
    setInvalid();
    type_ = kStringArray;
    strings_ = values;
}

void MCommandResult::setVector(const double value[3])
{
    setInvalid();
    type_ = kVector;
    doubles_ = {value[0], value[1], value[2]};
}
