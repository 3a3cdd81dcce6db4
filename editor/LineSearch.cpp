#include "editor/LineSearch.h"

#include <QList>

namespace {

// How a text may be searched for an expression.
enum class Scan {
    // Every line matched on its own.
    LineByLine,
    // The whole-text scan picks the lines to match.
    Lines,
    // The whole-text scan picks the lines, and a scan match inside one line
    // is that line's match.
    Matches,
};

// Whether every line match of `regex` also shows up when the whole text is
// scanned once with ^ and $ at line breaks. A match found on a line is then a
// path the scanner can take at the same place, unless the expression commits
// to a choice that reads on past the line break (atomic groups, possessive
// quantifiers, \R, \X), asks about the subject's ends or its first match
// (\A, \Z, \z, \G), hides a failure behind a negation (negative
// look-arounds), keeps captures from a look-around whose first success may
// differ, moves the match start (\K), switches multi-line matching off, or is
// too rich to reason about (conditionals, recursion, callouts, verbs, the
// extended syntax). Such expressions are matched line by line only: the pattern
// is read token by token and anything not known to be safe says no.
//
// Without any look-around, a scan match that holds no line break is moreover
// the match of its line there: the paths tried before it read the same
// characters in the line alone, but for a line break beyond it, which fails
// them there too (or, for "$" and "\b", answers as the line's end does).
Scan ScanFor(const QRegularExpression& regex)
{
    if (regex.patternOptions() & QRegularExpression::ExtendedPatternSyntaxOption)
        return Scan::LineByLine;
    const QString pattern = regex.pattern();
    const qsizetype size = pattern.size();
    const auto at = [&](qsizetype i) { return i < size ? pattern.at(i).unicode() : char16_t(0); };
    // Whether a quantifier ending before `i` is made possessive by a "+".
    const auto possessive = [&](qsizetype i) { return at(i) == u'+'; };
    QList<bool> groups; // per open group: whether it is a look-around
    int lookArounds = 0;
    bool anyLookAround = false;
    for (qsizetype i = 0; i < size;) {
        const char16_t c = at(i);
        if (c == u'\\') {
            const char16_t e = at(i + 1);
            if (QStringView(u"AZzGKRXC").contains(QChar(e)))
                return Scan::LineByLine;
            if (e == u'g' && (at(i + 2) == u'<' || at(i + 2) == u'\''))
                return Scan::LineByLine; // a subroutine call
            if (e == u'Q') {
                const qsizetype end = pattern.indexOf(QLatin1String("\\E"), i + 2);
                i = end < 0 ? size : end + 2;
                continue;
            }
            i += 2;
            if (QStringView(u"pPxoNgk").contains(QChar(e)) && at(i) == u'{') {
                const qsizetype end = pattern.indexOf(QLatin1Char('}'), i);
                i = end < 0 ? size : end + 1;
            }
            continue;
        }
        if (c == u'[') {
            qsizetype j = i + 1;
            if (at(j) == u'^')
                ++j;
            if (at(j) == u']')
                ++j;
            for (; j < size && at(j) != u']'; ++j) {
                if (at(j) == u'\\') {
                    if (at(j + 1) == u'Q')
                        return Scan::LineByLine;
                    ++j;
                } else if (at(j) == u'[' && at(j + 1) == u':') {
                    const qsizetype end = pattern.indexOf(QLatin1String(":]"), j + 2);
                    if (end > 0)
                        j = end + 1;
                }
            }
            i = j + 1;
            continue;
        }
        if (c == u'(') {
            bool lookAround = false;
            bool capture = true;
            if (at(i + 1) == u'*')
                return Scan::LineByLine; // a verb, or an alpha assertion
            if (at(i + 1) == u'?') {
                const char16_t k = at(i + 2);
                const char16_t l = at(i + 3);
                if (k == u'#') {
                    const qsizetype end = pattern.indexOf(QLatin1Char(')'), i);
                    i = end < 0 ? size : end + 1;
                    continue;
                }
                if (k == u'<' && l == u'!')
                    return Scan::LineByLine;
                if (k == u'=' || (k == u'<' && l == u'=')) {
                    lookAround = true;
                    capture = false;
                } else if (k == u'<' || k == u'\'' || (k == u'P' && l == u'<')) {
                    // a named group
                } else if (k == u'P' && l == u'=') {
                    capture = false; // a back reference by name
                } else if (k == u':' || k == u'|') {
                    capture = false;
                } else {
                    // Inline options: only ones that leave the line's matches to the scan.
                    qsizetype j = i + 2;
                    bool unset = false;
                    for (; j < size && at(j) != u')' && at(j) != u':'; ++j) {
                        const char16_t option = at(j);
                        if (option == u'-')
                            unset = true;
                        else if (!QStringView(u"isnUJ").contains(QChar(option)) && !(option == u'm' && !unset))
                            return Scan::LineByLine;
                    }
                    if (j == i + 2 || j >= size)
                        return Scan::LineByLine;
                    if (at(j) == u')') {
                        i = j + 1;
                        continue;
                    }
                    capture = false;
                }
            }
            if (capture && lookArounds > 0)
                return Scan::LineByLine;
            groups.append(lookAround);
            lookArounds += lookAround;
            anyLookAround = anyLookAround || lookAround;
            ++i;
            continue;
        }
        if (c == u')') {
            if (!groups.isEmpty())
                lookArounds -= groups.takeLast();
            ++i;
            continue;
        }
        ++i;
        if ((c == u'*' || c == u'+' || c == u'?') && possessive(i))
            return Scan::LineByLine;
        if (c == u'{') {
            // A counted repeat: {n}, {n,}, {n,m} or {,m}.
            qsizetype j = i;
            while ((at(j) >= u'0' && at(j) <= u'9') || at(j) == u',')
                ++j;
            if (j > i && at(j) == u'}' && possessive(j + 1))
                return Scan::LineByLine;
        }
    }
    return anyLookAround ? Scan::Lines : Scan::Matches;
}

// An expression's scanner and how it may scan. A few are kept, so that the
// searches of an editor and of find in files, each run again and again,
// compile theirs once (user-interface thread only).
struct Scanner {
    QString pattern;
    QRegularExpression::PatternOptions options;
    QRegularExpression regex;
    Scan scan;
};

const Scanner& ScannerFor(const QRegularExpression& regex)
{
    constexpr int Kept = 4;
    static QList<Scanner> scanners;
    const QString pattern = regex.pattern();
    const auto options = regex.patternOptions();
    for (qsizetype i = 0; i < scanners.size(); ++i) {
        if (scanners[i].pattern == pattern && scanners[i].options == options) {
            scanners.move(i, 0);
            return scanners.first();
        }
    }
    if (scanners.size() == Kept)
        scanners.removeLast();
    const Scan scan = ScanFor(regex);
    scanners.prepend(
        {pattern, options, QRegularExpression(pattern, options | QRegularExpression::MultilineOption), scan});
    return scanners.first();
}

} // namespace

LineSearch::LineSearch(const QRegularExpression& expression, QStringView text, bool validUtf16)
    : expression(expression), text(text), validUtf16(validUtf16)
{}

bool LineSearch::IsValidUtf16(QStringView text)
{
    // Most texts hold no surrogate at all, which a plain loop tells at once.
    for (const QChar ch : text) {
        if (ch.isSurrogate())
            return text.isValidUtf16();
    }
    return true;
}

bool LineSearch::MatchLine(QStringView subject, int lineStart, int from, const Visitor& visit, int& next) const
{
    int end = int(subject.indexOf(QLatin1Char('\n'), lineStart));
    if (end < 0)
        end = int(subject.size());
    next = end + 1;
    const QStringView line = subject.mid(lineStart, end - lineStart);
    // A valid line needs no check by the engine, which would check it again
    // for every match.
    const auto options = validUtf16 || line.isValidUtf16() ? QRegularExpression::DontCheckSubjectStringMatchOption
                                                           : QRegularExpression::NoMatchOption;
    QRegularExpressionMatchIterator matches =
        expression.globalMatch(line, from - lineStart, QRegularExpression::NormalMatch, options);
    while (matches.hasNext()) {
        if (!visit(matches.next(), lineStart, lineStart))
            return false;
    }
    return true;
}

void LineSearch::Visit(int firstLine, int lastLine, const Visitor& visit) const
{
    if (!expression.isValid() || expression.pattern().isEmpty() || firstLine > lastLine || firstLine > text.size())
        return;
    // The lines up to the last one make a text of their own, which the scan
    // never reads beyond.
    qsizetype end = text.indexOf(QLatin1Char('\n'), qMin(qsizetype(lastLine), text.size()));
    const QStringView subject = text.first(end < 0 ? text.size() : end);
    const int size = int(subject.size());
    const Scanner& scanner = ScannerFor(expression);
    int next = 0;
    if (scanner.scan == Scan::LineByLine || !validUtf16) {
        for (int line = firstLine; line <= size; line = next) {
            if (!MatchLine(subject, line, line, visit, next))
                return;
        }
        return;
    }
    // One scan of the text finds the lines that can hold a match: a line
    // match is also a match of the scanner there, so every line with matches
    // is touched by a scanner match. Only those lines are matched on their
    // own. The subject is checked once, not again by every scan from a later
    // offset (which would make the scan quadratic in the text's length).
    int offset = firstLine; // a line start, or the end of a match the scan gave
    while (offset <= size) {
        const QRegularExpressionMatch found = scanner.regex.match(
            subject, offset, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
        if (!found.hasMatch()) {
            // ^ in multi-line mode never matches after a line break that ends
            // the text, where a line of its own begins: the empty last line.
            if (size == 0 || subject.at(size - 1) == QLatin1Char('\n'))
                MatchLine(subject, size, qMax(size, offset), visit, next);
            return;
        }
        const int start = int(found.capturedStart());
        const int stop = int(found.capturedEnd());
        int line = start == 0 ? 0 : int(subject.lastIndexOf(QLatin1Char('\n'), start - 1)) + 1;
        if (scanner.scan == Scan::Matches && stop > start
            && !subject.mid(start, stop - start).contains(QLatin1Char('\n'))) {
            if (!visit(found, 0, line))
                return;
            offset = stop;
            continue;
        }
        // The lines the scan match touches, each on its own; the first from
        // where the scan went on when that lies inside it.
        const int last = qMax(start, stop - 1);
        while (line <= last && line <= size) {
            if (!MatchLine(subject, line, qMax(line, offset), visit, next))
                return;
            line = next;
        }
        offset = line;
    }
}
