#include "editor/CodeEditorDocumentLayout.h"

#include <QTextBlock>
#include <QTextDocument>

#include "editor/CodeEditorBlockData.h"

// The layout comes before any highlighter, so it hears of an edit first.
CodeEditorDocumentLayout::CodeEditorDocumentLayout(QTextDocument* document) : QPlainTextDocumentLayout(document)
{
    connect(document, &QTextDocument::contentsChange, this, &CodeEditorDocumentLayout::OnContentsChange);
}

CodeEditorDocumentLayout::KeptExtent CodeEditorDocumentLayout::Keep(const QTextBlock& line) const
{
    // A line without lines has no extent to keep: the base class lays it out.
    if (!line.isValid() || line.layout()->lineCount() == 0)
        return {};
    return {line, QPlainTextDocumentLayout::blockBoundingRect(line)};
}

void CodeEditorDocumentLayout::OnContentsChange(int from, int, int added)
{
    const QTextBlock line = document()->findBlock(from);
    edited = Keep(line);
    // The line below is told apart only from an edit within one line.
    below = edited.line.isValid() && document()->findBlock(from + added) == line ? Keep(line.next()) : KeptExtent{};
}

void CodeEditorDocumentLayout::SetLinePreparer(std::function<void(const QTextBlock&)> prepare)
{
    linePreparer = std::move(prepare);
}

void CodeEditorDocumentLayout::PrepareLine(const QTextBlock& block)
{
    if (!block.isValid())
        return;
    const auto* layout = qobject_cast<const CodeEditorDocumentLayout*>(block.document()->documentLayout());
    if (layout && layout->linePreparer)
        layout->linePreparer(block);
}

CodeEditorBlockData* CodeEditorDocumentLayout::LineData(const QTextBlock& block)
{
    PrepareLine(block);
    return block.isValid() ? dynamic_cast<CodeEditorBlockData*>(block.userData()) : nullptr;
}

QRectF CodeEditorDocumentLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (readingEditedLine && block == edited.line && block.layout()->lineCount() == 0)
        return edited.rect;
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void CodeEditorDocumentLayout::LayOutLineBelow()
{
    const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(below.line);
    if (rect.height() == below.rect.height())
        emit updateBlock(below.line);
    else
        RepaintAll();
}

void CodeEditorDocumentLayout::RepaintAll()
{
    emit update(QRectF(0., -document()->documentMargin(), 1000000000., 1000000000.));
}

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
    if (!(charsRemoved == charsAdded && charsAdded > 0 && document()->blockCount() == blockCount
          && ReformatLines(from, charsAdded))) {
        const bool edit = charsAdded > 0 && charsRemoved != charsAdded;
        const int removed = edit ? 0 : charsRemoved;
        const QTextDocument* text = document();
        const bool sameCount = text->blockCount() == blockCount;
        const QTextBlock first = text->findBlock(from);
        const QTextBlock last = text->findBlock(qMax(0, from + removed + charsAdded - 1));
        // The base class reads a line's extent before laying it out only
        // for a change within that one line.
        readingEditedLine = sameCount && edited.line.isValid() && first == edited.line;
        if (readingEditedLine && edit && below.line.isValid() && last == below.line) {
            QPlainTextDocumentLayout::documentChanged(edited.line.position(), 0, edited.line.length());
            LayOutLineBelow();
        } else {
            readingEditedLine = readingEditedLine && last == edited.line;
            QPlainTextDocumentLayout::documentChanged(from, removed, charsAdded);
        }
        readingEditedLine = false;
        blockCount = text->blockCount();
    }
    edited = {};
    below = {};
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
    RepaintAll();
    return true;
}

#include "moc_CodeEditorDocumentLayout.cpp"
