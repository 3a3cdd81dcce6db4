// The editor's own painting over what the base class draws: vertical
// indentation guides in the repainted region, and a small "..." box after
// every visible folded header, whose places the mouse handling reads.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorBlockData.h"
#include "editor/CodeEditorDocumentLayout.h"
#include "editor/CodeEditorSharedState.h"

namespace {
constexpr int FoldBoxGap = 4; // between the end of the header's text and its box
constexpr int FoldBoxPadding = 10;
constexpr qreal FoldBoxRadius = 3;
const QString FoldBoxText = QStringLiteral("...");

const CodeEditorBlockData* DataOf(const QTextBlock& block) { return CodeEditorDocumentLayout::LineData(block); }
} // namespace

int CodeEditor::IndentationGuideCount(const QTextBlock& block, int& decidedBy) const
{
    decidedBy = block.blockNumber();
    const CodeEditorBlockData* data = DataOf(block);
    // A run of blank lines takes the guides of the line below it, found by
    // walking down the run once: no recursion, however long the run.
    for (QTextBlock line = block; data && data->IsBlank();) {
        line = line.next();
        if (!line.isValid() || !line.isVisible())
            return 0;
        decidedBy = line.blockNumber();
        data = DataOf(line);
    }
    if (!data)
        return 0;
    const int width = int(IndentationAsSpaces(data->GetIndentation()).length());
    // A partial level counts as a level.
    return width == 0 ? 0 : (width - 1) / tabSize + 1;
}

int CodeEditor::GetIndentationGuideCount(const QTextBlock& block) const
{
    int decidedBy = 0;
    return IndentationGuideCount(block, decidedBy);
}

void CodeEditor::paintEvent(QPaintEvent* event)
{
    if (!SelectionsCoverView())
        UpdateExtraSelections();
    QPlainTextEdit::paintEvent(event);
    PaintIndentationGuides(event);
    PaintFoldBoxes();
}

void CodeEditor::PaintIndentationGuides(QPaintEvent* event)
{
    if (!Settings.codeEditorDisplayIndentationGuides || !CodeEditorFormatRefs.indentationGuides)
        return;
    QPainter painter(viewport());
    painter.setPen(CodeEditorFormatRefs.indentationGuides->foreground().color());
    const QRect region = event->rect();
    const QRect caret = cursorRect();
    const int caretLine = textCursor().blockNumber();
    const int lineHeight = fontMetrics().height();
    const int margin = int(document()->documentMargin());

    // The blank lines of a run share the answer of its first visible one.
    int decidedBy = -1;
    int decidedCount = 0;
    // Each line's top from the one above it: the editor's geometry of a
    // block walks from the top of the view every time.
    QTextBlock block = firstVisibleBlock();
    const QRectF first = blockBoundingGeometry(block).translated(contentOffset());
    const int left = margin + qRound(first.left());
    qreal top = first.top();
    for (; block.isValid() && top <= region.bottom(); block = block.next()) {
        if (!block.isVisible())
            continue;
        const qreal bottom = top + blockBoundingRect(block).height();
        if (bottom >= region.top()) {
            const int number = block.blockNumber();
            const int count = number < decidedBy ? decidedCount : IndentationGuideCount(block, decidedBy);
            decidedCount = count;
            const int lineTop = qRound(top);
            const int lineBottom = Settings.wordWrapEnabled ? lineTop + lineHeight : qRound(bottom);
            for (int k = 0; k < count; ++k) {
                const int x = left + k * tabStopWidth;
                // The caret is not covered.
                if (number == caretLine && x == caret.left() && lineTop == caret.top())
                    continue;
                painter.drawLine(x, lineTop, x, lineBottom);
            }
        }
        top = bottom;
    }
}

void CodeEditor::PaintFoldBoxes()
{
    foldBoxes.clear();
    if (!CodeEditorFormatRefs.expandFold || folds.empty())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(CodeEditorFormatRefs.expandFold->foreground().color());
    painter.setFont(font());
    const int boxWidth = QFontMetrics(font()).horizontalAdvance(FoldBoxText) + FoldBoxPadding;
    const int bottom = viewport()->rect().bottom();

    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    for (; block.isValid() && top <= bottom; block = block.next()) {
        if (!block.isVisible())
            continue;
        top += blockBoundingRect(block).height();
        if (!IsFolded(block) || !IsFoldable(block))
            continue;
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect line = cursorRect(end);
        const QRect box(line.right() + FoldBoxGap, line.top(), boxWidth, line.height());
        painter.drawRoundedRect(box, FoldBoxRadius, FoldBoxRadius, Qt::AbsoluteSize);
        painter.drawText(box, Qt::AlignCenter, FoldBoxText);
        foldBoxes.insert(block.blockNumber(), box);
    }
}
