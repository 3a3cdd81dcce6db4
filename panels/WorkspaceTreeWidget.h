#pragma once
// The file tree of the workspace section: one top-level item per workspace
// folder, below it the folder's files and subfolders, listed only when a
// folder is first opened (a placeholder child keeps an unlisted folder
// expandable). Which folders are open is remembered as MD5 keys of their paths
// in "workspaceState", so they open again after a refresh or a restart. Every
// listed folder is watched, and a change on disk rebuilds the tree once per
// pass of the event loop. The context menu offers the file operations; the
// tree reports files to open, renamed and deleted paths, and keeps the
// process-wide WorkspaceFolders. Questions and dialogs go through
// CurrentWorkspacePrompts(); a refresh that arrives while one is open waits
// until it has closed, so no command loses the item it acts on.

#include <functional>

#include <QFileSystemWatcher>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include "panels/WorkspaceItemType.h"

class QFileInfo;
class QMouseEvent;

class WorkspaceTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit WorkspaceTreeWidget(QWidget* parent);

    // Adds a workspace folder and emits WorkspaceModified; returns the
    // existing top-level item when that folder is there already (and then
    // does nothing else), else null.
    QTreeWidgetItem* AddWorkspaceFolder(const QString& path);
    // The paths of the top-level items, in tree order.
    QStringList WorkspaceFolderPaths() const;
    // Empties the tree and forgets its folders (a workspace file is loaded).
    void ClearWorkspace();
    // Makes the item of that file current and opens the folders above it.
    void RevealPath(const QString& filePath);
    // Opens or closes a folder and keeps "workspaceState" in step.
    void SetExpanded(QTreeWidgetItem* item, bool expanded);

signals:
    void FileOpenRequested(const QString& filePath, bool temp);
    void FilePathChanged(const QString& oldFilePath, const QString& newFilePath);
    void FindInSelected(const QString& includeStr, const QString& excludeStr);
    void FileAdded();
    void ItemDeleted(const QString& path, bool isFolder);
    // A workspace folder was added or removed.
    void WorkspaceModified();
    // The tree was rebuilt from the disk; the folder list is unchanged.
    void Refreshed();

public slots:
    void NewItem(WorkspaceItemType type);
    void NewFile();
    void NewFolder();
    void Open();
    void Copy();
    void Paste();
    void CopyPath();
    void Rename();
    void Remove();
    void SearchInFolder();
    void RevealInFolder();
    void Refresh();
    void OnItemCollapsed(QTreeWidgetItem* item);
    void ReplacePlaceholderWithContent(QTreeWidgetItem* item);
    void OnFileNameChanged(QTreeWidgetItem* item);
    void AddFolderToWorkspace();
    void RemoveFolderFromWorkspace();
    void FindInWorkspace();
    void OnDirectoryChanged(const QString& path);
    void ShowContextMenu(const QPoint& p, QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Holds refreshes while a question, dialog or menu is open; the last one
    // to close runs the refresh that waited.
    class ModalScope {
    public:
        explicit ModalScope(WorkspaceTreeWidget* tree);
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        // Maya may quit while it is open, and the tree go with the window.
        QPointer<WorkspaceTreeWidget> tree;
    };

    QTreeWidgetItem* AddTopFolder(const QString& path);
    void PopulateFolder(QTreeWidgetItem* item, const QFileInfo& folderInfo, bool lazy);
    QTreeWidgetItem* MakeEntryItem(const QFileInfo& info) const;
    void AddEntry(QTreeWidgetItem* parentItem, const QFileInfo& info);
    void ListPlaceholderFolder(QTreeWidgetItem* item);
    void Watch(const QString& path);
    bool IsRemembered(const QString& path) const;
    // Every file and folder item listed so far, each before its children;
    // `visit` may open the folder it is given, whose children come next.
    void ForEachListedItem(const std::function<void(QTreeWidgetItem*)>& visit) const;
    QTreeWidgetItem* FindItemForPath(const QString& filePath);
    QTreeWidgetItem* FindInFolder(QTreeWidgetItem* item, const QString& folder, const QString& filePath);
    // Any item by its path: a top-level folder, or an entry below one.
    QTreeWidgetItem* LookUpItem(const QString& path);
    void SetPathData(QTreeWidgetItem* item, const QString& path) const;
    bool HoldsRefresh();

    QFileSystemWatcher watcher;
    QString copiedPath;
    QIcon melIcon;
    QIcon pythonIcon;
    QIcon textIcon;
    QIcon folderClosedIcon;
    QIcon folderOpenedIcon;
    // The workspace folders as added, missing ones included, so that a folder
    // gone for a moment (a share) comes back at the next refresh.
    QStringList folderPaths;
    int modalDepth = 0;
    bool refreshPending = false;
    bool refreshQueued = false;
    // The file whose rename the user began; other item changes are not renames.
    QString renamingPath;
};
