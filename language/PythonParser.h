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
    // The kinds of bracket, in the order that picks the one an error names.
    enum BracketKind { Brace, Paren, Bracket, BracketKinds };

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
    // The outline level: the classes, functions and "__main__" block around
    // the scan position.
    int Level() const;
    // The kind of bracket still open that an error names, or -1.
    int OpenKind() const;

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
    void OpenBracket(int kind, int& depth);
    void CloseBracket(int kind, int& depth);
    // The items of the import list in [from, lineEnd), up to any comment.
    QList<ListItem> ImportList(int from, int lineEnd) const;
    // Whether the first run of non-blank characters at or after from begins
    // a statement; remembered, so that the blank lines of a bracketed
    // statement are crossed and tested only once.
    bool NextRunStartsStatement(int from);

    bool atLineStart = false;
    int lineStartPos = 0;
    bool expectIndent = false;
    QString currentIndent;
    QList<QString> indentStack;
    // The outline level inside each block of indentStack.
    QList<int> blockLevels;
    // The logical line began with a class, a function or the "__main__"
    // condition, so a block it opens adds an outline level.
    bool lineOpensScope = false;
    // The block that expectIndent waits for adds an outline level.
    bool expectScope = false;
    // Where the brackets still open were opened, innermost last, per kind.
    QList<int> openedAt[BracketKinds];
    QList<QString> decorators;
    bool indentErrorReported = false;
    bool mixedIndentWarned = false;
    int runSearchFrom = -1;
    int runStart = -1;
    bool runStartsStatement = false;
};
