#include "dialogs/PreferencesDialogForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <initializer_list>

#include "dialogs/ColorLabel.h"
#include "dialogs/KeySequenceLineEdit.h"
#include "dialogs/OutputHighlightingWidget.h"

namespace {

constexpr int PageCount = 9;
constexpr int FirstFontSize = 6;
constexpr int LastFontSize = 24;
const QSize SwatchSize(80, 20);

template <typename Widget>
Widget* Make(QWidget* parent, const char* objectName)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

template <typename Layout>
Layout* MakeLayout(const char* objectName, QWidget* owner = nullptr)
{
    auto* layout = new Layout(owner);
    layout->setObjectName(QLatin1String(objectName));
    return layout;
}

// A page of the stack: a widget with a vertical layout.
QWidget* MakePage(QStackedWidget* stack, const char* objectName, QVBoxLayout*& layout, const char* layoutName)
{
    auto* page = Make<QWidget>(stack, objectName);
    layout = MakeLayout<QVBoxLayout>(layoutName, page);
    stack->addWidget(page);
    return page;
}

// A group box on a page with its own layout; some groups keep their controls
// 6 pixels below the title.
template <typename Layout>
QGroupBox* MakeGroup(QWidget* page, QVBoxLayout* pageLayout, const char* objectName, Layout*& layout,
                     const char* layoutName, bool topMargin6 = false)
{
    auto* group = Make<QGroupBox>(page, objectName);
    layout = MakeLayout<Layout>(layoutName, group);
    if (topMargin6) {
        QMargins margins = layout->contentsMargins();
        margins.setTop(6);
        layout->setContentsMargins(margins);
    }
    pageLayout->addWidget(group);
    return group;
}

template <typename Layout>
QCheckBox* AddCheck(QWidget* parent, Layout* layout, const char* objectName)
{
    auto* box = Make<QCheckBox>(parent, objectName);
    layout->addWidget(box);
    return box;
}

// Check boxes that stand in one layout, made in the order of the table.
struct CheckRow {
    QCheckBox* PreferencesDialogForm::*field;
    const char* objectName;
};

void AddChecks(PreferencesDialogForm& form, QWidget* parent, QBoxLayout* layout, std::initializer_list<CheckRow> rows)
{
    for (const CheckRow& row : rows)
        form.*row.field = AddCheck(parent, layout, row.objectName);
}

QHBoxLayout* AddRow(QBoxLayout* layout, const char* objectName)
{
    auto* row = MakeLayout<QHBoxLayout>(objectName);
    layout->addLayout(row);
    return row;
}

QSpacerItem* AddHorizontalSpacer(QBoxLayout* layout)
{
    auto* spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    layout->addItem(spacer);
    return spacer;
}

QSpacerItem* AddVerticalSpacer(QBoxLayout* layout)
{
    auto* spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    layout->addItem(spacer);
    return spacer;
}

ColorLabel* AddSwatch(QWidget* parent, QBoxLayout* layout, const char* objectName)
{
    auto* swatch = Make<ColorLabel>(parent, objectName);
    swatch->setMinimumSize(SwatchSize);
    swatch->setMaximumSize(SwatchSize);
    swatch->setFrameShape(QFrame::Box);
    layout->addWidget(swatch);
    return swatch;
}

} // namespace

void PreferencesDialogForm::Setup(QDialog* dialog)
{
    using Form = PreferencesDialogForm;
    dialog->setObjectName(QStringLiteral("PreferencesDialog"));
    dialog->resize(637, 675);
    dialog->setMinimumSize(620, 480);

    verticalLayout = MakeLayout<QVBoxLayout>("verticalLayout", dialog);
    pagesLayout = AddRow(verticalLayout, "pagesLayout");
    menuListWdg = Make<QListWidget>(dialog, "menuListWdg");
    menuListWdg->setMaximumWidth(130);
    menuListWdg->setSortingEnabled(false);
    for (int row = 0; row < PageCount; ++row) {
        auto* item = new QListWidgetItem(menuListWdg);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    pagesLayout->addWidget(menuListWdg);
    preferencesStackedWdg = Make<QStackedWidget>(dialog, "preferencesStackedWdg");
    pagesLayout->addWidget(preferencesStackedWdg);
    QStackedWidget* stack = preferencesStackedWdg;

    // General
    generalPage = MakePage(stack, "generalPage", generalLayout, "generalLayout");
    mainWindowGrp = MakeGroup(generalPage, generalLayout, "mainWindowGrp", mainWindowLayout, "mainWindowLayout");
    mainWindowSaveRow = AddRow(mainWindowLayout, "mainWindowSaveRow");
    saveOnExecuteChk = AddCheck(mainWindowGrp, mainWindowSaveRow, "saveOnExecuteChk");
    saveOnExitChk = AddCheck(mainWindowGrp, mainWindowSaveRow, "saveOnExitChk");
    mainWindowCheckRow = AddRow(mainWindowLayout, "mainWindowCheckRow");
    checkForModifiedFilesChk = AddCheck(mainWindowGrp, mainWindowCheckRow, "checkForModifiedFilesChk");
    overrideScriptEdChk = AddCheck(mainWindowGrp, mainWindowCheckRow, "overrideScriptEdChk");
    AddChecks(*this, mainWindowGrp, mainWindowLayout,
              {{&Form::alwaysShowEditorAndOutputOnStartupChk, "alwaysShowEditorAndOutputOnStartupChk"},
               {&Form::confirmCloseTemporaryBufferChk, "confirmCloseTemporaryBufferChk"},
               {&Form::unsavedFileDialogOnExitChk, "unsavedFileDialogOnExitChk"}});
    tabBarGrp = MakeGroup(generalPage, generalLayout, "tabBarGrp", tabBarLayout, "tabBarLayout", true);
    tabBarShowRow = AddRow(tabBarLayout, "tabBarShowRow");
    showTabBarChk = AddCheck(tabBarGrp, tabBarShowRow, "showTabBarChk");
    showTabBarChk->setMaximumWidth(140);
    showCloseButtonChk = AddCheck(tabBarGrp, tabBarShowRow, "showCloseButtonChk");
    tabBarToolbarRow = AddRow(tabBarLayout, "tabBarToolbarRow");
    showTabBarMiniToolbarChk = AddCheck(tabBarGrp, tabBarToolbarRow, "showTabBarMiniToolbarChk");
    showTabBarMiniToolbarChk->setMaximumWidth(140);
    mouseWheelChangesActiveTabChk = AddCheck(tabBarGrp, tabBarToolbarRow, "mouseWheelChangesActiveTabChk");
    lockTabsChk = AddCheck(tabBarGrp, tabBarLayout, "lockTabsChk");
    generalSpacer = AddVerticalSpacer(generalLayout);

    // Keyboard
    keyboardPage = MakePage(stack, "keyboardPage", keyboardLayout, "keyboardLayout");
    keyboardCommandListWdg = Make<QListWidget>(keyboardPage, "keyboardCommandListWdg");
    keyboardLayout->addWidget(keyboardCommandListWdg);
    assignedShortcutLabel = Make<QLabel>(keyboardPage, "assignedShortcutLabel");
    keyboardLayout->addWidget(assignedShortcutLabel);
    assignedShortcutLayout = AddRow(keyboardLayout, "assignedShortcutLayout");
    assignedShortcutCmb = Make<QComboBox>(keyboardPage, "assignedShortcutCmb");
    assignedShortcutCmb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    assignedShortcutLayout->addWidget(assignedShortcutCmb);
    removeShortcutBtn = Make<QPushButton>(keyboardPage, "removeShortcutBtn");
    assignedShortcutLayout->addWidget(removeShortcutBtn);
    pressShortcutKeysLabel = Make<QLabel>(keyboardPage, "pressShortcutKeysLabel");
    keyboardLayout->addWidget(pressShortcutKeysLabel);
    pressShortcutKeysLayout = AddRow(keyboardLayout, "pressShortcutKeysLayout");
    pressShortcutKeysLE = Make<KeySequenceLineEdit>(keyboardPage, "pressShortcutKeysLE");
    pressShortcutKeysLayout->addWidget(pressShortcutKeysLE);
    assignShortcutBtn = Make<QPushButton>(keyboardPage, "assignShortcutBtn");
    pressShortcutKeysLayout->addWidget(assignShortcutBtn);
    shortcutCurrentlyUsedByLabel = Make<QLabel>(keyboardPage, "shortcutCurrentlyUsedByLabel");
    keyboardLayout->addWidget(shortcutCurrentlyUsedByLabel);
    shortcutCurrentlyUsedByLE = Make<QLineEdit>(keyboardPage, "shortcutCurrentlyUsedByLE");
    shortcutCurrentlyUsedByLE->setReadOnly(true);
    keyboardLayout->addWidget(shortcutCurrentlyUsedByLE);
    restoreDefaultsBtn = Make<QPushButton>(keyboardPage, "restoreDefaultsBtn");
    keyboardLayout->addWidget(restoreDefaultsBtn);
    for (QPushButton* button : {removeShortcutBtn, assignShortcutBtn, restoreDefaultsBtn})
        button->setFocusPolicy(Qt::NoFocus);
    keyboardSpacer = AddVerticalSpacer(keyboardLayout);
    keyboardLayout->setStretchFactor(keyboardCommandListWdg, 1);

    // Tabs and Spacing
    tabsSettingsPage = MakePage(stack, "tabsSettingsPage", tabsLayout, "tabsLayout");
    languageGrp = MakeGroup(tabsSettingsPage, tabsLayout, "languageGrp", languageLayout, "languageLayout", true);
    languageCombo = Make<QComboBox>(languageGrp, "languageCombo");
    languageCombo->addItems({QString(), QString(), QString()});
    languageLayout->addWidget(languageCombo);
    useDefaultTabsChk = AddCheck(languageGrp, languageLayout, "useDefaultTabsChk");
    tabGrp = MakeGroup(tabsSettingsPage, tabsLayout, "tabGrp", tabLayout, "tabLayout", true);
    tabSizeGrid = MakeLayout<QGridLayout>("tabSizeGrid");
    tabLayout->addLayout(tabSizeGrid);
    tabSizeLabel = Make<QLabel>(tabGrp, "tabSizeLabel");
    tabSizeGrid->addWidget(tabSizeLabel, 0, 0);
    tabSizeSpinBox = Make<QSpinBox>(tabGrp, "tabSizeSpinBox");
    tabSizeSpinBox->setMinimum(1);
    tabSizeSpinBox->setValue(4);
    tabSizeGrid->addWidget(tabSizeSpinBox, 0, 1);
    tabSizeSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    tabSizeGrid->addItem(tabSizeSpacer, 0, 2);
    replaceTabsChk = AddCheck(tabGrp, tabLayout, "replaceTabsChk");
    indentingGrp = MakeGroup(tabsSettingsPage, tabsLayout, "indentingGrp", indentingLayout, "indentingLayout", true);
    autoIndentChk = AddCheck(indentingGrp, indentingLayout, "autoIndentChk");
    tabsSpacer = AddVerticalSpacer(tabsLayout);

    // Fonts and Colors
    fontAndColorPage = MakePage(stack, "fontAndColorPage", fontAndColorLayout, "fontAndColorLayout");
    QWidget* fonts = fontAndColorPage;
    showSettingsForLabel = Make<QLabel>(fonts, "showSettingsForLabel");
    fontAndColorLayout->addWidget(showSettingsForLabel);
    showSettingsForLayout = AddRow(fontAndColorLayout, "showSettingsForLayout");
    showSettingsForCombo = Make<QComboBox>(fonts, "showSettingsForCombo");
    showSettingsForCombo->addItems({QString(), QString()});
    showSettingsForLayout->addWidget(showSettingsForCombo);
    useDefaultFontButton = Make<QPushButton>(fonts, "useDefaultFontButton");
    useDefaultFontButton->setMaximumWidth(100);
    showSettingsForLayout->addWidget(useDefaultFontButton);
    fontLabelsLayout = AddRow(fontAndColorLayout, "fontLabelsLayout");
    fontLabel = Make<QLabel>(fonts, "fontLabel");
    fontLabelsLayout->addWidget(fontLabel);
    fontSizeLabel = Make<QLabel>(fonts, "fontSizeLabel");
    fontSizeLabel->setMaximumWidth(100);
    fontLabelsLayout->addWidget(fontSizeLabel);
    fontLayout = AddRow(fontAndColorLayout, "fontLayout");
    fontCombo = Make<QFontComboBox>(fonts, "fontCombo");
    fontLayout->addWidget(fontCombo);
    fontSizeCombo = Make<QComboBox>(fonts, "fontSizeCombo");
    for (int size = FirstFontSize; size <= LastFontSize; ++size)
        fontSizeCombo->addItem(QString::number(size));
    fontSizeCombo->setMaximumWidth(100);
    fontLayout->addWidget(fontSizeCombo);
    fixedWidthChk = AddCheck(fonts, fontAndColorLayout, "fixedWidthChk");
    fixedWidthChk->setChecked(true);
    itemsLayout = AddRow(fontAndColorLayout, "itemsLayout");
    itemsListLayout = MakeLayout<QVBoxLayout>("itemsListLayout");
    itemsLayout->addLayout(itemsListLayout);
    displayItemsLabel = Make<QLabel>(fonts, "displayItemsLabel");
    itemsListLayout->addWidget(displayItemsLabel);
    highlightItemList = Make<QListWidget>(fonts, "highlightItemList");
    itemsListLayout->addWidget(highlightItemList);
    itemFormatLayout = MakeLayout<QVBoxLayout>("itemFormatLayout");
    itemsLayout->addLayout(itemFormatLayout);
    foregroundLabel = Make<QLabel>(fonts, "foregroundLabel");
    itemFormatLayout->addWidget(foregroundLabel);
    foregroundColor = AddSwatch(fonts, itemFormatLayout, "foregroundColor");
    backgroundLabel = Make<QLabel>(fonts, "backgroundLabel");
    itemFormatLayout->addWidget(backgroundLabel);
    backgroundColor = AddSwatch(fonts, itemFormatLayout, "backgroundColor");
    styleLayout = AddRow(itemFormatLayout, "styleLayout");
    boldChk = AddCheck(fonts, styleLayout, "boldChk");
    italicChk = AddCheck(fonts, styleLayout, "italicChk");
    underlineChk = AddCheck(fonts, styleLayout, "underlineChk");
    sampleLabel = Make<QLabel>(fonts, "sampleLabel");
    itemFormatLayout->addWidget(sampleLabel);
    sampleDisplayLabel = Make<QLabel>(fonts, "sampleDisplayLabel");
    sampleDisplayLabel->setMinimumSize(40, 40);
    sampleDisplayLabel->setMaximumWidth(200);
    sampleDisplayLabel->setAlignment(Qt::AlignCenter);
    sampleDisplayLabel->setAutoFillBackground(true);
    itemFormatLayout->addWidget(sampleDisplayLabel);
    itemFormatSpacer = AddVerticalSpacer(itemFormatLayout);
    fontAndColorSpacer = AddVerticalSpacer(fontAndColorLayout);
    fontAndColorLayout->setStretchFactor(itemsLayout, 1);

    // Code Editor
    codeEditorPage = MakePage(stack, "codeEditorPage", codeEditorLayout, "codeEditorLayout");
    codeEditorOptionsGrp = MakeGroup(codeEditorPage, codeEditorLayout, "codeEditorOptionsGrp", codeEditorOptionsLayout,
                                     "codeEditorOptionsLayout");
    QGroupBox* options = codeEditorOptionsGrp;
    AddChecks(*this, options, codeEditorOptionsLayout,
              {{&Form::codeEditorBackspaceToTabStopCB, "codeEditorBackspaceToTabStopCB"},
               {&Form::codeEditorDisplayIndentationGuidesCB, "codeEditorDisplayIndentationGuidesCB"},
               {&Form::codeEditorMouseWheelChangesFontSizeCB, "codeEditorMouseWheelChangesFontSizeCB"},
               {&Form::codeEditorLimitMatchingSelectionToWordsCB, "codeEditorLimitMatchingSelectionToWordsCB"},
               {&Form::codeEditorCodeFoldingCB, "codeEditorCodeFoldingCB"},
               {&Form::codeEditorScrollBeyondLastLineCB, "codeEditorScrollBeyondLastLineCB"}});
    codeEditorSpacer = AddVerticalSpacer(codeEditorLayout);

    // Output
    outputPage = MakePage(stack, "outputPage", outputLayout, "outputLayout");
    outputBufferSizeGrp = MakeGroup(outputPage, outputLayout, "outputBufferSizeGrp", outputBufferSizeLayout,
                                    "outputBufferSizeLayout", true);
    outputBufferSizeSB = Make<QSpinBox>(outputBufferSizeGrp, "outputBufferSizeSB");
    outputBufferSizeSB->setButtonSymbols(QAbstractSpinBox::NoButtons);
    outputBufferSizeSB->setRange(100, 99999);
    outputBufferSizeLayout->addWidget(outputBufferSizeSB);
    outputBufferSizeSpacer = AddHorizontalSpacer(outputBufferSizeLayout);
    outputOptionsGrp =
        MakeGroup(outputPage, outputLayout, "outputOptionsGrp", outputOptionsLayout, "outputOptionsLayout");
    options = outputOptionsGrp;
    AddChecks(
        *this, options, outputOptionsLayout,
        {{&Form::outputMouseWheelChangesFontSizeCB, "outputMouseWheelChangesFontSizeCB"},
         {&Form::outputLimitMatchingSelectionToWordsCB, "outputLimitMatchingSelectionToWordsCB"},
         {&Form::outputDoubleClickSelectionIncludesDollarSignCB, "outputDoubleClickSelectionIncludesDollarSignCB"},
         {&Form::outputDisableEchoAllCommandsOnStartupCB, "outputDisableEchoAllCommandsOnStartupCB"},
         {&Form::outputWordWrapCB, "outputWordWrapCB"},
         {&Form::outputForceClearHistoryCB, "outputForceClearHistoryCB"}});
    outputCustomHighlightingGrp = MakeGroup(outputPage, outputLayout, "outputCustomHighlightingGrp",
                                            outputCustomHighlightingLayout, "outputCustomHighlightingLayout");
    outputSyntaxHighlightingEnabledCB =
        AddCheck(outputCustomHighlightingGrp, outputCustomHighlightingLayout, "outputSyntaxHighlightingEnabledCB");
    outputHighlightingWidget = Make<OutputHighlightingWidget>(outputCustomHighlightingGrp, "outputHighlightingWidget");
    outputCustomHighlightingLayout->addWidget(outputHighlightingWidget);
    outputSpacer = AddVerticalSpacer(outputLayout);
    outputLayout->setStretchFactor(outputCustomHighlightingGrp, 1);

    // MEL
    melSettingsPage = MakePage(stack, "melSettingsPage", melLayout, "melLayout");
    melSettingsGeneralGrp = MakeGroup(melSettingsPage, melLayout, "melSettingsGeneralGrp", melSettingsGeneralLayout,
                                      "melSettingsGeneralLayout", true);
    QGroupBox* general = melSettingsGeneralGrp;
    QVBoxLayout* generalRows = melSettingsGeneralLayout;
    AddChecks(*this, general, generalRows,
              {{&Form::melDisplayErrorsChk, "melDisplayErrorsChk"},
               {&Form::melSmartIndentChk, "melSmartIndentChk"},
               {&Form::melIndentToBracketChk, "melIndentToBracketChk"},
               {&Form::melInsertClosingParenthesesChk, "melInsertClosingParenthesesChk"},
               {&Form::melInsertClosingQuotesChk, "melInsertClosingQuotesChk"},
               {&Form::melTrimTrailingWhiteSpacesOnSaveChk, "melTrimTrailingWhiteSpacesOnSaveChk"},
               {&Form::melEnsureNewlineAtEofOnSaveChk, "melEnsureNewlineAtEofOnSaveChk"},
               {&Form::melDoubleClickSelectionIncludesDollarSignCB, "melDoubleClickSelectionIncludesDollarSignCB"},
               {&Form::melAutoCompleteToQuickHelpChk, "melAutoCompleteToQuickHelpChk"}});
    melAutoCompleteGrp = MakeGroup(melSettingsPage, melLayout, "melAutoCompleteGrp", melAutoCompleteLayout,
                                   "melAutoCompleteLayout", true);
    melCompleteOnUserChk = AddCheck(melAutoCompleteGrp, melAutoCompleteLayout, "melCompleteOnUserChk");
    melCompleteOnUserChk->setMinimumWidth(100);
    melCompleteOnLettersChk = AddCheck(melAutoCompleteGrp, melAutoCompleteLayout, "melCompleteOnLettersChk");
    melAutoCompleteSpacer = AddHorizontalSpacer(melAutoCompleteLayout);
    melSpacer = AddVerticalSpacer(melLayout);

    // Python
    pythonSettingsPage = MakePage(stack, "pythonSettingsPage", pythonLayout, "pythonLayout");
    pythonSettingsGeneralGrp = MakeGroup(pythonSettingsPage, pythonLayout, "pythonSettingsGeneralGrp",
                                         pythonSettingsGeneralLayout, "pythonSettingsGeneralLayout", true);
    general = pythonSettingsGeneralGrp;
    generalRows = pythonSettingsGeneralLayout;
    AddChecks(*this, general, generalRows,
              {{&Form::pythonDisplayErrorsChk, "pythonDisplayErrorsChk"},
               {&Form::pythonSmartIndentChk, "pythonSmartIndentChk"},
               {&Form::pythonIndentToBracketChk, "pythonIndentToBracketChk"},
               {&Form::pythonInsertClosingParenthesesChk, "pythonInsertClosingParenthesesChk"},
               {&Form::pythonInsertClosingQuotesChk, "pythonInsertClosingQuotesChk"},
               {&Form::pythonTrimTrailingWhiteSpacesOnSaveChk, "pythonTrimTrailingWhiteSpacesOnSaveChk"},
               {&Form::pythonEnsureNewlineAtEofOnSaveChk, "pythonEnsureNewlineAtEofOnSaveChk"},
               {&Form::pythonHideCompiledFilesChk, "pythonHideCompiledFilesChk"},
               {&Form::pythonImportPyMelChk, "pythonImportPyMelChk"},
               {&Form::pythonAutoCompleteToQuickHelpChk, "pythonAutoCompleteToQuickHelpChk"},
               {&Form::pythonExecuteSelectionAdjustsForIndentChk, "pythonExecuteSelectionAdjustsForIndentChk"},
               {&Form::pythonConfirmOverwritePythonModuleStateChk, "pythonConfirmOverwritePythonModuleStateChk"},
               {&Form::pythonDisableRevertModuleStateOnExecuteOnStartupChk,
                "pythonDisableRevertModuleStateOnExecuteOnStartupChk"},
               {&Form::pythonLegacySyntaxHighlighterChk, "pythonLegacySyntaxHighlighterChk"}});
    pythonAutoCompleteGrp = MakeGroup(pythonSettingsPage, pythonLayout, "pythonAutoCompleteGrp",
                                      pythonAutoCompleteLayout, "pythonAutoCompleteLayout", true);
    pythonCompleteOnUserChk = AddCheck(pythonAutoCompleteGrp, pythonAutoCompleteLayout, "pythonCompleteOnUserChk");
    pythonCompleteOnUserChk->setMinimumWidth(100);
    pythonCompleteOnLettersChk =
        AddCheck(pythonAutoCompleteGrp, pythonAutoCompleteLayout, "pythonCompleteOnLettersChk");
    pythonCompleteOnDotChk = AddCheck(pythonAutoCompleteGrp, pythonAutoCompleteLayout, "pythonCompleteOnDotChk");
    pythonAutoCompleteSpacer = AddHorizontalSpacer(pythonAutoCompleteLayout);
    pythonAutoCompleteOptionsGrp = MakeGroup(pythonSettingsPage, pythonLayout, "pythonAutoCompleteOptionsGrp",
                                             pythonAutoCompleteOptionsLayout, "pythonAutoCompleteOptionsLayout", true);
    pythonIncludeKeywordsChk =
        AddCheck(pythonAutoCompleteOptionsGrp, pythonAutoCompleteOptionsLayout, "pythonIncludeKeywordsChk");
    pythonIncludeKeywordsChk->setMinimumWidth(120);
    pythonIncludeBuiltinsChk =
        AddCheck(pythonAutoCompleteOptionsGrp, pythonAutoCompleteOptionsLayout, "pythonIncludeBuiltinsChk");
    pythonIncludeBuiltinsChk->setMinimumWidth(120);
    pythonNativeMayaFallbackChk =
        AddCheck(pythonAutoCompleteOptionsGrp, pythonAutoCompleteOptionsLayout, "pythonNativeMayaFallbackChk");
    pythonAutoCompleteOptionsSpacer = AddHorizontalSpacer(pythonAutoCompleteOptionsLayout);
    pythonForcedImportsGrp = MakeGroup(pythonSettingsPage, pythonLayout, "pythonForcedImportsGrp",
                                       pythonForcedImportsLayout, "pythonForcedImportsLayout", true);
    pythonForcedImportsLE = Make<QLineEdit>(pythonForcedImportsGrp, "pythonForcedImportsLE");
    pythonForcedImportsLayout->addWidget(pythonForcedImportsLE);
    pythonSpacer = AddVerticalSpacer(pythonLayout);

    // Pylint
    pylintPage = MakePage(stack, "Pylint", pylintLayout, "pylintLayout");
    pylintPathGroup = MakeGroup(pylintPage, pylintLayout, "pylintPathGroup", pylintPathLayout, "pylintPathLayout");
    pylintEnabledCB = AddCheck(pylintPathGroup, pylintPathLayout, "pylintEnabledCB");
    pylintExecutablePathGroup = MakeGroup(pylintPage, pylintLayout, "pylintExecutablePathGroup",
                                          pylintExecutablePathLayout, "pylintExecutablePathLayout");
    pylintExecutablePathLE = Make<QLineEdit>(pylintExecutablePathGroup, "pylintExecutablePathLE");
    pylintExecutablePathLayout->addWidget(pylintExecutablePathLE);
    pylintExecutablePathBtn = Make<QPushButton>(pylintExecutablePathGroup, "pylintExecutablePathBtn");
    pylintExecutablePathLayout->addWidget(pylintExecutablePathBtn);
    pylintConfigGroup =
        MakeGroup(pylintPage, pylintLayout, "pylintConfigGroup", pylintConfigLayout, "pylintConfigLayout");
    pylintConfigPathLE = Make<QLineEdit>(pylintConfigGroup, "pylintConfigPathLE");
    pylintConfigLayout->addWidget(pylintConfigPathLE);
    pylintConfigPathBtn = Make<QPushButton>(pylintConfigGroup, "pylintConfigPathBtn");
    pylintConfigLayout->addWidget(pylintConfigPathBtn);
    pylintConfigGenerateBtn = Make<QPushButton>(pylintConfigGroup, "pylintConfigGenerateBtn");
    pylintConfigLayout->addWidget(pylintConfigGenerateBtn);
    pylintAdditionalPythonPathsGroup =
        MakeGroup(pylintPage, pylintLayout, "pylintAdditionalPythonPathsGroup", pylintAdditionalPythonPathsLayout,
                  "pylintAdditionalPythonPathsLayout");
    pylintAdditionalPythonPathsLE = Make<QLineEdit>(pylintAdditionalPythonPathsGroup, "pylintAdditionalPythonPathsLE");
    pylintAdditionalPythonPathsLayout->addWidget(pylintAdditionalPythonPathsLE);
    pylintOptionsGroup =
        MakeGroup(pylintPage, pylintLayout, "pylintOptionsGroup", pylintOptionsLayout, "pylintOptionsLayout");
    pylintUseMinimalCheckersCB = AddCheck(pylintOptionsGroup, pylintOptionsLayout, "pylintUseMinimalCheckersCB");
    pylintShowErrorsCB = AddCheck(pylintOptionsGroup, pylintOptionsLayout, "pylintShowErrorsCB");
    pylintSpacer = AddVerticalSpacer(pylintLayout);

    // Buttons
    buttonLayout = AddRow(verticalLayout, "buttonLayout");
    buttonSpacer = new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum);
    buttonLayout->addItem(buttonSpacer);
    applyButton = Make<QPushButton>(dialog, "applyButton");
    buttonLayout->addWidget(applyButton);
    okButton = Make<QPushButton>(dialog, "okButton");
    buttonLayout->addWidget(okButton);
    cancelButton = Make<QPushButton>(dialog, "cancelButton");
    buttonLayout->addWidget(cancelButton);

    // Return in a field must not press a button: the dialog has no default one.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    SetTexts(dialog);

    QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(menuListWdg, &QListWidget::currentRowChanged, preferencesStackedWdg,
                     &QStackedWidget::setCurrentIndex);
    preferencesStackedWdg->setCurrentIndex(0);
    fontSizeCombo->setCurrentIndex(0);
}
