// The window state that survives a restart: the open tabs with their cursor,
// scroll and folds, and each tab strip's scroll, kept in the settings; Save
// State, which writes them and every other settings file in a fixed order;
// and the workspace-file dialogs.
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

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
const QString FilterAllFiles = QStringLiteral("All Files(*.*)");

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
    if (QFileInfo::exists(path)) {
        QMessageBox question(QMessageBox::Warning, tr("Save Workspace"),
                             tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (Prompts().RunDialog(&question) != QMessageBox::Yes)
            return QString();
    }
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
