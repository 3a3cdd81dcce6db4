#include "editor/CodeEditorLineNumbers.h"

#include "editor/CodeEditor.h"

CodeEditorLineNumbers::CodeEditorLineNumbers(CodeEditor* editor) : QWidget(editor), editor(editor)
{
    setMouseTracking(true);
}

QSize CodeEditorLineNumbers::sizeHint() const { return QSize(editor->GetLineNumberAreaWidth(), 0); }

#include "moc_CodeEditorLineNumbers.cpp"
