#pragma once
// The WORKSPACE section of the explorer: the workspace tree under a header
// with New File, New Folder, Refresh and Collapse All. It owns the workspace
// file: at construction it picks the file (the saved "workspacePath", else
// the default workspace, else on a first start Maya's user script folder),
// loads it, and writes it again after the user changes the folder list.
// Loading, refreshes and saving the window's state write nothing, so a folder
// that is away for a while (an offline share) stays in the file until the
// user next changes the list. The title is the workspace file's name.

#include <QString>

#include "panels/SubView.h"

class FlatButton;
class KeyBindings;
class QPoint;
class QShowEvent;
class WorkspaceTreeWidget;

class WorkspaceView : public SubView {
    Q_OBJECT

public:
    WorkspaceView(KeyBindings* keyBindings, QWidget* parent);

    // Makes that file the current workspace. A file that cannot be opened or
    // is no workspace file is reported and the current workspace stays.
    void LoadWorkspace(const QString& path);
    // Writes the workspace there and makes it current.
    void SaveWorkspaceAs(const QString& path);
    void RevealPath(const QString& filePath);
    // An empty path asks for a folder.
    void AddFolderToWorkspace(const QString& dirPath);
    // While set the title reads "EXPLORER: " and the name, not bold.
    void SetExplorerTitle(bool explorerTitle);
    // Whether the point (in this section's coordinates) lies on the title or
    // the header's free room right of it, up to the first header button.
    bool TitleAreaContains(const QPoint& point) const;
    WorkspaceTreeWidget* Tree() const;

    void SetTitle(const QString& name, bool bold) override;
    void UpdateExpandedState() override;

signals:
    void FileOpenRequested(const QString& filePath, bool temp);
    void FilePathChanged(const QString& oldPathName, const QString& newPathName);
    void FindInSelected(const QString& includedStr, const QString& excludeStr);
    void ItemDeleted(const QString& path, bool isFolder);
    void WorkspaceModified();

public slots:
    void Refresh();
    // Writes the current workspace file when the folder list has changed
    // since it was last written or read (Save State calls it).
    void SaveWorkspace();
    void OnWorkspaceModified();
    void OnFileOpenRequested(const QString& filePath, bool temp);
    void OnFilePathChanged(const QString& oldFilePath, const QString& newFilePath);
    void OnFindInSelected(const QString& includedStr, const QString& excludeStr);
    void OnFileAdded();
    void OnItemDeleted(const QString& path, bool isFolder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    FlatButton* MakeHeaderButton(const QString& image, const QString& tooltip);
    void ChooseWorkspaceFile();

    WorkspaceTreeWidget* tree;
    FlatButton* newFileButton;
    FlatButton* newFolderButton;
    FlatButton* refreshButton;
    FlatButton* collapseAllButton;
    QString workspaceName;
    bool explorerTitle = false;
    // The folder list differs from the file's since it was last read or written.
    bool unsaved = false;
    bool loading = false;
    // A first start without a user script folder asks for one once shown.
    bool askForFolder = false;
};
