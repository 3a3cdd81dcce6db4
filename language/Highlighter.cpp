#include "language/Highlighter.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QRegularExpressionMatchIterator>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "config/ColorScheme.h"
#include "editor/CodeEditorBlockData.h"
#include "editor/CodeEditorDocumentLayout.h"
#include "language/Blank.h"

namespace {
// Fetched by the first highlighter ever built and shared by all.
const QTextCharFormat* WhitespaceFormat = nullptr;

constexpr int NeverSearched = std::numeric_limits<int>::max();

// Every line is made valid UTF-16 before it is searched.
constexpr QRegularExpression::MatchOptions Checked = QRegularExpression::DontCheckSubjectStringMatchOption;

// A pass reads its lines from copies of the text this many characters long
// (or one line, where a line is longer): a copy per line costs more than
// colouring many of them, and a copy of the whole text of a long file costs
// more than the pass.
constexpr int ReadCharacters = 65536;

// The lines of one pass, read in order from a piece of the text at a time.
class LineReader {
public:
    explicit LineReader(const QTextDocument& document) : document(document) {}

    QString Line(const QTextBlock& block)
    {
        const int start = block.position();
        const int length = block.length() - 1;
        if (start < pieceStart || start + length > pieceStart + piece.size()) {
            QTextCursor cursor(const_cast<QTextDocument*>(&document));
            const int end = std::min(start + std::max(length, ReadCharacters), document.characterCount() - 1);
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            // The document's own characters, as toRawText() has them.
            piece = cursor.selectedText();
            pieceStart = start;
        }
        return QString::fromRawData(piece.constData() + (start - pieceStart), length);
    }

private:
    const QTextDocument& document;
    QString piece;
    int pieceStart = 0;
};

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

bool IsDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

// An indentation of spaces is shared between lines rather than copied.
QString Indentation(QStringView blanks)
{
    static QString spaces;
    if (blanks.size() <= 64 && std::all_of(blanks.cbegin(), blanks.cend(), [](QChar ch) { return ch == u' '; })) {
        if (spaces.isEmpty())
            spaces = QString(64, QLatin1Char(' '));
        static QString shared[65];
        QString& indentation = shared[blanks.size()];
        if (indentation.size() != blanks.size())
            indentation = spaces.left(blanks.size());
        return indentation;
    }
    return blanks.toString();
}

bool EscapedByBackslashes(const QString& text, int position)
{
    int count = 0;
    while (position - count - 1 >= 0 && text[position - count - 1] == QLatin1Char('\\'))
        ++count;
    return count % 2 == 1;
}

// The text a pattern stands for when it is a plain string (metacharacters
// only escaped ones); empty when it is a real expression.
QString LiteralOf(const QString& pattern)
{
    QString literal;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern[i];
        if (ch == QLatin1Char('\\')) {
            if (i + 1 == pattern.size() || pattern[i + 1].unicode() >= 128 || pattern[i + 1].isLetterOrNumber())
                return QString();
            literal += pattern[++i];
        } else if (QLatin1String("^$.|?*+()[]{}").contains(ch)) {
            return QString();
        } else {
            literal += ch;
        }
    }
    return literal;
}

// Calls the scan's runs of [A-Za-z0-9_] that a call-name pattern can take
// whole: those followed, after blanks, by "(", and that `starts` accepts.
template <typename Starts>
void ScanNamesBeforeParenthesis(const QString& text, RuleMatches& matches, Starts starts)
{
    const int length = text.length();
    Highlighter::ForEachIdentifier(text, 0, length, [&](int start, int size) {
        int next = start + size;
        while (next < length && Highlighter::IsPatternSpace(text[next]))
            ++next;
        if (next < length && text[next] == QLatin1Char('(') && starts(start))
            matches.push_back({start, size});
    });
}
} // namespace

// Made as a child of the document, which it is given below.
Highlighter::Highlighter(QTextDocument* document) : QSyntaxHighlighter(static_cast<QObject*>(document))
{
    if (!WhitespaceFormat)
        WhitespaceFormat = GetCodeEditorFormatRef(QStringLiteral("whitespaces"));
    connect(&sliceTimer, &SliceTimer::timeout, this, &Highlighter::ColourDeferredLines);
    if (!document)
        return;
    setDocument(document);
    // QSyntaxHighlighter hears of each change itself and would colour it by
    // its own pass; the highlighter hears of them instead, whatever name
    // Qt's connection has.
    disconnect(document, SIGNAL(contentsChange(int, int, int)), this, nullptr);
    connect(document, &QTextDocument::contentsChange, this, &Highlighter::OnContentsChange);
    // Asking the document for its layout would make one; a layout is its child.
    WatchLayout(document->findChild<QAbstractTextDocumentLayout*>(QString(), Qt::FindDirectChildrenOnly));
    connect(document, &QTextDocument::documentLayoutChanged, this,
            [this] { WatchLayout(this->document()->documentLayout()); });
    if (layoutAsksForLines && !document->isEmpty()) {
        // QSyntaxHighlighter has just posted its pass over the text to this
        // new object: the lines wait for the highlighter's own instead.
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        WaitFrom(document->begin());
    }
}

// QSyntaxHighlighter's destructor clears the formats, which the document
// reports as a change: none may reach this object, half gone by then.
Highlighter::~Highlighter()
{
    if (document())
        disconnect(document(), nullptr, this, nullptr);
    if (watchedLayout)
        disconnect(watchedLayout, nullptr, this, nullptr);
    if (auto* code = qobject_cast<CodeEditorDocumentLayout*>(watchedLayout.data()))
        code->SetLinePreparer(nullptr);
}

void Highlighter::WatchLayout(QAbstractTextDocumentLayout* layout)
{
    ListenToLayout(false);
    if (auto* code = qobject_cast<CodeEditorDocumentLayout*>(watchedLayout.data()))
        code->SetLinePreparer(nullptr);
    watchedLayout = layout;
    auto* code = qobject_cast<CodeEditorDocumentLayout*>(layout);
    layoutAsksForLines = code != nullptr;
    if (code)
        code->SetLinePreparer([this](const QTextBlock& block) { ColourUpTo(block); });
    else
        ColourWaitingLines(QTextBlock(), 0); // no one would ask for them
    ListenToLayout(true);
}

void Highlighter::ListenToLayout(bool listen)
{
    if (!listen) {
        disconnect(layoutUpdates);
        layoutUpdates = {};
    } else if (watchedLayout && !layoutUpdates) {
        layoutUpdates =
            connect(watchedLayout, &QAbstractTextDocumentLayout::update, this, &Highlighter::OnLayoutUpdated);
    }
}

void Highlighter::RehighlightLater()
{
    if (rehighlightQueued)
        return;
    rehighlightQueued = true;
    QTimer::singleShot(0, this, [this] {
        rehighlightQueued = false;
        rehighlight();
    });
}

bool Highlighter::HasDeferredLines() const { return !deferredLines.empty() || !waiting.isNull(); }

void Highlighter::WaitFrom(const QTextBlock& line)
{
    waiting = QTextCursor(line);
    waiting.setKeepPositionOnInsert(true);
    sliceTimer.start();
}

QTextBlock Highlighter::FirstWaitingLine() const { return waiting.block(); }

// Within a change or a cascade: a line the first colouring has not reached,
// or its first line below the change.
bool Highlighter::Waits(const QTextBlock& block) const
{
    if (waiting.isNull() || changeEnd < 0)
        return false;
    if (waitingChange)
        return true;
    const int first = FirstWaitingLine().position();
    return block.position() > first || (block.position() == first && first >= changeEnd);
}

void Highlighter::ColourUpTo(const QTextBlock& block)
{
    if (waiting.isNull() || !block.isValid() || block.position() < FirstWaitingLine().position())
        return;
    QTextBlock last = block;
    for (int i = 0; i < LinesColouredAtOnce && last.next().isValid(); ++i)
        last = last.next();
    ColourWaitingLines(last, 0);
}

// As rehighlight() colours a line. Lines that were never laid out are not
// on screen: the layout hears of their colours without repainting.
void Highlighter::ColourWaitingLines(const QTextBlock& last, qint64 budget)
{
    if (waiting.isNull() || colouringWaiting)
        return;
    const QScopedValueRollback<bool> busy(colouringWaiting, true);
    PauseLayoutWatch();
    QElapsedTimer clock;
    clock.start();
    QList<QTextLayout::FormatRange> ranges;
    QTextBlock block = FirstWaitingLine();
    const int from = block.position();
    LineReader lines(*document());
    QTextBlock coloured;
    bool laidOut = false;
    for (int count = 1; block.isValid(); ++count) {
        QTextLayout* layout = block.layout();
        laidOut = laidOut || layout->lineCount() > 0;
        line = block;
        ColourLine(lines.Line(block));
        line = QTextBlock();
        LineRanges(ranges);
        if (layout->formats() != ranges)
            layout->setFormats(ranges);
        coloured = block;
        const bool done = block == last || (budget > 0 && count % 32 == 0 && clock.nsecsElapsed() >= budget);
        block = block.next();
        if (done)
            break;
    }
    if (block.isValid())
        waiting.setPosition(block.position());
    else
        waiting = QTextCursor();
    if (!waiting.isNull())
        sliceTimer.start();
    if (!coloured.isValid())
        return;
    const QSignalBlocker quiet(!laidOut && changeEnd < 0 ? watchedLayout.data() : nullptr);
    document()->markContentsDirty(from, coloured.position() + coloured.length() - from);
}

void Highlighter::RehighlightByQt(const QTextBlock& block)
{
    const QScopedValueRollback<bool> ours(byQtForUs, true);
    const int from = document()->revision();
    QSyntaxHighlighter::rehighlightBlock(block);
    if (document()->revision() != from)
        emit RevisionGrewWithoutChange(from, document()->revision());
}

// QSyntaxHighlighter colours the lines up to the one holding the edit's end
// (one further when text was removed), then goes on below while the state at
// a line's end changes.
void Highlighter::WatchChange(int from, int removed, int added)
{
    const QTextDocument* text = document();
    const QTextBlock last = text->findBlock(from + added + (removed > 0 ? 1 : 0));
    changeEnd = last.isValid() ? last.position() + last.length() : std::numeric_limits<int>::max();
    changeShare = EditShareNanoseconds;
    linesBelow = 0;
    changeClock.start();
    if (!layoutAsksForLines)
        return;
    const QTextBlock first = text->findBlock(from);
    const QTextBlock newEnd = text->findBlock(std::max(from, from + added - 1));
    if (first.isValid() && newEnd.isValid() && !newEnd.next().isValid()
        && newEnd.blockNumber() - first.blockNumber() > LinesColouredAtOnce) {
        // New text to the end (a file opened): its lines wait.
        waitingChange = true;
        if (waiting.isNull() || FirstWaitingLine().position() >= first.position())
            WaitFrom(first);
    } else if (!waiting.isNull() && first.position() > FirstWaitingLine().position()) {
        // The lines above the change come first.
        ColourWaitingLines(first.previous(), 0);
    }
}

void Highlighter::OnContentsChange(int from, int removed, int added)
{
    WatchChange(from, removed, added);
    if (waitingChange) {
        // A file's lines all wait: the first screenful is coloured now.
        waitingChange = false;
        QTextBlock last = FirstWaitingLine();
        for (int i = 1; i < LinesColouredAtOnce && last.next().isValid(); ++i)
            last = last.next();
        ColourWaitingLines(last, 0);
    } else {
        ColourChange(from, removed, added);
    }
    changeEnd = -1;
    ApplyHeldRanges();
}

// The lines QSyntaxHighlighter's pass would colour of a change: its lines,
// and below them while the state at a line's end changes, for the edit's
// share.
void Highlighter::ColourChange(int from, int removed, int added)
{
    QTextDocument* text = document();
    const QTextBlock last = text->findBlock(from + added + (removed > 0 ? 1 : 0));
    PauseLayoutWatch();
    QList<QTextLayout::FormatRange> ranges;
    bool stateChanged = false;
    for (QTextBlock block = text->findBlock(from);
         block.isValid() && (!last.isValid() || block.position() <= last.position() || stateChanged);
         block = block.next()) {
        if (Waits(block))
            break;
        if (ShareUsedUp(block)) {
            DeferFrom(block);
            break;
        }
        const int before = block.userState();
        if (!block.layout()->preeditAreaText().isEmpty()) {
            RehighlightByQt(block);
        } else {
            if (!deferredLines.empty())
                ForgetDeferredLine(block);
            line = block;
            ColourLine(block.text());
            line = QTextBlock();
            LineRanges(ranges);
            if (block.layout()->formats() != ranges) {
                block.layout()->setFormats(ranges);
                text->markContentsDirty(block.position(), block.length());
            }
            PassWaitingLine(block);
        }
        stateChanged = block.userState() != before;
    }
}

void Highlighter::PassWaitingLine(const QTextBlock& block)
{
    if (waiting.isNull() || block != FirstWaitingLine())
        return;
    if (block.next().isValid())
        waiting.setPosition(block.next().position());
    else
        waiting = QTextCursor();
}

bool Highlighter::ShareUsedUp(const QTextBlock& block)
{
    return block.position() >= changeEnd && ++linesBelow > LinesColouredAtOnce
           && changeClock.nsecsElapsed() >= changeShare;
}

void Highlighter::DeferFrom(const QTextBlock& block)
{
    for (const QTextCursor& line : deferredLines)
        if (line.block() == block)
            return;
    QTextCursor line(block);
    line.setKeepPositionOnInsert(true);
    deferredLines.push_back(line);
    sliceTimer.start();
}

bool Highlighter::DeferLine()
{
    if (changeEnd < 0)
        return false;
    const QTextBlock block = currentBlock();
    if (!ShareUsedUp(block))
        return false;
    // Its state stays, so QSyntaxHighlighter stops here.
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        setFormat(range.start, range.length, range.format);
    DeferFrom(block);
    return true;
}

// A stale line coloured with its stored neighbour state is in step again.
void Highlighter::ForgetDeferredLine(const QTextBlock& block)
{
    deferredLines.erase(std::remove_if(deferredLines.begin(), deferredLines.end(),
                                       [&block](const QTextCursor& line) { return line.block() == block; }),
                        deferredLines.end());
}

void Highlighter::ColourDeferredLines()
{
    const auto top =
        std::min_element(deferredLines.begin(), deferredLines.end(),
                         [](const QTextCursor& a, const QTextCursor& b) { return a.position() < b.position(); });
    if (!waiting.isNull() && (top == deferredLines.end() || FirstWaitingLine().position() <= top->position())) {
        ColourWaitingLines(QTextBlock(), SliceNanoseconds);
    } else if (top != deferredLines.end()) {
        const QTextBlock block = top->block();
        deferredLines.erase(top);
        if (block.isValid()) {
            changeEnd = block.position() + block.length();
            changeShare = SliceNanoseconds;
            linesBelow = 0;
            changeClock.start();
            RehighlightByQt(block);
            changeEnd = -1;
            ApplyHeldRanges();
        }
    }
    if (HasDeferredLines())
        sliceTimer.start();
}

bool Highlighter::BlankSettings::operator==(const BlankSettings& other) const
{
    return whitespaceShown == other.whitespaceShown && font == other.font && whitespace == other.whitespace;
}

// Asked for every line: the settings are compared where they are kept,
// without copies.
bool Highlighter::BlankSettingsChanged() const
{
    const QTextDocument* text = document();
    return text->defaultTextOption().flags().testFlag(QTextOption::ShowTabsAndSpaces) != blankSettings.whitespaceShown
           || !(text->defaultFont() == blankSettings.font) || !(*WhitespaceFormat == blankSettings.whitespace);
}

Highlighter::BlankSettings Highlighter::CurrentBlankSettings() const
{
    return {document()->defaultTextOption().flags().testFlag(QTextOption::ShowTabsAndSpaces), document()->defaultFont(),
            *WhitespaceFormat};
}

// The lines coloured so far follow the old settings: when a blank would now
// be coloured otherwise, the whole document is coloured again.
void Highlighter::OnLayoutUpdated()
{
    // Called for every line laid out again: the usual case stays cheap.
    if (!blankSettingsTaken || rehighlightQueued
        || (document()->defaultTextOption().flags().testFlag(QTextOption::ShowTabsAndSpaces)
                == blankSettings.whitespaceShown
            && document()->defaultFont() == blankSettings.font))
        return;
    const BlankSettings now = CurrentBlankSettings();
    if (now == blankSettings)
        return;
    bool changed =
        now.whitespaceShown != blankSettings.whitespaceShown || !(now.whitespace == blankSettings.whitespace);
    if (!changed) {
        // Another font: the blanks' looks are judged again.
        std::vector<BlankLook> before;
        before.swap(blankLooks);
        ForgetKnownLooks();
        blankSettings = now;
        for (const BlankLook& look : before)
            changed = changed || BlankLooksAlike(look.format) != look.alike;
    }
    if (changed)
        RehighlightLater();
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

// A match starts at a word boundary whose character is a digit or "."; it
// takes the digits, one ".", and the digits after it. Every other boundary
// gives an empty match, which colours nothing.
void Highlighter::ScanDecimalNumbers(const QString& text, RuleMatches& matches)
{
    const int length = text.length();
    const auto word = [&](int i) { return i >= 0 && i < length && IsWordCharacter(text[i]); };
    int i = 0;
    while (i < length) {
        if (word(i - 1) == word(i) || !(IsDigit(text[i]) || text[i] == QLatin1Char('.'))) {
            ++i;
            continue;
        }
        int end = i;
        while (end < length && IsDigit(text[end]))
            ++end;
        if (end < length && text[end] == QLatin1Char('.'))
            ++end;
        while (end < length && IsDigit(text[end]))
            ++end;
        matches.push_back({i, end - i});
        i = end;
    }
}

void Highlighter::ScanCallNames(const QString& text, RuleMatches& matches)
{
    ScanNamesBeforeParenthesis(text, matches, [](int) { return true; });
}

void Highlighter::ScanCallNamesNotAfterDash(const QString& text, RuleMatches& matches)
{
    ScanNamesBeforeParenthesis(text, matches,
                               [&text](int start) { return start == 0 || text[start - 1] != QLatin1Char('-'); });
}

void Highlighter::ScanWholeWord(const QString& text, RuleMatches& matches, QLatin1String word)
{
    const int length = text.length();
    const int size = int(word.size());
    for (int i = int(QStringView(text).indexOf(word)); i >= 0; i = int(QStringView(text).indexOf(word, i + 1))) {
        const int end = i + size;
        if ((i == 0 || !IsWordCharacter(text[i - 1])) && (end == length || !IsWordCharacter(text[end]))) {
            matches.push_back({i, size});
            i = end - 1;
        }
    }
}

// The match starts right after the word and takes the blanks and the name
// whole: a shorter name would be followed by a name character, not "(".
void Highlighter::ScanNameAfterWord(const QString& text, RuleMatches& matches, QLatin1String word)
{
    const int length = text.length();
    const int size = int(word.size());
    int from = 0; // where the next match may start
    for (int i = int(QStringView(text).indexOf(word)); i >= 0; i = int(QStringView(text).indexOf(word, i + 1))) {
        const int start = i + size;
        if (start < from || (i > 0 && IsWordCharacter(text[i - 1])))
            continue;
        int name = start;
        while (name < length && IsPatternSpace(text[name]))
            ++name;
        int end = name;
        while (end < length && IsWordCharacter(text[end]))
            ++end;
        int next = end;
        while (next < length && IsPatternSpace(text[next]))
            ++next;
        if (name == start || end == name || next == length || text[next] != QLatin1Char('('))
            continue;
        matches.push_back({start, end - start});
        from = end;
    }
}

void Highlighter::ScanVariables(const QString& text, RuleMatches& matches)
{
    const int length = text.length();
    for (int i = int(text.indexOf(QLatin1Char('$'))); i >= 0; i = int(text.indexOf(QLatin1Char('$'), i + 1))) {
        if (i > 0 && IsWordCharacter(text[i - 1]))
            continue;
        int end = i + 1;
        while (end < length && IsWordCharacter(text[end]))
            ++end;
        if (end > i + 1) {
            matches.push_back({i, end - i});
            i = end - 1;
        }
    }
}

QString Highlighter::KeyView(const QString& text, int start, int length)
{
    return QString::fromRawData(text.constData() + start, length);
}

CodeEditorBlockData* Highlighter::BlockData() const { return static_cast<CodeEditorBlockData*>(line.userData()); }

int Highlighter::LineState() const { return line.userState(); }

int Highlighter::PreviousLineState() const
{
    const QTextBlock previous = line.previous();
    return previous.isValid() ? previous.userState() : -1;
}

void Highlighter::SetLineState(int state) { line.setUserState(state); }

bool Highlighter::LineHoldsText(const QString& text, const char* needle) const
{
    for (const char* c = needle; *c; ++c)
        if (!lineCharacters[uchar(*c)])
            return false;
    return QStringView(text).contains(QLatin1String(needle));
}

void Highlighter::highlightBlock(const QString& text)
{
    if (!byQtForUs)
        NoteQtPass();
    if (Waits(currentBlock()) || DeferLine())
        return;
    if (!deferredLines.empty())
        ForgetDeferredLine(currentBlock());
    PassWaitingLine(currentBlock());
    PauseLayoutWatch();
    line = currentBlock();
    ColourLine(text);
    // A line without formats (new text, a file opened), coloured within a
    // change, gets its ranges once the change is through: left empty, Qt's
    // per-character list costs nothing more than for a line without colours.
    const QTextLayout* layout = line.layout();
    if (changeEnd >= 0 && layout->formats().isEmpty() && layout->preeditAreaText().isEmpty()) {
        QList<QTextLayout::FormatRange> ranges;
        LineRanges(ranges);
        if (!ranges.isEmpty())
            heldRanges.emplace_back(line, std::move(ranges));
    } else {
        ApplyFormats();
    }
    line = QTextBlock();
}

// Unasked, QSyntaxHighlighter colours lines only in a whole pass, from the
// first line down (its first pass over a new document, rehighlight()). A
// pass of its own that starts anywhere else is a pass over a change: a Qt
// that reaches the highlighter in a way this one does not take over. Colours
// stay right, at a cost, and this is said once.
void Highlighter::NoteQtPass()
{
    const QTextBlock block = currentBlock();
    const bool wholePass = !block.previous().isValid() || block == qtPassNext;
    qtPassNext = block.next();
    static bool said = false;
    if (wholePass || said)
        return;
    said = true;
    qWarning("Tolvane Editor 2: this Qt colours edits by a pass of its own that the editor could not take over; "
             "typing is slower");
}

void Highlighter::ApplyHeldRanges()
{
    QTextDocument* text = document();
    for (auto& [block, ranges] : heldRanges) {
        if (!block.isValid())
            continue;
        block.layout()->setFormats(ranges);
        text->markContentsDirty(block.position(), block.length());
    }
    heldRanges.clear();
}

void Highlighter::rehighlight()
{
    QTextDocument* text = document();
    if (!text)
        return;
    // Every line gets its colours now.
    deferredLines.clear();
    waiting = QTextCursor();
    sliceTimer.stop();
    PauseLayoutWatch();
    // Lines whose formats changed are reported to the layout a run at a time.
    int changedFrom = -1;
    int changedEnd = -1;
    const auto reportChanged = [&] {
        if (changedFrom >= 0)
            text->markContentsDirty(changedFrom, changedEnd - changedFrom);
        changedFrom = -1;
    };
    QList<QTextLayout::FormatRange> ranges;
    int position = 0;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        const int length = block.length();
        QTextLayout* layout = block.layout();
        if (!layout->preeditAreaText().isEmpty()) {
            // Text being composed keeps its formats, as QSyntaxHighlighter
            // arranges them.
            reportChanged();
            RehighlightByQt(block);
        } else {
            line = block;
            ColourLine(block.text());
            line = QTextBlock();
            LineRanges(ranges);
            if (layout->formats() != ranges) {
                layout->setFormats(ranges);
                if (changedFrom < 0)
                    changedFrom = position;
                changedEnd = position + length;
            } else {
                reportChanged();
            }
        }
        position += length;
    }
    reportChanged();
}

void Highlighter::PauseLayoutWatch()
{
    if (!layoutUpdates)
        return;
    ListenToLayout(false);
    QTimer::singleShot(0, this, [this] {
        ListenToLayout(true);
        OnLayoutUpdated();
    });
}

void Highlighter::ColourLine(const QString& text)
{
    const bool firstLine = !line.previous().isValid();
    if (!blankSettingsTaken || BlankSettingsChanged()) {
        // Lines coloured before follow the old settings; a whole
        // rehighlight starts at the first line.
        if (blankSettingsTaken && !firstLine)
            RehighlightLater();
        blankSettings = CurrentBlankSettings();
        blankSettingsTaken = true;
        blankLooks.clear();
        ForgetKnownLooks();
    } else if (firstLine) {
        // Colours change with a whole rehighlight, which starts here.
        blankLooks.erase(
            std::remove_if(blankLooks.begin(), blankLooks.end(),
                           [](const BlankLook& look) { return look.format && !(look.seen == *look.format); }),
            blankLooks.end());
        ForgetKnownLooks();
    }
    lineCharacters.reset();
    bool surrogates = false;
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            lineCharacters[ch.unicode()] = true;
        else
            surrogates = surrogates || ch.isSurrogate();
    }
    const QString searchable = surrogates ? SearchableText(text) : text;
    ResetBlock();
    lineFormats.assign(searchable.length(), nullptr);
    HighlightLine(searchable);
}

void Highlighter::HighlightLine(const QString& text)
{
    HighlightPreRules(text);
    HighlightBuiltins(text);
    HighlightKeywords(text);
    HighlightRules(text);
    HighlightMultiLineRules(text);
    HighlightWhitespace(text);
}

void Highlighter::HighlightPreRules(const QString& text) { ApplyRules(preRules, text); }

void Highlighter::HighlightKeywords(const QString&) {}

void Highlighter::HighlightBuiltins(const QString&) {}

void Highlighter::HighlightRules(const QString& text) { ApplyRules(rules, text); }

void Highlighter::SetFormat(int start, int count, const QTextCharFormat* format)
{
    const int length = int(lineFormats.size());
    if (start < 0 || start >= length)
        return;
    std::fill(lineFormats.begin() + start, lineFormats.begin() + std::min(start + count, length), format);
}

void Highlighter::ApplyFormats()
{
    const int length = int(lineFormats.size());
    int i = 0;
    while (i < length) {
        const QTextCharFormat* format = lineFormats[i];
        int end = i + 1;
        while (end < length && lineFormats[end] == format)
            ++end;
        if (format)
            setFormat(i, end - i, *format);
        i = end;
    }
}

// As QSyntaxHighlighter makes them: runs of equal formats, the runs of a
// format without properties left out.
void Highlighter::LineRanges(QList<QTextLayout::FormatRange>& ranges) const
{
    ranges.clear();
    const int length = int(lineFormats.size());
    int i = 0;
    while (i < length) {
        const QTextCharFormat* format = lineFormats[i];
        int end = i + 1;
        while (end < length
               && (lineFormats[end] == format || (format && lineFormats[end] && *lineFormats[end] == *format)))
            ++end;
        if (format && format->propertyCount() > 0)
            ranges.append({i, end - i, *format});
        i = end;
    }
}

// The format before the blanks, else the one after them, else none, the
// first in which a blank looks as it does in the whitespace format. Beside
// plain text, none comes first: the blanks join the plain text, which adds
// no range, and Qt is handed fewer characters.
const QTextCharFormat* Highlighter::BlankFormat(const QTextCharFormat* before, const QTextCharFormat* after,
                                                bool besidePlain)
{
    if (blankSettings.whitespaceShown)
        return WhitespaceFormat;
    if (besidePlain && BlankLooksAlike(nullptr))
        return nullptr;
    for (const QTextCharFormat* candidate : {before, after, static_cast<const QTextCharFormat*>(nullptr)})
        if (BlankLooksAlike(candidate))
            return candidate;
    return WhitespaceFormat;
}

namespace {
// A format with what does not show on a blank taken out: its colour, and
// the font's weight and style, which change a blank's room only through the
// metrics compared apart.
QTextCharFormat BlankRelevant(const QTextCharFormat& format)
{
    QTextCharFormat look = format;
    look.clearForeground();
    look.clearProperty(QTextFormat::FontWeight);
    look.clearProperty(QTextFormat::FontItalic);
    if (look.underlineStyle() == QTextCharFormat::NoUnderline) {
        look.clearProperty(QTextFormat::TextUnderlineStyle);
        look.clearProperty(QTextFormat::FontUnderline);
    }
    return look;
}

// Lines, underlines and outlines are drawn over blanks in the text's colour.
bool Decorated(const QTextCharFormat& format)
{
    return format.underlineStyle() != QTextCharFormat::NoUnderline || format.fontOverline() || format.fontStrikeOut()
           || format.hasProperty(QTextFormat::TextOutline);
}

bool SameBlankMetrics(const QFont& a, const QFont& b)
{
    const QFontMetricsF ma(a);
    const QFontMetricsF mb(b);
    return ma.ascent() == mb.ascent() && ma.descent() == mb.descent() && ma.leading() == mb.leading()
           && ma.horizontalAdvance(QLatin1Char(' ')) == mb.horizontalAdvance(QLatin1Char(' '));
}
} // namespace

void Highlighter::ForgetKnownLooks() { knownLooks.fill({nullptr, false, false}); }

bool Highlighter::BlankLooksAlike(const QTextCharFormat* format)
{
    KnownLook& known = knownLooks[(quintptr(format) >> 4) % knownLooks.size()];
    if (known.known && known.format == format)
        return known.alike;
    for (const BlankLook& look : blankLooks) {
        if (look.format == format) {
            known = {format, true, look.alike};
            return look.alike;
        }
    }
    const QTextCharFormat seen = format ? *format : QTextCharFormat();
    const QTextCharFormat& whitespace = blankSettings.whitespace;
    const bool alike =
        !Decorated(whitespace) && !Decorated(seen) && BlankRelevant(whitespace) == BlankRelevant(seen)
        && SameBlankMetrics(whitespace.font().resolve(blankSettings.font), seen.font().resolve(blankSettings.font));
    blankLooks.push_back({format, seen, alike});
    known = {format, true, alike};
    return alike;
}

void Highlighter::ApplyRules(const QList<HighlightRule>& list, const QString& text)
{
    for (const HighlightRule& rule : list) {
        if ((rule.anyOf && !LineHolds(rule.anyOf)) || (rule.needle && !LineHoldsText(text, rule.needle)))
            continue;
        if (rule.scan) {
            matches.clear();
            rule.scan(text, matches);
            for (const auto& [start, length] : matches)
                SetFormat(start, length, rule.format);
            continue;
        }
        QRegularExpressionMatchIterator it =
            rule.pattern.globalMatch(text, 0, QRegularExpression::NormalMatch, Checked);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            SetFormat(match.capturedStart(), match.capturedLength(), rule.format);
        }
    }
}

void Highlighter::ResetBlock()
{
    line.setUserState(-1);
    if (auto* data = dynamic_cast<CodeEditorBlockData*>(line.userData()))
        data->Reset();
    else
        line.setUserData(new CodeEditorBlockData);
}

void Highlighter::UpdateBlockIndentation(const QString& text)
{
    int i = 0;
    while (i < text.length() && IsBlank(text[i]))
        ++i;
    CodeEditorBlockData* data = BlockData();
    data->SetIndentation(Indentation(QStringView(text).left(i)));
    data->SetBlank(std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isSpace(); }));
}

void Highlighter::HighlightWhitespace(const QString& text)
{
    if (!LineHolds(" \t"))
        return;
    const QChar* data = text.constData();
    const int length = text.length();
    const QTextCharFormat** formats = lineFormats.data();
    int i = 0;
    while (i < length) {
        if (!IsBlank(data[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < length && IsBlank(data[i]))
            ++i;
        // The last pass: what lies around the blanks is final.
        const QTextCharFormat* before = start > 0 ? formats[start - 1] : nullptr;
        const QTextCharFormat* after = i < length ? formats[i] : nullptr;
        const QTextCharFormat* format = BlankFormat(before, after, (start > 0 && !before) || (i < length && !after));
        std::fill(formats + start, formats + i, format);
    }
}

void Highlighter::PrepareRegionDelimiters()
{
    if (startDelimiters.size() == size_t(multiLineRules.size()))
        return;
    startDelimiters.clear();
    endDelimiters.clear();
    for (const MultiLineRule& rule : std::as_const(multiLineRules)) {
        startDelimiters.push_back({LiteralOf(rule.start.pattern()), false});
        const bool lineEnd = rule.end.pattern() == QLatin1String("$");
        endDelimiters.push_back({lineEnd ? QString() : LiteralOf(rule.end.pattern()), lineEnd});
    }
}

int Highlighter::FindDelimiter(const QString& text, const QRegularExpression& pattern, const Delimiter& delimiter,
                               int from, int& length) const
{
    if (delimiter.lineEnd) {
        length = 0;
        return from <= text.length() ? int(text.length()) : -1;
    }
    if (!delimiter.literal.isEmpty()) {
        length = int(delimiter.literal.size());
        // Most lines hold no quote or comment mark at all.
        const char16_t first = delimiter.literal[0].unicode();
        if (first < 128 && !lineCharacters[first])
            return -1;
        return from <= text.length() ? int(QStringView(text).indexOf(delimiter.literal, from)) : -1;
    }
    const QRegularExpressionMatch match = pattern.match(text, from, QRegularExpression::NormalMatch, Checked);
    length = int(match.capturedLength());
    return match.hasMatch() ? int(match.capturedStart()) : -1;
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
            int length = 0;
            cache = {from, FindDelimiter(text, multiLineRules[i].start, startDelimiters[i], from, length)};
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
    if (!LineHolds("(){}[]"))
        return;
    if (end < 0)
        end = text.length() - 1;
    CodeEditorBlockData* data = BlockData();
    const QChar* characters = text.constData();
    for (int i = start; i <= end; ++i)
        if (IsBracket(characters[i]))
            data->AddBracket(characters[i], i);
}

void Highlighter::HighlightMultiLineRules(const QString& text)
{
    CodeEditorBlockData* data = BlockData();
    const int length = text.length();
    PrepareRegionDelimiters();
    startCache.assign(multiLineRules.size(), {NeverSearched, -1});

    int ruleIndex = -1;
    int s = 0;
    int offset = 0;
    bool lineEnd = false;
    const auto openRegion = [&](int index, int position) {
        ruleIndex = index;
        s = position;
        offset = multiLineRules[index].endSearchOffset;
        lineEnd = endDelimiters[index].lineEnd;
        if (multiLineRules[index].blockComment)
            data->AddBlockCommentMarker(position, 1);
    };

    const int previous = PreviousLineState();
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
            int n = 0;
            const int m = FindDelimiter(text, rule.end, endDelimiters[ruleIndex], s + offset, n);
            if (m < 0) {
                if (rule.endsAtLineUnlessBackslash && !text.endsWith(QLatin1Char('\\'))) {
                    lineEnd = true;
                    SetLineState(-1);
                } else {
                    SetLineState(ruleIndex);
                }
                regionLength = length - s;
                break;
            }
            if (rule.backslashEscapes && EscapedByBackslashes(text, m)) {
                offset = m - s + 1;
                continue;
            }
            if (rule.blockComment)
                data->AddBlockCommentMarker(m + n, -1);
            SetLineState(-1);
            regionLength = m - s + n;
            break;
        }

        SetFormat(s, regionLength, rule.format);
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
    const int state = LineState();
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
