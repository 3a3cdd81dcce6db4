#include "editor/CodeEditorDocumentLayout.h"

#include <QTextBlock>
#include <QTextDocument>

CodeEditorDocumentLayout::CodeEditorDocumentLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

// An edit's change reaches the layout merged with the highlighter's
// re-colouring of the edited line: the new text's changed span is then
// [from, from + charsAdded), and the blocks it covers are the ones laid out
// again (the base class compares the block count with its own, so a change
// that joined or split lines is still seen as one). A re-colouring alone
// (as much removed as added, once per line of a whole rehighlight, and the
// lines a fold shows or hides) clears the layouts of its own lines for later
// instead of laying each out at once; Qt's reading would clear as many lines
// again below them.
void CodeEditorDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    if (charsRemoved == charsAdded && charsAdded > 0 && document()->blockCount() == blockCount
        && ReformatLines(from, charsAdded))
        return;
    const bool edit = charsAdded > 0 && charsRemoved != charsAdded;
    QPlainTextDocumentLayout::documentChanged(from, edit ? 0 : charsRemoved, charsAdded);
    blockCount = document()->blockCount();
}

bool CodeEditorDocumentLayout::ReformatLines(int from, int length)
{
    const QTextDocument* text = document();
    const QTextBlock first = text->findBlock(from);
    const QTextBlock last = text->findBlock(from + length - 1);
    if (!first.isValid())
        return false;
    if (first != last) {
        // Lines of more than one: the base class clears them, and sees to
        // those shown or hidden.
        QPlainTextDocumentLayout::documentChanged(from, 0, length);
        return true;
    }
    // One line: the base class would lay it out at once, which a whole
    // rehighlight cannot afford for every line.
    if (first.isVisible() ? first.lineCount() == 0 : first.lineCount() > 0)
        return false;
    QTextBlock block = first;
    block.clearLayout();
    emit update(QRectF(0., -text->documentMargin(), 1000000000., 1000000000.));
    return true;
}

#include "moc_CodeEditorDocumentLayout.cpp"
