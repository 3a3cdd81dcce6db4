#pragma once
// The questions and file dialogs of the output panel, behind one small
// interface: the panel is given one (StandardOutputPanelDialogs by default),
// and tests answer from a table instead of showing a window.

#include <QMessageBox>
#include <QString>

class QWidget;

class OutputPanelDialogs {
public:
    virtual ~OutputPanelDialogs() = default;

    // A Yes/No question; true for Yes. `defaultButton` QMessageBox::NoButton
    // leaves the default to Qt.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text,
                          QMessageBox::StandardButton defaultButton) = 0;
    // A save-file dialog; empty when cancelled. `selectedFilter` comes in as
    // the filter chosen at first and goes out as the one the user took.
    virtual QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                    QString& selectedFilter) = 0;
};
