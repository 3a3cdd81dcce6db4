#pragma once
// The code editor's document layout: Qt's plain-text layout, told the true
// extent of a change. Qt takes the removed and the added length together as
// the changed span of the new text, so a line the highlighter re-colours (a
// change that removes and adds the whole line) looks like two lines and
// repaints the whole view on every key. Given the added span alone, a line
// whose height stays asks for its own repaint only; a change of the block
// count or of a line's height still repaints everything, as before.
//
// The highlighter gives an edited line its new colours before the layout
// hears of the edit, and new colours clear the line's layout: Qt would then
// lay the line out twice, once only to read the height it had. The height
// the line had as the edit came in stands in for that first layout. The
// highlighter also colours the line below a removal that reaches the line's
// end again; that line is repainted alone while its height stays.
//
// A file's lines get their colours and block data after it opens, a slice
// at a time: a line whose block data is read (LineData) asks the
// highlighter for them first.

#include <QPlainTextDocumentLayout>
#include <QRectF>
#include <QTextBlock>
#include <functional>

class CodeEditorBlockData;

class CodeEditorDocumentLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit CodeEditorDocumentLayout(QTextDocument* document);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // What gives a line its colours and block data before it is used.
    void SetLinePreparer(std::function<void(const QTextBlock&)> prepare);
    // Has the line prepared where its document has this layout.
    static void PrepareLine(const QTextBlock& block);
    // The line's block data, prepared; null for an invalid line or none.
    static CodeEditorBlockData* LineData(const QTextBlock& block);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // A change of as much text as it removed, the line count as it was:
    // the lines of [from, from + length) lose their layouts, nothing more.
    // False when the base class must see it (a line shown or hidden).
    bool ReformatLines(int from, int length);

    // A line and its extent as its layout held them when an edit came in.
    struct KeptExtent {
        QTextBlock line;
        QRectF rect;
    };
    KeptExtent Keep(const QTextBlock& line) const;
    // Keeps the extents of the line an edit starts in and of the line below,
    // while their layouts still hold the text before the edit.
    void OnContentsChange(int from, int removed, int added);
    // The line below an edited one, only re-coloured: laid out again, and
    // repainted alone unless its height changed.
    void LayOutLineBelow();
    void RepaintAll();

    std::function<void(const QTextBlock&)> linePreparer;
    // The block count the base class last saw; -1 before its first change.
    int blockCount = -1;
    KeptExtent edited;
    KeptExtent below;
    // While the base class reads the edited line's extent before the edit.
    bool readingEditedLine = false;
};
