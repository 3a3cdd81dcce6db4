// The Keyboard page: the command list over copies of the bindings, the
// shortcut combo, the chord field with the owner it names, Assign, Remove and
// Restore Defaults, and the copies reaching KeyBindings only on apply.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ModalDriver.h"
#include "PreferencesDialogTestSupport.h"
#include "config/KeyBinding.h"
#include "dialogs/KeySequenceLineEdit.h"

namespace {

// Opens the dialog on the Keyboard page for each test and keeps pointers to its controls. The
// dialog owns those controls, so the pointers are valid only as long as it lives; a test that
// resets the dialog must not use them afterwards.
class PreferencesKeyboardTest : public PreferencesDialogTest {
protected:
    void SetUp() override
    {
        Open();
        dialog->SetCurrentPage(PageKeyboard);
        list = Find<QListWidget>("keyboardCommandListWdg");
        combo = Find<QComboBox>("assignedShortcutCmb");
        chord = Find<KeySequenceLineEdit>("pressShortcutKeysLE");
        usedBy = Find<QLineEdit>("shortcutCurrentlyUsedByLE");
        assign = Find<QPushButton>("assignShortcutBtn");
        remove = Find<QPushButton>("removeShortcutBtn");
        restore = Find<QPushButton>("restoreDefaultsBtn");
    }

    // Selects a command by clicking its row.
    void Select(const char* label)
    {
        // An ASSERT in a helper leaves only the helper. If the label is not found, the calling
        // test carries on with the previous selection, so later failures may merely follow from
        // this one.
        const QList<QListWidgetItem*> found = list->findItems(QLatin1String(label), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << label;
        // The row must be scrolled into view first, since the click lands at the centre of its
        // rectangle inside the viewport.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        ASSERT_EQ(list->currentItem(), found.first());
    }

    // Sends the key to the chord field itself, whichever control has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(chord, key, modifiers); }

    QStringList ComboTexts() const
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }

    // Reads the shortcuts from the bindings and not from the dialog's copies, so comparing it with
    // ComboTexts() shows whether a change has been applied yet. An empty result means that the
    // command has no chord.
    QStringList Live(KeyBindingId id) const
    {
        QStringList texts;
        for (const KeyBinding* binding : bindings.GetBindings()) {
            if (binding->id != static_cast<int>(id))
                continue;
            // Empty sequences are skipped, so an unused slot does not count as a chord.
            // PortableText keeps the strings the same on each platform.
            for (const QKeySequence& shortcut : binding->shortcuts) {
                if (!shortcut.isEmpty())
                    texts.append(shortcut.toString(QKeySequence::PortableText));
            }
        }
        return texts;
    }

    QListWidget* list = nullptr;
    QComboBox* combo = nullptr;
    KeySequenceLineEdit* chord = nullptr;
    QLineEdit* usedBy = nullptr;
    QPushButton* assign = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* restore = nullptr;
};

} // namespace

// The list holds the commands that are not fixed, each with its own copy.
TEST_F(PreferencesKeyboardTest, CommandListOverCopies)
{
    // The expected labels are collected in binding order, and the rows must follow that order.
    QStringList labels;
    for (const KeyBinding* binding : bindings.GetBindings()) {
        if (!binding->fixed)
            labels.append(binding->label);
    }
    ASSERT_EQ(list->count(), labels.size());
    // Makes sure at least one binding was left out as fixed; otherwise the filter would go
    // untested.
    EXPECT_LT(list->count(), bindings.GetBindings().size());
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        EXPECT_EQ(item->text(), labels[row]);
        // The item carries its copy as an untyped pointer under Qt::UserRole, so the cast must
        // name exactly the type that was stored.
        const auto* copy = static_cast<const KeyBinding*>(item->data(Qt::UserRole).value<void*>());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->label, labels[row]);
        // A copy has no action attached, so editing it cannot reach a live one through this field.
        EXPECT_EQ(copy->action, nullptr);
        for (const KeyBinding* binding : bindings.GetBindings())
            EXPECT_NE(copy, binding);
    }
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(ComboTexts(), QStringList({"Ctrl+N"})); // "New Buffer"

    Select("Execute All");
    EXPECT_EQ(ComboTexts(), QStringList({"Ctrl+Shift+Return", "Ctrl+Shift+Enter"}));
    Select("Save As");
    EXPECT_TRUE(ComboTexts().isEmpty());

    // A second reset copies afresh.
    dialog->ResetSettings();
    // An unchanged count shows that the reset clears the old rows; appending would double it.
    EXPECT_EQ(list->count(), labels.size());
    EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(PreferencesKeyboardTest, ChordFieldNamesItsOwner)
{
    Select("Save As");
    Press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(chord->text(), "Ctrl+Shift+K");
    EXPECT_EQ(usedBy->text(), "Delete Line");
    EXPECT_TRUE(assign->isEnabled());

    // A fixed command's chord cannot be taken.
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(usedBy->text(), "Save (Permanent)");
    EXPECT_FALSE(assign->isEnabled());
    // F9 has no owner. Pressing it right after the fixed chord shows that both the owner's name
    // and the disabled button are reset by the next chord.
    Press(Qt::Key_F9, Qt::NoModifier);
    EXPECT_TRUE(usedBy->text().isEmpty());
    EXPECT_TRUE(assign->isEnabled());

    // Choosing another command clears both fields.
    Press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(usedBy->text(), "Toggle Side Bar");
    Select("Rename");
    EXPECT_TRUE(chord->text().isEmpty());
    EXPECT_TRUE(usedBy->text().isEmpty());
}

// Assign moves a chord from its owner; KeyBindings follows on apply only.
TEST_F(PreferencesKeyboardTest, AssignMovesAChord)
{
    Select("Save As");
    Press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(assign, Qt::LeftButton);
    EXPECT_EQ(ComboTexts(), QStringList({"Ctrl+Shift+K"}));
    EXPECT_EQ(combo->currentText(), "Ctrl+Shift+K");
    EXPECT_TRUE(chord->text().isEmpty());
    Select("Delete Line");
    EXPECT_TRUE(ComboTexts().isEmpty());

    // A second chord is added after the first.
    Select("Save As");
    Press(Qt::Key_F9, Qt::AltModifier);
    QTest::mouseClick(assign, Qt::LeftButton);
    EXPECT_EQ(ComboTexts(), QStringList({"Ctrl+Shift+K", "Alt+F9"}));
    // The chord just added becomes the current one, so pressing Remove next would take Alt+F9 and
    // not the first entry.
    EXPECT_EQ(combo->currentText(), "Alt+F9");

    // Before the apply the bindings still give the chord to Delete Line, although the copies have
    // already moved it to Save As.
    EXPECT_EQ(Live(KeyBindingId::deleteLine), QStringList({"Ctrl+Shift+K"}));
    EXPECT_TRUE(Live(KeyBindingId::saveAs).isEmpty());
    dialog->ApplySettings();
    EXPECT_TRUE(Live(KeyBindingId::deleteLine).isEmpty());
    EXPECT_EQ(Live(KeyBindingId::saveAs), QStringList({"Ctrl+Shift+K", "Alt+F9"}));
}

TEST_F(PreferencesKeyboardTest, AssignNeedsAChordAndACommand)
{
    Select("Save As");
    QTest::mouseClick(assign, Qt::LeftButton);
    EXPECT_TRUE(ComboTexts().isEmpty());

    Press(Qt::Key_F9, Qt::NoModifier);
    // Changing the selection clears the chord field, so the text has to be put back before the
    // second case can be tried.
    list->setCurrentItem(nullptr);
    chord->setText(QStringLiteral("F9"));
    // Called directly, so the outcome does not depend on whether the button is enabled. A
    // successful assignment empties the field; "F9" still standing there shows that nothing was
    // assigned.
    dialog->AssignKeyBinding();
    EXPECT_EQ(chord->text(), "F9");
    dialog->ApplySettings();
    EXPECT_TRUE(Live(KeyBindingId::saveAs).isEmpty());
}

TEST_F(PreferencesKeyboardTest, RemoveTakesTheChordFromTheCommand)
{
    Select("Execute All");
    // Index 1 is "Ctrl+Shift+Enter". Choosing the second entry shows that Remove takes the current
    // chord, not simply the first.
    combo->setCurrentIndex(1);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(ComboTexts(), QStringList({"Ctrl+Shift+Return"}));
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(ComboTexts().isEmpty());

    // With the combo empty, Remove does nothing.
    Press(Qt::Key_B, Qt::ControlModifier);
    // Ctrl+B is in the chord field and belongs to another command. Remove works from the combo, so
    // it must leave that command and both fields alone.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(usedBy->text(), "Toggle Side Bar");
    EXPECT_EQ(chord->text(), "Ctrl+B");

    EXPECT_EQ(Live(KeyBindingId::executeAll).size(), 2);
    dialog->ApplySettings();
    EXPECT_TRUE(Live(KeyBindingId::executeAll).isEmpty());
    EXPECT_EQ(Live(KeyBindingId::toggleSideBar), QStringList({"Ctrl+B"}));
}

// Restore Defaults asks first; Yes restores the copies, and Cancel then
// leaves the bindings as they were.
TEST_F(PreferencesKeyboardTest, RestoreDefaultsAsksAndActsOnTheCopies)
{
    Select("Delete Line");
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(ComboTexts().isEmpty());

    prompts.questionAnswers = {QMessageBox::No};
    QTest::mouseClick(restore, Qt::LeftButton);
    // Asserted because the record is read by index just below.
    ASSERT_EQ(prompts.questions.size(), 1);
    const PromptRecord& question = prompts.questions[0];
    EXPECT_EQ(question.parent, dialog.get());
    EXPECT_EQ(question.title, "Tolvane Editor 2");
    EXPECT_EQ(question.text, "Keyboard mappings will reset to their default values. Continue?");
    EXPECT_EQ(question.icon, QMessageBox::Warning);
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.defaultButton, QMessageBox::Yes);
    EXPECT_TRUE(ComboTexts().isEmpty());

    prompts.questionAnswers = {QMessageBox::Yes};
    QTest::mouseClick(restore, Qt::LeftButton);
    EXPECT_EQ(ComboTexts(), QStringList({"Ctrl+Shift+K"}));
}

TEST_F(PreferencesKeyboardTest, RestoreThenCancelLeavesTheBindings)
{
    // The user's binding: Delete Line on F9.
    for (KeyBinding* binding : bindings.GetBindings()) {
        if (binding->id == static_cast<int>(KeyBindingId::deleteLine))
            binding->shortcuts = {QKeySequence(Qt::Key_F9)};
    }
    // The fixture's dialog took its copies before the change above, so a new one is used. From
    // here on the fixture's control pointers are dangling.
    dialog.reset();
    PreferencesDialog d(&bindings, nullptr);
    prompts.questionAnswers = {QMessageBox::Yes};
    // exec() blocks until the dialog closes, so the clicks are handed to the driver beforehand and
    // run while the dialog is up.
    ModalDriver<PreferencesDialog> driver([](PreferencesDialog* shown) {
        shown->SetCurrentPage(PageKeyboard);
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("restoreDefaultsBtn")), Qt::LeftButton);
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(prompts.questions.size(), 1);
    // F9 survives because Restore Defaults changed only the dialog's copies, and Cancel dropped
    // them without applying.
    EXPECT_EQ(Live(KeyBindingId::deleteLine), QStringList({"F9"}));
}
