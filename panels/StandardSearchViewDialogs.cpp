/*
 * Builds the question box separately from running it, so the box can be examined without blocking
 * in exec.
 */
#include "panels/StandardSearchViewDialogs.h"

#include <QMessageBox>
#include <QPushButton>

std::unique_ptr<QMessageBox> StandardSearchViewDialogs::CreateReplaceAllQuestion(QWidget* parent, const QString& text)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QStringLiteral("Replace All"));
    box->setIcon(QMessageBox::Question);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    return box;
}

bool StandardSearchViewDialogs::AskReplaceAll(QWidget* parent, const QString& text)
{
    const std::unique_ptr<QMessageBox> box = CreateReplaceAllQuestion(parent, text);
    box->exec();
    // exec's return value is no use with custom buttons, so the clicked button's role decides.
    // Escape counts as Cancel, which has RejectRole and gives false.
    return box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}
