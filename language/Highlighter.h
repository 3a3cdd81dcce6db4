#pragma once
// Base of the syntax highlighters: single-line rules, word passes and the
// multi-line region engine. Every pass also fills the line's
// CodeEditorBlockData, which editing, folding and painting read. Without
// rules (plain text) it still records brackets, indentation and blank lines
// and paints whitespace.
//
// The passes write a format pointer per character; the line is handed to Qt
// once, one range per run of one format, since Qt's cost grows with every
// range it is given.
//
// rehighlight() and every edit colour by the highlighter's own pass: each
// line's ranges go straight to its layout, and only where they changed.
// QSyntaxHighlighter's pass copies a format per character, compares them
// again and re-lays out every coloured line: the highlighter takes the
// document's changes from it (through Qt's public API alone) and colours
// the lines Qt's pass would colour. Qt's pass is left for its first pass
// over an empty document, and for a line being composed by an input method
// (rehighlightBlock), whose preedit formats it arranges.
//
// A document's first colouring is the highlighter's own where the layout is
// the code editor's, through which a reader of block data has its line
// coloured first (the editor colours the lines in view before a paint):
// given a document with text, or text that runs to the document's end over
// more than a screenful (a file opened), the lines wait from the first one
// on. The first screenful of new text is coloured at once, and a line read
// or shown before its turn has every line above it coloured at once; the
// rest follow in slices between events, from the top. Given a document with
// text, the pass QSyntaxHighlighter asks for is withdrawn.
//
// An edit that changes the state at the end of its line (an opening quote or
// comment) re-colours the lines below it. The edit's own lines are always
// coloured at once, and the lines below for as long as the edit's share of
// time lasts; the rest keep what they show and are re-coloured in slices
// between events, from the top, until the states meet those stored again.

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <bitset>
#include <utility>
#include <vector>

#include "language/SliceTimer.h"

class CodeEditorBlockData;

// (start, length) of each match of a rule over a line, in order.
using RuleMatches = std::vector<std::pair<int, int>>;

struct HighlightRule {
    QRegularExpression pattern;
    const QTextCharFormat* format = nullptr;
    // A line can only match when it holds one of the characters of anyOf
    // and the text needle (where set), so other lines skip the pattern.
    const char* anyOf = nullptr;
    const char* needle = nullptr;
    // Where set, finds the very matches of the pattern that colour anything
    // (the non-empty ones) without the expression engine.
    void (*scan)(const QString& text, RuleMatches& matches) = nullptr;
};

// A region (string, comment) that opens with `start` and closes with `end`,
// possibly lines later. Start patterns never match an empty text.
struct MultiLineRule {
    QRegularExpression start;
    QRegularExpression end; // "$": the region runs to the end of the line
    const QTextCharFormat* format = nullptr;
    int endSearchOffset = 0; // so that an opening token is not its own end
    bool endsAtLineUnlessBackslash = false;
    bool lineComment = false;
    bool blockComment = false;
    bool backslashEscapes = false; // an end after an odd run of backslashes does not count
};

class Highlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit Highlighter(QTextDocument* document);
    ~Highlighter() override;

    // What \w and \b of the rules' patterns take for a word character.
    static bool IsWordCharacter(QChar ch);
    // What \s takes for a blank.
    static bool IsPatternSpace(QChar ch);
    // A rule pattern (no options) and the current format of a colour key.
    static QRegularExpression Pattern(const char* pattern);
    static const QTextCharFormat* Format(const char* key);
    // The line as the expression engine accepts it: a lone surrogate becomes
    // U+FFFD, so positions stay and the rules still run on the rest.
    static QString SearchableText(const QString& text);

    // Scans for the shared rule patterns, match for match the same:
    // "\b[0-9]*[.]?[0-9]*" (its non-empty matches), "\b[A-Za-z0-9_]+(?=\s*\()"
    // and, in MEL, "(?<![A-Za-z0-9_\-])[A-Za-z0-9_]+(?=\s*\()".
    static void ScanDecimalNumbers(const QString& text, RuleMatches& matches);
    static void ScanCallNames(const QString& text, RuleMatches& matches);
    static void ScanCallNamesNotAfterDash(const QString& text, RuleMatches& matches);
    // And for "\bWORD\b", "(?<=\bWORD)\s+[A-Za-z0-9_]+(?=\s*\()" (WORD
    // starting with a letter) and "(?<![A-Za-z0-9_])(\$)[A-Za-z0-9_]+".
    static void ScanWholeWord(const QString& text, RuleMatches& matches, QLatin1String word);
    static void ScanNameAfterWord(const QString& text, RuleMatches& matches, QLatin1String word);
    static void ScanVariables(const QString& text, RuleMatches& matches);

    // Whether lines still wait for their colours: below an edit, or not
    // reached by the first colouring.
    bool HasDeferredLines() const;
    // The lines of the first colouring up to this one, and a screenful
    // below it, get their colours now.
    void ColourUpTo(const QTextBlock& block);

    // Colours every line again, as QSyntaxHighlighter::rehighlight() does.
    void rehighlight();

    // Calls f(start, length) for every maximal run of [A-Za-z0-9_] in text[from, to).
    template <typename F>
    static void ForEachIdentifier(const QString& text, int from, int to, F f);
    // Hash key viewing text[start, start + length) without a copy.
    static QString KeyView(const QString& text, int start, int length);
    // The (length, first character) pairs of a word list's names, so that
    // an identifier of another shape is never looked up.
    struct WordShapes {
        std::bitset<64 * 128> shapes;
        static int Shape(QChar first, int length) { return std::min(length, 63) * 128 + (first.unicode() & 127); }
        void Add(const QString& word)
        {
            if (!word.isEmpty())
                shapes.set(Shape(word[0], int(word.size())));
        }
        bool MayHold(QChar first, int length) const { return shapes.test(Shape(first, length)); }
    };

signals:
    // Qt's colouring of a line (an empty edit block) grew the document's
    // revision from one to the other and changed nothing of the text.
    void RevisionGrewWithoutChange(int from, int to);

protected:
    void highlightBlock(const QString& text) final;
    // The state of the line being coloured and of the one before it, which
    // QSyntaxHighlighter knows only within its own pass.
    int LineState() const;
    int PreviousLineState() const;
    void SetLineState(int state);
    // One line's passes; the text is searchable and the block reset.
    virtual void HighlightLine(const QString& text);
    virtual void HighlightPreRules(const QString& text);
    virtual void HighlightKeywords(const QString& text);
    virtual void HighlightBuiltins(const QString& text);
    virtual void HighlightRules(const QString& text);

    // Gives text[start, start + count) the format, over what earlier passes gave.
    void SetFormat(int start, int count, const QTextCharFormat* format);

    void ResetBlock();
    void UpdateBlockIndentation(const QString& text);
    // The last pass: blanks get the whitespace format, or where whitespace
    // is not drawn the format beside them that they look the same in.
    void HighlightWhitespace(const QString& text);
    // Index of the multi-line rule whose start lies furthest left at or after
    // `from` (the earlier rule on a tie), with `from` moved there; -1 and -1
    // when none. Valid within one HighlightMultiLineRules call.
    int FindFirstMultiLineStart(const QString& text, int& from);
    // Records the brackets of text[start..end]; end -1 means the line's end.
    void ProcessCode(const QString& text, int start, int end);
    void HighlightMultiLineRules(const QString& text);

    CodeEditorBlockData* BlockData() const;

    // Whether the current line holds one of the ASCII characters of anyOf,
    // and whether it holds the ASCII text needle.
    bool LineHolds(const char* anyOf) const;
    bool LineHoldsText(const QString& text, const char* needle) const;

    // An identifier of the line that a word list holds, and which lists
    // (a mask of the highlighter's own).
    struct ListedWord {
        int start;
        int length;
        int kinds;
    };
    // Finds the line's identifiers for which kinds(start, length) is not 0,
    // in order, for the word passes.
    template <typename Kinds>
    void FindListedWords(const QString& text, Kinds kinds);
    // The word passes colour every whole-identifier occurrence of a listed
    // word (of those FindListedWords found) once the word stands in the line
    // as a word of its own, that is, with no joiner character next to it.
    // `listed` gives the format of a word's kinds (nullptr when this pass
    // does not colour them) and `eligible` whether the occurrence at a
    // position may be coloured with that format.
    template <typename Listed, typename Eligible>
    void HighlightListedWords(const QString& text, QLatin1String joiners, Listed listed, Eligible eligible);
    std::vector<ListedWord> listedWords;

    QList<HighlightRule> rules;
    QList<HighlightRule> preRules;
    QList<MultiLineRule> multiLineRules;

private:
    void ApplyRules(const QList<HighlightRule>& list, const QString& text);
    // The passes over `line`, its formats left in lineFormats.
    void ColourLine(const QString& text);
    // Hands the line's formats to Qt, one range per run.
    void ApplyFormats();
    // The line's formats as its layout keeps them: one range per run of one
    // format, none for plain text.
    void LineRanges(QList<QTextLayout::FormatRange>& ranges) const;
    // The layout's updates are not listened to until the next event.
    void PauseLayoutWatch();
    // Gives the lines coloured within a change the ranges held for them.
    void ApplyHeldRanges();

    // While whitespace is not drawn, a run of blanks takes the format beside
    // it instead of the whitespace format where a blank looks the same in
    // both (only its colour, which a blank does not paint, differs), so that
    // Qt is not handed a range at every blank.
    const QTextCharFormat* BlankFormat(const QTextCharFormat* before, const QTextCharFormat* after, bool besidePlain);
    bool BlankLooksAlike(const QTextCharFormat* format);
    // What the blank colouring depends on besides the formats.
    struct BlankSettings {
        bool whitespaceShown = true;
        QFont font;
        QTextCharFormat whitespace;
        bool operator==(const BlankSettings& other) const;
    };
    BlankSettings CurrentBlankSettings() const;
    bool BlankSettingsChanged() const;
    // The time an edit may spend on the lines below it, and one slice; the
    // lines right below (a screenful) are coloured at once whatever it takes.
    static constexpr qint64 EditShareNanoseconds = 2'000'000;
    static constexpr qint64 SliceNanoseconds = 4'000'000;
    static constexpr int LinesColouredAtOnce = 100;
    // Every document change: the lines it touches, and below them while the
    // state at a line's end changes, as QSyntaxHighlighter's own pass would
    // colour them; nothing where all the new lines wait (a file opened).
    void OnContentsChange(int from, int removed, int added);
    void WatchChange(int from, int removed, int added);
    // A line coloured by a pass of QSyntaxHighlighter's own, unasked.
    void NoteQtPass();
    // A line below the edit once its share is used up keeps its colours and
    // state, and waits.
    bool DeferLine();
    bool ShareUsedUp(const QTextBlock& block);
    void DeferFrom(const QTextBlock& block);
    // A change's lines, and below them as QSyntaxHighlighter's pass would go on.
    void ColourChange(int from, int removed, int added);
    void ForgetDeferredLine(const QTextBlock& block);
    void ColourDeferredLines();

    // The first colouring: the lines from `line` on wait; a line on which
    // QSyntaxHighlighter's pass (or a cascade) must not start yet; the lines
    // from the first waiting one up to `last` (to the end when invalid), or
    // for as long as `budget` lasts.
    void WaitFrom(const QTextBlock& line);
    QTextBlock FirstWaitingLine() const;
    bool Waits(const QTextBlock& block) const;
    void ColourWaitingLines(const QTextBlock& last, qint64 budget);
    // A line coloured out of turn: the first colouring goes on below it.
    void PassWaitingLine(const QTextBlock& block);
    // QSyntaxHighlighter's pass over one line and what its states change
    // below, as the highlighter asks for it.
    void RehighlightByQt(const QTextBlock& block);

    // Showing whitespace or a new font can change how blanks are coloured,
    // but re-highlights nothing by itself: the layout's update tells. The
    // layout updates once for every line highlighted, so while lines are
    // being highlighted (until the next event) nothing listens, and a line
    // that finds the settings changed asks for the whole document again.
    void WatchLayout(QAbstractTextDocumentLayout* layout);
    void ListenToLayout(bool listen);
    void OnLayoutUpdated();
    void RehighlightLater();
    // A literal delimiter of a region rule is found with a plain search.
    struct Delimiter {
        QString literal; // empty: search with the pattern
        bool lineEnd = false; // the pattern "$"
    };
    void PrepareRegionDelimiters();
    int FindDelimiter(const QString& text, const QRegularExpression& pattern, const Delimiter& delimiter, int from,
                      int& length) const;

    QTextBlock line; // the line being coloured
    std::vector<std::pair<QTextBlock, QList<QTextLayout::FormatRange>>> heldRanges;
    std::vector<const QTextCharFormat*> lineFormats;
    BlankSettings blankSettings;
    bool blankSettingsTaken = false;
    struct BlankLook {
        const QTextCharFormat* format;
        QTextCharFormat seen; // the format when its look was judged
        bool alike;
    };
    std::vector<BlankLook> blankLooks;
    // The answers of blankLooks by format address, as every run of blanks
    // asks about the formats around it; emptied whenever blankLooks changes.
    struct KnownLook {
        const QTextCharFormat* format;
        bool known;
        bool alike;
    };
    std::array<KnownLook, 16> knownLooks{};
    void ForgetKnownLooks();
    QPointer<QAbstractTextDocumentLayout> watchedLayout;
    QMetaObject::Connection layoutUpdates;
    int changeEnd = -1; // where the lines QSyntaxHighlighter must colour end; -1 outside a change
    QElapsedTimer changeClock;
    qint64 changeShare = 0;
    int linesBelow = 0; // coloured so far below the change
    std::vector<QTextCursor> deferredLines; // the first line of each stale stretch
    QTextCursor waiting; // in the first line the first colouring has not reached; null: none
    bool waitingChange = false; // a change whose lines all wait
    bool colouringWaiting = false;
    bool layoutAsksForLines = false; // the code editor's layout, through which readers ask for lines
    bool byQtForUs = false;
    QTextBlock qtPassNext; // the line a whole pass of QSyntaxHighlighter's own colours next
    SliceTimer sliceTimer;
    bool rehighlightQueued = false;
    std::bitset<128> lineCharacters;
    RuleMatches matches;

    // Per multi-line rule: the offset last searched from and the start found
    // there (-1 none), so that a line of many regions searches each rule's
    // start pattern once instead of once per region.
    struct StartCache {
        int searchedFrom;
        int position;
    };
    std::vector<StartCache> startCache;
    std::vector<Delimiter> startDelimiters;
    std::vector<Delimiter> endDelimiters;
};

inline bool Highlighter::IsWordCharacter(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

inline bool Highlighter::IsPatternSpace(QChar ch)
{
    const char16_t c = ch.unicode();
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool Highlighter::LineHolds(const char* anyOf) const
{
    for (const char* c = anyOf; *c; ++c)
        if (lineCharacters[uchar(*c)])
            return true;
    return false;
}

template <typename F>
void Highlighter::ForEachIdentifier(const QString& text, int from, int to, F f)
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

template <typename Kinds>
void Highlighter::FindListedWords(const QString& text, Kinds kinds)
{
    listedWords.clear();
    ForEachIdentifier(text, 0, text.length(), [&](int start, int size) {
        if (const int found = kinds(start, size))
            listedWords.push_back({start, size, found});
    });
}

template <typename Listed, typename Eligible>
void Highlighter::HighlightListedWords(const QString& text, QLatin1String joiners, Listed listed, Eligible eligible)
{
    struct Pending {
        int start;
        int length;
        const QTextCharFormat* format;
    };
    QVarLengthArray<Pending, 16> pending; // eligible, but not words of their own
    QVarLengthArray<QStringView, 16> standalone;
    const int length = text.length();
    const auto isJoiner = [&](int i) {
        if (i < 0 || i >= length)
            return false;
        for (const char joiner : joiners)
            if (text[i] == QLatin1Char(joiner))
                return true;
        return false;
    };

    for (const ListedWord& word : listedWords) {
        const QTextCharFormat* format = listed(word.kinds);
        if (!format)
            continue;
        const int start = word.start;
        const int size = word.length;
        const bool own = !isJoiner(start - 1) && !isJoiner(start + size);
        if (own)
            standalone.append(QStringView(text).mid(start, size));
        if (!eligible(start, format))
            continue;
        if (own)
            SetFormat(start, size, format);
        else
            pending.append({start, size, format});
    }
    if (pending.isEmpty())
        return;
    const QSet<QStringView> own(standalone.cbegin(), standalone.cend());
    for (const Pending& word : pending)
        if (own.contains(QStringView(text).mid(word.start, word.length)))
            SetFormat(word.start, word.length, word.format);
}
