/*
 * Pairs a result code with an explanation text. Comparisons, error() and the bool test look at the
 * code alone, so two statuses with different texts can be equal.
 */
#pragma once
// Result status of the stand-in Maya API calls.

#include <string>

#include <maya/MString.h>
#include <maya/MTypes.h>

class TE2_MAYA_API MStatus {
public:
    enum MStatusCode {
        kSuccess = 0,
        kFailure,
        kInsufficientMemory,
        kInvalidParameter,
        kLicenseFailure,
        kUnknownParameter,
        kNotImplemented,
        kNotFound,
        kEndOfFile
    };

    MStatus() = default;
    // Implicit on purpose of use: a function returning MStatus can write "return
    // MStatus::kSuccess;". The explanation stays empty.
    MStatus(MStatusCode code) : resultCode(code) {}

    bool error() const { return resultCode != kSuccess; }
    MStatusCode statusCode() const { return resultCode; }
    MString errorString() const;
    void clear()
    {
        // Both members are reset, so no old text stays beside a success code.
        resultCode = kSuccess;
        explanation = MString();
    }
    void perror(const char* text) const;
    void perror(const MString& text) const { perror(text.asChar()); }

    // True means success although kSuccess is 0, so the bool test and the numeric code run
    // opposite ways.
    explicit operator bool() const { return resultCode == kSuccess; }
    bool operator==(const MStatus& other) const { return resultCode == other.resultCode; }
    bool operator==(MStatusCode code) const { return resultCode == code; }
    bool operator!=(const MStatus& other) const { return resultCode != other.resultCode; }
    bool operator!=(MStatusCode code) const { return resultCode != code; }

private:
    friend struct StandInAccess;
    MStatusCode resultCode = kSuccess;
    MString explanation;
};
