#pragma once
// The thin bar over the right edge of a code editor's vertical scroll bar
// that marks the lines with issues. A child of that scroll bar; the editor
// places it.

#include <QWidget>

class CodeEditorErrorBarOverlay : public QWidget {
    Q_OBJECT

public:
    explicit CodeEditorErrorBarOverlay(QWidget* parent);
};
