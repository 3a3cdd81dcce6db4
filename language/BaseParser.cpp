#include "language/BaseParser.h"

#include <QRegularExpression>

namespace {

const QString TodoMessage = QStringLiteral("TODO:");
const QString ExpectedMessage = QStringLiteral("Expected a '%1'");
const QString UnexpectedMessage = QStringLiteral("Unexpected '%1'");
const QRegularExpression TodoWord(QStringLiteral("\\bTODO\\b"));

// The scanned text has the characters of the editor's document, where "\r\n"
// and a lone "\r" are one line break each: each becomes one "\n". The line
// and paragraph separators U+2028 and U+2029 are the text's own characters,
// which no interpreter takes for a line break. A final "\n" makes every line
// end with a break. Unpaired surrogates become U+FFFD, which keeps positions and
// makes the text valid UTF-16, so that matches may skip the validity check of
// the subject: that check reads the whole rest of the text on every match and
// would make the scan quadratic.
QString ScanText(const QString& source)
{
    const qsizetype length = source.size();
    QString scanned(length + 1, Qt::Uninitialized);
    const QChar* in = source.constData();
    QChar* const begin = scanned.data();
    QChar* out = begin;
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = in[i];
        if (c == u'\r') {
            if (i + 1 < length && in[i + 1] == u'\n')
                continue;
            *out++ = u'\n';
        } else if (!c.isSurrogate()) {
            *out++ = c;
        } else if (c.isHighSurrogate() && i + 1 < length && in[i + 1].isLowSurrogate()) {
            *out++ = c;
            *out++ = in[++i];
        } else {
            *out++ = QChar::ReplacementCharacter;
        }
    }
    *out++ = u'\n';
    scanned.truncate(out - begin);
    return scanned;
}

} // namespace

void BaseParser::Reset()
{
    symbols.clear();
    errors.clear();
    warnings.clear();
    todos.clear();
    parenDepth = 0;
    braceDepth = 0;
    bracketDepth = 0;
    errorReported = false;
}

void BaseParser::Parse(const QString& source, const QString& filePath)
{
    Reset();
    text = ScanText(source);
    position = 0;
    path = filePath;
}

bool BaseParser::IsMel() const { return false; }

bool BaseParser::IsPython() const { return false; }

void BaseParser::AddError(const QString& message, int start, int end) { errors.append({message, start, end, -1, -1}); }

QList<CodeEditorIssue> BaseParser::GetErrors() const { return errors; }

QList<CodeEditorIssue> BaseParser::GetWarnings() const { return warnings; }

QList<CodeEditorIssue> BaseParser::GetTodos() const { return todos; }

QList<OutlineSymbol> BaseParser::GetSymbols() const { return symbols; }

QString BaseParser::GetFilePath() const { return path; }

void BaseParser::AddWarning(const QString& message, int start, int end)
{
    warnings.append({message, start, end, -1, -1});
}

void BaseParser::AddTodo(const QString& message, int start, int end) { todos.append({message, start, end, -1, -1}); }

void BaseParser::AddSymbol(const QString& name, OutlineSymbolKind kind, int at, int level)
{
    symbols.append({name, kind, at, level});
}

void BaseParser::ReportExpected(QChar ch, int start, int end)
{
    if (errorReported)
        return;
    AddError(ExpectedMessage.arg(ch), start, end);
    errorReported = true;
}

void BaseParser::ReportUnexpected(QChar ch, int start, int end)
{
    if (errorReported)
        return;
    AddError(UnexpectedMessage.arg(ch), start, end);
    errorReported = true;
}

QRegularExpressionMatch BaseParser::MatchAt(const QRegularExpression& pattern, int from) const
{
    return pattern.match(text, from, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption
                             | QRegularExpression::DontCheckSubjectStringMatchOption);
}

int BaseParser::MatchLengthAt(const QRegularExpression& pattern, int from) const
{
    const QRegularExpressionMatch match = MatchAt(pattern, from);
    return match.hasMatch() ? int(match.capturedLength()) : -1;
}

int BaseParser::NextNonSpace(int from) const
{
    const int length = int(text.size());
    for (int i = from; i < length; ++i) {
        if (!text.at(i).isSpace())
            return i;
    }
    return -1;
}

bool BaseParser::IsEscaped(int at, int floor) const
{
    int run = 0;
    for (int i = at - 1; i > floor && text.at(i) == u'\\'; --i)
        ++run;
    return run % 2 == 1;
}

BaseParser::QuotedEnd BaseParser::ReadQuoted(QChar quote, int from) const
{
    const int length = int(text.size());
    for (;;) {
        // The first quote or line break decides; looking no further keeps the
        // scan linear on long lines of unclosed strings.
        int i = from + 1;
        while (i < length && text.at(i) != quote && text.at(i) != u'\n')
            ++i;
        if (i < length && text.at(i) == quote) {
            if (!IsEscaped(i, from))
                return {i, true};
        } else if (i >= length - 1 || !IsEscaped(i, from)) {
            return {qMin(i, length - 1), false};
        }
        from = i;
    }
}

void BaseParser::NoteTodo(int start, int end)
{
    const QStringView span = QStringView(text).mid(start, end - start);
    if (!span.contains(u"TODO"))
        return;
    const QRegularExpressionMatch match =
        TodoWord.match(span, 0, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
    if (match.hasMatch())
        AddTodo(TodoMessage, start, end);
}

void BaseParser::SkipNoted(int start, int close, int closerLength)
{
    const int end = close >= 0 ? close : int(text.size()) - 1;
    NoteTodo(start, end);
    position = close >= 0 ? close + closerLength - 1 : end;
}
