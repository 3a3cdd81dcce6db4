// The find-in-files results: the tree's three levels and their data, batches
// and edits, stepping with wrap, mouse and keys, replacing, and the overlay
// button of the current row.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include "config/SharedState.h"
#include "config/UserDirectories.h"
#include "mainwindow/widgets/FlatButton.h"
#include "panels/SearchResultsTreeWidget.h"
#include "panels/SearchResultsView.h"
#include "te2host/StandInTest.h"

namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::pair<QString, int>>;

// The first field gives the path and the second the name that is shown. Here they are the same;
// the internal buffer test gives them different values.
SearchMatch Hit(const char* fileName, int position, const char* line = "line")
{
    return {QString::fromUtf8(fileName), QString::fromUtf8(fileName), QString::fromUtf8(line), position};
}

// Positions rise in tens, so a count of 3 gives matches at 0, 10 and 20, and matches of one file
// can be told apart.
QList<SearchMatch> Hits(const char* fileName, int count)
{
    QList<SearchMatch> hits;
    for (int i = 0; i < count; ++i)
        hits.append(Hit(fileName, i * 10));
    return hits;
}

// The tree as a user sees it: one line per item, indented by level; a file or
// root that is collapsed says so, a match gives its position.
void List(const QTreeWidgetItem* item, int level, Lines& lines)
{
    // Two blanks per level: roots start at the margin, files at two blanks and matches at four.
    std::string line(size_t(level) * 2, ' ');
    line += item->text(0).toStdString();
    if (SearchResultsTreeWidget::IsMatch(item))
        line += " @" + std::to_string(item->data(0, SearchResultsTreeWidget::PositionRole).toInt());
    else if (!item->isExpanded())
        line += " [collapsed]";
    // The item is added before its children, which puts the lines in the order a reader meets them
    // from top to bottom.
    lines.push_back(line);
    for (int i = 0; i < item->childCount(); ++i)
        List(item->child(i), level + 1, lines);
}

Lines Listing(const QTreeWidget& tree)
{
    // An empty tree gives an empty list, which is what the tests that expect nothing compare with.
    Lines lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        List(tree.topLevelItem(i), 0, lines);
    return lines;
}

// Turns each recorded signal into its path and position. The spy keeps its records, so a second
// call gives the earlier ones again until the spy is cleared.
Requests Taken(const QSignalSpy& spy)
{
    Requests requests;
    for (const QList<QVariant>& arguments : spy)
        requests.emplace_back(arguments.at(0).toString(), arguments.at(1).toInt());
    return requests;
}

// The view works with the shared folder and include lists, so those are saved, replaced for the
// test and put back afterwards.
class ResultsTest : public te2host::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        savedFolders = WorkspaceFolders;
        savedIncludePaths = FindInFilesIncludePaths;
        // With include paths set, edits are listed under the included roots and not under the
        // workspace folders. An empty list makes WorkspaceFolders count.
        FindInFilesIncludePaths.clear();
        WorkspaceFolders = {QStringLiteral("/w/a"), QStringLiteral("/w/b"), QStringLiteral("/w/c")};
        view = std::make_unique<SearchResultsView>(nullptr);
        view->resize(300, 400);
        view->show();
        // The tree needs a real layout for row rectangles and clicks. If this fails, GoogleTest
        // skips the test body, so the null tree is not used.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        tree = view->GetTree();
    }
    void TearDown() override
    {
        // The view goes before the shared lists are restored, so it does not meet lists that
        // changed behind its back.
        view.reset();
        WorkspaceFolders = savedFolders;
        FindInFilesIncludePaths = savedIncludePaths;
        StandInTest::TearDown();
    }

    // The item whose text is `text`, anywhere in the tree.
    QTreeWidgetItem* Item(const QString& text) const
    {
        // Without MatchRecursive, findItems looks at the top level only and would miss files and
        // matches.
        const QList<QTreeWidgetItem*> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        // Several matches can share a text such as "line"; then the first one is returned. A text
        // that is not in the tree gives null.
        return items.isEmpty() ? nullptr : items.first();
    }

    // Row rectangles are in viewport coordinates, so the click has to go to the viewport. The row
    // must not be hidden in a closed parent, as it would then have no rectangle to click.
    void Click(QTreeWidgetItem* item, Qt::MouseButton button)
    {
        QTest::mouseClick(tree->viewport(), button, Qt::NoModifier, tree->visualItemRect(item).center());
    }

    std::unique_ptr<SearchResultsView> view;
    // Owned by the view and valid until TearDown resets it.
    SearchResultsTreeWidget* tree = nullptr;
    QStringList savedFolders;
    QStringList savedIncludePaths;
};

// Items ----------------------------------------------------------------------

TEST_F(ResultsTest, ItemsCarryTheirTextsPathsPositionsAndPlainTooltips)
{
    // Two matches with the same file name in one batch share a single file item, which gets two
    // children.
    view->AddResults(QStringLiteral("/w/a"), QString(), {Hit("one.py", 3, "x = 1"), Hit("one.py", 9, "y = 1")});
    view->AddResults(QStringLiteral("/w/a"), QStringLiteral("sub/deep"), {Hit("two.mel", 0, "print 1;")});
    // The path is built from "b.py" while the row shows "Untitled 1", and the root is titled
    // "Internal" instead of by its folder.
    view->AddResults(GetInternalBufferDir(), QString(), {{"b.py", "Untitled 1", "pass", 4}});
    // The folder name holds a tag, so that a tooltip which fails to escape the path can be noticed
    // below.
    view->AddResults(QStringLiteral("/w/<i>x"), QString(), {Hit("f.py", 1)});
    EXPECT_EQ(Listing(*tree),
              (Lines{"a (/w)", "  one.py", "    x = 1 @3", "    y = 1 @9", "  two.mel (sub/deep)", "    print 1; @0",
                     "Internal", "  Untitled 1", "    pass @4", "<i>x (/w)", "  f.py", "    line @1"}));

    const struct {
        const char* text;
        QString path;
        // Roots and files carry -1; a match carries its own position, such as 9 for "y = 1".
        int position;
    } items[] = {
        {"a (/w)", QStringLiteral("/w/a"), -1},
        {"one.py", QStringLiteral("/w/a/one.py"), -1},
        {"y = 1", QStringLiteral("/w/a/one.py"), 9},
        {"two.mel (sub/deep)", QStringLiteral("/w/a/sub/deep/two.mel"), -1},
        {"Untitled 1", GetInternalBufferDir() + QStringLiteral("/b.py"), -1},
        {"<i>x (/w)", QStringLiteral("/w/<i>x"), -1},
    };
    for (const auto& expected : items) {
        const QTreeWidgetItem* item = Item(QString::fromUtf8(expected.text));
        ASSERT_NE(item, nullptr) << expected.text;
        // The raw role numbers are used here, so this checks where path and position are stored
        // and not only that they can be read back.
        EXPECT_EQ(item->data(0, Qt::UserRole).toString(), expected.path);
        EXPECT_EQ(item->data(0, Qt::UserRole + 1).toInt(), expected.position);
        // What the tooltip shows is the path itself, markup and all.
        QTextDocument shown;
        // Renders the tooltip as rich text and reads back what is visible. An unescaped path would
        // lose its tag and come back as "/w/x".
        shown.setHtml(item->toolTip(0));
        EXPECT_EQ(shown.toPlainText(), expected.path) << expected.text;
    }
    // The files are one.py, two.mel, Untitled 1 and f.py. Their matches add up to 2 + 1 + 1 + 1 =
    // 5.
    EXPECT_EQ(view->FileCount(), 4);
    EXPECT_EQ(view->ResultCount(), 5);
}

TEST_F(ResultsTest, FilesWithFiveMatchesStayOpenFromSixTheyCloseAndRootsOpen)
{
    view->AddResults(QStringLiteral("/w/a"), QString(), Hits("five.py", 5) + Hits("six.py", 6));
    view->AddResults(QStringLiteral("/w/a"), QString(), Hits("four.py", 4));
    // Closes the root as well, so finding it open after the next batch shows that AddResults opens
    // it again.
    tree->collapseAll();
    view->AddResults(QStringLiteral("/w/a"), QString(), Hits("four.py", 2)); // six now
    EXPECT_TRUE(Item(QStringLiteral("a (/w)"))->isExpanded());
    EXPECT_FALSE(Item(QStringLiteral("six.py"))->isExpanded());
    EXPECT_FALSE(Item(QStringLiteral("four.py"))->isExpanded());
    // The second batch joined the existing item: 4 + 2 matches under one file, not a second entry
    // for four.py.
    EXPECT_EQ(Item(QStringLiteral("four.py"))->childCount(), 6);

    // After collapseAll a closed file says little about the batch itself, so the limit is checked
    // again on a fresh tree: five matches stay open, six close.
    view->Clear();
    view->AddResults(QStringLiteral("/w/a"), QString(), Hits("five.py", 5) + Hits("six.py", 6));
    EXPECT_TRUE(Item(QStringLiteral("five.py"))->isExpanded());
    EXPECT_FALSE(Item(QStringLiteral("six.py"))->isExpanded());
}

// Edits ----------------------------------------------------------------------

TEST_F(ResultsTest, ANewRootGoesInWorkspaceOrderAndTheInternalOneFirst)
{
    // This folder is not in WorkspaceFolders, so it has no place in the workspace order; it stays
    // ahead of the workspace roots that follow.
    view->AddResults(QStringLiteral("/elsewhere"), QString(), {Hit("e.py", 0)});
    view->AddResults(QStringLiteral("/w/c"), QString(), {Hit("c.py", 0)});
    // A root for /w/a is made on the spot and goes before /w/c, because /w/a comes earlier in
    // WorkspaceFolders.
    view->UpdateFileResults(QStringLiteral("/w/a/x.py"), {Hit("x.py", 1)});
    // The root is taken from the workspace folder that holds the file. The rest of the path,
    // "sub", is shown after the file name.
    view->UpdateFileResults(QStringLiteral("/w/b/sub/y.py"), {Hit("y.py", 2)});
    view->UpdateFileResults(GetInternalBufferDir() + QStringLiteral("/z.mel"), {Hit("z.mel", 3)});
    EXPECT_EQ(Listing(*tree),
              (Lines{"Internal", "  z.mel", "    line @3", "elsewhere (/)", "  e.py", "    line @0", "a (/w)", "  x.py",
                     "    line @1", "b (/w)", "  y.py (sub)", "    line @2", "c (/w)", "  c.py", "    line @0"}));
}

TEST_F(ResultsTest, ANewFileGoesInPathOrderIgnoringCase)
{
    view->AddResults(QStringLiteral("/w/a"), QString(), {Hit("B.py", 0), Hit("d.py", 0)});
    // The three updates cover the three places a new file can go: c.py between two files, A.py
    // before the first and e.py after the last.
    view->UpdateFileResults(QStringLiteral("/w/a/c.py"), {Hit("c.py", 1), Hit("c.py", 5)});
    view->UpdateFileResults(QStringLiteral("/w/a/A.py"), {Hit("A.py", 2)});
    view->UpdateFileResults(QStringLiteral("/w/a/e.py"), {Hit("e.py", 3)});
    EXPECT_EQ(Listing(*tree), (Lines{"a (/w)", "  A.py", "    line @2", "  B.py", "    line @0", "  c.py",
                                     "    line @1", "    line @5", "  d.py", "    line @0", "  e.py", "    line @3"}));
}

TEST_F(ResultsTest, AnEditReplacesAFilesMatchesAndRemovesWhatHasNone)
{
    view->AddResults(QStringLiteral("/w/a"), QString(), {Hit("one.py", 0), Hit("two.py", 0)});
    view->AddResults(QStringLiteral("/w/b"), QString(), Hits("only.py", 6));
    // Six matches leave the file closed, so this stands for the user opening it by hand.
    Item(QStringLiteral("only.py"))->setExpanded(true);

    view->UpdateFileResults(QStringLiteral("/w/b/only.py"), {Hit("only.py", 7, "new")});
    EXPECT_TRUE(Item(QStringLiteral("only.py"))->isExpanded()); // as the user left it
    // An empty list means the file no longer matches, so its row goes. The root stays because
    // two.py is still under it.
    view->UpdateFileResults(QStringLiteral("/w/a/one.py"), {});
    EXPECT_EQ(Listing(*tree), (Lines{"a (/w)", "  two.py", "    line @0", "b (/w)", "  only.py", "    new @7"}));

    view->UpdateFileResults(QStringLiteral("/w/b/only.py"), {}); // the root's last file
    view->UpdateFileResults(QStringLiteral("/w/c/never.py"), {}); // no root made for nothing
    // An empty path belongs to no root, so its match is dropped although the list is not empty.
    view->UpdateFileResults(QString(), {Hit("x.py", 0)});
    EXPECT_EQ(Listing(*tree), (Lines{"a (/w)", "  two.py", "    line @0"}));
}

TEST_F(ResultsTest, AFileInNestedWorkspaceFoldersIsUpdatedUnderEveryRootThatListsIt)
{
    // The inner folder is a workspace folder too, yet the result below is listed under /w/a.
    // Looking only under the closest root, /w/a/inner, would miss it.
    WorkspaceFolders = {QStringLiteral("/w/a"), QStringLiteral("/w/a/inner")};
    view->AddResults(QStringLiteral("/w/a"), QStringLiteral("inner"), {Hit("f.py", 0)});
    // Removing the file's last match also removes its root, so nothing is left in the tree.
    view->UpdateFileResults(QStringLiteral("/w/a/inner/f.py"), {});
    EXPECT_EQ(Listing(*tree), Lines{});
}

TEST_F(ResultsTest, AfterASearchOfIncludedPathsAnEditIsListedUnderItsIncludedRoot)
{
    // An included file is listed under its folder, an included folder under
    // itself, in the order they were included; the workspace is not searched.
    QTemporaryDir dir;
    // The paths are made on disk here, unlike the invented /w ones, because an included file and
    // an included folder are listed by different rules.
    ASSERT_TRUE(dir.isValid());
    // Puts the path into Qt's normal form, so that joining and comparing it gives the same text as
    // the tree shows.
    const QString top = QDir::cleanPath(dir.path());
    const QString lib = top + QStringLiteral("/lib");
    const QString single = top + QStringLiteral("/single.py");
    ASSERT_TRUE(QDir().mkpath(lib + QStringLiteral("/sub")));
    QFile file(single);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The order matters: the folder of single.py comes before lib in the listing, although lib
    // gets its results first.
    FindInFilesIncludePaths = {single, lib};
    view->AddResults(lib, QStringLiteral("sub"), {Hit("old.py", 0)});

    view->UpdateFileResults(lib + QStringLiteral("/sub/old.py"), {Hit("old.py", 4, "new")});
    // Lands ahead of old.py, since files are ordered by path and "added.py" sorts before
    // "sub/old.py".
    view->UpdateFileResults(lib + QStringLiteral("/added.py"), {Hit("added.py", 1)});
    view->UpdateFileResults(single, {Hit("single.py", 2)});
    // /w/a is still a workspace folder, but it is not among the included paths, so this edit adds
    // nothing to the tree.
    view->UpdateFileResults(QStringLiteral("/w/a/x.py"), {Hit("x.py", 3)});
    // A temporary folder has a different name on each run, so the expected title is worked out
    // from the path.
    const std::string topName = QFileInfo(top).fileName().toStdString();
    const std::string topParent = QFileInfo(top).absolutePath().toStdString();
    EXPECT_EQ(Listing(*tree),
              (Lines{topName + " (" + topParent + ")", "  single.py", "    line @2", "lib (" + top.toStdString() + ")",
                     "  added.py", "    line @1", "  old.py (sub)", "    new @4"}));

    view->UpdateFileResults(lib + QStringLiteral("/sub/old.py"), {});
    // single.py was the only file under its root, so the root goes with it, while lib keeps
    // added.py.
    view->UpdateFileResults(single, {});
    EXPECT_EQ(Listing(*tree), (Lines{"lib (" + top.toStdString() + ")", "  added.py", "    line @1"}));
}

TEST_F(ResultsTest, TheCurrentMatchStaysCurrentWhenItsPositionStillMatches)
{
    view->AddResults(QStringLiteral("/w/a"), QString(), {Hit("f.py", 5), Hit("f.py", 10)});
    // Makes the match at position 10 the current one, the second of two.
    tree->setCurrentItem(Item(QStringLiteral("f.py"))->child(1));
    view->UpdateFileResults(QStringLiteral("/w/a/f.py"), {Hit("f.py", 2, "a"), Hit("f.py", 10, "b")});
    ASSERT_NE(tree->currentItem(), nullptr);
    // The current row is recognised by its position. 10 is still listed, and the new text "b"
    // shows that the row comes from the update and not from the old results.
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("b"));
}

// Stepping -------------------------------------------------------------------

TEST_F(ResultsTest, NextAndPreviousWalkEveryMatchAndWrapBothWays)
{
    // Positions 1 to 4 are used once each, so a request names its match without doubt.
    view->AddResults(QStringLiteral("/w/a"), QString(), {Hit("1.py", 1), Hit("1.py", 2), Hit("2.py", 3)});
    view->AddResults(QStringLiteral("/w/b"), QString(), {Hit("3.py", 4)});
    QSignalSpy focus(tree, &SearchResultsTreeWidget::SearchFocusChanged);
    // Five steps over four matches go through 1, 2, 3, 4 and then 1 again. The five steps back
    // start from there and give 4, 3, 2, 1, 4.
    for (int i = 0; i < 5; ++i)
        tree->SelectNextResult();
    for (int i = 0; i < 5; ++i)
        tree->SelectPreviousResult();
    EXPECT_EQ(Taken(focus), (Requests{{"/w/a/1.py", 1},
                                      {"/w/a/1.py", 2},
                                      {"/w/a/2.py", 3},
                                      {"/w/b/3.py", 4},
                                      {"/w/a/1.py", 1}, // wrapped to the first
                                      {"/w/b/3.py", 4}, // and back to the last
                                      {"/w/a/2.py", 3},
                                      {"/w/a/1.py", 2},
                                      {"/w/a/1.py", 1},
                                      {"/w/b/3.py", 4}}));

    // From a root or a file: its first match, or backwards its last.
    focus.clear();
    // Choosing a root or a file sends no SearchFocusChanged by itself, so the two requests
    // expected below come from the steps alone.
    tree->setCurrentItem(Item(QStringLiteral("b (/w)")));
    tree->SelectNextResult();
    tree->setCurrentItem(Item(QStringLiteral("1.py")));
    tree->SelectPreviousResult();
    EXPECT_EQ(Taken(focus), (Requests{{"/w/b/3.py", 4}, {"/w/a/1.py", 2}}));

    view->Clear();
    tree->SelectNextResult(); // nothing to step to
    EXPECT_EQ(tree->currentItem(), nullptr);
}

// Mouse and keys ---------------------------------------------------------------

TEST_F(ResultsTest, AClickChoosesARowAndTheLeftOrMiddleButtonTogglesAFileOrRoot)
{
    view->AddResults(QStringLiteral("/w/a"), QString(), {Hit("f.py", 7), Hit("g.py", 8)});
    QTreeWidgetItem* file = Item(QStringLiteral("f.py"));
    QSignalSpy focus(tree, &SearchResultsTreeWidget::SearchFocusChanged);

    // The clicks build on one another: the right button leaves the file open, the left one closes
    // it and the middle one opens it again.
    const struct {
        Qt::MouseButton button;
        bool expandedAfter;
    } clicks[] = {{Qt::RightButton, true}, {Qt::LeftButton, false}, {Qt::MiddleButton, true}};
    for (const auto& click : clicks) {
        // Clears the current row, so that each click has to choose the file anew.
        tree->setCurrentItem(nullptr);
        Click(file, click.button);
        EXPECT_EQ(tree->currentItem(), file);
        EXPECT_EQ(file->isExpanded(), click.expandedAfter) << click.button;
    }
    EXPECT_TRUE(focus.isEmpty()); // a file shows no match

    // The middle click left f.py open, so its match has a row that can be clicked.
    Click(file->child(0), Qt::LeftButton);
    const QPointF onFile = tree->visualItemRect(Item(QStringLiteral("g.py"))).center();
    // Sent by hand so that no press or release goes with it. Any change to the row could then come
    // only from handling the double click.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, onFile, tree->viewport()->mapToGlobal(onFile), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &doubleClick);
    EXPECT_TRUE(Item(QStringLiteral("g.py"))->isExpanded()); // a double click does nothing
    EXPECT_EQ(Taken(focus), (Requests{{"/w/a/f.py", 7}}));

    // The first Down reaches the g.py row, which sends nothing, and the second reaches its match
    // at 8.
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("line"));
    EXPECT_EQ(Taken(focus).back(), std::make_pair(QStringLiteral("/w/a/g.py"), 8));
}

// Replacing ------------------------------------------------------------------

TEST_F(ResultsTest, ReplaceAsksForAMatchAFileOrEveryFileOfARoot)
{
    view->AddResults(QStringLiteral("/w/a"), QString(), {Hit("1.py", 1), Hit("2.py", 2)});
    view->AddResults(QStringLiteral("/w/b"), QString(), {Hit("3.py", 3)});
    QSignalSpy replace(tree, &SearchResultsTreeWidget::FindAndReplace);
    // A match is asked for with its own position and a file with -1; a root becomes one request
    // per file, and null becomes none. That gives 1 + 1 + 2 + 0, and ReplaceAll adds 3.
    tree->Replace(Item(QStringLiteral("2.py"))->child(0));
    tree->Replace(Item(QStringLiteral("1.py")));
    tree->Replace(Item(QStringLiteral("a (/w)")));
    tree->Replace(nullptr);
    tree->ReplaceAll();
    EXPECT_EQ(Taken(replace), (Requests{{"/w/a/2.py", 2},
                                        {"/w/a/1.py", -1},
                                        {"/w/a/1.py", -1},
                                        {"/w/a/2.py", -1},
                                        {"/w/a/1.py", -1},
                                        {"/w/a/2.py", -1},
                                        {"/w/b/3.py", -1}}));
}

// Each replace may run a question whose event loop brings the file's fresh
// results: the root's other files may be gone by the next request.
TEST_F(ResultsTest, ReplacingARootSurvivesItsFilesGoingAwayOnTheWay)
{
    view->AddResults(QStringLiteral("/w/a"), QString(), {Hit("1.py", 1), Hit("2.py", 2), Hit("3.py", 3)});
    Requests requests;
    // The handler runs inside Replace, while the root is still being worked through, so the tree
    // changes under the loop.
    QObject::connect(tree, &SearchResultsTreeWidget::FindAndReplace, tree, [&](const QString& path, int position) {
        requests.emplace_back(path, position);
        view->UpdateFileResults(path, {});
        // Takes 3.py out during the first request already, two requests before its own turn.
        view->UpdateFileResults(QStringLiteral("/w/a/3.py"), {});
    });
    tree->Replace(Item(QStringLiteral("a (/w)")));
    // 3.py is still asked for although its item went early, so the requests cannot depend on the
    // items still being there.
    EXPECT_EQ(requests, (Requests{{"/w/a/1.py", -1}, {"/w/a/2.py", -1}, {"/w/a/3.py", -1}}));
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(ResultsTest, TheOverlayButtonShowsOverTheCurrentRowInReplaceModeOnly)
{
    view->AddResults(QStringLiteral("/w/a"), QString(), {Hit("f.py", 4)});
    auto* button = view->findChild<FlatButton*>(QStringLiteral("overlayReplaceBtn"));
    auto* edge = view->findChild<FlatButton*>(QStringLiteral("overlayEdge"));
    QTreeWidgetItem* match = Item(QStringLiteral("f.py"))->child(0);
    tree->setCurrentItem(match);
    EXPECT_FALSE(button->isVisible()); // not in replace mode

    // Switching the mode on shows the button for the row that is already current, without a new
    // selection.
    view->SetReplaceMode(true);
    ASSERT_TRUE(button->isVisible());
    EXPECT_TRUE(edge->isVisible());
    // The row is in viewport coordinates and the button in the view's, so the row is moved over
    // before they are compared.
    const QRect row = tree->visualItemRect(match).translated(tree->viewport()->mapTo(view.get(), QPoint()));
    // A square at the row's right end. QRect::right() is the last pixel inside, hence the + 1: a
    // row from 0 to 279 that is 20 high puts the button at x = 260.
    EXPECT_EQ(button->geometry(), QRect(row.right() - row.height() + 1, row.top(), row.height(), row.height()));
    // The edge takes the 8 pixels directly left of the button, 252 to 259 in the same example.
    EXPECT_EQ(edge->geometry(), QRect(button->x() - 8, row.top(), 8, row.height()));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Replace"));

    // On a file the button stands for all of its matches, so the tooltip changes and the request
    // carries -1.
    tree->setCurrentItem(Item(QStringLiteral("f.py")));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Replace All"));
    QSignalSpy replace(view.get(), &SearchResultsView::FindAndReplace);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Taken(replace), (Requests{{"/w/a/f.py", -1}}));
    // A second click on the same row sends nothing, so an impatient double press does not ask
    // twice.
    QTest::mouseClick(button, Qt::LeftButton); // once per current row
    EXPECT_EQ(replace.count(), 1);

    tree->setCurrentItem(nullptr);
    EXPECT_FALSE(button->isVisible());
    // Gives the button a row again, so that leaving replace mode is what hides it.
    tree->setCurrentItem(match);
    view->SetReplaceMode(false);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(edge->isVisible());
}

TEST_F(ResultsTest, TheOverlayButtonFollowsItsRowWhenTheTreeScrolls)
{
    // One root, 40 files and 40 matches make 81 rows, more than the 400 pixel view can hold, so
    // the tree has to scroll.
    for (int i = 0; i < 40; ++i)
        view->AddResults(QStringLiteral("/w/a"), QString(), {Hit(QString::number(i).toUtf8().constData(), i)});
    view->SetReplaceMode(true);
    QTreeWidgetItem* file = Item(QStringLiteral("20"));
    tree->setCurrentItem(file);
    tree->scrollToItem(file, QAbstractItemView::PositionAtTop);
    auto* button = view->findChild<FlatButton*>(QStringLiteral("overlayReplaceBtn"));
    // The row's top is mapped from the viewport to the view, because the button is placed in the
    // view's coordinates.
    EXPECT_EQ(button->y(), tree->viewport()->mapTo(view.get(), tree->visualItemRect(file).topLeft()).y());
    tree->scrollToTop();
    EXPECT_FALSE(button->isVisible()); // its row is below the view
}

} // namespace
