/*
 * Colours MEL and Python source one line at a time and stores with each line its brackets, string
 * and comment ranges and indentation. A line is cleaned of stray surrogates, its block data reset,
 * then painted in layers, where a later format replaces an earlier one on the same characters.
 * What stays open at the end of a line travels to the next through the block state number. The
 * base class and its two list-driven subclasses keep a rule index there; the Python 3 class scans
 * literals itself and uses its own codes 1 to 8. Word lists and a few formats are file-level,
 * filled by constructors and shared by later highlighters.
 */
#include "highlighters_reference.h"

#include <QHash>
#include <QRegularExpressionMatchIterator>
#include <QTextDocument>
#include <algorithm>
#include <bitset>
#include <limits>

#include "config/ColorScheme.h"
#include "editor/CodeEditorBlockData.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
// Fetched by the first highlighter ever built and shared by all.
const QTextCharFormat* WhitespaceFormat = nullptr;

// The largest int exceeds any offset in a line, so `searchedFrom > from` holds at first and forces
// one real search for a rule before its cache entry is used.
constexpr int NeverSearched = std::numeric_limits<int>::max();

bool IsBlank(QChar ch) { return ch == QLatin1Char(' ') || ch == QLatin1Char('\t'); }

bool IsBracket(QChar ch)
{
    switch (ch.unicode()) {
    case '(':
    case ')':
    case '{':
    case '}':
    case '[':
    case ']':
        return true;
    default:
        return false;
    }
}

// An odd run of backslashes directly before the position means the character is escaped. In `\"`
// the count is 1 and the quote is escaped; in `\\"` it is 2, the backslashes pair up and the quote
// is live. The count stops at the start of the line.
bool EscapedByBackslashes(const QString& text, int position)
{
    int count = 0;
    while (position - count - 1 >= 0 && text[position - count - 1] == QLatin1Char('\\'))
        ++count;
    return count % 2 == 1;
}

// Compares the pattern's text, not what it matches, so an end pattern that means the same but is
// spelled differently would not be recognised.
bool EndsAtLine(const ReferenceRegion& rule) { return rule.end.pattern() == QLatin1String("$"); }
} // namespace

ReferenceHighlighter::ReferenceHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    if (!WhitespaceFormat)
        WhitespaceFormat = GetCodeEditorFormatRef(QStringLiteral("whitespaces"));
}

// The bytes are read as Latin-1, so a pattern literal has to stay within that range; UTF-8
// sequences would turn into several characters.
QRegularExpression ReferenceHighlighter::Pattern(const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern));
}

const QTextCharFormat* ReferenceHighlighter::Format(const char* key)
{
    return GetCodeEditorFormatRef(QString::fromLatin1(key));
}

// Replaces each surrogate without a partner by U+FFFD, one unit for one unit, so an offset found
// in the result is also right for setFormat on the block. A proper pair is stepped over as a
// whole.
QString ReferenceHighlighter::SearchableText(const QString& text)
{
    const QChar* data = text.constData();
    const int length = text.length();
    QString valid;
    for (int i = 0; i < length; ++i) {
        if (data[i].isHighSurrogate() && i + 1 < length && data[i + 1].isLowSurrogate()) {
            ++i;
        } else if (data[i].isSurrogate()) {
            // A null `valid` means nothing has been replaced yet, so an ordinary line is never
            // copied. Writing to `valid` detaches it from `text`, and `data` goes on reading the
            // untouched original.
            if (valid.isNull())
                valid = text;
            valid[i] = QChar::ReplacementCharacter;
        }
    }
    return valid.isNull() ? text : valid;
}

// The returned string points into `text` without copying. It may serve as a lookup key while
// `text` lives unchanged, but must not be stored.
QString ReferenceHighlighter::KeyView(const QString& text, int start, int length)
{
    return QString::fromRawData(text.constData() + start, length);
}

// Switching off the subject check saves a UTF-16 validation on each match call, but PCRE's
// behaviour is undefined on malformed text. One pass over the line therefore decides it for all
// searches in that line, and a single lone surrogate keeps the check on.
QRegularExpression::MatchOptions ReferenceHighlighter::LineMatchOptions(const QString& text) const
{
    const QChar* data = text.constData();
    const int length = text.length();
    for (int i = 0; i < length; ++i) {
        if (data[i].isHighSurrogate() && i + 1 < length && data[i + 1].isLowSurrogate())
            ++i;
        else if (data[i].isSurrogate())
            return QRegularExpression::NoMatchOption;
    }
    return QRegularExpression::DontCheckSubjectStringMatchOption;
}

// The cast is unchecked and relies on ResetBlock having put a CodeEditorBlockData in the current
// block, so it must not be called before that.
CodeEditorBlockData* ReferenceHighlighter::BlockData() const
{
    return static_cast<CodeEditorBlockData*>(currentBlockUserData());
}

void ReferenceHighlighter::highlightBlock(const QString& text)
{
    // The order of these steps is the priority of the colours. Call names go first so that a
    // keyword before "(" replaces them, regions cover whatever was coloured inside strings and
    // comments, and blanks come last. ResetBlock has to precede them all because the region step
    // writes to the block data.
    const QString line = SearchableText(text);
    ResetBlock();
    HighlightPreRules(line);
    HighlightBuiltins(line);
    HighlightKeywords(line);
    HighlightRules(line);
    HighlightMultiLineRules(line);
    HighlightWhitespace(line);
}

void ReferenceHighlighter::HighlightPreRules(const QString& text) { ApplyRules(preRules, text); }

// Does nothing here: the base class has no word lists. A subclass overrides this or
// HighlightBuiltins to fit its words in between the two rule lists.
void ReferenceHighlighter::HighlightKeywords(const QString&) {}

void ReferenceHighlighter::HighlightBuiltins(const QString&) {}

void ReferenceHighlighter::HighlightRules(const QString& text) { ApplyRules(rules, text); }

// Rules run in list order, so where two matches overlap the later rule's format stays.
void ReferenceHighlighter::ApplyRules(const QList<ReferenceRule>& list, const QString& text)
{
    for (const ReferenceRule& rule : list) {
        QRegularExpressionMatchIterator it = rule.pattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            // The number patterns can match the empty string; such a match has length 0 and
            // changes no format, and the iterator moves on past it by itself.
            setFormat(match.capturedStart(), match.capturedLength(), *rule.format);
        }
    }
}

// State -1 says that nothing is open, until a later step finds otherwise. Existing data is emptied
// and used again; a block with none, or with another type, gets a new object, which the block then
// owns and deletes.
void ReferenceHighlighter::ResetBlock()
{
    setCurrentBlockState(-1);
    if (auto* data = dynamic_cast<CodeEditorBlockData*>(currentBlockUserData()))
        data->Reset();
    else
        setCurrentBlockUserData(new CodeEditorBlockData);
}

// Indentation counts spaces and tabs only, while the blank test trims every kind of white space. A
// line of four spaces is stored with those four as its indentation and is also marked blank.
void ReferenceHighlighter::UpdateBlockIndentation(const QString& text)
{
    int i = 0;
    while (i < text.length() && IsBlank(text[i]))
        ++i;
    CodeEditorBlockData* data = BlockData();
    data->SetIndentation(text.left(i));
    data->SetBlank(text.trimmed().isEmpty());
}

// Each run of blanks gets the whitespace format, also inside strings and comments, which is why
// both highlightBlock versions call this at the end.
void ReferenceHighlighter::HighlightWhitespace(const QString& text)
{
    const int length = text.length();
    int i = 0;
    while (i < length) {
        if (!IsBlank(text[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < length && IsBlank(text[i]))
            ++i;
        setFormat(start, i - start, *WhitespaceFormat);
    }
}

// Returns the index of the rule that starts first at or after `from`, and moves `from` to that
// start; both become -1 when no rule starts. Each rule's last find is cached. A start found at 20
// still serves a call from 12, but a call from 25 has to search again. This keeps a line with many
// short strings from being searched anew by every rule.
int ReferenceHighlighter::FindFirstMultiLineStart(const QString& text, int& from)
{
    int best = -1;
    int bestPosition = -1;
    for (int i = 0; i < int(startCache.size()); ++i) {
        StartCache& cache = startCache[i];
        // A start found from an earlier offset is still the first one from
        // `from` as long as it lies at or after it; "none" stays none.
        if (cache.searchedFrom > from || (cache.position >= 0 && cache.position < from)) {
            const QRegularExpressionMatch match =
                multiLineRules[i].start.match(text, from, QRegularExpression::NormalMatch, matchOptions);
            cache = {from, match.hasMatch() ? int(match.capturedStart()) : -1};
        }
        // The strict comparison leaves a tie to the rule listed first, so the order of
        // multiLineRules matters.
        if (cache.position >= 0 && (best < 0 || cache.position < bestPosition)) {
            best = i;
            bestPosition = cache.position;
        }
    }
    from = bestPosition;
    return best;
}

// Records the brackets of a stretch of code, with `end` inclusive and a negative `end` meaning the
// end of the line. Callers pass just the text outside strings and comments, which keeps brackets
// in those out of the block data.
void ReferenceHighlighter::ProcessCode(const QString& text, int start, int end)
{
    if (end < 0)
        end = text.length() - 1;
    CodeEditorBlockData* data = BlockData();
    for (int i = start; i <= end; ++i)
        if (IsBracket(text[i]))
            data->AddBracket(text[i], i);
}

// Walks the line from region to region: `s` is where the current one starts and `offset` how far
// behind `s` its end is searched. In MEL, `x = "a"; // b` has code at 0 to 3, a string at 4 with
// its end at 6 (length 3), code at 7 and 8, then a comment from 9 to the end. An unclosed region
// leaves its rule index as the block state.
void ReferenceHighlighter::HighlightMultiLineRules(const QString& text)
{
    CodeEditorBlockData* data = BlockData();
    const int length = text.length();
    startCache.assign(multiLineRules.size(), {NeverSearched, -1});
    matchOptions = multiLineRules.isEmpty() ? QRegularExpression::NoMatchOption : LineMatchOptions(text);

    int ruleIndex = -1;
    int s = 0;
    int offset = 0;
    bool lineEnd = false;
    const auto openRegion = [&](int index, int position) {
        ruleIndex = index;
        s = position;
        offset = multiLineRules[index].endSearchOffset;
        lineEnd = EndsAtLine(multiLineRules[index]);
        if (multiLineRules[index].blockComment)
            data->AddBlockCommentMarker(position, 1);
    };

    const int previous = previousBlockState();
    // A state outside the list counts as no open region, so the index is valid from here on.
    if (previous >= 0 && previous < multiLineRules.size()) {
        // The opening delimiter is on an earlier line, so `s` and `offset` stay 0 and a closing
        // delimiter in column 0 is found. openRegion is not called, as it would record a second
        // opening marker.
        ruleIndex = previous;
    } else {
        const int index = FindFirstMultiLineStart(text, s);
        if (index < 0) {
            ProcessCode(text, 0, -1);
        } else {
            // A region in column 0 would give -1 as the end, which ProcessCode takes as the whole
            // line.
            if (s > 0)
                ProcessCode(text, 0, s - 1);
            openRegion(index, s);
        }
    }

    while (s >= 0 && ruleIndex >= 0) {
        const ReferenceRegion& rule = multiLineRules[ruleIndex];
        int regionLength = 0;
        for (;;) {
            const QRegularExpressionMatch match =
                rule.end.match(text, s + offset, QRegularExpression::NormalMatch, matchOptions);
            if (!match.hasMatch()) {
                // A one-line string left open ends with its line unless the last character is a
                // backslash. In that case, and for regions that may span lines, the rule index is
                // stored and the next line resumes there.
                if (rule.endsAtLineUnlessBackslash && !text.endsWith(QLatin1Char('\\'))) {
                    lineEnd = true;
                    setCurrentBlockState(-1);
                } else {
                    setCurrentBlockState(ruleIndex);
                }
                regionLength = length - s;
                break;
            }
            const int m = match.capturedStart();
            const int n = match.capturedLength();
            if (rule.backslashEscapes && EscapedByBackslashes(text, m)) {
                // Resumes one character after the escaped delimiter: with `s` at 4 and the escaped
                // quote at 7, `offset` becomes 4 and the next search starts at 8.
                offset = m - s + 1;
                continue;
            }
            // The marker of -1 sits just past the closing delimiter and balances the +1 stored
            // where the comment opened, possibly on an earlier line.
            if (rule.blockComment)
                data->AddBlockCommentMarker(m + n, -1);
            setCurrentBlockState(-1);
            regionLength = m - s + n;
            break;
        }

        setFormat(s, regionLength, *rule.format);
        data->AddStringOrCommentRange(s, s + regionLength - 1);
        if (rule.lineComment || lineEnd)
            data->AddLineCommentRange(s, s + regionLength - 1);
        else if (rule.blockComment)
            data->AddBlockCommentRange(s, s + regionLength - 1);

        const int codeStart = s + regionLength;
        int next = codeStart;
        // After an unclosed region `codeStart` equals the line's length. No rule starts there, so
        // the loop ends and the state stored above remains.
        const int index = FindFirstMultiLineStart(text, next);
        if (index < 0) {
            ProcessCode(text, codeStart, -1);
            break;
        }
        if (next > codeStart)
            ProcessCode(text, codeStart, next - 1);
        openRegion(index, next);
    }

    // The end of a line that closes or continues a region counts as inside
    // it, so a cursor there is in the comment or string.
    const int state = currentBlockState();
    if (lineEnd || state >= 0) {
        // `open` is null only when the state is -1, and then `lineEnd` must be true to get in
        // here. The tests below check `lineEnd` first and so never dereference null.
        const ReferenceRegion* open = state >= 0 ? &multiLineRules[state] : nullptr;
        // A line of 13 characters that ends in a comment gets the extra range 12 to 13, where 13
        // is the position behind the last character.
        data->AddStringOrCommentRange(length - 1, length);
        if (lineEnd || open->lineComment)
            data->AddLineCommentRange(length - 1, length);
        else if (open->blockComment)
            data->AddBlockCommentRange(length - 1, length);
    }
    UpdateBlockIndentation(text);
}

namespace {
// Shared by every MEL editor: built by the first highlighter that finds a list
// empty and kept until unload. Hashed, because Maya knows thousands of names.
QHash<QString, const QTextCharFormat*> MelHighlighterWords;
// The hash holds both lists, so its being filled does not tell which one arrived. Each flag stays
// false while its list comes back empty, and the next highlighter asks again.
bool MelHighlighterKeywordsTaken = false;
bool MelHighlighterCommandsTaken = false;

// A keyword wins over a command of the same name.
void TakeWordLists()
{
    if (!MelHighlighterCommandsTaken) {
        const QTextCharFormat* command = ReferenceHighlighter::Format("melCommands");
        const QStringList commands = GetMelCommands() + GetMelRuntimeCommands() + GetMelProcedures();
        // Commands leave an existing name alone while keywords below overwrite it. Together this
        // gives a keyword priority even when the commands arrive in a later call than the
        // keywords.
        for (const QString& word : commands)
            if (!MelHighlighterWords.contains(word))
                MelHighlighterWords.insert(word, command);
        MelHighlighterCommandsTaken = !commands.isEmpty();
    }
    if (!MelHighlighterKeywordsTaken) {
        const QTextCharFormat* keyword = ReferenceHighlighter::Format("melKeywords");
        const QStringList keywords = GetMelKeywords();
        for (const QString& word : keywords)
            MelHighlighterWords.insert(word, keyword);
        MelHighlighterKeywordsTaken = !keywords.isEmpty();
    }
}
} // namespace

ReferenceMelHighlighter::ReferenceMelHighlighter(QTextDocument* document) : ReferenceHighlighter(document)
{
    TakeWordLists();

    // These run after the word lists and paint over them. A lookbehind cannot hold `\s+`, so the
    // blank after proc is part of the match: in `proc foo(` it starts at 4, and
    // HighlightWhitespace later gives the blank its own format back.
    rules = {
        {Pattern("\\b[0-9]*[.]?[0-9]*"), Format("melNumbers")},
        {Pattern("(?<![A-Za-z0-9_])(\\$)[A-Za-z0-9_]+"), Format("melVariables")},
        {Pattern("(?<=\\bproc)\\s+[A-Za-z0-9_]+(?=\\s*\\()"), Format("melProcs")},
    };
    // Applied before the word lists: in `if (` the call colour is replaced when the word is a
    // listed keyword, while an unlisted name keeps it.
    preRules = {
        {Pattern("(?<![A-Za-z0-9_\\-])[A-Za-z0-9_]+(?=\\s*\\()"), Format("melProcs")},
    };

    const QTextCharFormat* comments = Format("melComments");
    ReferenceRegion lineComment{Pattern("//"), Pattern("$"), comments, 2};
    lineComment.lineComment = true;
    ReferenceRegion blockComment{Pattern("/\\*"), Pattern("\\*/"), comments, 2};
    blockComment.blockComment = true;
    ReferenceRegion string{Pattern("\""), Pattern("\""), Format("melStrings"), 1};
    string.endsAtLineUnlessBackslash = true;
    string.backslashEscapes = true;
    // The position in this list is also the block state: 1 for an open block comment, 2 for a
    // string carried on by a backslash. A line comment never leaves its index behind, because `$`
    // matches on every line.
    multiLineRules = {lineComment, blockComment, string};
}

// A listed word standing on its own colours each of its occurrences in the
// line, except those right after '$' (a variable) or '-' (a flag).
void ReferenceMelHighlighter::HighlightKeywords(const QString& text)
{
    // A name missing from the hash gives a null format, the same answer the Python lookups below
    // give for an unlisted word.
    HighlightListedWords(
        text, QLatin1String("-$"), [](const QString& word) { return MelHighlighterWords.value(word); },
        [&text](int start, const QTextCharFormat*) {
            return start == 0 || (text[start - 1] != QLatin1Char('$') && text[start - 1] != QLatin1Char('-'));
        });
}

namespace {
// Shared by every legacy Python editor: each list is taken by the first
// highlighter that finds it empty and kept until unload.
QSet<QString> PythonHighlighterKeywords;
QSet<QString> PythonHighlighterBuiltins;
QSet<QString> PythonHighlighterMelCommands;
const QTextCharFormat* KeywordFormat = nullptr;
const QTextCharFormat* BuiltinFormat = nullptr;
const QTextCharFormat* MelCommandFormat = nullptr;

// Asks for a list only while its set is still empty.
void Take(QSet<QString>& set, QStringList (*list)())
{
    if (!set.isEmpty())
        return;
    const QStringList words = list();
    set = QSet<QString>(words.cbegin(), words.cend());
}

// One pattern both opens and closes the string, so the offset of 3 or 1 has to skip the opening
// quotes. A triple-quoted string may run on over lines; a one-quote string needs a backslash at
// the end of the line for that.
ReferenceRegion StringRule(const char* delimiter, const QTextCharFormat* format, bool triple)
{
    ReferenceRegion rule{ReferenceHighlighter::Pattern(delimiter), ReferenceHighlighter::Pattern(delimiter), format,
                         triple ? 3 : 1};
    rule.endsAtLineUnlessBackslash = !triple;
    rule.backslashEscapes = true;
    return rule;
}
} // namespace

ReferencePythonHighlighter::ReferencePythonHighlighter(QTextDocument* document) : ReferenceHighlighter(document)
{
    Take(PythonHighlighterKeywords, GetPythonKeywords);
    Take(PythonHighlighterBuiltins, GetPythonBuiltins);
    Take(PythonHighlighterMelCommands, GetMelCommands);
    // The three formats are fetched together, so testing one of them is enough.
    if (!KeywordFormat) {
        KeywordFormat = Format("pythonKeywords");
        BuiltinFormat = Format("pythonBuiltins");
        MelCommandFormat = Format("pythonMelCommands");
    }

    const QTextCharFormat* selfCls = Format("pythonSelfCls");
    rules = {
        {Pattern("\\bself\\b"), selfCls},
        {Pattern("\\bcls\\b"), selfCls},
        {Pattern("\\b[0-9]*[.]?[0-9]*"), Format("pythonNumbers")},
        {Pattern("(?<=\\bclass)\\s+[A-Za-z0-9_]+(?=\\s*\\()"), Format("pythonClasses")},
        {Pattern("(?<=\\bdef)\\s+[A-Za-z0-9_]+(?=\\s*\\()"), Format("pythonMethods")},
        {Pattern("^[\\s]*[@](.)*"), Format("pythonDecorators")},
    };
    // Colours any name before "(" as a call, beneath the builtins and keywords; the class and def
    // patterns in `rules` paint over it later.
    preRules = {
        {Pattern("\\b[A-Za-z0-9_]+(?=\\s*\\()"), Format("pythonMethods")},
    };

    ReferenceRegion comment{Pattern("#"), Pattern("$"), Format("pythonComments"), 1};
    comment.lineComment = true;
    const QTextCharFormat* docStrings = Format("pythonDocStrings");
    const QTextCharFormat* strings = Format("pythonStrings");
    // Triple quotes first: on a tie the earlier rule wins.
    multiLineRules = {comment, StringRule("\"\"\"", docStrings, true), StringRule("'''", docStrings, true),
                      StringRule("\"", strings, false), StringRule("'", strings, false)};
}

// Dotted names are words of their own here, so os.path holds no builtin; a
// builtin standing alone colours every whole occurrence of its name.
void ReferencePythonHighlighter::HighlightBuiltins(const QString& text)
{
    HighlightListedWords(
        text, QLatin1String("."),
        [](const QString& word) { return PythonHighlighterBuiltins.contains(word) ? BuiltinFormat : nullptr; },
        [](int, const QTextCharFormat*) { return true; });
}

// Keywords colour every occurrence; a Maya command only where it follows a
// dot, as in cmds.ls(...).
void ReferencePythonHighlighter::HighlightKeywords(const QString& text)
{
    HighlightListedWords(
        text, QLatin1String("-$"),
        [](const QString& word) -> const QTextCharFormat* {
            // Tested before the Maya commands, so a name in both sets counts as a keyword and
            // needs no dot in front.
            if (PythonHighlighterKeywords.contains(word))
                return KeywordFormat;
            return PythonHighlighterMelCommands.contains(word) ? MelCommandFormat : nullptr;
        },
        [&text](int start, const QTextCharFormat* format) {
            // Tells the kinds apart by comparing format pointers, which relies on keywords and
            // commands having different format objects.
            return format == KeywordFormat || (start > 0 && text[start - 1] == QLatin1Char('.'));
        });
}

namespace {
// Powers of two, so a name in several lists keeps all its kinds: a name that is both keyword and
// builtin is stored as 3. A lookup that gives 0 means an unlisted name.
enum NameKind { Keyword = 1, Builtin = 2, SelfOrCls = 4 };

// Shared by every Python 3 editor. Each list is taken by the first highlighter
// that finds it empty (the host may not have answered yet) and kept until
// unload; the names are hashed, with their kinds, for the word rules and for
// the test that keeps a keyword or builtin followed by "(" from being a call.
QStringList PythonKeywordNames;
QStringList PythonBuiltinNames;
QHash<QString, int> PythonPlainNames;

void TakeNameLists()
{
    const bool takeKeywords = PythonKeywordNames.isEmpty();
    const bool takeBuiltins = PythonBuiltinNames.isEmpty();
    if (takeKeywords)
        PythonKeywordNames = GetPythonKeywords();
    if (takeBuiltins) {
        // Left out of the builtins, so these three can get their colour from the keyword list
        // only.
        const QStringList constants = {QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("None")};
        for (const QString& name : GetPythonBuiltins())
            if (!constants.contains(name))
                PythonBuiltinNames.append(name);
    }
    // With both lists already held, the hash is complete and stays as it is.
    if (!takeKeywords && !takeBuiltins)
        return;
    // Rebuilt from both kept lists whenever either was asked for again. The |= works because a new
    // entry starts at 0, and clearing first drops nothing, since the lists still hold the names.
    PythonPlainNames.clear();
    for (const QString& name : std::as_const(PythonKeywordNames))
        PythonPlainNames[name] |= Keyword;
    PythonPlainNames[QStringLiteral("cls")] |= SelfOrCls;
    PythonPlainNames[QStringLiteral("self")] |= SelfOrCls;
    for (const QString& name : std::as_const(PythonBuiltinNames))
        PythonPlainNames[name] |= Builtin;
}

// Whether the text left of `position` ends like "\b(?:def|class)\s+$": the
// name after def or class is not a call. Tested backwards from the name, as a
// search of the text before it would cost the line's length for every call.
bool FollowsDefinitionKeyword(const QString& text, int position)
{
    // For `def foo(` with the name at 4, the blanks are skipped back to 3 and `def` is compared at
    // 0. In `undef foo(` the letters match too, but an "n" stands before them, so it is no
    // definition.
    int end = position;
    while (end > 0 && QLatin1String(" \t\n\v\f\r").contains(text[end - 1]))
        --end;
    if (end == position)
        return false;
    for (const QLatin1String keyword : {QLatin1String("def"), QLatin1String("class")}) {
        const int start = end - int(keyword.size());
        if (start >= 0 && QStringView(text).mid(start, keyword.size()) == keyword
            && (start == 0 || !ReferenceHighlighter::IsWordCharacter(text[start - 1])))
            return true;
    }
    return false;
}

bool IsQuote(QChar ch) { return ch == QLatin1Char('"') || ch == QLatin1Char('\''); }

bool IsPrefixLetter(QChar ch) { return QLatin1String("fFrRbBuU").contains(ch); }

// The first `quote` in text[from, to) that no backslash escapes; -1 when none.
int FindClosingQuote(const QString& text, int from, QChar quote, int to)
{
    // A backslash takes the next character with it, so `\\` is consumed as a pair and a quote
    // after it still closes. `from` must not lie right behind a backslash that escapes it. A
    // backslash at the very end steps past `to`, and the answer is -1.
    for (int i = from; i < to; ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == quote)
            return i;
    }
    return -1;
}

// The first triple `quote` at or after from that no backslash escapes, as the
// tokenizer reads a triple-quoted string (\''' inside ''' does not end it).
int FindClosingTripleQuote(const QString& text, int from, QChar quote)
{
    const int length = text.length();
    // The first three quotes in a row win: in `a""""` the result is 1, and the fourth quote is
    // left over for the caller to read as a new literal.
    for (int i = from; i + 2 < length; ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == quote && text[i + 1] == quote && text[i + 2] == quote)
            return i;
    }
    return -1;
}

// What the tokenizer takes for a name character: ASCII letters, digits, "_"
// and anything beyond ASCII.
bool IsNameCharacter(QChar ch) { return ReferenceHighlighter::IsWordCharacter(ch) || ch.unicode() >= 128; }

// Whether the quote at `quote` opens an f-string as the tokenizer reads it:
// the name right before the quote is a string prefix (f, fr or rf in any
// case) holding an f. Any other name before it (xf, bf, fb) is a name of its
// own and the string has no prefix.
bool OpensFString(const QString& text, int quote)
{
    int start = quote;
    while (start > 0 && IsNameCharacter(text[start - 1]))
        --start;
    const QString prefix = text.mid(start, quote - start).toLower();
    return prefix == QLatin1String("f") || prefix == QLatin1String("fr") || prefix == QLatin1String("rf");
}

// An odd run at the end means that the last backslash escapes the line break, so a one-quote
// string goes on in the next line. Two backslashes are an escaped pair and do not continue it.
bool EndsWithOddBackslashes(const QString& text)
{
    int count = 0;
    while (count < text.length() && text[text.length() - 1 - count] == QLatin1Char('\\'))
        ++count;
    return count % 2 == 1;
}

// Packs an open literal into a block state from 1 to 8: triple ones use 1 to 4, the others 5 to 8.
// An open `f"""` gives 1 + 1 + 2 = 4. ScanLine unpacks it as 4 <= 4 for triple, (4 - 1) % 4 >= 2
// for the f and (4 - 1) % 2 == 1 for the double quote, so both places have to change together.
int ContinuedState(bool triple, QChar quote, bool fString)
{
    return (triple ? 1 : 5) + (quote == QLatin1Char('"') ? 1 : 0) + (fString ? 2 : 0);
}
} // namespace

// A string literal of the line, or the part of one continued from the line before.
struct ReferencePython3Highlighter::Literal {
    // Equal to `quote` when no prefix letter stands before it.
    int prefixStart;
    int quote; // the opening quote, 0 for a continued literal
    int contentStart;
    int contentEnd; // the closing quote, or the line's length while it stays open
    int end; // one past the last coloured character
    bool triple;
    bool closed;
    bool fString; // its fields are coloured
};

// What ScanLine found in one line. The literals are in line order and do not overlap, which the
// bracket pass in highlightBlock relies on. `commentStart` is -1 without a comment, and `state` is
// the block state to store.
struct ReferencePython3Highlighter::Scan {
    QVarLengthArray<Literal, 8> literals;
    int commentStart = -1;
    int state = -1;
};

ReferencePython3Highlighter::ReferencePython3Highlighter(QTextDocument* document)
    : ReferenceHighlighter(document),
      keywords(Format("pythonKeywords")),
      builtins(Format("pythonBuiltins")),
      selfCls(Format("pythonSelfCls")),
      strings(Format("pythonStrings")),
      docStrings(Format("pythonDocStrings")),
      stringPrefix(Format("pythonStringPrefix")),
      fStringExpr(Format("pythonFStringExpr")),
      fStringBraces(Format("pythonFStringBraces")),
      numbers(Format("pythonNumbers")),
      comments(Format("pythonComments")),
      decorators(Format("pythonDecorators")),
      defs(Format("pythonDefs")),
      classes(Format("pythonClasses")),
      methods(Format("pythonMethods")),
      operators(Format("pythonOperators"))
{
    TakeNameLists();

    // The keyword, self/cls and builtin rules are matched as whole identifiers
    // against PythonPlainNames (HighlightWords); these are the others, in order.
    pythonRules = {
        {Pattern("\\b0[xX][0-9A-Fa-f_]+\\b|\\b0[oO][0-7_]+\\b|\\b0[bB][01_]+\\b|"
                 "\\b[0-9][0-9_]*\\.[0-9_]*([eE][+-]?[0-9]+)?[jJ]?\\b|"
                 "\\b\\.[0-9][0-9_]*([eE][+-]?[0-9]+)?[jJ]?\\b|"
                 "\\b[0-9][0-9_]*[eE][+-]?[0-9]+[jJ]?\\b|\\b[0-9][0-9_]*[jJ]\\b|\\b[0-9][0-9_]*\\b"),
         numbers, false, true, false, nullptr, "0123456789"},
        {Pattern("^\\s*@[A-Za-z_][A-Za-z0-9_.]*"), decorators, false, false, false, nullptr, "@"},
        {Pattern("\\bdef\\s+([A-Za-z_][A-Za-z0-9_]*)"), defs, true, true, false, "def", nullptr},
        {Pattern("\\bclass\\s+([A-Za-z_][A-Za-z0-9_]*)"), classes, true, false, false, "class", nullptr},
        {Pattern("\\b[A-Za-z_][A-Za-z0-9_]*(?=\\s*\\()"), methods, false, true, true, nullptr, "("},
        {Pattern("[+\\-*/%=<>!&|^~]+"), operators, false, true, false, nullptr, "+-*/%=<>!&|^~"},
    };
    // One match list per rule under the same index, so this must follow the filling of
    // pythonRules. The vectors are cleared for each line, not replaced, and keep their memory.
    ruleMatches.resize(pythonRules.size());
}

// Finds the literals and the comment without colouring. For `x = f"{a}" # n` the literal has its
// prefix at 4, quote at 5, content from 6 to 9 and end at 10, and the comment starts at 11.
ReferencePython3Highlighter::Scan ReferencePython3Highlighter::ScanLine(const QString& text) const
{
    Scan scan;
    const int length = text.length();
    int i = 0;

    const int previous = previousBlockState();
    if (previous >= 1 && previous <= 8) {
        const bool triple = previous <= 4;
        const bool fString = (previous - 1) % 4 >= 2;
        const QChar quote = QLatin1Char((previous - 1) % 2 == 1 ? '"' : '\'');
        // The opening quote is on an earlier line, so the search starts in column 0.
        const int close = triple ? FindClosingTripleQuote(text, 0, quote) : FindClosingQuote(text, 0, quote, length);
        const int closeLength = triple ? 3 : 1;
        if (close >= 0) {
            scan.literals.append({0, 0, 0, close, close + closeLength, triple, true, fString});
            i = close + closeLength;
        } else {
            scan.literals.append({0, 0, 0, length, length, triple, false, fString});
            // The condition covers `triple || ...` as a whole: a triple-quoted string always stays
            // open, the other kind just after an odd run of backslashes, and both keep the same
            // code.
            scan.state = triple || EndsWithOddBackslashes(text) ? previous : -1;
            return scan;
        }
    }

    for (; i < length; ++i) {
        const QChar ch = text[i];
        // A "#" inside a literal never gets here, because the loop jumps over each closed one and
        // returns at an open one.
        if (ch == QLatin1Char('#')) {
            scan.commentStart = i;
            return scan;
        }
        if (!IsQuote(ch))
            continue;
        // Settles how many letters, two at most, get the prefix colour. Whether fields are
        // coloured is decided separately by OpensFString, which reads the whole name before the
        // quote.
        int prefixStart = i;
        while (prefixStart > 0 && i - prefixStart < 2 && IsPrefixLetter(text[prefixStart - 1]))
            --prefixStart;
        const bool fString = prefixStart < i && OpensFString(text, i);
        const bool triple = i + 2 < length && text[i + 1] == ch && text[i + 2] == ch;
        const int quoteLength = triple ? 3 : 1;
        const int close = triple ? FindClosingTripleQuote(text, i + 3, ch) : FindClosingQuote(text, i + 1, ch, length);
        if (close >= 0) {
            scan.literals.append({prefixStart, i, i + quoteLength, close, close + quoteLength, triple, true, fString});
            // Stops on the last closing quote, as the loop's own ++i then moves past it.
            i = close + quoteLength - 1;
            continue;
        }
        scan.literals.append({prefixStart, i, i + quoteLength, length, length, triple, false, fString});
        if (triple || EndsWithOddBackslashes(text))
            scan.state = ContinuedState(triple, ch, fString);
        // An open literal takes the rest of the line, so no comment can follow.
        return scan;
    }
    return scan;
}

// Runs each pattern once over the whole line and keeps the matches. highlightBlock paints them for
// the line, and HighlightExpression picks from the same lists for every f-string field, so a line
// with many fields is not searched again.
void ReferencePython3Highlighter::FindRuleMatches(const QString& text)
{
    // Marks which ASCII characters occur, to skip patterns that cannot match. A rule's `anyOf`
    // must therefore name, in ASCII, at least one character that each of its matches contains, or
    // matches would be lost.
    std::bitset<128> present;
    for (const QChar ch : text)
        if (ch.unicode() < 128)
            present.set(ch.unicode());

    for (int r = 0; r < pythonRules.size(); ++r) {
        const Rule& rule = pythonRules[r];
        std::vector<Match>& matches = ruleMatches[r];
        matches.clear();
        bool possible = true;
        if (rule.anyOf) {
            possible = false;
            for (const char* c = rule.anyOf; *c && !possible; ++c)
                possible = present.test(uchar(*c));
        }
        if (rule.needle)
            possible = text.contains(QLatin1String(rule.needle));
        if (!possible)
            continue;
        QRegularExpressionMatchIterator it = rule.pattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            // For `def foo` the match is 0 with length 7, but group 1 is coloured, 4 with length
            // 3. Both are kept, since the bounds of the whole match decide whether it fits in a
            // field.
            const int group = rule.captured ? 1 : 0;
            matches.push_back({int(match.capturedStart()), int(match.capturedLength()), int(match.capturedStart(group)),
                               int(match.capturedLength(group))});
        }
    }

    identifiers.clear();
    ForEachIdentifier(text, 0, text.length(), [&](int start, int length) {
        const int kinds = PythonPlainNames.value(KeyView(text, start, length));
        if (!kinds)
            return;
        // The later rule wins: builtins (not after a dot), then self/cls, then keywords.
        const QTextCharFormat* format = nullptr;
        if ((kinds & Builtin) && (start == 0 || text[start - 1] != QLatin1Char('.')))
            format = builtins;
        else if (kinds & SelfOrCls)
            format = selfCls;
        else if (kinds & Keyword)
            format = keywords;
        // A name that is just a builtin and follows a dot, like `len` in `x.len`, ends up without
        // a format and is not stored.
        if (format)
            identifiers.push_back({start, length, format});
    });
}

// Colours the stored names that lie wholly in [from, to). The binary search needs `identifiers` in
// ascending order, and the loop may stop at the first name that reaches past `to`.
void ReferencePython3Highlighter::HighlightWords(int from, int to)
{
    auto it = std::lower_bound(identifiers.cbegin(), identifiers.cend(), from,
                               [](const Identifier& id, int position) { return id.start < position; });
    for (; it != identifiers.cend() && it->start + it->length <= to; ++it)
        setFormat(it->start, it->length, *it->format);
}

// Repaints the code inside one field with names first and then the rules allowed in fields, in
// their usual order. Matches that cross either edge of [from, to) are left out.
void ReferencePython3Highlighter::HighlightExpression(const QString& text, int from, int to)
{
    HighlightWords(from, to);
    for (int r = 0; r < pythonRules.size(); ++r) {
        const Rule& rule = pythonRules[r];
        if (!rule.inFields)
            continue;
        const std::vector<Match>& matches = ruleMatches[r];
        auto it = std::lower_bound(matches.cbegin(), matches.cend(), from,
                                   [](const Match& m, int position) { return m.start < position; });
        for (; it != matches.cend() && it->start < to; ++it)
            if (it->start + it->length <= to)
                setFormat(it->colourStart, it->colourLength, *rule.format);
    }
}

// Replacement fields of the f-string content text[from, to).
void ReferencePython3Highlighter::HighlightFields(const QString& text, int from, int to)
{
    CodeEditorBlockData* data = BlockData();
    int i = from;
    while (i < to) {
        const QChar ch = text[i];
        // `{{` and `}}` are literal braces, so both characters are skipped and no field opens.
        const bool doubled = i + 1 < to && text[i + 1] == ch;
        if ((ch == QLatin1Char('{') || ch == QLatin1Char('}')) && doubled) {
            i += 2;
            continue;
        }
        if (ch != QLatin1Char('{')) {
            ++i;
            continue;
        }
        // In `{x:>{w}}` the inner brace raises the depth to 2 at 4, the brace at 6 lowers it to 1,
        // and the one at 7 closes the field. The colon at 2 becomes `formatStart`, which leaves
        // just `x` as the expression.
        const int open = i;
        int braceDepth = 1;
        int bracketDepth = 0;
        int formatStart = -1;
        int close = -1;
        for (int j = open + 1; j < to && close < 0; ++j) {
            const QChar c = text[j];
            switch (c.unicode()) {
            case '{':
                ++braceDepth;
                break;
            case '}':
                if (braceDepth == 1)
                    close = j;
                else
                    --braceDepth;
                break;
            case '(':
            case '[':
                ++bracketDepth;
                break;
            case ')':
            case ']':
                bracketDepth = std::max(0, bracketDepth - 1);
                break;
            case '"':
            case '\'': {
                // Jumps over a string inside the field, so its braces and colons do not count.
                // Without a closing quote, `j` goes to the last character and the scan ends.
                const int end = FindClosingQuote(text, j + 1, c, to);
                j = end >= 0 ? end : to - 1;
                break;
            }
            case ':':
            case '!':
                // A colon inside brackets, as in `d[1:2]`, belongs to the expression, and so does
                // the "!" of `!=`. The first one that passes this test starts the conversion or
                // format part.
                if (braceDepth == 1 && bracketDepth == 0 && formatStart < 0
                    && !(c == QLatin1Char('!') && j + 1 < to && text[j + 1] == QLatin1Char('=')))
                    formatStart = j;
                break;
            default:
                break;
            }
        }
        if (close < 0)
            close = to - 1;
        // The whole field gets the brace format first and the expression is painted over it. What
        // remains in the brace format is the braces and the format part, including a field nested
        // there.
        setFormat(open, close - open + 1, *fStringBraces);
        data->AddFStringExpressionRange(open + 1, close);
        const int expressionEnd = formatStart >= 0 ? formatStart : close;
        // False for `{}` and for a "{" that is the last character, where there is no expression to
        // colour.
        if (expressionEnd > open + 1) {
            setFormat(open + 1, expressionEnd - open - 1, *fStringExpr);
            HighlightExpression(text, open + 1, expressionEnd);
        }
        i = close + 1;
    }
}

void ReferencePython3Highlighter::highlightBlock(const QString& blockText)
{
    const QString text = SearchableText(blockText);
    ResetBlock();
    CodeEditorBlockData* data = BlockData();
    const int length = text.length();
    // Scanned before anything is painted, but applied later: the rules colour the full line,
    // strings included, and the comment and literals then cover what does not count as code.
    const Scan scan = ScanLine(text);

    // Single-line rules.
    FindRuleMatches(text);
    HighlightWords(0, length);
    for (int r = 0; r < pythonRules.size(); ++r) {
        const Rule& rule = pythonRules[r];
        for (const Match& match : ruleMatches[r]) {
            if (rule.isCall) {
                // The call rule comes after the def and class rules and would paint over the name
                // they have just coloured.
                if (FollowsDefinitionKeyword(text, match.start))
                    continue;
                // A listed name before "(" keeps its own colour, as in `print(x)`. After a dot it
                // is an attribute, so `x.print(` is coloured as a call.
                if ((match.start == 0 || text[match.start - 1] != QLatin1Char('.'))
                    && PythonPlainNames.contains(KeyView(text, match.start, match.length)))
                    continue;
            }
            setFormat(match.colourStart, match.colourLength, *rule.format);
        }
    }
    if (scan.commentStart >= 0) {
        // The stored range ends at the line's length, one past the last character, so a cursor at
        // the end of the line still counts as inside the comment.
        setFormat(scan.commentStart, length - scan.commentStart, *comments);
        data->AddStringOrCommentRange(scan.commentStart, length);
    }

    // String literals over the rules. A closed literal's range ends on its
    // closing quote, so what follows it (a ")" say) is code again.
    for (const Literal& literal : scan.literals) {
        if (literal.quote > literal.prefixStart)
            setFormat(literal.prefixStart, literal.quote - literal.prefixStart, *stringPrefix);
        // For a literal continued from the line before, `quote` is 0, so the colour starts in
        // column 0.
        setFormat(literal.quote, literal.end - literal.quote, literal.triple ? *docStrings : *strings);
        data->AddStringOrCommentRange(literal.quote, literal.closed ? literal.end - 1 : length);
    }
    // Qt highlights the following block again when this value differs from its previous one, which
    // is how opening or closing a triple quote spreads down the document.
    setCurrentBlockState(scan.state);

    // Runs after the string colours, which would otherwise cover the fields.
    for (const Literal& literal : scan.literals)
        if (literal.fString)
            HighlightFields(text, literal.contentStart, literal.contentEnd);

    UpdateBlockIndentation(text);

    // Brackets of the code between strings and comments.
    int code = 0;
    const auto codeUpTo = [&](int end) {
        // The test also covers a literal or comment in column 0, where `end - 1` would be -1 and
        // ProcessCode would take the whole line.
        if (end > code)
            ProcessCode(text, code, end - 1);
    };
    for (const Literal& literal : scan.literals) {
        codeUpTo(literal.quote);
        // An open literal moves `code` to the end of the line, so the last call below finds
        // nothing left.
        code = literal.closed ? literal.end : length;
    }
    codeUpTo(scan.commentStart >= 0 ? scan.commentStart : length);

    HighlightWhitespace(text);
}
