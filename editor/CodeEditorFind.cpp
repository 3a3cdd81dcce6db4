// Find and replace inside one editor: the find bar's expression and range,
// next and previous match with wrap-around, replacing one match or all of
// them, the counter, and the three operations of the find-in-files results.
//
// Every search goes through VisitMatches or the two searches beside it,
// which match each line whole from its start, as the find-in-files search
// does. A pattern therefore never spans a line break, "^" and "$" mean the
// line's ends, and what Find selects is what the counter counts, the marks
// show and Replace All replaces.
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "editor/ExactText.h"
#include "editor/LineSearch.h"

namespace {
bool Searchable(const QRegularExpression& expression)
{
    return !expression.pattern().isEmpty() && expression.isValid();
}

// The matches of one line, as a search of the whole text finds them there;
// their positions plus offset are positions in the document.
template <typename Visitor>
void VisitLine(const QRegularExpression& expression, const QTextBlock& block, Visitor&& visit)
{
    const QString text = ExactBlockText(block);
    const int position = block.position();
    LineSearch(expression, text, LineSearch::IsValidUtf16(text))
        .Visit(0, 0,
               [&](const QRegularExpressionMatch& match, int offset, int) { return visit(match, position + offset); });
}

// The replacement for one match as QString::replace makes it: a backslash
// and a group number (one or two digits, no more than the groups there are)
// stand for that group's text (`captured(number)`); everything else is taken
// as it is.
template <typename Captured>
QString ExpandReplacement(const QString& text, int groups, Captured captured)
{
    QString result;
    int copied = 0;
    const int length = text.length();
    for (int i = 0; i + 1 < length; ++i) {
        if (text[i] != QLatin1Char('\\'))
            continue;
        int number = text[i + 1].digitValue();
        if (number <= 0 || number > groups)
            continue;
        int referenceLength = 2;
        if (i + 2 < length) {
            const int second = text[i + 2].digitValue();
            if (second >= 0 && number * 10 + second <= groups) {
                number = number * 10 + second;
                referenceLength = 3;
            }
        }
        result += QStringView(text).mid(copied, i - copied);
        result += captured(number);
        copied = i + referenceLength;
    }
    result += QStringView(text).mid(copied);
    return result;
}

// One replacement of a Replace All, in the positions before it.
struct Replacement {
    int start;
    int end;
    int line;
    QString text;
};

// Where a position kept beside the text lands once the replacements (in
// document order) are made: moved by those before it; one inside a replaced
// match goes to that match's start.
int MapThroughReplacements(const QList<Replacement>& replacements, int position)
{
    int delta = 0;
    for (const Replacement& replacement : replacements) {
        if (replacement.end <= position)
            delta += int(replacement.text.length()) - (replacement.end - replacement.start);
        else if (replacement.start < position)
            return replacement.start + delta;
        else
            break;
    }
    return position + delta;
}
} // namespace

void CodeEditor::SetFindExpression(const QRegularExpression& expression)
{
    findExpression = expression;
    // The search is over: the copy of the text it read goes.
    if (expression.pattern().isEmpty()) {
        findText = FindLines();
        findTextRevision = -1;
    }
}

void CodeEditor::SetFindInSelection(bool on, int start, int end)
{
    if (!on || (start >= 0 && end >= 0)) {
        const int textEnd = document()->characterCount() - 1;
        findRangeStart = start < 0 ? -1 : document()->findBlock(qMin(start, textEnd)).position();
        if (end < 0) {
            findRangeEnd = -1;
        } else {
            end = qMin(end, textEnd);
            const QTextBlock next = document()->findBlock(end).next();
            // A selection ending at a line start takes that line in.
            findRangeEnd = next.isValid() ? next.position() : end;
        }
    }
    findInSelection = on;
    UpdateExtraSelections();
}

bool CodeEditor::IsFindInSelection() const { return findInSelection; }

void CodeEditor::GetFindBounds(bool inSelection, int& from, int& to) const
{
    const int textEnd = document()->characterCount() - 1;
    if (!inSelection) {
        from = 0;
        to = textEnd;
        return;
    }
    // Kept while find in selection was off, the range may lie beyond the text
    // by now; an unset end makes it empty.
    from = qBound(0, findRangeStart, textEnd);
    to = qBound(from, findRangeEnd, textEnd);
}

const CodeEditor::FindLines& CodeEditor::WholeFindText() const
{
    const QTextDocument* text = document();
    if (findTextRevision != text->revision() || findText.text.size() != text->characterCount() - 1) {
        findText.text = ExactText(*text);
        findText.validUtf16 = LineSearch::IsValidUtf16(findText.text);
        findTextRevision = text->revision();
    }
    return findText;
}

CodeEditor::FindLines CodeEditor::FindLinesOf(int from, int to) const
{
    FindLines lines;
    QTextBlock block = document()->findBlock(from);
    lines.base = block.position();
    for (; block.isValid() && block.position() <= to; block = block.next()) {
        if (block.position() > lines.base)
            lines.text += QLatin1Char('\n');
        lines.text += ExactBlockText(block);
    }
    lines.validUtf16 = LineSearch::IsValidUtf16(lines.text);
    return lines;
}

void CodeEditor::VisitMatches(const QRegularExpression& expression, const FindLines& lines, int from, int to,
                              const MatchVisitor& visit, int before) const
{
    if (!Searchable(expression) || to < from)
        return;
    // The lines starting before to, and the empty last line when to is the
    // text's end.
    const int lastLine = qMin(to == document()->characterCount() - 1 ? to : to - 1, before - 1);
    const int base = lines.base;
    LineSearch(expression, lines.text, lines.validUtf16)
        .Visit(document()->findBlock(from).position() - base, lastLine - base,
               [&](const QRegularExpressionMatch& match, int offset, int) {
                   if (base + offset + match.capturedStart() < from)
                       return true;
                   return base + offset + match.capturedEnd() <= to && visit(match, base + offset);
               });
}

void CodeEditor::VisitMatches(const QRegularExpression& expression, int from, int to, const MatchVisitor& visit) const
{
    if (Searchable(expression) && to >= from)
        VisitMatches(expression, WholeFindText(), from, to, visit);
}

bool CodeEditor::IsMatchAt(const QRegularExpression& expression, int start, int end) const
{
    if (start > end || !Searchable(expression))
        return false;
    const QTextBlock block = document()->findBlock(start);
    if (!block.isValid() || end > block.position() + block.length() - 1)
        return false;
    bool isMatch = false;
    VisitLine(expression, block, [&](const QRegularExpressionMatch& match, int offset) {
        if (offset + match.capturedStart() == start)
            isMatch = offset + match.capturedEnd() == end;
        return offset + match.capturedStart() < start;
    });
    return isMatch;
}

bool CodeEditor::IsSelectionMatch(const QRegularExpression& expression) const
{
    const QTextCursor cursor = textCursor();
    if (!IsMatchAt(expression, cursor.selectionStart(), cursor.selectionEnd()))
        return false;
    int from = 0;
    int to = 0;
    GetFindBounds(findInSelection, from, to);
    return cursor.selectionStart() >= from && cursor.selectionEnd() <= to;
}

bool CodeEditor::SearchForward(const QRegularExpression& expression, int position, int from, int to,
                               QTextCursor& found) const
{
    bool hit = false;
    VisitMatches(expression, qMax(from, position), to, [&](const QRegularExpressionMatch& match, int offset) {
        found = QTextCursor(document());
        found.setPosition(offset + int(match.capturedStart()));
        found.setPosition(offset + int(match.capturedEnd()), QTextCursor::KeepAnchor);
        hit = true;
        return false;
    });
    return hit;
}

bool CodeEditor::SearchBackward(const QRegularExpression& expression, int position, int from, int to,
                                QTextCursor& found) const
{
    if (!Searchable(expression))
        return false;
    position = qMin(position, to + 1);
    if (position <= from)
        return false;
    // Stretches of lines upwards, each searched forwards for its last match
    // that starts before the limit, each twice as long as the one below it:
    // a match near the position costs a few lines, none in the text about
    // two searches of it.
    const FindLines& lines = WholeFindText();
    const int firstLine = document()->findBlock(from).blockNumber();
    int lastLine = document()->findBlock(position - 1).blockNumber();
    int limit = position;
    for (int count = 64;; count *= 2) {
        const int stretchLine = qMax(firstLine, lastLine - count + 1);
        const int stretchStart = document()->findBlockByNumber(stretchLine).position();
        int start = -1;
        int end = -1;
        VisitMatches(
            expression, lines, qMax(from, stretchStart), to,
            [&](const QRegularExpressionMatch& match, int offset) {
                if (offset + match.capturedStart() >= limit)
                    return false;
                start = offset + int(match.capturedStart());
                end = offset + int(match.capturedEnd());
                return true;
            },
            limit);
        if (start >= 0) {
            found = QTextCursor(document());
            found.setPosition(start);
            found.setPosition(end, QTextCursor::KeepAnchor);
            return true;
        }
        if (stretchLine == firstLine)
            return false;
        limit = stretchStart;
        lastLine = stretchLine - 1;
    }
}

bool CodeEditor::Find(int position, bool backward)
{
    int from = 0;
    int to = 0;
    GetFindBounds(findInSelection, from, to);
    bool fromEdge = false;
    if (findInSelection && (position < from || position > to)) {
        position = backward ? to : from;
        fromEdge = true;
    }

    // Both searches keep to the range, so that no match outside it is taken,
    // wrapped or not.
    const auto search = [&](int start, QTextCursor& found) {
        return backward ? SearchBackward(findExpression, start, from, to, found)
                        : SearchForward(findExpression, start, from, to, found);
    };
    QTextCursor found;
    bool hit = search(position, found);
    if (!hit && !fromEdge)
        hit = search(backward ? to + 1 : from, found);
    if (!hit)
        return false;
    ApplyCursorCentred(found);
    return true;
}

bool CodeEditor::FindNext()
{
    const QTextCursor cursor = textCursor();
    int position = cursor.position();
    if (cursor.hasSelection())
        position = IsMatchAt(findExpression, cursor.selectionStart(), cursor.selectionEnd()) ? cursor.selectionEnd()
                                                                                             : cursor.selectionStart();
    else if (IsMatchAt(findExpression, position, position))
        ++position; // the empty match the cursor stands on is the current one
    return Find(position, false);
}

bool CodeEditor::FindPrevious()
{
    const QTextCursor cursor = textCursor();
    int position = cursor.position();
    if (cursor.hasSelection())
        position = IsMatchAt(findExpression, cursor.selectionStart(), cursor.selectionEnd()) ? cursor.selectionStart()
                                                                                             : cursor.selectionEnd();
    return Find(position, true);
}

void CodeEditor::Replace(const QString& text)
{
    if (text.isNull())
        return;
    if (IsSelectionMatch(findExpression)) {
        QTextCursor cursor = textCursor();
        InsertExactText(cursor, text);
        setTextCursor(cursor);
    }
    FindNext();
}

void CodeEditor::ReplaceAll(const QRegularExpression& expression, const QString& text, bool inSelection)
{
    if (text.isNull())
        return;
    int from = 0;
    int to = 0;
    GetFindBounds(inSelection, from, to);
    const int groups = expression.captureCount();
    QList<Replacement> replacements;
    // The replaced stretch goes back in as the file's own characters: the
    // text between the matches and the groups are read as such.
    QTextCursor range(document());
    VisitMatches(expression, from, to, [&](const QRegularExpressionMatch& match, int offset) {
        const int start = offset + int(match.capturedStart());
        const auto captured = [&](int number) {
            if (match.capturedStart(number) < 0)
                return QString();
            range.setPosition(offset + int(match.capturedStart(number)));
            range.setPosition(offset + int(match.capturedEnd(number)), QTextCursor::KeepAnchor);
            return ExactSelectedText(range);
        };
        replacements.append({start, offset + int(match.capturedEnd()), document()->findBlock(start).blockNumber(),
                             ExpandReplacement(text, groups, captured)});
        return true;
    });
    if (replacements.isEmpty())
        return;

    // One insertion over the stretch from the first match to the end of the
    // last: the lines around it keep their layout, highlighting and folds.
    const int spanStart = replacements.first().start;
    const int spanEnd = replacements.last().end;
    QTextCursor edit(document());
    edit.setPosition(spanStart);
    edit.setPosition(spanEnd, QTextCursor::KeepAnchor);
    const QString old = ExactSelectedText(edit);
    QString replaced;
    int copied = spanStart;
    for (const Replacement& replacement : std::as_const(replacements)) {
        replaced += QStringView(old).mid(copied - spanStart, replacement.start - copied);
        replaced += replacement.text;
        copied = replacement.end;
    }

    // The places kept beside the text follow each replacement; a replacement
    // that holds line breaks moves the folded headers below it, and the one
    // on its line (whose text ends it).
    const int rangeStart = MapThroughReplacements(replacements, findRangeStart);
    const int rangeEnd = MapThroughReplacements(replacements, findRangeEnd);
    QList<int> foldedLines = GetFoldedBlocks();
    for (int& header : foldedLines) {
        int added = 0;
        for (const Replacement& replacement : std::as_const(replacements)) {
            if (replacement.line > header)
                break;
            added += int(replacement.text.count(QLatin1Char('\n')));
        }
        header += added;
    }
    const QTextCursor cursor = textCursor();
    const int line = cursor.blockNumber();
    const int column = cursor.positionInBlock();
    const int scrollPosition = verticalScrollBar()->value();

    edit.beginEditBlock();
    InsertExactText(edit, replaced);
    const QTextBlock block = document()->findBlockByNumber(line);
    edit.setPosition(block.isValid() ? block.position() + qMin(column, block.length() - 1)
                                     : document()->characterCount() - 1);
    edit.endEditBlock();
    setTextCursor(edit);

    if (findRangeStart >= 0)
        findRangeStart = rangeStart;
    if (findRangeEnd >= 0)
        findRangeEnd = rangeEnd;
    if (Settings.codeEditorCodeFolding && GetFoldedBlocks() != foldedLines)
        SetFoldedBlocks(foldedLines);
    SetScrollPosition(scrollPosition);
    UpdateExtraSelections();
}

void CodeEditor::CountMatches(const QRegularExpression& expression, int& current, int& count) const
{
    count = 0;
    current = -1;
    if (expression.pattern().isEmpty())
        return;
    const int selectionStart = textCursor().selectionStart();
    const bool selectionMatches = IsMatchAt(expression, selectionStart, textCursor().selectionEnd());
    int from = 0;
    int to = 0;
    GetFindBounds(findInSelection, from, to);
    VisitMatches(expression, from, to, [&](const QRegularExpressionMatch& match, int offset) {
        ++count;
        if (selectionMatches && offset + match.capturedStart() == selectionStart)
            current = count;
        return true;
    });
}

void CodeEditor::ReplaceAllSearchMatches() { ReplaceAll(FindInFilesRegex, FindInFilesReplaceText, false); }

bool CodeEditor::SearchMatchAt(int position, QTextCursor& found) const
{
    // The search reported the hits of a global match over each line; the
    // one at position, if the text still has it, is found the same way.
    if (!Searchable(FindInFilesRegex) || position < 0 || position > document()->characterCount() - 1)
        return false;
    bool hit = false;
    VisitLine(FindInFilesRegex, document()->findBlock(position), [&](const QRegularExpressionMatch& match, int offset) {
        if (offset + match.capturedStart() < position)
            return true;
        hit = offset + match.capturedStart() == position;
        if (hit) {
            found = QTextCursor(document());
            found.setPosition(position);
            found.setPosition(offset + int(match.capturedEnd()), QTextCursor::KeepAnchor);
        }
        return false;
    });
    return hit;
}

void CodeEditor::ReplaceSearchMatchAt(int position)
{
    if (FindInFilesReplaceText.isNull())
        return;
    QTextCursor cursor;
    if (!SearchMatchAt(position, cursor))
        return;
    InsertExactText(cursor, FindInFilesReplaceText);
    // The inserted text selected: anchor at its start, cursor at its end.
    const int end = cursor.position();
    cursor.setPosition(position);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    ApplyCursorCentred(cursor);
}

void CodeEditor::SelectSearchMatchAt(int position)
{
    QTextCursor cursor;
    if (SearchMatchAt(position, cursor))
        ApplyCursorCentred(cursor);
}
