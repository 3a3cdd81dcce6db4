#include "panels/ExplorerView.h"

#include <QPoint>

// The sections come with the workspace view; until then the view answers
// every request and relays nothing of its own.

ExplorerView::ExplorerView(KeyBindings*, QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

ExplorerView::~ExplorerView() = default;

void ExplorerView::LoadWorkspace(const QString&) {}

void ExplorerView::SaveWorkspace() {}

void ExplorerView::SaveWorkspaceAs(const QString&) {}

void ExplorerView::RefreshWorkspace() {}

void ExplorerView::RevealPath(const QString&) {}

void ExplorerView::SaveExplorerState() {}

void ExplorerView::SetOpenEditors(int, const QList<EditorTabInfo>&) {}

void ExplorerView::SelectOpenEditor(int, int) {}

void ExplorerView::SetOutlineParser(BaseParser*) {}

void ExplorerView::SaveOutlineState() {}

void ExplorerView::PurgeOutlineStates(const QStringList&) {}

void ExplorerView::RemoveOutlineState(const QString&) {}

void ExplorerView::OnCodeEditorSelected(int groupIndex, int codeEditorIndex)
{
    emit CodeEditorSelected(groupIndex, codeEditorIndex);
}

void ExplorerView::AddFolderToWorkspace(const QString&) {}

void ExplorerView::OnFileOpenRequested(const QString& filePath, bool temp) { emit FileOpenRequested(filePath, temp); }

void ExplorerView::OnFilePathChanged(const QString& oldFileName, const QString& newFileName)
{
    emit FilePathChanged(oldFileName, newFileName);
}

void ExplorerView::OnFindInSelected(const QString& includeStr, const QString& excludeStr)
{
    emit FindInSelected(includeStr, excludeStr);
}

void ExplorerView::OnWorkspaceItemDeleted(const QString& path, bool isFolder)
{
    emit WorkspaceItemDeleted(path, isFolder);
}

void ExplorerView::OnWorkspaceModified() { emit WorkspaceModified(); }

void ExplorerView::OnOutlineSelectionChanged(int startPos, int endPos)
{
    emit OutlineSelectionChanged(startPos, endPos);
}

void ExplorerView::OnHideSideBarRequested() { emit HideSideBarRequested(); }

void ExplorerView::ToggleOpenEditorVisibility() {}

void ExplorerView::ToggleOutlineVisibility() {}

void ExplorerView::OnSubViewVisibilityChanged() {}

void ExplorerView::OnExpandedStateChanged() {}

void ExplorerView::OnSaveAllRequested() { emit SaveAllRequested(); }

void ExplorerView::OnCloseAllRequested() { emit CloseAllRequested(); }

void ExplorerView::ShowContextMenu(const QPoint&) {}

#include "moc_ExplorerView.cpp"
