// Scrolling the tab strip: the scroll buttons' steps, keeping the current tab
// in view, and the scroll position saved and restored with the tabs.
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "mainwindow/widgets/CustomTabBarSupport.h"

namespace {

const int Right = StripWidth - 1;

class TabScrollTest : public ShownTabStripTest {
protected:
    static void AddTabs(CustomTabBar* strip, int count)
    {
        for (int i = 0; i < count; ++i)
            strip->InsertTab(-1, QStringLiteral("script_%1.py").arg(i));
    }

    // The tabs lying wholly inside the strip.
    QList<int> WholeTabs() const
    {
        QList<int> whole;
        for (int i = 0; i < bar->Count(); ++i) {
            if (bar->rect().contains(bar->TabRect(i)))
                whole << i;
        }
        return whole;
    }
};

TEST_F(TabScrollTest, ScrollingStopsAtEitherEnd)
{
    AddTabs(bar, 3); // all visible
    bar->BeginScrollingRight();
    EXPECT_FALSE(bar->IsScrolling());
    EXPECT_EQ(bar->ScrollPosition(), 0);
    bar->BeginScrollingLeft();
    EXPECT_FALSE(bar->IsScrolling());
    EXPECT_EQ(bar->ScrollPosition(), 0);
}

TEST_F(TabScrollTest, EachStepBringsInOneTab)
{
    AddTabs(bar, 20);
    ASSERT_LT(WholeTabs().last(), 19);

    // Right: the tab after the last whole one ends at the right edge, the
    // first step at once, the others as the timer calls DoScroll.
    int steps = 0;
    int next = WholeTabs().last() + 1;
    bar->BeginScrollingRight();
    while (bar->IsScrolling()) {
        ASSERT_LT(++steps, 20);
        EXPECT_EQ(bar->TabRect(next).right(), Right) << next;
        next = WholeTabs().last() + 1;
        bar->DoScroll();
    }
    EXPECT_EQ(next, 20);
    EXPECT_EQ(bar->TabRect(19).right(), Right);

    // Left: the tab before the first whole one starts at the left edge.
    steps = 0;
    int previous = WholeTabs().first() - 1;
    bar->BeginScrollingLeft();
    while (bar->IsScrolling()) {
        ASSERT_LT(++steps, 20);
        EXPECT_EQ(bar->TabRect(previous).left(), 0) << previous;
        previous = WholeTabs().first() - 1;
        bar->DoScroll();
    }
    EXPECT_EQ(previous, -1);
    EXPECT_EQ(bar->ScrollPosition(), 0);

    bar->BeginScrollingRight();
    EXPECT_TRUE(bar->IsScrolling());
    bar->EndScrolling();
    EXPECT_FALSE(bar->IsScrolling());
}

TEST_F(TabScrollTest, TheCurrentTabIsKeptInView)
{
    AddTabs(bar, 20);
    bar->SetCurrentIndex(19, false);
    EXPECT_EQ(bar->TabRect(19).right(), Right);
    bar->SetCurrentIndex(10, false);
    EXPECT_TRUE(WholeTabs().contains(10));
    bar->SetCurrentIndex(0, false);
    EXPECT_EQ(bar->ScrollPosition(), 0);

    // A scrolled strip never leaves empty space at the right.
    bar->SetCurrentIndex(19, false);
    bar->RemoveTab(19);
    EXPECT_EQ(bar->TabRect(18).right(), Right);
    while (bar->Count() > 2)
        bar->RemoveTab(0);
    EXPECT_EQ(bar->ScrollPosition(), 0);
    EXPECT_EQ(bar->TabRect(0).left(), 0);
}

TEST_F(TabScrollTest, TheScrollPositionIsSetAtOnceWhileShown)
{
    AddTabs(bar, 20);
    bar->SetScrollPosition(100);
    EXPECT_EQ(bar->ScrollPosition(), 100);
    EXPECT_EQ(bar->TabRect(0).left(), -100);
    bar->SetScrollPosition(-5);
    EXPECT_EQ(bar->ScrollPosition(), 0);
    EXPECT_EQ(bar->TabRect(0).left(), 0);
}

TEST_F(TabScrollTest, AScrollPositionSetWhileHiddenWaitsForTheShow)
{
    QWidget hidden;
    hidden.resize(StripWidth, 60);
    auto* strip = new CustomTabBar(&hidden);
    strip->setGeometry(0, 0, StripWidth, strip->height());
    AddTabs(strip, 20);
    // A current tab that is in view at the restored position.
    const int position = 150;
    int current = 0;
    while (strip->TabRect(current).left() < position)
        ++current;
    ASSERT_LE(strip->TabRect(current).right(), Right);
    strip->SetCurrentIndex(current, false);
    strip->SetScrollPosition(position);
    // The tabs stay where they are; the waiting position is what the strip
    // reports, so a save keeps it.
    EXPECT_EQ(strip->TabRect(0).left(), 0);
    EXPECT_EQ(strip->ScrollPosition(), position);

    hidden.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hidden));
    EXPECT_EQ(strip->ScrollPosition(), position);
    EXPECT_EQ(strip->TabRect(0).left(), -position);
}

} // namespace
