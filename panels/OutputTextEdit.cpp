// Construction, appending and the texts kept while hidden, block visibility,
// clearing.
#include "panels/OutputTextEdit.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "config/Settings.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "panels/OutputLineTail.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {

constexpr qint64 RepaintInterval = 250; // ms between forced repaints while text streams in
constexpr qint64 FrameInterval = 16; // ms over which arriving texts gather into one batch

// The characters at which QTextCursor::insertText starts a new block; "\r\n"
// counts once.
bool IsBreak(const QString& text, int i)
{
    const QChar c = text.at(i);
    if (c == u'\r')
        return i + 1 >= text.size() || text.at(i + 1) != u'\n';
    return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

// The index of the first break at or after from, or the text's size. Every
// break character is at most "\r" or at least U+2029, so one comparison
// passes most characters: the skip over a megabyte line stays cheap.
qsizetype NextBreak(const QString& text, qsizetype from)
{
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    const auto mayBreak = [](char16_t c) { return c <= u'\r' || c >= u'\u2029'; };
    // Blocks without a candidate are passed whole; the compiler runs each
    // block's test in vector registers.
    constexpr qsizetype Block = 32;
    qsizetype i = from;
    for (; i + Block <= size; i += Block) {
        bool candidate = false;
        for (qsizetype k = 0; k < Block; ++k)
            candidate |= mayBreak(data[i + k].unicode());
        if (candidate)
            break;
    }
    for (; i < size; ++i) {
        if (mayBreak(data[i].unicode()) && IsBreak(text, int(i)))
            return i;
    }
    return size;
}

// The index just after the n-th break (n >= 1) of a text that has at least n.
int IndexAfterBreak(const QString& text, int n)
{
    for (qsizetype i = NextBreak(text, 0); i < text.size(); i = NextBreak(text, i + 1)) {
        if (--n == 0)
            return int(i + 1);
    }
    return text.size();
}

} // namespace

OutputTextEdit::OutputTextEdit(KeyBindings* keyBindings, QWidget* parent)
    : QPlainTextEdit(parent), keyBindings(keyBindings)
{
    setFrameStyle(0);
    setReadOnly(true);
    setCenterOnScroll(false);
    // A log of host output has nothing to undo, and the history would grow
    // with every text.
    setUndoRedoEnabled(false);
    UpdateColors();

    findReplaceWidget = new FindReplaceWidget(FindReplaceModeOutput, this);
    findReplaceWidget->SetReplaceEnabled(false);
    findReplaceWidget->hide();

    // Each of these moves what is on screen or what is selected; a burst of
    // them in one pass rebuilds the highlights once.
    QScrollBar* scrollBar = verticalScrollBar();
    connect(scrollBar, &QScrollBar::valueChanged, this, &OutputTextEdit::ScheduleExtraSelections);
    connect(scrollBar, &QScrollBar::rangeChanged, this, &OutputTextEdit::ScheduleExtraSelections);
    connect(this, &QPlainTextEdit::selectionChanged, this, &OutputTextEdit::ScheduleExtraSelections);
    connect(findReplaceWidget, &FindReplaceWidget::SearchChanged, this, &OutputTextEdit::OnSearchChanged);
    connect(findReplaceWidget, &FindReplaceWidget::FindNextRequested, this, &OutputTextEdit::FindNext);
    connect(findReplaceWidget, &FindReplaceWidget::FindPreviousRequested, this, &OutputTextEdit::FindPrevious);
    connect(findReplaceWidget, &FindReplaceWidget::ShowRequested, this, [this] { ShowFindReplace(); });
    connect(findReplaceWidget, &FindReplaceWidget::Closed, this, &OutputTextEdit::OnFindReplaceClosed);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &OutputTextEdit::ShowContextMenu);
    connect(scrollBar, &QScrollBar::actionTriggered, this, &OutputTextEdit::QueueUpdateExtraSelections);
    connect(document(), &QTextDocument::contentsChange, this, &OutputTextEdit::OnContentsChange);

    flushTimer = new QTimer(this);
    flushTimer->setSingleShot(true);
    flushTimer->setTimerType(Qt::PreciseTimer);
    connect(flushTimer, &QTimer::timeout, this, &OutputTextEdit::FlushOutput);

    repaintTimer.start();
}

OutputTextEdit::~OutputTextEdit() { StopWritingToFile(); }

bool OutputTextEdit::IsSuppressed(int type)
{
    switch (type) {
    case MessageInfo:
        return Settings.outputSuppressInfo;
    case MessageWarning:
        return Settings.outputSuppressWarnings;
    case MessageError:
        return Settings.outputSuppressErrors;
    case MessageResult:
        return Settings.outputSuppressResults;
    default:
        return false;
    }
}

void OutputTextEdit::AppendText(const QString& text, OutputMessageType type)
{
    WriteToLog(text);
    if (text.isEmpty()) // writes into no block, so retypes none
        return;
    QueueOutput(text, type);
    if (!isVisible())
        return;
    // Quiet for a frame: this is the first text of a burst, shown at once.
    // Within the frame the texts gather; the end of the frame puts them in.
    // When that end is overdue, a script holds the event loop and nothing is
    // painted but the forced repaint: the texts gather until it is due, and
    // what the cap would cut off meanwhile never reaches the document.
    const qint64 sinceFlush = flushClock.isValid() ? flushClock.elapsed() : FrameInterval;
    if (sinceFlush < FrameInterval) {
        if (!flushTimer->isActive())
            flushTimer->start(static_cast<int>(FrameInterval - sinceFlush));
    } else if (!flushTimer->isActive() || repaintTimer.elapsed() > RepaintInterval) {
        FlushOutput();
    }
}

void OutputTextEdit::FlushOutput()
{
    flushTimer->stop();
    if ((pendingOutput.isEmpty() && !pendingReplacesAll) || !isVisible())
        return;
    InsertPendingOutput();
    if (repaintTimer.elapsed() > RepaintInterval) {
        // The forced paint shows the new lines with their highlights.
        if (extraSelectionsScheduled)
            UpdateExtraSelections();
        repaint();
        repaintTimer.restart();
    }
}

void OutputTextEdit::InsertPendingOutput()
{
    flushClock.start();
    QScrollBar* scrollBar = verticalScrollBar();
    const int scrollValue = scrollBar->value();
    const bool followEnd = scrollValue >= scrollBar->maximum();

    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    if (pendingReplacesAll) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        // A fresh block, as the cap would have left after cutting them all.
        cursor.block().setUserState(-1);
        cursor.block().setVisible(true);
        cursor.block().setUserData(nullptr);
    } else if (openMarkerLength > 0) {
        // The cut line goes on: its marker is written again at its new end.
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, openMarkerLength);
        cursor.removeSelectedText();
    }
    openMarkerLength = 0;
    cursor.movePosition(QTextCursor::End);
    // Texts of one type in a row go in as one. Each cut line's tail goes on
    // the block its break ends: within the edit block the positions hold.
    QList<std::pair<int, QString>> tails;
    for (int i = 0; i < pendingOutput.size();) {
        const OutputMessageType type = pendingOutput.at(i).type;
        int runEnd = i + 1;
        while (runEnd < pendingOutput.size() && pendingOutput.at(runEnd).type == type)
            ++runEnd;
        int start = cursor.position();
        for (int j = i; j < runEnd; ++j) {
            for (CutLine& cut : pendingOutput[j].cuts)
                tails.append({start + int(cut.breakAt), std::move(cut.tail)});
            start += int(pendingOutput.at(j).text.size());
        }
        if (runEnd == i + 1) {
            InsertTyped(cursor, pendingOutput.at(i).text, type);
        } else {
            QString run;
            qsizetype size = 0;
            for (int j = i; j < runEnd; ++j)
                size += pendingOutput.at(j).text.size();
            run.reserve(size);
            for (int j = i; j < runEnd; ++j)
                run += pendingOutput.at(j).text;
            InsertTyped(cursor, run, type);
        }
        i = runEnd;
    }
    QTextDocument* document = this->document();
    for (auto& [position, tail] : tails)
        document->findBlock(position).setUserData(new OutputLineTail(std::move(tail), LongLineLimit, tailCharacters));
    if (lineOmitted > 0 && !pendingOutput.isEmpty()) {
        const QString marker = LongLineMarker(lineOmitted);
        InsertTyped(cursor, marker, pendingOutput.last().type);
        openMarkerLength = static_cast<int>(marker.size());
        document->lastBlock().setUserData(new OutputLineTail(openTail, LongLineLimit, tailCharacters));
    }
    DropTopBeyondBound();
    cursor.endEditBlock();
    ClearPendingOutput();

    setTextCursor(cursor);
    // A reader who scrolled up stays where they are.
    scrollBar->setValue(followEnd ? scrollBar->maximum() : scrollValue);
    if (IsFindReplaceVisible())
        UpdateMatchCount();
    ScheduleExtraSelections();
}

qint64 OutputTextEdit::TailCharacters(const QList<CutLine>& cuts)
{
    qint64 size = 0;
    for (const CutLine& cut : cuts)
        size += cut.tail.size();
    return size;
}

qint64 OutputTextEdit::KeptCharacters() const
{
    return document()->characterCount() + *tailCharacters + pendingCharacters + openTail.size();
}

void OutputTextEdit::DropTopBeyondBound()
{
    QTextDocument* document = this->document();
    qint64 excess = document->characterCount() + *tailCharacters + openTail.size() - MaxKeptCharacters;
    if (excess <= 0)
        return;
    // Whole lines off the top, as the block cap takes them.
    QTextBlock keep = document->firstBlock();
    for (; keep.isValid() && excess > 0; keep = keep.next()) {
        const OutputLineTail* tail = OutputLineTail::Of(keep);
        excess -= keep.length() + (tail ? tail->Text().size() : 0);
    }
    if (!keep.isValid())
        return;
    // The removal joins the kept line into the first block, which keeps its
    // own type and tail: the kept line's go with it.
    const int type = keep.userState();
    const bool visible = keep.isVisible();
    const OutputLineTail* tail = OutputLineTail::Of(keep);
    const QString keptTail = tail ? tail->Text() : QString();
    const int markerStart = tail ? tail->MarkerStart() : 0;
    QTextCursor top(document);
    top.setPosition(keep.position(), QTextCursor::KeepAnchor);
    top.removeSelectedText();
    QTextBlock first = document->firstBlock();
    first.setUserState(type);
    first.setVisible(visible);
    first.setUserData(tail ? new OutputLineTail(keptTail, markerStart, tailCharacters) : nullptr);
}

void OutputTextEdit::InsertTyped(QTextCursor& cursor, const QString& text, OutputMessageType type)
{
    const int start = cursor.position();
    cursor.insertText(text);
    const int end = cursor.position();
    // The block the text continued is retyped too; within the edit block the
    // positions hold, and hiding now lays the blocks out hidden from the start.
    const bool visible = !IsSuppressed(type);
    for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        block.setUserState(type);
        block.setVisible(visible);
    }
}

QString OutputTextEdit::LongLineMarker(qint64 omitted)
{
    return QStringLiteral(" [... %1 more characters not shown]").arg(omitted);
}

QString OutputTextEdit::CutLongLines(const QString& text, int& breaks, QList<CutLine>& cuts)
{
    breaks = 0;
    QString shown;
    qsizetype copied = 0; // text before this index is in shown
    bool cut = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsBreak(text, i)) {
            ++breaks;
            if (lineOmitted > 0) {
                shown += QStringView(text).mid(copied, i - copied);
                shown += LongLineMarker(lineOmitted);
                cuts.append({shown.size(), std::move(openTail)});
                openTail.clear();
                copied = i;
                cut = true;
                lineOmitted = 0;
            }
            lineLength = 0;
        } else if (lineLength < LongLineLimit) {
            ++lineLength;
        } else {
            // The rest of this line up to its break is left out of the view
            // and kept aside; of a line longer than the view's bound, its
            // newest characters.
            cut = true;
            shown += QStringView(text).mid(copied, i - copied);
            const qsizetype next = NextBreak(text, i);
            lineOmitted += next - i;
            openTail += QStringView(text).mid(i, next - i);
            if (openTail.size() > MaxKeptCharacters - LongLineLimit)
                openTail.remove(0, openTail.size() - (MaxKeptCharacters - LongLineLimit));
            copied = next;
            i = next - 1;
        }
    }
    if (!cut)
        return text;
    shown += QStringView(text).mid(copied);
    return shown;
}

void OutputTextEdit::QueueOutput(const QString& text, OutputMessageType type)
{
    int breaks = 0;
    QList<CutLine> cuts;
    // A text left out whole still waits: its batch writes the marker anew.
    QString shown = CutLongLines(text, breaks, cuts);
    pendingCharacters += shown.size() + TailCharacters(cuts);
    pendingOutput.append({std::move(shown), type, breaks, std::move(cuts)});
    pendingBreaks += breaks;
    DropPendingBeyondCap();
}

void OutputTextEdit::DropPendingBeyondCap()
{
    // The document keeps its last `cap` blocks: of the queue, the text after
    // its last cap - 1 breaks. Everything before that would be cut anyway.
    // Each text is scanned once here, however long it waits.
    const int cap = document()->maximumBlockCount();
    if (cap > 0 && pendingBreaks >= cap) {
        int toDrop = pendingBreaks - (cap - 1);
        pendingBreaks -= toDrop;
        pendingReplacesAll = true;
        while (toDrop > 0) {
            PendingOutput& front = pendingOutput.first();
            if (front.breaks < toDrop || (front.breaks == toDrop && IsBreak(front.text, front.text.size() - 1))) {
                toDrop -= front.breaks;
                pendingCharacters -= front.text.size() + TailCharacters(front.cuts);
                pendingOutput.removeFirst();
                continue;
            }
            const int cut = IndexAfterBreak(front.text, toDrop);
            pendingCharacters -= cut;
            front.text.remove(0, cut);
            // The cut lines that went with it, and the places of the others.
            while (!front.cuts.isEmpty() && front.cuts.first().breakAt < cut) {
                pendingCharacters -= front.cuts.first().tail.size();
                front.cuts.removeFirst();
            }
            for (CutLine& line : front.cuts)
                line.breakAt -= cut;
            front.breaks -= toDrop;
            toDrop = 0;
        }
    }
    // What long lines leave out counts too: only very many of them pass it.
    while (pendingCharacters > MaxKeptCharacters && pendingOutput.size() > 1) {
        pendingCharacters -= pendingOutput.first().text.size() + TailCharacters(pendingOutput.first().cuts);
        pendingBreaks -= pendingOutput.first().breaks;
        pendingOutput.removeFirst();
        pendingReplacesAll = true;
    }
}

void OutputTextEdit::ClearPendingOutput()
{
    pendingOutput.clear();
    pendingBreaks = 0;
    pendingCharacters = 0;
    pendingReplacesAll = false;
}

void OutputTextEdit::showEvent(QShowEvent* event)
{
    flushTimer->stop();
    if (!pendingOutput.isEmpty() || pendingReplacesAll)
        InsertPendingOutput(); // the show that follows paints
    QPlainTextEdit::showEvent(event);
}

void OutputTextEdit::UpdateBlockVisibility()
{
    QTextDocument* document = this->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        block.setVisible(!IsSuppressed(block.userState()));
    document->markContentsDirty(0, document->characterCount());
    viewport()->update();

    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void OutputTextEdit::ClearAll()
{
    if (Settings.outputForceClearHistory)
        ClearHostHistory();
    clear();
    // Texts not yet shown are part of what is cleared.
    flushTimer->stop();
    ClearPendingOutput();
    lineLength = 0;
    lineOmitted = 0;
    openMarkerLength = 0;
    openTail.clear();
    blockMatchCountsValid = false;
    UpdateExtraSelections();
    // A counter left at the old text's matches would claim what is gone.
    if (IsFindReplaceVisible())
        UpdateMatchCount();
}

#include "moc_OutputTextEdit.cpp"
