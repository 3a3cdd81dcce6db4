#pragma once
// The gutter of a code editor: issue dots, line numbers and fold chevrons
// beside the text. A thin child widget that hands its painting, clicks,
// hover and context menu to the editor, which also computes its width and
// keeps that as the viewport's left margin.

#include <QSize>
#include <QWidget>

class CodeEditor;

class CodeEditorLineNumbers : public QWidget {
    Q_OBJECT

public:
    explicit CodeEditorLineNumbers(CodeEditor* editor);
    ~CodeEditorLineNumbers() override;

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CodeEditor* editor;
};
