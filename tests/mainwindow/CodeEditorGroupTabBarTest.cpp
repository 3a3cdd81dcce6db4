// The editor group's tab strip: the tab menu and its requests, the empty
// area's right click and double click, and changing tabs with the wheel.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditorKind.h"
#include "mainwindow/CodeEditorGroupTabBar.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {

// EmptyArea points 30 pixels past the third tab, so the strip must be wide enough to leave that
// much room after its tabs.
const int StripWidth = 400;

// A parent that counts the wheel events passed on to it.
class WheelCounter : public QWidget {
public:
    // Qt hands a wheel event on to the parent when the child ignores it, so a count above zero
    // means that the strip let one through.
    int wheelEvents = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheelEvents;
        event->accept();
    }
};

class GroupTabBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostDpiScale = 1.0;
        Settings = SettingsRecord();
        RegisterEmbeddedResources();
        // Parks the pointer far out, so that a tab under the real pointer does not mix with the
        // events the tests send.
        QCursor::setPos(3000, 3000);
        window.resize(StripWidth, 60);
        // The window owns the strip as its child, which is why TearDown has nothing to delete.
        bar = new CodeEditorGroupTabBar(&bindings, &window);
        bar->setGeometry(0, 0, StripWidth, bar->height());
        // Index -1 appends, so the tabs get the indexes 0, 1 and 2 in this order; the tests count
        // on tab 1 being the file.
        for (const char* name : {"buffer.mel", "tool.py", "notes.txt"})
            bar->InsertTab(-1, QLatin1String(name));
        bar->SetTabKind(0, KindInternalBuffer);
        bar->SetTabKind(1, KindFile);
        bar->SetTabKind(2, KindInternalBuffer);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Settings is global: without this, the wheel setting changed by a test would carry over to
    // later ones.
    void TearDown() override { Settings = SettingsRecord(); }

    // QRect::right() is the last column inside the tab, so this point lies 30 columns beyond the
    // last tab and on none of them.
    QPoint EmptyArea() const { return QPoint(bar->TabRect(2).right() + 30, 12); }

    KeyBindings bindings;
    WheelCounter window;
    CodeEditorGroupTabBar* bar = nullptr;
};

// Separators become "-", so that one list comparison checks the entries, their order and their
// grouping.
QStringList EntryTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Gives the first entry whose text matches exactly, or null, so an entry that was renamed shows up
// as a failed lookup.
QAction* Entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

TEST_F(GroupTabBarTest, TheKindIsTheTabsData)
{
    // The kinds are compared as plain numbers: the internal buffer set on tab 0 reads back as 0,
    // the file on tab 1 as 1.
    EXPECT_EQ(bar->TabData(0), QVariant(0));
    EXPECT_EQ(bar->TabData(1), QVariant(1));
    bar->SetTabKind(5, KindFile); // out of range: ignored
    EXPECT_FALSE(bar->TabData(5).isValid());
}

TEST_F(GroupTabBarTest, TheTabMenuOfABufferAndOfAFile)
{
    const QStringList common = {"Close", "Close Other Tabs", "Close Tabs to the Right", "-", "Rename",
                                "-",     "Copy Path",        "Reveal in Explorer"};
    const auto buffer = bar->CreateTabMenu(0);
    EXPECT_EQ(EntryTexts(*buffer), common);
    const auto file = bar->CreateTabMenu(1);
    EXPECT_EQ(EntryTexts(*file), common + QStringList({"Reveal in Side Bar"}));
    // Without a parent the menu does not belong to the strip, so its lifetime is that of the
    // pointer held here.
    EXPECT_EQ(file->parent(), nullptr);

    // "Close" shows its binding's shortcut, "Rename" its own (none by default).
    const QAction* close = Entry(*file, QStringLiteral("Close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+W")));
    EXPECT_TRUE(close->isShortcutVisibleInContextMenu());
    for (const QAction* action : file->actions()) {
        if (action != close)
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }

    // The user's own shortcut for Rename shows once assigned.
    KeyBinding edited;
    edited.id = static_cast<int>(KeyBindingId::rename);
    edited.shortcuts = {QKeySequence(QStringLiteral("F2"))};
    // The assignment comes before the next CreateTabMenu, and the id in the record says which
    // binding it changes. The menu built afterwards must show F2.
    bindings.AssignShortcuts({&edited});
    const auto renamed = bar->CreateTabMenu(2);
    EXPECT_EQ(Entry(*renamed, QStringLiteral("Rename"))->shortcut(), QKeySequence(QStringLiteral("F2")));
}

// Pairs an entry's text, by which it is looked up in the menu, with the label that the test's log
// writes when the matching signal arrives.
struct EntryCase {
    const char* text;
    const char* signal; // the request it emits
};

const EntryCase EntryCases[] = {
    {"Close", "close"},
    {"Close Other Tabs", "closeOthers"},
    {"Close Tabs to the Right", "closeToRight"},
    {"Rename", "rename"},
    {"Copy Path", "copyPath"},
    {"Reveal in Explorer", "showInFolder"},
    {"Reveal in Side Bar", "showInSideBar"},
};

TEST_F(GroupTabBarTest, EachEntryRequestsItsCommandForItsTab)
{
    QStringList requests;
    // Makes a slot that logs its label and the tab index, such as "rename 1". The label is
    // captured by value because the parameter is gone once the outer lambda returns; the list is
    // shared by reference.
    const auto log = [&requests](const char* name) {
        return
            [&requests, name](int index) { requests << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(index); };
    };
    QObject::connect(bar, &CustomTabBar::CloseTabRequested, bar, log("close"));
    QObject::connect(bar, &CustomTabBar::CloseOtherTabsRequested, bar, log("closeOthers"));
    QObject::connect(bar, &CustomTabBar::CloseTabsToRightRequested, bar, log("closeToRight"));
    QObject::connect(bar, &CodeEditorGroupTabBar::RenameRequested, bar, log("rename"));
    QObject::connect(bar, &CodeEditorGroupTabBar::CopyPathRequested, bar, log("copyPath"));
    QObject::connect(bar, &CodeEditorGroupTabBar::ShowInFolderRequested, bar, log("showInFolder"));
    QObject::connect(bar, &CodeEditorGroupTabBar::ShowInSideBarRequested, bar, log("showInSideBar"));

    for (const EntryCase& c : EntryCases) {
        SCOPED_TRACE(c.text);
        requests.clear();
        // Tab 1 is the file: a buffer's menu lacks "Reveal in Side Bar", so that row would find no
        // entry there.
        const auto menu = bar->CreateTabMenu(1);
        QAction* action = Entry(*menu, QLatin1String(c.text));
        ASSERT_NE(action, nullptr);
        // The entry carries its tab's index as data, and the same number must come out as the
        // signal's argument.
        EXPECT_EQ(action->data(), QVariant(1));
        action->trigger();
        // The whole list is compared, so a second request or one from the wrong signal fails as
        // well as a missing one.
        EXPECT_EQ(requests, QStringList({QStringLiteral("%1 1").arg(QLatin1String(c.signal))}));
    }

    // Called other than by a menu entry, the slots request nothing.
    requests.clear();
    // invokeMethod finds a slot by its name at run time and returns false for an unknown one, so a
    // renamed slot fails here instead of passing as silent.
    for (const char* slot : {"RequestCloseTab", "RequestCloseOtherTabs", "RequestCloseTabsToRight", "RequestRename",
                             "RequestCopyPath", "RequestShowInFolder", "RequestShowInSideBar"})
        ASSERT_TRUE(QMetaObject::invokeMethod(bar, slot));
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(GroupTabBarTest, ARightClickBesideTheTabsOpensNoTabMenu)
{
    QSignalSpy empty(bar, &CodeEditorGroupTabBar::EmptyZoneContextMenuSelected);
    QContextMenuEvent event(QContextMenuEvent::Mouse, EmptyArea(), bar->mapToGlobal(EmptyArea()));
    QApplication::sendEvent(bar, &event); // would block in the tab menu were it opened
    ASSERT_EQ(empty.count(), 1);
    // The signal carries the position in the strip's own coordinates, not the global one that the
    // event also holds.
    EXPECT_EQ(empty.first().at(0).toPoint(), EmptyArea());
}

// Press, release, the double-click press, release: what a double click sends.
void DoubleClick(QWidget* widget, Qt::MouseButton button, const QPoint& pos)
{
    QTest::mouseClick(widget, button, {}, pos);
    QTest::mouseDClick(widget, button, {}, pos);
    QTest::mouseRelease(widget, button, {}, pos);
}

TEST_F(GroupTabBarTest, ADoubleClickBesideTheTabsAsksForANewTab)
{
    QSignalSpy newTab(bar, &CustomTabBar::NewTabRequested);
    DoubleClick(bar, Qt::LeftButton, bar->TabRect(1).center());
    EXPECT_EQ(newTab.count(), 0);
    EXPECT_EQ(bar->CurrentIndex(), 1); // the first press selected it
    DoubleClick(bar, Qt::LeftButton, EmptyArea());
    // The spy counts over the whole test: none from the tab, one after the left button, two after
    // the middle button.
    EXPECT_EQ(newTab.count(), 1);
    DoubleClick(bar, Qt::MiddleButton, EmptyArea()); // any button
    EXPECT_EQ(newTab.count(), 2);
}

// One row of the wheel test: the tab selected beforehand, the turn that is sent and the tab
// expected afterwards.
struct WheelCase {
    const char* name;
    bool enabled;
    int current;
    QPoint angleDelta; // eighths of a degree
    int expectedCurrent;
};

// Upward turns go to the tab on the left, downward ones to the right. A delta of 112 is 14 degrees
// and does nothing; 116 is 14.5, rounds to 15 and moves from tab 1 to 0. A delta of 960 is eight
// times 120 and still moves one tab. At either end the index stays, without wrapping round.
const WheelCase WheelCases[] = {
    {"14 degrees", true, 1, {0, 112}, 1},          {"14.5 degrees rounds to 15", true, 1, {0, 116}, 0},
    {"15 degrees away", true, 1, {0, 120}, 0},     {"120 degrees moves one tab", true, 1, {0, 960}, 0},
    {"15 degrees toward", true, 1, {0, -120}, 2},  {"-14 degrees", true, 1, {0, -112}, 1},
    {"up on the first tab", true, 0, {0, 120}, 0}, {"down on the last tab", true, 2, {0, -120}, 2},
    {"horizontal", true, 1, {120, 0}, 1},          {"setting off", false, 1, {0, 120}, 1},
};

TEST_F(GroupTabBarTest, TheWheelChangesTabsOneAtATime)
{
    for (const WheelCase& c : WheelCases) {
        SCOPED_TRACE(c.name);
        Settings.mouseWheelChangesActiveTab = c.enabled;
        bar->SetCurrentIndex(c.current, false);
        // Created after the starting tab is set, so that the count covers the wheel event alone
        // and starts from zero for each row.
        QSignalSpy changed(bar, &CustomTabBar::CurrentChanged);
        const QPointF pos = bar->TabRect(1).center();
        QWheelEvent event(pos, bar->mapToGlobal(pos), QPoint(), c.angleDelta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        window.wheelEvents = 0;
        QApplication::sendEvent(bar, &event);
        EXPECT_EQ(bar->CurrentIndex(), c.expectedCurrent);
        EXPECT_EQ(changed.count(), c.expectedCurrent == c.current ? 0 : 1);
        EXPECT_EQ(window.wheelEvents, 0); // never passed on
    }
}
