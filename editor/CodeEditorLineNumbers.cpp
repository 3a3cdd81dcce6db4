/*
 * Passes the gutter's events to the editor that is also its parent widget, keeping no gutter state
 * here beyond that pointer, which it must not delete.
 */
#include "editor/CodeEditorLineNumbers.h"

#include <QToolTip>

#include "editor/CodeEditor.h"

CodeEditorLineNumbers::CodeEditorLineNumbers(CodeEditor* editor) : QWidget(editor), editor(editor)
{
    // Without tracking, Qt sends move events only while a button is held, and plain hovering would
    // not reach the editor.
    setMouseTracking(true);
    // It fills what it paints: nothing beneath it (the frame, the horizontal
    // scroll bar) is painted with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CodeEditorLineNumbers::~CodeEditorLineNumbers() = default;

QSize CodeEditorLineNumbers::sizeHint() const { return QSize(editor->GetLineNumberAreaWidth(), 0); }

void CodeEditorLineNumbers::mousePressEvent(QMouseEvent* event) { editor->LineNumbersMousePress(event); }

void CodeEditorLineNumbers::mouseMoveEvent(QMouseEvent* event)
{
    // A tooltip shown for an earlier spot goes before the editor handles the new one.
    if (QToolTip::isVisible())
        QToolTip::hideText();
    editor->LineNumbersMouseMove(event);
}

void CodeEditorLineNumbers::paintEvent(QPaintEvent* event) { editor->PaintLineNumbers(event); }

void CodeEditorLineNumbers::contextMenuEvent(QContextMenuEvent* event) { editor->LineNumbersContextMenu(event); }

#include "moc_CodeEditorLineNumbers.cpp"
