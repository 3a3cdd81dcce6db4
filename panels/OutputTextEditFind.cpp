// Find in the output view with its find bar: counting, stepping with wrap,
// seeding the find text, closing. Matches are taken line by line, so the
// counter, the marks and the steps agree: "^x" matches at every line start.
// An empty match ("^", "$") counts as well; a cursor standing on one has it
// as its current match, and the next step starts one character on. A long
// line is searched whole, its marker standing for the part left out.
#include <limits>

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "mainwindow/widgets/FindReplaceWidget.h"
#include "panels/OutputLineTail.h"
#include "panels/OutputTextEdit.h"

namespace {

bool Searches(const QRegularExpression& expression) { return !expression.pattern().isEmpty() && expression.isValid(); }

// The text is one match of the expression, from its first character to its
// last.
bool IsWholeMatch(const QRegularExpression& expression, const QString& text)
{
    if (text.isEmpty() || !Searches(expression))
        return false;
    const QRegularExpressionMatch match = expression.match(text);
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == text.size();
}

// An empty match of the expression starts at position.
bool IsEmptyMatchAt(const QRegularExpression& expression, const QTextDocument* document, int position)
{
    if (!Searches(expression))
        return false;
    bool empty = false;
    OutputLineTail::ForEachMatch(expression, document->findBlock(position), 0, [&](int start, int end) {
        if (start < position)
            return true;
        empty = start == position && end == position;
        return false;
    });
    return empty;
}

// The selection is the marker of a cut line, or reaches into one, and is a
// match there.
bool IsMatchOnMarker(const QRegularExpression& expression, const QTextCursor& cursor)
{
    const QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
    const int selectionStart = cursor.selectionStart();
    const int selectionEnd = cursor.selectionEnd();
    bool match = false;
    if (Searches(expression)) {
        OutputLineTail::ForEachMatch(expression, block, 0, [&](int start, int end) {
            match = start == selectionStart && end == selectionEnd;
            return !match && start <= selectionStart;
        });
    }
    return match;
}

// The selection is a whole match, or the cursor without one stands on an
// empty match.
bool IsCurrentMatch(const QRegularExpression& expression, const QTextCursor& cursor)
{
    if (!cursor.hasSelection())
        return IsEmptyMatchAt(expression, cursor.document(), cursor.position());
    const QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
    const OutputLineTail* tail = OutputLineTail::Of(block);
    if (tail && cursor.selectionEnd() > block.position() + tail->MarkerStart())
        return IsMatchOnMarker(expression, cursor);
    return IsWholeMatch(expression, cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

} // namespace

bool OutputTextEdit::HasFindText() const { return findReplaceWidget->HasFindText(); }

bool OutputTextEdit::IsFindReplaceVisible() const { return findReplaceWidget && !findReplaceWidget->isHidden(); }

QString OutputTextEdit::SelectedText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

OutputTextEdit::MatchCount OutputTextEdit::CountFindMatches(const QRegularExpression& expression) const
{
    MatchCount count;
    if (!Searches(expression))
        return count;
    const QTextDocument* document = this->document();
    if (!blockMatchCountsValid || countedExpression != expression
        || blockMatchCounts.size() != document->blockCount()) {
        countedExpression = expression;
        blockMatchCounts.clear();
        blockMatchCounts.reserve(document->blockCount());
        blockMatchTotal = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            blockMatchCounts.append(OutputLineTail::CountMatches(expression, block));
            blockMatchTotal += blockMatchCounts.last();
        }
        blockMatchCountsValid = true;
    }
    count.total = blockMatchTotal;

    if (!IsCurrentMatch(expression, textCursor()))
        return count;
    const int selectionStart = textCursor().selectionStart();
    const QTextBlock block = document->findBlock(selectionStart);
    int before = 0;
    for (int i = 0; i < block.blockNumber(); ++i)
        before += blockMatchCounts.at(i);
    OutputLineTail::ForEachMatch(expression, block, 0, [&](int start, int) {
        if (start == selectionStart)
            count.current = before + 1;
        if (start >= selectionStart)
            return false;
        ++before;
        return true;
    });
    return count;
}

void OutputTextEdit::OnContentsChange(int position, int /*charsRemoved*/, int charsAdded)
{
    if (!blockMatchCountsValid)
        return;
    // The blocks from the one holding `position` to the one holding the end
    // of the added text are new; the blocks before them and after them are
    // the old ones. A change reported wider than it was only recounts more.
    const QTextDocument* document = this->document();
    const int last = document->characterCount() - 1;
    const QTextBlock first = document->findBlock(qBound(0, position, last));
    const QTextBlock end = document->findBlock(qBound(0, position + charsAdded, last));
    const int oldCount = int(blockMatchCounts.size());
    const int firstNumber = first.blockNumber();
    const int newBlocks = end.blockNumber() - firstNumber + 1;
    const int oldBlocks = newBlocks - (document->blockCount() - oldCount);
    if (!first.isValid() || !end.isValid() || oldBlocks < 1 || firstNumber + oldBlocks > oldCount) {
        blockMatchCountsValid = false;
        return;
    }
    for (int i = firstNumber; i < firstNumber + oldBlocks; ++i)
        blockMatchTotal -= blockMatchCounts.at(i);
    blockMatchCounts.remove(firstNumber, oldBlocks);
    blockMatchCounts.insert(firstNumber, newBlocks, 0);
    QTextBlock block = first;
    for (int i = firstNumber; i < firstNumber + newBlocks; ++i, block = block.next()) {
        blockMatchCounts[i] = OutputLineTail::CountMatches(countedExpression, block);
        blockMatchTotal += blockMatchCounts.at(i);
    }
}

void OutputTextEdit::UpdateMatchCount()
{
    const MatchCount count = CountFindMatches(searchExpression);
    findReplaceWidget->UpdateMatchCount(count.current, count.total);
}

bool OutputTextEdit::FindMatch(int position, bool backwards, int& start, int& end) const
{
    if (!Searches(searchExpression))
        return false;
    const QTextDocument* document = this->document();
    // A step past an empty match at the very end has nothing left forwards.
    if (!backwards && position > document->characterCount() - 1)
        return false;
    position = qBound(0, position, document->characterCount() - 1);
    for (QTextBlock block = document->findBlock(position); block.isValid();
         block = backwards ? block.previous() : block.next()) {
        const int blockPosition = block.position();
        // Forwards the first match at or after position, backwards the last
        // one before it.
        const int offset = backwards ? 0 : qMax(0, position - blockPosition);
        const int limit = backwards ? position - blockPosition : std::numeric_limits<int>::max();
        bool found = false;
        OutputLineTail::ForEachMatch(searchExpression, block, offset, [&](int matchStart, int matchEnd) {
            if (matchStart - blockPosition >= limit)
                return false;
            start = matchStart;
            end = matchEnd;
            found = true;
            return backwards;
        });
        if (found)
            return true;
    }
    return false;
}

bool OutputTextEdit::Find(int position, bool backwards)
{
    int start = 0;
    int end = 0;
    const int wrapped = backwards ? document()->characterCount() - 1 : 0;
    if (!FindMatch(position, backwards, start, end) && !FindMatch(wrapped, backwards, start, end)) {
        UpdateMatchCount();
        return false;
    }
    setCenterOnScroll(true);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    setCenterOnScroll(false);
    UpdateExtraSelections();
    UpdateMatchCount();
    return true;
}

bool OutputTextEdit::FindNext()
{
    const QTextCursor cursor = textCursor();
    const bool match = IsCurrentMatch(searchExpression, cursor);
    if (match && !cursor.hasSelection())
        return Find(cursor.position() + 1, false);
    return Find(match ? cursor.selectionEnd() : cursor.selectionStart(), false);
}

bool OutputTextEdit::FindPrevious()
{
    const QTextCursor cursor = textCursor();
    const bool match = IsCurrentMatch(searchExpression, cursor);
    return Find(match ? cursor.selectionStart() : cursor.selectionEnd(), true);
}

void OutputTextEdit::OnSearchChanged(const QRegularExpression& regEx, bool /*findInSelection*/, bool findNext)
{
    searchExpression = regEx;
    // A selection that already is a match of the new expression stays.
    if (findNext && !regEx.pattern().isEmpty() && !IsCurrentMatch(regEx, textCursor()))
        FindNext();
    UpdateExtraSelections();
    UpdateMatchCount();
}

void OutputTextEdit::ShowFindReplace(bool updateFindText, bool hasFocus)
{
    QString text;
    if (updateFindText) {
        text = SelectedText();
        if (text.isEmpty()) {
            QTextCursor cursor = textCursor();
            cursor.select(QTextCursor::WordUnderCursor);
            if (cursor.hasSelection()) {
                setTextCursor(cursor);
                text = SelectedText();
            }
        }
    }
    if (!text.isEmpty() && !text.contains(QLatin1Char('\n')))
        findReplaceWidget->SetFindText(text);
    findReplaceWidget->ShowReplace(false);
    findReplaceWidget->show();
    if (hasFocus)
        findReplaceWidget->FocusFind();
    UpdateExtraSelections();
    // The text may have grown while the bar was closed.
    UpdateMatchCount();
}

void OutputTextEdit::OnFindReplaceClosed()
{
    // Counts are kept up to date only while the bar is open.
    blockMatchCountsValid = false;
    blockMatchCounts.clear();
    UpdateExtraSelections();
    setFocus(Qt::OtherFocusReason);
}

void OutputTextEdit::CloseFindReplace() { findReplaceWidget->Close(); }
