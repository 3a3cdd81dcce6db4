// The side bar, the status bar and the workspace control's label follow the
// active editor.
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorSharedState.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/SideBar.h"
#include "plugin/bridge/HostUi.h"

// Brings the side bar, the status bar and the workspace control's label in line with whichever
// editor is active. OnActiveCodeEditorChanged runs the whole refresh, but the update methods it
// calls can also run alone: each looks up the active editor afresh and relies on no other having
// run. Without an editor they fall back to empty messages, zero counts, plain text and the bare
// program name. The overwrite mode is different, one shared flag passed to the status bar and to
// every group.
void TolvaneEditor::OnActiveCodeEditorChanged()
{
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    if (group)
        sideBar->SelectOpenEditor(Settings.activeTabViewIndex, group->GetCurrentIndex());
    sideBar->SaveOutlineState();
    if (group)
        group->ParseCurrentCodeEditor();
    UpdateInterpreter();
    UpdateCursorPosition();
    UpdateWindowTitle();
    UpdateStatusBarInfo();
}

void TolvaneEditor::UpdateCursorPosition()
{
    CodeEditor* editor = GetActiveCodeEditor();
    if (!editor) {
        statusBar->SetCurrentLineMessage(QString());
        statusBar->SetCursorInfo(0, 0, 0);
        return;
    }
    int line = 0;
    int column = 0;
    int selectionLength = 0;
    editor->GetCursorInfo(line, column, selectionLength);
    statusBar->SetCurrentLineMessage(editor->GetCurrentLineMessage());
    statusBar->SetCursorInfo(line, column, selectionLength);
}

void TolvaneEditor::UpdateInterpreter()
{
    CodeEditor* editor = GetActiveCodeEditor();
    statusBar->SetInterpreter(editor ? static_cast<CodeEditorLanguage>(editor->GetLanguage()) : LanguageText);
}

void TolvaneEditor::UpdateStatusBarInfo()
{
    CodeEditor* editor = GetActiveCodeEditor();
    if (!editor) {
        statusBar->SetErrorWarningCount(0, 0);
        statusBar->SetCurrentLineMessage(QString());
        return;
    }
    statusBar->SetErrorWarningCount(editor->GetErrorCount(), editor->GetWarningCount());
    // Set here as well as in UpdateCursorPosition, so a call to this method alone also renews the
    // message while the cursor stays put.
    statusBar->SetCurrentLineMessage(editor->GetCurrentLineMessage());
}

void TolvaneEditor::UpdateOverwriteMode()
{
    statusBar->SetOverwriteMode(OverwriteModeEnabled);
    for (CodeEditorGroup* group : codeEditorGroups)
        group->UpdateOverwriteMode();
}

void TolvaneEditor::UpdateWindowTitle()
{
    // With main.cpp active the label reads "main.cpp - Tolvane Editor 2"; without an editor the
    // prefix is left out.
    QString title;
    if (CodeEditor* editor = GetActiveCodeEditor())
        title = editor->GetName() + QStringLiteral(" - ");
    title += QStringLiteral("Tolvane Editor 2");
    SetWorkspaceControlLabel(title);
}
