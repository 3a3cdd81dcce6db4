// The Explorer with its three sections: the header and the workspace title
// as sections are hidden and shown, the header's menu, sections dragged onto
// each other (events as a drag delivers them), and the order and sizes kept
// across a restart.
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/OverlayWidget.h"
#include "panels/ExplorerView.h"
#include "panels/OpenCodeEditorsView.h"
#include "panels/OutlineView.h"
#include "panels/WorkspaceTreeWidget.h"
#include "panels/WorkspaceView.h"
#include "workspace_support.h"

using namespace te2test;

namespace {

// Builds a real ExplorerView on the workspace fixture and drives it through synthetic events. The
// helpers find parts by type, text or object name, so a test names a section without reaching into
// private members. Points are given in the explorer's own coordinates throughout, and each helper
// maps them to the widget it needs. Expected states come from three places: the widgets, the
// global Settings record, and the prompts record that counts menus and supplies the choices.
class ExplorerTest : public WorkspaceTest {
protected:
    // The caller owns the explorer. It is shown by default because isVisible() is false for every
    // child of a window that is not shown, and most checks here rest on it.
    std::unique_ptr<ExplorerView> MakeExplorer(bool shown = true)
    {
        auto explorer = std::make_unique<ExplorerView>(&bindings, nullptr);
        if (shown)
            Show(*explorer);
        return explorer;
    }
    static QSplitter* Splitter(ExplorerView& explorer) { return explorer.findChild<QSplitter*>(); }
    // Walks the splitter by index, so the names come out in the order the sections stand in,
    // hidden ones included. The names are the classes' own meta-object names, which ties the
    // expected lists to the class names.
    static QStringList Order(ExplorerView& explorer)
    {
        QStringList names;
        QSplitter* splitter = Splitter(explorer);
        for (int i = 0; i < splitter->count(); ++i)
            names.append(splitter->widget(i)->metaObject()->className());
        return names;
    }
    // The search is recursive and returns null when the explorer holds no such widget. With
    // several matches it gives just one of them, so it suits types that occur once.
    template <typename Section>
    static Section* Find(ExplorerView& explorer)
    {
        return explorer.findChild<Section*>();
    }
    // Only direct children are searched and the text must match in full, so the workspace title,
    // which can read "EXPLORER: WORKSPACE", is not mistaken for the header. Gives null when no
    // label matches.
    static QLabel* Header(ExplorerView& explorer)
    {
        for (QLabel* label : explorer.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->text() == QLatin1String("EXPLORER"))
                return label;
        }
        return nullptr;
    }
    // A right click as the window system reports it: a context-menu event on
    // the widget under the pointer.
    static void RightClick(ExplorerView& explorer, const QPoint& point)
    {
        // childAt() finds the deepest visible child, or null where the explorer itself is bare;
        // the explorer then gets the event.
        QWidget* target = explorer.childAt(point);
        if (!target)
            target = &explorer;
        // The event carries the point twice: local to the target and global. A target that ignores
        // the event passes it up to its parents, which is how the explorer can get a click made on
        // a child.
        QContextMenuEvent event(QContextMenuEvent::Mouse, target->mapFrom(&explorer, point),
                                explorer.mapToGlobal(point));
        QApplication::sendEvent(target, &event);
    }
    // The events a section drag brings, carrying `payload`, ending over
    // `point`; with `drop` it is dropped there.
    static bool Drag(ExplorerView& explorer, const QByteArray& payload, const QPoint& point, bool drop)
    {
        // The data lives on the stack and the events only point to it, so all of them must be sent
        // before this function returns.
        QMimeData data;
        data.setData(ExplorerMimeType, payload);
        QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&explorer, &enter);
        // A refused enter ends the drag, as it does in a real one, where no move or drop follows.
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(point, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&explorer, &move);
        // Without the drop the drag is left hovering, which lets a test look at the veil before
        // anything is moved.
        if (drop) {
            QDropEvent dropped(point, Qt::MoveAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&explorer, &dropped);
        }
        return true;
    }
    static QPoint CenterOf(ExplorerView& explorer, QWidget* section)
    {
        return section->mapTo(&explorer, section->rect().center());
    }
    static bool Veiled(SubView* section)
    {
        // A section with no overlay and one whose overlay is hidden both count as not veiled. The
        // section must be on screen, since isVisible() also asks for shown ancestors.
        auto* overlay = section->findChild<OverlayWidget*>();
        return overlay && overlay->isVisible();
    }
    static QString ShownTitle(SubView& section)
    {
        // Reading the label's text as HTML and taking the plain text drops any markup, so tests
        // compare the words alone.
        QTextDocument document;
        document.setHtml(section.findChild<QLabel*>(QStringLiteral("titleLabel"))->text());
        return document.toPlainText();
    }

    // The explorers keep working with a pointer to these bindings. As a fixture member they
    // outlive the explorers, which are locals of the test bodies.
    KeyBindings bindings;
};

// ---- Hiding and showing sections ------------------------------------------

TEST_F(ExplorerTest, WithOutlineAndOpenEditorsHiddenTheWorkspaceStandsInForTheHeader)
{
    auto explorer = MakeExplorer();
    WorkspaceView* workspace = Find<WorkspaceView>(*explorer);
    // Each row differs from the one before in one flag, and the last returns to the first. One
    // explorer thus goes through all four combinations, and also has to bring the header back
    // after hiding it.
    const struct {
        bool outline;
        bool openEditors;
    } cases[] = {{true, true}, {false, true}, {false, false}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        // Visibility can only be toggled, so the stored setting decides whether a toggle is due. A
        // toggle that did not update Settings would throw off the next rows.
        if (Settings.outlineVisible != c.outline)
            explorer->ToggleOutlineVisibility();
        if (Settings.openEditorsVisible != c.openEditors)
            explorer->ToggleOpenEditorVisibility();
        // One of the two optional sections is enough to keep the header; only the row {false,
        // false} gives false.
        const bool shown = c.outline || c.openEditors;
        const std::string label = std::to_string(c.outline) + std::to_string(c.openEditors);
        EXPECT_EQ(Header(*explorer)->isVisible(), shown) << label;
        EXPECT_EQ(Find<OutlineView>(*explorer)->isVisible(), c.outline) << label;
        EXPECT_EQ(Find<OpenCodeEditorsView>(*explorer)->isVisible(), c.openEditors) << label;
        EXPECT_EQ(ShownTitle(*workspace), shown ? QStringLiteral("WORKSPACE") : QStringLiteral("EXPLORER: WORKSPACE"))
            << label;
        // Margins take up room even when the label inside the layout is hidden, so they have to go
        // to zero together with the header.
        const QMargins margins =
            explorer->findChild<QHBoxLayout*>(QStringLiteral("explorerHeaderLayout"))->contentsMargins();
        EXPECT_EQ(margins, shown ? QMargins(0, 6, 0, 6) : QMargins()) << label;
        // Collapsing is tried as a probe. With {false, false} the workspace is the only section
        // left and must stay expanded, so IsExpanded() is still true; in the other rows it turns
        // false.
        workspace->SetExpanded(false);
        EXPECT_EQ(workspace->IsExpanded(), !shown) << label << ": only a collapsible section collapses";
        // Undoes the probe, so the next row starts with an expanded workspace.
        workspace->SetExpanded(true);
    }
}

TEST_F(ExplorerTest, ShowingASectionFromTheMenuExpandsIt)
{
    auto explorer = MakeExplorer();
    auto* outline = Find<OutlineView>(*explorer);
    // The section is collapsed before it is hidden, so its expanded state at the end can only come
    // from showing it again.
    outline->SetExpanded(false);
    // The choice stays set for both clicks: the first picks "Outline" to hide the section, the
    // second picks it to show it.
    prompts.menuChoice = QStringLiteral("Outline");
    RightClick(*explorer, Header(*explorer)->geometry().center());
    EXPECT_FALSE(Settings.outlineVisible);
    RightClick(*explorer, Header(*explorer)->geometry().center());
    EXPECT_TRUE(Settings.outlineVisible);
    EXPECT_TRUE(outline->isVisible());
    EXPECT_TRUE(outline->IsExpanded());
}

TEST_F(ExplorerTest, TheMenuOpensOverTheHeaderOnly)
{
    auto explorer = MakeExplorer();
    // The shortcut follows a tab in the entry's text. It is read from the bindings, so the test
    // does not depend on which keys are assigned, and the portable form is the same on every
    // platform.
    const QString hide = QStringLiteral("Hide Side Bar\t")
                         + bindings.GetShortcut(KeyBindingId::toggleSideBar).toString(QKeySequence::PortableText);
    const QStringList entries = {"Open Editors", "Outline", "-", hide};
    RightClick(*explorer, Header(*explorer)->geometry().center());
    EXPECT_EQ(prompts.menus, 1);
    EXPECT_EQ(prompts.menuEntries, entries);
    // The count staying at 1 shows that the click on the tree opened no menu.
    RightClick(*explorer, CenterOf(*explorer, Find<WorkspaceTreeWidget>(*explorer)));
    EXPECT_EQ(prompts.menus, 1) << "no menu over a section";

    // With both optional sections hidden the header is gone, and the menu has to be reachable from
    // the workspace title.
    explorer->ToggleOutlineVisibility();
    explorer->ToggleOpenEditorVisibility();
    WorkspaceView* workspace = Find<WorkspaceView>(*explorer);
    // The title's rectangle is in the workspace section's coordinates, so points taken from it are
    // mapped to the explorer before the click.
    const QRect title = workspace->TitleGeometry();
    RightClick(*explorer, workspace->mapTo(explorer.get(), title.center()));
    EXPECT_EQ(prompts.menus, 2) << "the workspace title stands in for the header";
    // A point 40 pixels below the title's lower edge is in the section's body, where the count
    // must not rise.
    RightClick(*explorer, workspace->mapTo(explorer.get(), QPoint(title.center().x(), title.bottom() + 40)));
    EXPECT_EQ(prompts.menus, 2);

    QSignalSpy hideRequested(explorer.get(), &ExplorerView::HideSideBarRequested);
    // The choice is given without the tab and the shortcut that the listed entry carries.
    prompts.menuChoice = QStringLiteral("Hide Side Bar");
    RightClick(*explorer, workspace->mapTo(explorer.get(), title.center()));
    EXPECT_EQ(hideRequested.count(), 1);
}

TEST_F(ExplorerTest, TheSpacerTakesTheRoomWhenNoShownSectionIsExpanded)
{
    auto explorer = MakeExplorer();
    auto* spacer = explorer->findChild<QWidget*>(QStringLiteral("explorerSpacer"));
    ASSERT_NE(spacer, nullptr);
    EXPECT_FALSE(spacer->isVisible());
    // The sections are collapsed one at a time, because the spacer may appear only once the last
    // of them is closed. Until then an expanded section fills the room.
    Find<WorkspaceView>(*explorer)->SetExpanded(false);
    Find<OutlineView>(*explorer)->SetExpanded(false);
    EXPECT_FALSE(spacer->isVisible()) << "open editors is still expanded";
    Find<OpenCodeEditorsView>(*explorer)->SetExpanded(false);
    EXPECT_TRUE(spacer->isVisible());
    // Expanding a single section must be enough to take the spacer away again.
    Find<OutlineView>(*explorer)->SetExpanded(true);
    EXPECT_FALSE(spacer->isVisible());
}

// ---- Dragging sections ----------------------------------------------------

TEST_F(ExplorerTest, ADroppedSectionTakesTheTargetsPlace)
{
    // The starting order fixes the indexes used below: 0 is the workspace, 1 the outline and 2 the
    // open editors. In this order payload byte 0 picks the workspace and byte 1 the outline.
    const QStringList initial = {"WorkspaceView", "OutlineView", "OpenCodeEditorsView"};
    const struct {
        const char* name;
        QByteArray payload;
        int target; // splitter index the drop lands on
        bool veiled;
        QStringList order;
    } cases[] = {
        {"workspace onto open editors",
         QByteArray(1, 0),
         2,
         true,
         {"OutlineView", "OpenCodeEditorsView", "WorkspaceView"}},
        {"outline onto workspace", QByteArray(1, 1), 0, true, {"OutlineView", "WorkspaceView", "OpenCodeEditorsView"}},
        {"onto itself", QByteArray(1, 1), 1, false, initial},
        {"two bytes", QByteArray(2, 0), 2, false, initial},
        {"no such section", QByteArray(1, 5), 0, false, initial},
    };
    for (const auto& c : cases) {
        // A new explorer for each row starts in the initial order, which the indexes rely on.
        auto explorer = MakeExplorer();
        // The target is taken before the drop, since afterwards its index may belong to another
        // section.
        QWidget* target = Splitter(*explorer)->widget(c.target);
        const QPoint point = CenterOf(*explorer, target);
        // This drag only hovers, so the veil can be checked while it is up; the second one starts
        // again with an enter and drops.
        ASSERT_TRUE(Drag(*explorer, c.payload, point, false)) << c.name << ": the drag is let in";
        EXPECT_EQ(Veiled(static_cast<SubView*>(target)), c.veiled) << c.name;
        ASSERT_TRUE(Drag(*explorer, c.payload, point, true));
        EXPECT_EQ(Order(*explorer), c.order) << c.name;
        for (SubView* section : explorer->findChildren<SubView*>())
            EXPECT_FALSE(Veiled(section)) << c.name << ": a drop clears the veils";
    }
}

TEST_F(ExplorerTest, OtherDragsAreNotLetIn)
{
    auto explorer = MakeExplorer();
    QMimeData data;
    data.setText(QStringLiteral("text"));
    QDragEnterEvent enter(QPoint(10, 40), Qt::MoveAction, &data, Qt::LeftButton, {});
    // The flag is cleared first, so an accepted event could only be the explorer's doing.
    enter.setAccepted(false);
    QApplication::sendEvent(explorer.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(ExplorerTest, OrderAndSizesSurviveARestart)
{
    // Declared outside the block, because the sizes are compared after the first explorer is gone.
    QList<int> sizes;
    {
        // The block destroys the first explorer before the settings are written and read back, as
        // closing the program would.
        auto explorer = MakeExplorer();
        const QPoint point = CenterOf(*explorer, Splitter(*explorer)->widget(2));
        Drag(*explorer, QByteArray(1, 0), point, true);
        QSplitter* splitter = Splitter(*explorer);
        const int total = splitter->sizes()[0] + splitter->sizes()[1] + splitter->sizes()[2];
        // The three sizes add up to the room there is, so the splitter need not share out a
        // difference: with a total of 600 they are 350, 100 and 150.
        splitter->setSizes({total - 250, 100, 150});
        // The sizes are read back because the splitter may adjust them to the sections' minimum
        // sizes.
        sizes = splitter->sizes();
        explorer->SaveExplorerState();
    }
    SaveSettings();
    // Resetting the record to its defaults makes sure that the order and sizes found below come
    // from the stored settings and not from memory.
    Settings = SettingsRecord();
    LoadSettings();
    auto explorer = MakeExplorer();
    EXPECT_EQ(Order(*explorer), QStringList({"OutlineView", "OpenCodeEditorsView", "WorkspaceView"}));
    EXPECT_EQ(Splitter(*explorer)->sizes(), sizes);

    // Shown again, the view goes back to what was saved last.
    Drag(*explorer, QByteArray(1, 0), CenterOf(*explorer, Splitter(*explorer)->widget(2)), true);
    // The drag above is not followed by SaveExplorerState(), so showing the view again has to
    // bring back the order stored earlier.
    explorer->hide();
    explorer->show();
    EXPECT_EQ(Order(*explorer), QStringList({"OutlineView", "OpenCodeEditorsView", "WorkspaceView"}));
}

// ---- Relays and operations ------------------------------------------------

TEST_F(ExplorerTest, TheWorkspaceSectionsRequestsReachTheExplorer)
{
    Make(QStringLiteral("root/a.mel"));
    auto explorer = MakeExplorer();
    QSignalSpy opened(explorer.get(), &ExplorerView::FileOpenRequested);
    QSignalSpy modified(explorer.get(), &ExplorerView::WorkspaceModified);
    QSignalSpy deleted(explorer.get(), &ExplorerView::WorkspaceItemDeleted);
    // Adding the folder comes first: the file can only be revealed once its root is in the
    // workspace.
    explorer->AddFolderToWorkspace(Path(QStringLiteral("root")));
    EXPECT_EQ(modified.count(), 1);
    explorer->RevealPath(Path(QStringLiteral("root/a.mel")));
    WorkspaceTreeWidget* tree = Find<WorkspaceTreeWidget>(*explorer);
    // Open() and Remove() are called without a path, so the revealed file has to be the current
    // item first.
    ASSERT_NE(tree->currentItem(), nullptr);
    tree->Open();
    ASSERT_EQ(opened.count(), 1);
    // The whole argument list is compared, so the flag relayed beside the path counts too.
    EXPECT_EQ(opened[0], QList<QVariant>({Path(QStringLiteral("root/a.mel")), false}));
    // The answer is queued before Remove() is called, so that the delete prompt finds it waiting.
    prompts.deleteAnswers = {true};
    tree->Remove();
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted[0], QList<QVariant>({Path(QStringLiteral("root/a.mel")), false}));
}

} // namespace
