// The workspace tree's mouse handling and context menu. Presses and moves do
// nothing, so Qt's own selection on press, item dragging and rubber-banding
// never happen; a release makes its item current and acts on it.
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>

#include "panels/WorkspaceTreePrompts.h"
#include "panels/WorkspaceTreeWidget.h"

namespace {

// The path is read from column 0 under Qt::UserRole. The item is dereferenced unchecked, so
// callers test it for null first.
QString ItemPath(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toString(); }

} // namespace

void WorkspaceTreeWidget::mousePressEvent(QMouseEvent*) {}

void WorkspaceTreeWidget::mouseMoveEvent(QMouseEvent*) {}

// A release of whatever button over an item makes it current before the menu opens, because the
// menu's slots take no item argument. A release over empty space leaves the current item alone.
void WorkspaceTreeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(position);
    if (item) {
        if (currentItem() != item)
            setCurrentItem(item);
        if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
            // Qt sends press, release, double click, release. A double-clicked folder is therefore
            // toggled twice and ends as it began, while a double-clicked file is requested with
            // true, then false, then true again.
            if (item->type() == ItemFolder)
                SetExpanded(item, !item->isExpanded());
            else if (item->type() == ItemFile)
                emit FileOpenRequested(ItemPath(item), true);
        }
    }
    if (event->button() == Qt::RightButton)
        ShowContextMenu(position, item);
}

void WorkspaceTreeWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (item && item->type() == ItemFile)
        emit FileOpenRequested(ItemPath(item), false);
}

void WorkspaceTreeWidget::ShowContextMenu(const QPoint& p, QTreeWidgetItem* item)
{
    // A placeholder gets no menu, though the release has already made it current.
    if (item && item->type() == ItemPlaceholder)
        return;
    QMenu menu;
    // The action is handed back so that a caller can adjust it, as Paste does below.
    const auto add = [&menu, this](const QString& text, void (WorkspaceTreeWidget::*slot)()) {
        return menu.addAction(text, this, slot);
    };
    if (!item) {
        add(QStringLiteral("Add Folder to Workspace..."), &WorkspaceTreeWidget::AddFolderToWorkspace);
        menu.addSeparator();
        add(QStringLiteral("Find in Workspace..."), &WorkspaceTreeWidget::FindInWorkspace);
    } else if (item->type() == ItemFile) {
        add(QStringLiteral("Open"), &WorkspaceTreeWidget::Open);
        add(QStringLiteral("Reveal in Explorer"), &WorkspaceTreeWidget::RevealInFolder);
        menu.addSeparator();
        add(QStringLiteral("Copy"), &WorkspaceTreeWidget::Copy);
        add(QStringLiteral("Copy Path"), &WorkspaceTreeWidget::CopyPath);
        menu.addSeparator();
        add(QStringLiteral("Rename"), &WorkspaceTreeWidget::Rename);
        add(QStringLiteral("Delete"), &WorkspaceTreeWidget::Remove);
    } else {
        // An item without a parent is a folder of the workspace itself: it can be taken out of the
        // workspace but is offered no Delete. Folders further down get the reverse.
        const bool top = item->parent() == nullptr;
        add(QStringLiteral("New File"), &WorkspaceTreeWidget::NewFile);
        add(QStringLiteral("New Folder"), &WorkspaceTreeWidget::NewFolder);
        add(QStringLiteral("Reveal in Explorer"), &WorkspaceTreeWidget::RevealInFolder);
        menu.addSeparator();
        if (top) {
            add(QStringLiteral("Add Folder to Workspace..."), &WorkspaceTreeWidget::AddFolderToWorkspace);
            add(QStringLiteral("Remove Folder from Workspace"), &WorkspaceTreeWidget::RemoveFolderFromWorkspace);
            menu.addSeparator();
        }
        add(QStringLiteral("Find in Folder..."), &WorkspaceTreeWidget::SearchInFolder);
        menu.addSeparator();
        QAction* paste = add(QStringLiteral("Paste"), &WorkspaceTreeWidget::Paste);
        // Decided once, as the menu is built: a copied path that has since vanished from disk
        // leaves Paste greyed out.
        paste->setEnabled(!copiedPath.isEmpty() && QFileInfo::exists(copiedPath));
        add(QStringLiteral("Copy Path"), &WorkspaceTreeWidget::CopyPath);
        if (!top) {
            menu.addSeparator();
            add(QStringLiteral("Delete"), &WorkspaceTreeWidget::Remove);
        }
    }
    ModalScope modal(this);
    // The point came from a mouse event of the viewport, so it is the viewport, not the tree
    // widget, that maps it to the screen.
    CurrentWorkspacePrompts().RunMenu(menu, viewport()->mapToGlobal(p));
}
