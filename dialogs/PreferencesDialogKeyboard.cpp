// The Keyboard page: the commands' shortcuts edited on deep copies of the
// window's bindings, which reach KeyBindings only on apply. Every shortcut is
// compared and shown in its portable text form.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "config/KeyBinding.h"
#include "config/KeyBindings.h"
#include "dialogs/DialogPrompts.h"
#include "dialogs/KeySequenceLineEdit.h"
#include "dialogs/PreferencesDialog.h"
#include "dialogs/PreferencesDialogForm.h"

namespace {

QString PortableText(const QKeySequence& sequence) { return sequence.toString(QKeySequence::PortableText); }

// Gives null when no row is selected. The pointer is borrowed from bindingCopies and dies with the
// next CopyKeyBindings.
KeyBinding* CopyOf(QListWidgetItem* item)
{
    return item ? static_cast<KeyBinding*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

// Frees the old copies, so rows that still point to them have to be gone before this runs.
void PreferencesDialog::CopyKeyBindings()
{
    qDeleteAll(bindingCopies);
    bindingCopies.clear();
    for (const KeyBinding* binding : keyBindings->GetBindings()) {
        auto* copy = new KeyBinding(*binding);
        // The copy has no action, so editing it cannot reach the live binding's one.
        copy->action = nullptr;
        bindingCopies.append(copy);
    }
}

void PreferencesDialog::RefreshKeyBindingsPage()
{
    QListWidget* list = form->keyboardCommandListWdg;
    // Rows go first because they point into the old copies, which are still alive here if clearing
    // changes the selection.
    list->clear();
    form->assignedShortcutCmb->clear();
    CopyKeyBindings();
    for (KeyBinding* copy : bindingCopies) {
        // Fixed bindings are not offered for editing and get no row, but they stay in
        // bindingCopies so that the lookup for used keys finds them.
        if (copy->fixed)
            continue;
        auto* item = new QListWidgetItem(copy->label, list);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(copy)));
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void PreferencesDialog::OnSelectedKeyBindingItemChanged()
{
    form->pressShortcutKeysLE->clear();
    RefreshCurrentKeyBindings();
}

void PreferencesDialog::RefreshCurrentKeyBindings()
{
    QComboBox* combo = form->assignedShortcutCmb;
    combo->clear();
    if (const KeyBinding* copy = CopyOf(form->keyboardCommandListWdg->currentItem())) {
        for (const QKeySequence& shortcut : copy->shortcuts) {
            if (!shortcut.isEmpty())
                combo->addItem(PortableText(shortcut));
        }
    }
    // The pressed keys may have gained or lost an owner, so their display is worked out again.
    UpdateExistingKeyBindingDisplay(form->pressShortcutKeysLE->text());
}

void PreferencesDialog::UpdateExistingKeyBindingDisplay(const QString& text)
{
    form->shortcutCurrentlyUsedByLE->clear();
    // Starts from enabled so that a block left by earlier keys is lifted even when the text is
    // empty.
    form->assignShortcutBtn->setEnabled(true);
    if (text.isEmpty())
        return;
    for (const KeyBinding* copy : bindingCopies) {
        for (const QKeySequence& shortcut : copy->shortcuts) {
            if (PortableText(shortcut) != text)
                continue;
            QString owner = copy->label;
            // A fixed owner blocks the button, since assigning strips the keys from every copy
            // first.
            if (copy->fixed) {
                owner += tr(" (Permanent)");
                form->assignShortcutBtn->setEnabled(false);
            }
            form->shortcutCurrentlyUsedByLE->setText(owner);
            return;
        }
    }
}

void PreferencesDialog::AssignKeyBinding()
{
    KeyBinding* copy = CopyOf(form->keyboardCommandListWdg->currentItem());
    const QString text = form->pressShortcutKeysLE->text();
    if (!copy || text.isEmpty())
        return;
    // Takes the keys from every copy, this one included, before adding them, so they end up once:
    // if Ctrl+K belonged to another command, it moves here.
    RemoveKeyBindingByText(text);
    copy->shortcuts.append(QKeySequence(text, QKeySequence::NativeText));
    RefreshCurrentKeyBindings();
    const int index = form->assignedShortcutCmb->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        form->assignedShortcutCmb->setCurrentIndex(index);
    form->pressShortcutKeysLE->clear();
}

void PreferencesDialog::RemoveKeyBinding() { RemoveKeyBindingByText(form->assignedShortcutCmb->currentText()); }

// Works on all the copies and not just the selected command. An empty text, as from an empty
// combo, removes nothing.
void PreferencesDialog::RemoveKeyBindingByText(const QString& seqText)
{
    if (seqText.isEmpty())
        return;
    for (KeyBinding* copy : bindingCopies) {
        copy->shortcuts.removeIf(
            [&seqText](const QKeySequence& shortcut) { return PortableText(shortcut) == seqText; });
    }
    RefreshCurrentKeyBindings();
}

void PreferencesDialog::RestoreDefaultKeyBindings()
{
    const QMessageBox::StandardButton answer =
        CurrentPrompts().Ask(this, QMessageBox::Warning, tr("Tolvane Editor 2"),
                             tr("Keyboard mappings will reset to their default values. Continue?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // Changes the copies alone; the defaults become live with the next apply.
    for (KeyBinding* copy : bindingCopies)
        copy->shortcuts = copy->defaultShortcuts;
    RefreshCurrentKeyBindings();
}
