#pragma once
// The highlighters as they were before their speed-ups, frozen: the base with
// its rule lists and region engine, and the MEL, legacy Python and Python 3
// highlighters on it. The equivalence tests compare the product with these,
// character by character, state by state and record by record.

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QVarLengthArray>
#include <vector>

class CodeEditorBlockData;

class CodeEditorBlockData;

struct ReferenceRule {
    QRegularExpression pattern;
    const QTextCharFormat* format = nullptr;
};

// A region (string, comment) that opens with `start` and closes with `end`,
// possibly lines later. Start patterns never match an empty text.
struct ReferenceRegion {
    QRegularExpression start;
    QRegularExpression end; // "$": the region runs to the end of the line
    const QTextCharFormat* format = nullptr;
    int endSearchOffset = 0; // so that an opening token is not its own end
    bool endsAtLineUnlessBackslash = false;
    bool lineComment = false;
    bool blockComment = false;
    bool backslashEscapes = false; // an end after an odd run of backslashes does not count
};

class ReferenceHighlighter : public QSyntaxHighlighter {
public:
    explicit ReferenceHighlighter(QTextDocument* document);

    // What \w and \b of the rules' patterns take for a word character.
    static bool IsWordCharacter(QChar ch);
    // A rule pattern (no options) and the current format of a colour key.
    static QRegularExpression Pattern(const char* pattern);
    static const QTextCharFormat* Format(const char* key);

protected: // The line as the expression engine accepts it: a lone surrogate becomes
    // U+FFFD, so positions stay and the rules still run on the rest.
    static QString SearchableText(const QString& text);

    void highlightBlock(const QString& text) override;
    virtual void HighlightPreRules(const QString& text);
    virtual void HighlightKeywords(const QString& text);
    virtual void HighlightBuiltins(const QString& text);
    virtual void HighlightRules(const QString& text);

    void ResetBlock();
    void UpdateBlockIndentation(const QString& text);
    void HighlightWhitespace(const QString& text);
    // Index of the multi-line rule whose start lies furthest left at or after
    // `from` (the earlier rule on a tie), with `from` moved there; -1 and -1
    // when none. Valid within one HighlightMultiLineRules call.
    int FindFirstMultiLineStart(const QString& text, int& from);
    // Records the brackets of text[start..end]; end -1 means the line's end.
    void ProcessCode(const QString& text, int start, int end);
    void HighlightMultiLineRules(const QString& text);

    CodeEditorBlockData* BlockData() const;

    // Options for single matches on the current line. A QRegularExpression
    // match validates the whole subject first, which for a line of many
    // regions makes every search cost the line's length; a line checked once
    // here is searched without that check.
    QRegularExpression::MatchOptions LineMatchOptions(const QString& text) const;

    // The word passes colour every whole-identifier occurrence of a listed
    // word once the word stands in the line as a word of its own, that is,
    // with no joiner character next to it. `listed` gives the format of an
    // identifier (nullptr when it is not listed) and `eligible` whether the
    // occurrence at a position may be coloured with that format.
    template <typename Listed, typename Eligible>
    void HighlightListedWords(const QString& text, QLatin1String joiners, Listed listed, Eligible eligible);

    // Calls f(start, length) for every maximal run of [A-Za-z0-9_] in text[from, to).
    template <typename F>
    static void ForEachIdentifier(const QString& text, int from, int to, F f);
    // Hash key viewing text[start, start + length) without a copy.
    static QString KeyView(const QString& text, int start, int length);

    QList<ReferenceRule> rules;
    QList<ReferenceRule> preRules;
    QList<ReferenceRegion> multiLineRules;

private:
    void ApplyRules(const QList<ReferenceRule>& list, const QString& text);

    // Per multi-line rule: the offset last searched from and the start found
    // there (-1 none), so that a line of many regions searches each rule's
    // start pattern once instead of once per region.
    struct StartCache {
        int searchedFrom;
        int position;
    };
    std::vector<StartCache> startCache;
    QRegularExpression::MatchOptions matchOptions;
};

inline bool ReferenceHighlighter::IsWordCharacter(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

template <typename F>
void ReferenceHighlighter::ForEachIdentifier(const QString& text, int from, int to, F f)
{
    const QChar* data = text.constData();
    int i = from;
    while (i < to) {
        if (!IsWordCharacter(data[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < to && IsWordCharacter(data[i]))
            ++i;
        f(start, i - start);
    }
}

template <typename Listed, typename Eligible>
void ReferenceHighlighter::HighlightListedWords(const QString& text, QLatin1String joiners, Listed listed,
                                                Eligible eligible)
{
    struct Pending {
        int start;
        int length;
        const QTextCharFormat* format;
    };
    QVarLengthArray<Pending, 16> pending; // eligible, but not words of their own
    QVarLengthArray<QStringView, 16> standalone;
    const int length = text.length();
    const auto isJoiner = [&](int i) { return i >= 0 && i < length && joiners.contains(text[i]); };

    ForEachIdentifier(text, 0, length, [&](int start, int size) {
        const QTextCharFormat* format = listed(KeyView(text, start, size));
        if (!format)
            return;
        const bool own = !isJoiner(start - 1) && !isJoiner(start + size);
        if (own)
            standalone.append(QStringView(text).mid(start, size));
        if (!eligible(start, format))
            return;
        if (own)
            setFormat(start, size, *format);
        else
            pending.append({start, size, format});
    });
    if (pending.isEmpty())
        return;
    const QSet<QStringView> own(standalone.cbegin(), standalone.cend());
    for (const Pending& word : pending)
        if (own.contains(QStringView(text).mid(word.start, word.length)))
            setFormat(word.start, word.length, *word.format);
}

class ReferenceMelHighlighter : public ReferenceHighlighter {
public:
    explicit ReferenceMelHighlighter(QTextDocument* document);

protected:
    void HighlightKeywords(const QString& text) override;
};

class ReferencePythonHighlighter : public ReferenceHighlighter {
public:
    explicit ReferencePythonHighlighter(QTextDocument* document);

protected:
    void HighlightBuiltins(const QString& text) override;
    void HighlightKeywords(const QString& text) override;
};

class ReferencePython3Highlighter : public ReferenceHighlighter {
public:
    explicit ReferencePython3Highlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    // One rule of the single-line pass, with the cheap test that rules it
    // out for a whole line.
    struct Rule {
        QRegularExpression pattern;
        const QTextCharFormat* format;
        bool captured; // colours the name it captures, not the whole match
        bool inFields; // also applies to f-string expressions
        bool isCall;
        const char* needle; // the line must hold this text, or
        const char* anyOf; // one of these characters
    };
    struct Match {
        int start;
        int length;
        int colourStart;
        int colourLength;
    };
    struct Literal;
    struct Scan;

    Scan ScanLine(const QString& text) const;
    void FindRuleMatches(const QString& text);
    void HighlightWords(int from, int to);
    void HighlightFields(const QString& text, int from, int to);
    void HighlightExpression(const QString& text, int from, int to);

    QList<Rule> pythonRules;
    // Matches of each rule over the current line, shared by the rule pass and
    // the f-string expressions.
    std::vector<std::vector<Match>> ruleMatches;
    struct Identifier {
        int start;
        int length;
        const QTextCharFormat* format;
    };
    std::vector<Identifier> identifiers;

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
