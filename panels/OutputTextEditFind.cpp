// Find in the output view with its find bar: counting, stepping with wrap,
// seeding the find text, closing. Matches are taken line by line, so the
// counter, the marks and the steps agree: "^x" matches at every line start.
// An empty match ("^", "$") counts as well; a cursor standing on one has it
// as its current match, and the next step starts one character on.
#include <limits>

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "mainwindow/widgets/FindReplaceWidget.h"
#include "panels/OutputTextEdit.h"

namespace {

bool Searches(const QRegularExpression& expression) { return !expression.pattern().isEmpty() && expression.isValid(); }

int CountMatches(const QRegularExpression& expression, const QString& text)
{
    int count = 0;
    QRegularExpressionMatchIterator matches = expression.globalMatch(text);
    for (; matches.hasNext(); matches.next())
        ++count;
    return count;
}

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
    const QTextBlock block = document->findBlock(position);
    const int offset = position - block.position();
    QRegularExpressionMatchIterator matches = expression.globalMatch(block.text());
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() >= offset)
            return match.capturedStart() == offset && match.capturedLength() == 0;
    }
    return false;
}

// The selection is a whole match, or the cursor without one stands on an
// empty match.
bool IsCurrentMatch(const QRegularExpression& expression, const QTextCursor& cursor)
{
    if (!cursor.hasSelection())
        return IsEmptyMatchAt(expression, cursor.document(), cursor.position());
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
            blockMatchCounts.append(CountMatches(expression, block.text()));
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
    QRegularExpressionMatchIterator matches = expression.globalMatch(block.text());
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int start = block.position() + int(match.capturedStart());
        if (start == selectionStart)
            count.current = before + 1;
        if (start >= selectionStart)
            break;
        ++before;
    }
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
        blockMatchCounts[i] = CountMatches(countedExpression, block.text());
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
        QRegularExpressionMatchIterator matches = searchExpression.globalMatch(block.text(), offset);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            if (match.capturedStart() >= limit)
                break;
            start = blockPosition + int(match.capturedStart());
            end = start + int(match.capturedLength());
            found = true;
            if (!backwards)
                break;
        }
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
    const bool match = IsWholeMatch(searchExpression, SelectedText());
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
