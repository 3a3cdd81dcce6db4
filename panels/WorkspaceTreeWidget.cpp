/*
 * Builds the tree from the disk and keeps it in step. AddTopFolder makes a top-level item and
 * PopulateFolder fills it, leaving a placeholder in folders that stay closed; expanding such a
 * folder, or searching for a path through it, swaps the placeholder for the real entries. A
 * watcher notice queues one Refresh, which notes what is open, current and scrolled to, clears all
 * items and rebuilds them from folderPaths. Item pointers therefore do not outlive a refresh: code
 * that spans one has to keep paths and look the items up again.
 */
#include "panels/WorkspaceTreeWidget.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QTextDocument>
#include <QTimer>

#include "config/Settings.h"
#include "config/SharedState.h"

namespace {

const int PathRole = Qt::UserRole;

// Entries listed in a folder: hidden and system entries are not.
const QDir::Filters EntryFilters = QDir::AllEntries | QDir::NoDotAndDotDot;
const QDir::SortFlags EntryOrder = QDir::Name | QDir::DirsFirst | QDir::IgnoreCase;

QIcon IconFromFile(const QString& fileName)
{
    QIcon icon;
    icon.addFile(fileName);
    return icon;
}

// The 16-byte key stands for one exact spelling of a path: another letter case or a trailing slash
// gives another key, so lookups have to use the path in the form the items store.
QByteArray FolderKey(const QString& path) { return QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5); }

QString ItemPath(const QTreeWidgetItem* item) { return item->data(0, PathRole).toString(); }

bool HoldsOnlyPlaceholder(const QTreeWidgetItem* item)
{
    // The count alone would not do, since a listed folder may hold a single real entry.
    return item->childCount() == 1 && item->child(0)->type() == ItemPlaceholder;
}

// Whether `folder` is `path` or lies below it.
bool Contains(const QString& path, const QString& folder)
{
    if (folder == path)
        return true;
    // The separator keeps siblings apart: "/a/bc" does not start with "/a/b/", though it does
    // start with "/a/b". A root such as "/" ends with one already and gets no second.
    return folder.startsWith(path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'));
}

// Absolute, "/"-separated and without a trailing "/" (but for a root).
QString CleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool IsCompiledPython(const QFileInfo& info)
{
    if (info.isDir())
        return info.fileName() == QLatin1String("__pycache__");
    return info.fileName().endsWith(QLatin1String(".pyc"), Qt::CaseInsensitive);
}

} // namespace

WorkspaceTreeWidget::WorkspaceTreeWidget(QWidget* parent)
    : QTreeWidget(parent),
      melIcon(IconFromFile(QStringLiteral(":/te2_icons/mel_icon.png"))),
      pythonIcon(IconFromFile(QStringLiteral(":/te2_icons/python_icon.png"))),
      textIcon(IconFromFile(QStringLiteral(":/te2_icons/text_icon.png"))),
      folderClosedIcon(IconFromFile(QStringLiteral(":/te2_icons/folder_closed.png"))),
      folderOpenedIcon(IconFromFile(QStringLiteral(":/te2_icons/folder_opened.png")))
{
    header()->hide();
    setFrameStyle(0);
    setExpandsOnDoubleClick(false);
    // Folders open through calls in code, not through Qt's own mouse and key handling, which would
    // leave "workspaceState" behind.
    setItemsExpandable(false);
    connect(this, &QTreeWidget::itemCollapsed, this, &WorkspaceTreeWidget::OnItemCollapsed);
    connect(this, &QTreeWidget::itemExpanded, this, &WorkspaceTreeWidget::ReplacePlaceholderWithContent);
    connect(this, &QTreeWidget::itemChanged, this, &WorkspaceTreeWidget::OnFileNameChanged);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &WorkspaceTreeWidget::OnDirectoryChanged);
}

// Null comes back both after a successful add and when the path is no folder; the signal is what
// tells the two apart. The comparison takes the path as given and in its cleaned form, so "/proj/"
// finds the item stored as "/proj".
QTreeWidgetItem* WorkspaceTreeWidget::AddWorkspaceFolder(const QString& path)
{
    const QString absolute = CleanAbsolute(path);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QString itemPath = ItemPath(topLevelItem(i));
        if (itemPath == path || itemPath == absolute)
            return topLevelItem(i);
    }
    if (!AddTopFolder(path))
        return nullptr;
    // A user's change: folders that have gone since leave the list now.
    folderPaths = WorkspaceFolderPaths();
    if (!WorkspaceFolders.contains(absolute))
        WorkspaceFolders.append(absolute);
    emit WorkspaceModified();
    return nullptr;
}

// Shared by adding and refreshing, so it leaves folderPaths, WorkspaceFolders and the signals to
// its callers. Returns null when the path is no folder at present. A root such as "/" has no
// directory name and is titled with its whole path. The item joins the tree before it is filled,
// because setExpanded() has no effect on an item outside a view.
QTreeWidgetItem* WorkspaceTreeWidget::AddTopFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return nullptr;
    const QString absolute = CleanAbsolute(path);
    const QString name = QDir(absolute).dirName();
    auto* item = new QTreeWidgetItem(ItemFolder);
    item->setText(0, name.isEmpty() ? absolute : name);
    item->setIcon(0, folderClosedIcon);
    SetPathData(item, absolute);
    addTopLevelItem(item);
    PopulateFolder(item, QFileInfo(absolute), true);
    return item;
}

QStringList WorkspaceTreeWidget::WorkspaceFolderPaths() const
{
    QStringList paths;
    for (int i = 0; i < topLevelItemCount(); ++i)
        paths.append(ItemPath(topLevelItem(i)));
    return paths;
}

void WorkspaceTreeWidget::ClearWorkspace()
{
    clear();
    if (!watcher.directories().isEmpty())
        watcher.removePaths(watcher.directories());
    // Without this the next refresh would bring the old folders back. WorkspaceFolders is left
    // alone and no signal is sent.
    folderPaths.clear();
}

void WorkspaceTreeWidget::SetPathData(QTreeWidgetItem* item, const QString& path) const
{
    item->setData(0, PathRole, path);
    // Qt takes a tooltip for markup when it looks like some; a path is text.
    const QString native = QDir::toNativeSeparators(path);
    item->setToolTip(0, Qt::mightBeRichText(native) ? Qt::convertFromPlainText(native, Qt::WhiteSpaceNoWrap) : native);
}

void WorkspaceTreeWidget::Watch(const QString& path)
{
    // PopulateFolder and ListPlaceholderFolder can both ask for the same folder, so a repeated
    // path is passed over.
    if (!watcher.directories().contains(path))
        watcher.addPath(path);
}

bool WorkspaceTreeWidget::IsRemembered(const QString& path) const
{
    const QByteArray key = FolderKey(path);
    for (const QByteArray& entry : Settings.workspaceState) {
        // Entries match by prefix, so one that carries more bytes after the key still counts.
        if (entry.startsWith(key))
            return true;
    }
    return false;
}

// Fills an item that has no children yet. A lazy call on a folder not remembered as open only
// checks for a first entry and adds the placeholder; otherwise the folder is listed and each
// subfolder goes through here lazily. Recursion thus goes deeper only along remembered folders:
// with "/p" and "/p/a" remembered, both are listed, while "/p/b" gets at most a placeholder.
void WorkspaceTreeWidget::PopulateFolder(QTreeWidgetItem* item, const QFileInfo& folderInfo, bool lazy)
{
    if (!folderInfo.isDir())
        return;
    const QString path = folderInfo.absoluteFilePath();
    Watch(path);
    // A folder that opens again at once is listed once, not first for its
    // placeholder and then in full.
    const bool reopen = IsRemembered(path);
    if (lazy && !reopen) {
        if (QDirIterator(path, EntryFilters).hasNext())
            item->addChild(new QTreeWidgetItem(QStringList(QStringLiteral("placeholder")), ItemPlaceholder));
        return;
    }
    const QFileInfoList entries = QDir(path).entryInfoList(EntryFilters, EntryOrder);
    if (entries.isEmpty())
        return;
    QList<QTreeWidgetItem*> children;
    QList<QPair<QTreeWidgetItem*, QFileInfo>> folders;
    children.reserve(entries.size());
    for (const QFileInfo& entry : entries) {
        if (Settings.pythonHideCompiledFiles && IsCompiledPython(entry))
            continue;
        QTreeWidgetItem* child = MakeEntryItem(entry);
        children.append(child);
        if (child->type() == ItemFolder)
            folders.append({child, entry});
    }
    // The children are attached in one call and before the recursion, since a remembered subfolder
    // expands itself and has to be in the tree by then.
    item->addChildren(children);
    for (const auto& folder : folders)
        PopulateFolder(folder.first, folder.second, true);
    if (reopen)
        item->setExpanded(true);
}

QTreeWidgetItem* WorkspaceTreeWidget::MakeEntryItem(const QFileInfo& info) const
{
    const bool folder = info.isDir();
    auto* item = new QTreeWidgetItem(QStringList(info.fileName()), folder ? ItemFolder : ItemFile);
    if (folder) {
        item->setIcon(0, folderClosedIcon);
    } else {
        // QTreeWidgetItem is not editable by default, so folders, which miss this flag, cannot be
        // renamed in place.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        const QString suffix = info.suffix().toLower();
        if (suffix == QLatin1String("mel"))
            item->setIcon(0, melIcon);
        else if (suffix == QLatin1String("py") || suffix == QLatin1String("pyw") || suffix == QLatin1String("pyi"))
            item->setIcon(0, pythonIcon);
        else
            item->setIcon(0, textIcon);
    }
    SetPathData(item, info.absoluteFilePath());
    return item;
}

void WorkspaceTreeWidget::AddEntry(QTreeWidgetItem* parentItem, const QFileInfo& info)
{
    if (Settings.pythonHideCompiledFiles && IsCompiledPython(info))
        return;
    QTreeWidgetItem* item = MakeEntryItem(info);
    parentItem->addChild(item);
    if (item->type() == ItemFolder)
        PopulateFolder(item, info, true);
}

// Expects the placeholder as the first child, which is taken out and deleted. The listing is not
// lazy, as that could just put a new placeholder back. If the folder has gone from the disk, the
// item is left without children.
void WorkspaceTreeWidget::ListPlaceholderFolder(QTreeWidgetItem* item)
{
    const QString path = ItemPath(item);
    Watch(path);
    delete item->takeChild(0);
    PopulateFolder(item, QFileInfo(path), false);
}

void WorkspaceTreeWidget::SetExpanded(QTreeWidgetItem* item, bool expanded)
{
    const QString path = ItemPath(item);
    if (path.isEmpty())
        return;
    // The key is added only when absent and erased only when present, so opening a folder twice
    // leaves one entry. Calling the item's own setExpanded() instead changes the view without
    // remembering it.
    const QByteArray key = FolderKey(path);
    auto& state = Settings.workspaceState;
    const auto found =
        std::find_if(state.begin(), state.end(), [&key](const QByteArray& entry) { return entry.startsWith(key); });
    if (expanded && found == state.end())
        state.append(key);
    else if (!expanded && found != state.end())
        state.erase(found);
    item->setExpanded(expanded);
}

void WorkspaceTreeWidget::ReplacePlaceholderWithContent(QTreeWidgetItem* item)
{
    // Expanding comes first and listing second: the children are created while itemExpanded is
    // being handled. A folder already listed only changes its icon.
    if (HoldsOnlyPlaceholder(item))
        ListPlaceholderFolder(item);
    item->setIcon(0, folderOpenedIcon);
}

void WorkspaceTreeWidget::OnItemCollapsed(QTreeWidgetItem* item) { item->setIcon(0, folderClosedIcon); }

void WorkspaceTreeWidget::OnDirectoryChanged(const QString&)
{
    // A burst of changes (a checkout, an unpacked archive) arrives as many
    // notices; the tree is rebuilt once when the event loop comes round.
    if (refreshQueued)
        return;
    refreshQueued = true;
    // With the tree as context object, Qt drops the call if the tree is destroyed first. The flag
    // is cleared before Refresh, so a change noticed from then on queues another pass.
    QTimer::singleShot(0, this, [this] {
        refreshQueued = false;
        Refresh();
    });
}

// Not a plain query: when it answers true it has also noted the refresh as pending, and the end of
// the last ModalScope or of the edit makes up for it. Rebuilding during an edit would delete the
// item under its editor.
bool WorkspaceTreeWidget::HoldsRefresh()
{
    if (modalDepth == 0 && state() != EditingState)
        return false;
    refreshPending = true;
    return true;
}

void WorkspaceTreeWidget::Refresh()
{
    if (HoldsRefresh())
        return;
    refreshPending = false;
    QString currentPath;
    QString topPath;
    if (QTreeWidgetItem* current = currentItem()) {
        // Only paths are kept from here on, as clear() deletes each item. The top-level path is
        // kept too, so the search for the current item later stays within the same workspace
        // folder.
        currentPath = ItemPath(current);
        QTreeWidgetItem* top = current;
        while (top->parent())
            top = top->parent();
        topPath = ItemPath(top);
    }
    // What the user sees stays: the folders open now (also those not
    // remembered, such as one a new folder was made in) and the item at the
    // top of the view, or the scroll position when that item has gone.
    QSet<QString> expanded;
    ForEachListedItem([&expanded](QTreeWidgetItem* item) {
        if (item->isExpanded())
            expanded.insert(ItemPath(item));
    });
    const QTreeWidgetItem* topOfView = itemAt(0, 0);
    const QString topOfViewPath = topOfView ? ItemPath(topOfView) : QString();
    const int verticalScroll = verticalScrollBar()->value();
    const int horizontalScroll = horizontalScrollBar()->value();
    // Folders that are missing now stay in the list and come back with the
    // disk; the workspace file is the section's business, not a refresh's.
    const QStringList folders = folderPaths;
    // Painting is off while the tree is empty and half built; the earlier state is put back at the
    // end, in case a caller had already turned updates off.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    clear();
    if (!watcher.directories().isEmpty())
        watcher.removePaths(watcher.directories());
    QTreeWidgetItem* top = nullptr;
    for (const QString& folder : folders) {
        QTreeWidgetItem* item = AddTopFolder(folder);
        if (item && !topPath.isEmpty() && ItemPath(item) == topPath)
            top = item;
    }
    // AddTopFolder skips missing folders, so reading the list back from the items would lose them.
    folderPaths = folders;
    // Parents come before their children, so a folder opened here lists the
    // children that are looked at next.
    ForEachListedItem([&expanded](QTreeWidgetItem* item) {
        // This is the item's setExpanded(), not the tree's SetExpanded(): a refresh restores the
        // view and leaves "workspaceState" unchanged.
        if (!item->isExpanded() && expanded.contains(ItemPath(item)))
            item->setExpanded(true);
    });
    if (top) {
        // FindInFolder compares children only, so a current top-level folder has to be handled by
        // itself. If the item has gone from the disk, nothing is made current here.
        if (currentPath == topPath)
            setCurrentItem(top);
        else if (QTreeWidgetItem* found = FindInFolder(top, QFileInfo(currentPath).absolutePath(), currentPath))
            setCurrentItem(found);
    }
    // After the current item, whose change scrolls to it.
    QTreeWidgetItem* newTopOfView = nullptr;
    if (!topOfViewPath.isEmpty()) {
        ForEachListedItem([&](QTreeWidgetItem* item) {
            if (!newTopOfView && ItemPath(item) == topOfViewPath)
                newTopOfView = item;
        });
    }
    // Qt lays out new items later; the scroll bars need their new ranges now, or the values set
    // below would be clamped to stale ones.
    executeDelayedItemsLayout();
    if (newTopOfView)
        scrollToItem(newTopOfView, PositionAtTop);
    else
        verticalScrollBar()->setValue(verticalScroll);
    horizontalScrollBar()->setValue(horizontalScroll);
    setUpdatesEnabled(updates);
    emit Refreshed();
}

void WorkspaceTreeWidget::ForEachListedItem(const std::function<void(QTreeWidgetItem*)>& visit) const
{
    // Depth first, each item before its children; an unlisted folder's
    // placeholder is passed over.
    QList<QTreeWidgetItem*> pending;
    // The list is used as a stack, so items are pushed in reverse to come out in tree order: for A
    // with children a1 and a2, followed by B, the visits run A, a1, a2, B. Children are read after
    // the visit, which picks up those a visit has just listed.
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        pending.append(topLevelItem(i));
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeLast();
        if (item->type() == ItemPlaceholder)
            continue;
        visit(item);
        for (int i = item->childCount() - 1; i >= 0; --i)
            pending.append(item->child(i));
    }
}

// Finds entries below the top-level folders, never those folders themselves. Closed folders on the
// way are listed, though not expanded. Workspace folders may be nested, so when one that contains
// the path has no item for it, as with a hidden entry, the next is tried.
QTreeWidgetItem* WorkspaceTreeWidget::FindItemForPath(const QString& filePath)
{
    if (filePath.isEmpty())
        return nullptr;
    const QString folder = QFileInfo(filePath).absolutePath();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        if (!Contains(ItemPath(top), folder))
            continue;
        if (QTreeWidgetItem* found = FindInFolder(top, folder, filePath))
            return found;
    }
    return nullptr;
}

QTreeWidgetItem* WorkspaceTreeWidget::FindInFolder(QTreeWidgetItem* item, const QString& folder,
                                                   const QString& filePath)
{
    if (HoldsOnlyPlaceholder(item))
        ListPlaceholderFolder(item);
    item->setIcon(0, folderOpenedIcon);
    // Only subfolders on the way to `folder` are entered: for "/p/a/x.py" that is "/p/a", not
    // "/p/b". The entry itself is then sought among the direct children by its exact path.
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->type() != ItemFolder || !Contains(ItemPath(child), folder))
            continue;
        if (QTreeWidgetItem* found = FindInFolder(child, folder, filePath))
            return found;
    }
    for (int i = 0; i < item->childCount(); ++i) {
        if (ItemPath(item->child(i)) == filePath)
            return item->child(i);
    }
    return nullptr;
}

QTreeWidgetItem* WorkspaceTreeWidget::LookUpItem(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    // Top-level folders are checked first because FindItemForPath does not return them.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (ItemPath(topLevelItem(i)) == path)
            return topLevelItem(i);
    }
    return FindItemForPath(path);
}

void WorkspaceTreeWidget::RevealPath(const QString& filePath)
{
    QTreeWidgetItem* item = FindItemForPath(filePath);
    if (!item)
        return;
    setCurrentItem(item);
    // SetExpanded remembers each ancestor as open, so the revealed file stays in sight after a
    // refresh.
    for (QTreeWidgetItem* ancestor = item->parent(); ancestor; ancestor = ancestor->parent())
        SetExpanded(ancestor, true);
}

WorkspaceTreeWidget::ModalScope::ModalScope(WorkspaceTreeWidget* tree) : tree(tree) { ++tree->modalDepth; }

WorkspaceTreeWidget::ModalScope::~ModalScope()
{
    // Scopes may nest, and only the outermost runs the waiting refresh. Item pointers taken before
    // the scope may therefore dangle once it has closed.
    if (tree && --tree->modalDepth == 0 && tree->refreshPending)
        tree->Refresh();
}

#include "moc_WorkspaceTreeWidget.cpp"
