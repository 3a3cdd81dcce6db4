// The line commands: indent and dedent, copy, move and delete lines, line
// and block comments, tabs to spaces, trimming trailing blanks and the final
// newline. Each is one undo step and opens the folds it touches first.
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorBlockData.h"
#include "editor/CodeEditorDocumentLayout.h"
#include "editor/ContentsChange.h"
#include "editor/ExactText.h"
#include "language/Blank.h"

namespace {

// Counts characters, not columns: whatever IsBlank accepts adds one, however wide it is drawn. The
// result is also the index of the first character of code, or the text's size when there is none.
int LeadingCount(const QString& text)
{
    int count = 0;
    while (count < text.size() && IsBlank(text.at(count)))
        ++count;
    return count;
}

// An empty line counts as blank too, since its leading count and its size are both 0.
bool IsBlankLine(const QString& text) { return LeadingCount(text) == text.size(); }

// The position just before the line's separator. A block's length includes the separator, so "abc"
// starting at 10 has length 4 and ends at 13.
int LineEnd(const QTextBlock& block) { return block.position() + block.length() - 1; }

// An empty result means the language has no line comment, and ToggleComment then leaves the text
// alone.
QString LineCommentMarker(int language)
{
    if (language == LanguageMel)
        return QStringLiteral("//");
    if (language == LanguagePython)
        return QStringLiteral("#");
    return QString();
}

// Deletes the marker at the cursor character by character, then one space
// when anything was deleted.
void RemoveMarkerAt(QTextCursor& cursor, const QString& marker)
{
    const QTextDocument* document = cursor.document();
    bool deleted = false;
    // The cursor never advances: each deletion brings the next character to the same position. A
    // character that doesn't match is left there and the next one of the marker is tried against
    // it.
    for (QChar ch : marker) {
        if (document->characterAt(cursor.position()) == ch) {
            cursor.deleteChar();
            deleted = true;
        }
    }
    if (deleted && document->characterAt(cursor.position()) == QLatin1Char(' '))
        cursor.deleteChar();
}

// An indent change opens the folds it touches first: those of its lines when
// it works on whole lines, else the one at a cursor in its line's leading
// blanks. Returns the cursor to go on with.
QTextCursor OpenFoldsForIndent(CodeEditor& editor, bool wholeLines)
{
    const QTextCursor cursor = editor.textCursor();
    if (!Settings.codeEditorCodeFolding)
        return cursor;
    // A cursor at column 0 qualifies as well, because the text to its left is empty. With code to
    // its left, or a selection within one line, the folds stay as they are.
    if (wholeLines
        || (!cursor.hasSelection() && cursor.block().text().left(cursor.positionInBlock()).trimmed().isEmpty())) {
        editor.expandFoldsInSelection();
        // Read afresh, so the caller goes on with the cursor as the unfolding left it, not the
        // copy taken before.
        return editor.textCursor();
    }
    return cursor;
}
} // namespace

// True also for a selection that runs from one line to the very start of the next, although
// GetLineRange then leaves that next line out. Callers can therefore get a single line from a
// selection that spans lines.
bool CodeEditor::SpansLines(const QTextCursor& cursor)
{
    const QTextDocument* document = cursor.document();
    return cursor.hasSelection()
           && document->findBlock(cursor.selectionStart()) != document->findBlock(cursor.selectionEnd());
}

void CodeEditor::GetLineRange(const QTextCursor& cursor, QTextBlock& first, QTextBlock& last) const
{
    first = document()->findBlock(cursor.selectionStart());
    last = document()->findBlock(cursor.selectionEnd());
    if (cursor.hasSelection() && last != first && cursor.selectionEnd() == last.position())
        last = last.previous();
}

// --- Indentation -----------------------------------------------------------------

void CodeEditor::IncreaseIndent(bool fullLine)
{
    const bool wholeLines = SpansLines(textCursor()) || fullLine;
    QTextCursor cursor = OpenFoldsForIndent(*this, wholeLines);
    // Whole lines are indented at their start, wherever the selection begins within them.
    // Otherwise one level goes in at the cursor.
    if (wholeLines) {
        QTextBlock first;
        QTextBlock last;
        GetLineRange(cursor, first, last);
        cursor.beginEditBlock();
        for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber();
             block = block.next()) {
            // Empty lines get no indent, which would only leave trailing blanks. A line holding
            // just blanks isn't empty and is indented.
            if (block.text().isEmpty())
                continue;
            cursor.setPosition(block.position());
            if (insertSpaces) {
                // The new level goes in front of the existing blanks, and the conversion then
                // brings the whole leading run to one style. In the other order the added level
                // would escape the conversion.
                cursor.insertText(QString(tabSize, QLatin1Char(' ')));
                ConvertLeadingWhitespaceToSpaces(cursor);
            } else {
                cursor.insertText(QStringLiteral("\t"));
                ConvertLeadingWhitespaceToTabs(cursor, true);
            }
        }
        // Only a copy of the editor's cursor moved in the loop, so it isn't set back. Qt shifts
        // the widget's own selection along with the edits and it still covers the text.
        cursor.endEditBlock();
        return;
    }
    cursor.beginEditBlock();
    InsertIndentLevel(cursor);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void CodeEditor::DecreaseIndent()
{
    const bool wholeLines = SpansLines(textCursor());
    QTextCursor cursor = OpenFoldsForIndent(*this, wholeLines);
    if (wholeLines) {
        QTextBlock first;
        QTextBlock last;
        GetLineRange(cursor, first, last);
        cursor.beginEditBlock();
        // Removing an indent never joins lines, so the block numbers hold and last stays a valid
        // bound throughout the loop.
        for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber();
             block = block.next()) {
            cursor.setPosition(block.position());
            if (insertSpaces)
                RemoveIndentSpaces(cursor, true);
            else
                RemoveIndentTab(cursor);
        }
        cursor.endEditBlock();
        return;
    }
    cursor.beginEditBlock();
    RemoveIndentLevel(cursor);
    cursor.endEditBlock();
}

// --- Copy, move, delete --------------------------------------------------------------

void CodeEditor::CopyLine(bool up)
{
    if (Settings.codeEditorCodeFolding)
        expandFoldsInSelection();
    QTextCursor cursor = textCursor();
    // Anchor and position are kept apart, so that a selection made backwards keeps its direction
    // when it is set again.
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    QTextBlock first;
    QTextBlock last;
    GetLineRange(cursor, first, last);
    cursor.setPosition(first.position());
    cursor.setPosition(LineEnd(last), QTextCursor::KeepAnchor);
    // The line break leads the text because the copy is inserted at the end of the last line. This
    // also works on the document's final line, which has no break after it to build on.
    const QString text = QLatin1Char('\n') + ExactSelectedText(cursor);
    cursor.beginEditBlock();
    cursor.setPosition(LineEnd(last));
    InsertExactText(cursor, text);
    // Both directions insert the same text below; only the selection differs. Upwards it stays on
    // the upper lines, downwards it moves to the copy. For a line "alpha" the inserted text is 6
    // characters, so the selection moves by 6.
    const int shift = up ? 0 : int(text.size());
    cursor.setPosition(anchor + shift);
    cursor.setPosition(position + shift, QTextCursor::KeepAnchor);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void CodeEditor::MoveLine(bool up)
{
    QTextCursor cursor = textCursor();
    QTextBlock first;
    QTextBlock last;
    GetLineRange(cursor, first, last);
    const QTextBlock neighbour = up ? first.previous() : last.next();
    // The first line can't go up nor the last one down. This is checked before any fold opens, so
    // a refused move changes nothing.
    if (!neighbour.isValid())
        return;
    if (Settings.codeEditorCodeFolding) {
        expandFoldsInSelection();
        // A folded or hidden neighbour opens too: lines moved past it would
        // otherwise land between a header and the lines it hides.
        UnfoldRange(neighbour.position(), LineEnd(neighbour));
        // The cursor and line range are taken again after the unfolding, so that the edit starts
        // from the editor's current state.
        cursor = textCursor();
        GetLineRange(cursor, first, last);
    }
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    int shift = 0;
    cursor.beginEditBlock();
    // Moving up is done by taking the line above and putting it back below the range, so the moved
    // lines themselves are never rewritten.
    if (up) {
        const QTextBlock above = first.previous();
        const QString text = ExactBlockText(above);
        cursor.setPosition(above.position());
        cursor.setPosition(first.position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setPosition(LineEnd(last));
        InsertExactText(cursor, QLatin1Char('\n') + text);
        // The moved lines lose what stood before them: the text of the line above and its break.
        // With "abc" above, the selection moves by -4.
        shift = -int(text.size() + 1);
    } else {
        const QTextBlock below = last.next();
        const QString belowText = below.text();
        // The range is cut together with its trailing break, so the line below now begins at start
        // and ends at start plus its own length. The range goes in there. With "aa" above "bbb",
        // cutting leaves "bbb", the insertion at 3 gives "bbb" then "aa", and the shift is 4.
        const int start = first.position();
        cursor.setPosition(start);
        cursor.setPosition(LineEnd(last), QTextCursor::KeepAnchor);
        const QString text = ExactSelectedText(cursor);
        cursor.setPosition(below.position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setPosition(start + belowText.size());
        InsertExactText(cursor, QLatin1Char('\n') + text);
        shift = int(belowText.size() + 1);
    }
    cursor.setPosition(anchor + shift);
    cursor.setPosition(position + shift, QTextCursor::KeepAnchor);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void CodeEditor::DeleteLines()
{
    if (Settings.codeEditorCodeFolding)
        expandFoldsInSelection();
    QTextCursor cursor = textCursor();
    QTextBlock first;
    QTextBlock last;
    GetLineRange(cursor, first, last);
    cursor.beginEditBlock();
    cursor.setPosition(first.position());
    // The break after the last line goes with it, so the following line moves up. At the end of
    // the document there is no such break, and an empty line remains where the first deleted line
    // stood.
    const QTextBlock next = last.next();
    cursor.setPosition(next.isValid() ? next.position() : LineEnd(last), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// --- Comments -------------------------------------------------------------------

void CodeEditor::ToggleComment()
{
    const QString marker = LineCommentMarker(info.language);
    if (marker.isEmpty())
        return;
    if (Settings.codeEditorCodeFolding)
        expandFoldsInSelection();
    QTextCursor cursor = textCursor();
    QTextBlock first;
    QTextBlock last;
    GetLineRange(cursor, first, last);
    if (!SpansLines(cursor))
        first = last = cursor.block();
    // A single blank line has nothing to comment. Leaving here also avoids opening an edit block
    // without an edit.
    if (first == last && IsBlankLine(first.text()))
        return;

    // The first pass decides for the whole range before any marker is touched: comment or
    // uncomment, and in which column. It sits inside the edit block because it may already convert
    // indents.
    cursor.beginEditBlock();
    bool anyUncommented = false;
    // Keeps this value only if all the lines are blank, and then the second pass skips them all
    // and never uses it.
    int minimum = INT_MAX;
    for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
        // The common column is counted in characters, so mixed tabs and spaces would put the
        // markers at different places on screen. The text is read after this conversion, since
        // counts taken earlier could be stale.
        if (insertSpaces && first != last) {
            cursor.setPosition(block.position());
            ConvertLeadingWhitespaceToSpaces(cursor);
        }
        const QString text = block.text();
        if (IsBlankLine(text))
            continue;
        // One uncommented line is enough to comment them all, including those already commented.
        // In Python, "  a" and "    # b" become "  # a" and "  #   # b"; toggling again strips one
        // marker from each and restores both.
        anyUncommented |= !text.trimmed().startsWith(marker);
        minimum = qMin(minimum, LeadingCount(text));
    }
    for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
        const QString text = block.text();
        if (IsBlankLine(text))
            continue;
        if (anyUncommented) {
            // One line is commented where its code starts; several in one column.
            cursor.setPosition(block.position() + (first == last ? LeadingCount(text) : minimum));
            cursor.insertText(marker + QLatin1Char(' '));
        } else {
            cursor.setPosition(block.position() + LeadingCount(text));
            RemoveMarkerAt(cursor, marker);
        }
    }
    cursor.endEditBlock();
}

void CodeEditor::ToggleBlockComment()
{
    // Only MEL has block comments here; other languages fall back to line comments.
    if (info.language != LanguageMel) {
        ToggleComment();
        return;
    }
    QTextCursor cursor = textCursor();
    const QTextBlock line = cursor.block();
    const CodeEditorBlockData* data = CodeEditorDocumentLayout::LineData(line);
    // The comment positions come from this per-line data, so without it there is no telling
    // whether the cursor is in a comment.
    if (!data)
        return;
    const int column = cursor.positionInBlock();
    if (!SpansLines(cursor) && data->IsInLineComment(column)) {
        ToggleComment();
        return;
    }
    if (Settings.codeEditorCodeFolding) {
        expandFoldsInSelection();
        cursor = textCursor();
    }
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    const bool inside = data->IsInBlockComment(column);
    const bool endsInside = anchor < position && column > 0 && data->IsInBlockComment(column - 1);

    if (inside || endsInside) {
        // When the cursor is just past the comment, the search for the end starts one column back,
        // still within it. Starting at the cursor could find the end of a later comment.
        const int from = inside ? column : column - 1;
        int start = -1;
        int found = data->LastBlockCommentStartBefore(column);
        if (found >= 0) {
            start = line.position() + found;
        } else {
            // The opening marker may be on an earlier line. Here -1 stands in for a column, as no
            // cursor column applies to these lines. The walk ends at a line without data.
            for (QTextBlock block = line.previous(); block.isValid(); block = block.previous()) {
                const CodeEditorBlockData* blockData = CodeEditorDocumentLayout::LineData(block);
                if (!blockData)
                    break;
                if ((found = blockData->LastBlockCommentStartBefore(-1)) >= 0) {
                    start = block.position() + found;
                    break;
                }
            }
        }
        // Without its opening marker the comment cannot be taken apart:
        // removing "*/" alone would turn the text around it into comment.
        if (start < 0)
            return;
        int end = -1;
        if ((found = data->NextBlockCommentEnd(from)) >= 0) {
            end = line.position() + found;
        } else {
            for (QTextBlock block = line.next(); block.isValid(); block = block.next()) {
                const CodeEditorBlockData* blockData = CodeEditorDocumentLayout::LineData(block);
                if (!blockData)
                    break;
                if ((found = blockData->NextBlockCommentEnd(-1)) >= 0) {
                    end = block.position() + found;
                    break;
                }
            }
        }
        const auto corrected = [&](int value) {
            for (int markerStart : {start, end - 2}) {
                if (markerStart == end - 2 && end < 0)
                    continue;
                if (markerStart + 2 <= value)
                    value -= 2;
                else if (markerStart < value)
                    value -= 1;
            }
            return value;
        };
        cursor.beginEditBlock();
        // The closing marker is removed first: it lies behind the opening one, so start still
        // points at the right place afterwards.
        if (end >= 0) {
            cursor.setPosition(end - 2);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.setPosition(start);
        cursor.setPosition(start + 2, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (anchor != position)
            cursor.setPosition(corrected(anchor));
        cursor.setPosition(corrected(position), anchor != position ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        cursor.endEditBlock();
        setTextCursor(cursor);
        return;
    }

    cursor.beginEditBlock();
    cursor.setPosition(qMax(anchor, position));
    cursor.insertText(QStringLiteral("*/"));
    cursor.setPosition(qMin(anchor, position));
    cursor.insertText(QStringLiteral("/*"));
    cursor.setPosition(anchor + 2);
    cursor.setPosition(position + 2, QTextCursor::KeepAnchor);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// --- Whole-document commands ----------------------------------------------------------

void CodeEditor::ConvertTabsToSpaces()
{
    // Only the position is carried through, so a selection is gone afterwards. The scroll values
    // are saved because setting the cursor at the end may scroll the view.
    int remembered = textCursor().position();
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    // The search runs on a cursor of its own, so the view never follows it.
    QTextCursor edit(document());
    // This outer edit block joins all the replacements into one undo step, though they are made
    // through another cursor.
    edit.beginEditBlock();
    QTextCursor cursor(document());
    while (true) {
        cursor = document()->find(QStringLiteral("\t"), cursor, QTextDocument::FindCaseSensitively);
        if (cursor.isNull())
            break;
        // Tabs are replaced from the front, so those earlier in the line are already spaces and
        // the character index is the column on screen. With a tab size of 4, a tab at column 1
        // becomes 3 spaces and one at column 4 becomes 4.
        const int column = cursor.selectionStart() - cursor.block().position();
        const int width = tabSize - column % tabSize;
        // One tab leaves and width spaces come, so a cursor behind it moves by width - 1. Both
        // values refer to the text as changed so far.
        if (cursor.selectionStart() < remembered)
            remembered += width - 1;
        cursor.insertText(QString(width, QLatin1Char(' ')));
    }
    edit.endEditBlock();
    cursor = textCursor();
    cursor.setPosition(remembered);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

void CodeEditor::TrimTrailingWhiteSpaces(bool ensureNewLineAtEof)
{
    const QString text = GetText();
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    int anchor = cursor.anchor();
    int position = cursor.position();
    int rangeStart = findRangeStart;
    int rangeEnd = findRangeEnd;
    // Built backwards, so that each dropped index is still one of the old
    // text when the places after it move back.
    QString trimmed(text.size(), Qt::Uninitialized);
    int out = text.size();
    // Starts true because the end of the text closes a line as a line break does, so blanks after
    // the last code are dropped too.
    bool atLineEnd = true;
    for (int i = text.size() - 1; i >= 0; --i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\n')) {
            atLineEnd = true;
        } else if (atLineEnd && IsBlank(ch)) {
            const ContentsChange dropped{i, 1, 0};
            // A place exactly at the dropped index stays. In "ab  " a cursor at 4 goes to 3 when
            // index 3 is dropped and to 2 when index 2 is, ending right after the "b".
            anchor -= anchor > i ? 1 : 0;
            position -= position > i ? 1 : 0;
            if (findInSelection)
                dropped.Shift(rangeStart, rangeEnd);
            continue;
        } else {
            atLineEnd = false;
        }
        trimmed[--out] = ch;
    }
    // The kept characters fill the buffer from its end, so the unused part in front is cut off.
    // For "ab  " out ends at 2 and "ab" remains.
    trimmed.remove(0, out);
    // Text made only of blanks has become empty by now and turns into a single line break.
    if (ensureNewLineAtEof && !trimmed.endsWith(QLatin1Char('\n')))
        trimmed += QLatin1Char('\n');

    const int scroll = GetScrollPosition();
    // Trimming removes no line break, so the lines keep their order and numbers, and the folds
    // saved here still fit the new text.
    const QList<int> folded = GetFoldedBlocks();
    // Stays set over the replacement, the cursor change and the refolding, and is cleared only
    // after all three.
    replacingText = true;
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    InsertExactText(cursor, trimmed);
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    cursor.endEditBlock();
    setTextCursor(cursor);
    if (Settings.codeEditorCodeFolding)
        SetFoldedBlocks(folded);
    replacingText = false;
    // The replacement leaves the find range alone; it moves by what was
    // dropped before its ends, like the cursor.
    findRangeStart = rangeStart;
    findRangeEnd = rangeEnd;
    // Comes last, since setting the cursor and folding lines can both move the view.
    SetScrollPosition(scroll);
}

void CodeEditor::EnsureNewLineAtEof()
{
    const QString text = GetText();
    // An empty document stays empty and gets no lone line break.
    if (text.isEmpty() || text.endsWith(QLatin1Char('\n')))
        return;
    QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n"));
    // A cursor at the very end would otherwise be left after the new break, on the added line. In
    // "abc" it goes back to 3.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    cursor.endEditBlock();
    setTextCursor(cursor);
}
