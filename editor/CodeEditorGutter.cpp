// The gutter: its widths, measured with the editor's font; its painting
// (issue dots, line numbers, fold chevrons); its clicks, hover and fold
// menu; and its repaint while the text scrolls or changes.
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QTextBlock>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorErrorBarOverlay.h"
#include "editor/CodeEditorLineNumbers.h"
#include "editor/CodeEditorSharedState.h"

namespace {
constexpr int MarkerColumnMin = 10;
constexpr int MarkerColumnMax = 18;
constexpr int FoldColumnMin = 12;
constexpr int MinimumDigits = 2;
constexpr int NumberRightMargin = 4;
constexpr double ChevronPenWidth = 1.6;
// Limits both the prepared number texts and the record of painted rows. Whichever reaches it is
// emptied whole, not trimmed entry by entry.
constexpr int LineNumberTextCacheSize = 2000;

// Falls back both when there is no format and when the format sets no foreground brush.
QColor ForegroundOf(const QTextCharFormat* format, const QColor& fallback)
{
    return format && format->foreground().style() != Qt::NoBrush ? format->foreground().color() : fallback;
}

QColor BackgroundOf(const QTextCharFormat* format, const QColor& fallback)
{
    return format && format->background().style() != Qt::NoBrush ? format->background().color() : fallback;
}

// A chevron in its cell: pointing down on an unfolded header, right on a
// folded one, in a box centred on the cell.
QPainterPath ChevronPath(const QRect& cell, bool folded)
{
    // The smaller side sets the size, so the chevron keeps its shape in a tall cell. A cell 14
    // wide and 18 high gives a box of 9 by 6 unfolded, or 6 by 9 folded.
    const int size = qMin(cell.width(), cell.height());
    const int boxWidth = folded ? size - 8 : size - 5;
    const int boxHeight = folded ? size - 5 : size - 8;
    const QPoint centre = cell.center();
    // Integer halving keeps the corner on a whole pixel: a box 9 wide starts 4 left of the centre.
    // The tip uses real halves, so both arms stay equal.
    const double left = centre.x() - boxWidth / 2;
    const double top = centre.y() - boxHeight / 2;
    QPainterPath path;
    path.moveTo(left, top);
    if (folded) {
        path.lineTo(left + boxWidth, top + boxHeight / 2.0);
        path.lineTo(left, top + boxHeight);
    } else {
        path.lineTo(left + boxWidth / 2.0, top + boxHeight);
        path.lineTo(left + boxWidth, top);
    }
    return path;
}
} // namespace

int CodeEditor::GetMarkerColumnWidth() const
{
    // Two digits wide within the bounds: digits of 8 pixels give 16, digits of 4 give 10 and
    // digits of 12 give 18.
    return qBound(MarkerColumnMin, 2 * fontMetrics().horizontalAdvance(QLatin1Char('9')), MarkerColumnMax);
}

int CodeEditor::GetFoldColumnWidth() const
{
    // Zero also serves as the sign that folding is off: GetGutterRow and FoldHeaderAt test for it.
    if (!Settings.codeEditorCodeFolding)
        return 0;
    return qMax(FoldColumnMin, fontMetrics().boundingRect(QLatin1Char('9')).height() + 4);
}

int CodeEditor::GetLineNumberAreaWidth() const
{
    // Counts decimal digits by dividing: 250 goes to 25 and then 2, which makes 3 digits. A
    // document of 7 lines has 1, raised to the minimum of 2.
    int digits = 1;
    for (int count = qMax(1, document()->blockCount()); count >= 10; count /= 10)
        ++digits;
    digits = qMax(MinimumDigits, digits);
    return GetMarkerColumnWidth() + GetFoldColumnWidth() + digits * fontMetrics().horizontalAdvance(QLatin1Char('9'))
           + 7;
}

void CodeEditor::UpdateLineNumberWidth()
{
    const int width = GetLineNumberAreaWidth();
    // Setting the margins lays out the scroll bars again and raises them,
    // which repaints both: only a new width does that.
    if (viewportMargins() != QMargins(width, 0, 0, 0))
        setViewportMargins(width, 0, 0, 0);
    // The gutter follows at once, not only at the next resize: a hundredth
    // line or the fold column changes its width.
    const QRect contents = contentsRect();
    lineNumbers->setGeometry(contents.left(), contents.top(), width, contents.height());
}

void CodeEditor::UpdateLineNumbers(const QRect& rect, int dy)
{
    // Scrolling moves the pixels already painted, and only the uncovered strip is painted anew.
    // Recorded rows keep their old tops, so a later check sees a moved row as changed until it is
    // painted again or returns to its place.
    if (dy != 0) {
        lineNumbers->scroll(0, dy);
        return;
    }
    // Only the vertical extent of the rectangle matters here; the gutter is taken over its full
    // width.
    const QRect rows(0, rect.y(), GetLineNumberAreaWidth(), rect.height());
    if (GutterRowsChanged(rows))
        lineNumbers->update(rows);
}

// Gathers what all rows share: widths, font and colours. Recorded rows can be compared only under
// the look they were painted in, so anything new that affects every row belongs here.
CodeEditor::GutterLook CodeEditor::GetGutterLook() const
{
    const QColor base = palette().color(QPalette::Base);
    return {GetLineNumberAreaWidth(),
            GetMarkerColumnWidth(),
            GetFoldColumnWidth(),
            font(),
            ForegroundOf(CodeEditorFormatRefs.lineNumbers, palette().color(QPalette::Text)).rgba(),
            BackgroundOf(CodeEditorFormatRefs.lineNumbers, base).rgba(),
            BackgroundOf(CodeEditorFormatRefs.gutter, base).rgba()};
}

CodeEditor::GutterRow CodeEditor::GetGutterRow(const QTextBlock& block, int number, double top, double bottom,
                                               int foldWidth) const
{
    // The message maps are keyed by the zero-based block number. A line with several kinds of
    // message shows one dot, with error before warning before info.
    QColor dot;
    if (errorMessages.contains(number))
        dot = ErrorMarkColor;
    else if (warningMessages.contains(number))
        dot = WarningMarkColor;
    else if (infoMessages.contains(number))
        dot = InfoMarkColor;
    const bool chevron = foldWidth > 0 && IsFoldable(block);
    // Places are cut to whole pixels, so a shift within the same pixel doesn't count as a change.
    // A dot of 0 means none, which is what PaintLineNumbers tests for.
    return {int(top), int(bottom), chevron, chevron && IsFolded(block), dot.isValid() ? dot.rgba() : 0};
}

// Walks the rows as PaintLineNumbers does and compares each with its record. Doubt counts as a
// change: a needless repaint costs little, while a missed one leaves a stale row.
bool CodeEditor::GutterRowsChanged(const QRect& rows) const
{
    const GutterLook look = GetGutterLook();
    if (!(look == paintedGutterLook))
        return true;
    // A line not laid out since it changed is laid out when painted, not
    // here: its row is taken as changed.
    const auto laidOut = [](const QTextBlock& line) { return line.layout()->lineCount() > 0; };
    QTextBlock block = firstVisibleBlock();
    if (!block.isValid() || !laidOut(block))
        return true;
    double top = blockBoundingGeometry(block).translated(contentOffset()).top();
    for (int number = block.blockNumber(); block.isValid() && top <= rows.bottom(); block = block.next(), ++number) {
        if (!block.isVisible())
            continue;
        if (!laidOut(block))
            return true;
        const double bottom = top + blockBoundingRect(block).height();
        // Rows above the rectangle are walked only to add up their heights, and are not compared.
        if (bottom >= rows.top()) {
            const auto painted = paintedGutterRows.constFind(number);
            // No record means the row hasn't been painted whole in the current look, or its record
            // was dropped.
            if (painted == paintedGutterRows.cend()
                || !(*painted == GetGutterRow(block, number, top, bottom, look.foldWidth)))
                return true;
        }
        top = bottom;
    }
    return false;
}

void CodeEditor::PaintLineNumbers(QPaintEvent* event)
{
    QPainter painter(lineNumbers);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());

    const QRect area = event->rect();
    const GutterLook look = GetGutterLook();
    const int width = look.width;
    const int markerWidth = look.markerWidth;
    const int foldWidth = look.foldWidth;
    const int lineHeight = fontMetrics().height();
    const QColor numberColor = QColor::fromRgba(look.number);
    painter.fillRect(area, QColor::fromRgba(look.ground));
    // The marker column is filled over the general ground, so this order matters. Both fills stay
    // within the area asked for.
    painter.fillRect(area.intersected(QRect(0, area.top(), markerWidth, area.height())),
                     QColor::fromRgba(look.markerGround));
    // A row keeps its entry while its number, place and marks stay: rows
    // scrolled away and back are painted again, or moved back whole.
    if (!(look == paintedGutterLook) || paintedGutterRows.size() >= LineNumberTextCacheSize) {
        paintedGutterRows.clear();
        paintedGutterLook = look;
    }

    QPen chevronPen(numberColor, ChevronPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A prepared text holds the glyph layout of one font, so a zoom or font change makes them all
    // useless.
    if (lineNumberTextsFont != font()) {
        lineNumberTexts.clear();
        lineNumberTextsFont = font();
    }
    // With a marker column of 16, a fold column of 14 and two digits of 8, the width is 53 and
    // numbers end at 35. A two-digit number then starts at 19, clear of the markers.
    const int numberRight = width - foldWidth - NumberRightMargin;
    const int dotRadius = int((markerWidth - 6) * 0.5);
    const int bottomLimit = event->region().boundingRect().bottom();
    const int topLimit = event->region().boundingRect().top();

    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    double top = blockBoundingGeometry(block).translated(contentOffset()).top();
    for (; block.isValid() && top <= bottomLimit; block = block.next(), ++number) {
        if (!block.isVisible())
            continue;
        const double bottom = top + blockBoundingRect(block).height();
        if (bottom >= topLimit) {
            const GutterRow row = GetGutterRow(block, number, top, bottom, foldWidth);
            // A row painted in part in a look of its own may show the old
            // one in the rest.
            const QRegion rowArea = QRegion(0, row.top, width, row.bottom - row.top) & lineNumbers->rect();
            // A row painted whole is recorded. One painted in part keeps its record only if that
            // still matches; otherwise the record goes, and the next check asks for the full row.
            if (event->region().intersected(rowArea) == rowArea)
                paintedGutterRows.insert(number, row);
            else if (!(paintedGutterRows.value(number) == row))
                paintedGutterRows.remove(number);
            const int y = int(top);
            // Laid out once per number and font: drawing a text anew shapes
            // it each time, the better part of a repaint.
            auto text = lineNumberTexts.find(number + 1);
            if (text == lineNumberTexts.end()) {
                // Emptying the cache invalidates the iterator, which is why the insertion below
                // assigns it anew. Keys here are the numbers shown, one above the block numbers
                // used for the row records.
                if (lineNumberTexts.size() >= LineNumberTextCacheSize)
                    lineNumberTexts.clear();
                text = lineNumberTexts.insert(number + 1, QStaticText(QString::number(number + 1)));
                text->setTextFormat(Qt::PlainText);
                text->prepare(QTransform(), font());
            }
            // Set again for each row, because the chevron and the dot of the row before change the
            // pen.
            painter.setPen(numberColor);
            // Static text is placed by its top left corner, not its baseline, so the row's top
            // serves directly. Subtracting the text's width aligns the numbers on the right.
            painter.drawStaticText(QPointF(numberRight - text->size().width(), y), *text);

            if (row.chevron) {
                // The cell is one text line high, so a wrapped line has its chevron beside its
                // first row. The dot below is centred on the whole block instead: from 40 to 80 it
                // sits at 60.
                const QRect cell(width - foldWidth, y + 1, foldWidth, lineHeight);
                painter.setPen(chevronPen);
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(ChevronPath(cell, row.folded));
            }

            if (row.dot != 0) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor::fromRgba(row.dot));
                const QPoint centre(int(markerWidth * 0.5), int(top + (bottom - top) * 0.5));
                painter.drawEllipse(centre, dotRadius, dotRadius);
            }
        }
        top = bottom;
    }
}

// Finds the visible line under a height in the gutter. A row includes its top and excludes its
// bottom: with rows starting at 0 and 18, a y of 18 belongs to the second. Above the first row or
// below the last, the result is an invalid block.
QTextBlock CodeEditor::LineNumbersBlockAt(int y) const
{
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    for (; block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        if (top > y)
            break;
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (y < bottom)
            return block;
        top = bottom;
    }
    return QTextBlock();
}

// Shared by the click, the hover and the menu, so all three agree on where a chevron reacts. With
// a width of 53 and a fold column of 14, it reacts from x 39 onwards. An invalid block means there
// is nothing to fold here.
QTextBlock CodeEditor::FoldHeaderAt(const QPoint& position) const
{
    // With folding off the fold column has no width: nothing reaches it.
    const int foldWidth = GetFoldColumnWidth();
    if (foldWidth == 0 || position.x() < GetLineNumberAreaWidth() - foldWidth)
        return QTextBlock();
    const QTextBlock block = LineNumbersBlockAt(position.y());
    return IsFoldable(block) ? block : QTextBlock();
}

void CodeEditor::LineNumbersMousePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QTextBlock header = FoldHeaderAt(event->position().toPoint());
    if (!header.isValid())
        return;
    // Alt must be the only modifier: Alt with Shift toggles just this fold. The header's own state
    // picks the direction for everything nested in it.
    if (event->modifiers() == Qt::AltModifier) {
        if (IsFolded(header))
            UnfoldRecursive(header);
        else
            FoldRecursive(header);
    } else {
        ToggleFold(header, true);
    }
}

void CodeEditor::LineNumbersMouseMove(QMouseEvent* event)
{
    const bool onChevron = FoldHeaderAt(event->position().toPoint()).isValid();
    lineNumbers->setCursor(onChevron ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Returns null where there is no fold header, so callers must check. A menu that is returned
// belongs to the given parent until someone deletes it.
QMenu* CodeEditor::CreateFoldMenu(const QPoint& position, QWidget* parent)
{
    const QTextBlock header = FoldHeaderAt(position);
    if (!header.isValid())
        return nullptr;
    // The block is found again when an entry is chosen: the menu may outlive
    // the edit that made it.
    const int number = header.blockNumber();
    const auto headerBlock = [this, number] { return document()->findBlockByNumber(number); };

    auto* menu = new QMenu(parent);
    // The label is fixed when the menu is built, while the action toggles whatever state the fold
    // has when it is chosen.
    menu->addAction(IsFolded(header) ? tr("Expand") : tr("Collapse"), this,
                    [this, headerBlock] { ToggleFold(headerBlock(), true); });
    menu->addSeparator();
    menu->addAction(tr("Collapse Recursive"), this, [this, headerBlock] { FoldRecursive(headerBlock()); });
    menu->addAction(tr("Expand Recursive"), this, [this, headerBlock] { UnfoldRecursive(headerBlock()); });
    menu->addSeparator();
    menu->addAction(tr("Collapse All"), this, &CodeEditor::FoldAll);
    menu->addAction(tr("Expand All"), this, &CodeEditor::UnfoldAll);
    return menu;
}

void CodeEditor::LineNumbersContextMenu(QContextMenuEvent* event)
{
    QMenu* menu = CreateFoldMenu(event->pos(), lineNumbers);
    if (!menu)
        return;
    // Blocks until the menu closes, so a chosen entry has already run when the menu is deleted.
    // Without the deletion, each right click would leave a menu under the gutter for as long as
    // the gutter lives.
    menu->exec(event->globalPos());
    delete menu;
}
