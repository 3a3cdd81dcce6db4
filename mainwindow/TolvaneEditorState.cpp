// The window state that survives a restart: the open tabs with their cursor,
// scroll and folds, and each tab strip's scroll, kept in the settings and
// reopened at start-up, and written again whenever a tab comes, goes, moves
// or is renamed; Save State, which writes them and every other settings file
// in a fixed order; and the workspace-file dialogs.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSplitter>
#include <QStringList>
#include <QTimer>

#include "config/ColorsFile.h"
#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "editor/EditorTabInfo.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TabDetailsEntry.h"
#include "mainwindow/TolvaneEditor.h"
#include "mainwindow/WindowPrompts.h"
#include "panels/SideBar.h"

namespace {

const QString WorkspaceExtension = QStringLiteral(".te2-workspace");
const QString FilterWorkspace = QStringLiteral("TE2 Workspace (*%1)").arg(WorkspaceExtension);

// Taken once: a dialog keeps starting there even if the setting moves.
const QString& WorkspacesStartDir()
{
    static const QString dir = GetWorkspacesDir();
    return dir;
}

} // namespace

void TolvaneEditor::OpenWorkspace()
{
    QFileDialog dialog(this, QStringLiteral("Open File"), WorkspacesStartDir(),
                       FilterWorkspace + QStringLiteral(";;") + FilterAllFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectNameFilter(FilterWorkspace);
    if (Prompts().RunDialog(&dialog) != QDialog::Accepted)
        return;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty() || !sideBar)
        return;
    sideBar->LoadWorkspace(path);
    // A load reports no change of its own: the go-to popup is told here.
    OnWorkspaceModified();
}

void TolvaneEditor::SaveWorkspaceAs()
{
    const QString path = AskSaveWorkspacePath();
    if (!path.isEmpty() && sideBar)
        sideBar->SaveWorkspaceAs(path);
}

QString TolvaneEditor::AskSaveWorkspacePath()
{
    QFileDialog dialog(this, tr("Save Workspace"), WorkspacesStartDir(),
                       FilterWorkspace + QStringLiteral(";;") + FilterAllFiles);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectNameFilter(FilterWorkspace);
    if (Prompts().RunDialog(&dialog) != QDialog::Accepted)
        return QString();
    QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty() || path.endsWith(WorkspaceExtension, Qt::CaseInsensitive))
        return path;
    path += WorkspaceExtension;
    // The dialog asked about the name as typed; the extended one may exist.
    if (QFileInfo::exists(path) && !ConfirmReplace(tr("Save Workspace"), path))
        return QString();
    return path;
}

void TolvaneEditor::BuildTabDetails()
{
    QStringList tabDetails;
    QStringList foldedBlocks;
    QStringList tabBarScrolling;
    for (int position = 0; position < 3; ++position) {
        CodeEditorGroup* group = GetCodeEditorGroupAt(position);
        if (!group)
            continue;
        const int currentIndex = group->GetCurrentIndex();
        for (int index = 0; index < group->GetCodeEditorCount(); ++index) {
            EditorTabInfo info;
            if (!group->GetEditorInfo(index, info))
                continue;
            TabDetailsEntry entry;
            entry.group = position;
            entry.kind = info.kind == KindFile ? KindFile : KindInternalBuffer;
            entry.path = entry.kind == KindFile ? info.path : QFileInfo(info.path).fileName();
            entry.current = index == currentIndex;
            entry.cursor = group->GetCursorPosition(index);
            entry.scroll = group->GetScrollPosition(index);
            entry.name = info.name;
            tabDetails << entry.ToString();
            for (int block : group->GetFoldedBlocks(index))
                foldedBlocks << QString::number(block);
            foldedBlocks << QStringLiteral("-1");
        }
        tabBarScrolling << QString::number(group->GetTabBarScrollPosition());
    }
    Settings.tabDetails = tabDetails;
    Settings.foldedBlocks = foldedBlocks;
    Settings.tabBarScrolling = tabBarScrolling;
}

void TolvaneEditor::SaveState()
{
    // Before construction ends the bindings are still the defaults: saving
    // them would replace the user's file.
    if (!constructed)
        return;
    tabListSaveTimer->stop();
    BuildTabDetails();
    if (sideBar) {
        sideBar->SaveOutlineState();
        QStringList openPaths;
        for (CodeEditorGroup* group : codeEditorGroups)
            for (const EditorTabInfo& info : group->GetEditorInfos())
                openPaths << info.path;
        sideBar->PurgeOutlineStates(openPaths);
    }
    StoreWindowGeometry();
    SaveSplitterStates();
    SaveSettings();
    SaveColors();
    keyBindings.Save();
    if (sideBar)
        sideBar->SaveWorkspace();
}

void TolvaneEditor::ScheduleTabListSave() { tabListSaveTimer->start(); }

void TolvaneEditor::SaveTabList()
{
    BuildTabDetails();
    SaveSettings();
}

void TolvaneEditor::SetRestoringTabs(bool restoring)
{
    for (CodeEditorGroup* group : codeEditorGroups)
        group->SetParsingEnabled(!restoring);
}

void TolvaneEditor::RestoreTabs()
{
    SetRestoringTabs(true);
    const QList<QList<int>> foldRuns = TabDetailsEntry::FoldRuns(Settings.foldedBlocks);
    // The saved positions name the groups as they stand now. Every new tab
    // refreshes the groups and moves the empty ones to the end, so a position
    // looked up later would, once every tab of a group failed, hand the next
    // group's tabs to two groups.
    QList<CodeEditorGroup*> savedGroups;
    for (int position = 0; position < 3; ++position)
        savedGroups << GetCodeEditorGroupAt(position);
    CodeEditorGroup* active = GetCodeEditorGroupAt(Settings.activeTabViewIndex);

    for (int n = 0; n < Settings.tabDetails.size(); ++n) {
        TabDetailsEntry entry;
        if (!TabDetailsEntry::Parse(Settings.tabDetails.at(n), entry))
            continue;
        CodeEditorGroup* group = savedGroups.at(entry.group);
        const QString path = entry.kind == KindFile ? entry.path : QDir(GetInternalBufferDir()).filePath(entry.path);
        const int index = OpenEditor(entry.kind, path, entry.name, group, -1);
        if (index < 0)
            continue;
        group->SetCursorPosition(index, entry.cursor, true);
        group->SetScrollPosition(index, entry.scroll);
        if (entry.current)
            group->SetCurrentTab(index);
        // Runs belong to entries by their order, whether the entry came
        // back or not.
        const QList<int> run = foldRuns.value(n);
        if (!run.isEmpty())
            group->SetFoldedBlocks(index, run);
    }

    for (int i = 0; i < savedGroups.size() && i < Settings.tabBarScrolling.size(); ++i) {
        bool valid = false;
        const int position = Settings.tabBarScrolling.at(i).toInt(&valid);
        if (valid && savedGroups.at(i))
            savedGroups.at(i)->SetTabBarScrollPosition(position);
    }
    // With no tab back there is nothing to arrange.
    if (GetTotalCodeEditorCount() > 0)
        RefreshCodeEditorGroups(false);

    // A saved index that names no group, or a group that got no tab back
    // (hidden now), would leave new buffers and opened files without a group
    // to go to: the first group takes over.
    if (!active || active->GetCodeEditorCount() == 0)
        active = codeEditorGroups.value(0);
    Settings.activeTabViewIndex = active ? codeEditorSplitter->indexOf(active) : -1;
    SetRestoringTabs(false);
}
