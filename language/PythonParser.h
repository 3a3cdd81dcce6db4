#pragma once
// Outline and issue parser of Python scripts. One line-oriented scan finds the
// imports, the "__main__" block, classes and functions (static and class
// methods by their decorators), to-do notes in comments and triple-quoted
// strings, bracket, string and indentation errors, and indentation that mixes
// tabs and spaces.

#include <QList>
#include <QString>

#include "language/BaseParser.h"

class PythonParser : public BaseParser {
public:
    void Reset() override;
    void Parse(const QString& text, const QString& path) override;
    bool IsMel() const override;
    bool IsPython() const override;

private:
    // One name of an import list with the position where it stands.
    struct ListItem {
        QString name;
        int position;
    };

    void StartLine(bool first);
    // Handles c while the scan is in a line's indentation; true when c is done.
    bool ReadLineStart(QChar c);
    void ReadCharacter(QChar c);
    void CheckIndentation();
    void ReportIndentError(const QString& message);
    void ResetIndentation();
    int Level() const;

    int DefinedNameAt(const char16_t* word, const QRegularExpression& keyword, int& nameStart) const;
    void AddDefinition(int nameStart, int nameLength, OutlineSymbolKind kind);
    bool ReadClass();
    bool ReadFunction();
    bool ReadImport();
    void ReadFromImport();
    void ReadMainBlock();
    void ReadDecorator();
    void ReadBlockColon();
    void ReadString(QChar quote);
    void ReadTripleQuoted(QChar quote);
    void ReadComment();
    void CloseBracket(QChar c, int& depth);
    // The items of the import list in [from, lineEnd), up to any comment.
    QList<ListItem> ImportList(int from, int lineEnd) const;
    // Index of the first character at or after from that is not white space;
    // remembered, so that the blank lines of a bracketed statement are crossed
    // only once.
    int NextRun(int from);

    bool atLineStart = false;
    int lineStartPos = 0;
    bool expectIndent = false;
    QString currentIndent;
    QList<QString> indentStack;
    QList<QString> decorators;
    bool indentErrorReported = false;
    bool mixedIndentWarned = false;
    int runSearchFrom = -1;
    int runStart = -1;
};
