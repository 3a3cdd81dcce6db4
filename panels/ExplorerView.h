#pragma once
// The side bar's first view: under an "EXPLORER" header, the workspace, outline
// and open-editors sections in a splitter, with a spacer below that takes the
// room when no visible section is expanded. Outline and Open Editors can be
// hidden from the header's menu; sections are reordered by dragging a header
// onto another section. It passes its sections' signals on under its own
// names and hands each operation the side bar asks of it to the section
// concerned. The splitter's sizes live in "explorerState" and the sections'
// order beside them in "explorerOrder".

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "editor/EditorTabInfo.h"

class BaseParser;
class KeyBindings;
class OpenCodeEditorsView;
class OutlineView;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QHBoxLayout;
class QLabel;
class QMimeData;
class QMouseEvent;
class QShowEvent;
class QSplitter;
class WorkspaceView;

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
    // "explorerState" and "explorerOrder" from the section splitter.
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

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A point of this view in the splitter's coordinates.
    QPoint ToSplitter(const QPoint& point) const;
    void UpdateDropTarget(const QPoint& point, const QMimeData* mimeData);
    void ClearDropTarget();
    void UpdateSpacer();
    void ApplySectionOrder();

    QLabel* headerLabel;
    QHBoxLayout* headerLayout;
    QSplitter* sectionSplitter;
    OpenCodeEditorsView* openEditorsView;
    WorkspaceView* workspaceView;
    OutlineView* outlineView;
    QWidget* spacer;
    KeyBindings* keyBindings;
    int pressedSection = -1;
    QPoint pressPosition;
    int dropTarget = -1;
};
