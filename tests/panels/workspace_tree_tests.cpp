// The workspace tree on real folders: what it lists and how, the memory of
// open folders across refreshes and restarts, following the disk through the
// watcher, the file operations with their questions (answered from a table),
// refreshes that arrive while a question is open, clicks and menus.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>
#include <utility>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "panels/WorkspaceTreeWidget.h"
#include "support/HostMessages.h"
#include "workspace_support.h"

using namespace te2test;

namespace {

// Builds real files in a temporary folder, drives a WorkspaceTreeWidget over them by calls, clicks
// and keys, and compares the listed rows, the disk, the signals and the reported messages with
// what is expected. Answers go into the prompts table before the call that asks, because the
// question is answered while that call runs. Signal spies are made after the tree is set up, so
// they count only what the step under test sends. Settings and WorkspaceFolders live outside the
// tree, so a second tree made in one test meets what the first left there, which is how a restart
// is played.
class WorkspaceTreeTest : public WorkspaceTest {
protected:
    // A tree holding the temporary folder "root" as its one workspace folder.
    std::unique_ptr<WorkspaceTreeWidget> MakeTree(bool shown = true)
    {
        // A folder that is missing on disk is not added, so root has to exist first. Tests that
        // have already put files into root come through here too, so Make must leave an existing
        // folder and its content alone.
        Make(QStringLiteral("root/"));
        auto tree = std::make_unique<WorkspaceTreeWidget>(nullptr);
        // The returned item is no use here, since a newly added folder gives nullptr; Top looks
        // the item up instead. A second tree in the same test may find root in WorkspaceFolders
        // already, and adding it again makes no second row.
        tree->AddWorkspaceFolder(Path(QStringLiteral("root")));
        if (shown)
            Show(*tree);
        return tree;
    }
    // Looks the item up on each call, because a refresh rebuilds the rows and a pointer kept from
    // before it may no longer belong to the tree.
    static QTreeWidgetItem* Top(WorkspaceTreeWidget& tree) { return tree.topLevelItem(0); }
    // Waits for the rebuild that a change on disk brings.
    static void AwaitRefresh(WorkspaceTreeWidget& tree, QSignalSpy& spy)
    {
        // The count is tested first because wait() only notices signals sent after it starts, and
        // the refresh may have come already. A failed assertion leaves only this helper; the
        // calling test runs on.
        ASSERT_TRUE(spy.count() > 0 || spy.wait(5000)) << "no refresh after a change on disk";
        (void)tree;
    }
    static void Click(WorkspaceTreeWidget& tree, QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        // The click is sent to a point in the viewport, so a row scrolled out of sight would have
        // its rectangle outside the visible part and the click would miss it.
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), button, {}, tree.visualItemRect(item).center());
    }
};

// Takes the URLs the desktop services would open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // The desktop services find this by the name given as a string to setUrlHandler, so it must
    // stay a slot that takes one QUrl. Renaming it here alone would still compile.
    void Catch(const QUrl& url) { urls.append(url); }
};

// QIcon has no comparison of its own, so icons are compared as pixels. Both sides must be drawn at
// the same size for equal icons to give equal images.
QImage IconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// What a tooltip shows: its text, or the text of its markup.
QString ShownText(const QString& tooltip)
{
    // Qt makes the same guess when it shows a tooltip, so the widget may either leave a path plain
    // or escape it as markup; both give the same text here.
    if (!Qt::mightBeRichText(tooltip))
        return tooltip;
    QTextDocument document;
    document.setHtml(tooltip);
    return document.toPlainText();
}

// ---- What is listed -------------------------------------------------------

TEST_F(WorkspaceTreeTest, CompiledPythonFilesFollowTheSetting)
{
    struct Case {
        bool hide;
        QStringList listing;
    };
    // With hiding on, b.PYC goes as well as a.pyc, so the ending is matched ignoring case, while
    // __PYCACHE__ stays, so the folder name is matched exactly. c.pyc.txt stays in both cases
    // because only the end of a name counts. The two cache folders differ only in case, so this
    // needs a file system that tells case apart.
    const Case cases[] = {
        {true, {"root/+", "  __PYCACHE__/", "  c.pyc.txt"}},
        {false, {"root/+", "  __PYCACHE__/", "  __pycache__/", "    ~", "  a.pyc", "  b.PYC", "  c.pyc.txt"}},
    };
    Make(QStringLiteral("root/__pycache__/m.cpython-311.pyc"));
    Make(QStringLiteral("root/__PYCACHE__/"));
    Make(QStringLiteral("root/a.pyc"));
    Make(QStringLiteral("root/b.PYC"));
    Make(QStringLiteral("root/c.pyc.txt"));
    for (const Case& c : cases) {
        Settings.pythonHideCompiledFiles = c.hide;
        WorkspaceTreeWidget tree(nullptr);
        tree.AddWorkspaceFolder(Path(QStringLiteral("root")));
        tree.SetExpanded(tree.topLevelItem(0), true);
        EXPECT_EQ(Listing(tree), c.listing) << "hide " << c.hide;
        // The first case leaves root remembered as open in the shared settings. Clearing that lets
        // the second tree start from the same state as the first.
        Settings.workspaceState.clear();
    }
}

TEST_F(WorkspaceTreeTest, AFolderOfOnlyCompiledFilesKeepsItsPlaceholderAndOpensEmpty)
{
    Make(QStringLiteral("root/cache/x.pyc"));
    Make(QStringLiteral("root/empty/"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    // The placeholder depends on whether the folder holds anything on disk, not on what will be
    // listed: cache has x.pyc and gets one, empty has nothing and gets none. The test leaves the
    // setting alone, so it relies on compiled files being hidden by default.
    EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  cache/", "    ~", "  empty/"}));
    tree->SetExpanded(ItemByText(*tree, QStringLiteral("cache")), true);
    // Opening swaps the placeholder for the real listing, which is empty once x.pyc is filtered
    // out. The folder still counts as expanded although it has no rows.
    EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  cache/+", "  empty/"}));
}

TEST_F(WorkspaceTreeTest, EntriesAreSortedFoldersFirstIgnoringCaseAndCarryTheirPathTypeAndIcon)
{
    Make(QStringLiteral("root/b.MEL"));
    Make(QStringLiteral("root/A.py"));
    Make(QStringLiteral("root/c.pyw"));
    Make(QStringLiteral("root/d.pyi"));
    Make(QStringLiteral("root/e.txt"));
    Make(QStringLiteral("root/Zeta/"));
    Make(QStringLiteral("root/alpha/"));
    Make(QStringLiteral("root/.hidden"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    // alpha before Zeta shows that case is ignored, since a plain comparison puts the capital Z
    // first. The folders come before A.py although A sorts ahead of them by name, and .hidden is
    // not listed at all.
    EXPECT_EQ(Listing(*tree),
              QStringList({"root/+", "  alpha/", "  Zeta/", "  A.py", "  b.MEL", "  c.pyw", "  d.pyi", "  e.txt"}));

    const QImage mel = IconImage(QIcon(QStringLiteral(":/te2_icons/mel_icon.png")));
    const QImage python = IconImage(QIcon(QStringLiteral(":/te2_icons/python_icon.png")));
    const QImage text = IconImage(QIcon(QStringLiteral(":/te2_icons/text_icon.png")));
    const QImage closed = IconImage(QIcon(QStringLiteral(":/te2_icons/folder_closed.png")));
    const QImage opened = IconImage(QIcon(QStringLiteral(":/te2_icons/folder_opened.png")));
    // Two null images compare equal, so if an icon resource were missing, the comparisons below
    // could pass with no icon shown at all.
    for (const QImage* icon : {&mel, &python, &text, &closed, &opened})
        ASSERT_FALSE(icon->isNull());
    // b.MEL checks that the ending is matched ignoring case, and .pyw and .pyi share the icon of
    // .py. root is expanded and alpha is not, so between them they cover both folder icons.
    const struct {
        const char* name;
        const QImage& icon;
    } icons[] = {{"b.MEL", mel},  {"A.py", python},  {"c.pyw", python}, {"d.pyi", python},
                 {"e.txt", text}, {"alpha", closed}, {"root", opened}};
    for (const auto& expected : icons)
        EXPECT_EQ(IconImage(ItemByText(*tree, expected.name)->icon(0)), expected.icon) << expected.name;

    QTreeWidgetItem* file = ItemByText(*tree, QStringLiteral("b.MEL"));
    EXPECT_EQ(file->type(), ItemFile);
    EXPECT_EQ(ItemPath(file), Path(QStringLiteral("root/b.MEL")));
    EXPECT_EQ(file->toolTip(0), QDir::toNativeSeparators(Path(QStringLiteral("root/b.MEL"))));
    EXPECT_TRUE(file->flags() & Qt::ItemIsEditable);
    QTreeWidgetItem* folder = ItemByText(*tree, QStringLiteral("alpha"));
    EXPECT_EQ(folder->type(), ItemFolder);
    // Renaming works through the item's editor, so a folder without this flag cannot be renamed in
    // the tree; the folder menus have no Rename entry either.
    EXPECT_FALSE(folder->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(folder->childCount(), 0) << "an empty folder has no expand arrow";
}

TEST_F(WorkspaceTreeTest, APathThatLooksLikeMarkupIsShownAsTextInItsTooltip)
{
    const QString path = Make(QStringLiteral("root/<b>bold.mel"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    const QString tooltip = ItemByText(*tree, QStringLiteral("<b>bold.mel"))->toolTip(0);
    // Put into the tooltip as it is, the path would be taken for markup and the <b> would vanish,
    // leaving root/bold.mel on screen. Comparing the shown text catches that without fixing how
    // the path is escaped.
    EXPECT_EQ(ShownText(tooltip), QDir::toNativeSeparators(path));
}

TEST_F(WorkspaceTreeTest, WorkspaceFoldersAreAddedOnceAndADriveRootIsNamedByItsPath)
{
    Make(QStringLiteral("root/"));
    WorkspaceTreeWidget tree(nullptr);
    QSignalSpy modified(&tree, &WorkspaceTreeWidget::WorkspaceModified);
    // The result is no sign of success: nullptr comes back both for a folder just added and for
    // one that is missing on disk. Only a folder that was there already returns its item. The
    // modified count below tells the cases apart, as just the first of the three calls raises it.
    EXPECT_EQ(tree.AddWorkspaceFolder(Path(QStringLiteral("root"))), nullptr);
    EXPECT_EQ(tree.AddWorkspaceFolder(Path(QStringLiteral("root"))), tree.topLevelItem(0));
    EXPECT_EQ(tree.AddWorkspaceFolder(Path(QStringLiteral("missing"))), nullptr);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(WorkspaceFolders, QStringList{Path(QStringLiteral("root"))});

    tree.AddWorkspaceFolder(QStringLiteral("/"));
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    // The root directory has no last path component, so a row named by that part alone would be
    // blank.
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("/"));
    EXPECT_EQ(tree.WorkspaceFolderPaths(), QStringList({Path(QStringLiteral("root")), QStringLiteral("/")}));
}

TEST_F(WorkspaceTreeTest, RemovingAWorkspaceFolderLeavesTheDiskAlone)
{
    Make(QStringLiteral("root/sub/a.mel"));
    auto tree = MakeTree();
    // Made after MakeTree so that adding root is not counted. The single signal expected at the
    // end then belongs to the second removal, and the refused one for sub must have sent none.
    QSignalSpy modified(tree.get(), &WorkspaceTreeWidget::WorkspaceModified);
    tree->SetExpanded(Top(*tree), true);
    tree->setCurrentItem(ItemByText(*tree, QStringLiteral("sub")));
    tree->RemoveFolderFromWorkspace();
    EXPECT_EQ(tree->topLevelItemCount(), 1) << "only a top-level folder leaves";
    tree->setCurrentItem(Top(*tree));
    tree->RemoveFolderFromWorkspace();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_TRUE(WorkspaceFolders.isEmpty());
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("root/sub/a.mel"))));
}

// ---- Open folders are remembered ------------------------------------------

TEST_F(WorkspaceTreeTest, AnOpenedFolderOpensAgainAfterARefreshAndARestart)
{
    Make(QStringLiteral("root/sub/deep/a.mel"));
    auto tree = MakeTree();
    // Opened by clicks because a click also records the folder as open, which a plain setExpanded
    // on the item does not do.
    Click(*tree, Top(*tree));
    Click(*tree, ItemByText(*tree, QStringLiteral("sub")));
    // Each opening lists one level only: deep is known to hold something, so it has a placeholder,
    // but its content is not read until it is opened itself.
    const QStringList open = {"root/+", "  sub/+", "    deep/", "      ~"};
    EXPECT_EQ(Listing(*tree), open);

    tree->Refresh();
    EXPECT_EQ(Listing(*tree), open);

    SaveSettings();
    // Wipes the settings in memory between saving and loading, so the open folders can only come
    // back from what was saved.
    Settings = SettingsRecord();
    LoadSettings();
    // Assigning straight away would build the new tree while the old one still exists. A restart
    // has only one at a time, so the old tree goes first.
    tree.reset();
    tree = MakeTree();
    EXPECT_EQ(Listing(*tree), open);

    Click(*tree, ItemByText(*tree, QStringLiteral("sub")));
    tree->Refresh();
    EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  sub/", "    ~"})) << "a click that closes forgets";
}

TEST_F(WorkspaceTreeTest, CollapseAllKeepsTheMemory)
{
    Make(QStringLiteral("root/sub/a.mel"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    // collapseAll is the view's own function and changes only what is shown, while SetExpanded
    // above also recorded root as open. The refresh therefore opens root again.
    tree->collapseAll();
    EXPECT_EQ(Listing(*tree), QStringList({"root/", "  sub/", "    ~"}));
    tree->Refresh();
    EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  sub/", "    ~"}));
}

TEST_F(WorkspaceTreeTest, RevealListsAndOpensOnlyTheFoldersOnTheFilesPath)
{
    Make(QStringLiteral("root/ab/x/y/file.mel"));
    Make(QStringLiteral("root/abc/x/y/file.mel"));
    const QString target = Path(QStringLiteral("root/abc/x/y/file.mel"));
    auto tree = MakeTree();
    tree->RevealPath(target);
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(ItemPath(tree->currentItem()), target);
    // ab is the beginning of abc, so a test for folders on the path that compared bare text
    // without the separator would open ab too. Both folders have the same content, so a wrong
    // match would find rows to open and show up here.
    EXPECT_EQ(Listing(*tree),
              QStringList({"root/+", "  ab/", "    ~", "  abc/+", "    x/+", "      y/+", "        file.mel"}));
    const QImage closed = IconImage(QIcon(QStringLiteral(":/te2_icons/folder_closed.png")));
    EXPECT_EQ(IconImage(ItemByText(*tree, QStringLiteral("ab"))->icon(0)), closed);

    tree.reset();
    tree = MakeTree();
    // Rows 0 to 2 are root, the closed ab and its placeholder, so abc is row 3. Had ab been
    // remembered as open, it would have more rows and push abc further down.
    EXPECT_EQ(Listing(*tree)[3], QStringLiteral("  abc/+")) << "the folders opened are remembered";
}

TEST_F(WorkspaceTreeTest, RefreshKeepsTheCurrentItem)
{
    Make(QStringLiteral("root/sub/a.mel"));
    auto tree = MakeTree();
    tree->RevealPath(Path(QStringLiteral("root/sub/a.mel")));
    tree->Refresh();
    ASSERT_NE(tree->currentItem(), nullptr);
    // Compared by path, not by pointer, because the refresh replaces the items; the current one
    // has to be found again among the new rows.
    EXPECT_EQ(ItemPath(tree->currentItem()), Path(QStringLiteral("root/sub/a.mel")));
    tree->setCurrentItem(Top(*tree));
    tree->Refresh();
    EXPECT_EQ(tree->currentItem(), Top(*tree));
}

// ---- Following the disk ---------------------------------------------------

TEST_F(WorkspaceTreeTest, AChangeOnDiskRebuildsTheTreeWithoutTouchingTheFolderList)
{
    Make(QStringLiteral("root/a.mel"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    QSignalSpy refreshed(tree.get(), &WorkspaceTreeWidget::Refreshed);
    QSignalSpy modified(tree.get(), &WorkspaceTreeWidget::WorkspaceModified);
    Make(QStringLiteral("root/b.mel"));
    AwaitRefresh(*tree, refreshed);
    EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  a.mel", "  b.mel"}));
    EXPECT_EQ(modified.count(), 0) << "a file change is no change of the workspace";
}

TEST_F(WorkspaceTreeTest, AChangeOnDiskKeepsTheScrollPositionAndTheOpenFolders)
{
    // The numbers are padded to two digits, f00 to f71, so that sorting by name gives the order of
    // the numbers and the row arithmetic below holds.
    for (int i = 0; i < 72; ++i)
        Make(QStringLiteral("root/f%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    Make(QStringLiteral("root/sub/inner/a.mel"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    // Opened without being remembered, as the folder a new folder is made in.
    ItemByText(*tree, QStringLiteral("sub"))->setExpanded(true);
    ItemByText(*tree, QStringLiteral("inner"))->setExpanded(true);
    QScrollBar* bar = tree->verticalScrollBar();
    // Leaves room for the positions 36 and 37 used below. With a shorter range the bar would cut
    // the value off at its maximum and the comparisons would mean nothing.
    ASSERT_GT(bar->maximum(), 40);
    bar->setValue(36);
    // The bar counts rows. root, sub, inner and inner's a.mel are rows 0 to 3 and f00.txt is row
    // 4, so row 36 is f32.txt.
    const QString topPath = ItemPath(tree->itemAt(0, 0));
    ASSERT_FALSE(topPath.isEmpty());

    const auto awaitChange = [&](const QString& file) {
        QSignalSpy refreshed(tree.get(), &WorkspaceTreeWidget::Refreshed);
        Make(file);
        AwaitRefresh(*tree, refreshed);
    };
    awaitChange(QStringLiteral("root/z.txt")); // below the view
    EXPECT_EQ(bar->value(), 36);
    EXPECT_EQ(ItemPath(tree->itemAt(0, 0)), topPath);
    EXPECT_TRUE(ItemByText(*tree, QStringLiteral("sub"))->isExpanded());
    EXPECT_TRUE(ItemByText(*tree, QStringLiteral("inner"))->isExpanded());

    awaitChange(QStringLiteral("root/a.txt")); // above it: the same line stays at the top
    EXPECT_EQ(ItemPath(tree->itemAt(0, 0)), topPath);
    // a.txt sorts before f00.txt and pushes every f row down by one. f32.txt moves from row 36 to
    // row 37, and the bar must follow it to keep the same line at the top.
    EXPECT_EQ(bar->value(), 37);

    // The line at the top gone, the position stays.
    ASSERT_TRUE(QFile::remove(topPath));
    // The spy may come after the removal because notices from the watcher arrive through the event
    // loop, and nothing has run it in between.
    QSignalSpy refreshed(tree.get(), &WorkspaceTreeWidget::Refreshed);
    AwaitRefresh(*tree, refreshed);
    // With f32.txt gone there is no line to hold on to, so the number is kept and f33.txt moves up
    // into row 37.
    EXPECT_EQ(bar->value(), 37);
}

TEST_F(WorkspaceTreeTest, ABurstOfChangesIsOneRefreshPerPassOfTheEventLoop)
{
    auto tree = MakeTree();
    // root is still closed at this point, so the refreshes counted here also show that a workspace
    // folder is followed on disk before it is opened.
    QSignalSpy refreshed(tree.get(), &WorkspaceTreeWidget::Refreshed);
    for (int i = 0; i < 500; ++i)
        Make(QStringLiteral("root/f%1.txt").arg(i));
    ASSERT_TRUE(refreshed.wait(5000));
    // Whatever notices are still on their way come within a few passes.
    while (refreshed.wait(200)) {}
    // The loop above ends once 200 ms pass without a refresh, so the count is final. It is a bound
    // and not exactly one because the notices for 500 files can be spread over more than one pass
    // of the event loop.
    EXPECT_LE(refreshed.count(), 3);
    tree->SetExpanded(Top(*tree), true);
    // Few refreshes must not mean lost files: all 500 are there when the folder is opened.
    EXPECT_EQ(Top(*tree)->childCount(), 500);
}

TEST_F(WorkspaceTreeTest, AFolderGoneForAMomentComesBackAtTheNextRefresh)
{
    Make(QStringLiteral("root/a.mel"));
    Make(QStringLiteral("share/b.mel"));
    auto tree = MakeTree();
    tree->AddWorkspaceFolder(Path(QStringLiteral("share")));
    QSignalSpy modified(tree.get(), &WorkspaceTreeWidget::WorkspaceModified);
    ASSERT_TRUE(QDir().rename(Path(QStringLiteral("share")), Path(QStringLiteral("away"))));
    tree->Refresh();
    EXPECT_EQ(tree->WorkspaceFolderPaths(), QStringList{Path(QStringLiteral("root"))});
    // The shown rows and the workspace list are separate. A folder that cannot be found loses its
    // row but stays in WorkspaceFolders, which is what lets the later refresh bring it back.
    // Neither step counts as a change of the workspace.
    EXPECT_EQ(WorkspaceFolders, QStringList({Path(QStringLiteral("root")), Path(QStringLiteral("share"))}));
    ASSERT_TRUE(QDir().rename(Path(QStringLiteral("away")), Path(QStringLiteral("share"))));
    tree->Refresh();
    EXPECT_EQ(tree->WorkspaceFolderPaths(), QStringList({Path(QStringLiteral("root")), Path(QStringLiteral("share"))}));
    EXPECT_EQ(modified.count(), 0);
}

// ---- Creating -------------------------------------------------------------

TEST_F(WorkspaceTreeTest, NewFileWhileAFileIsCurrentGoesBesideIt)
{
    Make(QStringLiteral("root/sub/a.mel"));
    auto tree = MakeTree();
    tree->RevealPath(Path(QStringLiteral("root/sub/a.mel")));
    QSignalSpy added(tree.get(), &WorkspaceTreeWidget::FileAdded);
    prompts.names = {QStringLiteral("b.py")};
    tree->NewFile();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("New File"));
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("File Name"));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("root/sub/b.py"))).isFile());
    EXPECT_EQ(added.count(), 1);
    // Compared without running the event loop first, so the new row must come from NewFile itself
    // and not from a refresh by the watcher.
    EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  sub/+", "    a.mel", "    b.py"}));
}

TEST_F(WorkspaceTreeTest, NewFileInAFolderNotListedYetListsItWithoutAPlaceholderRow)
{
    Make(QStringLiteral("root/sub/a.mel"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    tree->setCurrentItem(ItemByText(*tree, QStringLiteral("sub")));
    prompts.names = {QStringLiteral("b.mel")};
    tree->NewFile();
    // sub had only its placeholder when the command started. The placeholder must give way to the
    // full listing, and b.mel must appear once although it is both a file on disk by now and the
    // new item.
    EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  sub/+", "    a.mel", "    b.mel"}));
}

TEST_F(WorkspaceTreeTest, NewItemFailuresAreReportedAndChangeNothing)
{
    Make(QStringLiteral("root/a.mel"));
    Make(QStringLiteral("root/sub/"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    struct Case {
        const char* current; // nullptr: no current item
        WorkspaceItemType type;
        QString name;
        QString error; // empty: no message
    };
    // An empty name stands for a cancelled dialog and stays silent. A folder named sub blocks a
    // file of that name too. Missing folders in a file's name are not created, so nowhere/b.mel
    // fails, and a.mel/inside fails because a file cannot hold a folder.
    const Case cases[] = {
        {nullptr, ItemFile, QString(), "A folder needs to be selected first."},
        {"root", ItemFile, QString(), QString()},
        {"root", ItemFile, "a.mel", "File already exists: " + Path("root/a.mel")},
        {"root", ItemFile, "sub", "File already exists: " + Path("root/sub")},
        {"root", ItemFile, "nowhere/b.mel", "Failed to create file: " + Path("root/nowhere/b.mel")},
        {"root", ItemFolder, "sub", "Directory already exists: " + Path("root/sub")},
        {"root", ItemFolder, "a.mel/inside", "Failed to create directory: " + Path("root/a.mel/inside")},
    };
    for (const Case& c : cases) {
        tree->setCurrentItem(c.current ? ItemByText(*tree, c.current) : nullptr);
        // Without a current item the command should refuse before it asks for a name, so no answer
        // is supplied for that case.
        if (c.current)
            prompts.names = {c.name};
        // Drops the messages of the previous case, so that LastError can only report this one and
        // is empty for a silent cancel.
        TakeMessages();
        QSignalSpy added(tree.get(), &WorkspaceTreeWidget::FileAdded);
        tree->NewItem(c.type);
        EXPECT_EQ(LastError(), c.error.isEmpty() ? std::string() : Prefixed(c.error)) << c.name.toStdString();
        EXPECT_EQ(added.count(), 0);
        EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  sub/", "  a.mel"}));
    }
}

TEST_F(WorkspaceTreeTest, NewFolderMakesTheIntermediateFoldersToo)
{
    auto tree = MakeTree();
    tree->setCurrentItem(Top(*tree));
    prompts.names = {QStringLiteral("one/two")};
    QSignalSpy added(tree.get(), &WorkspaceTreeWidget::FileAdded);
    QSignalSpy refreshed(tree.get(), &WorkspaceTreeWidget::Refreshed);
    tree->NewFolder();
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("New Folder"));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("root/one/two"))).isDir());
    // FileAdded is for files only; a new folder makes no such signal.
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(Listing(*tree), QStringList({"root/+"})) << "no item for the inner folder below root";
    ASSERT_TRUE(refreshed.wait(5000));
    // root was opened by the command without being recorded, so this refresh must take the open
    // folders from the rows of the old tree as well as from the memory. The new tree below has
    // only the memory, and there root is closed.
    EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  one/", "    ~"})) << "a refresh keeps the open folders";
    tree.reset();
    tree = MakeTree();
    EXPECT_EQ(Listing(*tree), QStringList({"root/", "  ~"})) << "a new folder's parent is opened, not remembered";
}

// ---- Renaming -------------------------------------------------------------

class RenameTest : public WorkspaceTreeTest {
protected:
    // Renames the current file by typing into the rename editor.
    static void TypeName(WorkspaceTreeWidget& tree, const QString& name)
    {
        tree.Rename();
        // The rename editor is an ordinary line edit that the view places inside its viewport, so
        // it can be found by type while it is open.
        auto* editor = tree.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "no rename editor";
        // Selects the whole name, so that the typed text replaces all of it whatever part the
        // editor had selected when it opened.
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the editor's text on the next pass of the loop.
        QCoreApplication::processEvents();
    }
};

TEST_F(RenameTest, RenamingAFileMovesItOnDiskAndReportsBothPaths)
{
    Make(QStringLiteral("root/a.mel"), "text");
    auto tree = MakeTree();
    tree->RevealPath(Path(QStringLiteral("root/a.mel")));
    QSignalSpy changed(tree.get(), &WorkspaceTreeWidget::FilePathChanged);
    TypeName(*tree, QStringLiteral("b.mel"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toString(), Path(QStringLiteral("root/a.mel")));
    EXPECT_EQ(changed[0][1].toString(), Path(QStringLiteral("root/b.mel")));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("root/a.mel"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("root/b.mel"))));
}

TEST_F(RenameTest, RenamingOntoAnExistingNameReportsAndLeavesBothFiles)
{
    // The two contents differ so that a rename over the other file would be noticed: b.mel would
    // then read "a".
    Make(QStringLiteral("root/a.mel"), "a");
    Make(QStringLiteral("root/b.mel"), "b");
    auto tree = MakeTree();
    tree->RevealPath(Path(QStringLiteral("root/a.mel")));
    QSignalSpy changed(tree.get(), &WorkspaceTreeWidget::FilePathChanged);
    TakeMessages();
    TypeName(*tree, QStringLiteral("b.mel"));
    EXPECT_EQ(LastError(), Prefixed("Raname failed. File already exists: " + Path(QStringLiteral("root/b.mel"))));
    EXPECT_EQ(changed.count(), 0);
    QFile a(Path(QStringLiteral("root/a.mel")));
    QFile b(Path(QStringLiteral("root/b.mel")));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray("a"));
    EXPECT_EQ(b.readAll(), QByteArray("b"));
}

TEST_F(RenameTest, SettingAnItemsTextIsNoRename)
{
    Make(QStringLiteral("root/a.mel"));
    auto tree = MakeTree();
    tree->RevealPath(Path(QStringLiteral("root/a.mel")));
    QSignalSpy changed(tree.get(), &WorkspaceTreeWidget::FilePathChanged);
    // QTreeWidget reports a text set by code with the same itemChanged signal as a text typed by
    // the user. The tree has to tell them apart, or updating a row would move the file on disk.
    tree->currentItem()->setText(0, QStringLiteral("elsewhere.mel"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("root/a.mel"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("root/elsewhere.mel"))));
}

TEST_F(RenameTest, ARefreshWaitsUntilTheRenameEditorCloses)
{
    Make(QStringLiteral("root/a.mel"));
    auto tree = MakeTree();
    tree->RevealPath(Path(QStringLiteral("root/a.mel")));
    tree->Rename();
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QSignalSpy refreshed(tree.get(), &WorkspaceTreeWidget::Refreshed);
    // A rebuild now would take away the item being edited, and the editor with it. The request is
    // held back, and the typed name must still reach the disk.
    tree->Refresh();
    EXPECT_EQ(refreshed.count(), 0);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("c.mel"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("root/c.mel"))));
    // The held refresh may have run during processEvents above or may still be on its way; both
    // are accepted.
    ASSERT_TRUE(refreshed.count() > 0 || refreshed.wait(5000));
    EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  c.mel"}));
}

// ---- Deleting -------------------------------------------------------------

TEST_F(WorkspaceTreeTest, DeleteAsksWithTheWholeNameAndOnlyYesDeletes)
{
    Make(QStringLiteral("root/my.scripts/a.mel"));
    Make(QStringLiteral("root/b.tar.gz"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    QSignalSpy deleted(tree.get(), &WorkspaceTreeWidget::ItemDeleted);
    // Both names contain dots. A question built from the part before a dot would ask about 'my' or
    // 'b', and the user could not tell what is about to go.
    const struct {
        const char* item;
        const char* title;
        const char* text;
        const char* path;
        bool folder;
    } cases[] = {{"my.scripts", "Delete Folder", "Delete 'my.scripts'", "root/my.scripts", true},
                 {"b.tar.gz", "Delete File", "Delete 'b.tar.gz'", "root/b.tar.gz", false}};
    for (const auto& c : cases) {
        tree->setCurrentItem(ItemByText(*tree, c.item));
        prompts.asked.clear();
        prompts.deleteAnswers = {false};
        tree->Remove();
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].title, c.title);
        EXPECT_EQ(prompts.asked[0].text, c.text);
        EXPECT_TRUE(QFileInfo::exists(Path(c.path))) << "No deletes nothing";
        EXPECT_EQ(deleted.count(), 0);

        tree->setCurrentItem(ItemByText(*tree, c.item));
        prompts.deleteAnswers = {true};
        tree->Remove();
        EXPECT_FALSE(QFileInfo::exists(Path(c.path)));
        ASSERT_EQ(deleted.count(), 1);
        EXPECT_EQ(deleted[0][0].toString(), Path(c.path));
        EXPECT_EQ(deleted[0][1].toBool(), c.folder);
        // The next case starts by expecting no signal after a No, so this one must not be left in
        // the spy.
        deleted.clear();
    }
}

// The question itself, as the user answers it with the keyboard or by
// closing it: only a press of Yes means yes.
TEST_F(WorkspaceTreeTest, TheDeleteQuestionAnswersNoToReturnEscapeAndClosing)
{
    const struct {
        const char* how;
        std::function<void(QMessageBox&)> answer;
        bool yes;
    } cases[] = {
        {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"close", [](QMessageBox& box) { box.close(); }, false},
        {"No", [](QMessageBox& box) { box.buttons()[1]->click(); }, false},
        {"Yes", [](QMessageBox& box) { box.buttons()[0]->click(); }, true},
    };
    for (const auto& c : cases) {
        // The box is built without being run, so the test can show it and answer it directly
        // instead of from inside a blocking dialog. The name holds markup, which must appear
        // letter for letter.
        auto box = WorkspaceTreePrompts::MakeDeleteQuestion(nullptr, QStringLiteral("Delete File"),
                                                            QStringLiteral("Delete '<b>x</b>'"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        ASSERT_EQ(box->buttons().size(), 2);
        // The answers above pick the buttons by position, so Yes at 0 and No at 1 is checked
        // before they are used.
        EXPECT_EQ(box->buttonRole(box->buttons()[0]), QMessageBox::YesRole);
        EXPECT_EQ(box->buttons()[0]->text(), QStringLiteral("Yes"));
        EXPECT_EQ(box->buttonRole(box->buttons()[1]), QMessageBox::NoRole);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        c.answer(*box);
        EXPECT_EQ(WorkspaceTreePrompts::IsYes(*box), c.yes) << c.how;
    }
}

TEST_F(WorkspaceTreeTest, APartlyFailedFolderDeleteIsReportedAndStillAnnounced)
{
    Make(QStringLiteral("root/doomed/a.mel"));
    // A local of the test, so its destructor makes the file ordinary again before the fixture
    // clears the temporary folder.
    const Undeletable kept(Make(QStringLiteral("root/doomed/z/kept.mel")));
    if (!kept.Locked())
        GTEST_SKIP() << "no way here to make a file undeletable";
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    tree->setCurrentItem(ItemByText(*tree, QStringLiteral("doomed")));
    QSignalSpy deleted(tree.get(), &WorkspaceTreeWidget::ItemDeleted);
    prompts.deleteAnswers = {true};
    TakeMessages();
    tree->Remove();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("root/doomed/a.mel")))) << "the delete went part of the way";
    EXPECT_EQ(LastError(), Prefixed("Failed to delete folder: " + Path(QStringLiteral("root/doomed"))));
    // The signal is sent despite the failure, because a.mel is already gone and listeners would
    // otherwise not learn that files below the folder have disappeared.
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted[0], QList<QVariant>({Path(QStringLiteral("root/doomed")), true}));
}

// ---- Refreshes while a question is open -----------------------------------

TEST_F(WorkspaceTreeTest, ARefreshDuringTheDeleteQuestionWaitsAndTheRightFileGoes)
{
    Make(QStringLiteral("root/a.mel"));
    Make(QStringLiteral("root/b.mel"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    QTreeWidgetItem* b = ItemByText(*tree, QStringLiteral("b.mel"));
    tree->setCurrentItem(b);
    QSignalSpy refreshed(tree.get(), &WorkspaceTreeWidget::Refreshed);
    prompts.deleteAnswers = {true};
    // 0.mel sorts ahead of the others. A tree rebuilt now would have a.mel in the place where
    // b.mel was, and a delete that went by position would take the wrong file.
    prompts.during = [&] {
        Make(QStringLiteral("root/0.mel"));
        tree->Refresh();
        EXPECT_EQ(refreshed.count(), 0) << "the tree is rebuilt under an open question";
        EXPECT_EQ(tree->currentItem(), b);
    };
    tree->Remove();
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("root/a.mel"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("root/b.mel"))));
    // At least one, since the watcher may add a refresh of its own for the same change.
    EXPECT_GE(refreshed.count(), 1) << "the refresh that waited runs after the question";
    EXPECT_TRUE(Listing(*tree).contains(QStringLiteral("  0.mel")));
}

TEST_F(WorkspaceTreeTest, ARefreshDuringTheNameDialogStillPutsTheNewFileInItsFolder)
{
    Make(QStringLiteral("root/sub/a.mel"));
    auto tree = MakeTree();
    tree->RevealPath(Path(QStringLiteral("root/sub/a.mel")));
    prompts.names = {QStringLiteral("b.mel")};
    prompts.during = [&] {
        // The current item's file disappears while the name is being asked, so its row is gone
        // after the refresh. The new file must still land in sub, the folder that was meant when
        // the command began.
        ASSERT_TRUE(QDir().rename(Path(QStringLiteral("root/sub/a.mel")), Path(QStringLiteral("root/sub/c.mel"))));
        tree->Refresh();
    };
    tree->NewFile();
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("root/sub/b.mel"))));
    // The held refresh runs first and lists c.mel; the row for b.mel is then added at the end. New
    // rows are not sorted in, so b.mel stands after c.mel here.
    EXPECT_EQ(Listing(*tree), QStringList({"root/+", "  sub/+", "    c.mel", "    b.mel"}));
}

TEST_F(WorkspaceTreeTest, ARefreshWhileTheMenuIsOpenLeavesTheChosenItem)
{
    Make(QStringLiteral("root/a.mel"));
    Make(QStringLiteral("root/b.mel"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    prompts.menuChoice = QStringLiteral("Delete");
    prompts.deleteAnswers = {true};
    bool refreshedOnce = false;
    prompts.during = [&] {
        // This runs for the menu and again for the delete question that follows from it. exchange
        // returns the old value, false the first time and true after that, so only the open menu
        // gets the refresh.
        if (std::exchange(refreshedOnce, true))
            return;
        Make(QStringLiteral("root/0.mel"));
        tree->Refresh();
    };
    Click(*tree, ItemByText(*tree, QStringLiteral("b.mel")), Qt::RightButton);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("root/b.mel"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("root/a.mel"))));
}

// ---- Copy, paste and the other commands -----------------------------------

TEST_F(WorkspaceTreeTest, ACopiedFilePastesIntoFoldersUntilTheNameIsTaken)
{
    Make(QStringLiteral("root/a.mel"), "content");
    Make(QStringLiteral("root/sub/"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    tree->setCurrentItem(ItemByText(*tree, QStringLiteral("a.mel")));
    tree->Copy();
    tree->setCurrentItem(ItemByText(*tree, QStringLiteral("sub")));
    tree->Paste();
    QFile copy(Path(QStringLiteral("root/sub/a.mel")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("content"));
    TakeMessages();
    // Pasting does not use up the copy, so the same file is offered again and now meets the one
    // just pasted.
    tree->Paste();
    EXPECT_EQ(LastError(), Prefixed("File already exists: " + Path(QStringLiteral("root/sub/a.mel"))));
    tree->setCurrentItem(Top(*tree));
    TakeMessages();
    // Pasting into the folder the file came from finds the original under that name. It is refused
    // as well, and no second name is made up for the copy.
    tree->Paste();
    EXPECT_EQ(LastError(), Prefixed("File already exists: " + Path(QStringLiteral("root/a.mel"))));
}

TEST_F(WorkspaceTreeTest, CopyPathPutsTheNativePathOnTheClipboard)
{
    Make(QStringLiteral("root/a.mel"));
    auto tree = MakeTree();
    tree->RevealPath(Path(QStringLiteral("root/a.mel")));
    tree->CopyPath();
    // The signals carry paths with forward slashes, while the clipboard gets the separators of the
    // platform. On Linux the two are the same.
    EXPECT_EQ(QApplication::clipboard()->text(), QDir::toNativeSeparators(Path(QStringLiteral("root/a.mel"))));
}

TEST_F(WorkspaceTreeTest, OpenFindAndRevealActOnTheCurrentItem)
{
    Make(QStringLiteral("root/a.mel"));
    auto tree = MakeTree();
    QSignalSpy opened(tree.get(), &WorkspaceTreeWidget::FileOpenRequested);
    QSignalSpy find(tree.get(), &WorkspaceTreeWidget::FindInSelected);
    tree->setCurrentItem(Top(*tree));
    tree->Open();
    EXPECT_EQ(opened.count(), 0) << "a folder is not opened";
    tree->SearchInFolder();
    tree->FindInWorkspace();
    ASSERT_EQ(find.count(), 2);
    // The first argument is the folder to search in; left empty, as in the next line, it stands
    // for the whole workspace.
    EXPECT_EQ(find[0], QList<QVariant>({Path(QStringLiteral("root")), QString()}));
    EXPECT_EQ(find[1], QList<QVariant>({QString(), QString()}));

    tree->RevealPath(Path(QStringLiteral("root/a.mel")));
    tree->Open();
    ASSERT_EQ(opened.count(), 1);
    // The second argument is false for the Open command and for a double click, and true for a
    // single click, which opens the file only for the time being.
    EXPECT_EQ(opened[0], QList<QVariant>({Path(QStringLiteral("root/a.mel")), false}));

    // No system file browser here: the file's folder opens through the
    // desktop services.
    UrlCatcher catcher;
    // A handler applies to the whole process, so it is set just around the one call and taken away
    // again before the result is checked.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Catch");
    tree->RevealInFolder();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(Path(QStringLiteral("root")))});
}

// ---- Mouse and menus ------------------------------------------------------

TEST_F(WorkspaceTreeTest, ClicksOpenFilesAndFoldersAndADoubleClickOpensForGood)
{
    Make(QStringLiteral("root/a.mel"));
    auto tree = MakeTree();
    Click(*tree, Top(*tree));
    EXPECT_TRUE(Top(*tree)->isExpanded());
    QSignalSpy opened(tree.get(), &WorkspaceTreeWidget::FileOpenRequested);
    QTreeWidgetItem* file = ItemByText(*tree, QStringLiteral("a.mel"));
    Click(*tree, file);
    EXPECT_EQ(tree->currentItem(), file);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0], QList<QVariant>({Path(QStringLiteral("root/a.mel")), true}));
    opened.clear();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(file).center());
    // Collects the flag of each open request, so a passing open sent along with the lasting one
    // would fail the comparison too.
    QList<bool> temps;
    for (const QList<QVariant>& call : opened)
        temps.append(call[1].toBool());
    EXPECT_EQ(temps, QList<bool>{false});
    EXPECT_EQ(tree->viewport()->findChild<QLineEdit*>(), nullptr) << "a double click does not rename";
    // The middle button works on folders as well: root was open and this click closes it.
    Click(*tree, Top(*tree), Qt::MiddleButton);
    EXPECT_FALSE(Top(*tree)->isExpanded());
}

TEST_F(WorkspaceTreeTest, TheContextMenuFitsWhatWasClicked)
{
    Make(QStringLiteral("root/sub/x.mel"));
    Make(QStringLiteral("root/a.mel"));
    auto tree = MakeTree();
    tree->SetExpanded(Top(*tree), true);
    const QStringList folderEntries = {"New File", "New Folder", "Reveal in Explorer", "-"};
    // Only a top-level folder can be removed from the workspace and only a folder below it can be
    // deleted, so root and sub share their first entries and then differ. Paste is off because
    // nothing has been copied yet.
    const struct {
        const char* item; // nullptr: empty space
        QStringList entries;
    } cases[] = {
        {nullptr, {"Add Folder to Workspace...", "-", "Find in Workspace..."}},
        {"a.mel", {"Open", "Reveal in Explorer", "-", "Copy", "Copy Path", "-", "Rename", "Delete"}},
        {"root", folderEntries
                     + QStringList{"Add Folder to Workspace...", "Remove Folder from Workspace", "-",
                                   "Find in Folder...", "-", "Paste(off)", "Copy Path"}},
        {"sub", folderEntries + QStringList{"Find in Folder...", "-", "Paste(off)", "Copy Path", "-", "Delete"}},
    };
    for (const auto& c : cases) {
        // Emptied before each click, so that a click which opens no menu fails instead of being
        // compared with the entries of the previous one.
        prompts.menuEntries.clear();
        if (c.item)
            Click(*tree, ItemByText(*tree, c.item), Qt::RightButton);
        else
            QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, QPoint(200, 580));
        EXPECT_EQ(prompts.menuEntries, c.entries) << (c.item ? c.item : "empty space");
    }
    tree->setCurrentItem(ItemByText(*tree, QStringLiteral("a.mel")));
    tree->Copy();
    Click(*tree, ItemByText(*tree, QStringLiteral("sub")), Qt::RightButton);
    // contains compares whole entries of the list, so a disabled "Paste(off)" would not pass for
    // "Paste".
    EXPECT_TRUE(prompts.menuEntries.contains(QStringLiteral("Paste")));

    const int menus = prompts.menus;
    tree->SetExpanded(ItemByText(*tree, QStringLiteral("sub")), false);
    // sub is closed, so its placeholder has no visible row to click; the menu is asked for
    // directly with that item.
    tree->ShowContextMenu(QPoint(), ItemByText(*tree, QStringLiteral("sub"))->child(0));
    EXPECT_EQ(prompts.menus, menus) << "a placeholder has no menu";
}

TEST_F(WorkspaceTreeTest, AddFolderFromTheMenuAsksForTheFolder)
{
    Make(QStringLiteral("other/"));
    auto tree = MakeTree();
    prompts.menuChoice = QStringLiteral("Add Folder to Workspace...");
    // The first answer serves the menu entry. The second, an empty string, cancels the dialog
    // opened by the direct call at the end.
    prompts.folders = {Path(QStringLiteral("other")), QString()};
    // The point lies well below the few rows of this tree, so the click hits empty space. It
    // depends on the shown widget being tall enough to contain it.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, QPoint(200, 580));
    EXPECT_EQ(prompts.asked.back().title, QStringLiteral("Add Folder to Workspace"));
    EXPECT_EQ(tree->WorkspaceFolderPaths(), QStringList({Path(QStringLiteral("root")), Path(QStringLiteral("other"))}));
    QSignalSpy modified(tree.get(), &WorkspaceTreeWidget::WorkspaceModified);
    tree->AddFolderToWorkspace();
    EXPECT_EQ(modified.count(), 0) << "a cancelled dialog adds nothing";
}

} // namespace

#include "workspace_tree_tests.moc"
