#include "language/PythonAutoCompleter.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include <QListView>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextDocument>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {

// The parser takes this name for the cursor's place and never offers the two
// dummy names.
const QString DefMarker = QStringLiteral("def __tedefloc__(__tolvane_lctr_mrrw__): pass");
const QString ClassMarker = QStringLiteral("class __teclsloc__(__tolvane_lctr_mrrw__): pass");
const QString AssignmentMarker = QStringLiteral("__tolvane_lctr_mrrw__ = None");

// Headers under the cursor whose test becomes the marker; other headers stay.
struct HeaderMarker {
    const char* pattern;
    const char* marker;
};
const HeaderMarker HeaderMarkers[] = {
    {"^(for|while)[ \\t]", "while __tolvane_lctr_mrrw__:"},
    {"^(if)[ \\t]", "if __tolvane_lctr_mrrw__:"},
    {"^(elif)[ \\t]", "elif __tolvane_lctr_mrrw__:"},
};

// The walk up from the cursor's line stops at a gathered line that begins so;
// the walk down stops before a line that begins so, and takes the lines that
// end with one of the closing characters (the rest of a call or a display).
const char* const WalkUpStops[] = {"def ", "class ", "return ", "while ", "for ", "if ", "elif "};
const char* const WalkDownStops[] = {"def ", "class ", "return ", "while ",  "for ", "if ",   "elif ",
                                     "try:", "try ",   "except:", "except ", "'''",  "\"\"\""};
const char WalkDownEnds[] = {',', ']', '}', ')'};

// Headers that get " pass" when nothing indented follows them.
const char* const BodiedHeaders[] = {"def", "if", "elif", "for", "while", "with", "class"};

// try blocks whose handlers the rewrite may have cut still parse as ifs.
struct Rewrite {
    const char* pattern;
    const char* replacement;
};
const Rewrite TryRewrites[] = {
    {"\\btry\\b[ \\t]*:", "if True:"},
    {"\\bexcept\\b[a-zA-Z0-9_()., \\t]*:", "if False:"},
    {"\\bfinally\\b[ \\t]*:", "if True:"},
};

template <size_t N>
bool StartsWithAny(const QString& text, const char* const (&starts)[N])
{
    for (const char* start : starts) {
        if (text.startsWith(QLatin1String(start)))
            return true;
    }
    return false;
}

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString LeadingBlanks(const QString& text)
{
    int count = 0;
    while (count < text.length() && IsBlank(text[count]))
        ++count;
    return text.left(count);
}

bool MixesSpacesAndTabs(const QString& blanks)
{
    return blanks.contains(QLatin1Char(' ')) && blanks.contains(QLatin1Char('\t'));
}

// The text before the first '#', trimmed.
QString CodePart(const QString& line)
{
    const int hash = line.indexOf(QLatin1Char('#'));
    return (hash < 0 ? line : line.left(hash)).trimmed();
}

// For each line, whether it begins a logical line: not inside brackets, a
// string or a comment's line, and not after a line ending in a backslash.
// Only such a line can be a block header.
QVector<bool> LogicalLineStarts(const QStringList& lines)
{
    QVector<bool> starts(lines.size(), false);
    int depth = 0;
    QChar quote; // the open string's quote, null outside strings
    bool triple = false;
    bool continued = false;
    for (int index = 0; index < lines.size(); ++index) {
        starts[index] = depth == 0 && quote.isNull() && !continued;
        continued = false;
        const QString& line = lines[index];
        const int length = line.length();
        for (int i = 0; i < length; ++i) {
            const QChar c = line[i];
            if (!quote.isNull()) {
                if (c == QLatin1Char('\\')) {
                    if (i + 1 == length)
                        continued = !triple; // a one-line string continued
                    ++i;
                } else if (c == quote
                           && (!triple || (i + 2 < length && line[i + 1] == quote && line[i + 2] == quote))) {
                    i += triple ? 2 : 0;
                    quote = QChar();
                }
                continue;
            }
            if (c == QLatin1Char('#'))
                break;
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
                triple = i + 2 < length && line[i + 1] == c && line[i + 2] == c;
                i += triple ? 2 : 0;
            } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
                ++depth;
            } else if ((c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) && depth > 0) {
                --depth;
            } else if (c == QLatin1Char('\\') && i + 1 == length) {
                continued = true;
            }
        }
        // A one-line string left open ends with its line (the text does not
        // parse there anyway) unless a backslash continues it.
        if (!quote.isNull() && !triple && !continued)
            quote = QChar();
    }
    return starts;
}

// Appends " pass" to every block header that nothing indented follows, so that
// the rewritten text parses; headers whose indentation mixes spaces and tabs
// are left alone.
void CompleteBodilessHeaders(QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const QVector<bool> starts = LogicalLineStarts(lines);
    const QString pass = QStringLiteral(" pass");
    for (int index = 0; index + 1 < lines.size(); ++index) {
        const QString trimmed = lines[index].trimmed();
        if (!starts[index] || !trimmed.endsWith(QLatin1Char(':')) || !StartsWithAny(trimmed, BodiedHeaders))
            continue;
        int next = index + 1;
        while (next < lines.size()
               && (lines[next].trimmed().isEmpty() || lines[next].trimmed().startsWith(QLatin1Char('#'))))
            ++next;
        if (next == lines.size())
            continue;
        const QString headerIndent = LeadingBlanks(lines[index]);
        const QString& body = lines[next];
        if (body.startsWith(headerIndent) && body.length() > headerIndent.length()
            && IsBlank(body[headerIndent.length()]))
            continue;
        if (MixesSpacesAndTabs(headerIndent) || MixesSpacesAndTabs(LeadingBlanks(body)))
            continue;
        lines[index] += pass;
    }
    if (starts.last() && lines.last().trimmed().endsWith(QLatin1Char(':')))
        lines.last() += pass;
}

// The document rewritten for the parser, and whether the cursor stands in a
// def or class header (the parser then offers the names of a signature).
struct ParserSource {
    QString text;
    bool signatureMode = false;
};

ParserSource RewriteDocument(const QTextCursor& cursor, const QString& importStatement)
{
    ParserSource source;
    // Text blocks, not layout lines: word wrap must not cut the statement.
    const QTextBlock line = cursor.block();
    const QString lineText = line.text();
    int statementStart = line.position();
    int statementEnd = line.position() + lineText.length();
    QString indent = LeadingBlanks(lineText);
    if (indent.length() == lineText.length())
        indent = lineText.left(cursor.positionInBlock());

    // Up over blank and comment lines and the lines of a call before it.
    int linesAbove = 0;
    for (QTextBlock above = line.previous(); above.isValid(); above = above.previous()) {
        const QString text = above.text();
        const QString code = CodePart(text);
        const bool continues = code.endsWith(QLatin1Char(','));
        if (!code.isEmpty() && !continues)
            break;
        if (continues)
            indent = LeadingBlanks(text);
        statementStart -= text.length() + 1;
        ++linesAbove;
        if (StartsWithAny(code, WalkUpStops))
            break;
    }

    // Down over the rest of a call or display.
    int linesBelow = 0;
    for (QTextBlock below = line.next(); below.isValid(); below = below.next()) {
        const QString text = below.text();
        const QString code = CodePart(text);
        if (StartsWithAny(code, WalkDownStops))
            break;
        const bool closes = !code.isEmpty()
                            && std::find(std::begin(WalkDownEnds), std::end(WalkDownEnds), code.back().toLatin1())
                                   != std::end(WalkDownEnds);
        if (!text.isEmpty() && !code.isEmpty() && !closes)
            break;
        statementEnd += text.length() + 1;
        ++linesBelow;
    }

    // The statement is replaced in the text as the document holds it; the
    // trailing white space goes only afterwards, or a cursor on an indented
    // last line would stand beyond the text and its marker be lost.
    QString v = cursor.document()->toPlainText();
    const QString region = v.mid(statementStart, statementEnd - statementStart);
    const QString statement = region.trimmed();
    const QString newlines(linesAbove + linesBelow, QLatin1Char('\n'));
    const auto replaceStatement = [&](const QString& replacement) {
        v.replace(statementStart, statementEnd - statementStart, replacement);
        return replacement.length();
    };

    int cut = -1;
    if (statement.startsWith(QLatin1String("def"))) {
        cut = statementStart + replaceStatement(indent + DefMarker + newlines);
        source.signatureMode = true;
    } else if (QRegularExpression(QStringLiteral("^class[ \\t]")).match(statement).hasMatch()) {
        cut = statementStart + replaceStatement(indent + ClassMarker + newlines);
        source.signatureMode = true;
    } else {
        int placedEnd = 0; // where the statement, or what replaced it, ends
        if (statement.endsWith(QLatin1Char(':'))) {
            // A header left in place ends where its trimmed text ends.
            placedEnd = statementStart + int(region.indexOf(statement)) + statement.length();
            for (const HeaderMarker& header : HeaderMarkers) {
                if (QRegularExpression(QLatin1String(header.pattern)).match(statement).hasMatch()) {
                    placedEnd = statementStart + replaceStatement(indent + QLatin1String(header.marker) + newlines);
                    break;
                }
            }
        } else if (!statement.contains(QLatin1Char(';'))) {
            placedEnd = statementStart + replaceStatement(indent + AssignmentMarker + newlines);
        } else {
            const QString kept = statement.left(statement.lastIndexOf(QLatin1Char(';')) + 1);
            placedEnd =
                statementStart + replaceStatement(indent + kept + AssignmentMarker + QLatin1Char(';') + newlines);
        }
        // Below a module-level statement nothing of the document is needed.
        if (indent.isEmpty())
            cut = placedEnd;
    }
    if (cut >= 0)
        v.truncate(cut);
    static const QRegularExpression trailingWhiteSpace(QStringLiteral("\\s*$"));
    v.remove(trailingWhiteSpace);

    QStringList lines = v.split(QLatin1Char('\n'));
    CompleteBodilessHeaders(lines);
    v = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    for (const QString& statementText : AcceptedForcedImports)
        v += statementText + QLatin1Char('\n');
    if (!importStatement.isEmpty())
        v += importStatement + QLatin1Char('\n');

    for (const Rewrite& rewrite : TryRewrites)
        v.replace(QRegularExpression(QLatin1String(rewrite.pattern)), QLatin1String(rewrite.replacement));
    source.text = v;
    return source;
}

const QRegularExpression& WordCharacterBefore()
{
    static const QRegularExpression expression(QStringLiteral("[a-zA-Z0-9_\\.]"));
    return expression;
}

const QRegularExpression& PunctuationAt()
{
    static const QRegularExpression expression(QStringLiteral("[^a-zA-Z0-9_\\s]"));
    return expression;
}

// The module named by an import's dotted token: without its last part, which
// is being typed. Empty optional while the first name is still typed.
std::optional<QString> ImportedModule(const QString& token)
{
    if (token.endsWith(QLatin1Char('.')))
        return token.chopped(1);
    QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return std::nullopt;
    parts.removeLast();
    return parts.join(QLatin1Char('.'));
}

// Keys are never reused, so a new editor never meets another's kept text.
qint64 NextDocumentKey()
{
    static qint64 last = 0;
    return ++last;
}

} // namespace

PythonAutoCompleter::PythonAutoCompleter(QWidget* parent) : AutoCompleter(parent), document(NextDocumentKey()) {}

void PythonAutoCompleter::InitializeModel()
{
    if (model)
        return;
    itemModel = new QStandardItemModel(this);
    // The proxy only filters: the rows keep the parser's order.
    auto* proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(itemModel);
    SetModel(proxy);
}

Qt::CaseSensitivity PythonAutoCompleter::FilterCaseSensitivity() const { return Qt::CaseInsensitive; }

bool PythonAutoCompleter::ExtractPrefix(QTextCursor cursor)
{
    objectName.clear();
    importStatement.clear();
    importContext = false;

    const QTextDocument* document = cursor.document();
    const int start = cursor.position();
    const QString before(document->characterAt(start - 1));
    const QString at(document->characterAt(start));
    const bool dotBefore = before == QLatin1String(".");
    if (WordCharacterBefore().match(before).hasMatch() && PunctuationAt().match(at).hasMatch()) {
        if (!dotBefore)
            cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
    } else if (!(dotBefore && (at == QLatin1String(" ") || at == QLatin1String("\t")))) {
        cursor.movePosition(QTextCursor::StartOfWord, QTextCursor::KeepAnchor);
    }
    prefix = cursor.selectedText();
    if (!QRegularExpression(QStringLiteral("^(%1)").arg(prefix)).isValid())
        prefix.clear();

    const int prefixStart = cursor.position();
    const bool afterDot = prefixStart > 0 && document->characterAt(prefixStart - 1) == QLatin1Char('.');

    // The line as a text block: word wrap must not change what is completed.
    const QTextBlock block = document->findBlock(start);
    const QString lineToCursor = block.text().left(start - block.position());
    static const QRegularExpression blanks(QStringLiteral("[ \\t]"));
    const QStringList tokens = lineToCursor.split(blanks, Qt::SkipEmptyParts);
    const bool blankBeforeCursor = !lineToCursor.isEmpty() && IsBlank(lineToCursor.back());

    const auto completeModule = [this](const QString& module) {
        objectName = module;
        importStatement = QStringLiteral("import ") + objectName;
        importContext = true;
    };
    if (tokens.size() >= 2 && tokens[0] == QLatin1String("from")) {
        if (tokens.size() == 2 && !blankBeforeCursor) {
            const std::optional<QString> module = ImportedModule(tokens[1]);
            if (!module) {
                importContext = true;
                return false;
            }
            completeModule(*module);
        } else if ((tokens.size() == 3 || (tokens.size() == 4 && !blankBeforeCursor))
                   && tokens[2] == QLatin1String("import")) {
            completeModule(tokens[1]);
        }
    } else if (tokens.size() == 2 && tokens[0] == QLatin1String("import")) {
        const std::optional<QString> module = ImportedModule(tokens[1]);
        if (!module) {
            importContext = true;
            return false;
        }
        if (!module->isEmpty())
            completeModule(*module);
    } else {
        static const QRegularExpression separators(QStringLiteral("[^a-zA-Z0-9_\\.]"));
        const QString linePart = block.text().left(qMax(0, prefixStart - block.position()));
        const QStringList parts = linePart.split(separators, Qt::SkipEmptyParts);
        if (!parts.isEmpty() && afterDot && parts.last().endsWith(QLatin1Char('.')))
            objectName = parts.last().chopped(1);
    }
    return !prefix.isEmpty() || !objectName.isEmpty();
}

void PythonAutoCompleter::UpdateCompletion(QTextCursor cursor, QRect popupRect, bool acceptIfSingle)
{
    if (isVisible()) {
        if (!ExtractPrefix(cursor)) {
            hide();
            return;
        }
        const int position = cursor.position();
        if (importContext && prefix.isEmpty() && position != startPosition
            && cursor.document()->characterAt(position - 1) != QLatin1Char('.')) {
            hide();
            return;
        }
        // A new object or module has just been typed; letters only refilter.
        if (prefix.isEmpty())
            BuildCandidates(cursor);
        RefreshVisiblePopup();
        return;
    }
    // With nothing before the cursor the list holds every name visible
    // there; while a first module name is typed nothing opens.
    if (!ExtractPrefix(cursor) && importContext)
        return;
    startPosition = cursor.position() - prefix.length();
    BuildCandidates(cursor);
    OpenHiddenPopup(popupRect, acceptIfSingle);
}

void PythonAutoCompleter::BuildCandidates(QTextCursor cursor)
{
    itemModel->clear();
    const ParserSource source = RewriteDocument(cursor, importStatement);
    PythonCompletionSettings settings;
    settings.includeKeywords = Settings.pythonIncludeKeywords;
    settings.includeBuiltins = Settings.pythonIncludeBuiltins;
    settings.nativeMayaAutoCompleteFallback = Settings.pythonNativeMayaAutoCompleteFallback;
    QStringList names;
    ParsePythonSource(document, source.text, objectName, names, source.signatureMode, settings);
    if (names.isEmpty())
        return;
    QList<QStandardItem*> items;
    items.reserve(names.size());
    for (const QString& name : names)
        items.append(new QStandardItem(name));
    itemModel->appendColumn(items);
}

#include "moc_PythonAutoCompleter.cpp"
