// The go-to popup shown offscreen and driven by real keys: line mode, the
// symbols of a real parser, the files of real folders, and the tab switcher.
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "language/MelParser.h"
#include "mainwindow/GoToWidget.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "support/TestFiles.h"

namespace {

// Runs one popup per test against global state: the fixture copies Settings and WorkspaceFolders
// aside, clears the folders and builds a popup with no parent. Tests call Open for a mode, drive
// the filter through Type and Key, and read the outcome from Rows, Selected, the help label or a
// signal spy. What a test puts into the globals has to be in place before Open, since opening
// fills the list from them. The popup is one object for the whole test, so several tests reopen it
// to see what an earlier opening leaves behind.
class GoToWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both globals are copied before the lines below change them, and a test may then alter
        // them freely.
        savedSettings = Settings;
        savedFolders = WorkspaceFolders;
        WorkspaceFolders.clear();
        BuildDefaultColors();
        RegisterEmbeddedResources();
        popup = std::make_unique<GoToWidget>(nullptr);
    }
    // The popup goes first, so that no widget is left alive when the globals it worked with change
    // back.
    void TearDown() override
    {
        popup.reset();
        WorkspaceFolders = savedFolders;
        Settings = savedSettings;
    }

    // The children are found by type, and findChild returns the first match. A second line edit,
    // list or label inside the popup could make these helpers return the wrong one.
    QLineEdit* Filter() const { return popup->findChild<QLineEdit*>(); }
    QListView* List() const { return popup->findChild<QListView*>(); }
    QLabel* Help() const { return popup->findChild<QLabel*>(); }

    void Open(GoToFilterType type, BaseParser* parser = nullptr, int lines = 10, const QList<EditorTabInfo>& tabs = {},
              bool backwards = false)
    {
        // 42 and 7 are arbitrary but distinct: they stand for the cursor and scroll state to go
        // back to, and the Escape check in line mode expects them in this order in the Cancelled
        // signal.
        popup->Show(type, parser, lines, 42, 7, tabs, backwards);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(popup->isVisible());
    }
    // Types into the filter as the user does.
    void Type(const QString& text) { QTest::keyClicks(Filter(), text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to whichever child has the focus, as real typing would, and to the popup itself
        // when none has it.
        QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup.get(), key, modifiers);
    }

    // The rows as listed: their plain text, in the list's order.
    QStringList Rows() const
    {
        QStringList rows;
        // The view's own model is read, so the rows come filtered and sorted as the user sees
        // them, not in the order they were collected.
        const QAbstractItemModel* model = List()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data(GoToWidget::PlainTextRole).toString();
        return rows;
    }
    QString Selected() const
    {
        const QModelIndexList selected = List()->selectionModel()->selectedIndexes();
        // A null string means that no row, or more than one, is selected. Tests check for "nothing
        // chosen" with isNull.
        return selected.size() == 1 ? selected.first().data(GoToWidget::PlainTextRole).toString() : QString();
    }

    std::unique_ptr<GoToWidget> popup;

private:
    SettingsRecord savedSettings;
    QStringList savedFolders;
};

// Whether the row of the list shows the icon of the resource.
bool ShowsIcon(const QModelIndex& row, const char* icon)
{
    // Icons have no name to compare, so both are rendered at 16 pixels and compared as images. The
    // null check matters: a misspelt resource would give a null image, which equals the null image
    // of a row without an icon.
    const QImage expected = QIcon(QStringLiteral(":/te2_icons/") + QLatin1String(icon)).pixmap(16).toImage();
    return !expected.isNull() && row.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage() == expected;
}

// The path is always "/scripts/" plus the name, which is what the switcher tests expect back from
// CodeEditorRequested. No file is created for it.
EditorTabInfo Tab(const char* name, int language = LanguageMel)
{
    EditorTabInfo tab;
    tab.language = language;
    tab.name = QLatin1String(name);
    tab.path = QStringLiteral("/scripts/") + tab.name;
    return tab;
}

} // namespace

TEST_F(GoToWidgetTest, LineModeTellsTheRangeAndMovesTheEditorAtOnce)
{
    // The spies are connected before the popup opens, so a signal sent during opening would be
    // counted too.
    QSignalSpy seek(popup.get(), &GoToWidget::SeekLineNumberRequested);
    QSignalSpy cancelled(popup.get(), &GoToWidget::Cancelled);
    Open(GoToFilterLine);
    EXPECT_EQ(Filter()->text(), QStringLiteral(":"));
    EXPECT_TRUE(List()->isHidden());
    EXPECT_TRUE(Help()->isVisible());
    EXPECT_EQ(Help()->text(), QStringLiteral("Type a line between 1 and 10 to navigate to"));

    // ":1" moves to line 1 on the way; ":12" lies beyond the text.
    Type(QStringLiteral("12"));
    EXPECT_EQ(Help()->text(), QStringLiteral("Type a line between 1 and 10 to navigate to"));
    // Only "1" was a valid line on the way to "12", hence one signal for two keys.
    EXPECT_EQ(seek.count(), 1);
    // Clearing also removes the leading colon, so the next text types it again. Neither the empty
    // filter nor ":" alone moves the editor: the count goes from 1 to just 2 with the digit.
    Filter()->clear();
    Type(QStringLiteral(":5"));
    EXPECT_EQ(Help()->text(), QStringLiteral("Go to line 5"));
    ASSERT_EQ(seek.count(), 2);
    EXPECT_EQ(seek.last().first().toInt(), 5);

    // Escape puts cursor and scroll back.
    Key(Qt::Key_Escape);
    ASSERT_EQ(cancelled.count(), 1);
    EXPECT_EQ(cancelled.first(), (QList<QVariant>{42, 7}));
    EXPECT_FALSE(popup->isVisible());

    // Return goes to the line and closes.
    Open(GoToFilterLine);
    Type(QStringLiteral("3"));
    Key(Qt::Key_Return);
    EXPECT_EQ(seek.last().first().toInt(), 3);
    // Two signals came from the first opening; the digit adds the third and Return the fourth.
    EXPECT_EQ(seek.count(), 4); // typed, then applied
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(GoToWidgetTest, SymbolsFilterInAnyCaseAndPreferTheExactCaseStart)
{
    MelParser parser;
    // "ma" occurs in three of the procedure names: at the start of Matrix and makeCube, in
    // different case, and inside remap. zebra never matches, and $mask would match if variables
    // were listed.
    parser.Parse(QStringLiteral("global proc Matrix() {}\n"
                                "proc remap() {}\n"
                                "global proc makeCube() {}\n"
                                "global string $mask;\n"
                                "proc zebra() {}\n"),
                 QStringLiteral("/scripts/a.mel"));
    QSignalSpy seek(popup.get(), &GoToWidget::SeekPositionRequested);
    Open(GoToFilterSymbol, &parser);
    // "@" alone: every place to go, in the script's order; the variable is
    // no such place.
    EXPECT_EQ(Rows(), (QStringList{"Matrix", "remap", "makeCube", "zebra"}));
    EXPECT_TRUE(ShowsIcon(List()->model()->index(0, 0), "mel_global_proc.png"));
    EXPECT_TRUE(ShowsIcon(List()->model()->index(1, 0), "mel_proc.png"));
    EXPECT_TRUE(Selected().isNull());

    Type(QStringLiteral("ma"));
    // remap stands second in the script but last here, because it holds "ma" only in the middle.
    EXPECT_EQ(Rows(), (QStringList{"Matrix", "makeCube", "remap"}));
    // The selection need not be the first row: Matrix is listed above, but only makeCube starts
    // with "ma" in the case typed.
    EXPECT_EQ(Selected(), QStringLiteral("makeCube"));
    // The editor shows the symbol while the user looks.
    ASSERT_GE(seek.count(), 1);
    // makeCube is the third symbol of the script and $mask comes after it, so index 2 is right
    // whether or not the parser counts variables.
    const int makeCube = parser.GetSymbols().at(2).position;
    EXPECT_EQ(seek.last(), (QList<QVariant>{makeCube, true}));

    // Two Backspaces take off "ma" and leave the "@" that keeps the popup in symbol mode.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type(QStringLiteral("Ma"));
    EXPECT_EQ(Selected(), QStringLiteral("Matrix"));
    // "Ma" becomes "M" and then "Map", which only remap contains when case is ignored.
    Key(Qt::Key_Backspace);
    Type(QStringLiteral("ap"));
    // No row starts with it: the first row.
    EXPECT_EQ(Selected(), QStringLiteral("remap"));
    // With a single row left, Down has nowhere else to go and must keep it selected.
    Key(Qt::Key_Down);
    EXPECT_EQ(Selected(), QStringLiteral("remap"));

    // Typing has already sent positions, so the spy is emptied to count the one from Return alone.
    seek.clear();
    Key(Qt::Key_Return);
    ASSERT_EQ(seek.count(), 1);
    EXPECT_EQ(seek.first(), (QList<QVariant>{parser.GetSymbols().at(1).position, true}));
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(GoToWidgetTest, FilesAreFoundByNameFolderOrPathAndShownAsWritten)
{
    QTemporaryDir workspace;
    ASSERT_TRUE(workspace.isValid());
    // A subfolder with a fixed name is the workspace, because rows begin their path with the
    // folder's name and that of a temporary directory is random.
    const QString root = workspace.path() + QStringLiteral("/project");
    for (const char* file :
         {"tools/rig.mel", "tools/a&b.py", "fonts/small.txt", "ui/<b>bold.py", "cache/x.pyc", "main.py"})
        ASSERT_TRUE(te2test::WriteBytes(root + QLatin1Char('/') + QLatin1String(file)));
    WorkspaceFolders = {root};
    QSignalSpy open(popup.get(), &GoToWidget::OpenFileRequested);

    Open(GoToFilterFile);
    EXPECT_EQ(Rows().size(), 5); // the compiled file is hidden
    EXPECT_FALSE(Rows().join(QLatin1Char(' ')).contains(QStringLiteral("x.pyc")));

    struct Case {
        const char* typed;
        QStringList rows;
    };
    // "TOOLS/" matches across the folder separator in any case, and its two hits come sorted by
    // name. "font" must find only the file in the fonts folder, and "color" nothing: the displayed
    // text is HTML, and words of markup must not count as part of a name or path.
    const Case cases[] = {
        {"rig", {"rig.mel project/tools/rig.mel"}},
        {"TOOLS/", {"a&b.py project/tools/a&b.py", "rig.mel project/tools/rig.mel"}},
        {"a&b", {"a&b.py project/tools/a&b.py"}},
        {"font", {"small.txt project/fonts/small.txt"}},
        {"<b>", {"<b>bold.py project/ui/<b>bold.py"}},
        {"color", {}},
    };
    for (const Case& c : cases) {
        // The filter is emptied between cases, otherwise the typed texts would add up. File mode
        // needs no leading character, unlike ":" for lines.
        Filter()->clear();
        Type(QLatin1String(c.typed));
        EXPECT_EQ(Rows(), c.rows) << c.typed;
    }
    Filter()->clear();
    Type(QStringLiteral("tools"));
    // "tools" matches both files of that folder, sorted by name: a&b.py is row 0 and rig.mel row
    // 1.
    EXPECT_TRUE(ShowsIcon(List()->model()->index(0, 0), "python_icon.png"));
    EXPECT_TRUE(ShowsIcon(List()->model()->index(1, 0), "mel_icon.png"));
    Filter()->clear();
    Type(QStringLiteral("small"));
    EXPECT_TRUE(ShowsIcon(List()->model()->index(0, 0), "text_icon.png"));

    // Rows show their names as written, not as markup.
    Filter()->clear();
    Type(QStringLiteral("bold"));
    ASSERT_EQ(Rows().size(), 1);
    QTextDocument shown;
    // data() without a role gives the HTML that the list draws. Rendering it and reading it back
    // as plain text shows what the user sees; an unescaped "<b>" would be taken as a tag and
    // vanish.
    shown.setHtml(List()->model()->index(0, 0).data().toString());
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("<b>bold.py project/ui/<b>bold.py"));

    Key(Qt::Key_Return);
    ASSERT_EQ(open.count(), 1);
    // The signal carries the full path on disk, not the shortened one shown in the row.
    EXPECT_EQ(open.first().first().toString(), root + QStringLiteral("/ui/<b>bold.py"));
}

TEST_F(GoToWidgetTest, TheFileListIsBuiltOnceUntilTheWorkspaceChanges)
{
    QTemporaryDir workspace;
    ASSERT_TRUE(te2test::WriteBytes(workspace.path() + QStringLiteral("/one.mel")));
    WorkspaceFolders = {workspace.path()};
    Open(GoToFilterFile);
    EXPECT_EQ(Rows().size(), 1);
    // The second file appears after the list was built, so reopening still shows one row. Only
    // InvalidateFileList makes the next opening read the folders again.
    ASSERT_TRUE(te2test::WriteBytes(workspace.path() + QStringLiteral("/two.mel")));
    Key(Qt::Key_Escape);
    Open(GoToFilterFile);
    EXPECT_EQ(Rows().size(), 1);
    Key(Qt::Key_Escape);
    popup->InvalidateFileList();
    Open(GoToFilterFile);
    EXPECT_EQ(Rows().size(), 2);

    // With compiled files shown they are listed too.
    ASSERT_TRUE(te2test::WriteBytes(workspace.path() + QStringLiteral("/three.pyc")));
    // The setting is changed before the list is invalidated and rebuilt; TearDown puts it back.
    Settings.pythonHideCompiledFiles = false;
    Key(Qt::Key_Escape);
    popup->InvalidateFileList();
    Open(GoToFilterFile);
    EXPECT_EQ(Rows().size(), 3);
}

TEST_F(GoToWidgetTest, WithoutWorkspaceFoldersThereIsNoFileList)
{
    // SetUp emptied WorkspaceFolders, which is the whole precondition of this test.
    Open(GoToFilterFile);
    EXPECT_TRUE(List()->isHidden());
    EXPECT_EQ(Help()->text(), QStringLiteral("No workspace folders found"));
    QSignalSpy open(popup.get(), &GoToWidget::OpenFileRequested);
    Key(Qt::Key_Return);
    EXPECT_EQ(open.count(), 0);
}

TEST_F(GoToWidgetTest, TheSwitcherStartsOnThePreviousTabAndOpensTheChosenOneWhenCtrlIsReleased)
{
    const QList<EditorTabInfo> tabs = {Tab("third.mel"), Tab("second.py", LanguagePython), Tab("first.txt", 0)};
    struct Case {
        bool backwards;
        QList<Qt::Key> keys; // pressed with Ctrl held
        const char* opened;
    };
    // Rows count 0 to 2. Going forwards the selection starts on row 1, backwards on the last row;
    // Tab and Down add one, Backtab and Up take one off, both wrapping round. So two Tabs go 1, 2,
    // 0 and open third.mel, while Down, Up, Up goes 1, 2, 1, 0.
    const Case cases[] = {
        {false, {}, "second.py"},
        {false, {Qt::Key_Tab}, "first.txt"},
        {false, {Qt::Key_Tab, Qt::Key_Tab}, "third.mel"},
        {false, {Qt::Key_Backtab}, "third.mel"},
        {true, {}, "first.txt"},
        {true, {Qt::Key_Backtab}, "second.py"},
        {false, {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}, "third.mel"},
    };
    for (const Case& c : cases) {
        // A new spy per case starts its count at zero, though the popup is shared by all cases.
        QSignalSpy requested(popup.get(), &GoToWidget::CodeEditorRequested);
        Open(GoToFilterUsedEditor, nullptr, 10, tabs, c.backwards);
        EXPECT_TRUE(Filter()->isHidden());
        EXPECT_EQ(Rows(), (QStringList{"third.mel", "second.py", "first.txt"}));
        // Ctrl stays down between the keys: only the keys' own events.
        for (Qt::Key key : c.keys) {
            // Qt reports Shift+Tab as Key_Backtab, so Shift belongs to its modifiers.
            const Qt::KeyboardModifiers held =
                key == Qt::Key_Backtab ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
            // QTest::keyClick with a Ctrl modifier would also send a press and a release of Ctrl
            // itself, and that release would close the switcher after the first key.
            QKeyEvent press(QEvent::KeyPress, key, held);
            QKeyEvent release(QEvent::KeyRelease, key, held);
            QCoreApplication::sendEvent(popup->focusWidget(), &press);
            QCoreApplication::sendEvent(popup->focusWidget(), &release);
        }
        // Moving through the rows must not open anything yet; the release of Ctrl below does.
        EXPECT_EQ(requested.count(), 0);
        QTest::keyRelease(popup->focusWidget(), Qt::Key_Control);
        ASSERT_EQ(requested.count(), 1) << c.opened;
        EXPECT_EQ(requested.first().first().toString(), QStringLiteral("/scripts/") + QLatin1String(c.opened));
        EXPECT_FALSE(popup->isVisible());
    }
}

TEST_F(GoToWidgetTest, TheSwitcherOfOneTabChoosesItAndKeepsRecentOrderAfterAFileSearch)
{
    QTemporaryDir workspace;
    ASSERT_TRUE(te2test::WriteBytes(workspace.path() + QStringLiteral("/b.mel")));
    ASSERT_TRUE(te2test::WriteBytes(workspace.path() + QStringLiteral("/a.mel")));
    WorkspaceFolders = {workspace.path()};
    // A filtered file search leaves the proxy sorted by name.
    Open(GoToFilterFile);
    Type(QStringLiteral(".mel"));
    Key(Qt::Key_Escape);

    QSignalSpy requested(popup.get(), &GoToWidget::CodeEditorRequested);
    // Sorted by name these would be alpha, mid, zeta, so the expected rows show that the sorting
    // of the file search is gone.
    Open(GoToFilterUsedEditor, nullptr, 10, {Tab("zeta.mel"), Tab("alpha.mel"), Tab("mid.mel")});
    EXPECT_EQ(Rows(), (QStringList{"zeta.mel", "alpha.mel", "mid.mel"}));
    EXPECT_EQ(Selected(), QStringLiteral("alpha.mel"));
    Key(Qt::Key_Escape);

    // There is no second row to start on, so the selection falls on the only one. Escape above
    // sent no request, which leaves the count of 1 to Return.
    Open(GoToFilterUsedEditor, nullptr, 10, {Tab("only.mel")});
    EXPECT_EQ(Selected(), QStringLiteral("only.mel"));
    Key(Qt::Key_Return);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().first().toString(), QStringLiteral("/scripts/only.mel"));
}

TEST_F(GoToWidgetTest, ThePopupIsAFixedWidthPopupInThePanelColours)
{
    EXPECT_TRUE(popup->windowFlags() & Qt::Popup);
    EXPECT_EQ(popup->minimumWidth(), 400);
    EXPECT_EQ(popup->maximumWidth(), 400);
    EXPECT_EQ(popup->palette().color(QPalette::Inactive, QPalette::Window), QColor(38, 38, 38));
    EXPECT_EQ(List()->palette().color(QPalette::Active, QPalette::Highlight), QColor(54, 54, 54));
    EXPECT_EQ(List()->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(54, 54, 54));
    EXPECT_EQ(List()->palette().color(QPalette::Active, QPalette::Base), QColor(38, 38, 38));

    // At most twelve rows set the height.
    const QList<EditorTabInfo> many(20, Tab("tab.mel"));
    Open(GoToFilterUsedEditor, nullptr, 10, many);
    const int row = List()->sizeHintForRow(0);
    EXPECT_GT(row, 0);
    // Twelve rows plus 6 pixels above and below: rows of 20 pixels would give 6 + 240 + 6 = 252,
    // unless the popup's minimum height is larger.
    EXPECT_EQ(popup->height(), qMax(popup->minimumHeight(), 6 + 12 * row + 6));
    EXPECT_GE(List()->height(), 12 * row);
}

TEST_F(GoToWidgetTest, NothingIsChosenUntilTheUserMoves)
{
    QTemporaryDir workspace;
    for (const char* name : {"/a.mel", "/b.mel", "/c.mel"})
        ASSERT_TRUE(te2test::WriteBytes(workspace.path() + QLatin1String(name)));
    WorkspaceFolders = {workspace.path()};
    QSignalSpy open(popup.get(), &GoToWidget::OpenFileRequested);
    // The second round runs after rows were chosen in the first, so it shows that reopening drops
    // the old selection.
    for (bool firstTime : {true, false}) {
        Open(GoToFilterFile);
        EXPECT_TRUE(Selected().isNull()) << firstTime;
        // Return on nothing chosen opens nothing; Down takes the first row.
        Key(Qt::Key_Return);
        EXPECT_EQ(open.count(), 0);
        Open(GoToFilterFile);
        Key(Qt::Key_Down);
        EXPECT_EQ(Selected(), Rows().value(0)) << firstTime;
        // Up from the first row wraps to the last, which is index 2 of the three files.
        Key(Qt::Key_Up);
        EXPECT_EQ(Selected(), Rows().value(2)) << firstTime;
        Key(Qt::Key_Escape);
    }
}

TEST_F(GoToWidgetTest, FilteringFollowsTheRowsOfEachOpening)
{
    MelParser first;
    first.Parse(QStringLiteral("global proc makeRig() {}\nproc helper() {}\n"), QStringLiteral("/scripts/a.mel"));
    MelParser second;
    second.Parse(QStringLiteral("proc other() {}\nglobal proc makeCurve() {}\nproc makeLoop() {}\n"),
                 QStringLiteral("/scripts/b.mel"));
    QTemporaryDir workspace;
    ASSERT_TRUE(te2test::WriteBytes(workspace.path() + QStringLiteral("/makeFile.mel")));
    WorkspaceFolders = {workspace.path()};

    struct Case {
        GoToFilterType type;
        BaseParser* parser;
        QStringList rows; // after typing "make"
    };
    // The same popup serves all cases. The first parser returns at the end, after another parser
    // and a file list, to show that filtering keeps no rows of an earlier opening.
    const Case cases[] = {
        {GoToFilterSymbol, &first, {"makeRig"}},
        {GoToFilterSymbol, &second, {"makeCurve", "makeLoop"}},
        {GoToFilterFile, nullptr, {"makeFile.mel " + QDir(workspace.path()).dirName() + "/makeFile.mel"}},
        {GoToFilterSymbol, &first, {"makeRig"}},
    };
    for (const Case& c : cases) {
        Open(c.type, c.parser);
        Type(QStringLiteral("make"));
        EXPECT_EQ(Rows(), c.rows);
        Key(Qt::Key_Escape);
    }
}
