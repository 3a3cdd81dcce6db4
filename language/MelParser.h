#pragma once
// Outline parser of MEL scripts: global and file-local procedures, global
// variables, to-do notes in comments and a warning about blank lines at the top
// (Maya's line numbers in error traces then no longer match). It keeps no
// errors: MEL's own checks are Maya's.

#include "language/BaseParser.h"

class MelParser : public BaseParser {
public:
    void Reset() override;
    void Parse(const QString& text, const QString& path) override;
    bool IsMel() const override;
    bool IsPython() const override;
    void AddError(const QString& message, int start, int end) override;

private:
    void CheckBlankFirstLine();
    bool ReadGlobalProc();
    bool ReadGlobalVariable();
    void ReadProc();
    void ReadProcHeader();
    void ReadLineComment();
    void ReadBlockComment();

    bool insideProc = false;
    int procBraceDepth = 0;
};
