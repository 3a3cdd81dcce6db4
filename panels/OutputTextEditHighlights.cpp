// The output view's highlights: the user's rules, the other occurrences of
// the selection and the find matches, in that order, so that later kinds
// paint over earlier ones. Only the text on screen and a margin above it is
// read and marked; the list is built from nothing at every rebuild.
#include <QPalette>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "config/ColorScheme.h"
#include "config/OutputHighlightRule.h"
#include "config/Settings.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "panels/OutputLineTail.h"
#include "panels/OutputTextEdit.h"

namespace {

// Characters read above the first visible position: a rule may colour a
// line from its start, which can lie above the view's top.
constexpr int RangeAbove = 600;
constexpr int RangeBelowPixels = 50;
constexpr int PageStepDelay = 1; // ms
// Unwrapped lines longer than this are marked only in the columns on screen:
// a search for "." would otherwise mark every character of a long line, and
// each mark costs Qt a walk over the line.
constexpr int ClippedLineLength = 1000;

void SetRole(QPalette& palette, QPalette::ColorRole role, const QTextCharFormat& format, int property)
{
    if (format.hasProperty(property))
        palette.setBrush(role, QBrush(format.brushProperty(property).color()));
}

} // namespace

void OutputTextEdit::ScheduleExtraSelections()
{
    if (extraSelectionsScheduled)
        return;
    extraSelectionsScheduled = true;
    QMetaObject::invokeMethod(this, &OutputTextEdit::RunScheduledExtraSelections, Qt::QueuedConnection);
}

void OutputTextEdit::RunScheduledExtraSelections()
{
    // A direct rebuild since the request already did the work.
    if (extraSelectionsScheduled)
        UpdateExtraSelections();
}

void OutputTextEdit::QueueUpdateExtraSelections(int action)
{
    if (action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub)
        QTimer::singleShot(PageStepDelay, this, &OutputTextEdit::UpdateExtraSelections);
}

void OutputTextEdit::UpdateExtraSelections()
{
    extraSelectionsScheduled = false;
    if (document()->isEmpty())
        return;
    extraSelections.clear();
    visibleColumns.clear();
    if (Settings.outputSyntaxHighlightingEnabled) {
        const int from = qMax(0, cursorForPosition(QPoint(0, 0)).position() - RangeAbove);
        const int to = cursorForPosition(QPoint(0, height() + RangeBelowPixels)).position();
        AddRuleHighlights(from, to);
        AddSelectionHighlights(from, to);
        AddFindHighlights(from, to);
    }
    setExtraSelections(extraSelections);
}

std::pair<int, int> OutputTextEdit::VisibleColumns(const QTextBlock& block)
{
    const auto known = visibleColumns.constFind(block.blockNumber());
    if (known != visibleColumns.constEnd())
        return *known;
    std::pair<int, int> columns = {0, block.length()};
    if (block.length() > ClippedLineLength && document()->defaultTextOption().wrapMode() == QTextOption::NoWrap) {
        const int y = int(blockBoundingGeometry(block).translated(contentOffset()).top()) + 1;
        const int position = block.position();
        // One column more on either side: a character cut by an edge shows.
        columns = {cursorForPosition(QPoint(0, y)).position() - position - 1,
                   cursorForPosition(QPoint(viewport()->width(), y)).position() - position + 1};
    }
    visibleColumns.insert(block.blockNumber(), columns);
    return columns;
}

void OutputTextEdit::AddHighlight(int start, int end, const QTextCharFormat& format)
{
    const QTextBlock block = document()->findBlock(start);
    if (block.length() > ClippedLineLength) {
        const std::pair<int, int> columns = VisibleColumns(block);
        const int position = block.position();
        if (end < position + columns.first || start > position + columns.second)
            return;
    }
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document());
    selection.cursor.setPosition(start);
    selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
    selection.format = format;
    extraSelections.append(selection);
}

QString OutputTextEdit::TextBetween(int from, int to, bool wholeLines) const
{
    QString text;
    text.reserve(qMax(0, to - from));
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int position = block.position();
        const QString line = block.text();
        const int start = qMax(0, from - position);
        const int end = qMin(int(line.size()), to - position);
        const OutputLineTail* tail = wholeLines ? OutputLineTail::Of(block) : nullptr;
        if (tail && end > tail->MarkerStart()) {
            // Into the marker: the line from `from` on, to its end.
            if (start < tail->MarkerStart())
                text += QStringView(line).mid(start, tail->MarkerStart() - start);
            text += tail->Text();
        } else if (end > start) {
            text += QStringView(line).mid(start, end - start);
        }
        // The block's break, unless `to` stops before it.
        if (position + line.size() < to && block.next().isValid())
            text += QLatin1Char('\n');
    }
    return text;
}

void OutputTextEdit::AddRuleHighlights(int from, int to)
{
    const QStringList parts = TextBetween(from, to).split(QLatin1Char('\n'));
    if (compiledRules.size() != OutputHighlightRules.size())
        compiledRules.resize(OutputHighlightRules.size());
    for (int i = 0; i < OutputHighlightRules.size(); ++i) {
        const OutputHighlightRule& rule = OutputHighlightRules.at(i);
        if (!rule.enabled || !(rule.foregroundEnabled || rule.backgroundEnabled))
            continue;
        CompiledRule& compiled = compiledRules[i];
        if (rule.matchText.isEmpty())
            continue;
        if (compiled.matchText != rule.matchText || compiled.regExp != rule.regExp) {
            compiled.matchText = rule.matchText;
            compiled.regExp = rule.regExp;
            compiled.expression.setPattern(rule.regExp ? rule.matchText : QRegularExpression::escape(rule.matchText));
            compiled.expression.optimize();
        }
        if (!compiled.expression.isValid())
            continue;
        int offset = from;
        for (const QString& part : parts) {
            // An empty match marks nothing: "x*" would otherwise mark every
            // position, and colour every line whole.
            QRegularExpressionMatchIterator matches = compiled.expression.globalMatch(part);
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                if (match.capturedLength() == 0)
                    continue;
                if (rule.highlightLine) {
                    AddHighlight(offset, offset + int(part.size()), rule.format);
                    break;
                }
                const int start = offset + int(match.capturedStart());
                AddHighlight(start, start + int(match.capturedLength()), rule.format);
            }
            offset += int(part.size()) + 1;
        }
    }
}

void OutputTextEdit::AddSelectionHighlights(int from, int to)
{
    const QString selected = SelectedText();
    if (selected.trimmed().isEmpty())
        return;
    static const QRegularExpression NonWordCharacter(QStringLiteral("[^a-zA-Z0-9_-]"));
    QString pattern;
    if (Settings.outputMatchedSelectionWordsOnly) {
        if (Settings.outputDoubleClickIncludesDollarSign && selected.startsWith(QLatin1Char('$'))) {
            const QString name = selected.mid(1);
            if (name.isEmpty() || name.contains(NonWordCharacter))
                return;
            pattern = QLatin1Char('\\') + selected + QStringLiteral("\\b");
        } else {
            if (selected.contains(NonWordCharacter))
                return;
            pattern = QStringLiteral("\\b") + selected + QStringLiteral("\\b");
        }
    } else {
        if (selected.contains(QLatin1Char('\n')))
            return;
        pattern = QRegularExpression::escape(selected);
    }
    if (selectionPattern.pattern() != pattern) {
        selectionPattern.setPattern(pattern);
        selectionPattern.optimize();
    }

    // A hit starting at `to` still ends below it, and the word boundaries
    // look one character past either end.
    const int length = int(selected.size());
    const int textStart = qMax(0, from - 1);
    const QString text = TextBetween(textStart, to + length + 1);
    const QTextCharFormat format = GetOutputFormat(QStringLiteral("matchingSelection"), false);
    for (QRegularExpressionMatch match = selectionPattern.match(text, from - textStart); match.hasMatch();) {
        const int start = textStart + int(match.capturedStart());
        if (start > to)
            break;
        AddHighlight(start, start + length, format);
        // Each search walks the text: of a long line, only the columns on
        // screen are searched.
        int next = start + 1;
        const QTextBlock block = document()->findBlock(start);
        if (block.length() > ClippedLineLength) {
            const std::pair<int, int> columns = VisibleColumns(block);
            const int position = block.position();
            if (start < position + columns.first)
                next = qMax(next, position + columns.first - length);
            else if (start > position + columns.second)
                next = position + block.length();
        }
        match = selectionPattern.match(text, next - textStart);
    }
}

void OutputTextEdit::AddFindHighlights(int from, int to)
{
    const QTextCursor cursor = textCursor();
    const int selectionStart = cursor.selectionStart();
    const int selectionEnd = cursor.selectionEnd();
    bool selectionIsMatch = false;
    if (IsFindReplaceVisible() && !searchExpression.pattern().isEmpty()) {
        const QTextCharFormat format = GetOutputFormat(QStringLiteral("findReplaceMatching"), false);
        bool beyond = false;
        for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to && !beyond;
             block = block.next()) {
            const int offset = qMax(0, from - block.position());
            OutputLineTail::ForEachMatch(searchExpression, block, offset, [&](int start, int end) {
                if (start == end)
                    return true;
                if (end > to) {
                    beyond = true;
                    return false;
                }
                AddHighlight(start, end, format);
                selectionIsMatch = selectionIsMatch || (start == selectionStart && end == selectionEnd);
                return true;
            });
        }
    }

    // Set on every rebuild: a selection that stops being a match takes the
    // plain selection colours back.
    QPalette palette = this->palette();
    if (selectionIsMatch) {
        const QTextCharFormat found = GetOutputFormat(QStringLiteral("findReplaceSelectedFound"), false);
        palette.setBrush(QPalette::HighlightedText, QBrush(Qt::white));
        SetRole(palette, QPalette::Highlight, found, QTextFormat::BackgroundBrush);
    } else {
        const QTextCharFormat selected = GetOutputFormat(QStringLiteral("selectedText"), false);
        SetRole(palette, QPalette::HighlightedText, selected, QTextFormat::ForegroundBrush);
        SetRole(palette, QPalette::Highlight, selected, QTextFormat::BackgroundBrush);
    }
    setPalette(palette);
}
