/*
 * Builds the widget tree of the preferences dialog: a menu list beside a stack of pages, with a
 * row of buttons below. Small templates create each widget or layout, name it and put it in its
 * parent layout, and Setup calls them page by page, storing the results in the form's fields. The
 * order of calls is the order on screen, and for pages also the stack index that the menu row
 * selects. Texts come last, through SetTexts, followed by the few connections that need nothing
 * but the form itself.
 */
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

// Must equal the number of MakePage calls in Setup: a menu row without a page would select
// nothing, and a page without a row could not be reached from the menu.
constexpr int PageCount = 9;
// With the last size of 24 this gives 19 rows, 0 to 18. The Fonts and Colors page code turns rows
// into sizes with a constant of its own that has to hold the same value.
constexpr int FirstFontSize = 6;
constexpr int LastFontSize = 24;
// Used as both minimum and maximum in AddSwatch, which fixes the size whatever the layout has to
// spare.
const QSize SwatchSize(80, 20);

// The Qt parent owns the new widget, so the form's fields are plain pointers that nobody deletes.
// The widget is not in a layout yet; Add does that, or the caller when a grid position is needed.
template <typename Widget>
Widget* Make(QWidget* parent, const char* objectName)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

// With an owner the layout becomes that widget's main layout. Without one it has no parent and
// must be added to another layout, which then takes ownership; AddRow does both steps at once.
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
    // The parameter is a reference to a pointer, so this assignment fills the form's field for the
    // layout while the page itself is returned.
    layout = MakeLayout<QVBoxLayout>(layoutName, page);
    // Appending gives the page the next free index, so the order of MakePage calls has to match
    // the order of the menu rows.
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
        // The margins are read first and only the top one is changed, so the left, right and
        // bottom ones stay as the style sets them.
        QMargins margins = layout->contentsMargins();
        margins.setTop(6);
        layout->setContentsMargins(margins);
    }
    pageLayout->addWidget(group);
    return group;
}

// A widget made and added to the end of a layout.
template <typename Widget, typename Layout>
Widget* Add(QWidget* parent, Layout* layout, const char* objectName)
{
    // The parent should be the widget on which the layout sits, directly or through outer layouts,
    // because a layout manages the children of that widget and would reparent others.
    auto* widget = Make<Widget>(parent, objectName);
    layout->addWidget(widget);
    return widget;
}

// The box gets an object name but no text; SetTexts runs after all boxes have been made.
template <typename Layout>
QCheckBox* AddCheck(QWidget* parent, Layout* layout, const char* objectName)
{
    return Add<QCheckBox>(parent, layout, objectName);
}

// Check boxes that stand in one layout, made in the order of the table.
struct CheckRow {
    // A pointer to member names the field without needing a form, so a table row can say where its
    // new box is to be stored.
    QCheckBox* PreferencesDialogForm::*field;
    const char* objectName;
};

void AddChecks(PreferencesDialogForm& form, QWidget* parent, QBoxLayout* layout, std::initializer_list<CheckRow> rows)
{
    // The dot in row.field binds tighter than the .* operator, so the expression reads as
    // form.*(row.field). For the row of saveOnExitChk it assigns form.saveOnExitChk.
    for (const CheckRow& row : rows)
        form.*row.field = AddCheck(parent, layout, row.objectName);
}

// The row is attached to its outer layout before it is returned, so widgets added to it afterwards
// already have a layout chain that leads to their parent widget.
QHBoxLayout* AddRow(QBoxLayout* layout, const char* objectName)
{
    auto* row = MakeLayout<QHBoxLayout>(objectName);
    layout->addLayout(row);
    return row;
}

// Grows in width and so pushes its neighbours in a row together. A spacer is no QObject and has no
// Qt parent; the layout owns it and deletes it.
QSpacerItem* AddHorizontalSpacer(QBoxLayout* layout)
{
    auto* spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    layout->addItem(spacer);
    return spacer;
}

// The counterpart that grows in height. Placed last on a page, it takes the spare height and keeps
// the groups above it at the top.
QSpacerItem* AddVerticalSpacer(QBoxLayout* layout)
{
    auto* spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    layout->addItem(spacer);
    return spacer;
}

// Built on Add, so the swatch joins the end of the layout. It starts without a colour from here;
// the Fonts and Colors page sets that when an item is selected.
ColorLabel* AddSwatch(QWidget* parent, QBoxLayout* layout, const char* objectName)
{
    auto* swatch = Add<ColorLabel>(parent, layout, objectName);
    swatch->setMinimumSize(SwatchSize);
    swatch->setMaximumSize(SwatchSize);
    swatch->setFrameShape(QFrame::Box);
    return swatch;
}

} // namespace

// Meant to run once on a fresh dialog, since it sets the dialog's main layout and creates all the
// children. The order inside matters: pages in menu order, buttons before the default-button loop,
// and SetTexts after the widgets exist.
void PreferencesDialogForm::Setup(QDialog* dialog)
{
    using Form = PreferencesDialogForm;
    dialog->setObjectName(QStringLiteral("PreferencesDialog"));
    dialog->resize(637, 675);
    // The starting size of 637 by 675 lies above this minimum, so the user can shrink the dialog
    // by 17 pixels in width and 195 in height.
    dialog->setMinimumSize(620, 480);

    // The outer layout holds two rows: the menu with the pages, and at the end of Setup the
    // buttons.
    verticalLayout = MakeLayout<QVBoxLayout>("verticalLayout", dialog);
    pagesLayout = AddRow(verticalLayout, "pagesLayout");
    menuListWdg = Make<QListWidget>(dialog, "menuListWdg");
    // Caps the menu, so that extra width of the dialog goes to the pages.
    menuListWdg->setMaximumWidth(130);
    // Sorting would move items by their text and break the match between a menu row and a page
    // index.
    menuListWdg->setSortingEnabled(false);
    for (int row = 0; row < PageCount; ++row) {
        auto* item = new QListWidgetItem(menuListWdg);
        // Leaves out the editable, checkable and drag flags, so a menu item can be selected and
        // nothing else.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    pagesLayout->addWidget(menuListWdg);
    // The stack has to exist before the first MakePage call, which uses it as the parent of the
    // page.
    preferencesStackedWdg = Add<QStackedWidget>(dialog, pagesLayout, "preferencesStackedWdg");
    QStackedWidget* stack = preferencesStackedWdg;

    // General
    generalPage = MakePage(stack, "generalPage", generalLayout, "generalLayout");
    mainWindowGrp = MakeGroup(generalPage, generalLayout, "mainWindowGrp", mainWindowLayout, "mainWindowLayout");
    // Each of these two rows puts a pair of boxes side by side; the three boxes added to
    // mainWindowLayout after them stand one below the other.
    mainWindowSaveRow = AddRow(mainWindowLayout, "mainWindowSaveRow");
    AddChecks(*this, mainWindowGrp, mainWindowSaveRow,
              {{&Form::saveOnExecuteChk, "saveOnExecuteChk"}, {&Form::saveOnExitChk, "saveOnExitChk"}});
    mainWindowCheckRow = AddRow(mainWindowLayout, "mainWindowCheckRow");
    AddChecks(*this, mainWindowGrp, mainWindowCheckRow,
              {{&Form::checkForModifiedFilesChk, "checkForModifiedFilesChk"},
               {&Form::overrideScriptEdChk, "overrideScriptEdChk"}});
    AddChecks(*this, mainWindowGrp, mainWindowLayout,
              {{&Form::alwaysShowEditorAndOutputOnStartupChk, "alwaysShowEditorAndOutputOnStartupChk"},
               {&Form::confirmCloseTemporaryBufferChk, "confirmCloseTemporaryBufferChk"},
               {&Form::unsavedFileDialogOnExitChk, "unsavedFileDialogOnExitChk"}});
    // The last argument asks MakeGroup for the 6 pixel top margin; groups that leave it out keep
    // the style's margin.
    tabBarGrp = MakeGroup(generalPage, generalLayout, "tabBarGrp", tabBarLayout, "tabBarLayout", true);
    tabBarShowRow = AddRow(tabBarLayout, "tabBarShowRow");
    AddChecks(*this, tabBarGrp, tabBarShowRow,
              {{&Form::showTabBarChk, "showTabBarChk"}, {&Form::showCloseButtonChk, "showCloseButtonChk"}});
    tabBarToolbarRow = AddRow(tabBarLayout, "tabBarToolbarRow");
    AddChecks(*this, tabBarGrp, tabBarToolbarRow,
              {{&Form::showTabBarMiniToolbarChk, "showTabBarMiniToolbarChk"},
               {&Form::mouseWheelChangesActiveTabChk, "mouseWheelChangesActiveTabChk"}});
    // The first column of both rows is as wide.
    showTabBarChk->setMaximumWidth(140);
    // Both boxes need the same limit, or the second column would start at different places in the
    // two rows.
    showTabBarMiniToolbarChk->setMaximumWidth(140);
    lockTabsChk = AddCheck(tabBarGrp, tabBarLayout, "lockTabsChk");
    // Added after the groups, as its place in the layout is what holds them at the top.
    generalSpacer = AddVerticalSpacer(generalLayout);

    // Keyboard
    keyboardPage = MakePage(stack, "keyboardPage", keyboardLayout, "keyboardLayout");
    keyboardCommandListWdg = Add<QListWidget>(keyboardPage, keyboardLayout, "keyboardCommandListWdg");
    assignedShortcutLabel = Add<QLabel>(keyboardPage, keyboardLayout, "assignedShortcutLabel");
    assignedShortcutLayout = AddRow(keyboardLayout, "assignedShortcutLayout");
    assignedShortcutCmb = Add<QComboBox>(keyboardPage, assignedShortcutLayout, "assignedShortcutCmb");
    // The combo box takes the width the row has to spare, while the button beside it stays near
    // its natural size.
    assignedShortcutCmb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    removeShortcutBtn = Add<QPushButton>(keyboardPage, assignedShortcutLayout, "removeShortcutBtn");
    pressShortcutKeysLabel = Add<QLabel>(keyboardPage, keyboardLayout, "pressShortcutKeysLabel");
    pressShortcutKeysLayout = AddRow(keyboardLayout, "pressShortcutKeysLayout");
    pressShortcutKeysLE = Add<KeySequenceLineEdit>(keyboardPage, pressShortcutKeysLayout, "pressShortcutKeysLE");
    assignShortcutBtn = Add<QPushButton>(keyboardPage, pressShortcutKeysLayout, "assignShortcutBtn");
    shortcutCurrentlyUsedByLabel = Add<QLabel>(keyboardPage, keyboardLayout, "shortcutCurrentlyUsedByLabel");
    shortcutCurrentlyUsedByLE = Add<QLineEdit>(keyboardPage, keyboardLayout, "shortcutCurrentlyUsedByLE");
    // Read-only still lets the text be selected and copied, but typing cannot change it.
    shortcutCurrentlyUsedByLE->setReadOnly(true);
    restoreDefaultsBtn = Add<QPushButton>(keyboardPage, keyboardLayout, "restoreDefaultsBtn");
    // Clicking or tabbing cannot move the focus to these buttons, so a press on one leaves the
    // focus where it was, for example in pressShortcutKeysLE.
    for (QPushButton* button : {removeShortcutBtn, assignShortcutBtn, restoreDefaultsBtn})
        button->setFocusPolicy(Qt::NoFocus);
    keyboardSpacer = AddVerticalSpacer(keyboardLayout);
    // The list is the one item with a stretch factor, so it gets the spare height ahead of the
    // spacer. The call works only for a widget that is already in the layout.
    keyboardLayout->setStretchFactor(keyboardCommandListWdg, 1);

    // Tabs and Spacing
    tabsSettingsPage = MakePage(stack, "tabsSettingsPage", tabsLayout, "tabsLayout");
    languageGrp = MakeGroup(tabsSettingsPage, tabsLayout, "languageGrp", languageLayout, "languageLayout", true);
    languageCombo = Add<QComboBox>(languageGrp, languageLayout, "languageCombo");
    // Three rows without text fix the indexes 0 to 2. They are added before SetTexts runs.
    languageCombo->addItems({QString(), QString(), QString()});
    useDefaultTabsChk = AddCheck(languageGrp, languageLayout, "useDefaultTabsChk");
    tabGrp = MakeGroup(tabsSettingsPage, tabsLayout, "tabGrp", tabLayout, "tabLayout", true);
    tabSizeGrid = MakeLayout<QGridLayout>("tabSizeGrid");
    // The grid joins the group's layout before its widgets are added, which gives it a parent
    // widget to work with. Its columns are the label, the spin box and a spacer that takes the
    // spare width.
    tabLayout->addLayout(tabSizeGrid);
    tabSizeLabel = Make<QLabel>(tabGrp, "tabSizeLabel");
    tabSizeGrid->addWidget(tabSizeLabel, 0, 0);
    tabSizeSpinBox = Make<QSpinBox>(tabGrp, "tabSizeSpinBox");
    // With QSpinBox's default maximum of 99 the range is 1 to 99. A tab size of 0 is thus
    // impossible to enter, and setValue(0) would end as 1.
    tabSizeSpinBox->setMinimum(1);
    tabSizeSpinBox->setValue(4);
    tabSizeGrid->addWidget(tabSizeSpinBox, 0, 1);
    tabSizeSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    // A grid takes a spacer through addItem with a cell, which is why the box layout helper
    // AddHorizontalSpacer is not used here.
    tabSizeGrid->addItem(tabSizeSpacer, 0, 2);
    replaceTabsChk = AddCheck(tabGrp, tabLayout, "replaceTabsChk");
    indentingGrp = MakeGroup(tabsSettingsPage, tabsLayout, "indentingGrp", indentingLayout, "indentingLayout", true);
    autoIndentChk = AddCheck(indentingGrp, indentingLayout, "autoIndentChk");
    tabsSpacer = AddVerticalSpacer(tabsLayout);

    // Fonts and Colors
    fontAndColorPage = MakePage(stack, "fontAndColorPage", fontAndColorLayout, "fontAndColorLayout");
    QWidget* fonts = fontAndColorPage;
    showSettingsForLabel = Add<QLabel>(fonts, fontAndColorLayout, "showSettingsForLabel");
    showSettingsForLayout = AddRow(fontAndColorLayout, "showSettingsForLayout");
    showSettingsForCombo = Add<QComboBox>(fonts, showSettingsForLayout, "showSettingsForCombo");
    // Row 0 is the code editor group and row 1 the output group in the page's code. Filling an
    // empty combo box also selects row 0, so a group is current from the start.
    showSettingsForCombo->addItems({QString(), QString()});
    useDefaultFontButton = Add<QPushButton>(fonts, showSettingsForLayout, "useDefaultFontButton");
    useDefaultFontButton->setMaximumWidth(100);
    fontLabelsLayout = AddRow(fontAndColorLayout, "fontLabelsLayout");
    fontLabel = Add<QLabel>(fonts, fontLabelsLayout, "fontLabel");
    fontSizeLabel = Add<QLabel>(fonts, fontLabelsLayout, "fontSizeLabel");
    // The label has the same limit as fontSizeCombo in the row below it, so that it stands above
    // its box while fontLabel and fontCombo share the wider part.
    fontSizeLabel->setMaximumWidth(100);
    fontLayout = AddRow(fontAndColorLayout, "fontLayout");
    fontCombo = Add<QFontComboBox>(fonts, fontLayout, "fontCombo");
    fontSizeCombo = Make<QComboBox>(fonts, "fontSizeCombo");
    // Size 6 becomes row 0, 7 row 1 and 24 row 18. The steps must stay at one point, because the
    // page code gets the size by adding 6 to the row.
    for (int size = FirstFontSize; size <= LastFontSize; ++size)
        fontSizeCombo->addItem(QString::number(size));
    fontSizeCombo->setMaximumWidth(100);
    fontLayout->addWidget(fontSizeCombo);
    fixedWidthChk = AddCheck(fonts, fontAndColorLayout, "fixedWidthChk");
    // This sets the box alone. The font filter of fontCombo is applied by
    // PreferencesDialog::SetFixedWidthFonts and by nothing in Setup.
    fixedWidthChk->setChecked(true);
    itemsLayout = AddRow(fontAndColorLayout, "itemsLayout");
    itemsListLayout = MakeLayout<QVBoxLayout>("itemsListLayout");
    // itemsLayout is a row of two columns: the list with its label on the left, the colours,
    // styles and sample on the right. Each column is attached before it is filled.
    itemsLayout->addLayout(itemsListLayout);
    displayItemsLabel = Add<QLabel>(fonts, itemsListLayout, "displayItemsLabel");
    highlightItemList = Add<QListWidget>(fonts, itemsListLayout, "highlightItemList");
    itemFormatLayout = MakeLayout<QVBoxLayout>("itemFormatLayout");
    itemsLayout->addLayout(itemFormatLayout);
    foregroundLabel = Add<QLabel>(fonts, itemFormatLayout, "foregroundLabel");
    // The page code uses the enabled state of this swatch and of backgroundColor to tell whether
    // the selected item has that brush, so the state carries meaning beyond its look.
    foregroundColor = AddSwatch(fonts, itemFormatLayout, "foregroundColor");
    backgroundLabel = Add<QLabel>(fonts, itemFormatLayout, "backgroundLabel");
    backgroundColor = AddSwatch(fonts, itemFormatLayout, "backgroundColor");
    styleLayout = AddRow(itemFormatLayout, "styleLayout");
    AddChecks(*this, fonts, styleLayout,
              {{&Form::boldChk, "boldChk"}, {&Form::italicChk, "italicChk"}, {&Form::underlineChk, "underlineChk"}});
    sampleLabel = Add<QLabel>(fonts, itemFormatLayout, "sampleLabel");
    sampleDisplayLabel = Add<QLabel>(fonts, itemFormatLayout, "sampleDisplayLabel");
    sampleDisplayLabel->setMinimumSize(40, 40);
    // The width is capped so that the sample in a large font does not widen the column at the cost
    // of the list.
    sampleDisplayLabel->setMaximumWidth(200);
    sampleDisplayLabel->setAlignment(Qt::AlignCenter);
    // A label normally paints no background of its own. Without this the background colour that
    // UpdateSample puts in the palette would not show.
    sampleDisplayLabel->setAutoFillBackground(true);
    // Keeps the right column's controls together at the top when the list beside them is taller.
    itemFormatSpacer = AddVerticalSpacer(itemFormatLayout);
    fontAndColorSpacer = AddVerticalSpacer(fontAndColorLayout);
    // This overload takes a layout and finds it only once it has been added. The factor gives the
    // spare height to the item list and its neighbour instead of the spacer below them.
    fontAndColorLayout->setStretchFactor(itemsLayout, 1);

    // Code Editor
    codeEditorPage = MakePage(stack, "codeEditorPage", codeEditorLayout, "codeEditorLayout");
    codeEditorOptionsGrp = MakeGroup(codeEditorPage, codeEditorLayout, "codeEditorOptionsGrp", codeEditorOptionsLayout,
                                     "codeEditorOptionsLayout");
    // A short name for the parent of the boxes, pointed at the output group further down. It has
    // to be the group that owns the layout passed along with it.
    QGroupBox* options = codeEditorOptionsGrp;
    AddChecks(*this, options, codeEditorOptionsLayout,
              {{&Form::codeEditorBackspaceToTabStopCB, "codeEditorBackspaceToTabStopCB"},
               {&Form::codeEditorDisplayIndentationGuidesCB, "codeEditorDisplayIndentationGuidesCB"},
               {&Form::codeEditorMouseWheelChangesFontSizeCB, "codeEditorMouseWheelChangesFontSizeCB"},
               {&Form::codeEditorLimitMatchingSelectionToWordsCB, "codeEditorLimitMatchingSelectionToWordsCB"},
               {&Form::codeEditorCodeFoldingCB, "codeEditorCodeFoldingCB"},
               {&Form::codeEditorScrollBeyondLastLineCB, "codeEditorScrollBeyondLastLineCB"}});
    // A single group stands on this page, and the spacer keeps it from being stretched over the
    // whole height.
    codeEditorSpacer = AddVerticalSpacer(codeEditorLayout);

    // Output
    outputPage = MakePage(stack, "outputPage", outputLayout, "outputLayout");
    outputBufferSizeGrp = MakeGroup(outputPage, outputLayout, "outputBufferSizeGrp", outputBufferSizeLayout,
                                    "outputBufferSizeLayout", true);
    outputBufferSizeSB = Add<QSpinBox>(outputBufferSizeGrp, outputBufferSizeLayout, "outputBufferSizeSB");
    outputBufferSizeSB->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Set before a value is loaded, because a spin box clamps to its range: 50 would become 100,
    // and with the default maximum of 99 a value of 500 would be cut to 99.
    outputBufferSizeSB->setRange(100, 99999);
    outputBufferSizeSpacer = AddHorizontalSpacer(outputBufferSizeLayout);
    outputOptionsGrp =
        MakeGroup(outputPage, outputLayout, "outputOptionsGrp", outputOptionsLayout, "outputOptionsLayout");
    // Repointed before the next table is used; otherwise the output boxes would become children of
    // the code editor's group.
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
    // The widget goes into the same group as the check box above it and, being added later,
    // follows it in the layout.
    outputHighlightingWidget = Add<OutputHighlightingWidget>(
        outputCustomHighlightingGrp, outputCustomHighlightingLayout, "outputHighlightingWidget");
    outputSpacer = AddVerticalSpacer(outputLayout);
    // The highlighting group gets the page's spare height, so outputSpacer after it takes next to
    // none while the two groups above keep their natural height.
    outputLayout->setStretchFactor(outputCustomHighlightingGrp, 1);

    // MEL
    melSettingsPage = MakePage(stack, "melSettingsPage", melLayout, "melLayout");
    melSettingsGeneralGrp = MakeGroup(melSettingsPage, melLayout, "melSettingsGeneralGrp", melSettingsGeneralLayout,
                                      "melSettingsGeneralLayout", true);
    // This and generalRows belong together as parent and layout, and both are switched to the
    // Python group later. Changing just one would put boxes in a layout of another group.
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
    AddChecks(*this, melAutoCompleteGrp, melAutoCompleteLayout,
              {{&Form::melCompleteOnUserChk, "melCompleteOnUserChk"},
               {&Form::melCompleteOnLettersChk, "melCompleteOnLettersChk"}});
    // Keeps the first box at 100 pixels or more, so the second starts at a steady distance even
    // when the first text is short. The Python page uses the same number.
    melCompleteOnUserChk->setMinimumWidth(100);
    melAutoCompleteSpacer = AddHorizontalSpacer(melAutoCompleteLayout);
    melSpacer = AddVerticalSpacer(melLayout);

    // Python
    pythonSettingsPage = MakePage(stack, "pythonSettingsPage", pythonLayout, "pythonLayout");
    pythonSettingsGeneralGrp = MakeGroup(pythonSettingsPage, pythonLayout, "pythonSettingsGeneralGrp",
                                         pythonSettingsGeneralLayout, "pythonSettingsGeneralLayout", true);
    // From here on the two short names mean the Python page's general group and its layout.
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
    // Like the MEL group, with one box more; the table order is the order in the layout.
    AddChecks(*this, pythonAutoCompleteGrp, pythonAutoCompleteLayout,
              {{&Form::pythonCompleteOnUserChk, "pythonCompleteOnUserChk"},
               {&Form::pythonCompleteOnLettersChk, "pythonCompleteOnLettersChk"},
               {&Form::pythonCompleteOnDotChk, "pythonCompleteOnDotChk"}});
    pythonCompleteOnUserChk->setMinimumWidth(100);
    // Follows the boxes, so that spare width gathers behind them and does not spread them apart.
    pythonAutoCompleteSpacer = AddHorizontalSpacer(pythonAutoCompleteLayout);
    pythonAutoCompleteOptionsGrp = MakeGroup(pythonSettingsPage, pythonLayout, "pythonAutoCompleteOptionsGrp",
                                             pythonAutoCompleteOptionsLayout, "pythonAutoCompleteOptionsLayout", true);
    AddChecks(*this, pythonAutoCompleteOptionsGrp, pythonAutoCompleteOptionsLayout,
              {{&Form::pythonIncludeKeywordsChk, "pythonIncludeKeywordsChk"},
               {&Form::pythonIncludeBuiltinsChk, "pythonIncludeBuiltinsChk"},
               {&Form::pythonNativeMayaFallbackChk, "pythonNativeMayaFallbackChk"}});
    // The first two boxes get a common minimum, which gives even columns as long as neither text
    // needs more than 120 pixels.
    pythonIncludeKeywordsChk->setMinimumWidth(120);
    pythonIncludeBuiltinsChk->setMinimumWidth(120);
    pythonAutoCompleteOptionsSpacer = AddHorizontalSpacer(pythonAutoCompleteOptionsLayout);
    pythonForcedImportsGrp = MakeGroup(pythonSettingsPage, pythonLayout, "pythonForcedImportsGrp",
                                       pythonForcedImportsLayout, "pythonForcedImportsLayout", true);
    pythonForcedImportsLE = Add<QLineEdit>(pythonForcedImportsGrp, pythonForcedImportsLayout, "pythonForcedImportsLE");
    // The last item on the page, below its four groups.
    pythonSpacer = AddVerticalSpacer(pythonLayout);

    // Pylint
    pylintPage = MakePage(stack, "Pylint", pylintLayout, "pylintLayout");
    pylintPathGroup = MakeGroup(pylintPage, pylintLayout, "pylintPathGroup", pylintPathLayout, "pylintPathLayout");
    // Stands in a group of its own ahead of the path groups, and Setup ties no other control to
    // its state.
    pylintEnabledCB = AddCheck(pylintPathGroup, pylintPathLayout, "pylintEnabledCB");
    pylintExecutablePathGroup = MakeGroup(pylintPage, pylintLayout, "pylintExecutablePathGroup",
                                          pylintExecutablePathLayout, "pylintExecutablePathLayout");
    pylintExecutablePathLE =
        Add<QLineEdit>(pylintExecutablePathGroup, pylintExecutablePathLayout, "pylintExecutablePathLE");
    // Follows the path field in the same layout, so field and button form one unit. The
    // default-button loop below covers it too, as it is made before that loop.
    pylintExecutablePathBtn =
        Add<QPushButton>(pylintExecutablePathGroup, pylintExecutablePathLayout, "pylintExecutablePathBtn");
    pylintConfigGroup =
        MakeGroup(pylintPage, pylintLayout, "pylintConfigGroup", pylintConfigLayout, "pylintConfigLayout");
    pylintConfigPathLE = Add<QLineEdit>(pylintConfigGroup, pylintConfigLayout, "pylintConfigPathLE");
    pylintConfigPathBtn = Add<QPushButton>(pylintConfigGroup, pylintConfigLayout, "pylintConfigPathBtn");
    // The third control of the configuration group, after the path field and its button.
    pylintConfigGenerateBtn = Add<QPushButton>(pylintConfigGroup, pylintConfigLayout, "pylintConfigGenerateBtn");
    pylintAdditionalPythonPathsGroup =
        MakeGroup(pylintPage, pylintLayout, "pylintAdditionalPythonPathsGroup", pylintAdditionalPythonPathsLayout,
                  "pylintAdditionalPythonPathsLayout");
    pylintAdditionalPythonPathsLE = Add<QLineEdit>(pylintAdditionalPythonPathsGroup, pylintAdditionalPythonPathsLayout,
                                                   "pylintAdditionalPythonPathsLE");
    // The last of the page's five groups, since groups appear in the order in which they are made.
    pylintOptionsGroup =
        MakeGroup(pylintPage, pylintLayout, "pylintOptionsGroup", pylintOptionsLayout, "pylintOptionsLayout");
    AddChecks(*this, pylintOptionsGroup, pylintOptionsLayout,
              {{&Form::pylintUseMinimalCheckersCB, "pylintUseMinimalCheckersCB"},
               {&Form::pylintShowErrorsCB, "pylintShowErrorsCB"}});
    pylintSpacer = AddVerticalSpacer(pylintLayout);

    // Buttons
    buttonLayout = AddRow(verticalLayout, "buttonLayout");
    // Comes first in the row and grows in width, which pushes the three buttons to the far end.
    buttonSpacer = new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum);
    buttonLayout->addItem(buttonSpacer);
    // The buttons are children of the dialog itself and not of a page, so they stay visible
    // whichever page is shown.
    applyButton = Add<QPushButton>(dialog, buttonLayout, "applyButton");
    okButton = Add<QPushButton>(dialog, buttonLayout, "okButton");
    cancelButton = Add<QPushButton>(dialog, buttonLayout, "cancelButton");

    // Return in a field must not press a button: the dialog has no default one.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        // A push button inside a dialog is auto-default unless told otherwise, so both properties
        // are cleared. findChildren searches all levels but sees just the buttons that exist by
        // now, so one made after this loop would keep the behaviour.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // Runs when the widgets, the menu items and the empty combo box rows are all in place, since
    // it works on the finished form.
    SetTexts(dialog);

    // Only the closing result is wired here: accept and reject end the dialog with their usual
    // result codes.
    QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    // Passes the menu row on as the page index, so row 3 shows fontAndColorPage. Row -1, sent when
    // the menu has no current row, names no page and changes nothing.
    QObject::connect(menuListWdg, &QListWidget::currentRowChanged, preferencesStackedWdg,
                     &QStackedWidget::setCurrentIndex);
    // Shows generalPage. The menu gets no current row from this, since the connection runs from
    // the menu to the stack and not back.
    preferencesStackedWdg->setCurrentIndex(0);
    // Row 0 is 6 points, a mere starting state: RefreshFontsAndColorsPage selects the row for the
    // stored size.
    fontSizeCombo->setCurrentIndex(0);
}
