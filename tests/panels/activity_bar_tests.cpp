// The activity bar: its buttons and layout, clicks on the view buttons, the
// window's SetView, the gear's menu of preference pages, the context menu by
// where the right click lands, and the tooltips with and without shortcuts.
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "mainwindow/widgets/FlatButton.h"
#include "panels/ActivityBar.h"
#include "side_bar_support.h"

using namespace te2test;

namespace {

// The order is that of the layout from top to bottom, and Checked writes its digits in this order,
// so "010" means the second button, Search.
const char* const ViewButtonNames[] = {"explorerButton", "searchButton", "quickHelpButton"};

// Finds the buttons by object name among the bar's children, so the tests need no access to the
// bar's own members.
class ActivityBarTest : public SideBarTest {
protected:
    static FlatButton* Button(ActivityBar& bar, const char* name)
    {
        // A wrong name is reported here with EXPECT, since the ASSERT macros return without a
        // value and cannot stand in a function that returns one.
        auto* button = bar.findChild<FlatButton*>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    // Which view buttons are checked, as "100" for the Explorer alone.
    static std::string Checked(ActivityBar& bar)
    {
        std::string checked;
        for (const char* name : ViewButtonNames)
            checked += Button(bar, name)->IsChecked() ? '1' : '0';
        return checked;
    }
};

} // namespace

TEST_F(ActivityBarTest, ButtonsStandInALayoutWithTheExplorerChecked)
{
    // The bar is never shown in this test, so everything below has to be in place once the
    // constructor is done.
    ActivityBar bar(&bindings, nullptr);
    auto* layout = qobject_cast<QVBoxLayout*>(bar.layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(4, 8, 4, 4));
    EXPECT_EQ(layout->spacing(), 10);
    ASSERT_EQ(layout->count(), 5);
    EXPECT_EQ(layout->itemAt(0)->widget(), Button(bar, "explorerButton"));
    EXPECT_EQ(layout->itemAt(1)->widget(), Button(bar, "searchButton"));
    EXPECT_EQ(layout->itemAt(2)->widget(), Button(bar, "quickHelpButton"));
    // The spacer between the view buttons and the gear takes up the spare height, which keeps the
    // gear at the bottom.
    EXPECT_NE(layout->itemAt(3)->spacerItem(), nullptr);
    EXPECT_EQ(layout->itemAt(4)->widget(), Button(bar, "settingsButton"));
    EXPECT_EQ(Checked(bar), "100");
    EXPECT_FALSE(Button(bar, "settingsButton")->IsChecked());
    // A child widget that was never laid out or sized is 100 by 30 in Qt, so this size must come
    // from the button's own setup.
    EXPECT_EQ(Button(bar, "explorerButton")->size(), QSize(30, 30));
    // The plain names stand until UpdateToolTips runs, even though the bar already has its
    // bindings.
    EXPECT_EQ(Button(bar, "explorerButton")->toolTip(), QStringLiteral("Explorer"));
    EXPECT_EQ(Button(bar, "searchButton")->toolTip(), QStringLiteral("Search"));
    EXPECT_EQ(Button(bar, "quickHelpButton")->toolTip(), QStringLiteral("Quick Help"));
    EXPECT_EQ(Button(bar, "settingsButton")->toolTip(), QString());
    EXPECT_TRUE(bar.autoFillBackground());
    // With this policy Qt emits customContextMenuRequested for a right click instead of calling
    // contextMenuEvent.
    EXPECT_EQ(bar.contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(ActivityBarTest, SearchIconIsMirrored)
{
    // The search icon's handle points left; mirrored, the button shows it to
    // the right. Compare the drawn button with one drawn from the mirrored image.
    ActivityBar bar(&bindings, nullptr);
    Show(bar);
    FlatButton mirrored;
    mirrored.SetImage(QImage(QStringLiteral(":/te2_icons/search_view.png")).mirrored(true, false), 8);
    FlatButton plain;
    plain.SetImage(QImage(QStringLiteral(":/te2_icons/search_view.png")), 8);
    // All three buttons are rendered with the same argument, so their pixmaps can differ only by
    // the image.
    for (FlatButton* button : {&mirrored, &plain})
        button->Render(false);
    FlatButton* search = Button(bar, "searchButton");
    search->Render(false);
    const QImage shown = search->pixmap().toImage();
    EXPECT_EQ(shown, mirrored.pixmap().toImage());
    // Without this check the test would also pass for an icon that looks the same both ways.
    EXPECT_NE(shown, plain.pixmap().toImage());
}

TEST_F(ActivityBarTest, ClickingAViewButtonAsksForItsViewThenChecksIt)
{
    ActivityBar bar(&bindings, nullptr);
    Show(bar);
    QSignalSpy selected(&bar, &ActivityBar::ViewSelected);
    struct Click {
        const char* button;
        SideBarView view;
        const char* checkedAfter;
    };
    const Click clicks[] = {
        {"searchButton", ViewSearch, "010"},       {"quickHelpButton", ViewQuickHelp, "001"},
        {"quickHelpButton", ViewQuickHelp, "001"}, // already checked: still asks
        {"explorerButton", ViewExplorer, "100"},   {"explorerButton", ViewExplorer, "100"},
        {"searchButton", ViewSearch, "010"},
    };
    for (const Click& click : clicks) {
        // The spy gathers over the whole test; cleared here, its count and first entry belong to
        // this click alone.
        selected.clear();
        // The window hears of the click before the button is checked.
        const std::string before = Checked(bar);
        std::string atEmission;
        // The slot runs inside the emission and records the state at that moment. For the first
        // click that is still "100", and only after the click does the bar read "010".
        const auto connection = QObject::connect(&bar, &ActivityBar::ViewSelected, [&] { atEmission = Checked(bar); });
        QTest::mouseClick(Button(bar, click.button), Qt::LeftButton);
        // The lambda holds references to this round's locals, so it must be gone before the next
        // round.
        QObject::disconnect(connection);
        ASSERT_EQ(selected.count(), 1) << click.button;
        EXPECT_EQ(selected[0][0].value<SideBarView>(), click.view);
        EXPECT_EQ(atEmission, before) << click.button;
        EXPECT_EQ(Checked(bar), click.checkedAfter) << click.button;
    }
    selected.clear();
    // A right click neither asks for a view nor moves the check, so Search stays checked from the
    // last round.
    QTest::mouseClick(Button(bar, "quickHelpButton"), Qt::RightButton);
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(Checked(bar), "010");
}

TEST_F(ActivityBarTest, SetViewChecksOnlyThatViewAndEmitsNothing)
{
    ActivityBar bar(&bindings, nullptr);
    QSignalSpy selected(&bar, &ActivityBar::ViewSelected);
    // The numbers 5, -1 and 3 must leave the check where the step before put it: after Quick Help,
    // SetView(5) still gives "001". The pairs hold int so that such values can be listed beside
    // the real views.
    const std::pair<int, const char*> steps[] = {
        {ViewQuickHelp, "001"}, {5, "001"}, {ViewSearch, "010"}, {-1, "010"}, {ViewExplorer, "100"}, {3, "100"},
    };
    for (const auto& [view, checked] : steps) {
        bar.SetView(static_cast<SideBarView>(view));
        EXPECT_EQ(Checked(bar), checked) << "after SetView(" << view << ")";
    }
    // Since SetView is silent, a window that answers ViewSelected by calling it does not set off
    // another round.
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(ActivityBarTest, SettingsMenuOpensPreferencePages)
{
    ActivityBar bar(&bindings, nullptr);
    std::unique_ptr<QMenu> menu = bar.CreateSettingsMenu();
    // The unique_ptr is the only owner; a parent would delete the menu as well.
    EXPECT_EQ(menu->parent(), nullptr);
    EXPECT_EQ(Entries(*menu), (QStringList{QStringLiteral("Preferences"), QStringLiteral("-"),
                                           QStringLiteral("Fonts and Colors"), QStringLiteral("Keyboard Shortcuts")}));
    QSignalSpy pages(&bar, &ActivityBar::EditPreferencesSelected);
    Trigger(*menu, QStringLiteral("Preferences"));
    Trigger(*menu, QStringLiteral("Fonts and Colors"));
    Trigger(*menu, QStringLiteral("Keyboard Shortcuts"));
    // The spy keeps the emissions in the order of the triggers, so the index below is that of the
    // entry chosen.
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(pages[0][0].value<PreferencePage>(), PageLastUsed);
    EXPECT_EQ(pages[1][0].value<PreferencePage>(), PageFontsAndColors);
    EXPECT_EQ(pages[2][0].value<PreferencePage>(), PageKeyboard);
}

TEST_F(ActivityBarTest, ContextMenuDependsOnWhereTheClickLands)
{
    SetShortcut(KeyBindingId::toggleActivityBar, QKeySequence(QStringLiteral("Ctrl+Alt+A")));
    ActivityBar bar(&bindings, nullptr);
    bar.resize(38, 400);
    // Shown at its final size first, so that the layout has placed the buttons before their
    // geometry is read.
    Show(bar);
    const QStringList settingsEntries{QStringLiteral("Preferences"), QStringLiteral("-"),
                                      QStringLiteral("Fonts and Colors"), QStringLiteral("Keyboard Shortcuts")};
    const QStringList hideEntries{QStringLiteral("Hide Activity Bar\tCtrl+Alt+A")};
    // A child's geometry is in its parent's coordinates, the same ones CreateContextMenu takes.
    auto centre = [&](const char* name) { return Button(bar, name)->geometry().center(); };
    struct Case {
        const char* where;
        QPoint p;
        QStringList entries; // empty: no menu
    };
    // The corner case is the last pixel inside the button, as QRect's bottomRight lies at left +
    // width - 1. The margin points fall inside the layout's margins: x = 1 is within the left 4
    // and y = 2 within the top 8.
    const Case cases[] = {
        {"explorer", centre("explorerButton"), {}},
        {"search", centre("searchButton"), {}},
        {"quick help", centre("quickHelpButton"), {}},
        {"quick help corner", Button(bar, "quickHelpButton")->geometry().bottomRight(), {}},
        {"gear", centre("settingsButton"), settingsEntries},
        {"between", QPoint(19, 200), hideEntries},
        {"left margin", QPoint(1, centre("explorerButton").y()), hideEntries},
        {"top margin", QPoint(19, 2), hideEntries},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QMenu> menu = bar.CreateContextMenu(c.p);
        if (c.entries.isEmpty()) {
            EXPECT_EQ(menu, nullptr) << c.where;
            continue;
        }
        // ASSERT, because the menu is dereferenced next.
        ASSERT_NE(menu, nullptr) << c.where;
        EXPECT_EQ(menu->parent(), nullptr);
        EXPECT_EQ(Entries(*menu), c.entries) << c.where;
    }

    QSignalSpy visibility(&bar, &ActivityBar::ActivityBarVisibilityChangeRequested);
    // The temporary unique_ptr lives to the end of the statement, so the menu outlasts the
    // trigger.
    Trigger(*bar.CreateContextMenu(QPoint(19, 200)), QStringLiteral("Hide Activity Bar"));
    ASSERT_EQ(visibility.count(), 1);
    EXPECT_EQ(visibility[0][0].toBool(), false);
}

TEST_F(ActivityBarTest, ToolTipsShowTheViewsShortcuts)
{
    ActivityBar bar(&bindings, nullptr);
    bar.UpdateToolTips();
    EXPECT_EQ(Button(bar, "explorerButton")->toolTip(), QStringLiteral("Explorer (Ctrl+Shift+E)"));
    EXPECT_EQ(Button(bar, "searchButton")->toolTip(), QStringLiteral("Search (Ctrl+Shift+F)"));
    EXPECT_EQ(Button(bar, "quickHelpButton")->toolTip(), QStringLiteral("Quick Help (Ctrl+Shift+Q)"));

    // An empty sequence means no shortcut, and the tooltip then drops the brackets too.
    SetShortcut(KeyBindingId::explorer, QKeySequence());
    SetShortcut(KeyBindingId::quickHelp, QKeySequence(Qt::META | Qt::Key_F1));
    // The tooltips are built anew from the current bindings, so this call has to follow the
    // changes.
    bar.UpdateToolTips();
    EXPECT_EQ(Button(bar, "explorerButton")->toolTip(), QStringLiteral("Explorer"));
    EXPECT_EQ(Button(bar, "quickHelpButton")->toolTip(), QStringLiteral("Quick Help (Meta+F1)"));
    EXPECT_EQ(Button(bar, "settingsButton")->toolTip(), QString());
}
