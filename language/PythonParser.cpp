#include "language/PythonParser.h"

#include <utility>

#include <QRegularExpression>

namespace {

const QString UnterminatedStringMessage = QStringLiteral("Unterminated String");
const QString ExpectedIndentMessage = QStringLiteral("Expected an indented block");
const QString UnexpectedIndentMessage = QStringLiteral("Unexpected indent");
const QString UnindentMessage = QStringLiteral("Unindent does not match any outer indentation level");
const QString MixedIndentMessage = QStringLiteral("Indent contains both tabs and spaces");
const QString MainName = QStringLiteral("__main__");
const QString AliasFormat = QStringLiteral("%1 = %2");
const QString FromImportFormat = QStringLiteral("%1 (%2)");
const QString StaticMethodDecorator = QStringLiteral("staticmethod");
const QString ClassMethodDecorator = QStringLiteral("classmethod");

// Keyword patterns are matched at the scan position, at the start of a line.
// "[^\S\n]" is white space that stays on the keyword's line.
const QRegularExpression ClassKeyword(QStringLiteral("class[^\\S\\n]+"));
const QRegularExpression DefKeyword(QStringLiteral("def[ \\t]+"));
const QRegularExpression AsyncDefKeyword(QStringLiteral("async[ \\t]+def[ \\t]+"));
const QRegularExpression Name(QStringLiteral("[a-zA-Z0-9_]+"));
const QRegularExpression ImportAsKeyword(QStringLiteral("import[ \\t]+([a-zA-Z0-9_\\.]+)[ \\t]+as[ \\t]+"));
const QRegularExpression ImportKeyword(QStringLiteral("import[ \\t]+"));
const QRegularExpression FromKeyword(QStringLiteral("from[ \\t]+([a-zA-Z0-9_\\.]+)[ \\t]+import[ \\t]+"));
const QRegularExpression MainCondition(QStringLiteral("if[ \\t]+__name__[ \\t]+==[ \\t]+(?:\"__main__\"|'__main__')"));
const QRegularExpression NotModuleName(QStringLiteral("[^a-zA-Z0-9_\\.]"));
const QRegularExpression NotImportItem(QStringLiteral("[^a-zA-Z0-9_\\. ]"));
const QRegularExpression Blanks(QStringLiteral("\\s"));
// Indexed by the parser's bracket kinds.
const QChar Closers[] = {u'}', u')', u']'};

// Columns of an indentation: a tab counts eight.
int IndentWidth(const QString& indent)
{
    int width = 0;
    for (const QChar c : indent)
        width += c == u'\t' ? 8 : 1;
    return width;
}

bool StartsWith(const QString& text, int from, QStringView word)
{
    return QStringView(text).mid(from).startsWith(word);
}

// Whether the word at from stands alone: the text ends with a line break, so
// some character follows it.
bool IsWordAt(const QString& text, int from, QStringView word)
{
    return StartsWith(text, from, word) && text.at(from + word.size()).isSpace();
}

// Whether the run of non-blank characters at from is one of the keywords
// that can only begin a statement, or "async" before "def" ("async" alone
// also begins comprehensions inside brackets).
bool StartsStatement(const QString& text, int from)
{
    static const QStringView keywords[] = {u"class", u"def", u"import", u"from"};
    for (const QStringView word : keywords) {
        if (IsWordAt(text, from, word))
            return true;
    }
    if (!IsWordAt(text, from, u"async"))
        return false;
    int next = from + 5;
    while (text.at(next) == u' ' || text.at(next) == u'\t')
        ++next;
    return IsWordAt(text, next, u"def");
}

} // namespace

void PythonParser::Reset()
{
    BaseParser::Reset();
    decorators.clear();
    indentErrorReported = false;
    mixedIndentWarned = false;
    ResetIndentation();
    atLineStart = false;
    lineStartPos = 0;
    currentIndent.clear();
    lineOpensScope = false;
    for (QList<int>& opened : openedAt)
        opened.clear();
    runSearchFrom = -1;
    runStart = -1;
    runStartsStatement = false;
}

bool PythonParser::IsMel() const { return false; }

bool PythonParser::IsPython() const { return true; }

void PythonParser::Parse(const QString& source, const QString& filePath)
{
    BaseParser::Parse(source, filePath);
    StartLine(true);
    const int length = int(text.size());
    for (; position < length; ++position) {
        // The character of the step stays the one read here even when a
        // reader moves the position.
        const QChar c = text.at(position);
        if (!atLineStart || !ReadLineStart(c))
            ReadCharacter(c);
    }
    // A bracket still open at the end of the text is marked where it was
    // opened: the innermost one of the kind the error names.
    const int kind = OpenKind();
    if (kind >= 0)
        ReportExpected(Closers[kind], openedAt[kind].last(), openedAt[kind].last() + 1);
}

int PythonParser::OpenKind() const
{
    // Braces before parentheses before square brackets, however they nest.
    for (const int kind : {Brace, Paren, Bracket}) {
        if (!openedAt[kind].isEmpty())
            return kind;
    }
    return -1;
}

void PythonParser::StartLine(bool first)
{
    if (braceDepth > 0 || parenDepth > 0 || bracketDepth > 0) {
        // Inside brackets a line continues the statement, unless it begins a
        // new one: then a bracket was left open.
        if (!NextRunStartsStatement(position))
            return;
        ReportExpected(Closers[OpenKind()], position, position);
        braceDepth = 0;
        parenDepth = 0;
        bracketDepth = 0;
        for (QList<int>& opened : openedAt)
            opened.clear();
    }
    atLineStart = true;
    lineStartPos = first ? 0 : position + 1;
    currentIndent.clear();
    lineOpensScope = false;
}

bool PythonParser::ReadLineStart(QChar c)
{
    if (c == u' ' || c == u'\t') {
        currentIndent.append(c);
        return true;
    }
    if (c == u'\n') {
        StartLine(false);
        return true;
    }
    if (!c.isSpace() && c != u'#')
        CheckIndentation();
    switch (c.unicode()) {
    case u'i':
        if (!ReadImport())
            ReadMainBlock();
        break;
    case u'f':
        ReadFromImport();
        break;
    case u'c':
    case u'd':
    case u'a':
        if (c == u'c' ? ReadClass() : ReadFunction()) {
            decorators.clear();
            atLineStart = false;
            return true;
        }
        break;
    case u'@':
        ReadDecorator();
        return true;
    default:
        break;
    }
    atLineStart = false;
    decorators.clear();
    return false;
}

void PythonParser::ReadCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
        StartLine(false);
        break;
    case u':':
        if (braceDepth == 0 && parenDepth == 0 && bracketDepth == 0)
            ReadBlockColon();
        break;
    case u'{':
        OpenBracket(Brace, braceDepth);
        break;
    case u'[':
        OpenBracket(Bracket, bracketDepth);
        break;
    case u'(':
        OpenBracket(Paren, parenDepth);
        break;
    case u'}':
        CloseBracket(Brace, braceDepth);
        break;
    case u']':
        CloseBracket(Bracket, bracketDepth);
        break;
    case u')':
        CloseBracket(Paren, parenDepth);
        break;
    case u'\\':
        // Outside strings and comments a backslash before the line break
        // continues the statement on the next line, as an open bracket does:
        // the line break is passed over. Two backslashes are taken as a pair.
        if (text.at(position + 1) == u'\n' || text.at(position + 1) == u'\\')
            ++position;
        break;
    case u'"':
    case u'\'':
        ReadString(c);
        break;
    case u'#':
        ReadComment();
        break;
    default:
        break;
    }
}

void PythonParser::CheckIndentation()
{
    if (!indentStack.isEmpty()) {
        const int width = IndentWidth(currentIndent);
        const int topWidth = IndentWidth(indentStack.last());
        if (expectIndent) {
            expectIndent = false;
            if (width > topWidth) {
                indentStack.append(currentIndent);
                blockLevels.append(blockLevels.last() + (expectScope ? 1 : 0));
            } else {
                ReportIndentError(ExpectedIndentMessage);
            }
        } else if (width > topWidth) {
            ReportIndentError(UnexpectedIndentMessage);
        } else {
            while (!indentStack.isEmpty() && indentStack.last() != currentIndent) {
                indentStack.removeLast();
                blockLevels.removeLast();
            }
            if (indentStack.isEmpty()) {
                ReportIndentError(UnindentMessage);
                mixedIndentWarned = true;
                indentStack.append(QString());
                blockLevels.append(0);
            }
        }
    }
    if (!mixedIndentWarned && currentIndent.contains(u'\t') && currentIndent.contains(u' ')) {
        AddWarning(MixedIndentMessage, lineStartPos, position);
        mixedIndentWarned = true;
    }
    atLineStart = false;
}

void PythonParser::ReportIndentError(const QString& message)
{
    if (!indentErrorReported)
        AddError(message, lineStartPos, position);
    indentErrorReported = true;
}

void PythonParser::ResetIndentation()
{
    indentStack = {QString()};
    blockLevels = {0};
    expectIndent = false;
    expectScope = false;
}

int PythonParser::Level() const { return blockLevels.isEmpty() ? 0 : blockLevels.last(); }

// The name after "class", "def" or "async def" at the scan position: its start, and its
// length or -1 when the keyword or name is not there.
int PythonParser::DefinedNameAt(const char16_t* word, const QRegularExpression& keyword, int& nameStart) const
{
    if (!StartsWith(text, position, word))
        return -1;
    const int keywordLength = MatchLengthAt(keyword, position);
    if (keywordLength < 0)
        return -1;
    nameStart = position + keywordLength;
    return MatchLengthAt(Name, nameStart);
}

// Adds the definition's symbol and moves the scan to the name's last character.
void PythonParser::AddDefinition(int nameStart, int nameLength, OutlineSymbolKind kind)
{
    if (currentIndent.isEmpty())
        ResetIndentation();
    AddSymbol(text.mid(nameStart, nameLength), kind, nameStart, Level());
    lineOpensScope = true;
    position = nameStart + nameLength - 1;
}

bool PythonParser::ReadClass()
{
    int nameStart = 0;
    const int nameLength = DefinedNameAt(u"class", ClassKeyword, nameStart);
    if (nameLength < 0)
        return false;
    AddDefinition(nameStart, nameLength, SymbolPythonClass);
    return true;
}

bool PythonParser::ReadFunction()
{
    int nameStart = 0;
    int nameLength = DefinedNameAt(u"def", DefKeyword, nameStart);
    if (nameLength < 0)
        nameLength = DefinedNameAt(u"async", AsyncDefKeyword, nameStart);
    if (nameLength < 0)
        return false;
    // The decorator nearest the "def" decides; only a bare name counts.
    OutlineSymbolKind kind = SymbolPythonFunction;
    for (const QString& decorator : std::as_const(decorators)) {
        if (decorator == StaticMethodDecorator)
            kind = SymbolPythonStaticMethod;
        else if (decorator == ClassMethodDecorator)
            kind = SymbolPythonClassMethod;
    }
    AddDefinition(nameStart, nameLength, kind);
    return true;
}

bool PythonParser::ReadImport()
{
    if (!StartsWith(text, position, u"import"))
        return false;
    const int lineEnd = int(text.indexOf(u'\n', position));
    const QRegularExpressionMatch aliased = MatchAt(ImportAsKeyword, position);
    if (aliased.hasMatch()) {
        const int aliasStart = int(aliased.capturedEnd(0));
        QString alias = text.mid(aliasStart, lineEnd - aliasStart);
        alias = alias.left(alias.indexOf(u'#')).trimmed();
        if (alias.contains(NotModuleName))
            return false;
        AddSymbol(AliasFormat.arg(alias, aliased.captured(1)), SymbolPythonImportAs, aliasStart, Level());
        // The rest of the line is scanned, so its comment is read.
        position = aliasStart - 1;
        return true;
    }
    const int keywordLength = MatchLengthAt(ImportKeyword, position);
    if (keywordLength < 0)
        return false;
    const int listStart = position + keywordLength;
    const QList<ListItem> items = ImportList(listStart, lineEnd);
    for (const ListItem& item : items) {
        if (item.name.contains(NotModuleName))
            return false;
    }
    for (const ListItem& item : items)
        AddSymbol(item.name, SymbolPythonImport, item.position, Level());
    position = listStart - 1;
    return true;
}

void PythonParser::ReadFromImport()
{
    if (!StartsWith(text, position, u"from"))
        return;
    const QRegularExpressionMatch match = MatchAt(FromKeyword, position);
    if (!match.hasMatch())
        return;
    const QString module = match.captured(1);
    const int listStart = int(match.capturedEnd(0));
    const int lineEnd = int(text.indexOf(u'\n', position));
    // The list is scanned afterwards like any code, so that the brackets of
    // a parenthesised list are counted and its comment is read.
    position = listStart - 1;
    const QList<ListItem> items = ImportList(listStart, lineEnd);
    for (const ListItem& item : items) {
        if (item.name != u"*" && item.name.contains(NotImportItem))
            return;
    }
    for (const ListItem& item : items) {
        const QStringList pieces = item.name.split(Blanks, Qt::SkipEmptyParts);
        if (pieces.size() == 1) {
            AddSymbol(FromImportFormat.arg(item.name, module), SymbolPythonFromImport, item.position, Level());
        } else if (pieces.size() == 3 && pieces.at(1) == u"as") {
            const QString& alias = pieces.at(2);
            AddSymbol(FromImportFormat.arg(AliasFormat.arg(alias, pieces.at(0)), module), SymbolPythonFromImport,
                      item.position + int(item.name.size() - alias.size()), Level());
        }
    }
}

void PythonParser::ReadMainBlock()
{
    if (!StartsWith(text, position, u"if"))
        return;
    const int length = MatchLengthAt(MainCondition, position);
    if (length < 0)
        return;
    if (currentIndent.isEmpty())
        ResetIndentation();
    // The name sits inside the quotes that end the match.
    AddSymbol(MainName, SymbolPythonMain, position + length - 9, Level());
    lineOpensScope = true;
    position += length - 1;
}

void PythonParser::ReadDecorator()
{
    const int lineEnd = int(text.indexOf(u'\n', position));
    decorators.append(text.mid(position + 1, lineEnd - position - 1));
    // The rest of the line is scanned like code: a decorator's arguments may
    // open brackets that continue on the next lines.
    atLineStart = false;
}

void PythonParser::ReadBlockColon()
{
    int next = position + 1;
    while (text.at(next) == u' ' || text.at(next) == u'\t')
        ++next;
    if (text.at(next) != u'\n' && text.at(next) != u'#')
        return;
    expectIndent = true;
    expectScope = lineOpensScope;
    position = next;
    if (text.at(next) == u'#')
        ReadComment();
    else
        StartLine(false);
}

void PythonParser::ReadString(QChar quote)
{
    const int start = position;
    if (StartsWith(text, position, QString(3, quote))) {
        ReadTripleQuoted(quote);
        return;
    }
    const QuotedEnd quoted = ReadQuoted(quote, start);
    if (!quoted.closed)
        AddError(UnterminatedStringMessage, start, quoted.end);
    // An unclosed string also takes its line break, so the next line goes on
    // with the statement.
    position = quoted.end;
}

void PythonParser::ReadTripleQuoted(QChar quote)
{
    const QString delimiter(3, quote);
    const int start = position;
    int close = int(text.indexOf(delimiter, start + 3));
    while (close >= 0 && IsEscaped(close, start))
        close = int(text.indexOf(delimiter, close + 1));
    SkipNoted(start, close, 3);
}

void PythonParser::ReadComment()
{
    SkipNoted(position, int(text.indexOf(u'\n', position + 1)), 1);
    StartLine(false);
}

void PythonParser::OpenBracket(int kind, int& depth)
{
    ++depth;
    openedAt[kind].append(position);
}

void PythonParser::CloseBracket(int kind, int& depth)
{
    if (depth == 0) {
        ReportUnexpected(Closers[kind], position, position + 1);
        return;
    }
    --depth;
    openedAt[kind].removeLast();
}

QList<PythonParser::ListItem> PythonParser::ImportList(int from, int lineEnd) const
{
    // Searches stay inside the line, so that long files of imports are read
    // in one pass.
    const QStringView line = QStringView(text).mid(from, lineEnd - from);
    const int comment = int(line.indexOf(u'#'));
    const int end = comment >= 0 ? from + comment : lineEnd;
    QList<ListItem> items;
    for (int partStart = from; partStart <= end;) {
        const int comma = int(QStringView(text).mid(partStart, end - partStart).indexOf(u','));
        const int partEnd = comma >= 0 ? partStart + comma : end;
        int first = partStart;
        while (first < partEnd && text.at(first).isSpace())
            ++first;
        int last = partEnd;
        while (last > first && text.at(last - 1).isSpace())
            --last;
        if (last > first)
            items.append({text.mid(first, last - first), first});
        partStart = partEnd + 1;
    }
    return items;
}

bool PythonParser::NextRunStartsStatement(int from)
{
    const bool known = runSearchFrom >= 0 && from >= runSearchFrom && (runStart < 0 || from <= runStart);
    if (!known) {
        runSearchFrom = from;
        runStart = NextNonSpace(from);
        runStartsStatement = runStart >= 0 && StartsStatement(text, runStart);
    }
    return runStartsStatement;
}
