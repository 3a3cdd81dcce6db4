// The Quick Help view with the stand-in's own command list and help texts:
// the flags of a command as Maya lists them, refreshing on Return and on
// leaving the field, the window's SetCommand with its focus rule, double
// clicks, the header's menu, and keys that stop at the view.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"
#include "mainwindow/widgets/FlatButton.h"
#include "panels/QuickHelpView.h"
#include "panels/SideBar.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "side_bar_support.h"

using namespace te2test;

namespace {

// Reaches the view's children by object name through findChild, so renaming a child object in the
// view breaks the lookups here. Tests that need the keyboard focus go through MakeWindow; the
// others build a view or a side bar of their own.
class QuickHelpTest : public SideBarTest {
protected:
    void SetUp() override
    {
        SideBarTest::SetUp();
        LoadMelInfo(); // the stand-in's MEL commands, as at start-up
    }

    // A miss is recorded with EXPECT, which does not end the test, because a fatal ASSERT cannot
    // be used in a function that returns a value. The caller then gets the null pointer.
    template <typename T>
    static T* Child(QWidget& view, const char* name)
    {
        auto* child = view.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Reads one role of the list's rows in their order. For "help" the display role gives
    // "-lng/-language    String" in row 0, while Qt::UserRole gives "-language", the name that
    // FlagSelected sends.
    static QStringList Rows(QuickHelpView& view, int role = Qt::DisplayRole)
    {
        QStringList rows;
        auto* list = Child<QListWidget>(view, "flagsList");
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->data(role).toString();
        return rows;
    }
    // A shown view with a field that can take the focus and a neighbour to
    // move it to.
    struct Window {
        QWidget window;
        // Both raw pointers belong to the window above: adding them to its layout makes it their
        // parent, so they stay valid as long as the Window lives.
        QuickHelpView* view;
        QLineEdit* neighbour;
    };
    // The result sits on the heap because a QWidget can be neither copied nor moved, and the
    // layout and children keep pointing at the window's address.
    std::unique_ptr<Window> MakeWindow()
    {
        auto w = std::make_unique<Window>();
        auto* layout = new QVBoxLayout(&w->window);
        w->view = new QuickHelpView(&bindings, nullptr);
        w->neighbour = new QLineEdit;
        layout->addWidget(w->view);
        layout->addWidget(w->neighbour);
        w->window.resize(300, 400);
        Show(w->window);
        // A widget has the focus only while its window is the active one. Without the activation
        // and the wait, setFocus would merely be remembered, and the checks on hasFocus and on
        // leaving the field would not hold.
        w->window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w->window));
        return w;
    }
};

// In the order the stand-in's "help -so help" lists them.
const QStringList HelpFlags{QStringLiteral("-lng/-language    String"), QStringLiteral("-so/-syntaxOnly")};
// Runs parallel to HelpFlags: entry i here is the long name of row i there, so the two lists have
// to be changed together.
const QStringList HelpLongNames{QStringLiteral("-language"), QStringLiteral("-syntaxOnly")};

} // namespace

TEST_F(QuickHelpTest, BuildsItsHeaderFieldAndList)
{
    // The view is not shown here, since sizes, palettes and policies can be read without a window
    // on screen.
    QuickHelpView view(&bindings, nullptr);
    EXPECT_EQ(Child<QLabel>(view, "titleLabel")->text(), QStringLiteral("QUICK HELP"));
    auto* clear = Child<FlatButton>(view, "clearButton");
    EXPECT_EQ(clear->size(), QSize(18, 18));
    EXPECT_EQ(clear->toolTip(), QStringLiteral("Clear"));
    auto* list = Child<QListWidget>(view, "flagsList");
    EXPECT_EQ(list->frameStyle(), 0);
    auto* field = Child<QLineEdit>(view, "commandEdit");
    // Qt paints from the Inactive group when the window is not the active one. A colour set for
    // one group alone would change as soon as the user moved to another window.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(field->palette().color(group, QPalette::Base), QColor(38, 38, 38));
        EXPECT_EQ(list->palette().color(group, QPalette::Base), PanelBaseColor);
        EXPECT_EQ(list->palette().color(group, QPalette::Highlight), QColor(54, 54, 54));
    }
    // A plain child widget lets its parent's background show through unless auto-fill is on.
    EXPECT_TRUE(view.autoFillBackground());
    // With this policy Qt emits customContextMenuRequested. The menu test calls CreateContextMenu
    // directly, so the policy is checked here.
    EXPECT_EQ(view.contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(QuickHelpTest, ReturnListsTheFlagsMayaReports)
{
    auto w = MakeWindow();
    auto* field = Child<QLineEdit>(*w->view, "commandEdit");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("help"));
    EXPECT_TRUE(Rows(*w->view).isEmpty()); // not while typing
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Rows(*w->view), HelpFlags); // a flag without types shows no blanks
    EXPECT_EQ(Rows(*w->view, Qt::UserRole), HelpLongNames);

    // An unknown name empties the list.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("noSuchCommand"));
    QTest::keyClick(field, Qt::Key_Return);
    // Two rows were listed before, so this shows that the old flags are dropped and not just that
    // nothing new is added.
    EXPECT_TRUE(Rows(*w->view).isEmpty());
}

TEST_F(QuickHelpTest, LeavingTheFieldRefreshesTheList)
{
    auto w = MakeWindow();
    auto* field = Child<QLineEdit>(*w->view, "commandEdit");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("help"));
    // No Return was sent, so the rows can come only from the field losing the focus.
    w->neighbour->setFocus();
    EXPECT_EQ(Rows(*w->view), HelpFlags);
}

TEST_F(QuickHelpTest, SetCommandLooksUpAndTakesTheFocusOnlyWhenAsked)
{
    struct Case {
        const char* name;
        QString command;
        bool focus;
        // With an empty command the field keeps its earlier text, so textAfter is "help" although
        // rowsAfter is empty.
        QString textAfter;
        QStringList rowsAfter;
        bool focused;
    };
    const QString previous = QStringLiteral("help");
    const Case cases[] = {
        {"command", QStringLiteral("help"), false, QStringLiteral("help"), HelpFlags, false},
        {"command with focus", QStringLiteral("help"), true, QStringLiteral("help"), HelpFlags, true},
        {"empty with focus", QString(), true, previous, {}, true},
        {"empty", QString(), false, previous, {}, false},
        {"unknown", QStringLiteral("nope"), false, QStringLiteral("nope"), {}, false},
    };
    // A new window for each case keeps rows and focus from carrying over to the next.
    for (const Case& c : cases) {
        auto w = MakeWindow();
        auto* field = Child<QLineEdit>(*w->view, "commandEdit");
        // The neighbour holds the focus first, so the cases without focus also prove that
        // SetCommand did not take it away.
        w->neighbour->setFocus();
        // Setting the text from code is neither a Return nor a loss of focus, so no lookup runs
        // and the list is still empty when SetCommand is called.
        field->setText(previous);
        w->view->SetCommand(c.command, c.focus);
        EXPECT_EQ(field->text(), c.textAfter) << c.name;
        EXPECT_EQ(Rows(*w->view), c.rowsAfter) << c.name;
        EXPECT_EQ(field->hasFocus(), c.focused) << c.name;
        // When the focus is taken the whole text is selected too, so the user's next key replaces
        // it. The cases without focus say nothing about the selection.
        if (c.focus)
            EXPECT_EQ(field->selectedText(), c.textAfter) << c.name;
    }
}

TEST_F(QuickHelpTest, DoubleClickingAFlagSendsItsLongName)
{
    SideBar bar(&bindings, nullptr);
    bar.resize(300, 400);
    bar.SetView(ViewQuickHelp);
    Show(bar);
    bar.SetQuickHelpCommand(QStringLiteral("help"), false);
    auto* view = bar.findChild<QuickHelpView*>();
    auto* list = Child<QListWidget>(*view, "flagsList");
    // Fatal, because item(0) is dereferenced further down.
    ASSERT_EQ(list->count(), 2);
    // One spy listens on the view and one on the side bar, to show that the bar passes the signal
    // on with the same name and exactly once.
    QSignalSpy flags(view, &QuickHelpView::FlagSelected);
    QSignalSpy relayed(&bar, &SideBar::QuickHelpFlagSelected);

    // visualItemRect is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list itself.
    const QPoint centre = list->visualItemRect(list->item(0)).center();
    // As a user's double click arrives: a press and release, then the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(flags.count(), 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);

    // Fatal, since flags[0] is read next and has to exist.
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(flags[0][0].toString(), QStringLiteral("-language")); // not the shown text
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed[0][0].toString(), QStringLiteral("-language"));
}

TEST_F(QuickHelpTest, ClearEmptiesFieldAndList)
{
    auto w = MakeWindow();
    // Fills field and list first; without this the checks for emptiness would pass even if the
    // button did nothing.
    w->view->SetCommand(QStringLiteral("help"), false);
    QTest::mouseClick(Child<FlatButton>(*w->view, "clearButton"), Qt::LeftButton);
    EXPECT_EQ(Child<QLineEdit>(*w->view, "commandEdit")->text(), QString());
    EXPECT_TRUE(Rows(*w->view).isEmpty());
}

TEST_F(QuickHelpTest, HideSideBarOnlyOverTheHeaderStrip)
{
    auto w = MakeWindow();
    QuickHelpView& view = *w->view;
    auto* title = Child<QLabel>(view, "titleLabel");
    auto* clear = Child<FlatButton>(view, "clearButton");
    auto* field = Child<QLineEdit>(view, "commandEdit");
    auto* list = Child<QListWidget>(view, "flagsList");
    // The strip runs from x = 0 up to this value. In a view 282 pixels wide with the 18 pixel
    // button it is 264, so 263 is the last column that offers the menu.
    const int stripRight = view.width() - clear->width(); // exclusive
    struct Case {
        const char* where;
        QPoint p;
        bool menu;
    };
    // The points sit on both sides of each edge: stripRight - 1 against stripRight, and the
    // title's last row against the first row below it.
    const Case cases[] = {
        {"top left", QPoint(0, 0), true},
        {"strip end", QPoint(stripRight - 1, title->height() - 1), true},
        {"over the clear button's column", QPoint(stripRight, 2), false},
        {"below the strip", QPoint(2, title->height()), false},
        {"field", field->geometry().center(), false},
        {"list", list->geometry().center(), false},
    };
    for (const Case& c : cases) {
        // A null result is how the view says that there is no menu at this point.
        std::unique_ptr<QMenu> menu = view.CreateContextMenu(c.p);
        EXPECT_EQ(menu != nullptr, c.menu) << c.where;
        if (menu)
            EXPECT_EQ(Entries(*menu), QStringList{QStringLiteral("Hide Side Bar\tCtrl+B")}) << c.where;
    }

    QSignalSpy hide(&view, &QuickHelpView::HideSideBarRequested);
    // The temporary menu lives until the end of this statement, so its action can still be
    // triggered.
    Trigger(*view.CreateContextMenu(QPoint(1, 1)), QStringLiteral("Hide Side Bar"));
    EXPECT_EQ(hide.count(), 1);
}

TEST_F(QuickHelpTest, KeysStopAtTheView)
{
    // A parent that counts the keys passed up to it.
    class Counting : public QWidget {
    public:
        // Goes up by one for each key press that the view leaves unhandled, because Qt offers an
        // ignored key event to the parent widget next.
        int keys = 0;

    protected:
        void keyPressEvent(QKeyEvent*) override { ++keys; }
    };
    Counting parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* view = new QuickHelpView(&bindings, nullptr);
    layout->addWidget(view);
    Show(parent);
    view->setFocusPolicy(Qt::StrongFocus);
    parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    view->setFocus();
    // The keys are sent to the view itself and not to its field. A plain QWidget ignores them, so
    // all four would otherwise be counted by the parent.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Delete})
        QTest::keyClick(view, key);
    EXPECT_EQ(parent.keys, 0);

    // The field still takes its own keys.
    auto* field = Child<QLineEdit>(*view, "commandEdit");
    // Text typed into the field still arrives, so the view stops keys on their way up without
    // taking them from its child.
    QTest::keyClicks(field, QStringLiteral("ls"));
    EXPECT_EQ(field->text(), QStringLiteral("ls"));
}
