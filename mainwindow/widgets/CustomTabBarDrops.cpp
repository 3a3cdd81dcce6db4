// Tabs and files dragged over the strip: the drop indicator, scrolling near
// the ends, and the requests a drop turns into.
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "mainwindow/widgets/CustomTabBar.h"
#include "mainwindow/widgets/DroppedFilePaths.h"

// A null rectangle stands for no indicator. Move events arrive in quick succession during a drag,
// so a repaint is scheduled only when the rectangle really changes.
void CustomTabBar::SetDropIndicator(const QRect& indicator)
{
    if (indicator == dropIndicator)
        return;
    dropIndicator = indicator;
    update();
}

// Once the source and the file flag are reset, UpdateDropIndicatorAt returns at once, so a later
// scroll step cannot bring the indicator back. The scroll timer and dragStartX are not touched
// here; leaving and dropping reset them separately.
void CustomTabBar::ClearDragState()
{
    SetDropIndicator(QRect());
    dragSourceId = -1;
    dragSourceIndex = -1;
    draggingFiles = false;
}

void CustomTabBar::UpdateDropIndicator(const QPoint& pos, const QMimeData* mimeData)
{
    // A tab counts only when its drag began in a strip of this same window. Any other drag must
    // carry URLs to be shown as a drop.
    const bool isTab = mimeData && mimeData->hasFormat(mimeFormat) && IsOwnWindowTabDrag(this);
    if (tabs.isEmpty() || (!isTab && !(mimeData && mimeData->hasUrls()))) {
        ClearDragState();
        return;
    }
    const QRect lastRect = tabs.last().rect;
    // The free space behind the tabs is one target: with the last tab ending at x = 299 in a strip
    // 500 wide, the indicator covers 300 to 499.
    if (pos.x() > lastRect.right()) {
        SetDropIndicator(QRect(QPoint(lastRect.right() + 1, 0), QPoint(rect().right(), rect().bottom())));
        return;
    }
    const int index = TabAt(pos);
    if (isTab) {
        if (index < 0)
            return;
        int sourceId = -1;
        int sourceIndex = -1;
        // An unreadable payload, or a tab held over its own place, has nothing to show.
        if (!ReadDragPayload(mimeData, mimeFormat, sourceId, sourceIndex)
            || (sourceId == ownerId && sourceIndex == index)) {
            ClearDragState();
            return;
        }
        // Kept for UpdateDropIndicatorAt: when the strip scrolls under a resting pointer, DoScroll
        // has no mime data from which to read the source again.
        dragSourceId = sourceId;
        dragSourceIndex = sourceIndex;
        SetDropIndicator(tabs.at(index).rect);
        return;
    }
    draggingFiles = true;
    if (index >= 0)
        SetDropIndicator(tabs.at(index).rect);
}

void CustomTabBar::UpdateDropIndicatorAt(const QPoint& pos)
{
    if (dragSourceId < 0 && dragSourceIndex < 0 && !draggingFiles)
        return;
    const int index = TabAt(pos);
    if (index < 0)
        return;
    if (dragSourceId == ownerId && dragSourceIndex == index)
        SetDropIndicator(QRect());
    else
        SetDropIndicator(tabs.at(index).rect);
}

void CustomTabBar::dragEnterEvent(QDragEnterEvent* event)
{
    UpdateDropIndicator(WholePixels(event->position()), event->mimeData());
    event->acceptProposedAction();
}

void CustomTabBar::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint pos = WholePixels(event->position());
    UpdateDropIndicator(pos, event->mimeData());
    // A drag that starts inside an edge zone scrolls only once the pointer
    // moves further toward that end.
    const float x = static_cast<float>(pos.x());
    const float extent = static_cast<float>(width());
    // In a strip 500 wide the zones are roughly x up to 30 and x from 470. Between them the timer
    // stops.
    if (x <= 0.06f * extent) {
        // A dragStartX of -1 means the press was outside both zones. It needs its own test here,
        // since no x in the strip is below -1; at the right end every x is already above it.
        if (!scrollTimer.isActive() && (dragStartX < 0 || x < static_cast<float>(dragStartX)))
            StartAutoScroll(true);
    } else if (x >= 0.94f * extent) {
        if (!scrollTimer.isActive() && x > static_cast<float>(dragStartX))
            StartAutoScroll(false);
    } else {
        scrollTimer.stop();
    }
}

void CustomTabBar::dragLeaveEvent(QDragLeaveEvent*)
{
    ClearDragState();
    scrollTimer.stop();
    dragStartX = -1;
}

void CustomTabBar::dropEvent(QDropEvent* event)
{
    ClearDragState();
    scrollTimer.stop();
    dragStartX = -1;
    // The owner moves tabs while the requests are delivered; the strip
    // settles its scroll position once, afterwards.
    dropping = true;
    const QPoint pos = WholePixels(event->position());
    const QMimeData* data = event->mimeData();
    const bool beyondLastTab = !tabs.isEmpty() && pos.x() > tabs.last().rect.right();
    int sourceId = -1;
    int sourceIndex = -1;
    if (!tabs.isEmpty() && IsOwnWindowTabDrag(this) && ReadDragPayload(data, mimeFormat, sourceId, sourceIndex)) {
        int target = -1;
        for (int i = 0; i < Count(); ++i) {
            if (tabs.at(i).rect.contains(pos))
                target = i;
        }
        // Behind the last tab, a tab of this strip can only become the last one, while a tab from
        // another strip is added after it: with four tabs the target is 3 or 4.
        if (target < 0 && beyondLastTab)
            target = sourceId == ownerId ? Count() - 1 : Count();
        if (target >= 0)
            emit MoveTabRequested(sourceId, sourceIndex, ownerId, target);
        event->acceptProposedAction();
    } else if (data && data->hasUrls()) {
        // An empty strip gives -1, as does a point over no tab that is not beyond the last one; no
        // file is then requested.
        const int target = tabs.isEmpty() ? -1 : beyondLastTab ? Count() : TabAt(pos);
        // At one index: the owner inserts each there, which leaves the files
        // in their dropped order.
        if (target >= 0) {
            for (const QString& path : DroppedFilePaths(data))
                emit OpenFileRequested(target, path);
        }
        event->acceptProposedAction();
    }
    // Must come before EnsureCurrentVisible, which returns without scrolling while the flag is
    // set.
    dropping = false;
    EnsureCurrentVisible();
}
