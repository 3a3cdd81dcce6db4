#pragma once
// The parsed arguments of one command invocation.

#include <maya/MArgParser.h>

class TE2_MAYA_API MArgDatabase : public MArgParser {
public:
    MArgDatabase() = default;
    MArgDatabase(const MSyntax& syntax, const MArgList& args, MStatus* status = nullptr)
        : MArgParser(syntax, args, status)
    {}
};
