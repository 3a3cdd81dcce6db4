/*
 * Runs each dialog modally and returns the user's answer once it closes.
 */
#include "panels/StandardOutputPanelDialogs.h"

#include <QFileDialog>

bool StandardOutputPanelDialogs::AskYesNo(QWidget* parent, const QString& title, const QString& text,
                                          QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // NoButton leaves the choice of default to QMessageBox.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec() == QMessageBox::Yes;
}

QString StandardOutputPanelDialogs::GetSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                                    QString& selectedFilter)
{
    // Returns an empty string on cancel; selectedFilter preselects a filter and receives the
    // user's choice.
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter, &selectedFilter);
}
