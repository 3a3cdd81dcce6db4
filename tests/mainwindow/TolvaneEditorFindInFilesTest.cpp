// Find in files: the filters made from the Search view's entries, the hits in
// texts and files, and the window's search over included paths, internal
// buffers and workspace folders, shown in the results tree.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "TolvaneEditorFixture.h"
#include "config/SharedState.h"
#include "config/UserDirectories.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/FindInFilesSearch.h"
#include "panels/SearchResultsTreeWidget.h"
#include "support/HostMessages.h"
#include "support/TestFiles.h"

namespace {

// Reduces the hits to their offsets, so that a whole result compares with one list. The order is
// kept, so a test also checks that the hits come by rising position.
QList<int> Positions(const QList<SearchMatch>& hits)
{
    QList<int> positions;
    for (const SearchMatch& hit : hits)
        positions.append(hit.position);
    return positions;
}

// The search and replace commands share these globals, which outlive a single test in the process.
// A filter or folder left behind would narrow or widen the search of the next test, so a global
// added to the search needs its reset here.
void ResetSearchState()
{
    FindInFilesRegex = QRegularExpression();
    FindInFilesReplaceText = QString();
    FindInFilesIncludePaths.clear();
    FindInFilesIncludeFilters.clear();
    FindInFilesExcludePaths.clear();
    FindInFilesExcludeFilters.clear();
    WorkspaceFolders.clear();
}

} // namespace

// --- Entries and filters ------------------------------------------------------

TEST(SearchEntriesTest, ExistingPathsBecomePathsAndTheRestWildcards)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(te2test::WriteBytes(dir.filePath("tools/a.py"), "x"));
    // Relative entries such as tools/a.py are looked up from the current directory, so the test
    // moves into the temporary folder. The directory belongs to the whole process and is put back
    // at the end.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    struct Case {
        QString entry;
        QString path; // expected in paths, or empty
        QString matching; // a string the filter matches, or empty
        QString notMatching;
    };
    // The temporary folder may be reached through a symbolic link. Both sides are compared in
    // canonical form, so that another spelling of the same folder is no mismatch.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    const QList<Case> cases = {
        {"tools/a.py", root + "/tools/a.py", "", ""},
        {"  tools  ", root + "/tools", "", ""},
        {"tools/", root + "/tools", "", ""},
        {dir.filePath("tools") + "//", root + "/tools", "", ""},
        {"*.PY", "", "b.py", "b.pyc"},
        {"sub/*.mel", "", "sub/x.mel", "sub/deep/x.mel"},
        {"test_?.py", "", "TEST_1.py", "test_12.py"},
        {"[ab].txt", "", "b.txt", "c.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        // The stale item shows that the call empties the list before filling it, and the two blank
        // entries that they give neither a path nor a filter. Otherwise the sizes checked below
        // would be too large.
        QStringList paths = {"stale"};
        const QList<QRegularExpression> filters = ParseSearchEntries({c.entry, "   ", ""}, paths);
        if (!c.path.isEmpty()) {
            ASSERT_EQ(paths.size(), 1);
            EXPECT_EQ(QFileInfo(paths[0]).canonicalFilePath(), c.path);
            EXPECT_FALSE(paths[0].endsWith('/'));
            EXPECT_TRUE(filters.isEmpty());
        } else {
            EXPECT_TRUE(paths.isEmpty());
            ASSERT_EQ(filters.size(), 1);
            EXPECT_TRUE(filters[0].match(c.matching).hasMatch());
            EXPECT_FALSE(filters[0].match(c.notMatching).hasMatch());
        }
    }
    QDir::setCurrent(previous);
}

TEST(SearchEntriesTest, FiltersTestTheFileNameOrThePathBelowTheRoot)
{
    struct Case {
        QStringList include;
        QStringList exclude;
        QString relativePath;
        bool passes;
    };
    const QList<Case> cases = {
        {{}, {}, "deep/any.txt", true},
        {{"*.py"}, {}, "deep/er/tool.py", true},
        {{"*.py"}, {}, "tool.mel", false},
        {{"*.py", "*.mel"}, {}, "tool.mel", true},
        {{"scripts/*.py"}, {}, "scripts/tool.py", true},
        {{"scripts/*.py"}, {}, "tool.py", false},
        {{"scripts/*.py"}, {}, "other/scripts/tool.py", false},
        {{}, {"test_*"}, "pkg/test_tool.py", false},
        {{}, {"test_*"}, "test_pkg/tool.py", true},
        {{}, {"build/*"}, "build/out.py", false},
        {{"*.py"}, {"*_old.py"}, "a/tool_old.py", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relativePath.toStdString());
        QStringList paths;
        // PassesSearchFileFilters reads the two global lists, so both are set anew for each case.
        // The paths list is needed for the call only and is not read here.
        FindInFilesIncludeFilters = ParseSearchEntries(c.include, paths);
        FindInFilesExcludeFilters = ParseSearchEntries(c.exclude, paths);
        EXPECT_EQ(PassesSearchFileFilters(c.relativePath), c.passes);
    }
    ResetSearchState();
}

TEST(SearchEntriesTest, APathLiesBelowARootOnlyAtAFolderBoundary)
{
    EXPECT_TRUE(IsPathAtOrBelow("/w/b", {"/w/b"}));
    EXPECT_TRUE(IsPathAtOrBelow("/w/b/c.py", {"/x", "/w/b"}));
    // A bare prefix test would accept /w/bc for /w/b, so a slash has to follow the root, and case
    // counts. The root / in the last check already ends in its slash, so asking for one more after
    // it would lose /w/x.py.
    EXPECT_FALSE(IsPathAtOrBelow("/w/bc", {"/w/b"}));
    EXPECT_FALSE(IsPathAtOrBelow("/w/B/c.py", {"/w/b"}));
    EXPECT_TRUE(IsPathAtOrBelow("/w/x.py", {"/"}));
}

// --- Hits in texts and files --------------------------------------------------

TEST(SearchTextTest, EachHitKeepsItsTrimmedLineAndTextOffset)
{
    // Offsets count from the start of the text, not of the line: the first line and its break take
    // 0 to 5, so the second starts at 6 and its hits are at 12 and 16. The empty line adds one
    // more break, which puts the last hit at 23. Trimming touches lineText only; the positions
    // still count the two leading blanks.
    const QString text = "first\n  two hit hit  \n\nhit";
    const QList<SearchMatch> hits = SearchTextForMatches("a.py", "Tab", text, QRegularExpression("hit"));
    ASSERT_EQ(hits.size(), 3);
    EXPECT_EQ(Positions(hits), (QList<int>{12, 16, 23}));
    EXPECT_EQ(hits[0].lineText, "two hit hit");
    EXPECT_EQ(hits[1].lineText, "two hit hit");
    EXPECT_EQ(hits[2].lineText, "hit");
    EXPECT_EQ(hits[0].fileName, "a.py");
    EXPECT_EQ(hits[0].displayName, "Tab");
    for (const SearchMatch& hit : hits)
        EXPECT_EQ(text.mid(hit.position, 3), "hit");
}

TEST(SearchTextTest, HitsStayInsideTheirLine)
{
    struct Case {
        QString pattern;
        QString text;
        QList<int> positions;
    };
    // A line behaves as a text of its own without its break. So ^, $ and \\A hold at each line, as
    // \\Ab finds the b at 3, and a pattern that could take a line break gets no hit from it: a\\sb
    // passes over the a and b on two lines and hits at 4, and [^a]+ finds nothing between the two
    // lines.
    const QList<Case> cases = {
        {"a\\sb", "a\nb a b", {4}},       {"\\s+", "x\n\ny z", {4}},
        {"^x", "x\n x\nx", {0, 5}},       {"x$", "x \nx\nx", {3, 5}},
        {"end(?!\\s)", "end \nend", {5}}, {"(?<!a)b", "ab\nb", {3}},
        {"\\Ab", "ab\nb", {3}},           {"[^a]+", "a\na", {}},
        {"(?:x|\\n)y", "x\nyxy", {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        EXPECT_EQ(Positions(SearchTextForMatches("f", "f", c.text, QRegularExpression(c.pattern))), c.positions);
    }
}

TEST(SearchFileTest, ReadsTextFilesAndSkipsBinaryHugeAndMissingOnes)
{
    QTemporaryDir dir;
    const QRegularExpression regex("hit");
    ASSERT_TRUE(te2test::WriteBytes(dir.filePath("crlf.txt"), "one\r\n hit\r\nhit"));
    // A CRLF counts as one character, as in an editor's text: the first line and its break take 0
    // to 3, the blank is 4 and the hit 5. Counted in bytes the hits would be at 6 and 11, and a
    // click on a result would select the wrong text.
    const QList<SearchMatch> hits = SearchFileForMatches(dir.filePath("crlf.txt"), regex);
    EXPECT_EQ(Positions(hits), (QList<int>{5, 9}));
    EXPECT_EQ(hits.value(0).fileName, "crlf.txt");
    EXPECT_EQ(hits.value(0).displayName, "crlf.txt");
    // A byte order mark is no character of the text.
    ASSERT_TRUE(te2test::WriteBytes(dir.filePath("bom.txt"), "\xEF\xBB\xBFhit\r\nhit"));
    EXPECT_EQ(Positions(SearchFileForMatches(dir.filePath("bom.txt"), regex)), (QList<int>{0, 4}));

    // The NUL is appended on its own because a QByteArray made from a string literal ends at the
    // first NUL. At offset 4 it lies in the probed part, so the file is skipped as a whole, the
    // hit before the NUL included.
    QByteArray binary = "hit\n";
    binary.append('\0');
    binary.append("hit\n");
    ASSERT_TRUE(te2test::WriteBytes(dir.filePath("binary.dat"), binary));
    EXPECT_TRUE(SearchFileForMatches(dir.filePath("binary.dat"), regex).isEmpty());

    // Only the start of a file, BinaryProbeSize bytes, decides whether it is binary. This NUL is
    // at offset BinaryProbeSize + 4, behind the hit line and the filling, so the file is still
    // read as text.
    QByteArray lateNul = QByteArray("hit\n") + QByteArray(BinaryProbeSize, 'x');
    lateNul.append('\0');
    ASSERT_TRUE(te2test::WriteBytes(dir.filePath("late.txt"), lateNul));
    EXPECT_EQ(SearchFileForMatches(dir.filePath("late.txt"), regex).size(), 1);

    // The hit line has four bytes, so with the filling the file is exactly MaxSearchFileSize long
    // and is still searched. The one byte added below takes it over the limit.
    QByteArray huge = QByteArray("hit\n") + QByteArray(int(MaxSearchFileSize) - 4, 'x');
    ASSERT_TRUE(te2test::WriteBytes(dir.filePath("limit.txt"), huge));
    EXPECT_EQ(SearchFileForMatches(dir.filePath("limit.txt"), regex).size(), 1);
    huge.append('x');
    ASSERT_TRUE(te2test::WriteBytes(dir.filePath("huge.txt"), huge));
    EXPECT_TRUE(SearchFileForMatches(dir.filePath("huge.txt"), regex).isEmpty());

    // A missing file and a folder both give an empty list, the same as a file without hits, so a
    // caller cannot tell them apart by the result.
    EXPECT_TRUE(SearchFileForMatches(dir.filePath("missing.txt"), regex).isEmpty());
    EXPECT_TRUE(SearchFileForMatches(dir.path(), regex).isEmpty());
}

// --- The window's search ------------------------------------------------------

class FindInFilesTest : public TolvaneEditorTest {
protected:
    // The root is canonical so that it is a prefix of the paths in the tree, also when the
    // temporary folder is reached through a link; Short relies on that.
    void SetUp() override
    {
        TolvaneEditorTest::SetUp();
        ResetSearchState();
        ASSERT_TRUE(dir.isValid());
        root = QFileInfo(dir.path()).canonicalFilePath();
    }
    void TearDown() override
    {
        ResetSearchState();
        TolvaneEditorTest::TearDown();
    }

    // The tree is looked up below the window, so MakeWindow has to run before this and before
    // Listing.
    SearchResultsTreeWidget* Results() const { return window->findChild<SearchResultsTreeWidget*>(); }

    // The results tree, one line per item: "R folder", " F file", "  M position".
    QStringList Listing() const
    {
        // The three loops follow the fixed levels of the tree: folder, file, hit. They read the
        // data roles and not the shown labels, so new wording of an item does not break the tests.
        QStringList lines;
        const SearchResultsTreeWidget* tree = Results();
        for (int r = 0; r < tree->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* rootItem = tree->topLevelItem(r);
            lines << "R " + Short(rootItem->data(0, SearchResultsTreeWidget::PathRole).toString());
            for (int f = 0; f < rootItem->childCount(); ++f) {
                const QTreeWidgetItem* fileItem = rootItem->child(f);
                lines << " F " + Short(fileItem->data(0, SearchResultsTreeWidget::PathRole).toString());
                for (int m = 0; m < fileItem->childCount(); ++m)
                    lines << "  M " + fileItem->child(m)->data(0, SearchResultsTreeWidget::PositionRole).toString();
            }
        }
        return lines;
    }

    // Cuts off the temporary folder, whose name changes from run to run, so that the expected
    // lists can be literals. The slash in the prefix spares a folder whose name only begins like
    // the root. A file inside the buffer folder fits no case and keeps its full path.
    QString Short(const QString& path) const
    {
        if (path == root)
            return ".";
        if (path.startsWith(root + "/"))
            return path.mid(root.size() + 1);
        if (path == GetInternalBufferDir())
            return "<buffers>";
        return path;
    }

    void Write(const QString& relativePath, const QByteArray& content)
    {
        ASSERT_TRUE(te2test::WriteBytes(root + "/" + relativePath, content));
    }

    // The entries go in as a user types them, with paths and patterns mixed in one list; Search
    // sorts them out.
    void Run(const QString& text, const QStringList& include = {}, const QStringList& exclude = {},
             bool useRegularExpression = false)
    {
        window->Search(text, include, exclude, true, false, useRegularExpression);
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(FindInFilesTest, WorkspaceFoldersAreListedPerFolderFilesBeforeSubFolders)
{
    MakeWindow();
    Write("ws/z.py", "hit\n");
    Write("ws/A.py", "no\nhit hit\n");
    Write("ws/sub/b.py", "hit");
    Write("ws/.hidden.py", "hit");
    Write("other/c.py", "x hit");
    // The folders keep this order, ws before other, and are not sorted by name. The hidden file
    // has a hit but is left out. In A.py the first line and its break take 0 to 2, so the hits are
    // at 3 and 7.
    WorkspaceFolders = {root + "/ws", root + "/other"};
    Run("hit");
    EXPECT_EQ(Listing(), (QStringList{"R ws", " F ws/A.py", "  M 3", "  M 7", " F ws/z.py", "  M 0", " F ws/sub/b.py",
                                      "  M 0", "R other", " F other/c.py", "  M 2"}));
}

TEST_F(FindInFilesTest, AnIncludedFileAloneIsSearchedFromItsEditor)
{
    MakeWindow();
    Write("ws/a.py", "hit\n");
    Write("ws/b.py", "hit\n");
    WorkspaceFolders = {root + "/ws"};
    AddEditor(0, "hit in a buffer");
    window->OpenFile(root + "/ws/b.py", false);
    CodeEditor* editor = window->GetCodeEditorByPath(root + "/ws/b.py", false);
    ASSERT_TRUE(editor);
    editor->setPlainText("unsaved\nhit");

    // An include path takes the place of the workspace folders and the buffers, so the hits in
    // a.py and in the buffer are not listed. The pattern *.py does not hold back a file that is
    // named itself. The hit is at 8 in the unsaved text, after seven letters and a break; on disk
    // it is at 0.
    Run("hit", {root + "/ws/b.py"}, {"*.py"});
    EXPECT_EQ(Listing(), (QStringList{"R ws", " F ws/b.py", "  M 8"}));
}

TEST_F(FindInFilesTest, BuffersComeFirstAsOneBatchUnlessAnIncludePatternIsGiven)
{
    MakeWindow();
    Write("ws/a.py", "hit\n");
    Write("ws/a.mel", "hit\n");
    WorkspaceFolders = {root + "/ws"};
    CodeEditor* first = AddEditor(0, "hit");
    CodeEditor* second = AddEditor(1, "x hit");
    ASSERT_TRUE(first && second);

    Run("hit");
    // The fixture names both buffers alike, so their hits share one file item.
    const QString buffer = GetInternalBufferDir() + "/" + QFileInfo(first->GetFilePath()).fileName();
    // The hit at 0 is from the first buffer and the one at 2 from the second.
    EXPECT_EQ(Listing(), (QStringList{"R <buffers>", " F " + buffer, "  M 0", "  M 2", "R ws", " F ws/a.mel", "  M 0",
                                      " F ws/a.py", "  M 0"}));

    Run("hit", {"*.py"});
    EXPECT_EQ(Listing(), (QStringList{"R ws", " F ws/a.py", "  M 0"}));
}

TEST_F(FindInFilesTest, AnExcludedFolderSparesItsLongerNamedSibling)
{
    MakeWindow();
    Write("ws/b/x.py", "hit");
    Write("ws/b/deep/y.py", "hit");
    Write("ws/bc/z.py", "hit");
    WorkspaceFolders = {root + "/ws"};
    // The entry exists on disk, so it lands among the exclude paths and not among the wildcards.
    // It takes out what lies below it at any depth, here x.py and deep/y.py.
    Run("hit", {}, {root + "/ws/b"});
    EXPECT_EQ(Listing(), (QStringList{"R ws", " F ws/bc/z.py", "  M 0"}));
    EXPECT_EQ(FindInFilesExcludePaths, QStringList{root + "/ws/b"});
}

TEST_F(FindInFilesTest, OpenFilesAreSearchedWithTheirUnsavedTextAndBinariesSkipped)
{
    MakeWindow();
    Write("ws/open.py", "hit on disk\n");
    QByteArray binary("hit");
    binary.append('\0');
    Write("ws/data.bin", binary);
    WorkspaceFolders = {root + "/ws"};
    window->OpenFile(root + "/ws/open.py", false);
    CodeEditor* editor = window->GetCodeEditorByPath(root + "/ws/open.py", false);
    ASSERT_TRUE(editor);
    // The editor's text wins over the file: six letters and two breaks take 0 to 7, two blanks
    // follow, and the hit is at 10. From disk it would be at 0.
    editor->setPlainText("edited\n\n  hit");
    Run("hit");
    EXPECT_EQ(Listing(), (QStringList{"R ws", " F ws/open.py", "  M 10"}));
}

TEST_F(FindInFilesTest, AnInvalidExpressionIsReportedAndNothingIsWalked)
{
    MakeWindow();
    Write("ws/a.py", "hit(");
    WorkspaceFolders = {root + "/ws"};
    // A search that works comes first, so there are results and an expression to lose. The failed
    // one must leave both as they were, or the tree would no longer belong to FindInFilesRegex.
    Run("hit");
    const QStringList before = Listing();
    ASSERT_FALSE(before.isEmpty());
    te2test::TakeMessages();

    Run("hit(", {}, {}, true);
    EXPECT_NE(te2test::LastError().find("Invalid regular expression: missing closing parenthesis"), std::string::npos)
        << te2test::LastError();
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(FindInFilesRegex.pattern(), "hit");

    // An empty text leaves the old results alone as well; taken as an expression it would match
    // everywhere.
    Run("");
    EXPECT_EQ(Listing(), before);
}

TEST_F(FindInFilesTest, AnEditedFileReplacesOnlyItsOwnHits)
{
    MakeWindow();
    Write("ws/a.py", "hit\n");
    Write("ws/b.py", "hit hit\n");
    Write("ws/c.mel", "hit\n");
    WorkspaceFolders = {root + "/ws"};
    window->OpenFile(root + "/ws/b.py", false);
    window->OpenFile(root + "/ws/c.mel", false);
    Run("hit", {"*.py"});
    ASSERT_EQ(Listing(), (QStringList{"R ws", " F ws/a.py", "  M 0", " F ws/b.py", "  M 0", "  M 4"}));

    // The new text comes as an argument and is searched with the expression and filters of the
    // last Run. The hits of b.py at 0 and 4 give way to the one at 2, behind x and a break.
    window->UpdateSearch(root + "/ws/b.py", "x\nhit");
    EXPECT_EQ(Listing(), (QStringList{"R ws", " F ws/a.py", "  M 0", " F ws/b.py", "  M 2"}));
    // Outside the include pattern: not part of the search.
    window->UpdateSearch(root + "/ws/c.mel", "hit");
    EXPECT_EQ(Listing(), (QStringList{"R ws", " F ws/a.py", "  M 0", " F ws/b.py", "  M 2"}));
    // With its last hit a file loses its own item too, so no empty file stays in the tree.
    window->UpdateSearch(root + "/ws/b.py", "gone");
    EXPECT_EQ(Listing(), (QStringList{"R ws", " F ws/a.py", "  M 0"}));
}

TEST_F(FindInFilesTest, AnEditedFileOfAnIncludedFolderOutsideTheWorkspaceIsSearchedAgain)
{
    MakeWindow();
    Write("ws/w.py", "hit\n");
    Write("lib/a.py", "hit\n");
    Write("lib/sub/b.py", "no\n");
    Write("single.py", "hit\n");
    Write("near.py", "no\n");
    WorkspaceFolders = {root + "/ws"};
    for (const char* name : {"lib/sub/b.py", "single.py", "near.py", "ws/w.py"})
        window->OpenFile(root + "/" + name, false);
    // The include paths are listed in the order given, and a file named itself goes under its
    // parent folder, here the root. lib/sub/b.py has no hit yet and therefore no item.
    Run("hit", {root + "/single.py", root + "/lib"});
    ASSERT_EQ(Listing(), (QStringList{"R .", " F single.py", "  M 0", "R lib", " F lib/a.py", "  M 0"}));

    // The first hit of b.py makes a new item under lib, the include path it lies below. In
    // single.py the break put in front moves the hit from 0 to 1.
    window->UpdateSearch(root + "/lib/sub/b.py", "x hit");
    window->UpdateSearch(root + "/single.py", "\nhit");
    // Beside the included file, and in the workspace: not searched.
    window->UpdateSearch(root + "/near.py", "hit");
    window->UpdateSearch(root + "/ws/w.py", "hit");
    EXPECT_EQ(Listing(), (QStringList{"R .", " F single.py", "  M 1", "R lib", " F lib/a.py", "  M 0",
                                      " F lib/sub/b.py", "  M 2"}));
}
