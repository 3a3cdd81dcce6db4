#include "language/Python3Highlighter.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <bitset>

#include "config/ColorScheme.h"
#include "editor/CodeEditorBlockData.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
enum NameKind { Keyword = 1, Builtin = 2, SelfOrCls = 4 };

// Shared by every Python 3 editor. Each list is taken by the first highlighter
// that finds it empty (the host may not have answered yet) and kept until
// unload; the names are hashed, with their kinds, for the word rules and for
// the test that keeps a keyword or builtin followed by "(" from being a call.
QStringList PythonKeywordNames;
QStringList PythonBuiltinNames;
QHash<QString, int> PythonPlainNames;
// The (length, first character) of every plain name, so that most names of
// a line are ruled out before they are hashed.
std::bitset<64 * 128> PythonPlainNameShapes;

int NameShape(QChar first, int length) { return std::min(length, 63) * 128 + (first.unicode() & 127); }

bool MayBePlainName(QChar first, int length) { return PythonPlainNameShapes.test(NameShape(first, length)); }

void TakeNameLists()
{
    const bool takeKeywords = PythonKeywordNames.isEmpty();
    const bool takeBuiltins = PythonBuiltinNames.isEmpty();
    if (takeKeywords)
        PythonKeywordNames = GetPythonKeywords();
    if (takeBuiltins) {
        const QStringList constants = {QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("None")};
        for (const QString& name : GetPythonBuiltins())
            if (!constants.contains(name))
                PythonBuiltinNames.append(name);
    }
    if (!takeKeywords && !takeBuiltins)
        return;
    PythonPlainNames.clear();
    for (const QString& name : std::as_const(PythonKeywordNames))
        PythonPlainNames[name] |= Keyword;
    PythonPlainNames[QStringLiteral("cls")] |= SelfOrCls;
    PythonPlainNames[QStringLiteral("self")] |= SelfOrCls;
    for (const QString& name : std::as_const(PythonBuiltinNames))
        PythonPlainNames[name] |= Builtin;
    PythonPlainNameShapes.reset();
    for (auto it = PythonPlainNames.cbegin(); it != PythonPlainNames.cend(); ++it)
        if (!it.key().isEmpty())
            PythonPlainNameShapes.set(NameShape(it.key()[0], int(it.key().size())));
}

// Whether the text left of `position` ends like "\b(?:def|class)\s+$": the
// name after def or class is not a call. Tested backwards from the name, as a
// search of the text before it would cost the line's length for every call.
bool FollowsDefinitionKeyword(const QString& text, int position)
{
    int end = position;
    while (end > 0 && Highlighter::IsPatternSpace(text[end - 1]))
        --end;
    if (end == position)
        return false;
    for (const QLatin1String keyword : {QLatin1String("def"), QLatin1String("class")}) {
        const int start = end - int(keyword.size());
        if (start >= 0 && QStringView(text).mid(start, keyword.size()) == keyword
            && (start == 0 || !Highlighter::IsWordCharacter(text[start - 1])))
            return true;
    }
    return false;
}

bool IsQuote(QChar ch) { return ch == QLatin1Char('"') || ch == QLatin1Char('\''); }

bool IsPrefixLetter(QChar ch)
{
    switch (ch.unicode()) {
    case 'f':
    case 'F':
    case 'r':
    case 'R':
    case 'b':
    case 'B':
    case 'u':
    case 'U':
        return true;
    default:
        return false;
    }
}

// The first `quote` in text[from, to) that no backslash escapes; -1 when none.
int FindClosingQuote(const QString& text, int from, QChar quote, int to)
{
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
bool IsNameCharacter(QChar ch) { return Highlighter::IsWordCharacter(ch) || ch.unicode() >= 128; }

// Whether the quote at `quote` opens an f-string as the tokenizer reads it:
// the name right before the quote is a string prefix (f, fr or rf in any
// case) holding an f. Any other name before it (xf, bf, fb) is a name of its
// own and the string has no prefix.
bool OpensFString(const QString& text, int quote)
{
    int start = quote;
    while (start > 0 && quote - start <= 2 && IsNameCharacter(text[start - 1]))
        --start;
    const auto is = [&](int i, char letter) { return text[i].toLower() == QLatin1Char(letter); };
    switch (quote - start) {
    case 1:
        return is(start, 'f');
    case 2:
        return (is(start, 'f') && is(start + 1, 'r')) || (is(start, 'r') && is(start + 1, 'f'));
    default:
        return false;
    }
}

bool EndsWithOddBackslashes(const QString& text)
{
    int count = 0;
    while (count < text.length() && text[text.length() - 1 - count] == QLatin1Char('\\'))
        ++count;
    return count % 2 == 1;
}

int ContinuedState(bool triple, QChar quote, bool fString)
{
    return (triple ? 1 : 5) + (quote == QLatin1Char('"') ? 1 : 0) + (fString ? 2 : 0);
}

// What the walk and the number scan ask of a character, looked up once.
enum CharacterClass : unsigned char {
    Word = 1, // [A-Za-z0-9_]
    Digit = 2,
    Operator = 4, // [+\-*/%=<>!&|^~]
    Space = 8, // \s
    HexDigit = 16, // [0-9A-Fa-f_]
    Underscore = 32,
};

constexpr std::array<unsigned char, 128> MakeCharacterClasses()
{
    std::array<unsigned char, 128> classes{};
    for (int c = 0; c < 128; ++c) {
        unsigned char k = 0;
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (digit || letter || c == '_')
            k |= Word;
        if (digit)
            k |= Digit;
        if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '_')
            k |= HexDigit;
        if (c == '_')
            k |= Underscore;
        for (const char op : {'+', '-', '*', '/', '%', '=', '<', '>', '!', '&', '|', '^', '~'})
            if (c == op)
                k |= Operator;
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            k |= Space;
        classes[c] = k;
    }
    return classes;
}

constexpr std::array<unsigned char, 128> CharacterClasses = MakeCharacterClasses();

// The classes of text[i]; none outside the text or beyond ASCII.
unsigned Classes(const QChar* text, int length, int i)
{
    if (i < 0 || i >= length || text[i].unicode() >= 128)
        return 0;
    return CharacterClasses[text[i].unicode()];
}

// Past the run of characters of `kind` from i.
int RunEnd(const QChar* text, int length, int i, unsigned kind)
{
    while (i < length && (Classes(text, length, i) & kind))
        ++i;
    return i;
}

bool IsOneOf(const QChar* text, int length, int i, char a, char b)
{
    return i < length && (text[i] == QLatin1Char(a) || text[i] == QLatin1Char(b));
}

// The end of "[eE][+-]?[0-9]+" followed by "[jJ]?\b" from i, as the
// expression engine backtracks through it; -1 when it does not match there.
int ExponentEnd(const QChar* text, int length, int i)
{
    if (!IsOneOf(text, length, i, 'e', 'E'))
        return -1;
    int digits = i + 1;
    if (IsOneOf(text, length, digits, '+', '-'))
        ++digits;
    const int end = RunEnd(text, length, digits, Digit);
    if (end == digits)
        return -1;
    // Fewer digits leave a digit next: no word boundary.
    if (IsOneOf(text, length, end, 'j', 'J'))
        return Classes(text, length, end + 1) & Word ? -1 : end + 1;
    return Classes(text, length, end) & Word ? -1 : end;
}

// The end of the number pattern's match starting at i, its alternatives
// tried in order with the engine's backtracking; -1 when none matches.
int NumberEnd(const QChar* text, int length, int i)
{
    const auto word = [&](int k) { return (Classes(text, length, k) & Word) != 0; };
    if (text[i] == QLatin1Char('.')) {
        // "\b\.[0-9][0-9_]*([eE][+-]?[0-9]+)?[jJ]?\b"
        if (!word(i - 1) || !(Classes(text, length, i + 1) & Digit))
            return -1;
        const int run = RunEnd(text, length, i + 2, Digit | Underscore);
        if (const int end = ExponentEnd(text, length, run); end >= 0)
            return end;
        if (IsOneOf(text, length, run, 'j', 'J') && !word(run + 1))
            return run + 1;
        // A shorter run leaves a word character next to a word character.
        return word(run) ? -1 : run;
    }
    if (!(Classes(text, length, i) & Digit) || word(i - 1))
        return -1;
    // "\b0[xX][0-9A-Fa-f_]+\b", "\b0[oO][0-7_]+\b", "\b0[bB][01_]+\b": a
    // shorter run leaves a run character, a word character, next.
    if (text[i] == QLatin1Char('0') && i + 1 < length) {
        const char16_t radix = text[i + 1].unicode() | 0x20;
        if (radix == 'x' || radix == 'o' || radix == 'b') {
            int end = i + 2;
            while (end < length
                   && (radix == 'x' ? (Classes(text, length, end) & HexDigit) != 0
                                    : text[end] == QLatin1Char('_')
                                          || (text[end] >= QLatin1Char('0')
                                              && text[end] <= QLatin1Char(radix == 'o' ? '7' : '1'))))
                ++end;
            if (end > i + 2 && !word(end))
                return end;
        }
    }
    // "[0-9][0-9_]*" is taken whole by every other alternative: a shorter
    // run leaves a digit or "_" where each needs ".", an exponent, "j" or a
    // word boundary.
    const int run = RunEnd(text, length, i + 1, Digit | Underscore);
    if (run < length && text[run] == QLatin1Char('.')) {
        // "\b[0-9][0-9_]*\.[0-9_]*([eE][+-]?[0-9]+)?[jJ]?\b"
        const int fraction = RunEnd(text, length, run + 1, Digit | Underscore);
        if (const int end = ExponentEnd(text, length, fraction); end >= 0)
            return end;
        if (IsOneOf(text, length, fraction, 'j', 'J') && !word(fraction + 1))
            return fraction + 1;
        // Right after the "." a boundary needs a word character; after a
        // fraction digit, none. Backtracking the fraction to nothing leaves
        // "." before a word character: a boundary.
        if (fraction == run + 1 ? word(fraction) : !word(fraction))
            return fraction;
        if (fraction > run + 1)
            return run + 1;
    }
    // "\b[0-9][0-9_]*[eE][+-]?[0-9]+[jJ]?\b"
    if (const int end = ExponentEnd(text, length, run); end >= 0)
        return end;
    // "\b[0-9][0-9_]*[jJ]\b"
    if (IsOneOf(text, length, run, 'j', 'J') && !word(run + 1))
        return run + 1;
    // "\b[0-9][0-9_]*\b"
    return word(run) ? -1 : run;
}
} // namespace

// A string literal of the line, or the part of one continued from the line before.
struct Python3Highlighter::Literal {
    int prefixStart;
    int quote; // the opening quote, 0 for a continued literal
    int contentStart;
    int contentEnd; // the closing quote, or the line's length while it stays open
    int end; // one past the last coloured character
    bool triple;
    bool closed;
    bool fString; // its fields are coloured
};

struct Python3Highlighter::Scan {
    QVarLengthArray<Literal, 8> literals;
    int commentStart = -1;
    int state = -1;
};

Python3Highlighter::Python3Highlighter(QTextDocument* document)
    : Highlighter(document),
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
         numbers, false, true, false, nullptr, true},
        {Pattern("^\\s*@[A-Za-z_][A-Za-z0-9_.]*"), decorators, false, false, false, "@", false},
        {Pattern("\\bdef\\s+([A-Za-z_][A-Za-z0-9_]*)"), defs, true, true, false, nullptr, true},
        {Pattern("\\bclass\\s+([A-Za-z_][A-Za-z0-9_]*)"), classes, true, false, false, nullptr, true},
        {Pattern("\\b[A-Za-z_][A-Za-z0-9_]*(?=\\s*\\()"), methods, false, true, true, nullptr, true},
        {Pattern("[+\\-*/%=<>!&|^~]+"), operators, false, true, false, nullptr, true},
    };
    numberRule = 0;
    defRule = 2;
    classRule = 3;
    callRule = 4;
    operatorRule = 5;
    ruleMatches.resize(pythonRules.size());
}

Python3Highlighter::Scan Python3Highlighter::ScanLine(const QString& text) const
{
    Scan scan;
    const int length = text.length();
    int i = 0;

    const int previous = PreviousLineState();
    if (previous >= 1 && previous <= 8) {
        const bool triple = previous <= 4;
        const bool fString = (previous - 1) % 4 >= 2;
        const QChar quote = QLatin1Char((previous - 1) % 2 == 1 ? '"' : '\'');
        const int close = triple ? FindClosingTripleQuote(text, 0, quote) : FindClosingQuote(text, 0, quote, length);
        const int closeLength = triple ? 3 : 1;
        if (close >= 0) {
            scan.literals.append({0, 0, 0, close, close + closeLength, triple, true, fString});
            i = close + closeLength;
        } else {
            scan.literals.append({0, 0, 0, length, length, triple, false, fString});
            scan.state = triple || EndsWithOddBackslashes(text) ? previous : -1;
            return scan;
        }
    }

    if (!LineHolds("#'\""))
        return scan;
    for (; i < length; ++i) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('#')) {
            scan.commentStart = i;
            return scan;
        }
        if (!IsQuote(ch))
            continue;
        int prefixStart = i;
        while (prefixStart > 0 && i - prefixStart < 2 && IsPrefixLetter(text[prefixStart - 1]))
            --prefixStart;
        const bool fString = prefixStart < i && OpensFString(text, i);
        const bool triple = i + 2 < length && text[i + 1] == ch && text[i + 2] == ch;
        const int quoteLength = triple ? 3 : 1;
        const int close = triple ? FindClosingTripleQuote(text, i + 3, ch) : FindClosingQuote(text, i + 1, ch, length);
        if (close >= 0) {
            scan.literals.append({prefixStart, i, i + quoteLength, close, close + quoteLength, triple, true, fString});
            i = close + quoteLength - 1;
            continue;
        }
        scan.literals.append({prefixStart, i, i + quoteLength, length, length, triple, false, fString});
        if (triple || EndsWithOddBackslashes(text))
            scan.state = ContinuedState(triple, ch, fString);
        return scan;
    }
    return scan;
}

void Python3Highlighter::ScanNumbers(const QString& text, int from, int to, RuleMatches& matches)
{
    const QChar* data = text.constData();
    const int length = text.length();
    int i = from;
    while (i < to) {
        const QChar ch = data[i];
        const int end = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('.')
                            ? NumberEnd(data, length, i)
                            : -1;
        if (end < 0) {
            ++i;
            continue;
        }
        matches.push_back({i, end - i});
        i = end;
    }
}

// The walked rules are found in the code and the f-string contents only:
// what they would find elsewhere (in other strings and comments) takes the
// literal's or comment's colour anyway, and none of their matches reaches
// across a quote or into a comment.
void Python3Highlighter::FindRuleMatches(const QString& text, const Scan& scan)
{
    for (int r = 0; r < pythonRules.size(); ++r) {
        const Rule& rule = pythonRules[r];
        std::vector<Match>& matches = ruleMatches[r];
        matches.clear();
        if (rule.walked || (rule.anyOf && !LineHolds(rule.anyOf)))
            continue;
        QRegularExpressionMatchIterator it = rule.pattern.globalMatch(
            text, 0, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const int group = rule.captured ? 1 : 0;
            matches.push_back({int(match.capturedStart()), int(match.capturedLength()), int(match.capturedStart(group)),
                               int(match.capturedLength(group))});
        }
    }
    identifiers.clear();
    searchedFrom[0] = searchedFrom[1] = 0;
    const bool digits = LineHolds("0123456789");
    const int length = text.length();
    int code = 0;
    const auto walk = [&](int from, int to) {
        if (from >= to)
            return;
        WalkNamesAndOperators(text, from, to);
        if (!digits)
            return;
        numberMatches.clear();
        ScanNumbers(text, from, to, numberMatches);
        for (const auto& [start, size] : numberMatches)
            ruleMatches[numberRule].push_back({start, size, start, size});
    };
    for (const Literal& literal : scan.literals) {
        walk(code, literal.quote);
        if (literal.fString)
            walk(literal.contentStart, literal.contentEnd);
        code = literal.closed ? literal.end : length;
    }
    walk(code, scan.commentStart >= 0 ? scan.commentStart : length);
}

// Each name (a run of [A-Za-z0-9_]) starting in text[from, to) once: a
// listed name; a call, "\b[A-Za-z_][A-Za-z0-9_]*(?=\s*\()"; the name after
// def or class, "\b(?:def|class)\s+([A-Za-z_][A-Za-z0-9_]*)", whose match
// takes that name, so the same rule's next match starts after it. Each run of
// operator characters, "[+\-*/%=<>!&|^~]+".
void Python3Highlighter::WalkNamesAndOperators(const QString& text, int from, int to)
{
    const QChar* data = text.constData();
    const int length = text.length();
    const auto classes = [&](int k) { return Classes(data, length, k); };
    int i = from;
    while (i < to) {
        const unsigned kind = classes(i);
        if (!(kind & Word)) {
            if (!(kind & Operator)) {
                ++i;
                continue;
            }
            const int start = i;
            i = RunEnd(data, length, i, Operator);
            ruleMatches[operatorRule].push_back({start, i - start, start, i - start});
            continue;
        }
        const int start = i;
        i = RunEnd(data, length, i, Word);
        const int size = i - start;
        const int next = RunEnd(data, length, i, Space);
        const bool startsWithDigit = kind & Digit;
        if (!startsWithDigit && next < length && data[next] == QLatin1Char('('))
            ruleMatches[callRule].push_back({start, size, start, size});

        if (MayBePlainName(data[start], size)) {
            if (const int kinds = PythonPlainNames.value(KeyView(text, start, size))) {
                // The later rule wins: builtins (not after a dot), then self/cls, then keywords.
                const QTextCharFormat* format = nullptr;
                if ((kinds & Builtin) && (start == 0 || data[start - 1] != QLatin1Char('.')))
                    format = builtins;
                else if (kinds & SelfOrCls)
                    format = selfCls;
                else if (kinds & Keyword)
                    format = keywords;
                if (format)
                    identifiers.push_back({start, size, format});
            }
        }

        if (next == i || (classes(next) & (Word | Digit)) != Word || (size != 3 && size != 5))
            continue;
        const QStringView word = QStringView(data + start, size);
        const int which = word == QLatin1String("def") ? 0 : word == QLatin1String("class") ? 1 : -1;
        if (which < 0 || start < searchedFrom[which])
            continue;
        const int end = RunEnd(data, length, next, Word);
        ruleMatches[which == 0 ? defRule : classRule].push_back({start, end - start, next, end - next});
        searchedFrom[which] = end;
    }
}

void Python3Highlighter::HighlightWords(int from, int to)
{
    auto it = std::lower_bound(identifiers.cbegin(), identifiers.cend(), from,
                               [](const Identifier& id, int position) { return id.start < position; });
    for (; it != identifiers.cend() && it->start + it->length <= to; ++it)
        SetFormat(it->start, it->length, it->format);
}

void Python3Highlighter::HighlightExpression(const QString&, int from, int to)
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
                SetFormat(it->colourStart, it->colourLength, rule.format);
    }
}

// Replacement fields of the f-string content text[from, to).
void Python3Highlighter::HighlightFields(const QString& text, int from, int to)
{
    CodeEditorBlockData* data = BlockData();
    int i = from;
    while (i < to) {
        const QChar ch = text[i];
        const bool doubled = i + 1 < to && text[i + 1] == ch;
        if ((ch == QLatin1Char('{') || ch == QLatin1Char('}')) && doubled) {
            i += 2;
            continue;
        }
        if (ch != QLatin1Char('{')) {
            ++i;
            continue;
        }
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
                const int end = FindClosingQuote(text, j + 1, c, to);
                j = end >= 0 ? end : to - 1;
                break;
            }
            case ':':
            case '!':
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
        SetFormat(open, close - open + 1, fStringBraces);
        data->AddFStringExpressionRange(open + 1, close);
        const int expressionEnd = formatStart >= 0 ? formatStart : close;
        if (expressionEnd > open + 1) {
            SetFormat(open + 1, expressionEnd - open - 1, fStringExpr);
            HighlightExpression(text, open + 1, expressionEnd);
        }
        i = close + 1;
    }
}

void Python3Highlighter::HighlightLine(const QString& text)
{
    CodeEditorBlockData* data = BlockData();
    const int length = text.length();
    const Scan scan = ScanLine(text);

    // Single-line rules.
    FindRuleMatches(text, scan);
    HighlightWords(0, length);
    for (int r = 0; r < pythonRules.size(); ++r) {
        const Rule& rule = pythonRules[r];
        for (const Match& match : ruleMatches[r]) {
            if (rule.isCall) {
                if (FollowsDefinitionKeyword(text, match.start))
                    continue;
                if ((match.start == 0 || text[match.start - 1] != QLatin1Char('.'))
                    && PythonPlainNames.contains(KeyView(text, match.start, match.length)))
                    continue;
            }
            SetFormat(match.colourStart, match.colourLength, rule.format);
        }
    }
    if (scan.commentStart >= 0) {
        SetFormat(scan.commentStart, length - scan.commentStart, comments);
        data->AddStringOrCommentRange(scan.commentStart, length);
    }

    // String literals over the rules. A closed literal's range ends on its
    // closing quote, so what follows it (a ")" say) is code again.
    for (const Literal& literal : scan.literals) {
        if (literal.quote > literal.prefixStart)
            SetFormat(literal.prefixStart, literal.quote - literal.prefixStart, stringPrefix);
        SetFormat(literal.quote, literal.end - literal.quote, literal.triple ? docStrings : strings);
        data->AddStringOrCommentRange(literal.quote, literal.closed ? literal.end - 1 : length);
    }
    SetLineState(scan.state);

    for (const Literal& literal : scan.literals)
        if (literal.fString)
            HighlightFields(text, literal.contentStart, literal.contentEnd);

    UpdateBlockIndentation(text);

    // Brackets of the code between strings and comments.
    int code = 0;
    const auto codeUpTo = [&](int end) {
        if (end > code)
            ProcessCode(text, code, end - 1);
    };
    for (const Literal& literal : scan.literals) {
        codeUpTo(literal.quote);
        code = literal.closed ? literal.end : length;
    }
    codeUpTo(scan.commentStart >= 0 ? scan.commentStart : length);

    HighlightWhitespace(text);
}

#include "moc_Python3Highlighter.cpp"
