/*
 * Creates the preferences dialog, ties its controls to the slots that act on them and handles page
 * choice and window geometry. Construction runs in a fixed order: the form builds the controls,
 * their first state is set before this class connects its slots, then the connections are made and
 * ResetSettings loads the values. From then on control passes through signals, and the edited
 * values reach the live settings through ApplySettings, which both Apply and OK trigger.
 */
#include "dialogs/PreferencesDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>

#include "config/KeyBinding.h"
#include "dialogs/ColorLabel.h"
#include "dialogs/KeySequenceLineEdit.h"
#include "dialogs/OutputHighlightingWidget.h"
#include "dialogs/PreferencesDialogForm.h"

namespace {

// Must match the rows of the page list: CurrentPage casts a row below it straight to
// PreferencePage, so rows and enum values have to run in the same order from 0.
constexpr int PageRowCount = 9;

} // namespace

PreferencesDialog::PreferencesDialog(KeyBindings* keyBindings, QWidget* parent)
    : QDialog(parent), form(std::make_unique<PreferencesDialogForm>()), keyBindings(keyBindings)
{
    form->Setup(this);

    form->menuListWdg->setCurrentRow(PageGeneral);
    form->preferencesStackedWdg->setCurrentIndex(PageGeneral);
    form->languageCombo->setCurrentIndex(0);
    form->fixedWidthChk->setChecked(true);
    // Called directly because the check box is not connected yet, so ticking it above did not
    // reach this slot.
    SetFixedWidthFonts(true);

    // An empty array tells showEvent there is no geometry to restore.
    geometry = QByteArray();
    CreateConnections();
    ResetSettings();
}

// The binding copies are plain pointers owned by this dialog; the KeyBindings object passed in is
// not deleted. The form's unique_ptr needs its complete type here.
PreferencesDialog::~PreferencesDialog() { qDeleteAll(bindingCopies); }

// OK's accept() comes first (the form connected it), so OK hides the dialog
// and then applies, all before exec() returns.
void PreferencesDialog::CreateConnections()
{
    PreferencesDialogForm& f = *form;
    connect(f.applyButton, &QPushButton::clicked, this, &PreferencesDialog::ApplySettings);
    connect(f.okButton, &QPushButton::clicked, this, &PreferencesDialog::ApplySettings);

    connect(f.keyboardCommandListWdg, &QListWidget::itemSelectionChanged, this,
            &PreferencesDialog::OnSelectedKeyBindingItemChanged);
    // textChanged, unlike textEdited, also fires when code sets or clears the text, so the display
    // follows those changes too.
    connect(f.pressShortcutKeysLE, &QLineEdit::textChanged, this, &PreferencesDialog::UpdateExistingKeyBindingDisplay);
    connect(f.assignShortcutBtn, &QPushButton::clicked, this, &PreferencesDialog::AssignKeyBinding);
    connect(f.removeShortcutBtn, &QPushButton::clicked, this, &PreferencesDialog::RemoveKeyBinding);
    connect(f.restoreDefaultsBtn, &QPushButton::clicked, this, &PreferencesDialog::RestoreDefaultKeyBindings);

    connect(f.languageCombo, &QComboBox::currentIndexChanged, this, &PreferencesDialog::OnTabsLanguageChanged);
    // setChecked does not emit clicked, while the combo box and spin box signals also fire when
    // code changes the value; updatingTabs marks the times when the page is being filled.
    connect(f.useDefaultTabsChk, &QCheckBox::clicked, this, &PreferencesDialog::OnTabsUseDefaultsToggled);
    connect(f.tabSizeSpinBox, &QSpinBox::valueChanged, this, &PreferencesDialog::OnTabsInsertSpacesChanged);
    connect(f.replaceTabsChk, &QCheckBox::clicked, this, &PreferencesDialog::OnTabsInsertSpacesChanged);
    connect(f.autoIndentChk, &QCheckBox::clicked, this, &PreferencesDialog::OnTabsInsertSpacesChanged);

    connect(f.showSettingsForCombo, &QComboBox::currentIndexChanged, this,
            &PreferencesDialog::RefreshFontsAndColorsPage);
    connect(f.fontCombo, &QFontComboBox::currentFontChanged, this, &PreferencesDialog::OnFontChanged);
    connect(f.fontSizeCombo, &QComboBox::currentIndexChanged, this, &PreferencesDialog::OnFontSizeChanged);
    connect(f.fixedWidthChk, &QCheckBox::toggled, this, &PreferencesDialog::SetFixedWidthFonts);
    connect(f.useDefaultFontButton, &QPushButton::clicked, this, &PreferencesDialog::DefaultFontsAndColors);
    connect(f.highlightItemList, &QListWidget::currentItemChanged, this, &PreferencesDialog::OnHighlightItemChanged);
    for (QCheckBox* style : {f.boldChk, f.italicChk, f.underlineChk})
        connect(style, &QCheckBox::clicked, this, &PreferencesDialog::OnHighlightModifierChanged);
    connect(f.foregroundColor, &ColorLabel::Clicked, this, &PreferencesDialog::SelectForegroundColor);
    connect(f.backgroundColor, &ColorLabel::Clicked, this, &PreferencesDialog::SelectBackgroundColor);
    connect(f.preferencesStackedWdg, &QStackedWidget::currentChanged, this, &PreferencesDialog::OnCurrentPageChanged);

    connect(f.outputSyntaxHighlightingEnabledCB, &QCheckBox::toggled, this,
            &PreferencesDialog::UpdateOutputSyntaxHighlightingEnabled);

    connect(f.pylintExecutablePathBtn, &QPushButton::clicked, this, &PreferencesDialog::SelectPylintPath);
    connect(f.pylintConfigPathBtn, &QPushButton::clicked, this, &PreferencesDialog::SelectPylintConfigPath);
    connect(f.pylintConfigGenerateBtn, &QPushButton::clicked, this, &PreferencesDialog::GeneratePylintConfig);
}

void PreferencesDialog::SetCurrentPage(PreferencePage page) { form->menuListWdg->setCurrentRow(page); }

PreferencePage PreferencesDialog::CurrentPage() const
{
    const int row = form->menuListWdg->currentRow();
    return row >= 0 && row < PageRowCount ? static_cast<PreferencePage>(row) : PageLastUsed;
}

void PreferencesDialog::UpdateOutputSyntaxHighlightingEnabled()
{
    // Only the visibility changes: the widget keeps its copy of the rules, so unticking the box
    // and ticking it again loses no unapplied edits.
    form->outputHighlightingWidget->setVisible(form->outputSyntaxHighlightingEnabledCB->isChecked());
}

// The geometry lives in this object alone, so it carries over only between showings of the same
// dialog.
void PreferencesDialog::closeEvent(QCloseEvent* /*event*/) { geometry = saveGeometry(); }

void PreferencesDialog::showEvent(QShowEvent* /*event*/)
{
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

#include "moc_PreferencesDialog.cpp"
