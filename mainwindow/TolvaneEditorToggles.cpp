// Font sizes, whitespace and word wrap over all editors, and the Output
// menu's switches with their check marks.
#include <QAction>
#include <QApplication>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/OutputTextEdit.h"
#include "panels/PanelGroup.h"
#include "plugin/bridge/HostBridge.h"

// Applies view settings shared by the editors or the output, and keeps the menu's check marks in
// step. A zoom, whitespace or wrap command changes a value in Settings and then has all groups, or
// the output panel, update from it, so split groups don't drift apart. The general size commands
// first ask which widget has the focus. Check marks work in two directions: some switches take the
// action's mark as the new value, while the suppress switches flip the setting and set the marks
// from it.
void TolvaneEditor::UpdateCodeEditorsExtraSelections()
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        // Only the tab in front of each group is refreshed; a group with no current editor is
        // skipped.
        if (CodeEditor* editor = group->GetCurrentCodeEditor())
            editor->UpdateExtraSelections();
    }
}

void TolvaneEditor::UpdateCodeEditorFonts()
{
    for (CodeEditorGroup* group : codeEditorGroups)
        group->UpdateFonts();
}

void TolvaneEditor::UpdateCodeEditorTextOptions()
{
    for (CodeEditorGroup* group : codeEditorGroups)
        group->UpdateTextOptions();
}

namespace {

// The kind of widget the focus-dependent font commands act on.
enum class FontTarget { None, CodeEditors, Output };

FontTarget FocusedFontTarget()
{
    // The focused widget itself has to be the editor or the output, as parents aren't searched.
    // With the focus elsewhere, or nowhere, the result is None and the size commands do nothing.
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<CodeEditor*>(focus))
        return FontTarget::CodeEditors;
    if (qobject_cast<OutputTextEdit*>(focus))
        return FontTarget::Output;
    return FontTarget::None;
}

} // namespace

void TolvaneEditor::IncreaseFontSize()
{
    switch (FocusedFontTarget()) {
    case FontTarget::CodeEditors:
        IncreaseCodeEditorFontSize();
        break;
    case FontTarget::Output:
        IncreaseOutputFontSize();
        break;
    case FontTarget::None:
        break;
    }
}

void TolvaneEditor::DecreaseFontSize()
{
    switch (FocusedFontTarget()) {
    case FontTarget::CodeEditors:
        DecreaseCodeEditorFontSize();
        break;
    case FontTarget::Output:
        DecreaseOutputFontSize();
        break;
    case FontTarget::None:
        break;
    }
}

void TolvaneEditor::ResetFontSize()
{
    switch (FocusedFontTarget()) {
    case FontTarget::CodeEditors:
        // The zoom is an offset from the normal size, so going from 3 to 0 undoes three increases
        // at once. It is shared: the focus is in one editor, but all of them change.
        Settings.codeEditorZoom = 0;
        UpdateCodeEditorFonts();
        break;
    case FontTarget::Output:
        Settings.outputZoom = 0;
        outputPanel->UpdateFont();
        break;
    case FontTarget::None:
        break;
    }
}

// The editors and the output clamp the size and write the clamped zoom back,
// so a decrease after many increases shrinks the font at once.
void TolvaneEditor::IncreaseCodeEditorFontSize()
{
    ++Settings.codeEditorZoom;
    UpdateCodeEditorFonts();
}

void TolvaneEditor::DecreaseCodeEditorFontSize()
{
    --Settings.codeEditorZoom;
    UpdateCodeEditorFonts();
}

void TolvaneEditor::IncreaseOutputFontSize()
{
    ++Settings.outputZoom;
    outputPanel->UpdateFont();
}

void TolvaneEditor::DecreaseOutputFontSize()
{
    --Settings.outputZoom;
    outputPanel->UpdateFont();
}

void TolvaneEditor::ToggleRenderWhitespace()
{
    Settings.renderWhitespace = !Settings.renderWhitespace;
    UpdateCodeEditorTextOptions();
}

void TolvaneEditor::ToggleWordWrap()
{
    Settings.wordWrapEnabled = !Settings.wordWrapEnabled;
    UpdateCodeEditorTextOptions();
    // Wrapping changes how many rows the text takes up, and the scroll range past the last line
    // depends on that.
    if (Settings.codeEditorScrollBeyondLastLine)
        ReshowCurrentCodeEditors();
}

void TolvaneEditor::ToggleEchoAllCommands()
{
    // The mark is the new value here, so the action must have flipped it before this runs.
    outputPanel->SetEchoAllCommands(toggleEchoAllCommandsAction->isChecked());
}

// Reads the state back instead of flipping the mark, because UpdateOutputVerbosity can turn
// echoing on too.
void TolvaneEditor::OnEchoAllCommandsChanged() { toggleEchoAllCommandsAction->setChecked(IsEchoAllEnabled()); }

void TolvaneEditor::UpdateOutputVerbosity()
{
    // One slot serves three actions and tells them apart by sender, so it has to be reached
    // through a signal.
    QObject* action = sender();
    if (action == echoAllAction)
        outputPanel->SetEchoAllCommands(true);
    else if (action == normalAction)
        outputPanel->SetOutputTypeNormal();
    else if (action == minimalAction)
        outputPanel->SetOutputTypeMinimal();
}

void TolvaneEditor::ToggleLineNumbersInErrors()
{
    SetLineNumbersInErrorsEnabled(toggleLineNumbersInErrorsAction->isChecked());
}

void TolvaneEditor::ToggleShowStackTrace() { SetShowStackTraceEnabled(toggleShowStackTraceAction->isChecked()); }

void TolvaneEditor::ToggleSuppressStackWindow()
{
    Settings.suppressStackWindow = toggleSuppressStackWindowAction->isChecked();
    SetSuppressStackWindow(Settings.suppressStackWindow);
}

void TolvaneEditor::ToggleSuppressOutputBySender()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    // The setting members are references, so flipping one through this const table changes
    // Settings itself. A click on the info switch turns outputSuppressInfo from false to true; a
    // sender that matches no row flips nothing.
    const struct {
        QAction* action;
        bool& setting;
    } suppressions[] = {
        {toggleSuppressInfoAction, Settings.outputSuppressInfo},
        {toggleSuppressWarningsAction, Settings.outputSuppressWarnings},
        {toggleSuppressErrorsAction, Settings.outputSuppressErrors},
        {toggleSuppressResultAction, Settings.outputSuppressResults},
    };
    for (const auto& suppression : suppressions) {
        if (suppression.action == action) {
            suppression.setting = !suppression.setting;
            break;
        }
    }
    outputPanel->UpdateBlockVisibility();
    UpdateOutputActions();
}

void TolvaneEditor::UpdateOutputActions()
{
    toggleSuppressInfoAction->setChecked(Settings.outputSuppressInfo);
    toggleSuppressWarningsAction->setChecked(Settings.outputSuppressWarnings);
    toggleSuppressErrorsAction->setChecked(Settings.outputSuppressErrors);
    toggleSuppressResultAction->setChecked(Settings.outputSuppressResults);
}

void TolvaneEditor::UpdateOutputBlockVisiblity()
{
    outputPanel->UpdateBlockVisibility();
    UpdateOutputActions();
}

// The mark is left to OnWriteOutputToFileUpdated, which sets it from the state it is given.
void TolvaneEditor::ToggleWriteOutputToFile() { outputPanel->ToggleWriteToFile(); }

void TolvaneEditor::OnWriteOutputToFileUpdated(bool enabled) { toggleWriteOutputToFileAction->setChecked(enabled); }
