#pragma once
// The gutter of a code editor: a thin child widget beside the text whose
// width the editor computes and keeps as the viewport's left margin.

#include <QSize>
#include <QWidget>

class CodeEditor;

class CodeEditorLineNumbers : public QWidget {
    Q_OBJECT

public:
    explicit CodeEditorLineNumbers(CodeEditor* editor);

    QSize sizeHint() const override;

private:
    CodeEditor* editor;
};
