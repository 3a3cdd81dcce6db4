#pragma once
// The code editor's document layout: Qt's plain-text layout, told the true
// extent of a change. Qt takes the removed and the added length together as
// the changed span of the new text, so a line the highlighter re-colours (a
// change that removes and adds the whole line) looks like two lines and
// repaints the whole view on every key. Given the added span alone, a line
// whose height stays asks for its own repaint only; a change of the block
// count or of a line's height still repaints everything, as before.

#include <QPlainTextDocumentLayout>

class CodeEditorDocumentLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit CodeEditorDocumentLayout(QTextDocument* document);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // A change of as much text as it removed, the line count as it was:
    // the lines of [from, from + length) lose their layouts, nothing more.
    // False when the base class must see it (a line shown or hidden).
    bool ReformatLines(int from, int length);

    // The block count the base class last saw; -1 before its first change.
    int blockCount = -1;
};
