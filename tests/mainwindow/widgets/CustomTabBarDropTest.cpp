// Tabs and files dragged over and dropped on the tab strip, sent as the drag
// events a real drag delivers (tabs from within a drag started on a strip of
// the same window); scrolling near the ends while dragging.
#include <functional>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "config/SharedState.h"
#include "mainwindow/widgets/CustomTabBarSupport.h"

namespace {

// The id given to the strip under test. In the payloads below, a first byte of 1 means the dragged
// tab comes from this same strip, and the moves recorded carry 1 as their third number.
const int OwnId = 1;
const Qt::DropActions Actions = Qt::MoveAction | Qt::CopyAction;

// Fixture with two strips in one window: `bar` receives the drag events and `source` starts the
// drags that count as tab drags of this window. What `bar` asks of its owner is written to
// `requests` as text and not carried out, so a test compares plain strings, and the tabs stay as
// AddTabs made them unless the test changes them.
class TabDropTest : public ShownTabStripTest {
protected:
    // Called by the base SetUp once `bar` exists and before the window is shown, so both strips
    // are laid out and exposed together.
    void PrepareWindow() override
    {
        bar->SetId(OwnId);
        bar->SetMimeFormat(MoveCodeEditorMimeType);
        bar->SetAcceptDrops(true);
        // A plain CustomTabBar, not a ProbeTabBar: the probe's ExecuteDrag only records a drag,
        // and InTabDragFrom needs the drag runner to be called. It lies below `bar` in the 60
        // pixel high window.
        source = new CustomTabBar(&window);
        source->setGeometry(0, 30, StripWidth, source->height());
        source->SetMimeFormat(MoveCodeEditorMimeType);
        source->SetAcceptDrops(true);
        // InTabDragFrom presses on tab 0, so the strip needs at least one tab.
        source->InsertTab(0, QStringLiteral("source"));
    }

    void SetUp() override
    {
        ShownTabStripTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only; without this check
        // the setup would go on with a window that was never exposed.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        // Real files and a real folder on disk, because the table tells existing files from
        // folders and missing names.
        for (const char* name : {"a.mel", "b.py", "c.txt"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        QObject::connect(
            bar, &CustomTabBar::MoveTabRequested, bar, [this](int oldId, int oldIndex, int newId, int newIndex) {
                requests << QStringLiteral("move %1 %2 %3 %4").arg(oldId).arg(oldIndex).arg(newId).arg(newIndex);
            });
        QObject::connect(bar, &CustomTabBar::OpenFileRequested, bar, [this](int index, const QString& path) {
            // Paths are recorded relative to the temporary folder, whose name differs from run to
            // run.
            requests << QStringLiteral("open %1 %2").arg(index).arg(QDir(folder.path()).relativeFilePath(path));
        });
    }

    // Enter and move: what a drag arriving at pos delivers.
    void DragTo(const QPoint& pos, const QMimeData& data)
    {
        QDragEnterEvent enter(pos, Actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(bar, &enter);
        // The enter is accepted for every payload, even one that leads to nothing; a refusal shows
        // later, in the missing indicator and requests or in the drop's result.
        EXPECT_TRUE(enter.isAccepted());
        MoveTo(pos, data);
    }
    void MoveTo(const QPoint& pos, const QMimeData& data)
    {
        QDragMoveEvent move(pos, Actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(bar, &move);
    }
    bool Drop(const QPoint& pos, const QMimeData& data)
    {
        QDropEvent drop(pos, Actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(bar, &drop);
        return drop.isAccepted();
    }
    void Leave()
    {
        QDragLeaveEvent leave;
        QApplication::sendEvent(bar, &leave);
    }

    // Runs `during` inside a tab drag that `from` starts on a press and a
    // move, as the platform's drag loop would deliver its events.
    static void InTabDragFrom(CustomTabBar* from, const std::function<void()>& during)
    {
        // The runner stands in for the modal drag loop: `during` runs while the strip still
        // considers its drag under way, which is what makes a tab payload count.
        CustomTabBar::SetDragRunner([&during](CustomTabBar*, const QMimeData&) { during(); });
        const QPoint press = from->TabRect(0).center();
        QTest::mousePress(from, Qt::LeftButton, {}, press);
        // A press alone starts no drag; the pointer must pass the platform's start distance. With
        // Qt's default of 10 it moves 15 pixels.
        QTest::mouseMove(from, press + QPoint(QApplication::startDragDistance() + 5, 0));
        QTest::mouseRelease(from, Qt::LeftButton, {}, press);
        // The runner is static, so shared by all strips, and holds a reference to `during`. It
        // must be cleared before that reference ends and before another test starts a drag.
        CustomTabBar::SetDragRunner({});
    }
    void InOwnTabDrag(const std::function<void()>& during) { InTabDragFrom(source, during); }

    // Needs at least one tab, and tabs few enough to leave more than 20 pixels free at the right
    // of the strip.
    QPoint BeyondLastTab() const { return QPoint(bar->TabRect(bar->Count() - 1).right() + 20, 12); }

    CustomTabBar* source = nullptr; // starts the tab drags, in the same window
    QTemporaryDir folder;
    QStringList requests;
};

// ---- the drop table ----

enum class Indicator { None, Tab, BeyondEnd };
// Stands in for a tab index in DropCase::where; it is checked before TabRect is asked for a
// position.
const int Beyond = -1;

struct DropCase {
    const char* name;
    QByteArray payload; // in the strip's format; empty: none
    bool otherFormat; // text in another format instead
    QStringList files; // dropped in this order, relative to the folder unless a URL
    int where; // tab index or Beyond
    Indicator indicator;
    QStringList expected;
};

// A payload is two bytes, the strip's id and the tab's index, the id being signed: 0xff reads as
// -1. Lengths are given because a zero byte would end a C string. With three tabs, a drop beyond
// the end asks for index 3 for a foreign tab but 2 for the strip's own, which leaves its place
// first. Files are requested last to first, all at one index: if the owner inserts c, b, then a at
// 2, they end up as a, b, c at 2, 3, 4.
const DropCase DropCases[] = {
    {"own tab onto another tab", {"\x01\x00", 2}, false, {}, 2, Indicator::Tab, {"move 1 0 1 2"}},
    {"another strip's tab onto a tab", {"\x00\x04", 2}, false, {}, 1, Indicator::Tab, {"move 0 4 1 1"}},
    {"a tab over itself", {"\x01\x01", 2}, false, {}, 1, Indicator::None, {"move 1 1 1 1"}},
    {"own tab beyond the end", {"\x01\x00", 2}, false, {}, Beyond, Indicator::BeyondEnd, {"move 1 0 1 2"}},
    {"another strip's tab beyond the end", {"\x02\x01", 2}, false, {}, Beyond, Indicator::BeyondEnd, {"move 2 1 1 3"}},
    {"a negative id from a strip without one", {"\xff\x00", 2}, false, {}, 0, Indicator::Tab, {"move -1 0 1 0"}},
    {"three bytes", {"\x01\x00\x02", 3}, false, {}, 1, Indicator::None, {}},
    {"one byte", {"\x01", 1}, false, {}, 1, Indicator::None, {}},
    {"another format", {}, true, {}, 1, Indicator::None, {}},
    {"three files onto tab 2",
     {},
     false,
     {"a.mel", "b.py", "c.txt"},
     2,
     Indicator::Tab,
     {"open 2 c.txt", "open 2 b.py", "open 2 a.mel"}},
    {"files beyond the end",
     {},
     false,
     {"a.mel", "b.py"},
     Beyond,
     Indicator::BeyondEnd,
     {"open 3 b.py", "open 3 a.mel"}},
    {"folders, missing files and remote links skipped",
     {},
     false,
     {"sub", "missing.mel", "https://example.com/x.mel", "a.mel"},
     0,
     Indicator::Tab,
     {"open 0 a.mel"}},
};

TEST_F(TabDropTest, DropsBecomeRequests)
{
    AddTabs(3);
    for (const DropCase& c : DropCases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        QMimeData data;
        if (!c.payload.isEmpty())
            data.setData(MoveCodeEditorMimeType, c.payload);
        if (c.otherFormat)
            data.setText(QStringLiteral("\x01\x00"));
        QList<QUrl> urls;
        // A colon marks a complete URL; other names are resolved in the temporary folder, whether
        // or not the file exists.
        for (const QString& file : c.files)
            urls << (file.contains(QLatin1Char(':')) ? QUrl(file) : QUrl::fromLocalFile(folder.filePath(file)));
        if (!urls.isEmpty())
            data.setUrls(urls);
        const QPoint pos = c.where == Beyond ? BeyondLastTab() : bar->TabRect(c.where).center();

        // File rows do not need a surrounding tab drag, but tab rows do, so all rows run alike
        // inside one.
        InOwnTabDrag([&]() {
            DragTo(pos, data);
            switch (c.indicator) {
            case Indicator::None:
                EXPECT_FALSE(bar->DropIndicator().isValid());
                break;
            case Indicator::Tab:
                EXPECT_EQ(bar->DropIndicator(), bar->TabRect(c.where));
                break;
            case Indicator::BeyondEnd:
                // The free area from the pixel after the last tab to the strip's end. QRect's
                // corners are inclusive, hence 399 and 23 for a strip 400 wide and 24 high.
                EXPECT_EQ(bar->DropIndicator(),
                          QRect(QPoint(bar->TabRect(2).right() + 1, 0), QPoint(StripWidth - 1, 23)));
                break;
            }
            Drop(pos, data);
            EXPECT_EQ(requests, c.expected);
            EXPECT_FALSE(bar->DropIndicator().isValid());
            EXPECT_FALSE(bar->IsScrolling());
        });
    }
}

TEST_F(TabDropTest, ATabFromOutsideThisWindowIsNoTab)
{
    AddTabs(3);
    // Without a parent the strip is a window of its own, so its drags start outside the window of
    // `bar`.
    CustomTabBar otherWindowStrip;
    otherWindowStrip.resize(StripWidth, otherWindowStrip.height());
    otherWindowStrip.SetMimeFormat(MoveCodeEditorMimeType);
    otherWindowStrip.SetAcceptDrops(true);
    otherWindowStrip.InsertTab(0, QStringLiteral("elsewhere"));
    otherWindowStrip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherWindowStrip));
    QMimeData data;
    data.setData(MoveCodeEditorMimeType, QByteArray("\x01\x00", 2));
    const QPoint pos = bar->TabRect(2).center();
    // The enter is still accepted here; it is the drop that must be refused.
    const auto dropAndCheck = [&]() {
        DragTo(pos, data);
        EXPECT_FALSE(bar->DropIndicator().isValid());
        EXPECT_FALSE(Drop(pos, data));
    };
    {
        SCOPED_TRACE("another process: no drag runs here");
        dropAndCheck();
    }
    {
        SCOPED_TRACE("a strip of another window");
        InTabDragFrom(&otherWindowStrip, dropAndCheck);
    }
    EXPECT_TRUE(requests.isEmpty());
    // The same drop from this window's strip moves the tab.
    InOwnTabDrag([&]() {
        // Same data and position as above, so only the drag's origin can explain the different
        // outcome.
        DragTo(pos, data);
        EXPECT_TRUE(Drop(pos, data));
    });
    EXPECT_EQ(requests, QStringList({"move 1 0 1 2"}));
}

TEST_F(TabDropTest, AStripWithoutTabsTakesNothing)
{
    QMimeData data;
    data.setData(MoveCodeEditorMimeType, QByteArray("\x00\x01", 2));
    data.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("a.mel")))});
    DragTo(QPoint(100, 12), data);
    EXPECT_FALSE(bar->DropIndicator().isValid());
    Drop(QPoint(100, 12), data);
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(TabDropTest, LeavingClearsTheIndicator)
{
    AddTabs(3);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("a.mel")))});
    DragTo(bar->TabRect(1).center(), data);
    ASSERT_EQ(bar->DropIndicator(), bar->TabRect(1));
    MoveTo(bar->TabRect(2).center(), data);
    EXPECT_EQ(bar->DropIndicator(), bar->TabRect(2));
    Leave();
    EXPECT_FALSE(bar->DropIndicator().isValid());
}

TEST_F(TabDropTest, TheOwnersMovesDuringADropDoNotScrollTheStrip)
{
    AddTabs(20);
    // Starts at -1 so that a handler that never ran fails the comparison with 0 below.
    int scrollDuringDrop = -1;
    QObject::connect(bar, &CustomTabBar::MoveTabRequested, bar, [this, &scrollDuringDrop]() {
        bar->SetCurrentIndex(19, false); // as an owner's move would
        scrollDuringDrop = bar->ScrollPosition();
    });
    QMimeData data;
    // Strip 0, tab 0x13, which is 19.
    data.setData(MoveCodeEditorMimeType, QByteArray("\x00\x13", 2));
    InOwnTabDrag([&]() {
        DragTo(bar->TabRect(1).center(), data);
        Drop(bar->TabRect(1).center(), data);
    });
    EXPECT_EQ(scrollDuringDrop, 0);
    // Settled once afterwards: the current tab ends at the right edge.
    EXPECT_GT(bar->ScrollPosition(), 0);
    EXPECT_EQ(bar->TabRect(19).right(), StripWidth - 1);
}

// ---- scrolling while dragging ----

TEST_F(TabDropTest, ADragRestingNearAnEndScrolls)
{
    AddTabs(20);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("a.mel")))});
    DragTo(QPoint(200, 12), data);
    EXPECT_FALSE(bar->IsScrolling());

    // In the right zone: one step at once, the timer for more.
    const QPoint rightZone(StripWidth - 10, 12);
    // A sent event does not move the real pointer, which SetUp left at 3000, 3000; this puts it
    // where the event says it is.
    QCursor::setPos(bar->mapToGlobal(rightZone));
    MoveTo(rightZone, data);
    EXPECT_TRUE(bar->IsScrolling());
    const int step = bar->ScrollPosition();
    EXPECT_GT(step, 0);
    // After the step the indicator is the tab now under the pointer.
    EXPECT_EQ(bar->DropIndicator(), bar->TabRect(bar->TabAt(rightZone)));
    MoveTo(rightZone + QPoint(2, 0), data); // already scrolling: no extra step
    EXPECT_EQ(bar->ScrollPosition(), step);

    MoveTo(QPoint(200, 12), data);
    EXPECT_FALSE(bar->IsScrolling());
    MoveTo(QPoint(10, 12), data);
    EXPECT_TRUE(bar->IsScrolling());
    // One step back to the left, which is possible only because the earlier step moved the strip
    // away from 0.
    EXPECT_LT(bar->ScrollPosition(), step);
    Leave();
    EXPECT_FALSE(bar->IsScrolling());
}

// The strip remembers where the mouse was pressed. A drag that starts inside an edge zone must go
// beyond that point, here by one pixel, before the strip scrolls; otherwise picking up a tab near
// the edge would scroll at once.
TEST_F(TabDropTest, ADragStartedInAnEdgeZoneScrollsOnlyFurtherOut)
{
    AddTabs(20);
    QMimeData data;
    data.setData(MoveCodeEditorMimeType, QByteArray("\x01\x05", 2));

    // Pressed in the right zone: resting there does not scroll, moving on
    // toward the end does.
    const int right = StripWidth - 10;
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(right, 12));
    // Read after the click, since the click may itself select a tab and scroll it into view.
    const int before = bar->ScrollPosition();
    DragTo(QPoint(right, 12), data);
    EXPECT_FALSE(bar->IsScrolling());
    EXPECT_EQ(bar->ScrollPosition(), before);
    MoveTo(QPoint(right + 1, 12), data);
    EXPECT_TRUE(bar->IsScrolling());
    EXPECT_GT(bar->ScrollPosition(), before);
    Leave(); // forgets where the press was

    // The same for the left zone, away from the first tab.
    bar->SetCurrentIndex(19, false);
    const int left = 10;
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(left, 12));
    const int scrolled = bar->ScrollPosition();
    ASSERT_GT(scrolled, 0);
    DragTo(QPoint(left, 12), data);
    EXPECT_FALSE(bar->IsScrolling());
    MoveTo(QPoint(left - 1, 12), data);
    EXPECT_TRUE(bar->IsScrolling());
    EXPECT_LT(bar->ScrollPosition(), scrolled);
    Leave();

    // A new drag after a leave scrolls in either zone at once.
    DragTo(QPoint(200, 12), data);
    // The same x as the first press, but the leave has cleared it, so no further movement is
    // needed.
    MoveTo(QPoint(right, 12), data);
    EXPECT_TRUE(bar->IsScrolling());
}

} // namespace
