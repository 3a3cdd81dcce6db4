// The window's three editor groups: which are shown and in what order, and
// tabs dragged from a real strip and files dragged in from outside onto a
// strip or onto an editor area, where a side zone opens a new group beside
// the one under the pointer.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "DragSupport.h"
#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/CodeEditorGroupTabBar.h"
#include "mainwindow/widgets/FlatButton.h"
#include "panels/PanelGroup.h"
#include "support/HostMessages.h"

using te2test::Dragging;

namespace {

enum class Where { Before, Centre, After };

// Before: the tabs of each group in list (and display) order, the last of
// each current, and the orientation; then tab `index` of the group shown at
// `from` is dragged from its strip onto the editor area of the group shown
// at `onto`, near its start, in its middle or near its end.
struct ZoneMove {
    QList<QStringList> tabs;
    bool vertical;
    int from;
    int index;
    int onto;
    Where where;
};

// After: group ids in display order, the tabs of each shown group and its
// current one, "activeTabViewIndex", and whether the shown groups were given
// equal sizes (otherwise their sizes stay as they were).
struct ZoneMoveOutcome {
    QList<int> order;
    QList<QStringList> shownTabs;
    QStringList current;
    int active;
    bool equalized;
};

struct ZoneMoveCase {
    const char* name;
    ZoneMove move;
    ZoneMoveOutcome outcome;
};

const ZoneMoveCase ZoneMoveCases[] = {
    {"the only tab onto its own group's right zone",
     {{{"a0"}, {}, {}}, false, 0, 0, 0, Where::After},
     {{2, 1, 0}, {{"a0"}}, {"a0"}, 0, true}},
    {"a second tab onto its own group's right zone",
     {{{"a0", "a1"}, {}, {}}, false, 0, 1, 0, Where::After},
     {{0, 2, 1}, {{"a0"}, {"a1"}}, {"a0", "a1"}, 1, true}},
    {"a second tab onto its own group's left zone",
     {{{"a0", "a1"}, {}, {}}, false, 0, 1, 0, Where::Before},
     {{2, 0, 1}, {{"a1"}, {"a0"}}, {"a1", "a0"}, 0, true}},
    {"stacked: a tab onto its own group's top zone",
     {{{"a0", "a1"}, {}, {}}, true, 0, 0, 0, Where::Before},
     {{2, 0, 1}, {{"a0"}, {"a1"}}, {"a0", "a1"}, 0, true}},
    {"stacked: onto the bottom zone",
     {{{"a0", "a1"}, {}, {}}, true, 0, 0, 0, Where::After},
     {{0, 2, 1}, {{"a1"}, {"a0"}}, {"a1", "a0"}, 1, true}},
    {"the second group's only tab onto the first group's left zone",
     {{{"a0"}, {"b0"}, {}}, false, 1, 0, 0, Where::Before},
     {{2, 0, 1}, {{"b0"}, {"a0"}}, {"b0", "a0"}, 0, true}},
    {"onto the centre of another group: after its current tab",
     {{{"a0", "a1"}, {"b0", "b1", "b2"}, {}}, false, 0, 0, 1, Where::Centre},
     {{0, 1, 2}, {{"a1"}, {"b0", "b1", "b2", "a0"}}, {"a1", "a0"}, 1, false}},
    {"a group's only tab onto the centre of another: the empty one goes behind",
     {{{"a0"}, {"b0", "b1"}, {}}, false, 0, 0, 1, Where::Centre},
     {{1, 2, 0}, {{"b0", "b1", "a0"}}, {"a0"}, 0, false}},
    {"onto the centre of its own group: nothing moves",
     {{{"a0", "a1"}, {"b0"}, {}}, false, 0, 0, 0, Where::Centre},
     {{0, 1, 2}, {{"a0", "a1"}, {"b0"}}, {"a0", "b0"}, 0, false}},
    {"all three shown: a side of the area counts as its centre",
     {{{"a0", "a1"}, {"b0"}, {"c0"}}, false, 0, 0, 2, Where::After},
     {{0, 1, 2}, {{"a1"}, {"b0"}, {"c0", "a0"}}, {"a1", "b0", "a0"}, 2, false}},
};

// Where files are dropped: on a tab of a strip or past its last tab, or on
// the editor area near its start, in its middle or near its end.
enum class Onto { Tab1, PastLastTab, AreaBefore, AreaCentre, AreaAfter };

// Before: the tabs of each group in list order, the first of each current,
// the orientation and "activeTabViewIndex"; then one.mel, two.py and
// three.txt are dropped, in that order, on the group shown at `onto`.
struct FilesDrop {
    QList<QStringList> tabs;
    bool vertical;
    int active;
    int onto;
    Onto where;
};

struct FilesDropCase {
    const char* name;
    FilesDrop drop;
    ZoneMoveOutcome outcome;
};

const FilesDropCase FilesDropCases[] = {
    {"the centre of an area: after its current tab",
     {{{"a0", "a1"}, {}, {}}, false, 0, 0, Onto::AreaCentre},
     {{0, 1, 2}, {{"a0", "one.mel", "two.py", "three.txt", "a1"}}, {"one.mel"}, 0, false}},
    {"the centre of another group's area: that group becomes active",
     {{{"a0", "a1"}, {"b0"}, {}}, false, 0, 1, Onto::AreaCentre},
     {{0, 1, 2}, {{"a0", "a1"}, {"b0", "one.mel", "two.py", "three.txt"}}, {"a0", "one.mel"}, 1, false}},
    {"the right zone: a new group after, active",
     {{{"a0", "a1"}, {}, {}}, false, 0, 0, Onto::AreaAfter},
     {{0, 2, 1}, {{"a0", "a1"}, {"one.mel", "two.py", "three.txt"}}, {"a0", "one.mel"}, 1, true}},
    {"the left zone: a new group before, active",
     {{{"a0", "a1"}, {}, {}}, false, 0, 0, Onto::AreaBefore},
     {{2, 0, 1}, {{"one.mel", "two.py", "three.txt"}, {"a0", "a1"}}, {"one.mel", "a0"}, 0, true}},
    {"the left zone of the second group: the new one between",
     {{{"a0"}, {"b0"}, {}}, false, 0, 1, Onto::AreaBefore},
     {{0, 2, 1}, {{"a0"}, {"one.mel", "two.py", "three.txt"}, {"b0"}}, {"a0", "one.mel", "b0"}, 1, true}},
    {"stacked: the bottom zone opens a group below",
     {{{"a0", "a1"}, {}, {}}, true, 0, 0, Onto::AreaAfter},
     {{0, 2, 1}, {{"a0", "a1"}, {"one.mel", "two.py", "three.txt"}}, {"a0", "one.mel"}, 1, true}},
    {"all three shown: a side of the area counts as its centre",
     {{{"a0"}, {"b0"}, {"c0"}}, false, 0, 2, Onto::AreaAfter},
     {{0, 1, 2}, {{"a0"}, {"b0"}, {"c0", "one.mel", "two.py", "three.txt"}}, {"a0", "b0", "one.mel"}, 2, false}},
    {"a tab of a strip: in its place",
     {{{"a0", "a1"}, {}, {}}, false, 0, 0, Onto::Tab1},
     {{0, 1, 2}, {{"a0", "one.mel", "two.py", "three.txt", "a1"}}, {"one.mel"}, 0, false}},
    {"past the last tab of another group's strip: at its end, that group active",
     {{{"a0", "a1"}, {"b0", "b1"}, {}}, false, 0, 1, Onto::PastLastTab},
     {{0, 1, 2}, {{"a0", "a1"}, {"b0", "b1", "one.mel", "two.py", "three.txt"}}, {"a0", "one.mel"}, 1, false}},
};

class GroupsTest : public TolvaneEditorTest {
protected:
    // The window shown with `tabs` in the groups in list order, the last tab
    // of each current, refreshed as after restoring them.
    void MakeWindowWith(const QList<QStringList>& tabs)
    {
        MakeWindow();
        const QList<CodeEditorGroup*> groups = Groups();
        for (int g = 0; g < tabs.size(); ++g) {
            for (const QString& name : tabs.at(g)) {
                EditorTabInfo info;
                info.kind = KindInternalBuffer;
                info.language = LanguageMel;
                info.name = name;
                info.path = ConfigDir() + QLatin1Char('/') + name;
                // Empty: closed, it asks nothing.
                groups.at(g)->SetCurrentTab(groups.at(g)->CreateCodeEditor(-1, info, QString()));
            }
        }
        window->RefreshCodeEditorGroups(true);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QList<int> Order() const
    {
        QList<int> ids;
        for (const CodeEditorGroup* group : Groups())
            ids << group->GetId();
        return ids;
    }
    QList<CodeEditorGroup*> Shown() const
    {
        QList<CodeEditorGroup*> shown;
        for (CodeEditorGroup* group : Groups()) {
            if (!group->isHidden())
                shown << group;
        }
        return shown;
    }
    static QStringList TabNames(const CodeEditorGroup* group)
    {
        QStringList names;
        for (int i = 0; i < group->GetCodeEditorCount(); ++i)
            names << group->GetCodeEditor(i)->GetName();
        return names;
    }
    QList<QStringList> ShownTabs() const
    {
        QList<QStringList> tabs;
        for (const CodeEditorGroup* group : Shown())
            tabs << TabNames(group);
        return tabs;
    }
    QStringList CurrentTabs() const
    {
        QStringList names;
        for (const CodeEditorGroup* group : Shown())
            names << group->GetCurrentCodeEditor()->GetName();
        return names;
    }
    QList<int> ShownSizes() const
    {
        QList<int> sizes;
        const QList<int> all = CodeEditorSplitter()->sizes();
        for (int i = 0; i < all.size(); ++i) {
            if (!Groups().at(i)->isHidden())
                sizes << all.at(i);
        }
        return sizes;
    }
    static CustomTabBar* Strip(CodeEditorGroup* group) { return group->findChild<CodeEditorGroupTabBar*>(); }

    // A point of the editor area of `group`, in the window, along its split
    // direction: near the start, the middle, near the end.
    QPoint AreaPoint(CodeEditorGroup* group, Where where) const
    {
        const QRect area = group->findChild<QStackedWidget*>()->geometry();
        const bool vertical = Settings.codeEditorOrientVertical;
        const int extent = vertical ? area.height() : area.width();
        const int along = where == Where::Before ? extent / 20 : where == Where::After ? extent * 19 / 20 : extent / 2;
        const QPoint inGroup =
            vertical ? QPoint(area.center().x(), area.top() + along) : QPoint(area.left() + along, area.center().y());
        return group->mapTo(window.get(), inGroup);
    }

    // Files of that name in a temporary folder, each holding a line with its
    // name (or `bytes`), as a file manager's drag carries them.
    QList<QUrl> FileUrls(const QStringList& names, const QByteArray& bytes = QByteArray())
    {
        QList<QUrl> urls;
        for (const QString& name : names) {
            const QString path = QDir(folder.path()).filePath(name);
            QFile file(path);
            const QByteArray content = bytes.isNull() ? ("// " + name + "\n").toUtf8() : bytes;
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << path.toStdString();
            urls << QUrl::fromLocalFile(path);
        }
        return urls;
    }
    QPoint OnTab(CodeEditorGroup* group, int index) const
    {
        return Strip(group)->mapTo(window.get(), Strip(group)->TabRect(index).center());
    }
    // Just right of the last tab, on the strip's empty part.
    QPoint PastLastTab(CodeEditorGroup* group) const
    {
        CustomTabBar* strip = Strip(group);
        const QRect last = strip->TabRect(strip->Count() - 1);
        return strip->mapTo(window.get(), QPoint(last.right() + 10, last.center().y()));
    }
    QString Interpreter() const
    {
        return window->findChild<QLabel*>(QStringLiteral("interpreterLabel"))->text().trimmed();
    }

    QTemporaryDir folder;

    // Drags tab `index` of `from` from its strip and drops it at `pos`.
    bool DragTabTo(CodeEditorGroup* from, int index, const QPoint& pos)
    {
        bool taken = false;
        Dragging drag(window.get());
        Dragging::DragTab(Strip(from), index,
                          [&](const QMimeData& payload) { taken = drag.DragAndDrop(pos, payload); });
        return taken;
    }
};

TEST_F(GroupsTest, ATabDroppedOnAnEditorAreaMovesIntoTheGroupOrANewOneBesideIt)
{
    for (const ZoneMoveCase& c : ZoneMoveCases) {
        SCOPED_TRACE(c.name);
        Settings = SettingsRecord();
        const ZoneMove& move = c.move;
        const ZoneMoveOutcome& outcome = c.outcome;
        Settings.codeEditorOrientVertical = move.vertical;
        MakeWindowWith(move.tabs);
        ASSERT_EQ(CodeEditorSplitter()->orientation(), move.vertical ? Qt::Vertical : Qt::Horizontal);
        const QList<int> sizesBefore = ShownSizes();
        CodeEditorGroup* from = Groups().at(move.from);
        CodeEditorGroup* onto = Groups().at(move.onto);

        EXPECT_TRUE(DragTabTo(from, move.index, AreaPoint(onto, move.where)));
        QApplication::processEvents();

        EXPECT_EQ(Order(), outcome.order);
        EXPECT_EQ(ShownTabs(), outcome.shownTabs);
        EXPECT_EQ(CurrentTabs(), outcome.current);
        EXPECT_EQ(Settings.activeTabViewIndex, outcome.active);
        ASSERT_TRUE(window->GetActiveCodeEditorGroup());
        EXPECT_FALSE(window->GetActiveCodeEditorGroup()->isHidden());
        const QList<int> sizes = ShownSizes();
        if (outcome.equalized) {
            EXPECT_LE(std::abs(sizes.first() - sizes.last()), 1) << sizes.first() << " " << sizes.last();
        } else if (sizes.size() == sizesBefore.size()) {
            EXPECT_EQ(sizes, sizesBefore);
        }
        // Every group is shown in the splitter where it stands in the list.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(CodeEditorSplitter()->widget(i), Groups().at(i));
        window.reset();
    }
}

TEST_F(GroupsTest, FilesDroppedOnAStripOrAnAreaOpenInDroppedOrderTheFirstCurrent)
{
    ASSERT_TRUE(folder.isValid());
    const QList<QUrl> urls = FileUrls({"one.mel", "two.py", "three.txt"});
    for (const FilesDropCase& c : FilesDropCases) {
        SCOPED_TRACE(c.name);
        Settings = SettingsRecord();
        const FilesDrop& drop = c.drop;
        const ZoneMoveOutcome& outcome = c.outcome;
        Settings.codeEditorOrientVertical = drop.vertical;
        MakeWindowWith(drop.tabs);
        for (CodeEditorGroup* group : Shown())
            group->SetCurrentTab(0);
        Settings.activeTabViewIndex = drop.active;
        window->RefreshCodeEditorGroupMiniToolbar();
        window->OnActiveCodeEditorChanged();
        const QList<int> sizesBefore = ShownSizes();
        CodeEditorGroup* onto = Groups().at(drop.onto);
        const QPoint pos = drop.where == Onto::Tab1 ? OnTab(onto, 1)
                           : drop.where == Onto::PastLastTab
                               ? PastLastTab(onto)
                               : AreaPoint(onto, drop.where == Onto::AreaBefore  ? Where::Before
                                                 : drop.where == Onto::AreaAfter ? Where::After
                                                                                 : Where::Centre);
        QMimeData data;
        data.setUrls(urls);

        EXPECT_TRUE(Dragging(window.get()).DragAndDrop(pos, data));

        EXPECT_EQ(Order(), outcome.order);
        EXPECT_EQ(ShownTabs(), outcome.shownTabs);
        EXPECT_EQ(CurrentTabs(), outcome.current);
        EXPECT_EQ(Settings.activeTabViewIndex, outcome.active);
        const QList<int> sizes = ShownSizes();
        if (outcome.equalized) {
            EXPECT_LE(std::abs(sizes.first() - sizes.last()), 1) << sizes.first() << " " << sizes.last();
        } else if (sizes.size() == sizesBefore.size()) {
            EXPECT_EQ(sizes, sizesBefore);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(CodeEditorSplitter()->widget(i), Groups().at(i));
        // The first dropped file is the active editor, focused, and the
        // status bar follows it.
        CodeEditor* active = window->GetActiveCodeEditor();
        ASSERT_TRUE(active);
        EXPECT_EQ(active->GetName(), QStringLiteral("one.mel"));
        EXPECT_EQ(active->GetFilePath(), urls.first().toLocalFile());
        EXPECT_EQ(active->GetText(), QStringLiteral("// one.mel\n"));
        EXPECT_TRUE(active->hasFocus());
        EXPECT_EQ(Interpreter(), QStringLiteral("MEL"));
        window.reset();
    }
}

TEST_F(GroupsTest, FilesAlreadyOpenAreSelectedNotOpenedTwice)
{
    ASSERT_TRUE(folder.isValid());
    MakeWindowWith({{"a0"}, {"b0"}, {}});
    CodeEditorGroup* first = Groups().at(0);
    CodeEditorGroup* second = Groups().at(1);
    Dragging drag(window.get());
    QMimeData open;
    open.setUrls(FileUrls({"one.mel", "two.py"}));
    ASSERT_TRUE(drag.DragAndDrop(AreaPoint(first, Where::Centre), open));
    ASSERT_EQ(TabNames(first), QStringList({"a0", "one.mel", "two.py"}));
    first->SetCurrentTab(0);

    // Onto the other group's strip, and onto the centre of its area: the
    // open file is selected in the first group, which becomes active.
    for (const QPoint& pos : {OnTab(second, 0), AreaPoint(second, Where::Centre)}) {
        Settings.activeTabViewIndex = 1;
        first->SetCurrentTab(0);
        QMimeData again;
        again.setUrls({open.urls().at(1)});
        EXPECT_TRUE(drag.DragAndDrop(pos, again));
        EXPECT_EQ(ShownTabs(), QList<QStringList>({{"a0", "one.mel", "two.py"}, {"b0"}}));
        EXPECT_EQ(first->GetCurrentCodeEditor()->GetName(), QStringLiteral("two.py"));
        EXPECT_EQ(Settings.activeTabViewIndex, 0);
        EXPECT_TRUE(first->GetCurrentCodeEditor()->hasFocus());
    }

    // Onto a side zone with a new file: the open one is selected where it
    // is, the new one opens alone in a new group.
    QMimeData mixed;
    mixed.setUrls(QList<QUrl>({open.urls().at(0)}) + FileUrls({"four.py"}));
    EXPECT_TRUE(drag.DragAndDrop(AreaPoint(second, Where::After), mixed));
    EXPECT_EQ(ShownTabs(), QList<QStringList>({{"a0", "one.mel", "two.py"}, {"b0"}, {"four.py"}}));
    EXPECT_EQ(CurrentTabs(), QStringList({"one.mel", "b0", "four.py"}));
    EXPECT_EQ(Settings.activeTabViewIndex, 2);
    EXPECT_EQ(window->GetTotalCodeEditorCount(), 5);
}

TEST_F(GroupsTest, ASideZoneWhereNoFileCouldBeReadLeavesTheNewGroupHiddenAndTheActiveGroupAsItWas)
{
    ASSERT_TRUE(folder.isValid());
    MakeWindowWith({{"a0"}, {"b0"}, {}});
    Settings.activeTabViewIndex = 1;
    window->RefreshCodeEditorGroupMiniToolbar();
    CodeEditorGroup* second = Groups().at(1);
    const QList<int> sizesBefore = ShownSizes();

    // Before the second group and after it; NUL bytes make no text.
    for (const Where where : {Where::Before, Where::After}) {
        te2test::TakeMessages();
        QMimeData data;
        data.setUrls(FileUrls({"image.mel", "core.py"}, QByteArray("GIF89a\0\1", 8)));
        EXPECT_TRUE(Dragging(window.get()).DragAndDrop(AreaPoint(second, where), data));

        EXPECT_TRUE(te2test::AnyMessageContains("Failed to open file: " + folder.filePath("core.py").toStdString()));
        EXPECT_EQ(Order(), QList<int>({0, 1, 2}));
        EXPECT_TRUE(Groups().at(2)->isHidden());
        EXPECT_EQ(ShownTabs(), QList<QStringList>({{"a0"}, {"b0"}}));
        EXPECT_EQ(Settings.activeTabViewIndex, 1);
        EXPECT_EQ(window->GetActiveCodeEditorGroup(), second);
        EXPECT_EQ(ShownSizes().size(), sizesBefore.size());
        EXPECT_TRUE(second->GetCurrentCodeEditor()->hasFocus());
    }
}

TEST_F(GroupsTest, TheStatusBarFollowsTheGroupThatTakesTheActivePlace)
{
    // A new group before the active one takes its place in the splitter, and
    // closed again it gives the place back: the place stays the same, the
    // editor behind it changes.
    ASSERT_TRUE(folder.isValid());
    MakeWindowWith({{"a0"}, {}, {}});
    window->OnActiveCodeEditorChanged();
    ASSERT_EQ(Interpreter(), QStringLiteral("MEL"));
    QMimeData data;
    data.setUrls(FileUrls({"tool.py"}));
    EXPECT_TRUE(Dragging(window.get()).DragAndDrop(AreaPoint(Groups().at(0), Where::Before), data));
    EXPECT_EQ(ShownTabs(), QList<QStringList>({{"tool.py"}, {"a0"}}));
    EXPECT_EQ(Settings.activeTabViewIndex, 0);
    EXPECT_EQ(window->GetActiveCodeEditor()->GetName(), QStringLiteral("tool.py"));
    EXPECT_TRUE(Interpreter().startsWith(QStringLiteral("Python"))) << Interpreter().toStdString();

    CustomTabBar* strip = Strip(Groups().at(0));
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->CloseRect(0).center());
    EXPECT_EQ(ShownTabs(), QList<QStringList>({{"a0"}}));
    EXPECT_EQ(Interpreter(), QStringLiteral("MEL"));
}

TEST_F(GroupsTest, ATabFromElsewhereChangesNothing)
{
    MakeWindowWith({{"a0", "a1"}, {}, {}});
    CodeEditorGroup* first = Groups().at(0);
    const auto unchanged = [&]() {
        EXPECT_EQ(Order(), QList<int>({0, 2, 1}));
        EXPECT_EQ(ShownTabs(), QList<QStringList>({{"a0", "a1"}}));
        EXPECT_EQ(Settings.activeTabViewIndex, 0);
    };
    // A payload of this window's format while no drag of this window runs:
    // it comes from another session, where the ids name other tabs.
    QMimeData foreign;
    foreign.setData(MoveCodeEditorMimeType, QByteArray("\x00\x01", 2));
    Dragging drag(window.get());
    EXPECT_FALSE(drag.DragAndDrop(AreaPoint(first, Where::After), foreign));
    unchanged();
    drag.DragAndDrop(Strip(first)->mapTo(window.get(), Strip(first)->TabRect(0).center()), foreign);
    unchanged();
}

TEST_F(GroupsTest, ATabDroppedOnAStripMovesBesideTheTabUnderThePointer)
{
    MakeWindowWith({{"a0", "a1", "a2"}, {"b0"}, {}});
    CodeEditorGroup* first = Groups().at(0);
    CodeEditorGroup* second = Groups().at(1);
    const auto onTab = [this](CodeEditorGroup* group, int index) {
        return Strip(group)->mapTo(window.get(), Strip(group)->TabRect(index).center());
    };

    // Onto a tab to its right: after it.
    EXPECT_TRUE(DragTabTo(first, 0, onTab(first, 1)));
    EXPECT_EQ(TabNames(first), QStringList({"a1", "a0", "a2"}));
    EXPECT_EQ(first->GetCurrentCodeEditor()->GetName(), QStringLiteral("a0"));

    // Into the other group, in place of the tab under the pointer.
    EXPECT_TRUE(DragTabTo(first, 2, onTab(second, 0)));
    EXPECT_EQ(TabNames(second), QStringList({"a2", "b0"}));
    EXPECT_EQ(second->GetCurrentCodeEditor()->GetName(), QStringLiteral("a2"));
    EXPECT_EQ(Settings.activeTabViewIndex, 1);
    EXPECT_TRUE(second->GetCurrentCodeEditor()->hasFocus());

    // The last two tabs across: the emptied first group goes behind.
    EXPECT_TRUE(DragTabTo(first, 0, onTab(second, 1)));
    EXPECT_TRUE(DragTabTo(first, 0, onTab(second, 0)));
    EXPECT_EQ(Order(), QList<int>({1, 2, 0}));
    EXPECT_EQ(ShownTabs(), QList<QStringList>({{"a0", "a2", "a1", "b0"}}));
    EXPECT_EQ(Settings.activeTabViewIndex, 0);
}

TEST_F(GroupsTest, AGroupThatLosesItsLastTabGoesBehindTheOthersAndTheActivePlaceShowsTheToolbar)
{
    Settings.showTabBarMiniToolbar = true;
    MakeWindowWith({{"a0"}, {"b0"}, {}});
    Settings.activeTabViewIndex = 0;
    window->RefreshCodeEditorGroupMiniToolbar();
    CodeEditorGroup* first = Groups().at(0);
    CodeEditorGroup* second = Groups().at(1);
    const auto toolbarShown = [](CodeEditorGroup* group) {
        return !group->findChild<FlatButton*>(QStringLiteral("executeButton"))->isHidden();
    };
    EXPECT_TRUE(toolbarShown(first));

    first->DeleteCodeEditor(0);
    window->RefreshCodeEditorGroups(false);

    EXPECT_EQ(Order(), QList<int>({1, 2, 0}));
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(Shown(), QList<CodeEditorGroup*>({second}));
    // The active place now holds the second group, which takes the toolbar.
    EXPECT_TRUE(toolbarShown(second));
    EXPECT_FALSE(toolbarShown(first));
}

TEST_F(GroupsTest, WithNoTabsTheFirstGroupShowsAndOpensNewGroupsBesideIt)
{
    MakeWindowWith({{"a0"}, {"b0"}, {"c0"}});
    for (CodeEditorGroup* group : Groups())
        group->DeleteCodeEditor(0);
    window->RefreshCodeEditorGroups(false);
    // Each empty group went to the end in turn; the first of the list shows.
    EXPECT_EQ(Order(), QList<int>({2, 1, 0}));
    EXPECT_EQ(Shown(), QList<CodeEditorGroup*>({Groups().at(0)}));

    // One hidden: the shown ones have side zones again.
    window.reset();
    MakeWindowWith({{"a0", "a1"}, {"b0"}, {"c0"}});
    Groups().at(2)->DeleteCodeEditor(0);
    window->RefreshCodeEditorGroups(false);
    EXPECT_EQ(Shown().size(), 2);
    EXPECT_TRUE(DragTabTo(Groups().at(0), 0, AreaPoint(Groups().at(0), Where::Before)));
    EXPECT_EQ(Order(), QList<int>({2, 0, 1}));
    EXPECT_EQ(ShownTabs(), QList<QStringList>({{"a0"}, {"a1"}, {"b0"}}));
}

// The requests as the strips and groups send them, for what a drag cannot
// reach: a window not yet shown, ids and indices that name nothing.
TEST_F(GroupsTest, RequestsForWhatDoesNotExistOrCannotMoveChangeNothing)
{
    MakeWindowWith({{"a0", "a1"}, {"b0"}, {"c0"}});
    const QList<QStringList> tabs = ShownTabs();
    Settings.activeTabViewIndex = 0;
    window->OnMoveTabRequested(7, 0, 1, 0);
    window->OnMoveTabToZoneRequested(0, 0, 7, DropZoneCenter);
    // All three shown: a side zone moves nothing, the target becomes active.
    window->OnMoveTabToZoneRequested(0, 0, 2, DropZoneAfter);
    EXPECT_EQ(ShownTabs(), tabs);
    EXPECT_EQ(Order(), QList<int>({0, 1, 2}));
    EXPECT_EQ(Settings.activeTabViewIndex, 2);

    // A tab index that names no tab any more leaves the hidden group empty,
    // hidden and not active.
    window.reset();
    MakeWindowWith({{"a0", "a1"}, {}, {}});
    window->OnMoveTabToZoneRequested(0, 5, 0, DropZoneAfter);
    EXPECT_EQ(Order().first(), 0);
    EXPECT_EQ(Shown(), QList<CodeEditorGroup*>({Groups().at(0)}));
    EXPECT_EQ(Settings.activeTabViewIndex, 0);
}

TEST_F(GroupsTest, BeforeTheFirstShowTheGroupsARefreshHidesAreTheHiddenOnes)
{
    MakeWindow(false);
    CodeEditorGroup* first = Groups().at(0);
    for (const char* name : {"a0", "a1"}) {
        EditorTabInfo info;
        info.kind = KindInternalBuffer;
        info.language = LanguageMel;
        info.name = QLatin1String(name);
        info.path = ConfigDir() + QLatin1Char('/') + info.name;
        first->CreateCodeEditor(-1, info, info.name);
    }
    window->RefreshCodeEditorGroups(false);
    ASSERT_FALSE(first->isVisible());

    window->OnMoveTabToZoneRequested(0, 1, 0, DropZoneAfter);

    EXPECT_EQ(Order(), QList<int>({0, 2, 1}));
    EXPECT_EQ(TabNames(first), QStringList({"a0"}));
    EXPECT_EQ(TabNames(Groups().at(1)), QStringList({"a1"}));
    EXPECT_EQ(Shown(), QList<CodeEditorGroup*>({first, Groups().at(1)}));
    EXPECT_EQ(Settings.activeTabViewIndex, 1);
}

} // namespace

namespace {

TEST_F(GroupsTest, AClickOnAScrolledStripTakesTheTabUnderThePointer)
{
    // The focus outside the group: the press moves it into the group's editor,
    // which scrolls the strip back to its current tab, the last one.
    MakeWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    CodeEditorGroup* group = Groups()[0];
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(AddEditor(0, QStringLiteral("print %1;").arg(i)), nullptr);
    CustomTabBar* strip = Strip(group);
    const auto scrollLeftWithFocusInOutput = [&] {
        Output()->findChild<QPlainTextEdit*>()->setFocus();
        QApplication::processEvents();
        strip->SetScrollPosition(0);
        ASSERT_GT(strip->TabRect(1).right(), 0);
    };

    scrollLeftWithFocusInOutput();
    ASSERT_EQ(strip->CurrentIndex(), 19);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->TabRect(1).center());
    EXPECT_EQ(strip->CurrentIndex(), 1);
    EXPECT_EQ(group->GetCurrentIndex(), 1);

    // The same press arms the drag of that tab.
    group->SetCurrentTab(19);
    scrollLeftWithFocusInOutput();
    QByteArray payload;
    te2test::Dragging::DragTab(strip, 2, [&](const QMimeData& data) { payload = data.data(data.formats().value(0)); });
    ASSERT_EQ(payload.size(), 2);
    EXPECT_EQ(int(payload[1]), 2);
}

} // namespace
