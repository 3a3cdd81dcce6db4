/*
 * Gives the preferences dialog's code named access to its controls. Setup has to run first: the
 * pointers start as null, and SetTexts and the dialog's own methods follow them without a check.
 * After that, values travel both ways through the record, with ResetSettings loading the controls
 * from Settings and ApplySettings reading them back. Many check boxes are reached through tables
 * of pointers to these members, so their names and exact types matter to those tables. Edits that
 * must outlast a change of selection, such as tab sizes and shortcuts, are kept in the dialog and
 * not here.
 */
#pragma once
// The controls of the preferences dialog, built in two steps: Setup makes the
// nine pages with every layout, group, control and spacer, their object names,
// sizes and ranges, and the form's own connections (OK, Cancel, page list to
// stack); SetTexts gives every text through the translation context
// "PreferencesDialog". The record holds one pointer per piece, in the order
// Setup creates them; the widgets belong to the dialog.

class ColorLabel;
class KeySequenceLineEdit;
class OutputHighlightingWidget;
class QCheckBox;
class QComboBox;
class QDialog;
class QFontComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

struct PreferencesDialogForm {
    // Has to leave nine rows in menuListWdg, three entries in languageCombo and two in
    // showSettingsForCombo, because SetTexts relabels entries by index and adds none.
    void Setup(QDialog* dialog);
    // Overwrites texts in place and creates nothing, so it can run again after a change of
    // translator; entries keep their index and the current choice stays.
    void SetTexts(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* pagesLayout = nullptr;
    // Row order is the page order that SetTexts names, from General at row 0 to Pylint at row 8. A
    // new page needs its row, its name and its place in the stack to line up.
    QListWidget* menuListWdg = nullptr;
    QStackedWidget* preferencesStackedWdg = nullptr;

    // General
    QWidget* generalPage = nullptr;
    QVBoxLayout* generalLayout = nullptr;
    QGroupBox* mainWindowGrp = nullptr;
    QVBoxLayout* mainWindowLayout = nullptr;
    QHBoxLayout* mainWindowSaveRow = nullptr;
    // Stored through GeneralBoxes, whose rows hold pointers to members of type QCheckBox*; a box
    // declared with a subclass type would not fit the table.
    QCheckBox* saveOnExecuteChk = nullptr;
    QCheckBox* saveOnExitChk = nullptr;
    QHBoxLayout* mainWindowCheckRow = nullptr;
    QCheckBox* checkForModifiedFilesChk = nullptr;
    QCheckBox* overrideScriptEdChk = nullptr;
    QCheckBox* alwaysShowEditorAndOutputOnStartupChk = nullptr;
    QCheckBox* confirmCloseTemporaryBufferChk = nullptr;
    QCheckBox* unsavedFileDialogOnExitChk = nullptr;
    QGroupBox* tabBarGrp = nullptr;
    QVBoxLayout* tabBarLayout = nullptr;
    QHBoxLayout* tabBarShowRow = nullptr;
    QCheckBox* showTabBarChk = nullptr;
    QCheckBox* showCloseButtonChk = nullptr;
    QHBoxLayout* tabBarToolbarRow = nullptr;
    QCheckBox* showTabBarMiniToolbarChk = nullptr;
    QCheckBox* mouseWheelChangesActiveTabChk = nullptr;
    QCheckBox* lockTabsChk = nullptr;
    // A spacer is a layout item and not a QObject, so the layout it is added to owns it and it has
    // no object name.
    QSpacerItem* generalSpacer = nullptr;

    // Keyboard
    QWidget* keyboardPage = nullptr;
    QVBoxLayout* keyboardLayout = nullptr;
    // Each row carries a raw pointer to the dialog's copy of a KeyBinding under Qt::UserRole. The
    // rows must go before the copies are deleted, as RefreshKeyBindingsPage does. Fixed bindings
    // get no row.
    QListWidget* keyboardCommandListWdg = nullptr;
    QLabel* assignedShortcutLabel = nullptr;
    QHBoxLayout* assignedShortcutLayout = nullptr;
    // Holds the selected command's shortcuts as portable text, without the empty ones; its current
    // text is what RemoveKeyBinding looks for.
    QComboBox* assignedShortcutCmb = nullptr;
    QPushButton* removeShortcutBtn = nullptr;
    QLabel* pressShortcutKeysLabel = nullptr;
    QHBoxLayout* pressShortcutKeysLayout = nullptr;
    KeySequenceLineEdit* pressShortcutKeysLE = nullptr;
    // Disabled while the pressed keys belong to a fixed binding, and enabled again at the next
    // lookup that finds no such owner.
    QPushButton* assignShortcutBtn = nullptr;
    QLabel* shortcutCurrentlyUsedByLabel = nullptr;
    // Shows the label of the first binding that has the pressed keys, or nothing when they are
    // free.
    QLineEdit* shortcutCurrentlyUsedByLE = nullptr;
    QPushButton* restoreDefaultsBtn = nullptr;
    QSpacerItem* keyboardSpacer = nullptr;

    // Tabs and Spacing
    QWidget* tabsSettingsPage = nullptr;
    QVBoxLayout* tabsLayout = nullptr;
    QGroupBox* languageGrp = nullptr;
    QVBoxLayout* languageLayout = nullptr;
    // The index selects the tab record: 0 is the default set, 1 is MEL and 2 is Python. The dialog
    // compares these numbers directly, so the entries cannot be reordered alone.
    QComboBox* languageCombo = nullptr;
    // Hidden for the default set, which has nothing to fall back on. When it is checked for MEL or
    // Python, tabGrp and indentingGrp are hidden.
    QCheckBox* useDefaultTabsChk = nullptr;
    QGroupBox* tabGrp = nullptr;
    QVBoxLayout* tabLayout = nullptr;
    QGridLayout* tabSizeGrid = nullptr;
    QLabel* tabSizeLabel = nullptr;
    // Shared by the three tab records together with replaceTabsChk and autoIndentChk; it shows one
    // record at a time, and the other two wait in the dialog.
    QSpinBox* tabSizeSpinBox = nullptr;
    QSpacerItem* tabSizeSpacer = nullptr;
    QCheckBox* replaceTabsChk = nullptr;
    QGroupBox* indentingGrp = nullptr;
    QVBoxLayout* indentingLayout = nullptr;
    QCheckBox* autoIndentChk = nullptr;
    QSpacerItem* tabsSpacer = nullptr;

    // Fonts and Colors
    QWidget* fontAndColorPage = nullptr;
    QVBoxLayout* fontAndColorLayout = nullptr;
    QLabel* showSettingsForLabel = nullptr;
    QHBoxLayout* showSettingsForLayout = nullptr;
    QComboBox* showSettingsForCombo = nullptr;
    QPushButton* useDefaultFontButton = nullptr;
    QHBoxLayout* fontLabelsLayout = nullptr;
    QLabel* fontLabel = nullptr;
    QLabel* fontSizeLabel = nullptr;
    QHBoxLayout* fontLayout = nullptr;
    QFontComboBox* fontCombo = nullptr;
    QComboBox* fontSizeCombo = nullptr;
    QCheckBox* fixedWidthChk = nullptr;
    QHBoxLayout* itemsLayout = nullptr;
    QVBoxLayout* itemsListLayout = nullptr;
    QLabel* displayItemsLabel = nullptr;
    QListWidget* highlightItemList = nullptr;
    QVBoxLayout* itemFormatLayout = nullptr;
    QLabel* foregroundLabel = nullptr;
    ColorLabel* foregroundColor = nullptr;
    QLabel* backgroundLabel = nullptr;
    ColorLabel* backgroundColor = nullptr;
    QHBoxLayout* styleLayout = nullptr;
    QCheckBox* boldChk = nullptr;
    QCheckBox* italicChk = nullptr;
    QCheckBox* underlineChk = nullptr;
    QLabel* sampleLabel = nullptr;
    QLabel* sampleDisplayLabel = nullptr;
    QSpacerItem* itemFormatSpacer = nullptr;
    QSpacerItem* fontAndColorSpacer = nullptr;

    // Code Editor
    QWidget* codeEditorPage = nullptr;
    QVBoxLayout* codeEditorLayout = nullptr;
    QGroupBox* codeEditorOptionsGrp = nullptr;
    QVBoxLayout* codeEditorOptionsLayout = nullptr;
    QCheckBox* codeEditorBackspaceToTabStopCB = nullptr;
    QCheckBox* codeEditorDisplayIndentationGuidesCB = nullptr;
    QCheckBox* codeEditorMouseWheelChangesFontSizeCB = nullptr;
    QCheckBox* codeEditorLimitMatchingSelectionToWordsCB = nullptr;
    // A change of this box or of codeEditorScrollBeyondLastLineCB makes ApplySettings send a
    // signal of its own besides Modified.
    QCheckBox* codeEditorCodeFoldingCB = nullptr;
    QCheckBox* codeEditorScrollBeyondLastLineCB = nullptr;
    QSpacerItem* codeEditorSpacer = nullptr;

    // Output
    QWidget* outputPage = nullptr;
    QVBoxLayout* outputLayout = nullptr;
    QGroupBox* outputBufferSizeGrp = nullptr;
    QHBoxLayout* outputBufferSizeLayout = nullptr;
    // Holds a number, so ResetSettings and ApplySettings move it by hand outside the check box
    // tables. QSpinBox clamps to its range, so a stored value outside it is shown, and then
    // applied, as the nearest bound.
    QSpinBox* outputBufferSizeSB = nullptr;
    QSpacerItem* outputBufferSizeSpacer = nullptr;
    QGroupBox* outputOptionsGrp = nullptr;
    QVBoxLayout* outputOptionsLayout = nullptr;
    QCheckBox* outputMouseWheelChangesFontSizeCB = nullptr;
    QCheckBox* outputLimitMatchingSelectionToWordsCB = nullptr;
    QCheckBox* outputDoubleClickSelectionIncludesDollarSignCB = nullptr;
    QCheckBox* outputDisableEchoAllCommandsOnStartupCB = nullptr;
    QCheckBox* outputWordWrapCB = nullptr;
    QCheckBox* outputForceClearHistoryCB = nullptr;
    QGroupBox* outputCustomHighlightingGrp = nullptr;
    QVBoxLayout* outputCustomHighlightingLayout = nullptr;
    QCheckBox* outputSyntaxHighlightingEnabledCB = nullptr;
    // Loads and stores its own rules: ResetSettings asks it to reload them and ApplySettings to
    // apply them.
    OutputHighlightingWidget* outputHighlightingWidget = nullptr;
    QSpacerItem* outputSpacer = nullptr;

    // MEL
    QWidget* melSettingsPage = nullptr;
    QVBoxLayout* melLayout = nullptr;
    QGroupBox* melSettingsGeneralGrp = nullptr;
    QVBoxLayout* melSettingsGeneralLayout = nullptr;
    QCheckBox* melDisplayErrorsChk = nullptr;
    QCheckBox* melSmartIndentChk = nullptr;
    QCheckBox* melIndentToBracketChk = nullptr;
    QCheckBox* melInsertClosingParenthesesChk = nullptr;
    QCheckBox* melInsertClosingQuotesChk = nullptr;
    QCheckBox* melTrimTrailingWhiteSpacesOnSaveChk = nullptr;
    QCheckBox* melEnsureNewlineAtEofOnSaveChk = nullptr;
    QCheckBox* melDoubleClickSelectionIncludesDollarSignCB = nullptr;
    QCheckBox* melAutoCompleteToQuickHelpChk = nullptr;
    QGroupBox* melAutoCompleteGrp = nullptr;
    QHBoxLayout* melAutoCompleteLayout = nullptr;
    QCheckBox* melCompleteOnUserChk = nullptr;
    QCheckBox* melCompleteOnLettersChk = nullptr;
    QSpacerItem* melAutoCompleteSpacer = nullptr;
    QSpacerItem* melSpacer = nullptr;

    // Python
    QWidget* pythonSettingsPage = nullptr;
    QVBoxLayout* pythonLayout = nullptr;
    QGroupBox* pythonSettingsGeneralGrp = nullptr;
    QVBoxLayout* pythonSettingsGeneralLayout = nullptr;
    QCheckBox* pythonDisplayErrorsChk = nullptr;
    QCheckBox* pythonSmartIndentChk = nullptr;
    QCheckBox* pythonIndentToBracketChk = nullptr;
    QCheckBox* pythonInsertClosingParenthesesChk = nullptr;
    QCheckBox* pythonInsertClosingQuotesChk = nullptr;
    QCheckBox* pythonTrimTrailingWhiteSpacesOnSaveChk = nullptr;
    QCheckBox* pythonEnsureNewlineAtEofOnSaveChk = nullptr;
    QCheckBox* pythonHideCompiledFilesChk = nullptr;
    QCheckBox* pythonImportPyMelChk = nullptr;
    QCheckBox* pythonAutoCompleteToQuickHelpChk = nullptr;
    QCheckBox* pythonExecuteSelectionAdjustsForIndentChk = nullptr;
    QCheckBox* pythonConfirmOverwritePythonModuleStateChk = nullptr;
    QCheckBox* pythonDisableRevertModuleStateOnExecuteOnStartupChk = nullptr;
    QCheckBox* pythonLegacySyntaxHighlighterChk = nullptr;
    QGroupBox* pythonAutoCompleteGrp = nullptr;
    QHBoxLayout* pythonAutoCompleteLayout = nullptr;
    QCheckBox* pythonCompleteOnUserChk = nullptr;
    QCheckBox* pythonCompleteOnLettersChk = nullptr;
    QCheckBox* pythonCompleteOnDotChk = nullptr;
    QSpacerItem* pythonAutoCompleteSpacer = nullptr;
    QGroupBox* pythonAutoCompleteOptionsGrp = nullptr;
    QHBoxLayout* pythonAutoCompleteOptionsLayout = nullptr;
    QCheckBox* pythonIncludeKeywordsChk = nullptr;
    QCheckBox* pythonIncludeBuiltinsChk = nullptr;
    QCheckBox* pythonNativeMayaFallbackChk = nullptr;
    QSpacerItem* pythonAutoCompleteOptionsSpacer = nullptr;
    QGroupBox* pythonForcedImportsGrp = nullptr;
    QVBoxLayout* pythonForcedImportsLayout = nullptr;
    QLineEdit* pythonForcedImportsLE = nullptr;
    QSpacerItem* pythonSpacer = nullptr;

    // Pylint
    QWidget* pylintPage = nullptr; // object name "Pylint"
    QVBoxLayout* pylintLayout = nullptr;
    QGroupBox* pylintPathGroup = nullptr;
    QVBoxLayout* pylintPathLayout = nullptr;
    // Left out of PylintBoxes because its state goes through SetPylintEnabled on apply, after the
    // executable path has been stored.
    QCheckBox* pylintEnabledCB = nullptr;
    QGroupBox* pylintExecutablePathGroup = nullptr;
    QHBoxLayout* pylintExecutablePathLayout = nullptr;
    QLineEdit* pylintExecutablePathLE = nullptr;
    QPushButton* pylintExecutablePathBtn = nullptr;
    QGroupBox* pylintConfigGroup = nullptr;
    QHBoxLayout* pylintConfigLayout = nullptr;
    QLineEdit* pylintConfigPathLE = nullptr;
    QPushButton* pylintConfigPathBtn = nullptr;
    QPushButton* pylintConfigGenerateBtn = nullptr;
    QGroupBox* pylintAdditionalPythonPathsGroup = nullptr;
    QVBoxLayout* pylintAdditionalPythonPathsLayout = nullptr;
    // Semicolons at the end of the text are dropped on apply, and the field is rewritten to match.
    QLineEdit* pylintAdditionalPythonPathsLE = nullptr;
    QGroupBox* pylintOptionsGroup = nullptr;
    QVBoxLayout* pylintOptionsLayout = nullptr;
    QCheckBox* pylintUseMinimalCheckersCB = nullptr;
    QCheckBox* pylintShowErrorsCB = nullptr;
    QSpacerItem* pylintSpacer = nullptr;

    // Buttons
    QHBoxLayout* buttonLayout = nullptr;
    QSpacerItem* buttonSpacer = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
