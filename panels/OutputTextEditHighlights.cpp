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
#include "panels/OutputTextEdit.h"

namespace {

// Characters read above the first visible position: a rule may colour a
// line from its start, which can lie above the view's top.
constexpr int RangeAbove = 600;
constexpr int RangeBelowPixels = 50;
constexpr int PageStepDelay = 1; // ms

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
    if (Settings.outputSyntaxHighlightingEnabled) {
        const int from = qMax(0, cursorForPosition(QPoint(0, 0)).position() - RangeAbove);
        const int to = cursorForPosition(QPoint(0, height() + RangeBelowPixels)).position();
        AddRuleHighlights(from, to);
        AddSelectionHighlights(from, to);
        AddFindHighlights(from, to);
    }
    setExtraSelections(extraSelections);
}

void OutputTextEdit::AddHighlight(int start, int end, const QTextCharFormat& format)
{
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document());
    selection.cursor.setPosition(start);
    selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
    selection.format = format;
    extraSelections.append(selection);
}

QString OutputTextEdit::TextBetween(int from, int to) const
{
    QString text;
    text.reserve(qMax(0, to - from));
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int position = block.position();
        const QString line = block.text();
        const int start = qMax(0, from - position);
        const int end = qMin(int(line.size()), to - position);
        if (end > start)
            text += QStringView(line).mid(start, end - start);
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
    for (QRegularExpressionMatch match = selectionPattern.match(text, from - textStart); match.hasMatch();
         match = selectionPattern.match(text, match.capturedStart() + 1)) {
        const int start = textStart + int(match.capturedStart());
        if (start > to)
            break;
        AddHighlight(start, start + length, format);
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
            const int position = block.position();
            QRegularExpressionMatchIterator matches =
                searchExpression.globalMatch(block.text(), qMax(0, from - position));
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                if (match.capturedLength() == 0)
                    continue;
                const int start = position + int(match.capturedStart());
                const int end = start + int(match.capturedLength());
                if (end > to) {
                    beyond = true;
                    break;
                }
                AddHighlight(start, end, format);
                selectionIsMatch = selectionIsMatch || (start == selectionStart && end == selectionEnd);
            }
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
