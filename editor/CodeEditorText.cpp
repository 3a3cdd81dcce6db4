// Plain operations on the text, the cursor, the selection and the scroll
// position; Home, go to line, inserting a completion, quick help and the
// command reference.
#include <algorithm>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/ExactText.h"
#include "language/Blank.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"

namespace {
const QChar ParagraphSeparator(0x2029);

QString WithNewlines(QString text) { return text.replace(ParagraphSeparator, QLatin1Char('\n')); }

} // namespace

QString CodeEditor::GetText() const
{
    if (pauseTextRevision == document()->revision() && pauseText.size() == document()->characterCount() - 1)
        return pauseText;
    // Not toPlainText(): it folds no-break spaces and line separators.
    QString text = ExactText(*document());
    // An empty document is empty text, never a null string.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

void CodeEditor::SetText(const QString& text)
{
    SetExactText(*this, text);
    // A carriage return breaks a line in the document, and with a line feed
    // after it the two break one: only a whole read says what it holds then.
    const int length = document()->characterCount() - 1;
    if (text.size() != length || text.contains(QLatin1Char('\r')))
        return;
    // With room to grow: the first key's pause would otherwise copy a long
    // text whole to make room for its character, as typing begins.
    pauseText = text;
    pauseText.reserve(length + length / 16 + 256);
    pauseTextRevision = reportedRevision = document()->revision();
    pauseTextHead = pauseTextTail = length;
}

void CodeEditor::NoteChangeSincePause(int position, int charsRemoved, int charsAdded)
{
    reportedRevision = document()->revision();
    ++textVersion;
    if (pauseTextHead < 0)
        return;
    // What precedes the change and what follows it are kept; a report that
    // takes in more than was changed (Qt's reports of format changes, or of
    // the final block break) only reads more.
    const int lengthBefore = document()->characterCount() - 1 - charsAdded + charsRemoved;
    pauseTextHead = std::min(pauseTextHead, std::max(0, position));
    pauseTextTail = std::min(pauseTextTail, std::max(0, lengthBefore - position - charsRemoved));
}

void CodeEditor::OnRevisionGrewWithoutChange(int from, int to)
{
    // What was read at from, or reported by then, is the text still.
    if (reportedRevision == from)
        reportedRevision = to;
    if (pauseTextRevision == from)
        pauseTextRevision = to;
    if (findTextRevision == from)
        findTextRevision = to;
}

void CodeEditor::ReadPauseText()
{
    // A long text's whole read walks every block of the document, tens of
    // milliseconds for a few million characters: the text of the last pause
    // takes in only the span changed since, unless a change is still to be
    // reported.
    const int revision = document()->revision();
    const int length = document()->characterCount() - 1;
    if (revision == pauseTextRevision && pauseText.size() == length)
        return;
    const int kept = int(pauseText.size());
    bool updated = false;
    if (pauseTextHead >= 0 && revision == reportedRevision && pauseTextHead <= std::min(length, kept)) {
        const int head = pauseTextHead;
        const int tail = std::min(pauseTextTail, std::min(length, kept) - head);
        pauseText.replace(head, kept - head - tail, ExactText(*document(), head, length - tail));
        updated = pauseText.size() == length;
    }
    if (!updated) {
        pauseTextRevision = -1;
        pauseText = GetText();
    }
    pauseTextRevision = revision;
    pauseTextHead = length;
    pauseTextTail = length;
}

QString CodeEditor::GetSelectedText() const { return ExactSelectedText(textCursor()); }

QString CodeEditor::GetCurrentLineText() const { return ExactBlockText(textCursor().block()).trimmed(); }

int CodeEditor::GetSelectionStart() const { return textCursor().selectionStart(); }

int CodeEditor::GetSelectionEnd() const { return textCursor().selectionEnd(); }

int CodeEditor::GetCursorPosition() const { return textCursor().position(); }

void CodeEditor::GetCursorInfo(int& line, int& column, int& selectionLength) const
{
    const QTextCursor cursor = textCursor();
    line = cursor.blockNumber() + 1;

    const QString before = cursor.block().text().left(cursor.positionInBlock());
    int width = 0;
    for (QChar ch : before)
        width += ch == QLatin1Char('\t') ? tabSize - width % tabSize : 1;
    column = width + 1;

    selectionLength = cursor.selectionEnd() - cursor.selectionStart();
}

int CodeEditor::GetBlockCount() const { return document()->blockCount(); }

int CodeEditor::GetScrollPosition() const
{
    // A value still waiting for the show is the one to save: a restored tab
    // never looked at keeps its place over the next restart.
    return pendingScrollPosition >= 0 ? pendingScrollPosition : verticalScrollBar()->value();
}

void CodeEditor::SetScrollPosition(int value)
{
    if (isVisible())
        verticalScrollBar()->setValue(value);
    else
        pendingScrollPosition = value;
}

int CodeEditor::GetVerticalScrollBarWidth() const { return verticalScrollBar()->width(); }

void CodeEditor::ClearSelection()
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
}

void CodeEditor::InsertTextAtSelectionEnd(const QString& text)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(cursor.selectionEnd());
    cursor.insertText(text);
    setTextCursor(cursor);
}

QString CodeEditor::SelectWordUnderCursor()
{
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::WordUnderCursor);
    const QString word = WithNewlines(cursor.selectedText());
    if (!word.isEmpty())
        setTextCursor(cursor);
    return word;
}

void CodeEditor::GoToLine(int line)
{
    if (line < 1 || line > document()->blockCount())
        return;
    // By block, not by visual line, so that wrapped lines above count once.
    QTextCursor cursor(document()->findBlockByNumber(line - 1));
    ApplyCursorCentred(cursor);
}

void CodeEditor::SetCursorPosition(int position, bool smartHome, bool centre)
{
    QTextCursor cursor = textCursor();
    // A position kept from an older text (a restored tab whose file changed
    // on disk) may lie beyond this one's end.
    cursor.setPosition(qBound(0, position, document()->characterCount() - 1));
    setTextCursor(cursor);
    if (smartHome)
        SmartHome(QTextCursor::MoveAnchor, false);
    if (centre)
        ApplyCursorCentred(textCursor());
    else
        expandParentFolds();
}

void CodeEditor::SelectRange(int start, int end)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    ApplyCursorCentred(cursor);
}

void CodeEditor::ApplyCursorCentred(const QTextCursor& cursor)
{
    // A place in view is only selected, as the view would not move for it:
    // centre-on-scroll switched on and off changes the scroll range twice,
    // which repaints the scroll bar and, with it, the editor around the view.
    if (isVisible() && cursor.block().isVisible() && viewport()->rect().contains(cursorRect(cursor))) {
        setTextCursor(cursor);
        return;
    }
    setCenterOnScroll(true);
    setTextCursor(cursor);
    // Every jump lands where the user can see and type: never inside a fold.
    expandParentFolds();
    ensureCursorVisible();
    setCenterOnScroll(false);
}

void CodeEditor::SmartHome(QTextCursor::MoveMode mode, bool documentStart)
{
    QTextCursor cursor = textCursor();
    if (documentStart) {
        cursor.movePosition(QTextCursor::Start, mode);
        setTextCursor(cursor);
        return;
    }

    const int before = cursor.position();
    cursor.movePosition(QTextCursor::StartOfLine, mode);
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    const int lineStart = cursor.positionInBlock();
    int lineEnd = text.length();
    const QTextLine visualLine = block.layout()->lineForTextPosition(lineStart);
    if (visualLine.isValid())
        lineEnd = qMin(lineEnd, visualLine.textStart() + visualLine.textLength());

    if (lineStart < lineEnd && IsBlank(text[lineStart])) {
        int first = lineStart;
        while (first < lineEnd && IsBlank(text[first]))
            ++first;
        const int target = block.position() + first;
        if (first < lineEnd && target != before)
            cursor.setPosition(target, mode);
    }
    setTextCursor(cursor);
}

void CodeEditor::CompleteCode(const QString& text, int prefixLength)
{
    QTextCursor cursor = textCursor();
    if (cursor.position() < prefixLength)
        return;
    cursor.setPosition(cursor.position() - prefixLength, QTextCursor::KeepAnchor);
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    cursor.insertText(text);
    setTextCursor(cursor);

    const bool toQuickHelp = (info.language == LanguageMel && Settings.melAutoCompleteToQuickHelp)
                             || (info.language == LanguagePython && Settings.pythonAutoCompleteToQuickHelp);
    if (toQuickHelp && GetMelCommands().contains(text))
        emit QuickHelpChanged(text, false);
}

void CodeEditor::QuickHelp() { emit QuickHelpChanged(GetSelectedText(), true); }

void CodeEditor::CommandDocumentation()
{
    if (info.language == LanguageMel)
        ShowCommandHelp(GetSelectedText(), false);
    else if (info.language == LanguagePython)
        ShowCommandHelp(GetSelectedText(), true);
}
