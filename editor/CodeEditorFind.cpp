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

namespace {
const QChar ParagraphSeparator(0x2029);

// Matching a valid line without the engine's own check keeps a line of many
// matches from being checked again for every one of them.
QRegularExpressionMatchIterator MatchLine(const QRegularExpression& expression, const QString& text)
{
    const auto options = QStringView(text).isValidUtf16() ? QRegularExpression::DontCheckSubjectStringMatchOption
                                                          : QRegularExpression::NoMatchOption;
    return expression.globalMatch(text, 0, QRegularExpression::NormalMatch, options);
}

bool Searchable(const QRegularExpression& expression)
{
    return !expression.pattern().isEmpty() && expression.isValid();
}

// Whether the line starting at linePosition belongs to the text up to to:
// the line that starts at to lies after it, but for the empty line that
// ends the text.
bool LineInBounds(int linePosition, int to, int textEnd)
{
    return linePosition < to || (linePosition == to && to == textEnd);
}

// Visits the matches of one line that lie within [from, to]; false when the
// visitor stopped or a match ended after to (the later ones end later still).
template <typename Visitor>
bool VisitLine(const QRegularExpression& expression, const QTextBlock& block, int from, int to, Visitor&& visit)
{
    const int linePosition = block.position();
    QRegularExpressionMatchIterator matches = MatchLine(expression, block.text());
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (linePosition + match.capturedStart() < from)
            continue;
        if (linePosition + match.capturedEnd() > to)
            return false;
        if (!visit(match, linePosition))
            return false;
    }
    return true;
}

// The replacement for one match as QString::replace makes it: a backslash
// and a group number (one or two digits, no more than the groups there are)
// stand for that group's text; everything else is taken as it is.
QString ExpandReplacement(const QString& text, const QRegularExpressionMatch& match, int groups)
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
        result += match.captured(number);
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

void CodeEditor::SetFindExpression(const QRegularExpression& expression) { findExpression = expression; }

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

void CodeEditor::VisitMatches(const QRegularExpression& expression, int from, int to, const MatchVisitor& visit) const
{
    if (!Searchable(expression) || to < from)
        return;
    const int textEnd = document()->characterCount() - 1;
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (!LineInBounds(block.position(), to, textEnd) || !VisitLine(expression, block, from, to, visit))
            return;
    }
}

bool CodeEditor::IsMatchAt(const QRegularExpression& expression, int start, int end) const
{
    if (start > end || !Searchable(expression))
        return false;
    const QTextBlock block = document()->findBlock(start);
    if (!block.isValid() || end > block.position() + block.length() - 1)
        return false;
    const int offset = start - block.position();
    QRegularExpressionMatchIterator matches = MatchLine(expression, block.text());
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() > offset)
            break;
        if (match.capturedStart() == offset)
            return block.position() + match.capturedEnd() == end;
    }
    return false;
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
    VisitMatches(expression, qMax(from, position), to, [&](const QRegularExpressionMatch& match, int linePosition) {
        found = QTextCursor(document());
        found.setPosition(linePosition + int(match.capturedStart()));
        found.setPosition(linePosition + int(match.capturedEnd()), QTextCursor::KeepAnchor);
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
    // Line by line upwards; in each line the last match that starts before
    // position.
    const int textEnd = document()->characterCount() - 1;
    for (QTextBlock block = document()->findBlock(position - 1); block.isValid(); block = block.previous()) {
        const int linePosition = block.position();
        if (linePosition + block.length() - 1 < from)
            return false;
        if (!LineInBounds(linePosition, to, textEnd))
            continue;
        int start = -1;
        int end = -1;
        VisitLine(expression, block, from, to, [&](const QRegularExpressionMatch& match, int line) {
            if (line + match.capturedStart() >= position)
                return false;
            start = line + int(match.capturedStart());
            end = line + int(match.capturedEnd());
            return true;
        });
        if (start >= 0) {
            found = QTextCursor(document());
            found.setPosition(start);
            found.setPosition(end, QTextCursor::KeepAnchor);
            return true;
        }
    }
    return false;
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
        cursor.insertText(text);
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
    VisitMatches(expression, from, to, [&](const QRegularExpressionMatch& match, int linePosition) {
        replacements.append({linePosition + int(match.capturedStart()), linePosition + int(match.capturedEnd()),
                             document()->findBlock(linePosition).blockNumber(),
                             ExpandReplacement(text, match, groups)});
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
    const QString old = edit.selectedText().replace(ParagraphSeparator, QLatin1Char('\n'));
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
    edit.insertText(replaced);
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
    VisitMatches(expression, from, to, [&](const QRegularExpressionMatch& match, int linePosition) {
        ++count;
        if (selectionMatches && linePosition + match.capturedStart() == selectionStart)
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
    const QTextBlock block = document()->findBlock(position);
    bool hit = false;
    VisitLine(FindInFilesRegex, block, position, block.position() + block.length() - 1,
              [&](const QRegularExpressionMatch& match, int linePosition) {
                  hit = linePosition + match.capturedStart() == position;
                  if (hit) {
                      found = QTextCursor(document());
                      found.setPosition(position);
                      found.setPosition(linePosition + int(match.capturedEnd()), QTextCursor::KeepAnchor);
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
    cursor.insertText(FindInFilesReplaceText);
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
