#pragma once
// The output panel's questions and file dialogs as the user meets them:
// QMessageBox and QFileDialog.

#include "panels/OutputPanelDialogs.h"

class StandardOutputPanelDialogs : public OutputPanelDialogs {
public:
    bool AskYesNo(QWidget* parent, const QString& title, const QString& text,
                  QMessageBox::StandardButton defaultButton) override;
    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                            QString& selectedFilter) override;
};
