// Construction, appending and the texts kept while hidden, block visibility,
// clearing.
#include "panels/OutputTextEdit.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "config/Settings.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {

constexpr qint64 RepaintInterval = 250; // ms between forced repaints while text streams in

// The characters at which QTextCursor::insertText starts a new block; "\r\n"
// counts once.
bool IsBreak(const QString& text, int i)
{
    const QChar c = text.at(i);
    if (c == u'\r')
        return i + 1 >= text.size() || text.at(i + 1) != u'\n';
    return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

int CountBreaks(const QString& text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i)
        count += IsBreak(text, i) ? 1 : 0;
    return count;
}

// The index just after the n-th break (n >= 1) of a text that has at least n.
int IndexAfterBreak(const QString& text, int n)
{
    for (int i = 0; i < text.size(); ++i) {
        if (IsBreak(text, i) && --n == 0)
            return i + 1;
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
    if (!isVisible()) {
        QueueOutput(text, type);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    InsertTyped(cursor, text, type);
    cursor.endEditBlock();
    setTextCursor(cursor);
    if (IsFindReplaceVisible())
        UpdateMatchCount();
    ScheduleExtraSelections();
    if (repaintTimer.elapsed() > RepaintInterval) {
        // The forced paint shows the new lines with their highlights.
        if (extraSelectionsScheduled)
            UpdateExtraSelections();
        repaint();
        repaintTimer.restart();
    }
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

void OutputTextEdit::QueueOutput(const QString& text, OutputMessageType type)
{
    const int breaks = CountBreaks(text);
    pendingOutput.append({text, type, breaks});
    pendingBreaks += breaks;
    DropPendingBeyondCap();
}

void OutputTextEdit::DropPendingBeyondCap()
{
    // The document keeps its last `cap` blocks: of the queue, the text after
    // its last cap - 1 breaks. Everything before that would be cut anyway.
    // Each text is scanned once here, however long it waits.
    const int cap = document()->maximumBlockCount();
    if (cap <= 0 || pendingBreaks < cap)
        return;
    int toDrop = pendingBreaks - (cap - 1);
    pendingBreaks -= toDrop;
    pendingReplacesAll = true;
    while (toDrop > 0) {
        PendingOutput& front = pendingOutput.first();
        if (front.breaks < toDrop || (front.breaks == toDrop && IsBreak(front.text, front.text.size() - 1))) {
            toDrop -= front.breaks;
            pendingOutput.removeFirst();
            continue;
        }
        front.text.remove(0, IndexAfterBreak(front.text, toDrop));
        front.breaks -= toDrop;
        toDrop = 0;
    }
}

void OutputTextEdit::showEvent(QShowEvent* event)
{
    if (!pendingOutput.isEmpty()) {
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        if (pendingReplacesAll) {
            cursor.select(QTextCursor::Document);
            cursor.removeSelectedText();
        }
        cursor.movePosition(QTextCursor::End);
        for (const PendingOutput& pending : std::as_const(pendingOutput))
            InsertTyped(cursor, pending.text, pending.type);
        cursor.endEditBlock();
        pendingOutput.clear();
        pendingBreaks = 0;
        pendingReplacesAll = false;
        setTextCursor(cursor); // the show that follows paints
        if (IsFindReplaceVisible())
            UpdateMatchCount();
        ScheduleExtraSelections();
    }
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
    // Hidden texts not yet shown are part of what is cleared.
    pendingOutput.clear();
    pendingBreaks = 0;
    pendingReplacesAll = false;
    blockMatchCountsValid = false;
    UpdateExtraSelections();
    // A counter left at the old text's matches would claim what is gone.
    if (IsFindReplaceVisible())
        UpdateMatchCount();
}

#include "moc_OutputTextEdit.cpp"
