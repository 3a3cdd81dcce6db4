/*
 * Keeps find-in-files hits as a tree of three levels: searched folders, files, matches. Each item
 * carries a path and a position, and a position of -1 marks a folder or file. AddResults appends
 * hits folder by folder with the help of a hash of one root's files, while UpdateFileResults swaps
 * the hits of a single file under each root that lists it. Moving between matches and replacing
 * end in signals with path and position; the tree opens or changes no file itself.
 */
#include "panels/SearchResultsTreeWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTextDocument>

#include "config/SharedState.h"
#include "config/UserDirectories.h"

namespace {

constexpr int Indentation = 12;
// Files with more matches than this start collapsed.
constexpr int MaxExpandedMatches = 5;

QString PathOf(const QTreeWidgetItem* item) { return item->data(0, SearchResultsTreeWidget::PathRole).toString(); }

bool IsRoot(const QTreeWidgetItem* item) { return item && !item->parent(); }

// A folder the last search listed files under: all files below it, or only
// the included files in it.
struct SearchedRoot {
    // Expected without a slash at its end, since Lists adds one.
    QString folder;
    bool wholeFolder = true;
    QStringList files;

    bool Lists(const QString& filePath) const
    {
        // The added slash keeps "/p/ab/x.mel" out of the folder "/p/a".
        return wholeFolder ? filePath.startsWith(folder + QLatin1Char('/')) : files.contains(filePath);
    }
};

// The roots of the last search in search order: the included folders and the
// folders of included files when it had included paths, else the internal
// buffer folder and the workspace folders.
QList<SearchedRoot> SearchedRoots()
{
    // Include paths "/p/a.mel" and "/p/b.mel" give one root "/p" that lists just these two; "/p"
    // as a further path turns it into a whole folder.
    QList<SearchedRoot> roots;
    if (FindInFilesIncludePaths.isEmpty()) {
        roots.append({GetInternalBufferDir(), true, {}});
        for (const QString& folder : std::as_const(WorkspaceFolders))
            roots.append({folder, true, {}});
        return roots;
    }
    for (const QString& path : std::as_const(FindInFilesIncludePaths)) {
        const QFileInfo info(path);
        // Asked of the disk: a path that is not an existing file, even a missing one, counts as a
        // folder.
        const bool file = info.isFile();
        const QString folder = file ? info.absolutePath() : path;
        qsizetype index = 0;
        while (index < roots.size() && roots.at(index).folder != folder)
            ++index;
        if (index == roots.size())
            roots.append({folder, !file, {}});
        SearchedRoot& root = roots[index];
        // A file never resets wholeFolder, so the order of a folder and its files among the paths
        // makes no difference.
        if (file)
            root.files.append(path);
        else
            root.wholeFolder = true;
    }
    return roots;
}

} // namespace

SearchResultsTreeWidget::SearchResultsTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setFrameStyle(QFrame::NoFrame);
    setIndentation(Indentation);
    // The file index holds bare item pointers, so it is dropped before rows go or move, while the
    // items still exist. Insertions are not watched: code that adds a file item must enter it in
    // the index or call ForgetFileIndex.
    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsAboutToBeRemoved, this, &SearchResultsTreeWidget::ForgetFileIndex);
    connect(items, &QAbstractItemModel::rowsAboutToBeMoved, this, &SearchResultsTreeWidget::ForgetFileIndex);
    connect(items, &QAbstractItemModel::modelAboutToBeReset, this, &SearchResultsTreeWidget::ForgetFileIndex);
    connect(items, &QAbstractItemModel::layoutAboutToBeChanged, this, &SearchResultsTreeWidget::ForgetFileIndex);
}

SearchResultsTreeWidget::~SearchResultsTreeWidget()
{
    // The base deletes the items after this part is gone: their removal must
    // not reach the index any more.
    disconnect(model(), nullptr, this, nullptr);
}

void SearchResultsTreeWidget::SetItemData(QTreeWidgetItem* item, const QString& path, int position)
{
    SetItemData(item, path, position, ToolTipFor(path));
}

void SearchResultsTreeWidget::SetItemData(QTreeWidgetItem* item, const QString& path, int position,
                                          const QString& toolTip)
{
    item->setData(0, PathRole, path);
    item->setData(0, PositionRole, position);
    item->setToolTip(0, toolTip);
}

QString SearchResultsTreeWidget::ToolTipFor(const QString& path)
{
    // A path is shown as it is, whatever it holds: "<b>" is part of a name.
    return Qt::convertFromPlainText(QDir::toNativeSeparators(path), Qt::WhiteSpaceNoWrap);
}

bool SearchResultsTreeWidget::IsMatch(const QTreeWidgetItem* item)
{
    // An item without the role would read as 0 and pass for a match, so new items have to go
    // through SetItemData.
    return item && item->data(0, PositionRole).toInt() >= 0;
}

QTreeWidgetItem* SearchResultsTreeWidget::CreateRootItem(const QString& rootPath) const
{
    const QFileInfo info(rootPath);
    auto* item = new QTreeWidgetItem;
    // "/work/scripts" reads "scripts (/work)".
    item->setText(0, rootPath == GetInternalBufferDir()
                         ? QStringLiteral("Internal")
                         : QStringLiteral("%1 (%2)").arg(info.fileName(), info.absolutePath()));
    // FindRoot compares this absolute path as a plain string, so callers have to name a folder in
    // the same form each time.
    SetItemData(item, info.absoluteFilePath(), -1);
    return item;
}

QTreeWidgetItem* SearchResultsTreeWidget::CreateFileItem(const QString& filePath, const QString& relativeFolder,
                                                         const QString& displayName)
{
    auto* item = new QTreeWidgetItem;
    // A file "a.mel" in the subfolder "sub" reads "a.mel (sub)"; directly in the root it reads
    // "a.mel".
    item->setText(0,
                  relativeFolder.isEmpty() ? displayName : QStringLiteral("%1 (%2)").arg(displayName, relativeFolder));
    SetItemData(item, filePath, -1);
    return item;
}

// The tool tip comes ready made, so it is converted once for a file and not for each of its
// matches.
QTreeWidgetItem* SearchResultsTreeWidget::CreateMatchItem(const QString& filePath, const QString& toolTip,
                                                          const SearchMatch& match)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, match.lineText);
    SetItemData(item, filePath, match.position, toolTip);
    return item;
}

void SearchResultsTreeWidget::ForgetFileIndex()
{
    // A null root makes the next FileItem call build the index again.
    indexedRoot = nullptr;
    indexedFiles.clear();
}

QTreeWidgetItem* SearchResultsTreeWidget::FileItem(QTreeWidgetItem* root, const QString& filePath)
{
    // Only one root is indexed at a time. Results that arrive root by root cost one walk over the
    // children and then a hash lookup per file; switching roots rebuilds. Walking backwards lets
    // the earlier child overwrite a later one with the same path.
    if (root != indexedRoot) {
        ForgetFileIndex();
        // The first of equal paths, as a walk over the children finds it.
        for (int i = root->childCount() - 1; i >= 0; --i)
            indexedFiles.insert(PathOf(root->child(i)), root->child(i));
        indexedRoot = root;
    }
    // An unknown path gives null, the default value of a pointer.
    return indexedFiles.value(filePath);
}

QTreeWidgetItem* SearchResultsTreeWidget::FindRoot(const QString& folder) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (PathOf(topLevelItem(i)) == folder)
            return topLevelItem(i);
    }
    return nullptr;
}

void SearchResultsTreeWidget::AddResults(const QString& rootPath, const QString& relativeFolder,
                                         const QList<SearchMatch>& matches)
{
    QTreeWidgetItem* root = FindRoot(rootPath);
    if (!root) {
        root = CreateRootItem(rootPath);
        addTopLevelItem(root);
    }
    const QString folder = relativeFolder.isEmpty() ? rootPath : QStringLiteral("%1/%2").arg(rootPath, relativeFolder);

    // The matches of one file come one after the other: each run of them goes
    // in at once, and its file is expanded or collapsed once (a new one is
    // collapsed already).
    for (qsizetype first = 0; first < matches.size();) {
        const QString& fileName = matches.at(first).fileName;
        // The run is first up to but not including end: files a, a, b give 0 to 2, then 2 to 3.
        qsizetype end = first + 1;
        while (end < matches.size() && matches.at(end).fileName == fileName)
            ++end;
        const QString filePath = QStringLiteral("%1/%2").arg(folder, fileName);
        QTreeWidgetItem* fileItem = FileItem(root, filePath);
        const bool isNew = !fileItem;
        if (isNew) {
            fileItem = CreateFileItem(filePath, relativeFolder, matches.at(first).displayName);
            root->addChild(fileItem);
            // FileItem has just made this root the indexed one, so the entry lands in the right
            // index, and the next call with this file finds the item.
            indexedFiles.insert(filePath, fileItem);
        }
        const QString toolTip = fileItem->toolTip(0);
        QList<QTreeWidgetItem*> items;
        items.reserve(end - first);
        for (qsizetype i = first; i < end; ++i)
            items.append(CreateMatchItem(filePath, toolTip, matches.at(i)));
        fileItem->addChildren(items);
        // Counts matches from earlier calls too: four and then two more make six, which collapses
        // the file, while five stay open.
        const bool expand = fileItem->childCount() <= MaxExpandedMatches;
        if (!isNew || expand)
            fileItem->setExpanded(expand);
        first = end;
    }
    root->setExpanded(true);
}

// Finds where a new root goes so that the tree keeps the search order. With A, B, C searched and A
// and C shown, B gets index 1, in front of C. Shown roots that are not in the list are passed
// over.
int SearchResultsTreeWidget::RootInsertIndex(const QString& folder, const QStringList& roots) const
{
    if (folder == GetInternalBufferDir())
        return 0;
    const qsizetype index = roots.indexOf(folder);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const qsizetype other = roots.indexOf(PathOf(topLevelItem(i)));
        if (other >= 0 && other >= index)
            return i;
    }
    return topLevelItemCount();
}

void SearchResultsTreeWidget::UpdateFileResults(const QString& filePath, const QList<SearchMatch>& matches)
{
    if (filePath.isEmpty())
        return;
    // New file items go in below: the index would miss them.
    ForgetFileIndex();
    // Read now, because the current item may be among the children deleted below. A selected file
    // or folder is not remembered, only a match of this file.
    const QTreeWidgetItem* current = currentItem();
    const bool keepCurrent = IsMatch(current) && PathOf(current) == filePath;
    const int currentPosition = keepCurrent ? current->data(0, PositionRole).toInt() : -1;

    const QList<SearchedRoot> searched = SearchedRoots();
    QStringList folders;
    for (const SearchedRoot& root : searched)
        folders.append(root.folder);
    QList<QTreeWidgetItem*> roots;
    // Searched folders may overlap: with "/p" and "/p/sub" both searched, "/p/sub/a.mel" is
    // updated under each.
    for (const SearchedRoot& searchedRoot : searched) {
        if (!searchedRoot.Lists(filePath))
            continue;
        const QString& folder = searchedRoot.folder;
        QTreeWidgetItem* root = FindRoot(folder);
        if (!root) {
            // No matches need no root; another folder holding the file may
            // still list it.
            if (matches.isEmpty())
                continue;
            root = CreateRootItem(folder);
            insertTopLevelItem(RootInsertIndex(folder, folders), root);
            root->setExpanded(true);
        }
        // A folder that was searched under two entries must be updated only once.
        if (!roots.contains(root))
            roots.append(root);
    }

    for (QTreeWidgetItem* root : std::as_const(roots)) {
        QTreeWidgetItem* fileItem = nullptr;
        for (int i = 0; i < root->childCount() && !fileItem; ++i) {
            if (PathOf(root->child(i)) == filePath)
                fileItem = root->child(i);
        }
        if (fileItem) {
            // Only the matches go; the file item stays and so keeps its place among its
            // neighbours.
            qDeleteAll(fileItem->takeChildren());
            if (matches.isEmpty()) {
                // Deleting an item also takes it out of the tree. A root left without files goes
                // too, so nothing may use root after this.
                delete fileItem;
                if (root->childCount() == 0)
                    delete root;
                continue;
            }
        } else {
            if (matches.isEmpty())
                continue;
            // Qt gives "." for a file directly in the root, which would otherwise show up in the
            // item's text.
            QString relativeFolder = QDir(PathOf(root)).relativeFilePath(QFileInfo(filePath).path());
            if (relativeFolder == QLatin1String("."))
                relativeFolder.clear();
            fileItem = CreateFileItem(filePath, relativeFolder, matches.first().displayName);
            // Goes in before the first path that sorts after it, ignoring case: "/p/B.mel" lands
            // at 1 between "/p/a.mel" and "/p/c.mel". The files already there are expected to be
            // in that order.
            int index = 0;
            while (index < root->childCount()
                   && QString::compare(PathOf(root->child(index)), filePath, Qt::CaseInsensitive) <= 0)
                ++index;
            root->insertChild(index, fileItem);
            fileItem->setExpanded(true);
        }
        QTreeWidgetItem* newCurrent = nullptr;
        QList<QTreeWidgetItem*> items;
        items.reserve(matches.size());
        const QString toolTip = ToolTipFor(filePath);
        for (const SearchMatch& match : matches) {
            items.append(CreateMatchItem(filePath, toolTip, match));
            // The old selection is found again by position alone, so a match that text edits have
            // shifted is not selected again.
            if (keepCurrent && match.position == currentPosition)
                newCurrent = items.last();
        }
        fileItem->addChildren(items);
        // Done after the items are in the tree. When several roots hold the file, the last one
        // gets the selection. UpdateSearchFocus is not called, so refreshing results sends no
        // SearchFocusChanged from here.
        if (newCurrent)
            setCurrentItem(newCurrent);
    }
}

// Works down from the given level: null means the whole tree, a root its files, a file its first
// or last child. Branches without matches are skipped; a match itself gives null.
QTreeWidgetItem* SearchResultsTreeWidget::FirstMatchIn(QTreeWidgetItem* item, bool last) const
{
    if (!item) {
        const int count = topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            // With last set the count runs backwards: three roots are tried as 2, 1, 0.
            if (QTreeWidgetItem* match = FirstMatchIn(topLevelItem(last ? count - 1 - i : i), last))
                return match;
        }
        return nullptr;
    }
    if (IsRoot(item)) {
        const int count = item->childCount();
        for (int i = 0; i < count; ++i) {
            if (QTreeWidgetItem* match = FirstMatchIn(item->child(last ? count - 1 - i : i), last))
                return match;
        }
        return nullptr;
    }
    if (IsMatch(item) || item->childCount() == 0)
        return nullptr;
    return item->child(last ? item->childCount() - 1 : 0);
}

// The item must be a match, as its file and root are used unchecked. Tries the neighbour in the
// same file, then the following files of the root, then the following roots, and gives null at the
// end of the tree.
QTreeWidgetItem* SearchResultsTreeWidget::AdjacentMatch(QTreeWidgetItem* item, bool previous) const
{
    const int step = previous ? -1 : 1;
    QTreeWidgetItem* file = item->parent();
    const int index = file->indexOfChild(item) + step;
    if (index >= 0 && index < file->childCount())
        return file->child(index);
    QTreeWidgetItem* root = file->parent();
    for (int i = root->indexOfChild(file) + step; i >= 0 && i < root->childCount(); i += step) {
        // Going back enters an earlier file at its last match, so the steps mirror those going
        // forward.
        if (QTreeWidgetItem* match = FirstMatchIn(root->child(i), previous))
            return match;
    }
    for (int i = indexOfTopLevelItem(root) + step; i >= 0 && i < topLevelItemCount(); i += step) {
        if (QTreeWidgetItem* match = FirstMatchIn(topLevelItem(i), previous))
            return match;
    }
    return nullptr;
}

void SearchResultsTreeWidget::SelectAdjacentResult(bool previous)
{
    if (topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* current = currentItem();
    QTreeWidgetItem* next = nullptr;
    // From a file or folder the step leads into it, to its first match or, going back, its last.
    if (current)
        next = IsMatch(current) ? AdjacentMatch(current, previous) : FirstMatchIn(current, previous);
    // Nothing selected or nothing further on: start over from the other end of the tree.
    if (!next)
        next = FirstMatchIn(nullptr, previous);
    if (!next)
        return;
    setCurrentItem(next);
    UpdateSearchFocus(next);
}

void SearchResultsTreeWidget::SelectNextResult() { SelectAdjacentResult(false); }

void SearchResultsTreeWidget::SelectPreviousResult() { SelectAdjacentResult(true); }

void SearchResultsTreeWidget::UpdateSearchFocus(QTreeWidgetItem* newItem)
{
    // Folders and files have no position to show, so they send nothing.
    if (IsMatch(newItem))
        emit SearchFocusChanged(PathOf(newItem), newItem->data(0, PositionRole).toInt());
}

void SearchResultsTreeWidget::Replace(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (IsMatch(item)) {
        emit FindAndReplace(PathOf(item), item->data(0, PositionRole).toInt());
        return;
    }
    // A file is sent with -1 in place of a position, and a root below as one such signal per file.
    if (!IsRoot(item)) {
        emit FindAndReplace(PathOf(item), -1);
        return;
    }
    // Each replace may run a question whose event loop updates the results,
    // deleting this root's files: the paths are taken first.
    QStringList paths;
    for (int i = 0; i < item->childCount(); ++i)
        paths.append(PathOf(item->child(i)));
    for (const QString& path : std::as_const(paths))
        emit FindAndReplace(path, -1);
}

void SearchResultsTreeWidget::ReplaceAll()
{
    // Collected before the first signal for the same reason as in Replace; here a handler could
    // remove whole roots as well.
    QStringList paths;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = topLevelItem(i);
        for (int j = 0; j < root->childCount(); ++j)
            paths.append(PathOf(root->child(j)));
    }
    for (const QString& path : std::as_const(paths))
        emit FindAndReplace(path, -1);
}

// Left empty so that the base class neither selects nor expands on the press; mouseReleaseEvent
// does the whole click.
void SearchResultsTreeWidget::mousePressEvent(QMouseEvent*) {}

void SearchResultsTreeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!item)
        return;
    if (currentItem() != item)
        setCurrentItem(item);
    // Runs even when the item was current already, so clicking the selected match again sends its
    // position again.
    UpdateSearchFocus(currentItem());
    // A click anywhere on a folder or file row toggles it; the right button only selects.
    if ((event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) && !IsMatch(item))
        item->setExpanded(!item->isExpanded());
}

// Keeps the base class from toggling too. The release that ends a double click still reaches
// mouseReleaseEvent and counts as a second click.
void SearchResultsTreeWidget::mouseDoubleClickEvent(QMouseEvent*) {}

// Without the base handling, dragging over the rows changes no selection.
void SearchResultsTreeWidget::mouseMoveEvent(QMouseEvent*) {}

void SearchResultsTreeWidget::keyPressEvent(QKeyEvent* event)
{
    // The base class moves the current item first, so the signal below carries the match arrived
    // at.
    QTreeWidget::keyPressEvent(event);
    if (QTreeWidgetItem* item = currentItem())
        UpdateSearchFocus(item);
}

void SearchResultsTreeWidget::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // Sent after the base class has handled the new size.
    emit Resized();
}

#include "moc_SearchResultsTreeWidget.cpp"
