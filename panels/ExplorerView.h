#pragma once
// The side bar's first view: under an "EXPLORER" header, the workspace, outline
// and open-editors sections in a splitter. It passes its sections' signals on
// under its own names and hands each operation the side bar asks of it to the
// section concerned.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "editor/EditorTabInfo.h"

class BaseParser;
class KeyBindings;
class QPoint;

class ExplorerView : public QWidget {
    Q_OBJECT

public:
    ExplorerView(KeyBindings* keyBindings, QWidget* parent);
    ~ExplorerView() override;

    void LoadWorkspace(const QString& path);
    void SaveWorkspace();
    void SaveWorkspaceAs(const QString& path);
    void RefreshWorkspace();
    // The workspace tree makes that file's item current.
    void RevealPath(const QString& filePath);
    // "explorerState" from the section splitter.
    void SaveExplorerState();
    void SetOpenEditors(int groupIndex, const QList<EditorTabInfo>& editors);
    void SelectOpenEditor(int groupIndex, int index);
    // The outline shows the parser's symbols; null empties it.
    void SetOutlineParser(BaseParser* parser);
    void SaveOutlineState();
    void PurgeOutlineStates(const QStringList& openFilePaths);
    void RemoveOutlineState(const QString& filePath);

signals:
    void CodeEditorSelected(int groupIndex, int codeEditorIndex);
    void FileOpenRequested(const QString& filePath, bool temp);
    void FilePathChanged(const QString& oldFileName, const QString& newFileName);
    void FindInSelected(const QString& includeStr, const QString& excludeStr);
    void WorkspaceItemDeleted(const QString& path, bool isFolder);
    void WorkspaceModified();
    void OutlineSelectionChanged(int startPos, int endPos);
    void HideSideBarRequested();
    void SaveAllRequested();
    void CloseAllRequested();

public slots:
    void OnCodeEditorSelected(int groupIndex, int codeEditorIndex);
    // An empty path asks for a folder.
    void AddFolderToWorkspace(const QString& dirPath);
    void OnFileOpenRequested(const QString& filePath, bool temp);
    void OnFilePathChanged(const QString& oldFileName, const QString& newFileName);
    void OnFindInSelected(const QString& includeStr, const QString& excludeStr);
    void OnWorkspaceItemDeleted(const QString& path, bool isFolder);
    void OnWorkspaceModified();
    void OnOutlineSelectionChanged(int startPos, int endPos);
    void OnHideSideBarRequested();
    void ToggleOpenEditorVisibility();
    void ToggleOutlineVisibility();
    void OnSubViewVisibilityChanged();
    void OnExpandedStateChanged();
    void OnSaveAllRequested();
    void OnCloseAllRequested();
    void ShowContextMenu(const QPoint& p);
};
