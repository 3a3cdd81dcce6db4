// Closing tabs with the questions that protect unsaved work, Close All and
// the group's close requests, renaming, reverting, reopening and the Recent
// Files submenu, with real files in a fresh stand-in Maya.
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ClosingTestSupport.h"
#include "config/RecentFiles.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "panels/OutlineView.h"
#include "panels/SideBar.h"

namespace {

using te2test::ReadBytes;

using ClosingCommandsTest = ClosingTest;

// Compared whole with what was asked, so a test that uses this must name its file a.mel.
const QString SaveQuestion = QStringLiteral("Save|'a.mel' has been modified. Save changes?");
// MEL is the name a new buffer tab has here before any rename.
const QString DeleteQuestion = QStringLiteral("Delete|Delete buffer 'MEL'?\n\nUnsaved contents will be lost.");

struct FileCloseCase {
    const char* name;
    bool modified;
    int answer; // QMessageBox::NoButton: no question expected
    bool saveFails;
    bool closed;
    // Empty for the failed save, because that row deletes the folder and leaves no file to read.
    const char* disk; // the file's content afterwards
    bool remembered; // in the recent files
};

// The typed text goes behind the old, so a save gives "print 1;print 2;" and a discard leaves
// "print 1;". A file enters the recent files just when its tab closes: Cancel and a failed save
// change neither.
const FileCloseCase FileCloseCases[] = {
    {"unmodified", false, QMessageBox::NoButton, false, true, "print 1;", true},
    {"yes saves", true, QMessageBox::Yes, false, true, "print 1;print 2;", true},
    {"no discards", true, QMessageBox::No, false, true, "print 1;", true},
    {"cancel keeps", true, QMessageBox::Cancel, false, false, "print 1;", false},
    {"failed save keeps", true, QMessageBox::Yes, true, false, "", false},
};

// Each row runs one close of the active tab in a new window and then checks the question, the
// tabs, the disk, the recent files and the error messages together.
TEST_F(ClosingCommandsTest, ClosingAFileTabAsksSavesAndRemembersAsAnswered)
{
    for (const FileCloseCase& row : FileCloseCases) {
        SCOPED_TRACE(row.name);
        MakeWindow();
        // Settings and the list of questions outlive the window, so what one row leaves there
        // would show up in the next.
        Settings.recentFiles.clear();
        asked.clear();
        // The row's name is the folder, so each row has its own a.mel and the failed save can
        // remove its folder without touching another row's file.
        const QString path = MakeFile(QStringLiteral("%1/a.mel").arg(row.name), "print 1;");
        CodeEditor* editor = OpenFileTab(path);
        ASSERT_NE(editor, nullptr);
        if (row.modified)
            Type(editor, QStringLiteral("print 2;"));
        // The folder goes only after the file was loaded and edited: the editor still holds the
        // text, but the save has nowhere to write.
        if (row.saveFails)
            ASSERT_TRUE(QDir(QFileInfo(path).absolutePath()).removeRecursively());
        if (row.answer != QMessageBox::NoButton)
            Answer(row.answer);
        // Messages from opening and typing are dropped, so the error check below sees only what
        // the close reported.
        te2host::ClearRecordedMessages();

        window->CloseFile();

        EXPECT_EQ(asked, row.answer == QMessageBox::NoButton ? QStringList() : QStringList{SaveQuestion});
        EXPECT_EQ(OpenPaths(), row.closed ? QStringList() : QStringList{path});
        EXPECT_EQ(ReadBytes(path), QByteArray(row.disk));
        EXPECT_EQ(Settings.recentFiles, row.remembered ? QStringList{path} : QStringList());
        EXPECT_EQ(ErrorTexts().isEmpty(), !row.saveFails) << ErrorTexts().join(QLatin1Char('\n')).toStdString();
        // An answer left in the queue would mean that an expected question never came.
        EXPECT_TRUE(prompts.answers.isEmpty());
    }
}

struct BufferCloseCase {
    const char* name;
    const char* text;
    int answer; // QMessageBox::NoButton: no question expected
    bool closed;
};

// No means something else here than for a file: it refuses the deletion, so the tab and its file
// stay, whereas No for a file discards the changes and closes the tab.
const BufferCloseCase BufferCloseCases[] = {
    {"empty", "", QMessageBox::NoButton, true},
    {"text, yes", "print 1;", QMessageBox::Yes, true},
    {"text, no", "print 1;", QMessageBox::No, false},
};

// The close comes in through the group's signal, as opposed to the window's CloseFile used for
// file tabs above.
TEST_F(ClosingCommandsTest, ClosingABufferAsksOnlyWhenItHoldsTextAndDeletesItsFile)
{
    for (const BufferCloseCase& row : BufferCloseCases) {
        SCOPED_TRACE(row.name);
        MakeWindow();
        Settings.recentFiles.clear();
        asked.clear();
        CodeEditor* editor = NewBufferTab(QString::fromLatin1(row.text));
        ASSERT_NE(editor, nullptr);
        // The path is taken now because the editor may be gone after the close. The file must
        // exist at this point, or finding it missing later would prove nothing about the deletion.
        const QString bufferFile = editor->GetFilePath();
        ASSERT_TRUE(QFileInfo::exists(bufferFile));
        if (row.answer != QMessageBox::NoButton)
            Answer(row.answer);

        CodeEditorGroup* group = Groups()[0];
        emit group->CloseTabRequested(group, group->GetCurrentIndex());

        EXPECT_EQ(asked, row.answer == QMessageBox::NoButton ? QStringList() : QStringList{DeleteQuestion});
        EXPECT_EQ(OpenPaths(), row.closed ? QStringList() : QStringList{bufferFile});
        EXPECT_EQ(QFileInfo::exists(bufferFile), !row.closed);
        // Closed buffers stay out of the recent files, even when the tab closed without a
        // question.
        EXPECT_TRUE(Settings.recentFiles.isEmpty());
        EXPECT_TRUE(prompts.answers.isEmpty());
    }
}

// Every tab is modified, so each one asks, and the four answers differ in what they leave on disk
// and in the window.
TEST_F(ClosingCommandsTest, CloseAllWithOneCancelKeepsThatTabAndClosesTheRest)
{
    MakeWindow();
    QStringList paths;
    for (const char* name : {"a.mel", "b.mel", "c.mel", "d.mel"}) {
        paths << MakeFile(QString::fromLatin1(name), "print 1;");
        // The path was already added when the size is read: sizes 1 and 2 put a and b in group 0,
        // sizes 3 and 4 put c and d in group 1.
        CodeEditor* editor = OpenFileTab(paths.last(), paths.size() <= 2 ? 0 : 1);
        ASSERT_NE(editor, nullptr);
        Type(editor, QStringLiteral("print 2;"));
    }
    // From the last group's last tab to the first group's first.
    Answer(QMessageBox::No); // d
    Answer(QMessageBox::Cancel); // c
    Answer(QMessageBox::Yes); // b
    Answer(QMessageBox::No); // a

    window->CloseAllFiles();

    // Four questions show that Cancel on c spares only that tab and does not stop the walk to b
    // and a.
    EXPECT_EQ(asked.size(), 4);
    EXPECT_EQ(OpenPaths(), QStringList{paths[2]});
    // Only b was answered with Yes, so only b has the typed text on disk. c keeps its change in
    // the open editor, not in the file.
    EXPECT_EQ(ReadBytes(paths[1]), QByteArray("print 1;print 2;"));
    EXPECT_EQ(ReadBytes(paths[0]), QByteArray("print 1;"));
    EXPECT_EQ(ReadBytes(paths[2]), QByteArray("print 1;"));
    // Save State ran after the walk: only the kept tab is listed.
    ASSERT_EQ(Settings.tabDetails.size(), 1);
    // The entry holds more fields than the path, hence a search inside it and not a comparison.
    EXPECT_TRUE(Settings.tabDetails[0].contains(paths[2]));
}

// The tabs start as a, b, c at 0, 1, 2. When a goes, c moves to 1 and b to 0, so a walk that kept
// the old numbers would close the wrong tab or reach past the end.
TEST_F(ClosingCommandsTest, ATabThatGoesDuringAQuestionIsSkippedAndTheOthersCloseByIdentity)
{
    MakeWindow();
    QStringList paths;
    for (const char* name : {"a.mel", "b.mel", "c.mel"}) {
        paths << MakeFile(QString::fromLatin1(name), "print 1;");
        Type(OpenFileTab(paths.last()), QStringLiteral("print 2;"));
    }
    CodeEditorGroup* group = Groups()[0];
    // While c is asked about, a goes (the event loop ran something that
    // closed it): every index after it moves down.
    AnswerAfter(QMessageBox::No, [group] { group->DeleteCodeEditor(0); });
    Answer(QMessageBox::Cancel); // b

    window->CloseAllFiles();

    // The two questions are for c and b. The tab of a no longer exists when its turn comes, so it
    // is passed over without a question and b, which was cancelled, is all that remains.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].contains(QStringLiteral("'b.mel'")));
    EXPECT_EQ(OpenPaths(), QStringList{paths[1]});
}

TEST_F(ClosingCommandsTest, CloseOthersAndToTheRightLeaveTheNamedTabs)
{
    struct Case {
        const char* name;
        bool others;
        // The tab the request was made on, which is itself never closed.
        int index;
        // Indexes into the three paths as they stood before the request, in tab order.
        QList<int> kept;
    };
    // With tabs 0, 1 and 2, nothing lies to the right of index 2, so that request must leave all
    // three open.
    const Case cases[] = {
        {"others of the middle", true, 1, {1}},
        {"to the right of the first", false, 0, {0}},
        {"to the right of the last", false, 2, {0, 1, 2}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        MakeWindow();
        QStringList paths;
        for (const char* name : {"a.mel", "b.mel", "c.mel"})
            paths << MakeFile(QString::fromLatin1(name), "print 1;");
        for (const QString& path : paths)
            ASSERT_NE(OpenFileTab(path), nullptr);
        CodeEditorGroup* group = Groups()[0];

        if (row.others)
            emit group->CloseOtherTabsRequested(group, row.index);
        else
            emit group->CloseTabsToRightRequested(group, row.index);

        QStringList kept;
        for (int index : row.kept)
            kept << paths[index];
        EXPECT_EQ(OpenPaths(), kept);
        // The files were opened but not changed, so closing them needs no question at all.
        EXPECT_TRUE(prompts.runs.isEmpty());
    }
}

// The edge case of the request above: with one tab there are no others, and the tab itself must
// survive.
TEST_F(ClosingCommandsTest, CloseOthersOnTheOnlyTabClosesNothing)
{
    MakeWindow();
    const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
    ASSERT_NE(OpenFileTab(path), nullptr);
    CodeEditorGroup* group = Groups()[0];
    emit group->CloseOtherTabsRequested(group, 0);
    EXPECT_EQ(OpenPaths(), QStringList{path});
}

// The Rename box filled in with `answer` and accepted (or rejected).
void AnswerRename(ScriptedWindowPrompts& prompts, const QString& answer, bool accept, QString* shown)
{
    // The answer is copied into the function, but shown is kept as a pointer, so the caller's
    // string must live until the dialog has run.
    prompts.answers.append([answer, accept, shown](QDialog* dialog) {
        // If some other dialog appears, it is rejected and shown stays empty, which makes the
        // caller's comparison fail.
        auto* input = qobject_cast<QInputDialog*>(dialog);
        if (!input)
            return int(QDialog::Rejected);
        *shown = input->windowTitle() + QLatin1Char('|') + input->labelText() + QLatin1Char('|') + input->textValue();
        // Must come after the text was recorded, since it overwrites the name the box offered at
        // first.
        input->setTextValue(answer);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
}

TEST_F(ClosingCommandsTest, RenamingABufferChangesOnlyItsNameWithoutSemicolons)
{
    struct Case {
        const char* answer;
        bool accept;
        const char* name;
        bool warned;
    };
    // The semicolon is taken out before the name is judged: "a;b" becomes "ab", while ";" leaves
    // nothing and the old name stays, with the warning in both cases. An empty answer or a
    // rejected box keeps the name silently.
    const Case cases[] = {
        {"a;b", true, "ab", true}, {"tools", true, "tools", false}, {";", true, "MEL", true},
        {"", true, "MEL", false},  {"tools", false, "MEL", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.answer);
        MakeWindow();
        CodeEditor* editor = NewBufferTab(QString());
        ASSERT_NE(editor, nullptr);
        const QString bufferFile = editor->GetFilePath();
        te2host::ClearRecordedMessages();
        QString shown;
        AnswerRename(prompts, QString::fromLatin1(row.answer), row.accept, &shown);

        window->Rename();

        EXPECT_EQ(shown, QStringLiteral("Rename|New Name:|MEL"));
        EXPECT_EQ(editor->GetName(), QString::fromLatin1(row.name));
        // A buffer's name is only a label: the file behind it keeps both its path and its place on
        // disk.
        EXPECT_EQ(editor->GetFilePath(), bufferFile);
        EXPECT_TRUE(QFileInfo::exists(bufferFile));
        EXPECT_EQ(WarningTexts(),
                  row.warned ? QStringList{QStringLiteral("[TolvaneEditor2] Rename: ';' is an invalid character.")}
                             : QStringList());
    }
}

// The rename is requested through the group for tab 0. On success the file, the tab and the saved
// outline state move together; on failure all three stay put and one error says why.
TEST_F(ClosingCommandsTest, RenamingAFileMovesItAndItsTabOrReportsWhy)
{
    struct Case {
        const char* answer;
        const char* newName; // empty: the file keeps its name
        const char* error; // %1 the new path, %2 the old one
    };
    // The rows cover a new suffix, a semicolon, which a file name may hold although a buffer name
    // may not, a name already in use, and a folder that does not exist.
    const Case cases[] = {
        {"b.py", "b.py", ""},
        {"a;b.mel", "a;b.mel", ""},
        {"taken.mel", "", "Raname failed. File already exists: %1"},
        {"missing/b.mel", "", "Rename file failed. Please verify file path and permissions: %2 -> %1"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.answer);
        MakeWindow();
        // An earlier row leaves its renamed file behind, so the folder is emptied and built again
        // to give each row just a.mel and taken.mel.
        QDir(folder.path()).removeRecursively();
        Settings.outlineState.clear();
        const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
        MakeFile(QStringLiteral("taken.mel"), "taken");
        CodeEditor* editor = OpenFileTab(path);
        ASSERT_NE(editor, nullptr);
        // Stored under the old path, so that the checks can tell whether the rename carried it
        // over to the new one.
        Settings.outlineState.insert(path, QStringLiteral("proc a"));
        const QString newPath = QDir(folder.path()).filePath(QString::fromLatin1(row.answer));
        te2host::ClearRecordedMessages();
        QString shown;
        AnswerRename(prompts, QString::fromLatin1(row.answer), true, &shown);

        CodeEditorGroup* group = Groups()[0];
        emit group->RenameRequested(group, 0);

        EXPECT_EQ(shown, QStringLiteral("Rename|New Name:|a.mel"));
        // An empty newName starts with the terminating zero, which marks the rows where the rename
        // must fail.
        const bool renamed = *row.newName != 0;
        EXPECT_EQ(QFileInfo::exists(path), !renamed);
        EXPECT_EQ(editor->GetFilePath(), renamed ? newPath : path);
        EXPECT_EQ(editor->GetName(), renamed ? QString::fromLatin1(row.newName) : QStringLiteral("a.mel"));
        // values gives everything stored under the key, so this demands exactly one entry, neither
        // lost nor doubled.
        EXPECT_EQ(Settings.outlineState.values(renamed ? newPath : path), QList<QString>{QStringLiteral("proc a")});
        if (renamed) {
            EXPECT_EQ(ReadBytes(newPath), QByteArray("print 1;"));
            EXPECT_FALSE(Settings.outlineState.contains(path));
            // The language follows the new suffix: b.py turns the tab into Python, while a;b.mel
            // stays MEL.
            EXPECT_EQ(editor->GetLanguage(), newPath.endsWith(QLatin1String(".py")) ? LanguagePython : LanguageMel);
            EXPECT_TRUE(ErrorTexts().isEmpty());
        } else {
            // The placeholders are filled by name because the texts differ: one names only the new
            // path, the other puts the old path first.
            const QString error =
                QString::fromLatin1(row.error).replace(QLatin1String("%1"), newPath).replace(QLatin1String("%2"), path);
            EXPECT_EQ(ErrorTexts(), QStringList{QStringLiteral("[TolvaneEditor2] ") + error});
        }
    }
}

TEST_F(ClosingCommandsTest, RevertReadsTheFileAgainAfterTheQuestion)
{
    // Both passes use the same path. MakeFile writes "print 1;" again each time, so the second
    // does not depend on the first.
    for (const int answer : {int(QMessageBox::Yes), int(QMessageBox::No)}) {
        MakeWindow();
        asked.clear();
        const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
        CodeEditor* editor = OpenFileTab(path);
        ASSERT_NE(editor, nullptr);
        Type(editor, QStringLiteral("print 2;"));
        Answer(answer);

        window->RevertFile();

        EXPECT_EQ(asked, QStringList{QStringLiteral("Reload|Reloading this file will result in unsaved changes being "
                                                    "lost.\n\nContinue?")});
        // Yes brings back the content on disk and clears the modified state; No keeps the typed
        // text and the tab stays modified.
        EXPECT_EQ(editor->GetText(),
                  answer == QMessageBox::Yes ? QStringLiteral("print 1;") : QStringLiteral("print 1;print 2;"));
        EXPECT_EQ(editor->IsModified(), answer != QMessageBox::Yes);
    }
}

// The file has nothing to lose, and the buffer is left alone even though it holds text. Each tab
// is the active one when RevertFile is called.
TEST_F(ClosingCommandsTest, RevertAsksNothingForAnUnmodifiedFileOrABuffer)
{
    MakeWindow();
    ASSERT_NE(OpenFileTab(MakeFile(QStringLiteral("a.mel"), "print 1;")), nullptr);
    window->RevertFile();
    ASSERT_NE(NewBufferTab(QStringLiteral("print 2;")), nullptr);
    window->RevertFile();
    EXPECT_TRUE(prompts.runs.isEmpty());
}

// The list is searched from its front: b and a are open already, so the first path that can be
// reopened is c, which joins behind them and becomes active.
TEST_F(ClosingCommandsTest, ReopenSkipsTheRecentFilesThatAreOpen)
{
    MakeWindow();
    const QString a = MakeFile(QStringLiteral("a.mel"), "a");
    const QString b = MakeFile(QStringLiteral("b.mel"), "b");
    const QString c = MakeFile(QStringLiteral("c.mel"), "c");
    ASSERT_NE(OpenFileTab(a), nullptr);
    ASSERT_NE(OpenFileTab(b), nullptr);
    Settings.recentFiles = QStringList{b, a, c};

    window->ReopenClosedFile();
    EXPECT_EQ(OpenPaths(), (QStringList{a, b, c}));
    EXPECT_EQ(window->GetActiveCodeEditor()->GetFilePath(), c);

    // Every recent file open: nothing happens.
    window->ReopenClosedFile();
    EXPECT_EQ(OpenPaths(), (QStringList{a, b, c}));
}

// No list is set by hand here: the order comes from the close itself, and reopening has to follow
// it.
TEST_F(ClosingCommandsTest, ClosedFilesComeBackOneAfterTheOtherNewestFirst)
{
    MakeWindow();
    const QString a = MakeFile(QStringLiteral("a.mel"), "a");
    const QString b = MakeFile(QStringLiteral("b.mel"), "b");
    ASSERT_NE(OpenFileTab(a), nullptr);
    ASSERT_NE(OpenFileTab(b), nullptr);
    window->CloseAllFiles();
    // Close All walks from the last tab to the first, so b is closed before a and a, the newest,
    // stands in front.
    ASSERT_EQ(Settings.recentFiles, (QStringList{a, b}));

    window->ReopenClosedFile();
    EXPECT_EQ(OpenPaths(), QStringList{a});
    window->ReopenClosedFile();
    EXPECT_EQ(OpenPaths(), (QStringList{a, b}));
}

// The texts of the Recent Files submenu, "-" for a separator.
QStringList MenuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The search goes through all nested children, so the submenu is found wherever it hangs; null
// means no menu has that title.
QMenu* RecentFilesMenu(QWidget* window)
{
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (menu->title() == QLatin1String("Recent Files"))
            return menu;
    }
    return nullptr;
}

// Ten files are offered so that the limit has something to cut off, and their folder is called R&D
// because an ampersand has a special meaning in menu texts.
TEST_F(ClosingCommandsTest, RecentFilesListsEightPathsAsWrittenAndOpensTheChosenOne)
{
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths << MakeFile(QStringLiteral("R&D/%1.mel").arg(i), QStringLiteral("print %1;").arg(i).toUtf8());
    // Set before the window is made, so the menu has to take up a list that was there at the
    // start.
    Settings.recentFiles = paths;
    MakeWindow();
    QMenu* menu = RecentFilesMenu(window.get());
    ASSERT_NE(menu, nullptr);

    QStringList expected{QStringLiteral("Reopen Closed File"), QStringLiteral("-")};
    // Only the paths up to the maximum are expected. Qt reads a single & in a menu text as a
    // shortcut mark, so it must be doubled to be shown as written.
    for (int i = 0; i < RecentFilesMaximum; ++i)
        expected << QString(paths[i]).replace(QLatin1String("&"), QLatin1String("&&"));
    expected << QStringLiteral("-") << QStringLiteral("Clear Items");
    EXPECT_EQ(MenuTexts(menu), expected);

    // Two fixed entries come before the paths, so index 5 is the fourth path. The tab must open
    // the real path with its single &, not the text of the entry.
    menu->actions()[2 + 3]->trigger();
    EXPECT_EQ(OpenPaths(), QStringList{paths[3]});

    Action(QStringLiteral("Clear Items"))->trigger();
    EXPECT_TRUE(Settings.recentFiles.isEmpty());
    // The second separator goes together with the paths, so none is left standing between nothing
    // and Clear Items.
    EXPECT_EQ(MenuTexts(menu),
              (QStringList{QStringLiteral("Reopen Closed File"), QStringLiteral("-"), QStringLiteral("Clear Items")}));
}

TEST_F(ClosingCommandsTest, AClosedFileJoinsTheRecentFilesMenuAtOnce)
{
    MakeWindow();
    const QString path = MakeFile(QStringLiteral("a.mel"), "a");
    ASSERT_NE(OpenFileTab(path), nullptr);
    window->CloseFile();
    // Index 2 is the first place after the fixed entry and the separator. With a shorter menu,
    // value gives an empty string and the check fails without reading past the end.
    EXPECT_EQ(MenuTexts(RecentFilesMenu(window.get())).value(2), path);
}

TEST_F(ClosingCommandsTest, ClosingTheLastTabLeavesTheOutlineEmpty)
{
    MakeWindow();
    ASSERT_NE(OpenFileTab(MakeFile(QStringLiteral("a.mel"), "proc a() {}\nproc b() {}\n")), nullptr);
    auto* outline = Side()->findChild<OutlineView*>();
    ASSERT_NE(outline, nullptr);
    auto* tree = outline->findChild<QTreeWidget*>(QStringLiteral("tree"));
    ASSERT_NE(tree, nullptr);
    // The outline may fill only after the event loop has run. Without waiting for it to hold
    // items, the final count of 0 could pass on a tree that was never filled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->topLevelItemCount() > 0; }));

    window->CloseFile();
    // Lets pending events run, so that an outline update queued by the close is done before the
    // tree is counted.
    QApplication::processEvents();

    EXPECT_EQ(window->GetTotalCodeEditorCount(), 0);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

} // namespace
