// Tabs and files dragged over the editor area: the zone under the pointer,
// marked by the current editor's overlay, and the request a drop turns into.
// A tab dropped on the strip never comes here: the strip handles it.
#include <cmath>

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStackedWidget>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/CodeEditorGroupTabBar.h"
#include "mainwindow/widgets/DroppedFilePaths.h"

namespace {

// The first and the last 15 % along the split direction open a new group.
const float SideZoneShare = 0.15f;

QPoint WholePixels(const QPointF& position)
{
    return QPoint(static_cast<int>(std::lround(position.x())), static_cast<int>(std::lround(position.y())));
}

} // namespace

bool CodeEditorGroup::IsTabDrag(const QMimeData* data) const
{
    return data && data->hasFormat(MoveCodeEditorMimeType) && CustomTabBar::IsOwnWindowTabDrag(this);
}

void CodeEditorGroup::UpdateDropZone(const QPoint& pos, const QMimeData* data)
{
    if (!editorStack->geometry().contains(pos) || !(IsTabDrag(data) || (data && data->hasUrls()))) {
        ClearDropZone();
        return;
    }
    // Measured from the group's top-left corner: stacked, the tab row counts.
    const bool vertical = Settings.codeEditorOrientVertical;
    const int coord = vertical ? pos.y() : pos.x();
    const float extent = static_cast<float>(vertical ? editorStack->height() : editorStack->width());
    QRect area = rect();
    dropZone = DropZoneCenter;
    if (dropZonesEnabled) {
        const int halfHeight = static_cast<int>(static_cast<float>(height()) * 0.5f);
        const int halfWidth = static_cast<int>(static_cast<float>(width()) * 0.5f);
        if (coord <= static_cast<int>(extent * SideZoneShare)) {
            if (vertical)
                area.setBottom(halfHeight);
            else
                area.setRight(halfWidth);
            dropZone = DropZoneBefore;
        } else if (coord >= static_cast<int>(extent * (1.0f - SideZoneShare))) {
            if (vertical)
                area.setTop(halfHeight);
            else
                area.setLeft(halfWidth);
            dropZone = DropZoneAfter;
        }
    }
    if (CodeEditor* editor = GetCurrentCodeEditor())
        editor->SetOverlayGeometry(area);
}

void CodeEditorGroup::ClearDropZone()
{
    if (CodeEditor* editor = GetCurrentCodeEditor())
        editor->SetOverlayGeometry(QRect());
    dropZone = DropZoneNone;
}

void CodeEditorGroup::dragEnterEvent(QDragEnterEvent* event)
{
    UpdateDropZone(WholePixels(event->position()), event->mimeData());
    event->acceptProposedAction();
}

void CodeEditorGroup::dragMoveEvent(QDragMoveEvent* event)
{
    UpdateDropZone(WholePixels(event->position()), event->mimeData());
}

void CodeEditorGroup::dragLeaveEvent(QDragLeaveEvent*) { ClearDropZone(); }

void CodeEditorGroup::dropEvent(QDropEvent* event)
{
    const TabDropZone zone = dropZone;
    ClearDropZone();
    if (zone == DropZoneNone) {
        event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    if (IsTabDrag(data)) {
        int oldId = -1;
        int oldIndex = -1;
        if (CustomTabBar::ReadDragPayload(data, MoveCodeEditorMimeType, oldId, oldIndex))
            emit MoveTabToZoneRequested(oldId, oldIndex, id, zone);
    } else if (data->hasUrls()) {
        const QStringList paths = DroppedFilePaths(data);
        if (zone == DropZoneCenter) {
            // All at one index taken before any opens: each new file becomes
            // current, and the files end in their dropped order.
            const int index = tabBar->CurrentIndex() + 1;
            for (const QString& path : paths)
                emit OpenFileRequested(id, index, path);
        } else {
            emit OpenFilesRequested(id, zone, paths);
        }
    }
    event->acceptProposedAction();
}
