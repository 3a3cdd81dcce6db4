#include "editor/CodeEditorDocumentLayout.h"

CodeEditorDocumentLayout::CodeEditorDocumentLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

// An edit's change reaches the layout merged with the highlighter's
// re-colouring of the edited line: the new text's changed span is then
// [from, from + charsAdded), and the blocks it covers are the ones laid out
// again (the base class compares the block count with its own, so a change
// that joined or split lines is still seen as one). A re-colouring alone
// (as much removed as added, once per line of a whole rehighlight) and a pure
// removal keep Qt's reading, which clears the lines' layouts for later
// instead of laying each out at once.
void CodeEditorDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const bool edit = charsAdded > 0 && charsRemoved != charsAdded;
    QPlainTextDocumentLayout::documentChanged(from, edit ? 0 : charsRemoved, charsAdded);
}

#include "moc_CodeEditorDocumentLayout.cpp"
