// Tabs and files dragged over an editor group's editor area: the zone under
// the pointer, marked by the current editor's overlay, along the width or,
// stacked, the height; and the request a drop turns into. Tabs come from
// inside a drag started on the group's own strip; files from anywhere.
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "CodeEditorGroupSupport.h"
#include "DragSupport.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "editor/OverlayWidget.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/CodeEditorGroupTabBar.h"

using te2test::Dragging;

namespace {

// The group is 800 by 500 with its editors below a 24-pixel row.
const QRect WholeGroup(0, 0, 800, 500);
const QRect LeftHalf(QPoint(0, 0), QPoint(400, 499));
const QRect RightHalf(QPoint(400, 0), QPoint(799, 499));
const QRect TopHalf(QPoint(0, 0), QPoint(799, 250));
const QRect BottomHalf(QPoint(0, 250), QPoint(799, 499));

enum class Dragged { OwnTab, Files, ForeignTab, Other };

struct ZoneCase {
    const char* name;
    Dragged dragged;
    bool zonesEnabled;
    bool vertical;
    int along; // the coordinate along the split direction, from the group's corner
    TabDropZone zone;
    QRect overlay; // null: none shown
};

// Along the width the area is 800 wide: the zones end at 120 and begin at
// 680. Stacked, the area is 476 high and the coordinate counts from the
// group's top: 71 and 404.
const ZoneCase ZoneCases[] = {
    {"tab, left edge", Dragged::OwnTab, true, false, 0, DropZoneBefore, LeftHalf},
    {"tab, last pixel of the left zone", Dragged::OwnTab, true, false, 120, DropZoneBefore, LeftHalf},
    {"tab, just past it", Dragged::OwnTab, true, false, 121, DropZoneCenter, WholeGroup},
    {"tab, middle", Dragged::OwnTab, true, false, 400, DropZoneCenter, WholeGroup},
    {"tab, just before the right zone", Dragged::OwnTab, true, false, 679, DropZoneCenter, WholeGroup},
    {"tab, first pixel of the right zone", Dragged::OwnTab, true, false, 680, DropZoneAfter, RightHalf},
    {"tab, right edge", Dragged::OwnTab, true, false, 799, DropZoneAfter, RightHalf},
    {"tab, left edge, no side zones", Dragged::OwnTab, false, false, 5, DropZoneCenter, WholeGroup},
    {"tab, right edge, no side zones", Dragged::OwnTab, false, false, 795, DropZoneCenter, WholeGroup},
    {"files, left zone", Dragged::Files, true, false, 60, DropZoneBefore, LeftHalf},
    {"files, middle", Dragged::Files, true, false, 400, DropZoneCenter, WholeGroup},
    {"files, right zone", Dragged::Files, true, false, 700, DropZoneAfter, RightHalf},
    {"stacked: tab, top zone", Dragged::OwnTab, true, true, 71, DropZoneBefore, TopHalf},
    {"stacked: tab, just below it", Dragged::OwnTab, true, true, 72, DropZoneCenter, WholeGroup},
    {"stacked: tab, bottom zone", Dragged::OwnTab, true, true, 404, DropZoneAfter, BottomHalf},
    {"stacked: files, just above it", Dragged::Files, true, true, 403, DropZoneCenter, WholeGroup},
    {"a tab from another session", Dragged::ForeignTab, true, false, 60, DropZoneNone, QRect()},
    {"data of another kind", Dragged::Other, true, false, 400, DropZoneNone, QRect()},
};

class GroupDropTest : public CodeEditorGroupTest {
protected:
    void SetUp() override
    {
        CodeEditorGroupTest::SetUp();
        for (const char* name : {"a.mel", "b.mel", "c.mel"})
            AddEditor(QLatin1String(name));
        for (const char* name : {"one.mel", "two.py", "three.txt"}) {
            QFile file(PathOf(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        QObject::connect(
            group, &CodeEditorGroup::MoveTabToZoneRequested, group,
            [this](int oldId, int oldIndex, int newId, TabDropZone zone) {
                requests << QStringLiteral("move %1 %2 %3 %4").arg(oldId).arg(oldIndex).arg(newId).arg(zone);
            });
        QObject::connect(group, &CodeEditorGroup::OpenFileRequested, group,
                         [this](int groupId, int index, const QString& path) {
                             requests << QStringLiteral("open %1 %2 %3").arg(groupId).arg(index).arg(Relative(path));
                         });
        QObject::connect(
            group, &CodeEditorGroup::OpenFilesRequested, group,
            [this](int groupId, TabDropZone zone, const QStringList& paths) {
                QStringList names;
                for (const QString& path : paths)
                    names << Relative(path);
                requests << QStringLiteral("open all %1 %2 [%3]").arg(groupId).arg(zone).arg(names.join(' '));
            });
    }

    QString Relative(const QString& path) const { return QDir(folder.path()).relativeFilePath(path); }

    QPoint Point(bool vertical, int along) const
    {
        const QRect area = group->findChild<QStackedWidget*>()->geometry();
        return vertical ? QPoint(area.center().x(), along) : QPoint(along, area.center().y());
    }

    // The overlay of the current editor: its rectangle while shown.
    QRect Overlay() const
    {
        const auto* overlay = group->GetCurrentCodeEditor()->findChild<OverlayWidget*>();
        return overlay && overlay->isVisibleTo(group) ? overlay->geometry() : QRect();
    }

    QList<QUrl> Urls(const QStringList& names) const
    {
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << (name.contains(QLatin1Char(':')) ? QUrl(name) : QUrl::fromLocalFile(PathOf(name)));
        return urls;
    }

    // Runs `during` with the dragged data, inside a drag of tab 0 of the
    // group's strip for a tab of this window.
    void WithDragged(Dragged dragged, const std::function<void(const QMimeData&)>& during)
    {
        QMimeData data;
        switch (dragged) {
        case Dragged::OwnTab:
            Dragging::DragTab(TabBar(), 0, during);
            return;
        case Dragged::Files:
            data.setUrls(Urls({"one.mel"}));
            break;
        case Dragged::ForeignTab:
            data.setData(MoveCodeEditorMimeType, QByteArray("\x00\x00", 2));
            break;
        case Dragged::Other:
            data.setData(QStringLiteral("application/octet-stream"), QByteArray("\x00\x00", 2));
            break;
        }
        during(data);
    }

    Dragging drag{&window};
    QStringList requests;
};

TEST_F(GroupDropTest, TheZoneUnderThePointerIsMarkedAndDroppedOn)
{
    for (const ZoneCase& c : ZoneCases) {
        SCOPED_TRACE(c.name);
        Settings.codeEditorOrientVertical = c.vertical;
        group->SetDropZonesEnabled(c.zonesEnabled);
        group->SetCurrentTab(0);
        requests.clear();
        const QPoint pos = Point(c.vertical, c.along);
        WithDragged(c.dragged, [&](const QMimeData& data) {
            EXPECT_TRUE(drag.EnterAt(pos, data));
            EXPECT_EQ(Overlay(), c.overlay);
            const bool taken = drag.DropAt(pos, data);
            EXPECT_EQ(taken, c.zone != DropZoneNone);
            EXPECT_EQ(Overlay(), QRect()) << "cleared by the drop";
        });
        QStringList expected;
        if (c.zone != DropZoneNone && c.dragged == Dragged::OwnTab)
            expected << QStringLiteral("move 0 0 0 %1").arg(c.zone);
        else if (c.zone == DropZoneCenter)
            expected << QStringLiteral("open 0 1 one.mel");
        else if (c.zone != DropZoneNone)
            expected << QStringLiteral("open all 0 %1 [one.mel]").arg(c.zone);
        EXPECT_EQ(requests, expected);
    }
}

TEST_F(GroupDropTest, LeavingOrMovingOffTheEditorsClearsTheMark)
{
    group->SetDropZonesEnabled(true);
    QMimeData data;
    data.setUrls(Urls({"one.mel"}));
    drag.EnterAt(Point(false, 60), data);
    EXPECT_EQ(Overlay(), LeftHalf);
    drag.MoveTo(Point(false, 700), data);
    EXPECT_EQ(Overlay(), RightHalf);
    drag.Leave();
    EXPECT_EQ(Overlay(), QRect());

    drag.EnterAt(Point(false, 400), data);
    EXPECT_EQ(Overlay(), WholeGroup);
    // Over a button of the row the drag is the group's, off its editors.
    drag.Leave();
    drag.EnterAt(QPoint(5, 5), data);
    EXPECT_EQ(Overlay(), QRect());
    EXPECT_FALSE(drag.DropAt(QPoint(5, 5), data));
    EXPECT_TRUE(requests.isEmpty());
}

// Listed last to first, each file opens at one index taken before the
// first opens: inserted in turn there, they end in their dropped order.
struct FilesCase {
    const char* name;
    int along;
    QStringList dropped;
    QStringList expected;
};

const FilesCase FilesCases[] = {
    {"centre", 400, {"one.mel", "two.py", "three.txt"}, {"open 0 2 three.txt", "open 0 2 two.py", "open 0 2 one.mel"}},
    {"left zone", 60, {"one.mel", "two.py", "three.txt"}, {"open all 0 1 [three.txt two.py one.mel]"}},
    {"right zone, folders, missing files and links skipped",
     700,
     {"sub", "one.mel", "missing.mel", "https://example.com/x.mel"},
     {"open all 0 2 [one.mel]"}},
    {"right zone, nothing that opens", 700, {"sub", "missing.mel"}, {"open all 0 2 []"}},
    {"centre, nothing that opens", 400, {"sub"}, {}},
};

TEST_F(GroupDropTest, DroppedFilesAskToOpenLastFirst)
{
    group->SetDropZonesEnabled(true);
    group->SetCurrentTab(1);
    for (const FilesCase& c : FilesCases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        QMimeData data;
        data.setUrls(Urls(c.dropped));
        // The opened files do not become tabs here: the index stays.
        EXPECT_TRUE(drag.DragAndDrop(Point(false, c.along), data));
        EXPECT_EQ(requests, c.expected);
    }
}

TEST_F(GroupDropTest, TheTabDraggedIsTheOnePressed)
{
    group->SetDropZonesEnabled(true);
    Dragging::DragTab(TabBar(), 2, [this](const QMimeData& data) {
        EXPECT_EQ(data.data(MoveCodeEditorMimeType), QByteArray("\x00\x02", 2));
        EXPECT_TRUE(drag.DragAndDrop(Point(false, 750), data));
    });
    EXPECT_EQ(requests, QStringList({"move 0 2 0 2"}));
    // The same payload with no drag of this window running is refused.
    requests.clear();
    QMimeData copy;
    copy.setData(MoveCodeEditorMimeType, QByteArray("\x00\x02", 2));
    EXPECT_FALSE(drag.DragAndDrop(Point(false, 750), copy));
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(GroupDropTest, AGroupWithoutEditorsMarksNothingAndStillTakesTheDrop)
{
    while (group->GetCodeEditorCount() > 0)
        group->DeleteCodeEditor(0);
    QMimeData data;
    data.setUrls(Urls({"one.mel"}));
    EXPECT_TRUE(drag.DragAndDrop(Point(false, 400), data));
    EXPECT_EQ(requests, QStringList({"open 0 0 one.mel"}));
}

} // namespace
