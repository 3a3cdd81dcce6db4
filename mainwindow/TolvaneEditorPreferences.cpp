// Applying the preferences, the dialogs the window opens, the activity bar's
// choices, and the shortcuts that follow the keyboard focus while docked.
#include <QFileInfo>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/ActivityBar.h"
#include "panels/PanelGroup.h"
#include "panels/SideBar.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/HostUi.h"

void TolvaneEditor::ApplyPreferences()
{
    if (Settings.pylintPath.isEmpty()) {
        Settings.pylintEnabled = false;
    } else if (Settings.pylintEnabled && !QFileInfo::exists(Settings.pylintPath)) {
        DisplayError(QStringLiteral("Pylint path not found: %1").arg(Settings.pylintPath));
        Settings.pylintEnabled = false;
    }
    outputPanel->UpdateOutputBufferSize();
    if (Settings.overrideScriptEditorButton)
        OverrideScriptEditorButton();
    else
        RestoreScriptEditorButton();
    outputPanel->UpdateToolTips();
    activityBar->UpdateToolTips();
    sideBar->UpdateReplaceAllToolTip();
    outputPanel->UpdateTextOptions();
    for (CodeEditorGroup* group : codeEditorGroups)
        group->UpdateColors();
    outputPanel->UpdateColors();
    UpdatePylintPythonPath(Settings.pylintAdditionalImportPaths);
    for (CodeEditorGroup* group : codeEditorGroups)
        group->ApplyPreferences();
}

void TolvaneEditor::OnPreferencesModified()
{
    ApplyPreferences();
    SaveState();
}

void TolvaneEditor::OnPythonSyntaxHighlighterChanged()
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        for (int index = 0; index < group->GetCodeEditorCount(); ++index) {
            CodeEditor* editor = group->GetCodeEditor(index);
            if (editor && editor->GetLanguage() == LanguagePython)
                editor->OnPythonSyntaxHighlighterChanged();
        }
    }
}

void TolvaneEditor::OnCodeFoldingModified()
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        for (int index = 0; index < group->GetCodeEditorCount(); ++index) {
            if (CodeEditor* editor = group->GetCodeEditor(index))
                editor->OnCodeFoldingModified();
        }
    }
}

void TolvaneEditor::OnScrollBeyondLastLineModified() { ReshowCurrentCodeEditors(); }

void TolvaneEditor::ReshowCurrentCodeEditors()
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        if (CodeEditor* editor = group->GetCurrentCodeEditor()) {
            editor->hide();
            editor->show();
        }
    }
}

void TolvaneEditor::ShowPreferencesDialog(PreferencePage page) { Q_UNUSED(page); }

void TolvaneEditor::ShowInsertPathDialog() {}

void TolvaneEditor::OnActivityBarViewSelected(SideBarView view)
{
    if (Settings.sideBarVisible) {
        if (view != sideBar->CurrentView()) {
            SetSideBarView(view);
        } else {
            // A click on the shown view's button hides the side bar.
            RememberSideBarSizes();
            SetSideBarVisible(false);
        }
        return;
    }
    SetSideBarVisible(true);
    const bool searchWasActive = SearchViewActive;
    sideBar->SetView(view);
    activityBar->SetView(view);
    if (Settings.sideBarVisible && SearchViewActive != searchWasActive)
        UpdateCodeEditorsExtraSelections();
}

void TolvaneEditor::OnApplicationFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    // Docked, the window's shortcuts would take keys such as Ctrl+S from Maya
    // wherever the focus is; they exist only while the focus is inside.
    if (IsWorkspaceControlFloating()) {
        if (!shortcutsEnabled) {
            keyBindings.SetShortcutsEnabled(true);
            shortcutsEnabled = true;
        }
        return;
    }
    const bool inside = now && (now == this || IsAncestor(now->parentWidget()));
    if (shortcutsEnabled && !inside) {
        keyBindings.SetShortcutsEnabled(false);
        shortcutsEnabled = false;
    } else if (!shortcutsEnabled && inside) {
        keyBindings.SetShortcutsEnabled(true);
        shortcutsEnabled = true;
    }
}

bool TolvaneEditor::IsAncestor(QWidget* widget) const
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == this)
            return true;
    }
    return false;
}

bool TolvaneEditor::IsInSideBar(QWidget* widget) const
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == this)
            return false;
        if (widget == sideBar)
            return true;
    }
    return false;
}
