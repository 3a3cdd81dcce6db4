/*
 * Turns a status into readable text: CodeText supplies the fixed part for the code, errorString
 * adds the status's own explanation, and perror prints the result to stderr.
 * StandInAccess::Failure builds a status that carries such an explanation.
 */
#include <maya/MStatus.h>

#include "runtime/api/StandInAccess.h"

#include <cstdio>

namespace {

const char* CodeText(MStatus::MStatusCode code)
{
    switch (code) {
    case MStatus::kSuccess:
        return "(kSuccess): No error";
    case MStatus::kFailure:
        return "(kFailure): Unexpected Internal Failure";
    case MStatus::kInsufficientMemory:
        return "(kInsufficientMemory): Insufficient Memory";
    case MStatus::kInvalidParameter:
        return "(kInvalidParameter): Invalid Parameter";
    case MStatus::kLicenseFailure:
        return "(kLicenseFailure): License Failure";
    case MStatus::kUnknownParameter:
        return "(kUnknownParameter): Unknown Parameter";
    case MStatus::kNotImplemented:
        return "(kNotImplemented): Not Implemented";
    case MStatus::kNotFound:
        return "(kNotFound): Not Found";
    case MStatus::kEndOfFile:
        return "(kEndOfFile): End of File";
    }
    // A value outside the listed codes reads as a general failure.
    return "(kFailure): Unexpected Internal Failure";
}

} // namespace

MString MStatus::errorString() const
{
    MString text(CodeText(resultCode));
    // With the explanation "no such node", kNotFound reads "(kNotFound): Not Found no such node".
    if (!explanation.isEmpty())
        text += MString(" ") + explanation;
    return text;
}

void MStatus::perror(const char* text) const
{
    // The temporary string lives until fprintf returns, so its pointer stays valid.
    std::fprintf(stderr, "%s: %s\n", text ? text : "", errorString().asChar());
}

MStatus StandInAccess::Failure(MStatus::MStatusCode code, const MString& explanation)
{
    MStatus status(code);
    status.explanation = explanation;
    return status;
}
