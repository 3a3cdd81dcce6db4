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
};
