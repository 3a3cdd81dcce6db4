// The open-editors section: rows with their icons, the labels that name the
// groups (also while the side bar is hidden), selection, presses, the two
// header buttons and the stored expanded flag.
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "mainwindow/widgets/FlatButton.h"
#include "panels/OpenCodeEditorsView.h"
#include "side_bar_support.h"

using namespace te2test;

namespace {

// The path is made from the name, so tabs of the same name also share a path. The language is set
// apart from the name, which lets a test give them different file types.
EditorTabInfo Tab(const char* name, int language = LanguageMel)
{
    EditorTabInfo info;
    info.language = language;
    info.name = QLatin1String(name);
    info.path = QStringLiteral("/s/") + info.name;
    return info;
}

// All the tabs are alike; this suits tests that tell rows apart by position alone. A count of 0
// gives an empty list, which empties a group.
QList<EditorTabInfo> Tabs(int count)
{
    QList<EditorTabInfo> tabs;
    for (int i = 0; i < count; ++i)
        tabs << Tab("tab");
    return tabs;
}

class OpenEditorsTest : public SideBarTest {
protected:
    // The lists are found by object name, groupList0 to groupList2. Another index finds nothing
    // and gives null.
    static QListWidget* List(OpenCodeEditorsView& view, int i)
    {
        return view.findChild<QListWidget*>(QStringLiteral("groupList%1").arg(i));
    }
    static QLabel* Label(OpenCodeEditorsView& view, int i)
    {
        return view.findChild<QLabel*>(QStringLiteral("groupLabel%1").arg(i));
    }
    // The shown labels' texts and "list" for each shown list, in order.
    static QStringList Shown(OpenCodeEditorsView& view)
    {
        // isVisibleTo() asks whether a widget would show if the view did, so the result is the
        // same while the view itself is off screen.
        QStringList shown;
        for (int i = 0; i < 3; ++i) {
            if (Label(view, i)->isVisibleTo(&view))
                shown << Label(view, i)->text();
            if (List(view, i)->isVisibleTo(&view))
                shown << QStringLiteral("list%1").arg(i);
        }
        return shown;
    }
};

} // namespace

TEST_F(OpenEditorsTest, LabelsNameTheGroupsWithTabsWhetherShownOrNot)
{
    struct Case {
        int counts[3];
        bool vertical;
        QStringList shown;
    };
    // Labels appear only when more than one group has tabs. The second group is the RIGHT one with
    // two groups, but CENTER with three, where the third takes over RIGHT. The first list stays
    // even when it is empty.
    const Case cases[] = {
        {{0, 0, 0}, false, {"list0"}},
        {{2, 0, 0}, false, {"list0"}},
        {{2, 1, 0}, false, {"LEFT", "list0", "RIGHT", "list1"}},
        {{2, 1, 0}, true, {"TOP", "list0", "BOTTOM", "list1"}},
        {{1, 1, 1}, false, {"LEFT", "list0", "CENTER", "list1", "RIGHT", "list2"}},
        {{1, 1, 1}, true, {"TOP", "list0", "CENTER", "list1", "BOTTOM", "list2"}},
    };
    // The second round never shows the side bar. A view that judged its groups by isVisible()
    // would find none there and name them wrongly.
    for (bool sideBarShown : {true, false}) {
        for (const Case& c : cases) {
            Settings.codeEditorOrientVertical = c.vertical;
            // The side bar becomes the view's parent through the layout and deletes it at the end
            // of each round.
            QWidget sideBar;
            auto* layout = new QVBoxLayout(&sideBar);
            auto* view = new OpenCodeEditorsView(&bindings, nullptr);
            layout->addWidget(view);
            if (sideBarShown)
                Show(sideBar);
            // The window refills the groups one by one, the last first.
            for (int group = 2; group >= 0; --group)
                view->SetOpenEditors(group, Tabs(c.counts[group]));
            EXPECT_EQ(Shown(*view), c.shown)
                << c.counts[0] << c.counts[1] << c.counts[2] << (sideBarShown ? " shown" : " hidden");
            // In the shown round the list must really be on screen, which isVisibleTo() alone
            // would not prove.
            if (sideBarShown)
                EXPECT_TRUE(List(*view, 0)->isVisible());
        }
    }
}

TEST_F(OpenEditorsTest, CollapsingHidesEveryListAndStoresTheFlag)
{
    OpenCodeEditorsView view(&bindings, nullptr);
    view.SetOpenEditors(0, Tabs(2));
    view.SetOpenEditors(1, Tabs(1));
    view.SetExpanded(false);
    // The labels have to go with the lists: an empty result allows neither.
    EXPECT_TRUE(Shown(view).isEmpty());
    EXPECT_FALSE(Settings.openEditorsExpanded);
    view.SetExpanded(true);
    // Expanding brings back just the two groups that have tabs; the empty third one stays hidden.
    EXPECT_EQ(Shown(view), (QStringList{"LEFT", "list0", "RIGHT", "list1"}));
    EXPECT_TRUE(Settings.openEditorsExpanded);

    // The flag is changed directly, so the second view can only have learnt it from the settings
    // while being built.
    Settings.openEditorsExpanded = false;
    OpenCodeEditorsView collapsed(&bindings, nullptr);
    EXPECT_FALSE(collapsed.IsExpanded());
    EXPECT_TRUE(Shown(collapsed).isEmpty());
}

TEST_F(OpenEditorsTest, RowsShowTheTabNamesWithTheLanguagesIcon)
{
    OpenCodeEditorsView view(&bindings, nullptr);
    // The icon follows the language and not the file name: "tool.mel" as Python gets the Python
    // icon, and "notes.py" with language 0 the text one. An unknown language such as 7 falls back
    // to text as well.
    view.SetOpenEditors(
        0, {Tab("tool.mel", LanguageMel), Tab("tool.mel", LanguagePython), Tab("notes.py", 0), Tab("odd", 7)});
    // The same list pointer is used after the refills, so a group's list widget has to be kept and
    // only its rows replaced.
    QListWidget* list = List(view, 0);
    ASSERT_EQ(list->count(), 4);
    const char* icons[] = {"mel_icon.png", "python_icon.png", "text_icon.png", "text_icon.png"};
    for (int row = 0; row < 4; ++row) {
        // Icons cannot be compared directly, so both are rendered at 16 pixels and compared as
        // images.
        const QImage expected = QIcon(QStringLiteral(":/te2_icons/") + QLatin1String(icons[row])).pixmap(16).toImage();
        EXPECT_EQ(list->item(row)->icon().pixmap(16).toImage(), expected) << row;
    }
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("notes.py"));

    // Refilling replaces the rows; a group outside 0..2 changes nothing.
    view.SetOpenEditors(0, {Tab("one")});
    view.SetOpenEditors(3, {Tab("two")});
    view.SetOpenEditors(-1, {Tab("two")});
    EXPECT_EQ(list->count(), 1);
}

TEST_F(OpenEditorsTest, SelectingOutOfRangeClearsEverySelection)
{
    OpenCodeEditorsView view(&bindings, nullptr);
    view.SetOpenEditors(0, Tabs(3));
    view.SetOpenEditors(1, Tabs(2));
    view.SelectOpenEditor(0, 2);
    EXPECT_EQ(List(view, 0)->selectedItems(), QList<QListWidgetItem*>{List(view, 0)->item(2)});
    // Group 1 has two rows, so 5 and -1 miss its rows, while 3 and -1 as groups miss the three
    // groups.
    const std::pair<int, int> outOfRange[] = {{1, 5}, {1, -1}, {3, 0}, {-1, 0}};
    for (const auto& [group, index] : outOfRange) {
        // A valid selection is made first in each round, so that there is something to clear.
        view.SelectOpenEditor(0, 1);
        view.SelectOpenEditor(group, index);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(List(view, i)->selectedItems().isEmpty()) << group << "," << index;
    }
    // Selecting in one group clears the others, so at most one row is selected across the three
    // lists.
    view.SelectOpenEditor(1, 1);
    EXPECT_TRUE(List(view, 0)->selectedItems().isEmpty());
    EXPECT_EQ(List(view, 1)->selectedItems(), QList<QListWidgetItem*>{List(view, 1)->item(1)});
}

TEST_F(OpenEditorsTest, PressingARowAsksForThatEditorEveryTime)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new OpenCodeEditorsView(&bindings, nullptr);
    layout->addWidget(view);
    // The rows need a size and a place on screen before their rectangles can be used for the
    // presses.
    window.resize(300, 500);
    Show(window);
    view->SetOpenEditors(0, Tabs(2));
    view->SetOpenEditors(1, Tabs(3));
    QSignalSpy selected(view, &OpenCodeEditorsView::CodeEditorSelected);
    // Item rectangles are in viewport coordinates and the viewport takes the mouse, so the events
    // go there and not to the list.
    auto press = [&](int group, int row, Qt::MouseButton button) {
        QListWidget* list = List(*view, group);
        QTest::mousePress(list->viewport(), button, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
        QTest::mouseRelease(list->viewport(), button, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
    };
    press(1, 2, Qt::LeftButton);
    // The row is already selected, so the list's selection does not change; the request must come
    // all the same.
    press(1, 2, Qt::LeftButton);
    press(0, 1, Qt::RightButton);
    press(0, 0, Qt::MiddleButton);
    // Each press gives exactly one signal, whichever button made it, and the release adds none.
    ASSERT_EQ(selected.count(), 4);
    EXPECT_EQ(selected[0], (QVariantList{1, 2}));
    EXPECT_EQ(selected[1], (QVariantList{1, 2}));
    EXPECT_EQ(selected[2], (QVariantList{0, 1}));
    EXPECT_EQ(selected[3], (QVariantList{0, 0}));
}

TEST_F(OpenEditorsTest, HeaderButtonsAskToSaveOrCloseAll)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new OpenCodeEditorsView(&bindings, nullptr);
    layout->addWidget(view);
    window.resize(300, 300);
    Show(window);
    view->SetCollapsible(false); // buttons shown without a pointer over the section
    auto* save = view->findChild<FlatButton*>(QStringLiteral("saveAllButton"));
    auto* close = view->findChild<FlatButton*>(QStringLiteral("closeAllButton"));
    // These stop the test before a missing button is dereferenced below.
    ASSERT_NE(save, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(save->toolTip(), QStringLiteral("Save All"));
    EXPECT_EQ(close->toolTip(), QStringLiteral("Close All"));
    EXPECT_EQ(save->size(), QSize(18, 18));
    QSignalSpy saveAll(view, &OpenCodeEditorsView::SaveAllRequested);
    QSignalSpy closeAll(view, &OpenCodeEditorsView::CloseAllRequested);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(saveAll.count(), 1);
    // The save button must not set off the close request as well.
    EXPECT_EQ(closeAll.count(), 0);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(closeAll.count(), 1);
}
