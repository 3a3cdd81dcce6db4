/*
 * Runs the questions, dialogs and menus as Qt's modal boxes or hands callers a replacement for
 * them. CurrentWorkspacePrompts chooses anew on each call, so an installed object takes effect
 * from the next question. That object is not owned here: whoever installs it has to put the
 * previous one back before destroying it.
 */
#include "panels/WorkspaceTreePrompts.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

WorkspaceTreePrompts* installed = nullptr;

const char* const YesProperty = "te2DeleteYes";

} // namespace

bool WorkspaceTreePrompts::ConfirmDelete(QWidget* parent, const QString& title, const QString& text)
{
    const auto box = MakeDeleteQuestion(parent, title, text);
    box->exec();
    return IsYes(*box);
}

QString WorkspaceTreePrompts::GetName(QWidget* parent, const QString& title, const QString& label)
{
    // A cancelled dialog gives a null string, so an accepted but empty name looks the same to the
    // caller.
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), nullptr,
                                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

QString WorkspaceTreePrompts::GetExistingDirectory(QWidget* parent, const QString& caption)
{
    return QFileDialog::getExistingDirectory(parent, caption, QString(), QFileDialog::ShowDirsOnly);
}

void WorkspaceTreePrompts::RunMenu(QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); }

std::unique_ptr<QMessageBox> WorkspaceTreePrompts::MakeDeleteQuestion(QWidget* parent, const QString& title,
                                                                      const QString& text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    QPushButton* yes = box->addButton(QStringLiteral("Yes"), QMessageBox::YesRole);
    // The mark travels with the button, so IsYes needs just the box and compares no button text.
    yes->setProperty(YesProperty, true);
    QPushButton* no = box->addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    return box;
}

bool WorkspaceTreePrompts::IsYes(const QMessageBox& box)
{
    // No clicked button, as before the box has run, counts as not Yes; a button without the
    // property reads as false.
    const QAbstractButton* clicked = box.clickedButton();
    return clicked && clicked->property(YesProperty).toBool();
}

WorkspaceTreePrompts& CurrentWorkspacePrompts()
{
    static WorkspaceTreePrompts standard;
    return installed ? *installed : standard;
}

WorkspaceTreePrompts* InstallWorkspacePrompts(WorkspaceTreePrompts* prompts)
{
    WorkspaceTreePrompts* previous = installed;
    installed = prompts;
    return previous;
}
