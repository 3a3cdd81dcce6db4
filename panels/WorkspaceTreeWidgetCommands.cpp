// The workspace tree's file operations: new file or folder, rename, delete,
// copy and paste of one file, copy path, open, reveal, find, and adding and
// removing workspace folders. Every question or dialog is asked inside a
// ModalScope, and what the command needs afterwards is kept by path, since
// the items may be rebuilt in between.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "config/SharedState.h"
#include "panels/WorkspaceTreePrompts.h"
#include "panels/WorkspaceTreeWidget.h"
#include "plugin/bridge/HostBridge.h"

namespace {

QString ItemPath(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toString(); }

} // namespace

void WorkspaceTreeWidget::NewFile() { NewItem(ItemFile); }

void WorkspaceTreeWidget::NewFolder() { NewItem(ItemFolder); }

// Creates the entry on disk first and then shows it without waiting for the watcher. The target
// folder is read as a path before the dialog, since the end of the ModalScope may rebuild the
// items.
void WorkspaceTreeWidget::NewItem(WorkspaceItemType type)
{
    QTreeWidgetItem* current = currentItem();
    if (!current) {
        DisplayError("A folder needs to be selected first.");
        return;
    }
    if (type != ItemFile && type != ItemFolder)
        return;
    // A selected file stands for the folder that holds it: with "/p/a.py" current, the new entry
    // goes into "/p".
    QTreeWidgetItem* target = current->type() == ItemFolder ? current : current->parent();
    if (!target || target->type() != ItemFolder || ItemPath(target).isEmpty())
        return;
    const QString folderPath = ItemPath(target);
    const bool file = type == ItemFile;
    QString name;
    {
        ModalScope modal(this);
        name = CurrentWorkspacePrompts().GetName(this, file ? QStringLiteral("New File") : QStringLiteral("New Folder"),
                                                 file ? QStringLiteral("File Name") : QStringLiteral("Folder Name"));
    }
    if (name.isEmpty())
        return;
    const QString path = QStringLiteral("%1/%2").arg(folderPath, name);
    if (file) {
        if (QFileInfo::exists(path)) {
            DisplayError(QStringLiteral("File already exists: %1").arg(path));
            return;
        }
        QFile created(path);
        // NewOnly makes the open fail if the file has appeared since the check above, so an
        // existing file is not truncated.
        if (!created.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::NewOnly)) {
            DisplayError(QStringLiteral("Failed to create file: %1").arg(path));
            return;
        }
        created.close();
    } else {
        if (QFileInfo(path).isDir()) {
            DisplayError(QStringLiteral("Directory already exists: %1").arg(path));
            return;
        }
        // mkpath also creates missing levels in between, so "a/b" works for a folder; a file needs
        // its parent folder to exist already.
        if (!QDir().mkpath(path)) {
            DisplayError(QStringLiteral("Failed to create directory: %1").arg(path));
            return;
        }
    }
    // The dialog may have let a refresh rebuild the items: find the folder
    // again. A name of several levels shows up with the watcher's refresh.
    QTreeWidgetItem* folder = LookUpItem(folderPath);
    // For "a/b" the direct child of this folder is "a", so adding an item for the whole path here
    // would put it at the wrong level.
    if (folder && name.contains(QLatin1Char('/'))) {
        folder->setExpanded(true);
    } else if (folder) {
        // A folder not listed yet is listed now, new entry included, rather
        // than gaining the entry beside its placeholder.
        if (folder->childCount() == 1 && folder->child(0)->type() == ItemPlaceholder)
            ListPlaceholderFolder(folder);
        else
            AddEntry(folder, QFileInfo(path));
        // A new file's folder is remembered as open; for a new folder the parent only opens in the
        // view, and Refresh carries that over through its set of expanded paths.
        if (file)
            SetExpanded(folder, true);
        else
            folder->setExpanded(true);
    }
    if (file)
        emit FileAdded();
}

void WorkspaceTreeWidget::Rename()
{
    QTreeWidgetItem* current = currentItem();
    if (current && current->type() == ItemFile)
        editItem(current, 0);
}

// Start of a rename: the path is noted only once the base class reports success, and
// OnFileNameChanged later accepts a change for that path alone.
bool WorkspaceTreeWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!QTreeWidget::edit(index, trigger, event))
        return false;
    if (QTreeWidgetItem* item = itemFromIndex(index); item && item->type() == ItemFile)
        renamingPath = ItemPath(item);
    return true;
}

void WorkspaceTreeWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // An accepted name has been committed by the time the editor closes, so OnFileNameChanged has
    // already seen renamingPath; clearing it here also ends a cancelled edit. The base call comes
    // first because it takes the view out of the editing state that holds refreshes.
    QTreeWidget::closeEditor(editor, hint);
    renamingPath.clear();
    if (refreshPending && modalDepth == 0)
        QTimer::singleShot(0, this, &WorkspaceTreeWidget::Refresh);
}

// The item's text is the new name while its stored path is still the old one: path "/p/a.py" with
// text "b.py" renames to "/p/b.py". The stored path is not updated here; the watched folder's
// change rebuilds the items.
void WorkspaceTreeWidget::OnFileNameChanged(QTreeWidgetItem* item)
{
    // Items change whenever their data is set; only the user's edit renames.
    if (!item || item->type() != ItemFile || renamingPath.isEmpty() || ItemPath(item) != renamingPath)
        return;
    // Cleared before the disk is touched, so one edit leads to one rename attempt at most.
    renamingPath.clear();
    const QString oldPath = QFileInfo(ItemPath(item)).absoluteFilePath();
    const QString newPath = QStringLiteral("%1/%2").arg(QFileInfo(oldPath).absolutePath(), item->text(0));
    if (newPath == oldPath)
        return;
    const QString absoluteNew = QFileInfo(newPath).absoluteFilePath();
    // exists() follows links and is false for a dangling one, which still occupies the name; hence
    // the second test.
    if (QFileInfo::exists(newPath) || QFileInfo(newPath).isSymLink()) {
        DisplayError(QStringLiteral("Raname failed. File already exists: %1").arg(newPath));
        return;
    }
    if (QFile::rename(oldPath, absoluteNew))
        emit FilePathChanged(oldPath, absoluteNew);
    else
        DisplayError(QStringLiteral("Rename file failed. Please verify file path and permissions: %1 -> %2")
                         .arg(oldPath, absoluteNew));
}

void WorkspaceTreeWidget::Remove()
{
    QTreeWidgetItem* current = currentItem();
    if (!current || current->type() == ItemPlaceholder)
        return;
    // What the path is on disk decides between folder and file, not the item's type. A path that
    // is neither falls through below without a signal or an error.
    const QFileInfo info(ItemPath(current));
    const bool folder = info.isDir();
    const QString path = info.absoluteFilePath();
    bool yes = false;
    {
        ModalScope modal(this);
        yes = CurrentWorkspacePrompts().ConfirmDelete(
            this, folder ? QStringLiteral("Delete Folder") : QStringLiteral("Delete File"),
            QStringLiteral("Delete '%1'").arg(info.fileName()));
    }
    if (!yes)
        return;
    if (folder) {
        // A folder only partly deleted has still lost files: the failure is
        // reported, and the deletion too, so that lists of files follow.
        if (!QDir(path).removeRecursively())
            DisplayError(QStringLiteral("Failed to delete folder: %1").arg(path));
        emit ItemDeleted(path, true);
    } else if (info.isFile()) {
        if (QFile::remove(path))
            emit ItemDeleted(path, false);
        else
            DisplayError(QStringLiteral("Failed to delete file: %1").arg(path));
    }
}

void WorkspaceTreeWidget::Copy()
{
    QTreeWidgetItem* current = currentItem();
    if (!current || current->type() != ItemFile)
        return;
    const QString path = ItemPath(current);
    // Only the path is kept, not the content: Paste copies the file as it is then. Copying a file
    // that has vanished empties the earlier choice.
    copiedPath = QFileInfo::exists(path) ? path : QString();
}

void WorkspaceTreeWidget::Paste()
{
    QTreeWidgetItem* current = currentItem();
    if (!current || current->type() != ItemFolder || copiedPath.isEmpty())
        return;
    const QFileInfo source(copiedPath);
    if (!source.isFile())
        return;
    // The target has to be a folder item, and the copy keeps its file name. An existing file is
    // never overwritten, so pasting into the source's own folder ends in the error. No item is
    // added here, as the watched folder's change brings it in; copiedPath stays set, so the file
    // can be pasted again elsewhere.
    const QString destination = QStringLiteral("%1/%2").arg(ItemPath(current), source.fileName());
    if (QFileInfo::exists(destination)) {
        DisplayError(QStringLiteral("File already exists: %1").arg(destination));
        return;
    }
    if (!QFile::copy(copiedPath, destination))
        DisplayError(QStringLiteral("Copy file failed: %1 -> %2").arg(copiedPath, destination));
}

void WorkspaceTreeWidget::CopyPath()
{
    QTreeWidgetItem* current = currentItem();
    if (!current)
        return;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    const QString path = ItemPath(current);
    if (!path.isEmpty())
        clipboard->setText(QDir::toNativeSeparators(path));
}

void WorkspaceTreeWidget::Open()
{
    QTreeWidgetItem* current = currentItem();
    if (current && current->type() == ItemFile)
        emit FileOpenRequested(ItemPath(current), false);
}

void WorkspaceTreeWidget::RevealInFolder()
{
    if (QTreeWidgetItem* current = currentItem())
        RevealInExplorer(ItemPath(current));
}

void WorkspaceTreeWidget::SearchInFolder()
{
    QTreeWidgetItem* current = currentItem();
    if (current && current->type() == ItemFolder)
        emit FindInSelected(ItemPath(current), QString());
}

void WorkspaceTreeWidget::FindInWorkspace() { emit FindInSelected(QString(), QString()); }

void WorkspaceTreeWidget::AddFolderToWorkspace()
{
    QString folder;
    {
        // The scope ends before the folder is added, so a waiting refresh runs on the old list
        // first.
        ModalScope modal(this);
        folder = CurrentWorkspacePrompts().GetExistingDirectory(this, QStringLiteral("Add Folder to Workspace"));
    }
    if (!folder.isEmpty())
        AddWorkspaceFolder(folder);
}

void WorkspaceTreeWidget::RemoveFolderFromWorkspace()
{
    QTreeWidgetItem* current = currentItem();
    if (!current || current->parent() || current->type() != ItemFolder)
        return;
    // The path has to be read before the item is deleted. Deleting a QTreeWidgetItem also takes it
    // and its children out of the tree.
    WorkspaceFolders.removeAll(ItemPath(current));
    delete current;
    // Read back after the delete, so that the next refresh does not restore the folder; folders
    // missing from the disk leave the list here as well.
    folderPaths = WorkspaceFolderPaths();
    emit WorkspaceModified();
}
