#include "mainwindow/FindInFilesSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "config/SharedState.h"

namespace {

bool MatchesAny(const QList<QRegularExpression>& filters, const QString& relativePath, const QString& fileName)
{
    for (const QRegularExpression& filter : filters) {
        if (filter.match(relativePath).hasMatch() || filter.match(fileName).hasMatch())
            return true;
    }
    return false;
}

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
bool CanScanWholeText(const QRegularExpression& regex)
{
    if (regex.patternOptions() & QRegularExpression::ExtendedPatternSyntaxOption)
        return false;
    const QString pattern = regex.pattern();
    const qsizetype size = pattern.size();
    const auto at = [&](qsizetype i) { return i < size ? pattern.at(i).unicode() : char16_t(0); };
    // Whether a quantifier ending before `i` is made possessive by a "+".
    const auto possessive = [&](qsizetype i) { return at(i) == u'+'; };
    QList<bool> groups; // per open group: whether it is a look-around
    int lookArounds = 0;
    for (qsizetype i = 0; i < size;) {
        const char16_t c = at(i);
        if (c == u'\\') {
            const char16_t e = at(i + 1);
            if (QStringView(u"AZzGKRXC").contains(QChar(e)))
                return false;
            if (e == u'g' && (at(i + 2) == u'<' || at(i + 2) == u'\''))
                return false; // a subroutine call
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
                        return false;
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
                return false; // a verb, or an alpha assertion
            if (at(i + 1) == u'?') {
                const char16_t k = at(i + 2);
                const char16_t l = at(i + 3);
                if (k == u'#') {
                    const qsizetype end = pattern.indexOf(QLatin1Char(')'), i);
                    i = end < 0 ? size : end + 1;
                    continue;
                }
                if (k == u'<' && l == u'!')
                    return false;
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
                            return false;
                    }
                    if (j == i + 2 || j >= size)
                        return false;
                    if (at(j) == u')') {
                        i = j + 1;
                        continue;
                    }
                    capture = false;
                }
            }
            if (capture && lookArounds > 0)
                return false;
            groups.append(lookAround);
            lookArounds += lookAround;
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
            return false;
        if (c == u'{') {
            // A counted repeat: {n}, {n,}, {n,m} or {,m}.
            qsizetype j = i;
            while ((at(j) >= u'0' && at(j) <= u'9') || at(j) == u',')
                ++j;
            if (j > i && at(j) == u'}' && possessive(j + 1))
                return false;
        }
    }
    return true;
}

// The whole-text scanner for `regex`, kept between calls so a search compiles
// it once rather than once per file.
const QRegularExpression& WholeTextScanner(const QRegularExpression& regex)
{
    static QRegularExpression scanner;
    const auto options = regex.patternOptions() | QRegularExpression::MultilineOption;
    if (scanner.pattern() != regex.pattern() || scanner.patternOptions() != options)
        scanner = QRegularExpression(regex.pattern(), options);
    return scanner;
}

// The hits in `text`; `validUtf16` tells that the text needs no check for
// broken surrogate pairs.
QList<SearchMatch> SearchText(const QString& fileName, const QString& displayName, const QString& text,
                              const QRegularExpression& regex, bool validUtf16);

class LineMatcher {
public:
    LineMatcher(const QString& fileName, const QString& displayName, const QString& text,
                const QRegularExpression& regex)
        : fileName(fileName), displayName(displayName), text(text), regex(regex)
    {}

    // Matches the line that starts at `start`; returns where the next line
    // starts (past the end after the last line).
    int MatchLine(int start)
    {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(start, end - start);
        QRegularExpressionMatchIterator it = regex.globalMatch(line);
        QString trimmed;
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            if (trimmed.isNull())
                trimmed = line.trimmed().toString();
            hits.append(SearchMatch{fileName, displayName, trimmed, start + int(match.capturedStart())});
        }
        return end + 1;
    }

    QList<SearchMatch> hits;

private:
    const QString& fileName;
    const QString& displayName;
    const QString& text;
    const QRegularExpression& regex;
};

} // namespace

QList<QRegularExpression> ParseSearchEntries(const QStringList& entries, QStringList& paths)
{
    paths.clear();
    QList<QRegularExpression> filters;
    for (const QString& rawEntry : entries) {
        const QString entry = rawEntry.trimmed();
        if (entry.isEmpty())
            continue;
        const QFileInfo info(entry);
        if (info.exists()) {
            QString path = QDir::cleanPath(info.absoluteFilePath());
            while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
                path.chop(1);
            paths.append(path);
            continue;
        }
        filters.append(QRegularExpression(
            QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(entry)),
            QRegularExpression::CaseInsensitiveOption));
    }
    return filters;
}

bool PassesSearchFileFilters(const QString& relativePath)
{
    const QString fileName = relativePath.mid(relativePath.lastIndexOf(QLatin1Char('/')) + 1);
    if (!FindInFilesIncludeFilters.isEmpty() && !MatchesAny(FindInFilesIncludeFilters, relativePath, fileName))
        return false;
    return !MatchesAny(FindInFilesExcludeFilters, relativePath, fileName);
}

bool IsPathAtOrBelow(const QString& path, const QStringList& roots)
{
    for (const QString& root : roots) {
        if (path == root)
            return true;
        const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        if (path.startsWith(prefix))
            return true;
    }
    return false;
}

QList<SearchMatch> SearchFileForMatches(const QString& path, const QRegularExpression& regex)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxSearchFileSize || !file.open(QIODevice::ReadOnly))
        return {};
    // Read at the file's size: a buffer of the limit's size would be mapped
    // and faulted in afresh for every file.
    const QByteArray bytes = file.readAll();
    QByteArrayView content(bytes);
    if (content.size() > MaxSearchFileSize || content.first(qMin(content.size(), BinaryProbeSize)).contains('\0'))
        return {};
    // The byte order mark and "\r" are looked for in the bytes, half the size of the text.
    if (content.startsWith("\xEF\xBB\xBF"))
        content = content.sliced(3);
    QString text = QString::fromUtf8(content);
    if (content.contains('\r'))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString fileName = info.fileName();
    // Decoded text holds no broken surrogate pair: it needs no check.
    return SearchText(fileName, fileName, text, regex, true);
}

QList<SearchMatch> SearchTextForMatches(const QString& fileName, const QString& displayName, const QString& text,
                                        const QRegularExpression& regex)
{
    return SearchText(fileName, displayName, text, regex, QStringView(text).isValidUtf16());
}

namespace {

QList<SearchMatch> SearchText(const QString& fileName, const QString& displayName, const QString& text,
                              const QRegularExpression& regex, bool validUtf16)
{
    if (!regex.isValid() || regex.pattern().isEmpty())
        return {};
    LineMatcher matcher(fileName, displayName, text, regex);
    const int size = int(text.size());
    if (!CanScanWholeText(regex)) {
        for (int start = 0; start <= size;)
            start = matcher.MatchLine(start);
        return matcher.hits;
    }
    // One scan of the whole text finds the lines that can hold a hit: a line
    // match is also a match of the scanner there, so every line with hits is
    // touched by a scanner match. Only those lines are matched on their own.
    const QRegularExpression& scanner = WholeTextScanner(regex);
    // The subject is checked once, not again by every scan from a later
    // offset (which would make the scan quadratic in the text's length).
    const auto scanOptions =
        validUtf16 ? QRegularExpression::DontCheckSubjectStringMatchOption : QRegularExpression::NoMatchOption;
    int next = 0; // start of the first line not matched yet
    while (next <= size) {
        const QRegularExpressionMatch found = scanner.match(text, next, QRegularExpression::NormalMatch, scanOptions);
        if (!found.hasMatch()) {
            // ^ in multi-line mode never matches after a line break that ends
            // the text, where a line of its own begins: the empty last line.
            if (next <= size && (size == 0 || text.at(size - 1) == QLatin1Char('\n')))
                matcher.MatchLine(size);
            break;
        }
        const int start = int(found.capturedStart());
        const int last = qMax(start, int(found.capturedEnd()) - 1);
        int line = start == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), start - 1)) + 1;
        line = qMax(line, next);
        while (line <= last && line <= size)
            line = matcher.MatchLine(line);
        next = line;
    }
    return matcher.hits;
}

} // namespace
