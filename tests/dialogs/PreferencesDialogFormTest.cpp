// The preferences form: its frame, the pages and their controls with texts,
// ranges and shared rows, the page list driving the stack, and the rule
// editor following "Enable Highlighting".
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include "PreferencesDialogTestSupport.h"
#include "dialogs/ColorLabel.h"
#include "dialogs/KeySequenceLineEdit.h"
#include "dialogs/OutputHighlightingWidget.h"

namespace {

using PreferencesFormTest = PreferencesDialogTest;

// The layout in which a widget sits, looked up from its parent's layouts.
QLayout* LayoutOf(QWidget* widget)
{
    // The search starts at the parent and goes down recursively, so a row layout nested inside the
    // page's main layout is found too. indexOf looks only at a layout's own items, not into its
    // sub-layouts, so the layout returned is the one that holds the widget directly. The widget
    // must have a parent, because parentWidget() is used without a test.
    for (QLayout* layout : widget->parentWidget()->findChildren<QLayout*>()) {
        if (layout->indexOf(widget) >= 0)
            return layout;
    }
    // Reached when the widget sits in no layout under its parent. The callers assert on this
    // before they use the result.
    return nullptr;
}

// Lets the Texts table treat buttons, labels and group boxes alike, although Qt gives each kind a
// different getter. Combo boxes are not covered, so Texts checks their items separately.
QString TextOf(QWidget* widget)
{
    // QAbstractButton is the common base of check boxes and push buttons, so this one cast serves
    // both.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    // A widget of another kind yields a marker rather than an empty string, so a table entry
    // naming one fails its comparison with a readable value.
    return QStringLiteral("<no text>");
}

// The index is the page's position in the stack, which is also its row in the page list. The order
// must match the row texts in FrameAndPageList, where both arrays are read with the same index; a
// new page needs an entry in each, at the same place.
const char* const PageObjectNames[] = {"generalPage",      "keyboardPage",       "tabsSettingsPage",
                                       "fontAndColorPage", "codeEditorPage",     "outputPage",
                                       "melSettingsPage",  "pythonSettingsPage", "Pylint"};

} // namespace

TEST_F(PreferencesFormTest, FrameAndPageList)
{
    PreferencesDialog& d = Open();
    EXPECT_EQ(d.objectName(), "PreferencesDialog");
    EXPECT_EQ(d.windowTitle(), "Preferences");
    EXPECT_EQ(d.size(), QSize(637, 675));
    EXPECT_EQ(d.minimumSize(), QSize(620, 480));

    auto* list = Find<QListWidget>("menuListWdg");
    auto* stack = Find<QStackedWidget>("preferencesStackedWdg");
    EXPECT_EQ(list->maximumWidth(), 130);
    EXPECT_FALSE(list->isSortingEnabled());
    const QStringList rows = {
        "General", "Keyboard", "Tabs and Spacing", "Fonts and Colors", "Code Editor", "Output", "MEL",
        "Python",  "Pylint"};
    // These two counts are asserted, not merely expected, because the loop below reads items and
    // pages by index, and item() returns null past the end.
    ASSERT_EQ(list->count(), rows.size());
    ASSERT_EQ(stack->count(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(list->item(row)->text(), rows[row]);
        // The flags are compared as a whole, so a row that is also checkable, editable or
        // draggable fails. A default QListWidgetItem has more flags than these two, so the form
        // has to set them.
        EXPECT_EQ(list->item(row)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        EXPECT_EQ(stack->widget(row)->objectName(), PageObjectNames[row]);
        // Every page ends in a vertical expanding spacer.
        QLayout* layout = stack->widget(row)->layout();
        ASSERT_NE(layout, nullptr);
        // spacerItem() returns null for an item that holds a widget or a nested layout, so the
        // assertion after it means that the last item really is a spacer.
        QSpacerItem* last = layout->itemAt(layout->count() - 1)->spacerItem();
        ASSERT_NE(last, nullptr) << PageObjectNames[row];
        // Tests one bit of the direction flags; a spacer that expands both ways would pass as
        // well.
        EXPECT_TRUE(last->expandingDirections() & Qt::Vertical);
    }
    // A freshly opened dialog starts with the list and the stack both on the first page, so the
    // click below has to change both.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(stack->currentIndex(), 0);

    // Clicking a row shows its page.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(6)).center());
    // Rows count from zero: row 6 is "MEL" and PageObjectNames[6] is "melSettingsPage". The click
    // goes to the viewport because visualItemRect gives viewport coordinates. The stack and
    // CurrentPage() are checked separately, so a list that moved without its stack would be
    // noticed.
    EXPECT_EQ(stack->currentWidget()->objectName(), "melSettingsPage");
    EXPECT_EQ(d.CurrentPage(), PageMel);
}

// In a QDialog, Return that a line edit leaves unhandled clicks the default button. With no
// default button, finishing an entry with Return can neither close the dialog nor apply the
// settings.
TEST_F(PreferencesFormTest, NoButtonIsDefaultAndReturnPressesNone)
{
    PreferencesDialog& d = Open();
    for (QPushButton* button : d.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    // The Python page has to be showing before the field can take the focus, since a widget on a
    // hidden page does not receive it.
    d.SetCurrentPage(PagePython);
    auto* field = Find<QLineEdit>("pythonForcedImportsLE");
    field->setFocus();
    // Created after the page switch and the focus change, so the count covers the key press alone.
    QSignalSpy modified(&d, &PreferencesDialog::Modified);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(modified.count(), 0);
}

// Every text of the form by object name, through the translation context.
TEST_F(PreferencesFormTest, Texts)
{
    Open();
    // Each entry pairs an object name with the exact text expected. Spacing counts: "On  letters
    // and  '_' " has doubled spaces and a trailing one, and tidying it here or in the form alone
    // breaks the match.
    const std::pair<const char*, const char*> texts[] = {
        {"mainWindowGrp", "Main Window"},
        {"saveOnExecuteChk", "Save all on execute"},
        {"saveOnExitChk", "Save all on exit"},
        {"checkForModifiedFilesChk", "Check for modified files"},
        {"overrideScriptEdChk", "Override Script Editor button"},
        {"alwaysShowEditorAndOutputOnStartupChk", "Always show Code Editor and Output on startup"},
        {"confirmCloseTemporaryBufferChk", "Display confirmation dialog when closing an internal buffer"},
        {"unsavedFileDialogOnExitChk", "Display unsaved files dialog when exiting Maya"},
        {"tabBarGrp", "Tab Bar"},
        {"showTabBarChk", "Show Tab Bar"},
        {"showCloseButtonChk", "Show close button on each tab"},
        {"showTabBarMiniToolbarChk", "Show mini toolbar"},
        {"mouseWheelChangesActiveTabChk", "Mouse wheel changes active tab"},
        {"lockTabsChk", "Lock tabs"},
        {"assignedShortcutLabel", "Assigned Shortcut:"},
        {"removeShortcutBtn", "Remove"},
        {"pressShortcutKeysLabel", "Press Shortcut Keys:"},
        {"assignShortcutBtn", "Assign"},
        {"shortcutCurrentlyUsedByLabel", "Shortcut currently used by:"},
        {"restoreDefaultsBtn", "Restore Defaults"},
        {"languageGrp", "Language"},
        {"useDefaultTabsChk", "Use Default"},
        {"tabGrp", "Tab"},
        {"tabSizeLabel", "Tab Size:"},
        {"replaceTabsChk", "Replace tabs with spaces"},
        {"indentingGrp", "Indenting"},
        {"autoIndentChk", "Auto-indent"},
        {"showSettingsForLabel", "Show settings for:"},
        {"useDefaultFontButton", "Use Defaults"},
        {"fontLabel", "Font:"},
        {"fontSizeLabel", "Size:"},
        {"fixedWidthChk", "Show only fixed width"},
        {"displayItemsLabel", "Display items:"},
        {"foregroundLabel", "Foreground:"},
        {"backgroundLabel", "Background:"},
        {"boldChk", "Bold"},
        {"italicChk", "Italic"},
        {"underlineChk", "Underline"},
        {"sampleLabel", "Sample:"},
        {"codeEditorOptionsGrp", "Options"},
        {"codeEditorBackspaceToTabStopCB", "Backspace to tab stop"},
        {"codeEditorDisplayIndentationGuidesCB", "Display indentation guides"},
        {"codeEditorMouseWheelChangesFontSizeCB", "Ctrl+Mouse Wheel changes font size"},
        {"codeEditorLimitMatchingSelectionToWordsCB", "Limit matching selection highlight to words"},
        {"codeEditorCodeFoldingCB", "Code folding"},
        {"codeEditorScrollBeyondLastLineCB", "Scroll beyond last line (experimental)"},
        {"outputBufferSizeGrp", "Buffer Size"},
        {"outputOptionsGrp", "Options"},
        {"outputMouseWheelChangesFontSizeCB", "Ctrl+Mouse Wheel changes font size"},
        {"outputLimitMatchingSelectionToWordsCB", "Limit matching selection highlight to words"},
        {"outputDoubleClickSelectionIncludesDollarSignCB",
         "Double-click selection includes leading $ (e.g. MEL variables)"},
        {"outputDisableEchoAllCommandsOnStartupCB", "Disable Echo All Commands on startup"},
        {"outputWordWrapCB", "Word wrap"},
        {"outputForceClearHistoryCB", "Clear history from script editor reporter"},
        {"outputCustomHighlightingGrp", "Highlighting"},
        {"outputSyntaxHighlightingEnabledCB", "Enable Highlighting"},
        {"melSettingsGeneralGrp", "General"},
        {"melDisplayErrorsChk", "Display errors and warnings"},
        {"melSmartIndentChk", "Smart indent (requires auto-indent)"},
        {"melIndentToBracketChk", "Indent to bracket (requires auto-indent)"},
        {"melInsertClosingParenthesesChk", "Insert closing bracket"},
        {"melInsertClosingQuotesChk", "Insert closing quotes"},
        {"melTrimTrailingWhiteSpacesOnSaveChk", "Trim trailing whitespace on save"},
        {"melEnsureNewlineAtEofOnSaveChk", "Ensure newline at end of file on save"},
        {"melDoubleClickSelectionIncludesDollarSignCB", "Double-click selection includes leading $"},
        {"melAutoCompleteToQuickHelpChk", "Auto-complete updates Quick Help"},
        {"melAutoCompleteGrp", "Auto-Complete"},
        {"melCompleteOnUserChk", "CTRL + Space"},
        {"melCompleteOnLettersChk", "On  letters  and  '_' "},
        {"pythonSettingsGeneralGrp", "General"},
        {"pythonDisplayErrorsChk", "Display errors and warnings"},
        {"pythonSmartIndentChk", "Smart indent (requires auto-indent)"},
        {"pythonIndentToBracketChk", "Indent to bracket (requires auto-indent)"},
        {"pythonInsertClosingParenthesesChk", "Insert closing bracket"},
        {"pythonInsertClosingQuotesChk", "Insert closing quotes"},
        {"pythonTrimTrailingWhiteSpacesOnSaveChk", "Trim trailing whitespace on save"},
        {"pythonEnsureNewlineAtEofOnSaveChk", "Ensure newline at end of file on save"},
        {"pythonHideCompiledFilesChk", "Hide .pyc files in workspace (__pycache__)"},
        {"pythonImportPyMelChk", "Import PyMEL on load"},
        {"pythonAutoCompleteToQuickHelpChk", "Auto-complete updates Quick Help"},
        {"pythonExecuteSelectionAdjustsForIndentChk", "Execute selection adjusts for leading indent"},
        {"pythonConfirmOverwritePythonModuleStateChk", "Show confirm dialog before overwriting Python module state"},
        {"pythonDisableRevertModuleStateOnExecuteOnStartupChk",
         "Disable \"Revert Module State on Execute\" on startup"},
        {"pythonLegacySyntaxHighlighterChk", "Legacy syntax highlighter"},
        {"pythonAutoCompleteGrp", "Auto-Complete"},
        {"pythonCompleteOnUserChk", "CTRL + Space"},
        {"pythonCompleteOnLettersChk", "On  letters  and  '_' "},
        {"pythonCompleteOnDotChk", "On '.'"},
        {"pythonAutoCompleteOptionsGrp", "Auto-Complete Options"},
        {"pythonIncludeKeywordsChk", "Include Keywords"},
        {"pythonIncludeBuiltinsChk", "Include Built-ins"},
        {"pythonNativeMayaFallbackChk", "Native Maya Fallback"},
        {"pythonForcedImportsGrp", "Forced Imports"},
        {"pylintPathGroup", "Pylint Code Analysis"},
        {"pylintEnabledCB", "Enable Pylint"},
        {"pylintExecutablePathGroup", "Pylint Executable Path"},
        {"pylintExecutablePathBtn", "..."},
        {"pylintConfigGroup", "Configuration Path (pylintrc)"},
        {"pylintConfigPathBtn", "..."},
        {"pylintConfigGenerateBtn", "Default"},
        {"pylintAdditionalPythonPathsGroup", "Additional Python Paths"},
        {"pylintOptionsGroup", "Options"},
        {"pylintUseMinimalCheckersCB", "Use minimal checkers (overrides pylintrc)"},
        {"pylintShowErrorsCB", "Log output errors (debug)"},
        {"applyButton", "Apply"},
        {"okButton", "OK"},
        {"cancelButton", "Cancel"},
    };
    // A mismatch does not end the loop, so one run reports each wrong text along with its object
    // name.
    for (const auto& [name, text] : texts) {
        // A null result skips the comparison, which keeps TextOf from being handed a null widget.
        if (QWidget* widget = Find(name))
            EXPECT_EQ(TextOf(widget), QString::fromUtf8(text)) << name;
    }

    // The order of the entries is checked as well as their texts, because each is read by its
    // index.
    auto* language = Find<QComboBox>("languageCombo");
    ASSERT_EQ(language->count(), 3);
    EXPECT_EQ(language->itemText(0), "Default");
    EXPECT_EQ(language->itemText(1), "MEL");
    EXPECT_EQ(language->itemText(2), "Python");
    auto* group = Find<QComboBox>("showSettingsForCombo");
    ASSERT_EQ(group->count(), 2);
    EXPECT_EQ(group->itemText(0), "Code Editor");
    EXPECT_EQ(group->itemText(1), "Output Window");
}

TEST_F(PreferencesFormTest, ControlsRangesAndSizes)
{
    Open();
    auto* tabSize = Find<QSpinBox>("tabSizeSpinBox");
    EXPECT_EQ(tabSize->minimum(), 1);
    EXPECT_EQ(tabSize->maximum(), 99);
    auto* buffer = Find<QSpinBox>("outputBufferSizeSB");
    EXPECT_EQ(buffer->minimum(), 100);
    EXPECT_EQ(buffer->maximum(), 99999);
    EXPECT_EQ(buffer->buttonSymbols(), QAbstractSpinBox::NoButtons);

    auto* sizes = Find<QComboBox>("fontSizeCombo");
    // Nineteen entries cover sizes 6 to 24 without a gap: index 0 must read "6" and index 18 must
    // read "24". A change to the range needs both this count and the offset in the loop to be
    // adjusted.
    ASSERT_EQ(sizes->count(), 19);
    for (int i = 0; i < sizes->count(); ++i)
        EXPECT_EQ(sizes->itemText(i), QString::number(i + 6));
    // The check box and the font combo's filter have to agree from the start: "Show only fixed
    // width" is ticked, so the combo lists monospaced fonts only.
    EXPECT_TRUE(Box("fixedWidthChk")->isChecked());
    EXPECT_EQ(Find<QFontComboBox>("fontCombo")->fontFilters(), QFontComboBox::MonospacedFonts);

    for (const char* name : {"foregroundColor", "backgroundColor"}) {
        auto* swatch = Find<ColorLabel>(name);
        // Equal minimum and maximum sizes fix the swatch at 80 by 20, so the layout can neither
        // stretch nor squeeze it.
        EXPECT_EQ(swatch->minimumSize(), QSize(80, 20)) << name;
        EXPECT_EQ(swatch->maximumSize(), QSize(80, 20)) << name;
        EXPECT_EQ(swatch->frameShape(), QFrame::Box) << name;
        EXPECT_TRUE(swatch->text().isEmpty()) << name;
    }
    auto* sample = Find<QLabel>("sampleDisplayLabel");
    EXPECT_EQ(sample->minimumSize(), QSize(40, 40));
    EXPECT_EQ(sample->maximumWidth(), 200);
    EXPECT_EQ(sample->alignment(), Qt::AlignCenter);
    // A plain QLabel does not paint its palette's background unless this is set, so a background
    // colour given through the palette would not show behind the sample text.
    EXPECT_TRUE(sample->autoFillBackground());

    // SharedRows has each of these three as the second control of its row. The common cap of 100
    // leaves any further width to the control on its left.
    for (const char* name : {"useDefaultFontButton", "fontSizeLabel", "fontSizeCombo"})
        EXPECT_EQ(Find(name)->maximumWidth(), 100) << name;
    for (const char* name : {"showTabBarChk", "showTabBarMiniToolbarChk"})
        EXPECT_EQ(Find(name)->maximumWidth(), 140) << name;
    for (const char* name : {"melCompleteOnUserChk", "pythonCompleteOnUserChk"})
        EXPECT_EQ(Find(name)->minimumWidth(), 100) << name;
    for (const char* name : {"pythonIncludeKeywordsChk", "pythonIncludeBuiltinsChk"})
        EXPECT_EQ(Find(name)->minimumWidth(), 120) << name;

    auto* combo = Find<QComboBox>("assignedShortcutCmb");
    // Expanding horizontally lets the combo take the spare width of the row it shares with the
    // Remove button, while the fixed vertical policy keeps its height at the size hint.
    EXPECT_EQ(combo->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(combo->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_NE(Find<KeySequenceLineEdit>("pressShortcutKeysLE"), nullptr);
    EXPECT_TRUE(Find<QLineEdit>("shortcutCurrentlyUsedByLE")->isReadOnly());
    // With Qt::NoFocus a click on one of these buttons leaves the keyboard focus where it was, for
    // example in the chord field.
    for (const char* name : {"removeShortcutBtn", "assignShortcutBtn", "restoreDefaultsBtn"})
        EXPECT_EQ(Find(name)->focusPolicy(), Qt::NoFocus) << name;
    EXPECT_FALSE(Find<QLineEdit>("pylintExecutablePathLE")->isReadOnly());
    EXPECT_NE(Find<OutputHighlightingWidget>("outputHighlightingWidget"), nullptr);
}

// Controls that share a row sit in one horizontal layout, in order.
TEST_F(PreferencesFormTest, SharedRows)
{
    Open();
    // The first name of each row decides which layout is examined; the remaining names must be
    // found in that same layout.
    const std::vector<std::vector<const char*>> rows = {
        {"saveOnExecuteChk", "saveOnExitChk"},
        {"checkForModifiedFilesChk", "overrideScriptEdChk"},
        {"showTabBarChk", "showCloseButtonChk"},
        {"showTabBarMiniToolbarChk", "mouseWheelChangesActiveTabChk"},
        {"assignedShortcutCmb", "removeShortcutBtn"},
        {"pressShortcutKeysLE", "assignShortcutBtn"},
        {"showSettingsForCombo", "useDefaultFontButton"},
        {"fontLabel", "fontSizeLabel"},
        {"fontCombo", "fontSizeCombo"},
        {"boldChk", "italicChk", "underlineChk"},
        {"tabSizeLabel", "tabSizeSpinBox"},
        {"melCompleteOnUserChk", "melCompleteOnLettersChk"},
        {"pythonCompleteOnUserChk", "pythonCompleteOnLettersChk", "pythonCompleteOnDotChk"},
        {"pythonIncludeKeywordsChk", "pythonIncludeBuiltinsChk", "pythonNativeMayaFallbackChk"},
        {"pylintExecutablePathLE", "pylintExecutablePathBtn"},
        {"pylintConfigPathLE", "pylintConfigPathBtn", "pylintConfigGenerateBtn"},
        {"applyButton", "okButton", "cancelButton"},
    };
    for (const auto& row : rows) {
        QLayout* layout = LayoutOf(Find(row.front()));
        ASSERT_NE(layout, nullptr) << row.front();
        // Starting at -1 makes a missing control fail too: indexOf returns -1 for a widget outside
        // the layout, and -1 is not greater than -1. For a row at indexes 0, 1 and 2 the
        // comparisons are 0 > -1, 1 > 0 and 2 > 1. Gaps are allowed, so a spacer between two
        // controls does no harm.
        int previous = -1;
        for (const char* name : row) {
            const int index = layout->indexOf(Find(name));
            EXPECT_GT(index, previous) << name;
            previous = index;
        }
    }
    // The single-row groups end in a horizontal spacer.
    for (const char* name :
         {"melCompleteOnLettersChk", "pythonCompleteOnDotChk", "pythonNativeMayaFallbackChk", "outputBufferSizeSB"}) {
        QLayout* layout = LayoutOf(Find(name));
        ASSERT_NE(layout, nullptr);
        // Looks at the item directly after the control, so another widget placed between the
        // control and the spacer would make spacerItem() return null and fail the assertion.
        QSpacerItem* spacer = layout->itemAt(layout->indexOf(Find(name)) + 1)->spacerItem();
        ASSERT_NE(spacer, nullptr) << name;
        EXPECT_TRUE(spacer->expandingDirections() & Qt::Horizontal) << name;
    }
}

// Only the top margin is compared; the other three sides are free. contentsMargins() gives the
// margin in effect, which comes from the style where the form sets none. The last check therefore
// relies on the running style having a top margin other than 6.
TEST_F(PreferencesFormTest, GroupsWithSixPixelTopMargin)
{
    Open();
    for (const char* name : {"tabBarGrp", "languageGrp", "tabGrp", "indentingGrp", "outputBufferSizeGrp",
                             "melSettingsGeneralGrp", "melAutoCompleteGrp", "pythonSettingsGeneralGrp",
                             "pythonAutoCompleteGrp", "pythonAutoCompleteOptionsGrp", "pythonForcedImportsGrp"})
        EXPECT_EQ(Find(name)->layout()->contentsMargins().top(), 6) << name;
    // The others keep the style's margin.
    EXPECT_NE(Find("mainWindowGrp")->layout()->contentsMargins().top(), 6);
}

// Covers both directions: SetCurrentPage moving the stack, and CurrentPage reading the selection
// back.
TEST_F(PreferencesFormTest, CurrentPage)
{
    PreferencesDialog& d = Open();
    auto* stack = Find<QStackedWidget>("preferencesStackedWdg");
    d.SetCurrentPage(PagePylint);
    EXPECT_EQ(stack->currentWidget()->objectName(), "Pylint");
    EXPECT_EQ(d.CurrentPage(), PagePylint);
    // Row -1 clears the current row. With nothing selected, CurrentPage() answers PageLastUsed
    // instead of a real page.
    Find<QListWidget>("menuListWdg")->setCurrentRow(-1);
    EXPECT_EQ(d.CurrentPage(), PageLastUsed);

    // Opening the fonts page fills it.
    auto* items = Find<QListWidget>("highlightItemList");
    // The item list is still empty here although the dialog is open and other pages have been
    // visited. This has to be read before the next call, which fills it.
    EXPECT_EQ(items->count(), 0);
    d.SetCurrentPage(PageFontsAndColors);
    EXPECT_EQ(stack->currentWidget()->objectName(), "fontAndColorPage");
    EXPECT_GT(items->count(), 0);
    // Filling also selects the first item, so the page never opens with items but no current one.
    EXPECT_EQ(items->currentRow(), 0);
}

TEST_F(PreferencesFormTest, RuleEditorFollowsEnableHighlighting)
{
    // Set before Open() so that the dialog loads the box unticked; the first click below then
    // turns highlighting on.
    Settings.outputSyntaxHighlightingEnabled = false;
    PreferencesDialog& d = Open();
    // isVisible() is false for any widget on a hidden stack page. Without this switch the first
    // check would pass whatever the box says, and the check after the first click would fail.
    d.SetCurrentPage(PageOutput);
    auto* rules = Find<OutputHighlightingWidget>("outputHighlightingWidget");
    QCheckBox* enable = Box("outputSyntaxHighlightingEnabledCB");
    EXPECT_FALSE(rules->isVisible());
    ClickBox(enable);
    EXPECT_TRUE(rules->isVisible());
    ClickBox(enable);
    EXPECT_FALSE(rules->isVisible());
}

// The dialog comes back where it was closed; a new one opens at its default size.
TEST_F(PreferencesFormTest, GeometryKeptAcrossCloseAndShow)
{
    PreferencesDialog& d = Open();
    // Three sizes tell the cases apart: 700 by 600 is in force at close, 640 by 500 is set while
    // the dialog is hidden, and 637 by 675 is the default. Getting 700 by 600 after show() means
    // the geometry is taken at close and put back on show, overriding the resize in between.
    d.resize(700, 600);
    d.close();
    d.resize(640, 500);
    d.show();
    EXPECT_EQ(d.size(), QSize(700, 600));
    // Built while the first dialog still exists, which shows that the kept geometry belongs to one
    // instance and is not shared with new ones.
    PreferencesDialog fresh(&bindings, nullptr);
    fresh.show();
    EXPECT_EQ(fresh.size(), QSize(637, 675));
}
