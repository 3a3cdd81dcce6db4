// Applying the preferences, the dialogs the window opens, the activity bar's
// choices, and the shortcuts that follow the keyboard focus while docked.
#include <QApplication>
#include <QFileInfo>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/InsertPathDialog.h"
#include "dialogs/PreferencesDialog.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"
#include "mainwindow/WindowPrompts.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/ActivityBar.h"
#include "panels/PanelGroup.h"
#include "panels/SideBar.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/HostUi.h"

// Carries changed settings to the parts of the window that use them, and runs the dialogs that
// change them. The preferences dialog emits signals while it is open; their slots reapply the
// settings, save them, or refresh just the editors concerned. Settings is the shared state
// throughout: code here reads it, and corrects it where a value cannot be used. The remaining
// methods respond to activity bar clicks and to focus changes, using parent-chain walks to tell
// whether a widget lies inside the window.
void TolvaneEditor::ApplyPreferences()
{
    if (Settings.pylintPath.isEmpty()) {
        SetPylintEnabled(Settings.pylintEnabled);
    } else if (Settings.pylintEnabled && !QFileInfo::exists(Settings.pylintPath)) {
        DisplayError(QStringLiteral("Pylint path not found: %1").arg(Settings.pylintPath));
        // Turning the setting off also keeps the same error from being shown again at the next
        // apply.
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
    ApplyForcedImports();
    for (CodeEditorGroup* group : codeEditorGroups)
        group->ApplyPreferences();
}

// Saving comes second because applying can itself change a setting, as it does when the pylint
// path is missing.
void TolvaneEditor::OnPreferencesModified()
{
    ApplyPreferences();
    SaveState();
}

// Goes through the tabs behind the current one too, so that they do not keep the old highlighter,
// and skips editors in other languages.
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

// Hiding and showing makes an editor go through its show handling again. Just the current editor
// of each group needs this; a tab behind it is shown anew when it is selected.
void TolvaneEditor::ReshowCurrentCodeEditors()
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        if (CodeEditor* editor = group->GetCurrentCodeEditor()) {
            editor->hide();
            editor->show();
        }
    }
}

namespace {

// The page the dialog showed when it was last closed.
PreferencePage lastPreferencePage = PageLastUsed;

} // namespace

// PageLastUsed asks for the page remembered from the previous dialog. Before the first one closes,
// the remembered value is PageLastUsed itself, and the dialog then stays on its own starting page.
void TolvaneEditor::ShowPreferencesDialog(PreferencePage page)
{
    if (page == PageLastUsed)
        page = lastPreferencePage;
    PreferencesDialog dialog(&keyBindings, this);
    connect(&dialog, SIGNAL(Modified()), this, SLOT(OnPreferencesModified()));
    connect(&dialog, SIGNAL(PythonSyntaxHighlighterChanged()), this, SLOT(OnPythonSyntaxHighlighterChanged()));
    connect(&dialog, SIGNAL(WorkspaceModified()), this, SLOT(RefreshWorkspace()));
    connect(&dialog, SIGNAL(CodeFoldingModified()), this, SLOT(OnCodeFoldingModified()));
    connect(&dialog, SIGNAL(ScrollBeyondLastLineModified()), this, SLOT(OnScrollBeyondLastLineModified()));
    const QSize minimum = dialog.minimumSize();
    dialog.setMinimumSize(ScaledPixels(minimum.width()), ScaledPixels(minimum.height()));
    dialog.ResetSettings();
    if (page != PageLastUsed)
        dialog.SetCurrentPage(page);
    Prompts().RunDialog(&dialog);
    // Read after the dialog has closed but while the object still exists, and kept however it was
    // closed.
    lastPreferencePage = dialog.CurrentPage();
}

void TolvaneEditor::ShowInsertPathDialog()
{
    // Taken before the dialog opens, since the dialog will have the focus afterwards. If the focus
    // is not in a code editor there is nowhere to insert a path, and no dialog appears.
    auto* editor = qobject_cast<CodeEditor*>(QApplication::focusWidget());
    if (!editor)
        return;
    InsertPathDialog dialog(editor->GetFilePath(), this);
    if (Prompts().RunDialog(&dialog) != QDialog::Accepted)
        return;
    const QString path = dialog.GetPath();
    if (!path.isEmpty())
        editor->insertPlainText(path);
}

void TolvaneEditor::ShowAboutDialog()
{
    AboutDialog dialog(this);
    Prompts().RunDialog(&dialog);
}

void TolvaneEditor::OnActivityBarViewSelected(SideBarView view)
{
    if (Settings.sideBarVisible) {
        if (view != sideBar->CurrentView()) {
            SetSideBarView(view);
        } else {
            // A click on the shown view's button hides the side bar.
            RememberSideBarSizes();
            // The sizes are remembered before this call because a QSplitter reports 0 for a hidden
            // widget.
            SetSideBarVisible(false);
        }
        return;
    }
    SetSideBarVisible(true);
    // Noted before the view changes, so that the comparison below can tell whether search became
    // active or inactive. The editors' extra selections are refreshed just in that case.
    const bool searchWasActive = SearchViewActive;
    sideBar->SetView(view);
    activityBar->SetView(view);
    if (Settings.sideBarVisible && SearchViewActive != searchWasActive)
        UpdateCodeEditorsExtraSelections();
}

// The shortcutsEnabled flag mirrors the last state given to keyBindings, so the many focus changes
// within one side cause no repeated calls. A null now, as when the application loses focus, counts
// as outside.
void TolvaneEditor::OnApplicationFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    // Docked, the window's shortcuts would take keys such as Ctrl+S from Maya
    // wherever the focus is; they exist only while the focus is inside.
    if (IsWorkspaceControlFloating()) {
        // A floating window keeps its shortcuts on wherever the focus is, which also restores them
        // after it was docked with the focus elsewhere.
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

// The walk starts with the widget itself, so passing the window gives true and null gives false.
// parentWidget also leads from a dialog to its parent, so a dialog parented to this window counts
// as inside it.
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
        // Stops at the window, since the side bar lies below it and no ancestor further up can
        // match.
        if (widget == this)
            return false;
        if (widget == sideBar)
            return true;
    }
    return false;
}
