#pragma once
// The common part of the outline and issue parsers. A parser reads the whole
// text of one editor in a single left-to-right scan and keeps, until its next
// Parse, the outline symbols and three issue lists (errors, warnings, to-do
// notes) of that text. Positions in the results are document positions.

#include <QList>
#include <QString>

#include "language/CodeEditorIssue.h"
#include "language/OutlineSymbol.h"

class QRegularExpression;
class QRegularExpressionMatch;

class BaseParser {
public:
    BaseParser() = default;
    BaseParser(const BaseParser&) = delete;
    BaseParser& operator=(const BaseParser&) = delete;
    virtual ~BaseParser() = default;

    virtual void Reset();
    // Sets up the scan; each language calls this first, then scans.
    virtual void Parse(const QString& text, const QString& path);
    virtual bool IsMel() const;
    virtual bool IsPython() const;
    virtual void AddError(const QString& message, int start, int end);

    QList<CodeEditorIssue> GetErrors() const;
    QList<CodeEditorIssue> GetWarnings() const;
    QList<CodeEditorIssue> GetTodos() const;
    QList<OutlineSymbol> GetSymbols() const;
    QString GetFilePath() const;

protected:
    // Where a quoted string ends: on its closing quote, or, when it is not
    // closed on its line, on that line's break (the text's last character at
    // the end of the text).
    struct QuotedEnd {
        int end;
        bool closed;
    };

    void AddWarning(const QString& message, int start, int end);
    void AddTodo(const QString& message, int start, int end);
    void AddSymbol(const QString& name, OutlineSymbolKind kind, int position, int level);
    // At most one bracket error per parse: the first one says the most.
    void ReportExpected(QChar ch, int start, int end);
    void ReportUnexpected(QChar ch, int start, int end);

    // A match of the pattern that begins exactly at from. Keyword patterns are
    // written so that they never run past the end of the line.
    QRegularExpressionMatch MatchAt(const QRegularExpression& pattern, int from) const;
    // Length of such a match, or -1.
    int MatchLengthAt(const QRegularExpression& pattern, int from) const;
    // Index of the first character at or after from that is not white space, or -1.
    int NextNonSpace(int from) const;
    // Whether the run of backslashes just before at, not reaching back to
    // floor, is odd, which escapes the character at at.
    bool IsEscaped(int at, int floor) const;
    // Reads a string whose opening quote is at from; a backslash before the
    // line break carries it on to the next line.
    QuotedEnd ReadQuoted(QChar quote, int from) const;
    // Adds the to-do note {start, end} when the text in [start, end) holds the
    // word TODO.
    void NoteTodo(int start, int end);
    // Passes over a comment or string that begins at start and whose closer of
    // closerLength characters is at close, or that is never closed (close -1)
    // and runs to the end of the text: notes its to-do and leaves the scan on
    // its last character.
    void SkipNoted(int start, int close, int closerLength);

    QString text; // the parsed text, line breaks made "\n", one "\n" appended
    int position = 0; // the scan position in text
    QString path;
    QList<OutlineSymbol> symbols;
    QList<CodeEditorIssue> errors;
    QList<CodeEditorIssue> warnings;
    QList<CodeEditorIssue> todos;
    int parenDepth = 0;
    int braceDepth = 0;
    int bracketDepth = 0;
    bool errorReported = false;
};
