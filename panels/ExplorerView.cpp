/*
 * Keeps three sections in one splitter and ties their visibility, order and sizes to the global
 * Settings. The toggles write a flag there first, and the header, margins and spacer are then
 * worked out from the flags. SaveExplorerState stores the layout and showEvent puts it back. A
 * section drag starts in the mouse handlers, carries the section's splitter index as a one-byte
 * payload, marks its target while moving and reorders the splitter on the drop. Calls from outside
 * go straight to a section, and section signals come back out through the On slots.
 */
#include "panels/ExplorerView.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "panels/OpenCodeEditorsView.h"
#include "panels/OutlineView.h"
#include "panels/WorkspaceTreePrompts.h"
#include "panels/WorkspaceView.h"

namespace {

// Space above and below the header label. ToSplitter counts it twice, so the two must change
// together.
const int HeaderMargin = 6;

// The names under which "explorerOrder" keeps the sections.
const QString WorkspaceSection = QStringLiteral("workspace");
// These names are also the widgets' object names and are stored in Settings; renaming one makes
// ApplySectionOrder skip it in an order saved earlier.
const QString OutlineSection = QStringLiteral("outline");
const QString OpenEditorsSection = QStringLiteral("openEditors");

// The dragged section's index, when the payload is exactly one byte.
bool PayloadIndex(const QMimeData* mimeData, int& index)
{
    // Any other kind of drag, or a missing payload, is turned down and index keeps its value.
    if (!mimeData || !mimeData->hasFormat(ExplorerMimeType))
        return false;
    const QByteArray payload = mimeData->data(ExplorerMimeType);
    if (payload.size() != 1)
        return false;
    // Read as signed, so a byte of 255 becomes -1. The range is not checked here; callers ask the
    // splitter for the widget at that index and stop when it returns null.
    index = static_cast<signed char>(payload.at(0));
    return true;
}

} // namespace

ExplorerView::ExplorerView(KeyBindings* keyBindings, QWidget* parent)
    : QWidget(parent),
      headerLabel(new QLabel(QStringLiteral("EXPLORER"))),
      headerLayout(new QHBoxLayout()),
      sectionSplitter(new QSplitter(nullptr)),
      keyBindings(keyBindings)
{
    setAutoFillBackground(true);
    setAcceptDrops(true);
    sectionSplitter->setOrientation(Qt::Vertical);
    sectionSplitter->setStyleSheet(QStringLiteral("QSplitter::handle:vertical   {height: 1px; image: none;}"
                                                  "QSplitter::handle:horizontal {width:  1px; image: none;}"));
    openEditorsView = new OpenCodeEditorsView(keyBindings, nullptr);
    openEditorsView->setVisible(Settings.openEditorsVisible);
    workspaceView = new WorkspaceView(keyBindings, nullptr);
    outlineView = new OutlineView(keyBindings, nullptr);
    outlineView->setVisible(Settings.outlineVisible);
    // SaveExplorerState and ApplySectionOrder recognise the sections by these names.
    openEditorsView->setObjectName(OpenEditorsSection);
    workspaceView->setObjectName(WorkspaceSection);
    outlineView->setObjectName(OutlineSection);

    spacer = new QWidget();
    spacer->setObjectName(QStringLiteral("explorerSpacer"));
    spacer->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    headerLayout->setObjectName(QStringLiteral("explorerHeaderLayout"));
    headerLayout->setContentsMargins(0, HeaderMargin, 0, HeaderMargin);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(headerLabel);

    // The default order, which holds until a saved order is applied on the first show.
    sectionSplitter->addWidget(workspaceView);
    sectionSplitter->addWidget(outlineView);
    sectionSplitter->addWidget(openEditorsView);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(headerLayout);
    layout->addWidget(sectionSplitter);
    layout->addWidget(spacer);

    connect(openEditorsView, &OpenCodeEditorsView::CodeEditorSelected, this, &ExplorerView::OnCodeEditorSelected);
    connect(openEditorsView, &OpenCodeEditorsView::SaveAllRequested, this, &ExplorerView::OnSaveAllRequested);
    connect(openEditorsView, &OpenCodeEditorsView::CloseAllRequested, this, &ExplorerView::OnCloseAllRequested);
    connect(workspaceView, &WorkspaceView::FileOpenRequested, this, &ExplorerView::OnFileOpenRequested);
    connect(workspaceView, &WorkspaceView::FilePathChanged, this, &ExplorerView::OnFilePathChanged);
    connect(workspaceView, &WorkspaceView::FindInSelected, this, &ExplorerView::OnFindInSelected);
    connect(workspaceView, &WorkspaceView::ItemDeleted, this, &ExplorerView::OnWorkspaceItemDeleted);
    connect(workspaceView, &WorkspaceView::WorkspaceModified, this, &ExplorerView::OnWorkspaceModified);
    connect(outlineView, &OutlineView::SelectionChanged, this, &ExplorerView::OnOutlineSelectionChanged);
    // The casts give the list one common type, SubView, whose signal all three sections share.
    for (SubView* section : {static_cast<SubView*>(openEditorsView), static_cast<SubView*>(workspaceView),
                             static_cast<SubView*>(outlineView)})
        connect(section, &SubView::ExpandedStateChanged, this, &ExplorerView::OnExpandedStateChanged);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ExplorerView::ShowContextMenu);
    // Brings the header and the workspace title in line with the stored flags; it needs the header
    // label, its layout and the workspace section to exist.
    OnSubViewVisibilityChanged();
}

ExplorerView::~ExplorerView() = default;

void ExplorerView::LoadWorkspace(const QString& path) { workspaceView->LoadWorkspace(path); }

void ExplorerView::SaveWorkspace() { workspaceView->SaveWorkspace(); }

void ExplorerView::SaveWorkspaceAs(const QString& path) { workspaceView->SaveWorkspaceAs(path); }

void ExplorerView::RefreshWorkspace() { workspaceView->Refresh(); }

void ExplorerView::RevealPath(const QString& filePath) { workspaceView->RevealPath(filePath); }

void ExplorerView::AddFolderToWorkspace(const QString& dirPath) { workspaceView->AddFolderToWorkspace(dirPath); }

void ExplorerView::SaveExplorerState()
{
    // The sizes are stored by position, so the names gathered below must describe the same moment;
    // otherwise a size would be restored to the wrong section.
    Settings.explorerState = sectionSplitter->saveState();
    QStringList order;
    for (int i = 0; i < sectionSplitter->count(); ++i)
        order.append(sectionSplitter->widget(i)->objectName());
    Settings.explorerOrder = order;
}

void ExplorerView::ApplySectionOrder()
{
    // Everything before position is already placed. With workspace, outline, openEditors in the
    // splitter and openEditors, workspace, outline saved, the first name is found at 2 and moved
    // to 0; the other two are then found at 1 and 2 and stay there. An unknown or repeated name is
    // not found from position on and moves nothing, and sections the list leaves out end up behind
    // the named ones.
    int position = 0;
    for (const QString& name : Settings.explorerOrder) {
        for (int i = position; i < sectionSplitter->count(); ++i) {
            if (sectionSplitter->widget(i)->objectName() == name) {
                // insertWidget moves a widget that is already in the splitter, so no section is
                // duplicated.
                sectionSplitter->insertWidget(position++, sectionSplitter->widget(i));
                break;
            }
        }
    }
}

void ExplorerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The saved state holds the sizes only, in splitter order: the order goes first.
    ApplySectionOrder();
    // This runs on every show, so a reordering or resizing lasts through a hide only if
    // SaveExplorerState ran in between. An empty state is refused and leaves the sizes alone.
    sectionSplitter->restoreState(Settings.explorerState);
    // Must follow restoreState, which also brings back the collapsible flag from the saved state.
    sectionSplitter->setChildrenCollapsible(false);
    UpdateSpacer();
}

// ---- Visibility -----------------------------------------------------------

void ExplorerView::OnSubViewVisibilityChanged()
{
    // Reads the flags in Settings, not the widgets, so callers have to update Settings first. With
    // both optional sections hidden the workspace stands alone: the separate header and its
    // margins go, the workspace takes over the explorer title and can no longer be collapsed.
    const bool shown = Settings.outlineVisible || Settings.openEditorsVisible;
    headerLabel->setVisible(shown);
    workspaceView->SetCollapsible(shown);
    workspaceView->SetExplorerTitle(!shown);
    const int margin = shown ? HeaderMargin : 0;
    headerLayout->setContentsMargins(0, margin, 0, margin);
}

void ExplorerView::UpdateSpacer()
{
    // An optional section counts only when it is both visible and expanded: an outline that is
    // expanded but hidden does not keep the spacer away. The workspace has no visibility flag. The
    // expanded flags must already hold the new state when ExpandedStateChanged arrives.
    const bool expandedSection = Settings.workspaceExpanded
                                 || (Settings.openEditorsVisible && Settings.openEditorsExpanded)
                                 || (Settings.outlineVisible && Settings.outlineExpanded);
    spacer->setVisible(!expandedSection);
}

void ExplorerView::OnExpandedStateChanged() { UpdateSpacer(); }

void ExplorerView::ToggleOpenEditorVisibility()
{
    // The setting is flipped first because OnSubViewVisibilityChanged reads it at the end. A
    // section that has just been shown is also expanded, so its content is visible at once.
    Settings.openEditorsVisible = !Settings.openEditorsVisible;
    openEditorsView->setVisible(Settings.openEditorsVisible);
    if (Settings.openEditorsVisible)
        openEditorsView->SetExpanded(true);
    OnSubViewVisibilityChanged();
}

void ExplorerView::ToggleOutlineVisibility()
{
    Settings.outlineVisible = !Settings.outlineVisible;
    outlineView->setVisible(Settings.outlineVisible);
    if (Settings.outlineVisible)
        outlineView->SetExpanded(true);
    OnSubViewVisibilityChanged();
}

void ExplorerView::ShowContextMenu(const QPoint& p)
{
    // Only a right click on the title opens the menu. While the header label is hidden the
    // workspace's own title area stands in for it, and the point is mapped into that section's
    // coordinates.
    const bool overHeader = headerLabel->isVisible()
                                ? headerLabel->geometry().contains(p)
                                : workspaceView->TitleAreaContains(workspaceView->mapFrom(this, p));
    if (!overHeader)
        return;
    // The menu lives on the stack and is built anew for each click, so its check marks come from
    // the current settings and RunMenu must be finished with it on return.
    QMenu menu;
    QAction* openEditors = menu.addAction(QStringLiteral("Open Editors"));
    openEditors->setCheckable(true);
    openEditors->setChecked(Settings.openEditorsVisible);
    connect(openEditors, &QAction::triggered, this, &ExplorerView::ToggleOpenEditorVisibility);
    QAction* outline = menu.addAction(QStringLiteral("Outline"));
    outline->setCheckable(true);
    outline->setChecked(Settings.outlineVisible);
    connect(outline, &QAction::triggered, this, &ExplorerView::ToggleOutlineVisibility);
    menu.addSeparator();
    QAction* hide = menu.addAction(QStringLiteral("Hide Side Bar"));
    // Needs key bindings: the pointer is used without a null test.
    hide->setShortcut(keyBindings->GetShortcut(KeyBindingId::toggleSideBar));
    connect(hide, &QAction::triggered, this, &ExplorerView::OnHideSideBarRequested);
    CurrentWorkspacePrompts().RunMenu(menu, mapToGlobal(p));
}

// ---- Section dragging -----------------------------------------------------

QPoint ExplorerView::ToSplitter(const QPoint& point) const
{
    // The splitter starts at the left edge, directly below the header, so only y shifts. With a
    // label 16 high, 28 is taken off and y 40 becomes 12. The sum assumes the header and its
    // margins are shown, which is so whenever an optional section is visible.
    return QPoint(point.x(), point.y() - (headerLabel->height() + 2 * HeaderMargin));
}

void ExplorerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Forgets the previous press, so a press outside the section headers cannot start a drag with
    // an old index.
    pressedSection = -1;
    // With only the workspace visible there is nothing to reorder.
    if (!Settings.outlineVisible && !Settings.openEditorsVisible)
        return;
    const QPoint point = ToSplitter(event->position().toPoint());
    for (SubView* section : {static_cast<SubView*>(workspaceView), static_cast<SubView*>(outlineView),
                             static_cast<SubView*>(openEditorsView)}) {
        // The header rectangle is compared with a point in splitter coordinates.
        if (section->HeaderRect().contains(point)) {
            pressedSection = sectionSplitter->indexOf(section);
            // Kept in this view's coordinates, the same as in mouseMoveEvent, which measures the
            // distance from it.
            pressPosition = event->position().toPoint();
            return;
        }
    }
}

void ExplorerView::mouseMoveEvent(QMouseEvent* event)
{
    // The left button has to be the only one held, and the press must have hit a section header.
    if (event->buttons() != Qt::LeftButton || pressedSection < 0)
        return;
    // Below the platform's drag distance the movement still counts as part of a click.
    if ((event->position().toPoint() - pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    auto* mimeData = new QMimeData();
    // The payload is the index itself as one byte, the form PayloadIndex expects.
    mimeData->setData(ExplorerMimeType, QByteArray(1, static_cast<char>(pressedSection)));
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data.
    drag->setMimeData(mimeData);
    drag->exec(Qt::MoveAction);
}

void ExplorerView::ClearDropTarget()
{
    for (int i = 0; i < sectionSplitter->count(); ++i) {
        if (auto* section = qobject_cast<SubView*>(sectionSplitter->widget(i)))
            section->SetOverlayVisible(false);
    }
    dropTarget = -1;
}

void ExplorerView::UpdateDropTarget(const QPoint& point, const QMimeData* mimeData)
{
    // Clearing first means that each early return below leaves no overlay and a dropTarget of -1,
    // so a drop there moves nothing.
    ClearDropTarget();
    int source = -1;
    if (!PayloadIndex(mimeData, source) || !sectionSplitter->widget(source))
        return;
    const QPoint at = ToSplitter(point);
    SubView* target = nullptr;
    if (workspaceView->geometry().contains(at))
        target = workspaceView;
    else if (outlineView->isVisible() && outlineView->geometry().contains(at))
        target = outlineView;
    else if (openEditorsView->isVisible() && openEditorsView->geometry().contains(at))
        target = openEditorsView;
    if (!target)
        return;
    // Set even when the section is over itself; only the overlay is withheld, and dropEvent
    // compares source and target again.
    dropTarget = sectionSplitter->indexOf(target);
    if (dropTarget != source)
        target->SetOverlayVisible(true);
}

void ExplorerView::dragEnterEvent(QDragEnterEvent* event)
{
    // An enter event that is not accepted keeps Qt from sending this widget the moves and the drop
    // of a foreign drag.
    if (!event->mimeData()->hasFormat(ExplorerMimeType))
        return;
    UpdateDropTarget(event->position().toPoint(), event->mimeData());
    event->acceptProposedAction();
}

void ExplorerView::dragMoveEvent(QDragMoveEvent* event)
{
    UpdateDropTarget(event->position().toPoint(), event->mimeData());
}

void ExplorerView::dragLeaveEvent(QDragLeaveEvent*) { ClearDropTarget(); }

void ExplorerView::dropEvent(QDropEvent* event)
{
    // The target is the one found by the last enter or move event; the drop position itself is not
    // looked at.
    if (event->mimeData()->hasFormat(ExplorerMimeType) && dropTarget >= 0) {
        int source = -1;
        if (PayloadIndex(event->mimeData(), source) && sectionSplitter->widget(source) && source != dropTarget)
            sectionSplitter->insertWidget(dropTarget, sectionSplitter->widget(source));
        event->acceptProposedAction();
    }
    // Comes last because dropTarget is needed above, and runs for refused drops too, so no overlay
    // stays behind.
    ClearDropTarget();
}

// ---- Operations handed to the sections ------------------------------------

void ExplorerView::SetOpenEditors(int groupIndex, const QList<EditorTabInfo>& editors)
{
    openEditorsView->SetOpenEditors(groupIndex, editors);
}

void ExplorerView::SelectOpenEditor(int groupIndex, int index) { openEditorsView->SelectOpenEditor(groupIndex, index); }

void ExplorerView::SetOutlineParser(BaseParser* parser) { outlineView->SetParser(parser); }

void ExplorerView::SaveOutlineState() { outlineView->SaveExpanded(); }

void ExplorerView::PurgeOutlineStates(const QStringList& openFilePaths)
{
    outlineView->PurgeExpandedStates(openFilePaths);
}

void ExplorerView::RemoveOutlineState(const QString& filePath) { outlineView->RemoveExpandedState(filePath, true); }

// ---- Relays ---------------------------------------------------------------

void ExplorerView::OnCodeEditorSelected(int groupIndex, int codeEditorIndex)
{
    // Like the relays below, this passes its arguments on unchanged and keeps no state.
    emit CodeEditorSelected(groupIndex, codeEditorIndex);
}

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

// Triggered by this view's own context menu, while the other relays here are connected to section
// signals.
void ExplorerView::OnHideSideBarRequested() { emit HideSideBarRequested(); }

void ExplorerView::OnSaveAllRequested() { emit SaveAllRequested(); }

void ExplorerView::OnCloseAllRequested() { emit CloseAllRequested(); }

#include "moc_ExplorerView.cpp"
