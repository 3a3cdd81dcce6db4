// Loading and applying the preferences: every check box against its setting,
// the change signals, the pylint and path rules, the font zoom rule, the Tabs
// page's copies, and OK, Apply, Cancel, Escape and the close button run in
// the dialog's own modal loop.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <maya/MCommandMessage.h>

#include "ModalDriver.h"
#include "PreferencesDialogTestSupport.h"
#include "dialogs/OutputHighlightingWidget.h"
#include "support/HostMessages.h"
#include "te2host/Recorder.h"

namespace {

using PreferencesSettingsTest = PreferencesDialogTest;

// Checks the way from Settings into the dialog's widgets and back. A test sets Settings, builds a
// dialog that reads them, changes widgets found by object name, and compares Settings after
// ApplySettings; values set after the dialog is built are not shown until a reset or a new dialog.
// BoxRows drives this for plain check boxes, while SignalLog records what an apply emits. Tests of
// how the dialog ends call exec and do their clicks from a ModalDriver, because exec does not
// return before the dialog closes.
struct BoxRow {
    const char* box;
    // A pointer to member names the field without an object, so one row can read both a fresh
    // record and the live Settings.
    bool SettingsRecord::*setting;
    // The expected default; its negation serves as the value away from the default, so both
    // directions can be tested without a second column.
    bool initial;
};

// The box name becomes a string and the setting a member pointer: ROW(lockTabsChk,
// lockTabPositions, false) gives {"lockTabsChk", &SettingsRecord::lockTabPositions, false}. A
// misspelled setting does not compile; a misspelled box shows up only when the test runs.
#define ROW(box, setting, initial)                                                                                     \
    {                                                                                                                  \
#box, &SettingsRecord::setting, initial                                                                        \
    }

// Every check box that shows a setting, with the setting's default.
const BoxRow BoxRows[] = {
    ROW(saveOnExecuteChk, saveAllOnExecute, true),
    ROW(saveOnExitChk, saveAllOnExit, true),
    ROW(checkForModifiedFilesChk, checkForModifiedFiles, true),
    ROW(overrideScriptEdChk, overrideScriptEditorButton, true),
    ROW(alwaysShowEditorAndOutputOnStartupChk, alwaysShowEditorAndOutputOnStartUp, true),
    ROW(confirmCloseTemporaryBufferChk, showConfirmDialogOnInternalBufferClose, true),
    ROW(unsavedFileDialogOnExitChk, showUnsavedFileDialogOnMayaExit, true),
    ROW(showTabBarChk, showTabBar, true),
    ROW(showCloseButtonChk, showCloseButtonOnTabs, true),
    ROW(showTabBarMiniToolbarChk, showTabBarMiniToolbar, false),
    ROW(mouseWheelChangesActiveTabChk, mouseWheelChangesActiveTab, false),
    ROW(lockTabsChk, lockTabPositions, false),
    ROW(codeEditorBackspaceToTabStopCB, codeEditorBackspaceToTabStop, true),
    ROW(codeEditorDisplayIndentationGuidesCB, codeEditorDisplayIndentationGuides, true),
    ROW(codeEditorMouseWheelChangesFontSizeCB, codeEditorMouseWheelChangesFontSize, true),
    ROW(codeEditorLimitMatchingSelectionToWordsCB, codeEditorMatchedSelectionWordsOnly, false),
    ROW(codeEditorCodeFoldingCB, codeEditorCodeFolding, true),
    ROW(codeEditorScrollBeyondLastLineCB, codeEditorScrollBeyondLastLine, false),
    ROW(outputMouseWheelChangesFontSizeCB, outputMouseWheelChangesFontSize, true),
    ROW(outputLimitMatchingSelectionToWordsCB, outputMatchedSelectionWordsOnly, false),
    ROW(outputDoubleClickSelectionIncludesDollarSignCB, outputDoubleClickIncludesDollarSign, true),
    ROW(outputDisableEchoAllCommandsOnStartupCB, outputDisableEchoAllOnStartup, false),
    ROW(outputWordWrapCB, outputWordWrapEnabled, false),
    ROW(outputForceClearHistoryCB, outputForceClearHistory, false),
    ROW(outputSyntaxHighlightingEnabledCB, outputSyntaxHighlightingEnabled, true),
    ROW(melDisplayErrorsChk, melDisplayErrors, true),
    ROW(melSmartIndentChk, melSmartIndent, true),
    ROW(melIndentToBracketChk, melIndentToParentheses, false),
    ROW(melInsertClosingParenthesesChk, melInsertClosingParentheses, true),
    ROW(melInsertClosingQuotesChk, melInsertClosingQuotes, true),
    ROW(melTrimTrailingWhiteSpacesOnSaveChk, melTrimTrailingWhiteSpacesOnSave, false),
    ROW(melEnsureNewlineAtEofOnSaveChk, melEnsureNewLineAtEofOnSave, false),
    ROW(melDoubleClickSelectionIncludesDollarSignCB, melDoubleClickIncludesDollarSign, true),
    ROW(melAutoCompleteToQuickHelpChk, melAutoCompleteToQuickHelp, true),
    ROW(melCompleteOnUserChk, melCompleteOnUser, true),
    ROW(melCompleteOnLettersChk, melCompleteOnLetters, true),
    ROW(pythonDisplayErrorsChk, pythonDisplayErrors, true),
    ROW(pythonSmartIndentChk, pythonSmartIndent, true),
    ROW(pythonIndentToBracketChk, pythonIndentToParentheses, false),
    ROW(pythonInsertClosingParenthesesChk, pythonInsertClosingParentheses, true),
    ROW(pythonInsertClosingQuotesChk, pythonInsertClosingQuotes, true),
    ROW(pythonTrimTrailingWhiteSpacesOnSaveChk, pythonTrimTrailingWhiteSpacesOnSave, false),
    ROW(pythonEnsureNewlineAtEofOnSaveChk, pythonEnsureNewLineAtEofOnSave, false),
    ROW(pythonHideCompiledFilesChk, pythonHideCompiledFiles, true),
    ROW(pythonImportPyMelChk, pythonImportPyMelOnLoad, false),
    ROW(pythonAutoCompleteToQuickHelpChk, pythonAutoCompleteToQuickHelp, true),
    ROW(pythonExecuteSelectionAdjustsForIndentChk, pythonExecuteSelectionAdjustsForIndent, true),
    ROW(pythonConfirmOverwritePythonModuleStateChk, pythonConfirmOverwriteModuleState, true),
    ROW(pythonDisableRevertModuleStateOnExecuteOnStartupChk, pythonDisableRevertModuleStateOnExecuteOnStartup, true),
    ROW(pythonLegacySyntaxHighlighterChk, pythonLegacySyntaxHighlighter, false),
    ROW(pythonCompleteOnUserChk, pythonCompleteOnUser, true),
    ROW(pythonCompleteOnLettersChk, pythonCompleteOnLetters, true),
    ROW(pythonCompleteOnDotChk, pythonCompleteOnDot, true),
    ROW(pythonIncludeKeywordsChk, pythonIncludeKeywords, true),
    ROW(pythonIncludeBuiltinsChk, pythonIncludeBuiltins, true),
    ROW(pythonNativeMayaFallbackChk, pythonNativeMayaAutoCompleteFallback, false),
    ROW(pylintEnabledCB, pylintEnabled, false),
    ROW(pylintUseMinimalCheckersCB, pylintUseMinimalCheckers, true),
    ROW(pylintShowErrorsCB, pylintShowErrors, false),
};

#undef ROW

// The boxes of the dialog that edit the dialog's own copies, not a setting.
const QStringList CopyBoxes = {"useDefaultTabsChk", "replaceTabsChk", "autoIndentChk", "fixedWidthChk",
                               "boldChk",           "italicChk",      "underlineChk"};

// The order in which the dialog's signals arrived.
class SignalLog {
public:
    // The connections capture this log but end with the dialog, so the log must stay alive, and in
    // place, for as long as the dialog may emit.
    explicit SignalLog(PreferencesDialog& dialog)
    {
        Record(dialog, &PreferencesDialog::Modified, "Modified");
        Record(dialog, &PreferencesDialog::WorkspaceModified, "WorkspaceModified");
        Record(dialog, &PreferencesDialog::PythonSyntaxHighlighterChanged, "PythonSyntaxHighlighterChanged");
        Record(dialog, &PreferencesDialog::CodeFoldingModified, "CodeFoldingModified");
        Record(dialog, &PreferencesDialog::ScrollBeyondLastLineModified, "ScrollBeyondLastLineModified");
    }
    // Hands over the names and leaves the list empty, so the next call reports just what arrived
    // in between.
    QStringList Take() { return std::exchange(names, {}); }

private:
    // The signals have no parameters, so one member pointer type fits them all. Names are appended
    // as signals arrive; the order of the connections has no influence.
    void Record(PreferencesDialog& dialog, void (PreferencesDialog::*signal)(), const char* name)
    {
        QObject::connect(&dialog, signal, &dialog, [this, name] { names.append(QLatin1String(name)); });
    }
    QStringList names;
};

// Hits the middle of the widget, which suits push buttons; check boxes that need a real click go
// through ClickBox.
void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

} // namespace

TEST_F(PreferencesSettingsTest, EveryBoxShowsAndStoresItsSetting)
{
    // A fresh record, not the live Settings, is the measure for the table's defaults.
    const SettingsRecord defaults;
    for (const BoxRow& row : BoxRows)
        EXPECT_EQ(defaults.*row.setting, row.initial) << row.box;

    // Every box of the dialog is in the table or edits a copy.
    Open();
    QStringList boxes;
    // The search is recursive, so boxes on pages that are not showing are found too. A new check
    // box fails this test until it gets a row or is named in CopyBoxes.
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
        if (!CopyBoxes.contains(box->objectName()))
            boxes.append(box->objectName());
    }
    QStringList listed;
    for (const BoxRow& row : BoxRows)
        listed.append(QLatin1String(row.box));
    // The widget tree and the table have their own orders, so both are sorted. The comparison then
    // finds a box without a row, a row without a box and a row listed twice.
    boxes.sort();
    listed.sort();
    EXPECT_EQ(boxes, listed);

    // Setting to box on reset: every setting away from its default.
    for (const BoxRow& row : BoxRows)
        Settings.*row.setting = !row.initial;
    // The flipped record has pylint enabled, a state an apply accepts only together with a path.
    Settings.pylintPath = QStringLiteral("/usr/bin/pylint");
    // The dialog opened above was filled before the flip, so a new one has to read the changed
    // settings.
    Open();
    for (const BoxRow& row : BoxRows)
        EXPECT_EQ(Box(row.box)->isChecked(), !row.initial) << row.box;

    // Box to setting on apply: every box back to its default.
    for (const BoxRow& row : BoxRows)
        Box(row.box)->setChecked(row.initial);
    // setChecked changes the box alone. Since each setting was away from its default, one that
    // this call failed to write would show below.
    dialog->ApplySettings();
    for (const BoxRow& row : BoxRows)
        EXPECT_EQ(Settings.*row.setting, row.initial) << row.box;
}

TEST_F(PreferencesSettingsTest, ChangeSignalsFollowModifiedOnlyWhenTheirBoxChanged)
{
    // Listed in the order in which the signals are expected when all the boxes change together.
    const std::pair<const char*, const char*> rows[] = {
        {"pythonHideCompiledFilesChk", "WorkspaceModified"},
        {"pythonLegacySyntaxHighlighterChk", "PythonSyntaxHighlighterChanged"},
        {"codeEditorCodeFoldingCB", "CodeFoldingModified"},
        {"codeEditorScrollBeyondLastLineCB", "ScrollBeyondLastLineModified"},
    };
    for (const auto& [box, signal] : rows) {
        Open();
        SignalLog log(*dialog);
        Box(box)->toggle();
        dialog->ApplySettings();
        EXPECT_EQ(log.Take(), QStringList({"Modified", signal})) << box;
        // Nothing was toggled since the last apply, so the box equals its setting and its own
        // signal stays away. Modified is still sent.
        dialog->ApplySettings();
        EXPECT_EQ(log.Take(), QStringList({"Modified"})) << box;
    }

    // All four at once come in their declared order.
    Open();
    SignalLog log(*dialog);
    // The loop above stored each of these settings inverted, so toggling now turns them back,
    // which counts as a change just as well. One apply then has to report all four.
    for (const auto& row : rows)
        Box(row.first)->toggle();
    dialog->ApplySettings();
    EXPECT_EQ(log.Take(), QStringList({"Modified", "WorkspaceModified", "PythonSyntaxHighlighterChanged",
                                       "CodeFoldingModified", "ScrollBeyondLastLineModified"}));
}

// OK is accepted first and applied second, all inside exec; a later OK
// writes again what Apply wrote and reports it again.
TEST_F(PreferencesSettingsTest, OkAcceptsThenAppliesBeforeExecReturns)
{
    // Built directly and not with Open, which would show it outside the modal loop; here exec does
    // the showing.
    PreferencesDialog d(&bindings, nullptr);
    SignalLog log(d);
    std::vector<bool> visibleAtModified;
    // Visibility tells whether Modified came before or after the dialog was closed.
    QObject::connect(&d, &PreferencesDialog::Modified, &d, [&] { visibleAtModified.push_back(d.isVisible()); });
    // Has to exist before exec is called, as the calling code is blocked until the OK click in
    // here ends the loop.
    ModalDriver<PreferencesDialog> driver([&](PreferencesDialog* shown) {
        shown->findChild<QCheckBox*>(QStringLiteral("lockTabsChk"))->setChecked(true);
        Click(shown->findChild<QPushButton*>(QStringLiteral("applyButton")));
        EXPECT_TRUE(Settings.lockTabPositions);
        // The box is still ticked and looks unchanged since Apply. The setting is true again at
        // the end only if OK writes without regard to that.
        Settings.lockTabPositions = false; // changed behind the dialog
        Click(shown->findChild<QPushButton*>(QStringLiteral("okButton")));
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    // Without this check, a driver that never ran its steps could go unnoticed.
    EXPECT_TRUE(driver.Ran());
    EXPECT_TRUE(Settings.lockTabPositions);
    EXPECT_EQ(log.Take(), QStringList({"Modified", "Modified"}));
    // The first entry is Apply, with the dialog still open; the second is OK, where accepting has
    // already hidden it.
    EXPECT_EQ(visibleAtModified, std::vector<bool>({true, false}));
}

TEST_F(PreferencesSettingsTest, CancelEscapeAndCloseWriteNothing)
{
    // std::function gives the three lambdas one type, so they fit in one array.
    const std::pair<const char*, std::function<void(PreferencesDialog*)>> endings[] = {
        {"Cancel", [](PreferencesDialog* d) { Click(d->findChild<QPushButton*>(QStringLiteral("cancelButton"))); }},
        {"Escape", [](PreferencesDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"close button", [](PreferencesDialog* d) { d->close(); }},
    };
    for (const auto& [name, end] : endings) {
        const SettingsRecord before = Settings;
        const int rulesBefore = OutputHighlightRules.size();
        PreferencesDialog d(&bindings, nullptr);
        QSignalSpy modified(&d, &PreferencesDialog::Modified);
        // A structured binding cannot be captured by its plain name before C++20, so the capture
        // makes a reference of its own.
        ModalDriver<PreferencesDialog> driver([&end = end](PreferencesDialog* shown) {
            // A flag, a number and a text are edited before the ending runs, so there is something
            // unsaved of each kind to be thrown away.
            shown->findChild<QCheckBox*>(QStringLiteral("showTabBarChk"))->setChecked(false);
            shown->findChild<QSpinBox*>(QStringLiteral("outputBufferSizeSB"))->setValue(500);
            shown->findChild<QLineEdit*>(QStringLiteral("pythonForcedImportsLE"))->setText(QStringLiteral("os"));
            end(shown);
        });
        // Escape and close both end in QDialog's reject, so they give the same result as the
        // Cancel button.
        EXPECT_EQ(d.exec(), QDialog::Rejected) << name;
        EXPECT_TRUE(driver.Ran()) << name;
        EXPECT_EQ(modified.count(), 0) << name;
        EXPECT_EQ(Settings.showTabBar, before.showTabBar) << name;
        EXPECT_EQ(Settings.outputBufferSize, before.outputBufferSize) << name;
        EXPECT_EQ(Settings.pythonForcedImports, before.pythonForcedImports) << name;
        EXPECT_EQ(OutputHighlightRules.size(), rulesBefore) << name;
    }
}

TEST_F(PreferencesSettingsTest, PylintNeedsAPathToBeEnabled)
{
    Settings.pylintEnabled = true;
    Settings.pylintPath = QStringLiteral("/usr/bin/pylint");
    Open();
    EXPECT_TRUE(Box("pylintEnabledCB")->isChecked());
    // The box stays ticked while its path goes away, which is the combination the apply has to
    // turn down.
    Find<QLineEdit>("pylintExecutablePathLE")->clear();
    // Messages from opening the dialog are dropped, so the list below holds those of the apply
    // alone.
    te2host::ClearRecordedMessages();
    dialog->ApplySettings();
    EXPECT_FALSE(Settings.pylintEnabled);
    EXPECT_TRUE(Settings.pylintPath.isEmpty());
    // Only the stored value is turned off. The tick remains, so giving a path further down enables
    // pylint without another click.
    EXPECT_TRUE(Box("pylintEnabledCB")->isChecked());
    // Not without a word.
    EXPECT_EQ(te2test::MessageTexts(MCommandMessage::kWarning),
              std::vector<std::string>{"[TolvaneEditor2] Pylint is enabled but its path is not set"});
    te2host::ClearRecordedMessages();

    Find<QLineEdit>("pylintExecutablePathLE")->setText(QStringLiteral("/opt/pylint"));
    Find<QLineEdit>("pylintConfigPathLE")->setText(QStringLiteral("/home/u/pylintrc"));
    dialog->ApplySettings();
    EXPECT_TRUE(Settings.pylintEnabled);
    EXPECT_EQ(Settings.pylintPath, "/opt/pylint");
    EXPECT_EQ(Settings.pylintConfigPath, "/home/u/pylintrc");
    EXPECT_TRUE(te2test::MessageTexts(MCommandMessage::kWarning).empty());
}

TEST_F(PreferencesSettingsTest, TrailingSemicolonsOfAdditionalPathsAreTrimmed)
{
    // The whole run of semicolons at the end goes, so "/a;/b;;" becomes "/a;/b" and ";;;" becomes
    // empty. A doubled one in the middle is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"/a;/b;;", "/a;/b"}, {";", ""}, {";;;", ""}, {"/a;;/b", "/a;;/b"}, {"", ""},
    };
    Open();
    auto* field = Find<QLineEdit>("pylintAdditionalPythonPathsLE");
    for (const auto& [typed, stored] : cases) {
        field->setText(QString::fromLatin1(typed));
        dialog->ApplySettings();
        EXPECT_EQ(Settings.pylintAdditionalImportPaths, stored) << typed;
        // The trimmed text is also put back into the field, so what is shown and what is stored
        // agree after an apply.
        EXPECT_EQ(field->text(), stored) << typed;
    }
    // A text without one is not set again: the cursor stays where it was.
    field->setText(QStringLiteral("/a;/b"));
    // setText leaves the cursor at the end, here 5. If the apply set the same text again, position
    // 2 would be lost.
    field->setCursorPosition(2);
    dialog->ApplySettings();
    EXPECT_EQ(field->cursorPosition(), 2);
}

TEST_F(PreferencesSettingsTest, TextFieldsAndBufferSize)
{
    Settings.pythonForcedImports = QStringLiteral("import os");
    Settings.pylintConfigPath = QStringLiteral("/cfg/pylintrc");
    Settings.pylintAdditionalImportPaths = QStringLiteral("/lib");
    Settings.outputBufferSize = 50; // below what the box offers
    Open();
    EXPECT_EQ(Find<QLineEdit>("pythonForcedImportsLE")->text(), "import os");
    EXPECT_EQ(Find<QLineEdit>("pylintConfigPathLE")->text(), "/cfg/pylintrc");
    EXPECT_EQ(Find<QLineEdit>("pylintAdditionalPythonPathsLE")->text(), "/lib");
    // A spin box pulls a value below its minimum up to it, so 50 is shown as 100.
    EXPECT_EQ(Find<QSpinBox>("outputBufferSizeSB")->value(), 100);
    Find<QLineEdit>("pythonForcedImportsLE")->setText(QStringLiteral("import sys"));
    dialog->ApplySettings();
    // The raised value is written back, so opening and applying changes such a setting even if
    // nobody touched the box.
    EXPECT_EQ(Settings.outputBufferSize, 100);
    EXPECT_EQ(Settings.pythonForcedImports, "import sys");
}

// A new size or family starts that editor's zoom again; nothing else does.
TEST_F(PreferencesSettingsTest, FontChangeResetsOnlyItsZoom)
{
    Settings.codeEditorFont = QFont(QStringLiteral("DejaVu Sans Mono"), 9);
    Settings.outputFont = QFont(QStringLiteral("DejaVu Sans Mono"), 9);
    // Both zooms start away from 0 and differ from each other, so a reset can be told from a kept
    // value and the two cannot be mixed up.
    Settings.codeEditorZoom = 3;
    Settings.outputZoom = 2;
    Open();
    // An apply without a font change must leave both zooms alone, although it writes the settings
    // again.
    dialog->ApplySettings();
    EXPECT_EQ(Settings.codeEditorZoom, 3);
    EXPECT_EQ(Settings.outputZoom, 2);

    dialog->SetCurrentPage(PageFontsAndColors);
    // Index 10 - 6 = 4 is the entry for 10 points. No item is picked first, so the size goes to
    // the one selected at the start, which the checks show to be the code editor's font.
    Find<QComboBox>("fontSizeCombo")->setCurrentIndex(10 - 6);
    dialog->ApplySettings();
    EXPECT_EQ(Settings.codeEditorFont.pointSize(), 10);
    EXPECT_EQ(Settings.codeEditorZoom, 0);
    EXPECT_EQ(Settings.outputZoom, 2);
    EXPECT_EQ(Settings.outputFont.pointSize(), 9);
}

TEST_F(PreferencesSettingsTest, TabsPageKeepsOneCopyPerLanguage)
{
    // The sizes 4, 2 and 8 differ, so a value shown for the wrong language is noticed at once.
    Settings.tabsSizeDefault = 4;
    Settings.tabsUseDefaultsMel = false;
    Settings.tabsSizeMel = 2;
    Settings.tabsInsertSpacesMel = false;
    Settings.tabsUseDefaultsPython = false;
    Settings.tabsSizePython = 8;
    Settings.tabsAutoIndentPython = false;
    Open();
    dialog->SetCurrentPage(PageTabsAndSpacing);
    auto* language = Find<QComboBox>("languageCombo");
    auto* size = Find<QSpinBox>("tabSizeSpinBox");
    QCheckBox* useDefault = Box("useDefaultTabsChk");
    QCheckBox* replace = Box("replaceTabsChk");
    QCheckBox* indent = Box("autoIndentChk");

    // The defaults themselves, at index 0, have nothing to fall back on, so the box is not offered
    // there.
    EXPECT_FALSE(useDefault->isVisible());
    EXPECT_EQ(size->value(), 4);
    language->setCurrentIndex(1);
    EXPECT_TRUE(useDefault->isVisible());
    EXPECT_FALSE(useDefault->isChecked());
    EXPECT_EQ(size->value(), 2);
    EXPECT_FALSE(replace->isChecked());
    // Edits the copy of index 1. The switch that follows has to keep this 3 before it loads the 8
    // of index 2 into the same spin box.
    size->setValue(3);
    language->setCurrentIndex(2);
    EXPECT_EQ(size->value(), 8);
    EXPECT_TRUE(replace->isChecked());
    EXPECT_FALSE(indent->isChecked());
    ClickBox(indent);
    language->setCurrentIndex(1);
    EXPECT_EQ(size->value(), 3);
    language->setCurrentIndex(0);
    EXPECT_EQ(size->value(), 4);

    // Switching itself stored nothing into the settings.
    EXPECT_EQ(Settings.tabsSizeMel, 2);
    // The defaults are showing now, so the edits of the other two languages are stored only if the
    // apply writes all the copies, not just the visible one.
    dialog->ApplySettings();
    EXPECT_EQ(Settings.tabsSizeDefault, 4);
    EXPECT_EQ(Settings.tabsSizeMel, 3);
    EXPECT_FALSE(Settings.tabsInsertSpacesMel);
    EXPECT_EQ(Settings.tabsSizePython, 8);
    EXPECT_TRUE(Settings.tabsAutoIndentPython);
}

// A language on the defaults hides its groups but keeps and writes its values.
TEST_F(PreferencesSettingsTest, UseDefaultHidesTheGroupsAndIsWrittenOnlyOnApply)
{
    Settings.tabsUseDefaultsMel = false;
    Settings.tabsSizeMel = 2;
    Open();
    dialog->SetCurrentPage(PageTabsAndSpacing);
    Find<QComboBox>("languageCombo")->setCurrentIndex(1);
    QWidget* tabGroup = Find("tabGrp");
    QWidget* indentGroup = Find("indentingGrp");
    EXPECT_TRUE(tabGroup->isVisible());
    // The groups vanish with the click, while the setting stays false until the apply.
    ClickBox(Box("useDefaultTabsChk"));
    EXPECT_FALSE(tabGroup->isVisible());
    EXPECT_FALSE(indentGroup->isVisible());
    EXPECT_FALSE(Settings.tabsUseDefaultsMel);
    dialog->ApplySettings();
    EXPECT_TRUE(Settings.tabsUseDefaultsMel);
    // The size survives although its group is hidden, so it is still there if the language leaves
    // the defaults again.
    EXPECT_EQ(Settings.tabsSizeMel, 2);
}

TEST_F(PreferencesSettingsTest, UseDefaultThenCancelLeavesTheSetting)
{
    // Starts ticked, so the click in the loop clears the box. The cancelled dialog takes that
    // change away with it, because it was made to the dialog's copy.
    Settings.tabsUseDefaultsMel = true;
    PreferencesDialog d(&bindings, nullptr);
    ModalDriver<PreferencesDialog> driver([](PreferencesDialog* shown) {
        shown->SetCurrentPage(PageTabsAndSpacing);
        shown->findChild<QComboBox*>(QStringLiteral("languageCombo"))->setCurrentIndex(1);
        ClickBox(shown->findChild<QCheckBox*>(QStringLiteral("useDefaultTabsChk")));
        Click(shown->findChild<QPushButton*>(QStringLiteral("cancelButton")));
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_TRUE(driver.Ran());
    EXPECT_TRUE(Settings.tabsUseDefaultsMel);
}

// The rule editor's copy reaches the live rules on apply, and a reset takes
// the live rules again.
TEST_F(PreferencesSettingsTest, HighlightRulesOnResetAndApply)
{
    OutputHighlightRules = DefaultOutputHighlightRules();
    const int count = OutputHighlightRules.size();
    // Stops the test here when there are no rules, as the code below takes the first list entry
    // and the first rule by index.
    ASSERT_GT(count, 0);
    Open();
    // Searched inside the rule editor and not in the whole dialog, which has another list for its
    // pages.
    auto* list = Find<OutputHighlightingWidget>("outputHighlightingWidget")->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), count);
    list->item(0)->setCheckState(list->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    // Read after the tick was flipped but before the apply. With a live rule still enabled this
    // gives false, the value the apply must store; had the flip reached the live rule at once, it
    // would give the opposite and the check after the apply would fail.
    const bool edited = !OutputHighlightRules[0].enabled;
    EXPECT_NE(OutputHighlightRules[0].enabled, edited);
    dialog->ApplySettings();
    EXPECT_EQ(OutputHighlightRules[0].enabled, edited);

    // Changes the live rules behind the open dialog. The list keeps its old length until
    // ResetSettings reads them again, and then shows one entry less.
    OutputHighlightRules.removeLast();
    dialog->ResetSettings();
    EXPECT_EQ(list->count(), count - 1);
}
