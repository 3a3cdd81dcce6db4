// Ending a tab's life with the questions that protect unsaved work, renaming,
// reverting, reopening and the Recent Files submenu; and Maya's main window
// being closed while files hold unsaved changes.
//
// Every question runs the event loop, so anything may change while it is
// open: the closing walks collect their editors first and look each one's
// place up again after its question.
#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSplitter>

#include "config/RecentFiles.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"

#include "mainwindow/WindowPrompts.h"
#include "panels/SideBar.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/HostUi.h"
#include <functional>

namespace {

// Decides whether one tab, a batch of tabs or Maya itself may close, and keeps recent files,
// outline state, buffer files and the saved window state in step. The close commands run through
// SaveStateAfter and end in CloseEditor, which asks, then saves or discards, and takes the tab out
// of its group. Across a dialog an editor is held by QPointer and found again with FindCodeEditor,
// because a group and index taken earlier may be stale. Rename and revert follow the same pattern.
// Settings.recentFiles, fed by closing a file, drives both the Recent Files menu and
// ReopenClosedFile.
const char* const WindowName = "Tolvane Editor 2";

} // namespace

// An empty name asks about all files at once, as AcceptHostClose does; a name asks about that one
// tab. Callers treat a result other than Yes or No as Cancel, so a dismissed box closes nothing.
int TolvaneEditor::PromptSaveChanges(const QString& name)
{
    QMessageBox box(this);
    box.setIcon(QMessageBox::Question);
    if (name.isEmpty()) {
        box.setWindowTitle(QString::fromLatin1(WindowName));
        box.setText(QStringLiteral("Tolvane Editor 2 files have been modified. Save all changes?"));
        // The window stands behind the question.
        if (WorkspaceControlExists() && !IsWorkspaceControlVisible())
            ShowWorkspaceControl(true);
    } else {
        box.setWindowTitle(QStringLiteral("Save"));
        box.setText(QStringLiteral("'%1' has been modified. Save changes?").arg(name));
    }
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    box.addButton(QMessageBox::Cancel);
    return Prompts().RunDialog(&box);
}

// Compares addresses without touching the editor, and sets index to -1 when it returns null. An
// index from here holds only until the event loop runs again.
CodeEditorGroup* TolvaneEditor::FindCodeEditor(const CodeEditor* editor, int& index) const
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        for (int i = 0; i < group->GetCodeEditorCount(); ++i) {
            if (group->GetCodeEditor(i) == editor) {
                index = i;
                return group;
            }
        }
    }
    index = -1;
    return nullptr;
}

// Returns true only once the tab has been deleted. Cancel, a failed save, or a tab that vanished
// during a question gives false. Callers run ForgetParserWhenNoTabs themselves afterwards.
bool TolvaneEditor::CloseEditor(CodeEditor* editor)
{
    const QPointer<CodeEditor> guard(editor);
    int index = -1;
    // The guard is tested first: a destroyed editor's address could have been reused by a new one,
    // which the search would then wrongly match. A successful check also refreshes index.
    auto stillOpen = [&] { return guard && FindCodeEditor(editor, index); };
    EditorTabInfo info;
    editor->GetInfo(info);
    if (info.kind == KindFile) {
        if (editor->IsModified()) {
            const int answer = PromptSaveChanges(info.name);
            if (!stillOpen())
                return false;
            // The file may have been renamed while the question was open, so path and name are
            // read afresh before they are used below.
            editor->GetInfo(info);
            if (answer == QMessageBox::Yes) {
                // SaveEditor can ask a question of its own about an outside change, so the tab has
                // to be looked for once more even after a successful save.
                if (!SaveEditor(editor) || !stillOpen())
                    return false;
                editor->GetInfo(info);
            } else if (answer != QMessageBox::No) {
                return false;
            }
        }
        // Reached for an unmodified file and after both Yes and No, so a file closed without
        // saving can still be reopened from the menu.
        AddRecentFile(info.path);
        UpdateRecentFilesMenu();
    } else {
        // Text decides here, not the modified flag: closing a buffer deletes its file too, so even
        // autosaved contents would be lost. A buffer holding a single line break still asks; an
        // empty one goes silently.
        if (!editor->GetText().isEmpty()) {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Delete"),
                            QStringLiteral("Delete buffer '%1'?\n\nUnsaved contents will be lost.").arg(info.name),
                            QMessageBox::NoButton, this);
            box.addButton(QMessageBox::Yes);
            box.addButton(QMessageBox::No);
            const int answer = Prompts().RunDialog(&box);
            if (!stillOpen() || answer != QMessageBox::Yes)
                return false;
            editor->GetInfo(info);
        }
        DeleteBufferFile(info.path);
    }
    sideBar->RemoveOutlineState(info.path);
    // Needed even when nothing was asked: index is still -1 for an unmodified file or an empty
    // buffer.
    CodeEditorGroup* group = FindCodeEditor(editor, index);
    if (!group)
        return false;
    documentFiles.Forget(info.path);
    group->DeleteCodeEditor(index);
    RefreshCodeEditorGroups(false);
    return true;
}

void TolvaneEditor::ForgetParserWhenNoTabs()
{
    if (GetTotalCodeEditorCount() == 0)
        sideBar->SetOutlineParser(nullptr);
}

// Without prompt the tab is dropped directly: nothing is saved, no recent file is added and a
// buffer's file stays on disk. False means that CloseEditor kept or lost the tab; a null group
// counts as done.
bool TolvaneEditor::CloseTab(CodeEditorGroup* group, int index, bool prompt)
{
    if (group) {
        CodeEditor* editor = group->GetCodeEditor(index);
        if (editor && prompt) {
            if (!CloseEditor(editor))
                return false;
        } else {
            group->DeleteCodeEditor(index);
            RefreshCodeEditorGroups(false);
        }
    }
    ForgetParserWhenNoTabs();
    return true;
}

bool TolvaneEditor::CloseTabAt(int groupPosition, int index, bool prompt)
{
    return CloseTab(GetCodeEditorGroupAt(groupPosition), index, prompt);
}

// Tabs are handled one by one, and a refusal does not end the walk: with A, B and C, Cancel on B
// keeps B and goes on to C. Editors already destroyed or no longer in a group are skipped.
void TolvaneEditor::CloseEditors(const QList<CodeEditor*>& editors)
{
    QList<QPointer<CodeEditor>> remaining;
    for (CodeEditor* editor : editors)
        remaining.append(editor);
    for (const QPointer<CodeEditor>& editor : remaining) {
        int index = -1;
        if (!editor || !FindCodeEditor(editor, index))
            continue;
        if (CloseEditor(editor))
            ForgetParserWhenNoTabs();
    }
}

// The callback runs before this returns, which is why callers may capture their locals by
// reference.
void TolvaneEditor::SaveStateAfter(const std::function<void()>& close)
{
    // Closing asks questions, and Maya may quit during one: the window is
    // then gone with its state saved.
    const QPointer<TolvaneEditor> alive(this);
    close();
    if (alive)
        SaveState();
}

void TolvaneEditor::CloseFile()
{
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    if (!group || group->GetCodeEditorCount() == 0)
        return;
    SaveStateAfter([&] { CloseTabAt(Settings.activeTabViewIndex, group->GetCurrentIndex(), true); });
}

void TolvaneEditor::CloseAllFiles()
{
    QList<CodeEditor*> editors;
    for (int position = 2; position >= 0; --position) {
        CodeEditorGroup* group = GetCodeEditorGroupAt(position);
        // A missing group starts at -1 and adds nothing. A group of three tabs is collected as 2,
        // 1, 0, so the last tab is asked about first.
        for (int index = group ? group->GetCodeEditorCount() - 1 : -1; index >= 0; --index)
            editors.append(group->GetCodeEditor(index));
    }
    SaveStateAfter([&] { CloseEditors(editors); });
}

void TolvaneEditor::OnCloseTabRequested(CodeEditorGroup* codeEditorGroup, int codeEditorIndex)
{
    SaveStateAfter([&] { CloseTab(codeEditorGroup, codeEditorIndex, true); });
}

void TolvaneEditor::OnCloseOtherTabsRequested(CodeEditorGroup* codeEditorGroup, int codeEditorIndex)
{
    QList<CodeEditor*> editors;
    // With four tabs and index 1 kept, this collects 3, 2 and 0. Editors are stored rather than
    // indexes, since each close shifts the tabs behind it.
    for (int index = codeEditorGroup->GetCodeEditorCount() - 1; index >= 0; --index) {
        if (index != codeEditorIndex)
            editors.append(codeEditorGroup->GetCodeEditor(index));
    }
    SaveStateAfter([&] { CloseEditors(editors); });
}

void TolvaneEditor::OnCloseTabsToRightRequested(CodeEditorGroup* codeEditorGroup, int codeEditorIndex)
{
    QList<CodeEditor*> editors;
    // With five tabs and index 2, this collects 4 and 3; on the last tab it collects nothing.
    for (int index = codeEditorGroup->GetCodeEditorCount() - 1; index > codeEditorIndex; --index)
        editors.append(codeEditorGroup->GetCodeEditor(index));
    SaveStateAfter([&] { CloseEditors(editors); });
}

void TolvaneEditor::Rename()
{
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    if (group && group->GetCurrentIndex() >= 0)
        RenameByIndex(group, group->GetCurrentIndex());
}

// A file is renamed on disk within its folder, while an internal buffer only gets a new tab name.
void TolvaneEditor::RenameByIndex(CodeEditorGroup* codeEditorGroup, int codeEditorIndex)
{
    EditorTabInfo info;
    if (!codeEditorGroup || codeEditorIndex < 0 || !codeEditorGroup->GetEditorInfo(codeEditorIndex, info))
        return;
    const QPointer<CodeEditor> editor = codeEditorGroup->GetCodeEditor(codeEditorIndex);
    QInputDialog dialog(this, Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(QStringLiteral("Rename"));
    dialog.setLabelText(QStringLiteral("New Name:"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(info.name);
    const bool accepted = Prompts().RunDialog(&dialog) == QDialog::Accepted;
    // The tab may have moved, closed or changed path while the dialog was open, so group, index
    // and info are all taken again.
    int index = -1;
    CodeEditorGroup* group = editor ? FindCodeEditor(editor, index) : nullptr;
    if (!accepted || !group || !group->GetEditorInfo(index, info))
        return;
    QString name = dialog.textValue();
    // Applies to buffers only; a file name may keep its ';'. "a;b" becomes "ab", and a lone ";"
    // becomes empty, which drops the rename below.
    if (info.kind != KindFile && name.contains(QLatin1Char(';'))) {
        name.remove(QLatin1Char(';'));
        DisplayWarning("Rename: ';' is an invalid character.");
    }
    if (name.isEmpty())
        return;

    if (info.kind == KindFile) {
        const QFileInfo old(info.path);
        const QString oldPath = old.absoluteFilePath();
        // The folder comes from the old path: "/work/a.mel" renamed to "b.mel" gives
        // "/work/b.mel".
        const QString newPath = QStringLiteral("%1/%2").arg(old.absolutePath(), name);
        if (QFileInfo::exists(newPath)) {
            DisplayError(QStringLiteral("Raname failed. File already exists: %1").arg(newPath));
            return;
        }
        if (!QFile::rename(oldPath, newPath)) {
            DisplayError(QStringLiteral("Rename file failed. Please verify file path and permissions: %1 -> %2")
                             .arg(oldPath, newPath));
            return;
        }
        OnFilePathChanged(oldPath, newPath);
        UpdateWindowTitle();
        return;
    }
    // A buffer keeps its buffer file; only the tab's name changes.
    info.name = name;
    group->SetEditorInfo(index, info);
    RefreshOpenEditors();
    UpdateWindowTitle();
}

void TolvaneEditor::RevertFile()
{
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    if (!group)
        return;
    int index = group->GetCurrentIndex();
    EditorTabInfo info;
    if (!group->GetEditorInfo(index, info) || info.kind != KindFile || !group->IsModified(index))
        return;
    const QPointer<CodeEditor> editor = group->GetCodeEditor(index);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Reload"),
                    QStringLiteral("Reloading this file will result in unsaved changes being lost.\n\nContinue?"),
                    QMessageBox::Yes | QMessageBox::No, parentWidget());
    // The order matters: the editor is checked before the search, and the assignment replaces both
    // group and index, as the tab may now sit elsewhere.
    if (Prompts().RunDialog(&box) != QMessageBox::Yes || !editor || !(group = FindCodeEditor(editor, index)))
        return;
    const QString text = ReadFile(editor->GetFilePath());
    // A null string marks a failed read, and the tab then keeps its unsaved text and its modified
    // flag.
    if (text.isNull())
        return;
    group->SetText(index, text);
    group->SetModified(index, false);
}

void TolvaneEditor::ReopenClosedFile()
{
    QString candidate;
    // Takes the first listed path that has no tab: with a, b, c listed and a open, b is reopened.
    // If b cannot be read, c is not tried.
    for (const QString& path : Settings.recentFiles) {
        if (!IsFileOpen(path)) {
            candidate = path;
            break;
        }
    }
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    if (candidate.isEmpty() || !group)
        return;
    const int index = OpenEditor(KindFile, candidate, QString(), group, -1);
    if (index < 0)
        return;
    group->SetCurrentTab(index);
    SaveState();
}

void TolvaneEditor::ClearRecentFiles()
{
    ClearRecentFileList();
    UpdateRecentFilesMenu();
}

void TolvaneEditor::UpdateRecentFilesMenu()
{
    // Clearing deletes the path actions, which the menu owns; the reopen and clear actions are
    // members and are added again on each rebuild.
    recentFilesMenu->clear();
    recentFilesMenu->addAction(reopenClosedFileAction);
    recentFilesMenu->addSeparator();
    const QStringList paths = Settings.recentFiles;
    const int count = std::min<int>(paths.size(), RecentFilesMaximum);
    for (int i = 0; i < count; ++i) {
        // An action's text takes "&" for a mnemonic.
        QString text = paths[i];
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = recentFilesMenu->addAction(text);
        // The data keeps the real path for OpenRecentFile, since the text is altered: "R&D.mel" is
        // labelled "R&&D.mel".
        action->setData(paths[i]);
        connect(action, &QAction::triggered, this, &TolvaneEditor::OpenRecentFile);
    }
    if (count > 0)
        recentFilesMenu->addSeparator();
    recentFilesMenu->addAction(clearItemsAction);
}

// True lets Maya close. Saving everything on exit takes precedence over asking, and with both
// settings off the answer is true without a question.
bool TolvaneEditor::AcceptHostClose()
{
    bool saved = true;
    if (Settings.saveAllOnExit) {
        // Once Maya quits, the shut-down's saves can no longer keep it open;
        // saving now still can.
        saved = SaveAll(true, true);
    } else if (Settings.showUnsavedFileDialogOnMayaExit) {
        // Looks for one modified file and stops at the first. Internal buffers don't count, which
        // matches the SaveAll below that writes files only.
        bool modified = false;
        for (int position = 0; position < codeEditorSplitter->count() && !modified; ++position) {
            CodeEditorGroup* group = GetCodeEditorGroupAt(position);
            for (int index = 0; group && index < group->GetCodeEditorCount() && !modified; ++index)
                modified = group->GetKind(index) == KindFile && group->IsModified(index);
        }
        if (!modified)
            return true;
        const int answer = PromptSaveChanges(QString());
        if (answer == QMessageBox::No)
            return true;
        if (answer != QMessageBox::Yes)
            return false;
        saved = SaveAll(false, true);
    }
    if (saved)
        return true;
    // Each failed save has reported why; quitting now would lose the text.
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(WindowName),
                    QStringLiteral("Not every file could be saved, so Maya stays open.\n\n"
                                   "The output shows what failed."),
                    QMessageBox::Ok, this);
    // The save-on-exit path arrives here without PromptSaveChanges, so the window may still be
    // hidden.
    if (WorkspaceControlExists() && !IsWorkspaceControlVisible())
        ShowWorkspaceControl(true);
    Prompts().RunDialog(&box);
    return false;
}
