// The editor's own painting around what the base class draws: under the
// text, the marks that only fill a background (find range, current line,
// matching words, find matches); over it, vertical indentation guides in
// the repainted region, and a small "..." box after every visible folded
// header, whose places the mouse handling reads.
#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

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

} // namespace

int CodeEditor::IndentationGuideCount(const QTextBlock& block, int& decidedBy) const
{
    decidedBy = block.blockNumber();
    const CodeEditorBlockData* data = CodeEditorDocumentLayout::LineData(block);
    // A run of blank lines takes the guides of the line below it, found by
    // walking down the run once: no recursion, however long the run.
    for (QTextBlock line = block; data && data->IsBlank();) {
        line = line.next();
        if (!line.isValid() || !line.isVisible())
            return 0;
        decidedBy = line.blockNumber();
        data = CodeEditorDocumentLayout::LineData(line);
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
        RebuildExtraSelections(event->rect());
    PaintMarks(event);
    QPlainTextEdit::paintEvent(event);
    PaintIndentationGuides(event);
    PaintFoldBoxes();
}

void CodeEditor::PaintMarks(QPaintEvent* event)
{
    if (paintedKinds == 0)
        return;
    // The base class keeps the right margin clear of full-width marks.
    const QPointF offset = contentOffset();
    const qreal textWidth = qMax(qreal(viewport()->width()), document()->documentLayout()->documentSize().width());
    QRect region = event->rect();
    region.setRight(qMin(region.right(), int(offset.x() + textWidth - document()->documentMargin()) + cursorWidth()));
    const QRectF clip(region);
    QPainter painter(viewport());
    painter.setClipRect(region);
    painter.setPen(Qt::NoPen);
    painter.setBrushOrigin(offset);

    // Each kind's marks are in document order and do not overlap: one pass
    // over each list along the lines.
    qsizetype next[SelectionKindCount] = {};
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(offset).top();
    for (; block.isValid() && top <= region.bottom(); block = block.next()) {
        if (!block.isVisible())
            continue;
        const qreal height = blockBoundingRect(block).height();
        if (top + height >= region.top()) {
            const int start = block.position();
            const int end = start + block.length() - 1;
            for (int kind = 0; kind < paintedKinds; ++kind) {
                const QList<QTextEdit::ExtraSelection>& marks = selectionsOfKind[kind].marks;
                qsizetype& i = next[kind];
                while (i < marks.size() && marks[i].cursor.selectionEnd() < start)
                    ++i;
                for (qsizetype m = i; m < marks.size() && marks[m].cursor.selectionStart() <= end; ++m)
                    PaintMark(painter, block, QPointF(offset.x(), top), marks[m], clip);
            }
        }
        top += height;
    }
}

void CodeEditor::PaintMark(QPainter& painter, const QTextBlock& block, const QPointF& blockOffset,
                           const QTextEdit::ExtraSelection& mark, const QRectF& clip) const
{
    const QBrush brush = mark.format.background();
    QTextLayout* layout = block.layout();
    if (brush.style() == Qt::NoBrush || !layout)
        return;
    // The span in the line, as the base class gives it to the layout.
    const int length = block.length();
    int from = mark.cursor.selectionStart() - block.position();
    int to = mark.cursor.selectionEnd() - block.position();
    const bool fullWidth = mark.format.boolProperty(QTextFormat::FullWidthSelection);
    if (from == to) {
        // A full-width mark without a selection marks the row (of a
        // wrapped line) its position is in.
        if (!fullWidth || from < 0 || from >= length)
            return;
        const QTextLine row = layout->lineForTextPosition(from);
        if (!row.isValid())
            return;
        from = row.textStart();
        to = from + row.textLength();
        if (to == length - 1)
            ++to; // the line break
    } else if (from >= length || to <= 0) {
        return;
    }

    // Row by row, the region the layout fills for a selection: the
    // selected text's cells to whole pixels; a row passed whole, its text;
    // full width, on to the right edge; a line break, a quarter of a row.
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    const QPointF position = blockOffset + layout->position();
    const int rows = layout->lineCount();
    for (int i = 0; i < rows; ++i) {
        const QTextLine row = layout->lineAt(i);
        const int rowStart = row.textStart();
        const int rowLength = row.textLength() + (i == rows - 1 ? 1 : 0);
        if (rowStart > to || rowStart + rowLength <= from)
            continue;
        QRectF rowRect = row.naturalTextRect().translated(position);
        rowRect.setBottom(qCeil(rowRect.bottom()));
        const bool startsIn = rowStart <= from;
        const bool endsIn = to < rowStart + rowLength;
        if (row.textLength() > 0 && (startsIn || endsIn)) {
            // Either way round: a right-to-left run ends left of its start.
            const qreal startX = position.x() + row.cursorToX(qMax(from, rowStart));
            const qreal endX = position.x() + row.cursorToX(qMin(to, rowStart + row.textLength()));
            const qreal left = qMin(startX, endX);
            const qreal right = qMax(startX, endX);
            if (right > left) {
                const QRectF cells(left, position.y() + row.y(), right - left, row.height());
                region.addRect((clip & rowRect & cells).toAlignedRect());
            }
        } else {
            region.addRect(clip & rowRect);
        }
        if (fullWidth) {
            QRectF whole = row.rect().translated(position);
            whole.setRight(clip.right());
            whole.setBottom(qCeil(whole.bottom()));
            if (!endsIn)
                region.addRect(clip & QRectF(rowRect.topRight(), whole.bottomRight()));
            if (!startsIn)
                region.addRect(clip & QRectF(whole.topLeft(), rowRect.bottomLeft()));
        } else if (!endsIn && i == rows - 1) {
            region.addRect(clip & QRectF(rowRect.right(), rowRect.top(), rowRect.height() / 4, rowRect.height()));
        }
    }
    painter.setBrush(brush);
    painter.drawPath(region);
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
