// Scrolling the strip one tab at a time, keeping the current tab in view, and
// the scroll position the owner saves and restores.
#include <algorithm>

#include <QCursor>
#include <QResizeEvent>

#include "mainwindow/widgets/CustomTabBar.h"

namespace {

const int ScrollInterval = 400; // ms between steps while held

} // namespace

void CustomTabBar::StartAutoScroll(bool left)
{
    scrollingLeft = left;
    scrollTimer.start(ScrollInterval);
    DoScroll();
}

void CustomTabBar::BeginScrollingLeft() { StartAutoScroll(true); }

void CustomTabBar::BeginScrollingRight() { StartAutoScroll(false); }

void CustomTabBar::EndScrolling() { scrollTimer.stop(); }

void CustomTabBar::DoScroll()
{
    UpdateVisibleRange();
    if (scrollingLeft) {
        if (firstVisible <= 0) {
            scrollTimer.stop();
            return;
        }
        // The tab before the first whole one starts at the left edge.
        scrollOffset = -WidthOfFirst(firstVisible - 1);
    } else {
        if (lastVisible + 1 >= Count()) {
            scrollTimer.stop();
            return;
        }
        // The tab after the last whole one ends at the right edge.
        scrollOffset = width() - WidthOfFirst(lastVisible + 2);
    }
    UpdateTabRects(true);
    UpdateDropIndicatorAt(mapFromGlobal(QCursor::pos()));
}

void CustomTabBar::EnsureCurrentVisible()
{
    if (dropping)
        return;
    if (current >= Count()) {
        scrollOffset = 0;
    } else {
        UpdateVisibleRange();
        if (current < firstVisible)
            scrollOffset = -WidthOfFirst(current);
        else if (current > lastVisible)
            scrollOffset = width() - WidthOfFirst(current + 1);
    }
    // No empty space at the right while tabs are hidden at the left.
    scrollOffset = std::max(scrollOffset, width() - TotalWidth());
    UpdateTabRects(true);
}

int CustomTabBar::ScrollPosition() const
{
    // A strip never shown since its scroll was set still holds that scroll.
    return pendingScroll >= 0 ? pendingScroll : -scrollOffset;
}

void CustomTabBar::SetScrollPosition(int position)
{
    if (!isVisible()) {
        pendingScroll = position;
        return;
    }
    scrollOffset = -std::max(position, 0);
    pendingScroll = -1;
    UpdateTabRects(true);
}

void CustomTabBar::ApplyPendingScroll()
{
    if (pendingScroll < 0 || !isVisible())
        return;
    scrollOffset = -pendingScroll;
    pendingScroll = -1;
    UpdateTabRects(true);
}

void CustomTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateTabRects(true);
    if (dropping)
        return;
    ApplyPendingScroll();
    repaint();
    EnsureCurrentVisible();
}
