/*
 * Stores and reads a tagged command result: one type tag plus separate lists of integers, doubles
 * and strings, with a scalar kept as a one-element list. The setters go through SetInvalid before
 * storing the new tag and value, so the tag and the filled list agree. The getters test the tag
 * first and, on a mismatch, return kInvalidParameter with the output left as it was. They don't
 * convert between integers, doubles and strings.
 */
#include <maya/MCommandResult.h>

#include "runtime/api/StandInAccess.h"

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
    // Succeeds even when the tag is kInvalid, so a caller learns that there is no result from the
    // returned type, not from status.
    Report(status, true);
    return type;
}

MStatus MCommandResult::getResult(int& result) const
{
    if (type != kInt && type != kInt64)
        return MStatus::kInvalidParameter;
    // front() needs a non-empty list, which holds as long as tag and value are set together. A
    // kInt64 value is accepted too, but is narrowed to int.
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
    // A vector reads as a plain double array: one set from {1, 2, 3} gives three elements.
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

MString MCommandResult::stringResult(MStatus* status) const
{
    MString v;
    // On a type mismatch v stays empty and status gets kInvalidParameter; status is what tells
    // that apart from a stored empty string.
    Report(status, static_cast<bool>(getResult(v)));
    return v;
}

void StandInAccess::SetInvalid(MCommandResult& result)
{
    result.type = MCommandResult::kInvalid;
    result.ints.clear();
    result.doubles.clear();
    result.strings.clear();
}

void StandInAccess::SetInt(MCommandResult& result, long long value)
{
    // Has to run before the tag is set, because it also puts the tag back to kInvalid. The other
    // setters follow the same order.
    SetInvalid(result);
    result.type = MCommandResult::kInt;
    result.ints = {value};
}

void StandInAccess::SetDouble(MCommandResult& result, double value)
{
    SetInvalid(result);
    result.type = MCommandResult::kDouble;
    result.doubles = {value};
}

void StandInAccess::SetString(MCommandResult& result, const std::string& value)
{
    SetInvalid(result);
    result.type = MCommandResult::kString;
    result.strings = {value};
}

void StandInAccess::SetIntArray(MCommandResult& result, const std::vector<long long>& values)
{
    SetInvalid(result);
    result.type = MCommandResult::kIntArray;
    result.ints = values;
}

void StandInAccess::SetDoubleArray(MCommandResult& result, const std::vector<double>& values)
{
    SetInvalid(result);
    result.type = MCommandResult::kDoubleArray;
    result.doubles = values;
}

void StandInAccess::SetStringArray(MCommandResult& result, const std::vector<std::string>& values)
{
    SetInvalid(result);
    result.type = MCommandResult::kStringArray;
    result.strings = values;
}

void StandInAccess::SetVector(MCommandResult& result, const double value[3])
{
    SetInvalid(result);
    result.type = MCommandResult::kVector;
    result.doubles = {value[0], value[1], value[2]};
}
