#pragma once
// A tab strip in a shown window for the tab-strip tests: its drags are
// recorded instead of run (a real drag is a modal loop), and the drop and
// scrolling helpers are reachable.

#include <QByteArray>
#include <QCursor>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "config/SharedState.h"
#include "mainwindow/widgets/CustomTabBar.h"
#include "plugin/bridge/EmbeddedScripts.h"

class ProbeTabBar : public CustomTabBar {
public:
    using CustomTabBar::CustomTabBar;
    using CustomTabBar::UpdateDropIndicator;
    using CustomTabBar::UpdateDropIndicatorAt;
    using CustomTabBar::UpdateTabRects;
    using CustomTabBar::UpdateVisibleRange;

    struct StartedDrag {
        QStringList formats;
        QByteArray bytes;
    };
    QList<StartedDrag> drags;

protected:
    void ExecuteDrag(QMimeData* payload) override
    {
        const QStringList formats = payload->formats();
        drags.append({formats, formats.isEmpty() ? QByteArray() : payload->data(formats.first())});
        delete payload;
    }
};

constexpr int StripWidth = 400;

// A shown window with a strip StripWidth wide across its top; the pointer
// starts elsewhere. PrepareWindow adds what else the window holds before it
// is shown.
class ShownTabStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostDpiScale = 1.0;
        RegisterEmbeddedResources();
        QCursor::setPos(3000, 3000);
        window.resize(StripWidth, 60);
        bar = new ProbeTabBar(&window);
        bar->setGeometry(0, 0, StripWidth, bar->height());
        PrepareWindow();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { HostDpiScale = 1.0; }
    virtual void PrepareWindow() {}

    // Tabs "tab0", "tab1"... at the end of the strip.
    void AddTabs(int count)
    {
        for (int i = 0; i < count; ++i)
            bar->InsertTab(-1, QStringLiteral("tab%1").arg(i));
    }

    QWidget window;
    ProbeTabBar* bar = nullptr;
};
