// Every text of the preferences form, through the translation context
// "PreferencesDialog".
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "dialogs/PreferencesDialogForm.h"

// Walks the pages in list order and sets each control's text from an English source string. It
// needs the widgets, list rows and combo entries to exist already, since it checks no pointer.
// Controls whose content comes from settings or from the user, such as spin boxes and path fields,
// get no text here.
void PreferencesDialogForm::SetTexts(QDialog* dialog)
{
    // QCoreApplication::translate gives back the source string itself when no translation is
    // installed or the entry is missing, so the English literals are both the lookup keys and the
    // fallback texts. Rewording one detaches the translations made for the old wording.
    const auto text = [](const char* source) { return QCoreApplication::translate("PreferencesDialog", source); };

    dialog->setWindowTitle(text("Preferences"));
    // Kept as untranslated keys and translated in the loop. Their order has to be the row order
    // that Setup gave menuListWdg.
    const char* const pageNames[] = {
        "General", "Keyboard", "Tabs and Spacing", "Fonts and Colors", "Code Editor", "Output", "MEL",
        "Python",  "Pylint"};
    // Runs from 0 to 8 for the nine names. QListWidget::item gives null for a row that does not
    // exist, so a name added here needs a row in the list as well.
    int row = 0;
    for (const char* name : pageNames)
        menuListWdg->item(row++)->setText(text(name));

    mainWindowGrp->setTitle(text("Main Window"));
    saveOnExecuteChk->setText(text("Save all on execute"));
    saveOnExitChk->setText(text("Save all on exit"));
    checkForModifiedFilesChk->setText(text("Check for modified files"));
    overrideScriptEdChk->setText(text("Override Script Editor button"));
    alwaysShowEditorAndOutputOnStartupChk->setText(text("Always show Code Editor and Output on startup"));
    confirmCloseTemporaryBufferChk->setText(text("Display confirmation dialog when closing an internal buffer"));
    unsavedFileDialogOnExitChk->setText(text("Display unsaved files dialog when exiting Maya"));
    tabBarGrp->setTitle(text("Tab Bar"));
    showTabBarChk->setText(text("Show Tab Bar"));
    showCloseButtonChk->setText(text("Show close button on each tab"));
    showTabBarMiniToolbarChk->setText(text("Show mini toolbar"));
    mouseWheelChangesActiveTabChk->setText(text("Mouse wheel changes active tab"));
    lockTabsChk->setText(text("Lock tabs"));

    // The shortcut combo and the two line edits on this page stay untouched, because their content
    // follows the selected command and the pressed keys.
    assignedShortcutLabel->setText(text("Assigned Shortcut:"));
    removeShortcutBtn->setText(text("Remove"));
    pressShortcutKeysLabel->setText(text("Press Shortcut Keys:"));
    assignShortcutBtn->setText(text("Assign"));
    shortcutCurrentlyUsedByLabel->setText(text("Shortcut currently used by:"));
    restoreDefaultsBtn->setText(text("Restore Defaults"));

    languageGrp->setTitle(text("Language"));
    // Relabels by index, which keeps the current entry whatever the language of the text is. Index
    // 0, 1 and 2 must stay Default, MEL and Python, since OnTabsLanguageChanged picks the tab
    // record by number. setItemText ignores an index that does not exist.
    languageCombo->setItemText(0, text("Default"));
    languageCombo->setItemText(1, text("MEL"));
    languageCombo->setItemText(2, text("Python"));
    useDefaultTabsChk->setText(text("Use Default"));
    tabGrp->setTitle(text("Tab"));
    tabSizeLabel->setText(text("Tab Size:"));
    replaceTabsChk->setText(text("Replace tabs with spaces"));
    indentingGrp->setTitle(text("Indenting"));
    autoIndentChk->setText(text("Auto-indent"));

    showSettingsForLabel->setText(text("Show settings for:"));
    showSettingsForCombo->setItemText(0, text("Code Editor"));
    showSettingsForCombo->setItemText(1, text("Output Window"));
    useDefaultFontButton->setText(text("Use Defaults"));
    fontLabel->setText(text("Font:"));
    fontSizeLabel->setText(text("Size:"));
    fixedWidthChk->setText(text("Show only fixed width"));
    displayItemsLabel->setText(text("Display items:"));
    foregroundLabel->setText(text("Foreground:"));
    backgroundLabel->setText(text("Background:"));
    boldChk->setText(text("Bold"));
    italicChk->setText(text("Italic"));
    underlineChk->setText(text("Underline"));
    sampleLabel->setText(text("Sample:"));
    // Mixes characters that many fonts draw alike, such as I, l and 1 or o, O and 0, so the sample
    // shows whether the chosen font keeps them apart.
    sampleDisplayLabel->setText(text("ij = I:oO(0xB81l);"));

    // The same source string in the same context has one translation, so "Options" here, on the
    // Output page and on the Pylint page change together.
    codeEditorOptionsGrp->setTitle(text("Options"));
    codeEditorBackspaceToTabStopCB->setText(text("Backspace to tab stop"));
    codeEditorDisplayIndentationGuidesCB->setText(text("Display indentation guides"));
    codeEditorMouseWheelChangesFontSizeCB->setText(text("Ctrl+Mouse Wheel changes font size"));
    codeEditorLimitMatchingSelectionToWordsCB->setText(text("Limit matching selection highlight to words"));
    codeEditorCodeFoldingCB->setText(text("Code folding"));
    codeEditorScrollBeyondLastLineCB->setText(text("Scroll beyond last line (experimental)"));

    outputBufferSizeGrp->setTitle(text("Buffer Size"));
    outputOptionsGrp->setTitle(text("Options"));
    outputMouseWheelChangesFontSizeCB->setText(text("Ctrl+Mouse Wheel changes font size"));
    outputLimitMatchingSelectionToWordsCB->setText(text("Limit matching selection highlight to words"));
    outputDoubleClickSelectionIncludesDollarSignCB->setText(
        text("Double-click selection includes leading $ (e.g. MEL variables)"));
    outputDisableEchoAllCommandsOnStartupCB->setText(text("Disable Echo All Commands on startup"));
    outputWordWrapCB->setText(text("Word wrap"));
    outputForceClearHistoryCB->setText(text("Clear history from script editor reporter"));
    outputCustomHighlightingGrp->setTitle(text("Highlighting"));
    outputSyntaxHighlightingEnabledCB->setText(text("Enable Highlighting"));

    melSettingsGeneralGrp->setTitle(text("General"));
    melDisplayErrorsChk->setText(text("Display errors and warnings"));
    melSmartIndentChk->setText(text("Smart indent (requires auto-indent)"));
    melIndentToBracketChk->setText(text("Indent to bracket (requires auto-indent)"));
    // The label speaks of a bracket while the member and its setting speak of parentheses; both
    // mean the same option.
    melInsertClosingParenthesesChk->setText(text("Insert closing bracket"));
    melInsertClosingQuotesChk->setText(text("Insert closing quotes"));
    melTrimTrailingWhiteSpacesOnSaveChk->setText(text("Trim trailing whitespace on save"));
    melEnsureNewlineAtEofOnSaveChk->setText(text("Ensure newline at end of file on save"));
    melDoubleClickSelectionIncludesDollarSignCB->setText(text("Double-click selection includes leading $"));
    melAutoCompleteToQuickHelpChk->setText(text("Auto-complete updates Quick Help"));
    melAutoCompleteGrp->setTitle(text("Auto-Complete"));
    melCompleteOnUserChk->setText(text("CTRL + Space"));
    // The double spaces and the space at the end belong to the lookup key. Tidying them here would
    // lose the translation, and the Python page uses the identical string.
    melCompleteOnLettersChk->setText(text("On  letters  and  '_' "));

    // Labels shared with the MEL page repeat its source strings exactly, so one translation serves
    // both, while each page keeps its own setting behind the box.
    pythonSettingsGeneralGrp->setTitle(text("General"));
    pythonDisplayErrorsChk->setText(text("Display errors and warnings"));
    pythonSmartIndentChk->setText(text("Smart indent (requires auto-indent)"));
    pythonIndentToBracketChk->setText(text("Indent to bracket (requires auto-indent)"));
    pythonInsertClosingParenthesesChk->setText(text("Insert closing bracket"));
    pythonInsertClosingQuotesChk->setText(text("Insert closing quotes"));
    pythonTrimTrailingWhiteSpacesOnSaveChk->setText(text("Trim trailing whitespace on save"));
    pythonEnsureNewlineAtEofOnSaveChk->setText(text("Ensure newline at end of file on save"));
    pythonHideCompiledFilesChk->setText(text("Hide .pyc files in workspace (__pycache__)"));
    pythonImportPyMelChk->setText(text("Import PyMEL on load"));
    pythonAutoCompleteToQuickHelpChk->setText(text("Auto-complete updates Quick Help"));
    pythonExecuteSelectionAdjustsForIndentChk->setText(text("Execute selection adjusts for leading indent"));
    pythonConfirmOverwritePythonModuleStateChk->setText(
        text("Show confirm dialog before overwriting Python module state"));
    // The escaped quotes are part of the text and reach the screen as plain quotation marks.
    pythonDisableRevertModuleStateOnExecuteOnStartupChk->setText(
        text("Disable \"Revert Module State on Execute\" on startup"));
    pythonLegacySyntaxHighlighterChk->setText(text("Legacy syntax highlighter"));
    pythonAutoCompleteGrp->setTitle(text("Auto-Complete"));
    pythonCompleteOnUserChk->setText(text("CTRL + Space"));
    pythonCompleteOnLettersChk->setText(text("On  letters  and  '_' "));
    pythonCompleteOnDotChk->setText(text("On '.'"));
    pythonAutoCompleteOptionsGrp->setTitle(text("Auto-Complete Options"));
    pythonIncludeKeywordsChk->setText(text("Include Keywords"));
    pythonIncludeBuiltinsChk->setText(text("Include Built-ins"));
    pythonNativeMayaFallbackChk->setText(text("Native Maya Fallback"));
    pythonForcedImportsGrp->setTitle(text("Forced Imports"));

    pylintPathGroup->setTitle(text("Pylint Code Analysis"));
    pylintEnabledCB->setText(text("Enable Pylint"));
    pylintExecutablePathGroup->setTitle(text("Pylint Executable Path"));
    pylintExecutablePathBtn->setText(text("..."));
    pylintConfigGroup->setTitle(text("Configuration Path (pylintrc)"));
    pylintConfigPathBtn->setText(text("..."));
    // Shares its key with the first language entry, "Default", so a translation has to suit a
    // button that generates a configuration as well as a combo entry.
    pylintConfigGenerateBtn->setText(text("Default"));
    pylintAdditionalPythonPathsGroup->setTitle(text("Additional Python Paths"));
    pylintOptionsGroup->setTitle(text("Options"));
    pylintUseMinimalCheckersCB->setText(text("Use minimal checkers (overrides pylintrc)"));
    pylintShowErrorsCB->setText(text("Log output errors (debug)"));

    // None of the texts has an ampersand; one added in a translation would mark the next letter as
    // a keyboard mnemonic on buttons and check boxes.
    applyButton->setText(text("Apply"));
    okButton->setText(text("OK"));
    cancelButton->setText(text("Cancel"));
}
