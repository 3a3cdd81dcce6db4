// The gutter's widths, measured with the editor's font, and its repaint
// while the text scrolls or changes.
#include <QFontMetrics>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorLineNumbers.h"

namespace {
constexpr int MarkerColumnMin = 10;
constexpr int MarkerColumnMax = 18;
constexpr int FoldColumnMin = 12;
constexpr int MinimumDigits = 2;
} // namespace

int CodeEditor::GetMarkerColumnWidth() const
{
    return qBound(MarkerColumnMin, 2 * fontMetrics().horizontalAdvance(QLatin1Char('9')), MarkerColumnMax);
}

int CodeEditor::GetFoldColumnWidth() const
{
    if (!Settings.codeEditorCodeFolding)
        return 0;
    return qMax(FoldColumnMin, fontMetrics().boundingRect(QLatin1Char('9')).height() + 4);
}

int CodeEditor::GetLineNumberAreaWidth() const
{
    int digits = 1;
    for (int count = qMax(1, document()->blockCount()); count >= 10; count /= 10)
        ++digits;
    digits = qMax(MinimumDigits, digits);
    return GetMarkerColumnWidth() + GetFoldColumnWidth() + digits * fontMetrics().horizontalAdvance(QLatin1Char('9'))
           + 7;
}

void CodeEditor::UpdateLineNumberWidth() { setViewportMargins(GetLineNumberAreaWidth(), 0, 0, 0); }

void CodeEditor::UpdateLineNumbers(const QRect& rect, int dy)
{
    if (dy != 0)
        lineNumbers->scroll(0, dy);
    else
        lineNumbers->update(0, rect.y(), GetLineNumberAreaWidth(), rect.height());
}
