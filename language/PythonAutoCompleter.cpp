#include "language/PythonAutoCompleter.h"

#include <optional>

#include <QListView>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextDocument>

#include "config/Settings.h"
#include "language/Blank.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {

// Changes of fewer lines are left to the next request, which parses them at
// little cost; a text seen for the first time is parsed ahead whatever its
// length, in slices between events.
constexpr int PreparedChangeLines = 50;
// What a request may parse and visit itself while the parse ahead is under
// way: about two of its slices.
constexpr int RequestCharacterLimit = 32768;
// The parse ahead's slices that read the document's lines and hand over its
// rewritten text: about as long as the module's own slices.
constexpr int SliceLines = 2000;
constexpr int SliceCharacters = 65536;
// A request reads at most so many lines itself while the parse ahead reads.
constexpr int RequestLineLimit = 1000;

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

PythonAutoCompleter::PythonAutoCompleter(QWidget* parent) : AutoCompleter(parent), document(NextDocumentKey())
{
    connect(&sliceTimer, &SliceTimer::timeout, this, &PythonAutoCompleter::ParseAheadSlice);
}

PythonAutoCompleter::~PythonAutoCompleter() { ReleasePythonSource(document); }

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

bool PythonAutoCompleter::Waits(const QTextCursor& cursor) const
{
    return waiting.position >= 0 && cursor.position() == waiting.position
           && cursor.document()->revision() == waiting.revision;
}

void PythonAutoCompleter::UpdateCompletion(QTextCursor cursor, QRect popupRect, bool acceptIfSingle)
{
    // The request that waited is answered now, whatever it costs; any other
    // one replaces it.
    const bool bounded = !Waits(cursor);
    waiting = WaitingRequest();
    const auto build = [&] {
        if (BuildCandidates(cursor, bounded))
            return true;
        waiting = {cursor.position(), cursor.document()->revision(), acceptIfSingle};
        hide();
        return false;
    };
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
        if (prefix.isEmpty() && !build())
            return;
        RefreshVisiblePopup();
        return;
    }
    // With nothing before the cursor the list holds every name visible
    // there; while a first module name is typed nothing opens.
    if (!ExtractPrefix(cursor) && importContext)
        return;
    startPosition = cursor.position() - prefix.length();
    if (build())
        OpenHiddenPopup(popupRect, acceptIfSingle);
}

bool PythonAutoCompleter::ManyLinesUnread(const QTextDocument& textDocument) const
{
    return rewriter.LinesChanged(textDocument) > RequestLineLimit;
}

bool PythonAutoCompleter::ModuleWouldWait(const QTextCursor& cursor)
{
    // With no groups of the editor's text kept, the module counts a
    // request's work as twice its text, parsed and visited; with only those
    // of the parse ahead under way, as at least the text beyond them.
    if (!moduleHasText)
        return rewriter.WritesMoreThan(cursor, RequestCharacterLimit / 2);
    return firstAheadParsedUpTo >= 0 && rewriter.WritesMoreThan(cursor, firstAheadParsedUpTo + RequestCharacterLimit);
}

bool PythonAutoCompleter::BuildCandidates(QTextCursor cursor, bool bounded)
{
    itemModel->clear();
    if (bounded && (ManyLinesUnread(*cursor.document()) || ModuleWouldWait(cursor))) {
        WaitForParseAhead(cursor);
        return false;
    }
    const ParserSource source = rewriter.Rewrite(cursor, importStatement);
    PythonCompletionSettings settings;
    settings.includeKeywords = Settings.pythonIncludeKeywords;
    settings.includeBuiltins = Settings.pythonIncludeBuiltins;
    settings.nativeMayaAutoCompleteFallback = Settings.pythonNativeMayaAutoCompleteFallback;
    QStringList names;
    if (!ParsePythonSource(document, source.text, objectName, names, source.signatureMode, settings,
                           bounded ? RequestCharacterLimit : -1, {source.serial, source.base, source.unchanged})) {
        WaitForParseAhead(cursor);
        return false;
    }
    moduleHasText = true;
    if (names.isEmpty())
        return true;
    QList<QStandardItem*> items;
    items.reserve(names.size());
    for (const QString& name : names)
        items.append(new QStandardItem(name));
    itemModel->appendColumn(items);
    return true;
}

void PythonAutoCompleter::PrepareParse(const QTextCursor& cursor)
{
    aheadCursor = cursor;
    QTextDocument& textDocument = *cursor.document();
    if (rewriter.LinesChanged(textDocument) >= qMin(PreparedChangeLines, textDocument.blockCount()))
        StartParseAhead(textDocument);
}

void PythonAutoCompleter::WaitForParseAhead(const QTextCursor& cursor)
{
    aheadCursor = cursor;
    if (!IsParsingAhead())
        StartParseAhead(*cursor.document());
}

void PythonAutoCompleter::StartParseAhead(QTextDocument& textDocument)
{
    aheadDocument = &textDocument;
    aheadStep = AheadStep::Read;
    sliceTimer.start();
}

void PythonAutoCompleter::ParseAheadSlice()
{
    switch (aheadStep) {
    case AheadStep::Read:
        if (!aheadDocument)
            return;
        if (rewriter.ReadSome(*aheadDocument, SliceLines)) {
            aheadStep = AheadStep::Send;
            sentLine = 0;
            sentRevision = aheadDocument->revision();
        }
        sliceTimer.start();
        return;
    case AheadStep::Send: {
        if (!aheadDocument)
            return;
        // An edit since the first part (a request's rewrite may have read
        // it already): the text is read and sent again.
        if (aheadDocument->revision() != sentRevision || rewriter.LinesChanged(*aheadDocument) > 0) {
            aheadStep = AheadStep::Read;
            sliceTimer.start();
            return;
        }
        const bool first = sentLine == 0;
        bool done = false;
        // The last part names the whole text, which the next request is
        // written over, so that the module takes the groups of its
        // unchanged head by their offsets.
        const ParserSource part = rewriter.WholeSlice(sentLine, SliceCharacters, done);
        const qint64 cursorLineStart =
            done && aheadCursor.document() == aheadDocument ? rewriter.LastLineStart(aheadCursor.blockNumber()) : -1;
        PreparePythonSource(document, part.text, first, done, part.serial, cursorLineStart);
        if (done) {
            aheadStep = AheadStep::Parse;
            firstAheadParsedUpTo = moduleHasText ? -1 : 0;
            moduleHasText = true;
        }
        sliceTimer.start();
        return;
    }
    case AheadStep::Parse: {
        qint64 parsedUpTo = -1;
        if (ContinuePythonParse(document, &parsedUpTo)) {
            if (firstAheadParsedUpTo >= 0)
                firstAheadParsedUpTo = parsedUpTo;
            sliceTimer.start();
            return;
        }
        firstAheadParsedUpTo = -1;
        if (waiting.position >= 0)
            emit AnswerReady(waiting.explicitRequest);
        return;
    }
    }
}

#include "moc_PythonAutoCompleter.cpp"
