// The workspace section on real workspace files: which file a start opens,
// what loading keeps and refuses, when the file is written (only after the
// user changed the folder list), the title, and the header's buttons.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "config/UserDirectories.h"
#include "config/WholeWrite.h"
#include "mainwindow/widgets/FlatButton.h"
#include "panels/WorkspaceFile.h"
#include "panels/WorkspaceTreeWidget.h"
#include "panels/WorkspaceView.h"
#include "support/HostMessages.h"
#include "te2host/StandIn.h"
#include "workspace_support.h"

using namespace te2test;

namespace {

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here;
// the test of a missing saved file therefore checks existence separately.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT ends only this helper: when the open fails the test is marked failed, but its body
// goes on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    // QFile::open creates no directories, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Comparisons with this are byte for byte, so a file naming the same folders in another order or
// layout does not pass.
QByteArray Workspace(const QStringList& folders) { return WorkspaceFile::Encode(folders); }

QString TitleMarkup(const WorkspaceView& view) { return view.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(); }

// The label holds rich text, so it is parsed back to what a user reads. A name with angle brackets
// and an ampersand comes back whole only if the view escaped it; unescaped, the bracketed part
// would be taken for a tag and vanish.
QString ShownTitle(const WorkspaceView& view)
{
    QTextDocument document;
    document.setHtml(TitleMarkup(view));
    return document.toPlainText();
}

// The comparison is case-sensitive, so the view has to write the tag in capitals and put it at the
// very start of the markup.
bool TitleIsBold(const WorkspaceView& view) { return TitleMarkup(view).startsWith(QLatin1String("<STRONG>")); }

class WorkspaceViewTest : public WorkspaceTest {
protected:
    std::unique_ptr<WorkspaceView> MakeView() { return std::make_unique<WorkspaceView>(&bindings, nullptr); }
    static QString UserScripts() { return QDir::cleanPath(QString::fromStdString(te2host::ScriptDir())); }
    // Every view from MakeView points at this object. As a fixture member it outlives the views,
    // which are locals of the test bodies.
    KeyBindings bindings;
};

// ---- Which file a start opens ---------------------------------------------

TEST_F(WorkspaceViewTest, AFirstStartListsTheUserScriptFolderAndWritesTheDefaultWorkspace)
{
    // Nothing is loaded or saved by hand here: the folder list, the remembered path and the
    // written file all come from constructing the view.
    auto view = MakeView();
    const QString file = DefaultWorkspaceFilePath();
    EXPECT_EQ(view->Tree()->WorkspaceFolderPaths(), QStringList{UserScripts()});
    EXPECT_EQ(Settings.workspacePath, file);
    EXPECT_EQ(ReadAll(file), Workspace({UserScripts()}));
    EXPECT_TRUE(ErrorMessages().empty());
}

TEST_F(WorkspaceViewTest, AStartOpensTheSavedOrTheDefaultWorkspace)
{
    Make(QStringLiteral("a/"));
    Make(QStringLiteral("b/"));
    const QString other = Path(QStringLiteral("mine.te2-workspace"));
    const QString missing = Path(QStringLiteral("gone.te2-workspace"));
    const struct {
        const char* name;
        QString saved; // "workspacePath"
        bool defaultExists; // holding folder b
        QStringList folders;
        int errors;
    } cases[] = {
        {"a saved file", other, true, {Path("a")}, 0},
        {"the default, nothing saved", QString(), true, {Path("b")}, 0},
        {"the default, saved", DefaultWorkspaceFilePath(), true, {Path("b")}, 0},
        {"a missing saved file", missing, true, {}, 1},
    };
    for (const auto& c : cases) {
        // The rows share one fixture, so each puts both files back first; the last step of a row,
        // or an earlier start, must not decide what the next one finds.
        QFile::remove(DefaultWorkspaceFilePath());
        WriteAll(other, Workspace({Path("a")}));
        if (c.defaultExists)
            WriteAll(DefaultWorkspaceFilePath(), Workspace({Path("b")}));
        // Taken before the view exists, so that a start which rewrites the default file shows up
        // as a difference.
        const QByteArray defaultBytes = ReadAll(DefaultWorkspaceFilePath());
        // The view picks its file while it is constructed, so the saved path has to be in place
        // before MakeView.
        Settings.workspacePath = c.saved;
        TakeMessages();
        auto view = MakeView();
        EXPECT_EQ(view->Tree()->WorkspaceFolderPaths(), c.folders) << c.name;
        EXPECT_EQ(static_cast<int>(ErrorMessages().size()), c.errors) << c.name;
        EXPECT_EQ(ReadAll(other), Workspace({Path("a")})) << c.name << ": a load writes nothing";
        EXPECT_EQ(ReadAll(DefaultWorkspaceFilePath()), defaultBytes) << c.name;
        // A missing saved file does not fall back to the default: though the default lists folder
        // b, the tree stays empty, one error is reported and the saved path is kept. Nothing is
        // created at that path until a folder is added.
        if (c.errors) {
            EXPECT_EQ(LastError(), Prefixed("Failed to open workspace file: " + missing));
            EXPECT_EQ(Settings.workspacePath, missing);
            EXPECT_FALSE(QFileInfo::exists(missing));
            view->AddFolderToWorkspace(Path("a"));
            EXPECT_EQ(ReadAll(missing), Workspace({Path("a")})) << "the first folder added makes the file";
        }
    }
}

// ---- Loading --------------------------------------------------------------

TEST_F(WorkspaceViewTest, DuplicateAndNumericFoldersLoadOnceAndGoAtTheNextWrite)
{
    Make(QStringLiteral("a/"));
    Make(QStringLiteral("b/"));
    const QString file = Path(QStringLiteral("w.te2-workspace"));
    // Three entries, of which one survives: the first "a" is kept, the number 7 is no path, and
    // the second "a" is a repeat.
    const QByteArray bytes = "{\"folders\": [\"" + Path("a").toUtf8() + "\", 7, \"" + Path("a").toUtf8() + "\"]}";
    WriteAll(file, bytes);
    auto view = MakeView();
    view->LoadWorkspace(file);
    EXPECT_EQ(view->Tree()->WorkspaceFolderPaths(), QStringList{Path("a")});
    // The shared list is read without going through the view, so a load has to update it along
    // with the tree.
    EXPECT_EQ(WorkspaceFolders, QStringList{Path("a")});
    view->SaveWorkspace();
    EXPECT_EQ(ReadAll(file), bytes) << "Save State writes nothing the user did not change";
    // A real change writes the list as loaded plus the new folder, which is when the 7 and the
    // repeated "a" leave the file.
    view->AddFolderToWorkspace(Path("b"));
    EXPECT_EQ(ReadAll(file), Workspace({Path("a"), Path("b")}));
}

TEST_F(WorkspaceViewTest, AMissingFolderSurvivesSaveStateAndGoesAtTheUsersNextChange)
{
    Make(QStringLiteral("a/"));
    Make(QStringLiteral("b/"));
    const QString file = Path(QStringLiteral("w.te2-workspace"));
    // The folder "offline" is never made on disk, so the file names two folders while the tree can
    // show just one.
    WriteAll(file, Workspace({Path("a"), Path("offline")}));
    auto view = MakeView();
    view->LoadWorkspace(file);
    EXPECT_EQ(view->Tree()->WorkspaceFolderPaths(), QStringList{Path("a")});
    // Neither a refresh nor a save counts as a change by the user. If either wrote the shown list,
    // a folder that is only away for a while would be lost from the file.
    view->Refresh();
    view->SaveWorkspace();
    EXPECT_EQ(ReadAll(file), Workspace({Path("a"), Path("offline")}));
    view->AddFolderToWorkspace(Path("b"));
    EXPECT_EQ(ReadAll(file), Workspace({Path("a"), Path("b")}));
}

TEST_F(WorkspaceViewTest, AFileThatIsNoWorkspaceKeepsTheCurrentOneAndItsOwnBytes)
{
    Make(QStringLiteral("a/"));
    const QString good = Path(QStringLiteral("good.te2-workspace"));
    const QString bad = Path(QStringLiteral("notes.txt"));
    WriteAll(good, Workspace({Path("a")}));
    WriteAll(bad, "these are notes, not a workspace");
    auto view = MakeView();
    // A valid workspace is loaded first so that there is a current one to keep when the next load
    // is refused.
    view->LoadWorkspace(good);
    TakeMessages();
    view->LoadWorkspace(bad);
    EXPECT_EQ(LastError(), Prefixed("Failed to read workspace file: " + bad));
    EXPECT_EQ(view->Tree()->WorkspaceFolderPaths(), QStringList{Path("a")});
    EXPECT_EQ(Settings.workspacePath, good);
    // Had the refused load made the text file current, this save or the add after it could
    // overwrite the notes.
    view->SaveWorkspace();
    view->AddFolderToWorkspace(Path("a"));
    EXPECT_EQ(ReadAll(bad), QByteArray("these are notes, not a workspace"));
}

// A named pipe given as the workspace file would hold the load for ever.
TEST_F(WorkspaceViewTest, ANamedPipeIsRefusedWithTheReason)
{
    Make(QStringLiteral("a/"));
    const QString pipe = Path(QStringLiteral("pipe.te2-workspace"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    auto view = MakeView();
    TakeMessages();
    view->LoadWorkspace(pipe);
    EXPECT_EQ(LastError(),
              Prefixed("Failed to open workspace file: " + pipe + " (it is a named pipe, not a regular file)"));
    // A start opens the remembered path, so a refused pipe must not be stored there.
    EXPECT_NE(Settings.workspacePath, pipe);
}

// Zero bytes count as a workspace without folders, whereas text that is no workspace is refused.
// The empty file becomes current and gets its first content when a folder is added.
TEST_F(WorkspaceViewTest, AnEmptyFileIsAnEmptyWorkspace)
{
    Make(QStringLiteral("a/"));
    const QString empty = Path(QStringLiteral("empty.te2-workspace"));
    WriteAll(empty, QByteArray());
    auto view = MakeView();
    TakeMessages();
    view->LoadWorkspace(empty);
    EXPECT_TRUE(ErrorMessages().empty());
    EXPECT_TRUE(view->Tree()->WorkspaceFolderPaths().isEmpty());
    EXPECT_TRUE(WorkspaceFolders.isEmpty());
    EXPECT_EQ(Settings.workspacePath, empty);
    view->AddFolderToWorkspace(Path("a"));
    EXPECT_EQ(ReadAll(empty), Workspace({Path("a")}));
}

// ---- Writing --------------------------------------------------------------

TEST_F(WorkspaceViewTest, ARefreshLeavesTheFileAloneAndStillTellsTheExplorer)
{
    Make(QStringLiteral("a/x.mel"));
    const QString file = Path(QStringLiteral("w.te2-workspace"));
    const QByteArray bytes = "{\"folders\":[\"" + Path("a").toUtf8() + "\"]}";
    WriteAll(file, bytes);
    auto view = MakeView();
    view->LoadWorkspace(file);
    // The folder is opened before the second file appears, so that its children are among the rows
    // compared at the end.
    view->Tree()->SetExpanded(view->Tree()->topLevelItem(0), true);
    // The spy has to exist before the new file is made, or it could miss the signal.
    QSignalSpy modified(view.get(), &WorkspaceView::WorkspaceModified);
    Make(QStringLiteral("a/y.mel"));
    // No Refresh is called: the view must notice the new file by itself, and wait() runs the event
    // loop for up to five seconds to let it.
    ASSERT_TRUE(modified.wait(5000));
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_EQ(Listing(*view->Tree()), QStringList({"a/+", "  x.mel", "  y.mel"}));
}

TEST_F(WorkspaceViewTest, SaveAsWritesThereAndMakesItCurrent)
{
    Make(QStringLiteral("a/"));
    auto view = MakeView();
    const QString file = Path(QStringLiteral("Project.v2.te2-workspace"));
    // Unlike SaveWorkspace, this writes although the user changed nothing, so the new file gets
    // the folder the first start listed.
    view->SaveWorkspaceAs(file);
    EXPECT_EQ(ReadAll(file), Workspace({UserScripts()}));
    EXPECT_EQ(Settings.workspacePath, file);
    // The add names no file; that it lands in the new one shows that Save As also redirected later
    // writes.
    view->AddFolderToWorkspace(Path("a"));
    EXPECT_EQ(ReadAll(file), Workspace({UserScripts(), Path("a")}));
}

TEST_F(WorkspaceViewTest, AFailedWriteIsReportedLeavesTheFileAndIsTriedAgain)
{
    Make(QStringLiteral("a/"));
    const QString file = Path(QStringLiteral("w.te2-workspace"));
    WriteAll(file, Workspace({}));
    auto view = MakeView();
    view->LoadWorkspace(file);
    {
        // The lock lasts until the end of this block, so the save after it finds the file writable
        // again.
        const Undeletable locked(file);
        if (!locked.Locked())
            GTEST_SKIP() << "no way here to make a file unwritable";
        TakeMessages();
        view->AddFolderToWorkspace(Path("a"));
        EXPECT_EQ(LastError(), Prefixed("Failed to open workspace file for write: " + file));
        EXPECT_EQ(ReadAll(file), Workspace({}));
    }
    // No further change is made in between: the failed write must have left the change pending,
    // since a save with nothing pending writes nothing.
    view->SaveWorkspace();
    EXPECT_EQ(ReadAll(file), Workspace({Path("a")})) << "Save State writes what the failed write could not";
}

// A write that stops part way (as on a full disk) after the file was opened.
TEST_F(WorkspaceViewTest, AWriteCutShortIsReportedLeavesTheFileAndIsTriedAgain)
{
    Make(QStringLiteral("a/"));
    const QString file = Path(QStringLiteral("w.te2-workspace"));
    WriteAll(file, Workspace({}));
    auto view = MakeView();
    view->LoadWorkspace(file);
    TakeMessages();
    SetWriteLimitForTesting(8);
    view->AddFolderToWorkspace(Path("a"));
    // The limit is global, so it is lifted right after the one write it is meant for; otherwise
    // the save below would be cut short too.
    SetWriteLimitForTesting(-1);
    // Comparing the whole list proves that there is exactly one message, and its wording differs
    // from that of a file which could not be opened.
    EXPECT_EQ(ErrorMessages(), std::vector<std::string>{Prefixed("Failed to write workspace file: " + file)});
    // The old content must be complete, which rules out writing the new bytes straight over it.
    EXPECT_EQ(ReadAll(file), Workspace({}));
    view->SaveWorkspace();
    EXPECT_EQ(ReadAll(file), Workspace({Path("a")})) << "Save State writes what the failed write could not";
}

// ---- Title and header -----------------------------------------------------

TEST_F(WorkspaceViewTest, TheTitleIsTheFilesNameUpToItsFirstDot)
{
    auto view = MakeView();
    // "default" in any case and the empty name both show as WORKSPACE; other names are put in
    // capitals. The explorer form adds its prefix and drops the bold.
    const struct {
        QString name;
        bool explorer;
        QString shown;
        bool bold;
    } cases[] = {
        {"default", false, "WORKSPACE", true},
        {"DEFAULT", false, "WORKSPACE", true},
        {"", false, "WORKSPACE", true},
        {"a", false, "A", true},
        {"default", true, "EXPLORER: WORKSPACE", false},
        {"a<b>&c", false, "A<B>&C", true},
        {"a<b>&c", true, "EXPLORER: A<B>&C", false},
    };
    // One view serves all rows, so the explorer form is switched on and off again along the way.
    for (const auto& c : cases) {
        view->SetExplorerTitle(c.explorer);
        view->SetTitle(c.name, true);
        EXPECT_EQ(ShownTitle(*view), c.shown) << c.name.toStdString();
        EXPECT_EQ(TitleIsBold(*view), c.bold) << c.name.toStdString();
    }
    const QString file = Path(QStringLiteral("a.b.c.te2-workspace"));
    view->SaveWorkspaceAs(file);
    // The last row left the explorer form on; without this the title would read "EXPLORER: A". Of
    // "a.b.c" only the part before the first dot remains.
    view->SetExplorerTitle(false);
    EXPECT_EQ(ShownTitle(*view), QStringLiteral("A"));
}

TEST_F(WorkspaceViewTest, CollapsingHidesTheTreeAndIsRemembered)
{
    auto view = MakeView();
    // A child of a window that was never shown is not visible anyway, so without this the
    // visibility check would pass without any collapse.
    Show(*view);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_FALSE(view->IsExpanded());
    EXPECT_FALSE(view->Tree()->isVisible());
    EXPECT_FALSE(Settings.workspaceExpanded);
    // The second view is made while the first still lives, so the setting must be stored at the
    // click and not when a view is destroyed.
    auto again = MakeView();
    EXPECT_FALSE(again->IsExpanded());
}

TEST_F(WorkspaceViewTest, TheHeaderButtonsWorkOnTheTree)
{
    auto view = MakeView();
    view->SetCollapsible(false);
    Show(*view);
    auto buttons = view->findChildren<FlatButton*>();
    // The buttons are used by index below, so a wrong count has to stop the test here; the tooltip
    // comparison then pins which index is which.
    ASSERT_EQ(buttons.size(), 4);
    QStringList tips;
    for (FlatButton* button : buttons)
        tips.append(button->toolTip());
    EXPECT_EQ(tips, QStringList({"New File", "New Folder", "Refresh", "Collapse All"}));
    WorkspaceTreeWidget* tree = view->Tree();
    tree->setCurrentItem(tree->topLevelItem(0));
    // The answer to the name prompt is set before the click, because the click is what asks for
    // it.
    prompts.names = {QStringLiteral("new.mel")};
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(UserScripts() + QStringLiteral("/new.mel")));
    QTest::mouseClick(buttons[3], Qt::LeftButton);
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
}

} // namespace
