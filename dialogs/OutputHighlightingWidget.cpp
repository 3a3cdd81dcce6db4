/*
 * Keeps a QListWidget and a list of rules in step, so that a row number serves as the index into
 * both. The slots that act on a row check it against the rules first and then change the two sides
 * together; the dialog supplies new or edited rules, and a cancelled one changes neither. Edits
 * stay in this widget until ApplyRules, and ReloadRules discards them. Changing a listed row's
 * check state or text comes back through OnItemChanged, which writes to the rules, so the order of
 * steps matters there.
 */
#include "dialogs/OutputHighlightingWidget.h"

#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QVBoxLayout>

#include "dialogs/OutputHighlightingDialog.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"

namespace {

// The move and new icons are the host application's own resources.
FlatButton* MakeButton(QWidget* parent, const QString& toolTip, const QString& image)
{
    auto* button = new FlatButton(parent);
    SetScaledFixedSize(button, 24, 24);
    button->SetImage(QImage(image), 0);
    button->SetHoverEnabled(false);
    button->setToolTip(toolTip);
    return button;
}

// The check state goes first: each change reaches OnItemChanged, which takes
// the rule's enabled flag from it.
void ShowRule(QListWidgetItem* item, const OutputHighlightRule& rule)
{
    item->setCheckState(rule.enabled ? Qt::Checked : Qt::Unchecked);
    item->setText(rule.name);
}

QListWidgetItem* MakeItem(const OutputHighlightRule& rule)
{
    auto* item = new QListWidgetItem();
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The item belongs to no list yet, so filling it raises no itemChanged.
    ShowRule(item, rule);
    return item;
}

} // namespace

OutputHighlightingWidget::OutputHighlightingWidget(QWidget* parent) : QWidget(parent)
{
    list = new QListWidget(this);
    moveUpButton = MakeButton(this, tr("Move Up"), QStringLiteral(":/moveLayerUp.png"));
    moveDownButton = MakeButton(this, tr("Move Down"), QStringLiteral(":/moveLayerDown.png"));
    newButton = MakeButton(this, tr("New Highlight"), QStringLiteral(":/newLayerEmpty.png"));
    deleteButton = MakeButton(this, tr("Delete Highlight"), QStringLiteral(":/te2_icons/delete_highlight.png"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(moveUpButton);
    buttons->addWidget(moveDownButton);
    buttons->addStretch();
    buttons->addWidget(newButton);
    buttons->addWidget(deleteButton);
    layout->addLayout(buttons);

    connect(newButton, &FlatButton::clicked, this, &OutputHighlightingWidget::NewItem);
    connect(deleteButton, &FlatButton::clicked, this, &OutputHighlightingWidget::DeleteItem);
    connect(moveUpButton, &FlatButton::clicked, this, &OutputHighlightingWidget::MoveItemUp);
    connect(moveDownButton, &FlatButton::clicked, this, &OutputHighlightingWidget::MoveItemDown);
    connect(list, &QListWidget::itemDoubleClicked, this, &OutputHighlightingWidget::EditItem);
    connect(list, &QListWidget::itemChanged, this, &OutputHighlightingWidget::OnItemChanged);

    ReloadRules();
}

void OutputHighlightingWidget::ReloadRules()
{
    rules = OutputHighlightRules;
    list->clear();
    for (const OutputHighlightRule& rule : rules)
        list->addItem(MakeItem(rule));
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void OutputHighlightingWidget::ApplyRules() { OutputHighlightRules = rules; }

void OutputHighlightingWidget::NewItem()
{
    OutputHighlightingDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const OutputHighlightRule rule = dialog.GetRule();
    rules.append(rule);
    list->addItem(MakeItem(rule));
    list->setCurrentRow(list->count() - 1);
}

void OutputHighlightingWidget::EditItem(QListWidgetItem* item)
{
    // A null item or one that is not in the list gives -1, which the check below rejects.
    const int row = item ? list->row(item) : -1;
    if (row < 0 || row >= rules.size())
        return;
    OutputHighlightingDialog dialog(this);
    dialog.SetRule(rules[row]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The rule is stored before the row is redrawn, and ShowRule then reads rules[row] itself. If
    // a ticked rule was edited to off, setting the text first would let OnItemChanged turn enabled
    // back to true from the old tick, and the check state would follow it.
    rules[row] = dialog.GetRule();
    ShowRule(item, rules[row]);
    list->setCurrentRow(row);
}

void OutputHighlightingWidget::DeleteItem()
{
    const int row = list->currentRow();
    if (row < 0 || row >= rules.size())
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list->takeItem(row);
    rules.removeAt(row);
}

void OutputHighlightingWidget::MoveItemUp()
{
    const int row = list->currentRow();
    if (row <= 0 || row >= rules.size())
        return;
    // The current row can shift when the item is taken, so the saved number is used and the
    // selection is set again. Row 2 goes to 1 in both the list and the rules.
    list->insertItem(row - 1, list->takeItem(row));
    list->setCurrentRow(row - 1);
    rules.move(row, row - 1);
}

void OutputHighlightingWidget::MoveItemDown()
{
    const int row = list->currentRow();
    if (row < 0 || row + 1 >= rules.size())
        return;
    // The target counts rows after the removal: A, B, C with row 0 moving becomes B, C and then B,
    // A, C.
    list->insertItem(row + 1, list->takeItem(row));
    list->setCurrentRow(row + 1);
    rules.move(row, row + 1);
}

void OutputHighlightingWidget::OnItemChanged(QListWidgetItem* item)
{
    const int row = item ? list->row(item) : -1;
    if (row < 0 || row >= rules.size())
        return;
    rules[row].enabled = item->checkState() == Qt::Checked;
}

#include "moc_OutputHighlightingWidget.cpp"
