// The window state in a fresh stand-in Maya: the saved tabs with their
// folds and strip scrolls, Save State writing them to the settings file,
// the tab list written whenever the tabs change, and the workspace dialogs.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "editor/CodeEditor.h"
#include "editor/EditorTabInfo.h"
#include "mainwindow/CodeEditorGroup.h"

namespace {

using StateTest = TolvaneEditorTest;

// The proc opens in block 0, so the tests fold it with {0}. The last line stands outside it.
const QString FoldableText = QStringLiteral("proc a() {\n    print 1;\n    print 2;\n}\nprint 3;\n");

// A file tab at the end of `group`, made current.
int AddFile(CodeEditorGroup* group, const QString& path)
{
    // The buffer count is taken as the insert index, so the tab goes last and the returned index
    // stays good until tabs before it are moved or closed.
    EditorTabInfo info;
    info.kind = KindFile;
    info.language = LanguageMel;
    info.path = path;
    info.name = QStringLiteral("file.mel");
    const int index = group->CreateCodeEditor(group->GetCodeEditorCount(), info, FoldableText);
    group->SetCurrentTab(index);
    return index;
}

// The layout is two tabs in the first group, two in the second and none in the third. The expected
// strings spell out the saved format, so a change to the order of its fields shows up here.
TEST_F(StateTest, BuildTabDetailsListsEveryTabOfTheGroupsInOrder)
{
    MakeWindow();
    const QList<CodeEditorGroup*> groups = Groups();
    ASSERT_EQ(groups.size(), 3);
    // The path has a semicolon in it, which is also what separates the fields of an entry. The
    // expected entry holds the path as it is, unescaped.
    const QString oddPath = QDir(ConfigDir()).filePath(QStringLiteral("a;b.mel"));
    ASSERT_TRUE(AddEditor(0, QStringLiteral("one")));
    AddFile(groups[0], oddPath);
    ASSERT_TRUE(AddEditor(1, QStringLiteral("two")));
    ASSERT_TRUE(AddEditor(1, FoldableText));
    groups[1]->SetFoldedBlocks(1, {0});
    // The folds are read back from the group rather than taken to be {0}, and must not be empty,
    // or the fold part of the test would prove nothing.
    const QList<int> folds = groups[1]->GetFoldedBlocks(1);
    ASSERT_FALSE(folds.isEmpty());
    // The current tab and the cursor are put on different tabs of the second group. The current
    // mark must then land on the first entry and cursor 3 on the second, which shows that a tab in
    // the background is saved with its own position.
    groups[1]->SetCurrentTab(0);
    groups[1]->SetCursorPosition(1, 3, false);

    window->BuildTabDetails();

    // The fields are group position, kind (0 buffer, 1 file), path, current mark, cursor, scroll
    // and, for buffers, the name. The file entry ends after the scroll. In the first group the
    // file is marked current because AddFile made it so.
    EXPECT_EQ(Settings.tabDetails,
              QStringList({QStringLiteral("0;0;buffer0.mel;0;%1;%2;buffer0.mel")
                               .arg(groups[0]->GetCursorPosition(0))
                               .arg(groups[0]->GetScrollPosition(0)),
                           QStringLiteral("0;1;%1;1;%2;%3")
                               .arg(oddPath)
                               .arg(groups[0]->GetCursorPosition(1))
                               .arg(groups[0]->GetScrollPosition(1)),
                           QStringLiteral("1;0;buffer0.mel;1;%1;%2;buffer0.mel")
                               .arg(groups[1]->GetCursorPosition(0))
                               .arg(groups[1]->GetScrollPosition(0)),
                           QStringLiteral("1;0;buffer1.mel;0;3;%1;buffer1.mel").arg(groups[1]->GetScrollPosition(1))}));
    // The folds of all tabs share one flat list in tab order, with -1 closing the part of each
    // tab. Three tabs without folds give -1, -1, -1; if the fourth has block 0 folded, 0, -1
    // follows.
    QStringList expectedFolds{QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
    for (int block : folds)
        expectedFolds << QString::number(block);
    expectedFolds << QStringLiteral("-1");
    EXPECT_EQ(Settings.foldedBlocks, expectedFolds);
    // Every group has its strip scroll, the empty one too.
    ASSERT_EQ(Settings.tabBarScrolling.size(), 3);
    for (int position = 0; position < 3; ++position)
        EXPECT_EQ(Settings.tabBarScrolling[position], QString::number(groups[position]->GetTabBarScrollPosition()));
}

// The window has no tabs here, so the stale tab and fold entries must vanish, while the strip
// scrolls still get one value for each of the three groups.
TEST_F(StateTest, BuildTabDetailsReplacesWhatWasSaved)
{
    MakeWindow();
    // Filled in after the window is made, so that nothing at its start can use or change these
    // values before BuildTabDetails is called.
    Settings.tabDetails = QStringList{QStringLiteral("0;1;/gone.mel;1;0;0")};
    Settings.foldedBlocks = QStringList{QStringLiteral("4"), QStringLiteral("-1")};
    Settings.tabBarScrolling = QStringList{QStringLiteral("9")};
    window->BuildTabDetails();
    EXPECT_TRUE(Settings.tabDetails.isEmpty());
    EXPECT_TRUE(Settings.foldedBlocks.isEmpty());
    EXPECT_EQ(Settings.tabBarScrolling, QStringList({"0", "0", "0"}));
}

TEST_F(StateTest, SaveStateWritesTheTabsToTheSettingsFile)
{
    MakeWindow();
    ASSERT_TRUE(AddEditor(0, FoldableText));
    Groups()[0]->SetFoldedBlocks(0, {0});
    window->SaveState();
    // Copies are kept because the record itself is wiped below. The size check stops an empty list
    // from matching another empty list.
    const QStringList tabDetails = Settings.tabDetails;
    const QStringList foldedBlocks = Settings.foldedBlocks;
    ASSERT_EQ(tabDetails.size(), 1);
    // Resetting the record to its defaults makes sure the values compared afterwards come from the
    // file and not from memory.
    Settings = SettingsRecord();
    LoadSettings();
    EXPECT_EQ(Settings.tabDetails, tabDetails);
    EXPECT_EQ(Settings.foldedBlocks, foldedBlocks);
    EXPECT_EQ(Settings.tabBarScrolling.size(), 3);
}

TEST_F(StateTest, SaveStateWhileHiddenKeepsTheWindowGeometry)
{
    // The saved rectangle is put in place before the window is made, and must come through both
    // the start without showing and the save.
    const QRect saved(11, 22, 333, 444);
    Settings.windowGeometry = saved;
    MakeWindow(false);
    window->SaveState();
    EXPECT_EQ(Settings.windowGeometry, saved);
}

// The tab list written as the tabs change ------------------------------------------

// "tabDetails" as the settings file on disk holds it.
QStringList TabListOnDisk()
{
    // A missing file or key gives an empty list, so callers can poll before the first write. A
    // list of one is stored in an INI file as a plain string, which toStringList turns back into a
    // list of one.
    return QSettings(GetSettingsFilePath(), QSettings::IniFormat)
        .value(QStringLiteral("tabs/tabDetails"))
        .toStringList();
}

// The path fields of the entries, or field `field` (1-based) of each.
QStringList Fields(const QStringList& entries, int field = 3)
{
    QStringList fields;
    // QString::section counts from 0, hence the minus one: field 3 of "0;0;buffer0.mel;0;5;0;MEL"
    // is section 2, "buffer0.mel", and field 7 is "MEL". A field past the end gives an empty
    // string. A semicolon inside a path would shift the count, so this suits the plain buffer
    // names used below.
    for (const QString& entry : entries)
        fields << entry.section(QLatin1Char(';'), field - 1, field - 1);
    return fields;
}

TEST_F(StateTest, TheFirstStartWritesItsTwoBuffersToTheTabList)
{
    // Must be set before MakeWindow, since the buffers belong to the first start.
    keepFirstStartBuffers = true;
    MakeWindow();
    (void)QTest::qWaitFor([&] {
        return Fields(TabListOnDisk(), 7) == QStringList({QStringLiteral("MEL"), QStringLiteral("Python")});
    });
    // The result of the wait is dropped and the list read again, so that a timeout fails with both
    // lists printed.
    ASSERT_EQ(Fields(TabListOnDisk(), 7), QStringList({QStringLiteral("MEL"), QStringLiteral("Python")}));
    // Field 3 of a buffer is a bare file name, taken relative to the internal buffer directory.
    for (const QString& name : Fields(TabListOnDisk()))
        EXPECT_TRUE(QFileInfo::exists(QDir(GetInternalBufferDir()).filePath(name))) << name.toStdString();
}

TEST_F(StateTest, OpeningClosingMovingAndRenamingATabWritesTheTabList)
{
    enum class Change { Open, Close, MoveWithin, MoveAcross, Rename };
    struct Case {
        const char* what;
        Change change;
        QStringList paths; // field 3 of each entry, in order
        QStringList names; // field 7
    };
    const QString b0 = QStringLiteral("buffer0.mel");
    const QString b1 = QStringLiteral("buffer1.mel");
    const QString b2 = QStringLiteral("buffer2.mel");
    // Each row starts from b0, b1 in the first group. Moving b0 to the second group gives b1, b0
    // as well, because entries are listed group by group. A rename changes field 7 and leaves the
    // buffer's file name in field 3.
    const Case cases[] = {
        {"opened", Change::Open, {b0, b1, b2}, {b0, b1, b2}},
        {"closed", Change::Close, {b1}, {b1}},
        {"moved in its group", Change::MoveWithin, {b1, b0}, {b1, b0}},
        {"moved to another group", Change::MoveAcross, {b1, b0}, {b1, b0}},
        {"renamed", Change::Rename, {b0, b1}, {b0, QStringLiteral("tools")}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // Without this, the list left by the row before could be taken for the one this row
        // writes.
        QFile::remove(GetSettingsFilePath());
        MakeWindow();
        ASSERT_TRUE(AddEditor(0, QStringLiteral("one")));
        ASSERT_TRUE(AddEditor(0, QStringLiteral("two")));
        (void)QTest::qWaitFor([&] { return Fields(TabListOnDisk()) == QStringList({b0, b1}); });
        // The starting list has to be on disk before the change, because the check right after the
        // change expects to find it there still.
        ASSERT_EQ(Fields(TabListOnDisk()), QStringList({b0, b1}));

        // Move requests name groups by id, not by their position in Groups().
        const int first = Groups()[0]->GetId();
        switch (row.change) {
        case Change::Open:
            AddEditor(0, QStringLiteral("three"));
            break;
        case Change::Close:
            window->CloseTab(Groups()[0], 0, false);
            break;
        case Change::MoveWithin:
            window->OnMoveTabRequested(first, 1, first, 0);
            break;
        case Change::MoveAcross:
            window->OnMoveTabRequested(first, 0, Groups()[1]->GetId(), 0);
            break;
        case Change::Rename:
            // Queued before the call, because the rename dialog is answered while RenameByIndex
            // runs.
            prompts.answers.append([](QDialog* dialog) {
                qobject_cast<QInputDialog*>(dialog)->setTextValue(QStringLiteral("tools"));
                return int(QDialog::Accepted);
            });
            window->RenameByIndex(Groups()[0], 1);
            break;
        }
        // Written once the command is over, not in its midst.
        EXPECT_EQ(Fields(TabListOnDisk()), QStringList({b0, b1}));
        (void)QTest::qWaitFor(
            [&] { return Fields(TabListOnDisk()) + Fields(TabListOnDisk(), 7) == row.paths + row.names; });
        // Both fields are joined into one list, as neither tells all: for the rename the paths
        // stay b0, b1 and the names become b0, "tools".
        ASSERT_EQ(Fields(TabListOnDisk()) + Fields(TabListOnDisk(), 7), row.paths + row.names);
        // An answer left over would mean that the rename never asked for a name.
        EXPECT_TRUE(prompts.answers.isEmpty());
    }
}

TEST_F(StateTest, TypingDoesNotWriteTheTabList)
{
    MakeWindow();
    CodeEditor* editor = AddEditor(0, QString());
    ASSERT_TRUE(editor);
    (void)QTest::qWaitFor([&] { return TabListOnDisk().size() == 1; });
    // The write caused by adding the tab must be over first, or it could arrive later and look
    // like one caused by typing.
    ASSERT_EQ(TabListOnDisk().size(), 1);
    const QString saved = TabListOnDisk().value(0);
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("typed"));
    // Five characters typed into an empty editor put the cursor at 5. This proves that the keys
    // arrived; otherwise the last check would pass with nothing typed.
    EXPECT_EQ(editor->GetCursorPosition(), 5);
    // The cursor field would follow a save.
    QCoreApplication::processEvents();
    EXPECT_EQ(TabListOnDisk().value(0), saved);
}

// Workspace dialogs ---------------------------------------------------------------

// Answers a file dialog with `path` (after choosing `filter` when given), and
// keeps what it saw.
struct FileAnswer {
    QString path;
    QString filter;
    // Both pointers may be null, and then nothing is recorded. Otherwise they must outlive the
    // dialog.
    QString* seenFilter = nullptr;
    QString* seenDir = nullptr;
    int operator()(QDialog* dialog) const
    {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        // Any other kind of dialog is cancelled, so an unexpected prompt does not count as
        // accepted.
        if (!fileDialog)
            return QDialog::Rejected;
        // What the dialog offers is read before anything is chosen: selectNameFilter changes the
        // filter, and selectFile with an absolute path can change the directory.
        if (seenFilter)
            *seenFilter = fileDialog->selectedNameFilter();
        if (seenDir)
            *seenDir = fileDialog->directory().absolutePath();
        if (!filter.isEmpty())
            fileDialog->selectNameFilter(filter);
        fileDialog->selectFile(path);
        return QDialog::Accepted;
    }
};

TEST_F(StateTest, SaveWorkspacePathEndsInTheWorkspaceExtensionWhateverTheFilter)
{
    MakeWindow();
    const QString dir = QDir(ConfigDir()).filePath(QStringLiteral("ws"));
    ASSERT_TRUE(QDir().mkpath(dir));
    struct Case {
        const char* typed;
        const char* filter;
        const char* expected;
    };
    // The extension is added to the whole name, so "work.txt" keeps its own ending and becomes
    // "work.txt.te2-workspace". A name that has the extension in capitals is left as typed.
    const Case cases[] = {
        {"work", "", "work.te2-workspace"},
        {"work", "All Files(*.*)", "work.te2-workspace"},
        {"work.txt", "All Files(*.*)", "work.txt.te2-workspace"},
        {"work.TE2-WORKSPACE", "", "work.TE2-WORKSPACE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString seenFilter;
        QString seenDir;
        prompts.answers = {FileAnswer{QDir(dir).filePath(QString::fromUtf8(c.typed)), QString::fromUtf8(c.filter),
                                      &seenFilter, &seenDir}};
        EXPECT_EQ(window->AskSaveWorkspacePath(), QDir(dir).filePath(QString::fromUtf8(c.expected)));
        EXPECT_EQ(seenFilter, QStringLiteral("TE2 Workspace (*.te2-workspace)"));
        // Compared as QDir objects, so that two spellings of the same directory count as equal.
        EXPECT_EQ(QDir(seenDir), QDir(GetWorkspacesDir()));
    }
    // With no answer queued, the call must return an empty path.
    prompts.answers.clear();
    EXPECT_TRUE(window->AskSaveWorkspacePath().isEmpty());
}

// The dialog is given "work", which does not exist, while the file that would be replaced is
// "work.te2-workspace". The window therefore has to ask on its own after adding the extension.
TEST_F(StateTest, SaveWorkspacePathAsksBeforeReplacingTheExtendedName)
{
    MakeWindow();
    const QString existing = QDir(ConfigDir()).filePath(QStringLiteral("work.te2-workspace"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString typed = QDir(ConfigDir()).filePath(QStringLiteral("work"));
    for (const int answer : {int(QMessageBox::No), int(QMessageBox::Yes)}) {
        // Cleared on each pass so that the count of two covers one call: the file dialog, then the
        // message box.
        prompts.runs.clear();
        prompts.answers = {FileAnswer{typed, QString(), nullptr, nullptr}, [answer](QDialog*) { return answer; }};
        const QString path = window->AskSaveWorkspacePath();
        ASSERT_EQ(prompts.runs.size(), 2);
        EXPECT_EQ(prompts.runs[1].className, QStringLiteral("QMessageBox"));
        // Refusing gives an empty path, the same result as cancelling.
        EXPECT_EQ(path, answer == QMessageBox::Yes ? existing : QString());
    }
    // A name that needs no extension was asked about by the dialog itself.
    prompts.runs.clear();
    prompts.answers = {FileAnswer{existing, QString(), nullptr, nullptr}};
    EXPECT_EQ(window->AskSaveWorkspacePath(), existing);
    // One run means that no second question followed the file dialog, although the file exists.
    EXPECT_EQ(prompts.runs.size(), 1);
}

} // namespace
