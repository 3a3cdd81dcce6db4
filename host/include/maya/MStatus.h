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
    MStatus(MStatusCode code) : code_(code) {}
    // Stand-in only: a failure carrying the runtime's own explanation.
    MStatus(MStatusCode code, const MString& message) : code_(code), message_(message) {}

    bool error() const { return code_ != kSuccess; }
    MStatusCode statusCode() const { return code_; }
    MString errorString() const;
    void clear()
    {
        code_ = kSuccess;
        message_ = MString();
    }
    void perror(const char* text) const;
    void perror(const MString& text) const { perror(text.asChar()); }

    explicit operator bool() const { return code_ == kSuccess; }
    bool operator==(const MStatus& other) const { return code_ == other.code_; }
    bool operator==(MStatusCode code) const { return code_ == code; }
    bool operator!=(const MStatus& other) const { return code_ != other.code_; }
    bool operator!=(MStatusCode code) const { return code_ != code; }

private:
    MStatusCode code_ = kSuccess;
    MString message_;
};
