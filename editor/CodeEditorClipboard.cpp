// Cut, copy and paste of whole lines. With a selection they are the usual
// commands; without one, copy and cut take the cursor's whole line and mark
// the clipboard contents, and a paste of marked contents puts them as whole
// lines next to the cursor's line instead of at the cursor.
//
// The setting "codeEditorCodeFolding" picks the variant at each call. The
// two mark their copies with different formats and recognise only their own,
// so a copy made in one mode pastes as ordinary text in the other.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/ExactText.h"

namespace {

const QString PlainLineFormat = QStringLiteral("text/tolvaneEditorLine");
const QString FoldingLineFormat = QStringLiteral("application/x-codeeditor-wholeline-copy");
const QByteArray LineMarkValue = QByteArrayLiteral("1");

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

void PutWholeLineCopy(const QString& text, const QString& markFormat)
{
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(markFormat, LineMarkValue);
    Clipboard()->setMimeData(data, QClipboard::Clipboard);
}

// The text between start and end as the file holds it, line breaks as "\n".
QString TextOfRange(QTextDocument* document, int start, int end)
{
    QTextCursor range(document);
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    return ExactSelectedText(range);
}

int EndOfText(const QTextBlock& line) { return line.position() + line.length() - 1; }

} // namespace

void CodeEditor::CustomCopy()
{
    if (Settings.codeEditorCodeFolding)
        CopyWithFolds();
    else
        CopyWholeLine();
}

void CodeEditor::CustomCut()
{
    // As with the base class's commands, a read-only text is neither cut
    // nor pasted into, nor are its folds opened for it.
    if (isReadOnly())
        return;
    if (Settings.codeEditorCodeFolding)
        CutWithFolds();
    else
        CutWholeLine();
}

void CodeEditor::CustomPaste()
{
    if (isReadOnly())
        return;
    if (Settings.codeEditorCodeFolding)
        PasteWithFolds();
    else
        PasteWholeLine();
}

void CodeEditor::CopyWholeLine()
{
    if (textCursor().hasSelection()) {
        copy();
        return;
    }
    const QTextBlock line = textCursor().block();
    PutWholeLineCopy(TextOfRange(document(), line.position(), EndOfText(line)), PlainLineFormat);
}

void CodeEditor::CutWholeLine()
{
    if (textCursor().hasSelection()) {
        cut();
        return;
    }
    CopyWholeLine();
    QTextCursor cursor = textCursor();
    const QTextBlock line = cursor.block();
    const QTextBlock next = line.next();
    cursor.beginEditBlock();
    cursor.setPosition(line.position());
    // The last line keeps the line break before it: an empty last line stays.
    cursor.setPosition(next.isValid() ? next.position() : EndOfText(line), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void CodeEditor::PasteWholeLine()
{
    const QMimeData* data = Clipboard()->mimeData(QClipboard::Clipboard);
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || !data || data->data(PlainLineFormat).isEmpty()) {
        paste();
        return;
    }
    const int column = cursor.positionInBlock();
    cursor.setPosition(cursor.block().position());
    TurnServicesOffIfLarge(int(data->text().size()) + 1);
    InsertExactText(cursor, data->text() + QLatin1Char('\n'));
    // The working cursor now stands at the start of its own line, below the
    // pasted one.
    cursor.setPosition(cursor.position() + column);
    setTextCursor(cursor);
}

void CodeEditor::CopyWithFolds()
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        int start = cursor.selectionStart();
        int end = cursor.selectionEnd();
        ExtendRangeOverFolds(start, end);
        Clipboard()->setText(TextOfRange(document(), start, end), QClipboard::Clipboard);
        return;
    }
    const QTextBlock line = cursor.block();
    int end = 0;
    if (IsFolded(line)) {
        const QTextBlock last = GetFoldEnd(line);
        end = EndOfText(last.isValid() ? last : line);
    } else {
        end = line.next().isValid() ? line.next().position() : EndOfText(line);
    }
    // An empty last line has nothing to copy: the clipboard keeps what it had.
    if (end == line.position())
        return;
    QString text = TextOfRange(document(), line.position(), end);
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    PutWholeLineCopy(text, FoldingLineFormat);
}

void CodeEditor::CutWithFolds()
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        int start = cursor.selectionStart();
        int end = cursor.selectionEnd();
        const int selectedEnd = end;
        ExtendRangeOverFolds(start, end);
        // Every fold the cut touches opens first, so that no hidden line is
        // left behind without its header.
        UnfoldRange(start, end);
        if (end != selectedEnd) {
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            setTextCursor(cursor);
        }
        cut();
        return;
    }
    const QTextBlock line = cursor.block();
    if (IsFolded(line)) {
        const QTextBlock last = GetFoldEnd(line);
        if (!last.isValid())
            return;
        // The header and its hidden lines, without the line break after the
        // fold: an empty line stays in the block's place.
        const int start = line.position();
        const int end = EndOfText(last);
        UnfoldRange(start, end);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(line.position());
        cursor.setPosition(line.next().isValid() ? line.next().position() : EndOfText(line), QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
    cut();
}

void CodeEditor::PasteWithFolds()
{
    const QMimeData* data = Clipboard()->mimeData(QClipboard::Clipboard);
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || !data || !data->hasFormat(FoldingLineFormat)) {
        paste();
        return;
    }
    QString text = data->text();
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const int column = cursor.positionInBlock();

    // On a folded header the lines go after its fold: at the end of the
    // header's own line they would land between it and its hidden lines.
    // They go in before the line that follows the fold, which leaves the
    // fold untouched and folded; a fold that ends the text opens, as any
    // edit of its lines does.
    const QTextBlock foldEnd = IsFolded(cursor.block()) ? GetFoldEnd(cursor.block()) : QTextBlock();
    const QTextBlock line = foldEnd.isValid() ? foldEnd : cursor.block();
    const int firstPasted = line.blockNumber() + 1;
    TurnServicesOffIfLarge(int(text.size()) + 1);
    cursor.beginEditBlock();
    if (foldEnd.isValid() && line.next().isValid()) {
        cursor.setPosition(line.next().position());
        InsertExactText(cursor, text + QLatin1Char('\n'));
    } else {
        cursor.setPosition(EndOfText(line));
        InsertExactText(cursor, QLatin1Char('\n') + text);
    }
    cursor.endEditBlock();

    const QTextBlock pasted = document()->findBlockByNumber(firstPasted);
    cursor.setPosition(pasted.position() + qMin(column, pasted.length() - 1));
    setTextCursor(cursor);
}

QMimeData* CodeEditor::createMimeDataFromSelection() const
{
    // Plain text only: Qt's own copy reads the document's stand-ins and
    // folds no-break spaces and line separators.
    auto* data = new QMimeData;
    data->setText(ExactSelectedText(textCursor()));
    return data;
}

void CodeEditor::insertFromMimeData(const QMimeData* source)
{
    // Qt's own insert would break the line at U+2029, U+FDD0 and U+FDD1. A
    // drop comes here too, with the cursor at the drop place.
    if (isReadOnly() || !source)
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    // A paste that takes the text past the large-file limit turns the
    // services off before it goes in: the highlighter would colour it all.
    TurnServicesOffIfLarge(int(text.size()) - (cursor.selectionEnd() - cursor.selectionStart()));
    InsertExactText(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}
