#include "language/Highlighter.h"

#include <QRegularExpressionMatchIterator>
#include <QTextDocument>
#include <limits>

#include "config/ColorScheme.h"
#include "editor/CodeEditorBlockData.h"

namespace {
// Fetched by the first highlighter ever built and shared by all.
const QTextCharFormat* WhitespaceFormat = nullptr;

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

bool EscapedByBackslashes(const QString& text, int position)
{
    int count = 0;
    while (position - count - 1 >= 0 && text[position - count - 1] == QLatin1Char('\\'))
        ++count;
    return count % 2 == 1;
}

bool EndsAtLine(const MultiLineRule& rule) { return rule.end.pattern() == QLatin1String("$"); }
} // namespace

Highlighter::Highlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    if (!WhitespaceFormat)
        WhitespaceFormat = GetCodeEditorFormatRef(QStringLiteral("whitespaces"));
}

QRegularExpression Highlighter::Pattern(const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern));
}

const QTextCharFormat* Highlighter::Format(const char* key) { return GetCodeEditorFormatRef(QString::fromLatin1(key)); }

QString Highlighter::SearchableText(const QString& text)
{
    const QChar* data = text.constData();
    const int length = text.length();
    QString valid;
    for (int i = 0; i < length; ++i) {
        if (data[i].isHighSurrogate() && i + 1 < length && data[i + 1].isLowSurrogate()) {
            ++i;
        } else if (data[i].isSurrogate()) {
            if (valid.isNull())
                valid = text;
            valid[i] = QChar::ReplacementCharacter;
        }
    }
    return valid.isNull() ? text : valid;
}

QString Highlighter::KeyView(const QString& text, int start, int length)
{
    return QString::fromRawData(text.constData() + start, length);
}

QRegularExpression::MatchOptions Highlighter::LineMatchOptions(const QString& text) const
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

CodeEditorBlockData* Highlighter::BlockData() const
{
    return static_cast<CodeEditorBlockData*>(currentBlockUserData());
}

void Highlighter::highlightBlock(const QString& text)
{
    const QString line = SearchableText(text);
    ResetBlock();
    HighlightPreRules(line);
    HighlightBuiltins(line);
    HighlightKeywords(line);
    HighlightRules(line);
    HighlightMultiLineRules(line);
    HighlightWhitespace(line);
}

void Highlighter::HighlightPreRules(const QString& text) { ApplyRules(preRules, text); }

void Highlighter::HighlightKeywords(const QString&) {}

void Highlighter::HighlightBuiltins(const QString&) {}

void Highlighter::HighlightRules(const QString& text) { ApplyRules(rules, text); }

void Highlighter::ApplyRules(const QList<HighlightRule>& list, const QString& text)
{
    for (const HighlightRule& rule : list) {
        QRegularExpressionMatchIterator it = rule.pattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            setFormat(match.capturedStart(), match.capturedLength(), *rule.format);
        }
    }
}

void Highlighter::ResetBlock()
{
    setCurrentBlockState(-1);
    if (auto* data = dynamic_cast<CodeEditorBlockData*>(currentBlockUserData()))
        data->Reset();
    else
        setCurrentBlockUserData(new CodeEditorBlockData);
}

void Highlighter::UpdateBlockIndentation(const QString& text)
{
    int i = 0;
    while (i < text.length() && IsBlank(text[i]))
        ++i;
    CodeEditorBlockData* data = BlockData();
    data->SetIndentation(text.left(i));
    data->SetBlank(text.trimmed().isEmpty());
}

void Highlighter::HighlightWhitespace(const QString& text)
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

int Highlighter::FindFirstMultiLineStart(const QString& text, int& from)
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
        if (cache.position >= 0 && (best < 0 || cache.position < bestPosition)) {
            best = i;
            bestPosition = cache.position;
        }
    }
    from = bestPosition;
    return best;
}

void Highlighter::ProcessCode(const QString& text, int start, int end)
{
    if (end < 0)
        end = text.length() - 1;
    CodeEditorBlockData* data = BlockData();
    for (int i = start; i <= end; ++i)
        if (IsBracket(text[i]))
            data->AddBracket(text[i], i);
}

void Highlighter::HighlightMultiLineRules(const QString& text)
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
    if (previous >= 0 && previous < multiLineRules.size()) {
        ruleIndex = previous;
    } else {
        const int index = FindFirstMultiLineStart(text, s);
        if (index < 0) {
            ProcessCode(text, 0, -1);
        } else {
            if (s > 0)
                ProcessCode(text, 0, s - 1);
            openRegion(index, s);
        }
    }

    while (s >= 0 && ruleIndex >= 0) {
        const MultiLineRule& rule = multiLineRules[ruleIndex];
        int regionLength = 0;
        for (;;) {
            const QRegularExpressionMatch match =
                rule.end.match(text, s + offset, QRegularExpression::NormalMatch, matchOptions);
            if (!match.hasMatch()) {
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
                offset = m - s + 1;
                continue;
            }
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
        const MultiLineRule* open = state >= 0 ? &multiLineRules[state] : nullptr;
        data->AddStringOrCommentRange(length - 1, length);
        if (lineEnd || open->lineComment)
            data->AddLineCommentRange(length - 1, length);
        else if (open->blockComment)
            data->AddBlockCommentRange(length - 1, length);
    }
    UpdateBlockIndentation(text);
}

#include "moc_Highlighter.cpp"
