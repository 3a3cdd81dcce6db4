#pragma once
// The default Python highlighter. It scans comments and string literals
// itself (prefixes, triple quotes, backslash continuation), colours the
// replacement fields of f-strings, and carries open strings to the next line
// in block states 1 to 8:
//   1 + (1 for double quotes) + (2 for an f-string) inside triple quotes,
//   5 + the same inside a one-quote string continued by a backslash.

#include "language/Highlighter.h"

class Python3Highlighter : public Highlighter {
    Q_OBJECT

public:
    explicit Python3Highlighter(QTextDocument* document);

    // The matches of the number rule's expression searched from `from` on
    // (what lies before it still counts for word boundaries), those starting
    // before `to`, found without the expression engine.
    static void ScanNumbers(const QString& text, int from, int to, RuleMatches& matches);

protected:
    void HighlightLine(const QString& text) override;

private:
    struct Match {
        int start;
        int length;
        int colourStart;
        int colourLength;
    };
    // One rule of the single-line pass, with the cheap test that rules it
    // out for a whole line.
    struct Rule {
        QRegularExpression pattern;
        const QTextCharFormat* format;
        bool captured; // colours the name it captures, not the whole match
        bool inFields; // also applies to f-string expressions
        bool isCall;
        const char* anyOf; // the line must hold one of these characters
        // Found, match for match the same, by the walk over the line's names
        // and operators or the number scan instead of the expression engine.
        bool walked;
    };
    struct Literal;
    struct Scan;

    Scan ScanLine(const QString& text) const;
    void FindRuleMatches(const QString& text, const Scan& scan);
    void WalkNamesAndOperators(const QString& text, int from, int to);
    void HighlightWords(int from, int to);
    void HighlightFields(const QString& text, int from, int to);
    void HighlightExpression(const QString& text, int from, int to);

    QList<Rule> pythonRules;
    // Matches of each rule over the current line, shared by the rule pass and
    // the f-string expressions.
    std::vector<std::vector<Match>> ruleMatches;
    // The walked rules, by their index in pythonRules.
    int numberRule;
    int defRule;
    int classRule;
    int callRule;
    int operatorRule;
    struct Identifier {
        int start;
        int length;
        const QTextCharFormat* format;
    };
    std::vector<Identifier> identifiers;
    RuleMatches numberMatches;
    // Where the def and class rules search on from within the line's walk.
    int searchedFrom[2] = {0, 0};

    const QTextCharFormat* keywords;
    const QTextCharFormat* builtins;
    const QTextCharFormat* selfCls;
    const QTextCharFormat* strings;
    const QTextCharFormat* docStrings;
    const QTextCharFormat* stringPrefix;
    const QTextCharFormat* fStringExpr;
    const QTextCharFormat* fStringBraces;
    const QTextCharFormat* numbers;
    const QTextCharFormat* comments;
    const QTextCharFormat* decorators;
    const QTextCharFormat* defs;
    const QTextCharFormat* classes;
    const QTextCharFormat* methods;
    const QTextCharFormat* operators;
};
