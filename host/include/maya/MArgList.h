#pragma once
// The argument words of one command invocation, as the stand-in Maya passes
// them to MPxCommand::doIt. Arrays arrive expanded into their elements.

#include <string>
#include <vector>

#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

class TE2_MAYA_API MArgList {
public:
    static constexpr unsigned int kInvalidArgIndex = 0xffffffffu;

    MArgList() = default;

    unsigned int length(MStatus* status = nullptr) const;
    bool asBool(unsigned int index, MStatus* status = nullptr) const;
    int asInt(unsigned int index, MStatus* status = nullptr) const;
    unsigned int asUnsigned(unsigned int index, MStatus* status = nullptr) const;
    double asDouble(unsigned int index, MStatus* status = nullptr) const;
    MString asString(unsigned int index, MStatus* status = nullptr) const;
    // Strings from index to the next flag; index is left on the last one taken.
    MStringArray asStringArray(unsigned int& index, MStatus* status = nullptr) const;
    unsigned int flagIndex(const char* shortFlag, const char* longFlag = nullptr) const;

    MStatus addArg(bool value);
    MStatus addArg(int value);
    MStatus addArg(double value);
    MStatus addArg(const MString& value);

private:
    friend struct StandInAccess;
    enum class WordType { Int, Double, String };
    struct Word {
        WordType type = WordType::String;
        long long intValue = 0;
        double doubleValue = 0.0;
        std::string text;
    };
    std::vector<Word> words;
};
