// Moving values between the live state and the dialog: ResetSettings fills
// every control and copy, ApplySettings writes them back and reports what
// changed; and the Tabs and Spacing page, which edits the tab copies.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

#include "config/ColorScheme.h"
#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "dialogs/OutputHighlightingWidget.h"
#include "dialogs/PreferencesDialog.h"
#include "dialogs/PreferencesDialogForm.h"

namespace {

// A check box and the setting it shows.
struct BoxSetting {
    // Pointers to members, not to objects: a row names a box in whichever form it is given and is
    // joined to a real one by (form.*row.box).
    QCheckBox* PreferencesDialogForm::*box;
    bool SettingsRecord::*setting;
};

// Takes two bare member names and turns them into one BoxSetting, so a misspelt name or a setting
// that is not a bool fails to compile. The names of box and setting can differ, as in lockTabsChk
// and lockTabPositions, so the pairing has to be read from the rows.
#define TE2_BOX(box, setting)                                                                                          \
    {                                                                                                                  \
        &PreferencesDialogForm::box, &SettingsRecord::setting                                                          \
    }

// One row serves both directions, ShowSettings and StoreSettings, so an option added here is
// loaded and saved without further code. The order of the rows has no effect on the values.
const BoxSetting GeneralBoxes[] = {
    TE2_BOX(saveOnExecuteChk, saveAllOnExecute),
    TE2_BOX(saveOnExitChk, saveAllOnExit),
    TE2_BOX(checkForModifiedFilesChk, checkForModifiedFiles),
    TE2_BOX(overrideScriptEdChk, overrideScriptEditorButton),
    TE2_BOX(alwaysShowEditorAndOutputOnStartupChk, alwaysShowEditorAndOutputOnStartUp),
    TE2_BOX(confirmCloseTemporaryBufferChk, showConfirmDialogOnInternalBufferClose),
    TE2_BOX(unsavedFileDialogOnExitChk, showUnsavedFileDialogOnMayaExit),
    TE2_BOX(showTabBarChk, showTabBar),
    TE2_BOX(showCloseButtonChk, showCloseButtonOnTabs),
    TE2_BOX(showTabBarMiniToolbarChk, showTabBarMiniToolbar),
    TE2_BOX(mouseWheelChangesActiveTabChk, mouseWheelChangesActiveTab),
    TE2_BOX(lockTabsChk, lockTabPositions),
};

// The Code Editor, Output, MEL and Python pages.
const BoxSetting PageBoxes[] = {
    TE2_BOX(codeEditorBackspaceToTabStopCB, codeEditorBackspaceToTabStop),
    TE2_BOX(codeEditorDisplayIndentationGuidesCB, codeEditorDisplayIndentationGuides),
    TE2_BOX(codeEditorMouseWheelChangesFontSizeCB, codeEditorMouseWheelChangesFontSize),
    TE2_BOX(codeEditorLimitMatchingSelectionToWordsCB, codeEditorMatchedSelectionWordsOnly),
    TE2_BOX(codeEditorCodeFoldingCB, codeEditorCodeFolding),
    TE2_BOX(codeEditorScrollBeyondLastLineCB, codeEditorScrollBeyondLastLine),
    TE2_BOX(outputMouseWheelChangesFontSizeCB, outputMouseWheelChangesFontSize),
    TE2_BOX(outputLimitMatchingSelectionToWordsCB, outputMatchedSelectionWordsOnly),
    TE2_BOX(outputDoubleClickSelectionIncludesDollarSignCB, outputDoubleClickIncludesDollarSign),
    TE2_BOX(outputDisableEchoAllCommandsOnStartupCB, outputDisableEchoAllOnStartup),
    TE2_BOX(outputWordWrapCB, outputWordWrapEnabled),
    TE2_BOX(outputForceClearHistoryCB, outputForceClearHistory),
    TE2_BOX(outputSyntaxHighlightingEnabledCB, outputSyntaxHighlightingEnabled),
    TE2_BOX(melDisplayErrorsChk, melDisplayErrors),
    TE2_BOX(melSmartIndentChk, melSmartIndent),
    TE2_BOX(melIndentToBracketChk, melIndentToParentheses),
    TE2_BOX(melInsertClosingParenthesesChk, melInsertClosingParentheses),
    TE2_BOX(melInsertClosingQuotesChk, melInsertClosingQuotes),
    TE2_BOX(melTrimTrailingWhiteSpacesOnSaveChk, melTrimTrailingWhiteSpacesOnSave),
    TE2_BOX(melEnsureNewlineAtEofOnSaveChk, melEnsureNewLineAtEofOnSave),
    TE2_BOX(melDoubleClickSelectionIncludesDollarSignCB, melDoubleClickIncludesDollarSign),
    TE2_BOX(melAutoCompleteToQuickHelpChk, melAutoCompleteToQuickHelp),
    TE2_BOX(melCompleteOnUserChk, melCompleteOnUser),
    TE2_BOX(melCompleteOnLettersChk, melCompleteOnLetters),
    TE2_BOX(pythonDisplayErrorsChk, pythonDisplayErrors),
    TE2_BOX(pythonSmartIndentChk, pythonSmartIndent),
    TE2_BOX(pythonIndentToBracketChk, pythonIndentToParentheses),
    TE2_BOX(pythonInsertClosingParenthesesChk, pythonInsertClosingParentheses),
    TE2_BOX(pythonInsertClosingQuotesChk, pythonInsertClosingQuotes),
    TE2_BOX(pythonTrimTrailingWhiteSpacesOnSaveChk, pythonTrimTrailingWhiteSpacesOnSave),
    TE2_BOX(pythonEnsureNewlineAtEofOnSaveChk, pythonEnsureNewLineAtEofOnSave),
    TE2_BOX(pythonHideCompiledFilesChk, pythonHideCompiledFiles),
    TE2_BOX(pythonImportPyMelChk, pythonImportPyMelOnLoad),
    TE2_BOX(pythonAutoCompleteToQuickHelpChk, pythonAutoCompleteToQuickHelp),
    TE2_BOX(pythonExecuteSelectionAdjustsForIndentChk, pythonExecuteSelectionAdjustsForIndent),
    TE2_BOX(pythonConfirmOverwritePythonModuleStateChk, pythonConfirmOverwriteModuleState),
    TE2_BOX(pythonDisableRevertModuleStateOnExecuteOnStartupChk, pythonDisableRevertModuleStateOnExecuteOnStartup),
    TE2_BOX(pythonLegacySyntaxHighlighterChk, pythonLegacySyntaxHighlighter),
    TE2_BOX(pythonCompleteOnUserChk, pythonCompleteOnUser),
    TE2_BOX(pythonCompleteOnLettersChk, pythonCompleteOnLetters),
    TE2_BOX(pythonCompleteOnDotChk, pythonCompleteOnDot),
    TE2_BOX(pythonIncludeKeywordsChk, pythonIncludeKeywords),
    TE2_BOX(pythonIncludeBuiltinsChk, pythonIncludeBuiltins),
    TE2_BOX(pythonNativeMayaFallbackChk, pythonNativeMayaAutoCompleteFallback),
};

// The Pylint page's plain boxes; "Enable Pylint" is written by a rule of its own.
const BoxSetting PylintBoxes[] = {
    TE2_BOX(pylintUseMinimalCheckersCB, pylintUseMinimalCheckers),
    TE2_BOX(pylintShowErrorsCB, pylintShowErrors),
};

#undef TE2_BOX

// The array is taken by reference so that Count comes from its type and no length has to be
// passed.
template <size_t Count>
void ShowSettings(PreferencesDialogForm& form, const BoxSetting (&boxes)[Count])
{
    for (const BoxSetting& row : boxes)
        (form.*row.box)->setChecked(Settings.*row.setting);
}

// The inverse of ShowSettings. It overwrites the old values, so a caller that needs to know what
// changed has to compare before calling it.
template <size_t Count>
void StoreSettings(const PreferencesDialogForm& form, const BoxSetting (&boxes)[Count])
{
    for (const BoxSetting& row : boxes)
        Settings.*row.setting = (form.*row.box)->isChecked();
}

// The colour items of one group as the dialog edits them: each key's current
// format, and the syntax items' keys, whose style may be changed.
void CopyFormats(const QStringList& keys, ColorItem (*item)(const QString&), QMap<QString, QTextCharFormat>& formats,
                 QStringList& styleKeys)
{
    // Both outputs are emptied first, because a reset can run again on filled copies and the style
    // keys would otherwise be listed twice.
    formats.clear();
    styleKeys.clear();
    for (const QString& key : keys) {
        const ColorItem colorItem = item(key);
        formats[key] = colorItem.format;
        if (colorItem.isSyntaxItem)
            styleKeys.append(key);
    }
}

// The editors' zoom starts again from the new font when its size or family
// changes.
void StoreFont(const QFont& edited, QFont& stored, int& zoom)
{
    // Going from 10 to 12 points sets the zoom to 0, while a change of weight alone keeps it. The
    // test has to come before stored is overwritten below.
    if (edited.pointSize() != stored.pointSize() || edited.family() != stored.family())
        zoom = 0;
    stored = edited;
}

} // namespace

// Loads the dialog from Settings, the colour items, the key bindings and the output rules, which
// discards edits that have not been applied. Some values go straight into controls; tabs, fonts,
// formats and shortcuts go into copies that the pages then edit.
void PreferencesDialog::ResetSettings()
{
    PreferencesDialogForm& f = *form;
    ShowSettings(f, GeneralBoxes);

    // The values follow the order size, spaces, auto-indent; the two records below use the same
    // order.
    defaultTabs = {Settings.tabsSizeDefault, Settings.tabsInsertSpacesDefault, Settings.tabsAutoIndentDefault};
    melUseDefaults = Settings.tabsUseDefaultsMel;
    melTabs = {Settings.tabsSizeMel, Settings.tabsInsertSpacesMel, Settings.tabsAutoIndentMel};
    pythonUseDefaults = Settings.tabsUseDefaultsPython;
    pythonTabs = {Settings.tabsSizePython, Settings.tabsInsertSpacesPython, Settings.tabsAutoIndentPython};
    // Has to follow the loading of the three records, because it shows the one for the language
    // now selected.
    OnTabsLanguageChanged(f.languageCombo->currentIndex());

    codeEditorFont = Settings.codeEditorFont;
    outputFont = Settings.outputFont;
    CopyFormats(CodeEditorColorKeys, GetCodeEditorColorItem, codeEditorFormats, codeEditorStyleKeys);
    CopyFormats(OutputColorKeys, GetOutputColorItem, outputFormats, outputStyleKeys);

    ShowSettings(f, PageBoxes);
    f.outputBufferSizeSB->setValue(Settings.outputBufferSize);
    f.pythonForcedImportsLE->setText(Settings.pythonForcedImports);
    f.pylintEnabledCB->setChecked(Settings.pylintEnabled);
    ShowSettings(f, PylintBoxes);
    f.pylintExecutablePathLE->setText(Settings.pylintPath);
    f.pylintConfigPathLE->setText(Settings.pylintConfigPath);
    f.pylintAdditionalPythonPathsLE->setText(Settings.pylintAdditionalImportPaths);

    RefreshKeyBindingsPage();
    f.outputHighlightingWidget->ReloadRules();
    // Runs last, when the box that enables highlighting and the rules are both loaded.
    UpdateOutputSyntaxHighlightingEnabled();
}

// Stores the whole dialog and then reports, so a slot that reads Settings finds the new values
// complete. It writes back the copies that ResetSettings filled, and a reset must therefore have
// run before the first apply.
void PreferencesDialog::ApplySettings()
{
    PreferencesDialogForm& f = *form;
    // The four comparisons must come before StoreSettings, which makes box and setting equal;
    // taken later they would always be false.
    const bool workspaceChanged = f.pythonHideCompiledFilesChk->isChecked() != Settings.pythonHideCompiledFiles;
    const bool highlighterChanged =
        f.pythonLegacySyntaxHighlighterChk->isChecked() != Settings.pythonLegacySyntaxHighlighter;
    const bool foldingChanged = f.codeEditorCodeFoldingCB->isChecked() != Settings.codeEditorCodeFolding;
    const bool scrollChanged =
        f.codeEditorScrollBeyondLastLineCB->isChecked() != Settings.codeEditorScrollBeyondLastLine;

    StoreSettings(f, GeneralBoxes);

    // Each language's own values are stored even while it uses the defaults, so switching that
    // option off later brings them back.
    Settings.tabsSizeDefault = defaultTabs.size;
    Settings.tabsInsertSpacesDefault = defaultTabs.insertSpaces;
    Settings.tabsAutoIndentDefault = defaultTabs.autoIndent;
    Settings.tabsUseDefaultsMel = melUseDefaults;
    Settings.tabsSizeMel = melTabs.size;
    Settings.tabsInsertSpacesMel = melTabs.insertSpaces;
    Settings.tabsAutoIndentMel = melTabs.autoIndent;
    Settings.tabsUseDefaultsPython = pythonUseDefaults;
    Settings.tabsSizePython = pythonTabs.size;
    Settings.tabsInsertSpacesPython = pythonTabs.insertSpaces;
    Settings.tabsAutoIndentPython = pythonTabs.autoIndent;

    StoreFont(codeEditorFont, Settings.codeEditorFont, Settings.codeEditorZoom);
    StoreFont(outputFont, Settings.outputFont, Settings.outputZoom);
    // The non-const operator[] of a QMap adds a default entry for an unknown key, so the formats
    // must hold every key in the list, as CopyFormats leaves them.
    for (const QString& key : CodeEditorColorKeys)
        SetCodeEditorFormat(key, codeEditorFormats[key]);
    for (const QString& key : OutputColorKeys)
        SetOutputFormat(key, outputFormats[key]);

    StoreSettings(f, PageBoxes);
    Settings.outputBufferSize = f.outputBufferSizeSB->value();
    Settings.pythonForcedImports = f.pythonForcedImportsLE->text();

    Settings.pylintPath = f.pylintExecutablePathLE->text();
    // Follows the storing of the path, so that Settings.pylintPath already holds the new
    // executable when the call runs.
    SetPylintEnabled(f.pylintEnabledCB->isChecked());
    Settings.pylintConfigPath = f.pylintConfigPathLE->text();
    Settings.pylintAdditionalImportPaths = f.pylintAdditionalPythonPathsLE->text();
    StoreSettings(f, PylintBoxes);
    QString& paths = Settings.pylintAdditionalImportPaths;
    // "a;b;;" becomes "a;b" and ";;" becomes empty; semicolons between paths stay. The field is
    // then rewritten so that it shows what was stored.
    if (paths.endsWith(QLatin1Char(';'))) {
        while (paths.endsWith(QLatin1Char(';')))
            paths.chop(1);
        f.pylintAdditionalPythonPathsLE->setText(paths);
    }

    keyBindings->AssignShortcuts(bindingCopies);
    f.outputHighlightingWidget->ApplyRules();

    // Goes out on every apply, changed or not; the signals after it go out just when their own
    // option was flipped.
    emit Modified();
    if (workspaceChanged)
        emit WorkspaceModified();
    if (highlighterChanged)
        emit PythonSyntaxHighlighterChanged();
    if (foldingChanged)
        emit CodeFoldingModified();
    if (scrollChanged)
        emit ScrollBeyondLastLineModified();
}

// Shows the tab record of the chosen language. The index is kept in tabsLanguage, which tells
// OnTabsInsertSpacesChanged where later edits belong.
void PreferencesDialog::OnTabsLanguageChanged(int index)
{
    PreferencesDialogForm& f = *form;
    tabsLanguage = index;
    // Holds off OnTabsInsertSpacesChanged while the controls are half filled. Otherwise, going
    // from size 4 with spaces to MEL's size 8 without, a store after setValue would put the old
    // spaces state into melTabs, and the next line would read it back.
    updatingTabs = true;
    // The values are set even when the groups are hidden, so unchecking Use Default reveals the
    // language's own numbers.
    const auto show = [&f](bool useDefaults, const TabSettings& tabs) {
        f.tabGrp->setVisible(!useDefaults);
        f.indentingGrp->setVisible(!useDefaults);
        f.tabSizeSpinBox->setValue(tabs.size);
        f.replaceTabsChk->setChecked(tabs.insertSpaces);
        f.autoIndentChk->setChecked(tabs.autoIndent);
    };
    switch (index) {
    case 0:
        f.useDefaultTabsChk->hide();
        show(false, defaultTabs);
        break;
    case 1:
    case 2: {
        const bool useDefaults = index == 1 ? melUseDefaults : pythonUseDefaults;
        f.useDefaultTabsChk->setChecked(useDefaults);
        f.useDefaultTabsChk->show();
        show(useDefaults, index == 1 ? melTabs : pythonTabs);
        break;
    }
    // Reached with -1 when the combo has no current entry; the controls stay as they are, and
    // tabsLanguage then keeps edits from being stored.
    default:
        break;
    }
    updatingTabs = false;
}

void PreferencesDialog::OnTabsUseDefaultsToggled(bool checked)
{
    form->tabGrp->setVisible(!checked);
    form->indentingGrp->setVisible(!checked);
    // With the default set selected neither flag changes, since it has no such option.
    const int language = form->languageCombo->currentIndex();
    if (language == 1)
        melUseDefaults = checked;
    else if (language == 2)
        pythonUseDefaults = checked;
}

void PreferencesDialog::OnTabsInsertSpacesChanged()
{
    // Ignores changes made while OnTabsLanguageChanged fills the controls, and a language index
    // outside 0 to 2.
    if (updatingTabs || tabsLanguage < 0 || tabsLanguage > 2)
        return;
    TabSettings* tabs = tabsLanguage == 0 ? &defaultTabs : tabsLanguage == 1 ? &melTabs : &pythonTabs;
    // The three controls are stored together into the record on show, whichever of them was
    // edited.
    tabs->size = form->tabSizeSpinBox->value();
    tabs->insertSpaces = form->replaceTabsChk->isChecked();
    tabs->autoIndent = form->autoIndentChk->isChecked();
}
