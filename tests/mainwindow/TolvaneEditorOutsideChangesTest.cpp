// Open files changed, deleted or moved by other programs, with real files and
// the editors' real file watchers: noticed at once, handled when the user
// comes back to the window, the window's own saves told apart by what they
// left on disk.
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ClosingTestSupport.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "panels/PanelGroup.h"

namespace {

using te2test::ReadBytes;

// Checks how an editor window keeps a tab and its file in step when the file changes behind its
// back. The usual path of a test is: open a tab, let ChangeOnDisk make the change and wait for the
// editor's notice, then let the window react through ComeBack, CheckForFileChanges or a save, and
// compare tab text, modified mark and disk bytes. Notice and reaction are separate steps, so the
// order of these calls matters. Answers to dialogs are queued before the call that raises the
// question, since the dialog runs inside that call; what was asked collects in `asked`.
class OutsideChangesTest : public ClosingTest {
protected:
    // Runs the change and waits for the editor's watcher to report it.
    static void ChangeOnDisk(CodeEditor* editor, const std::function<void()>& change)
    {
        // The spy must exist before the change, or an early notice could be lost. wait() counts
        // only signals that arrive while it runs, so the change itself should not run the event
        // loop long enough to deliver the notice.
        QSignalSpy noticed(editor, &CodeEditor::FileChanged);
        change();
        // A failed ASSERT here leaves only this helper, not the calling test, which goes on and
        // fails at its own checks.
        ASSERT_TRUE(noticed.wait(5000));
        QApplication::processEvents();
    }

    // Another program writes the file.
    static void WriteOutside(const QString& path, const QByteArray& bytes)
    {
        EXPECT_TRUE(te2test::WriteBytes(path, bytes)) << path.toStdString();
    }

    // The user comes back to the window through the output panel.
    void ComeBack()
    {
        // Focus events reach a widget only in the active window, so the window is activated before
        // the focus is moved.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* view = Output()->findChild<QPlainTextEdit*>();
        ASSERT_NE(view, nullptr);
        // Setting the focus on a widget that already has it raises no event. When the output view
        // is focused, the focus first goes to the editor, so that the next line is a real change
        // of focus.
        if (view->hasFocus())
            window->GetActiveCodeEditor()->setFocus();
        view->setFocus();
        QApplication::processEvents();
    }

    static QString SaveQuestion(const QString& path)
    {
        // Title and text are joined by '|', the same form in which Click records a message box, so
        // the two can be compared as whole strings. %1 takes the path.
        return QStringLiteral("Save|%1\n\nThis file has been modified by another program since it was opened or "
                              "saved here.\nOverwrite it, or reload it and lose the changes made here?")
            .arg(path);
    }

    // Answers the next question by clicking its button with that text.
    void Click(const QString& text)
    {
        // The lambda runs later, when a dialog opens, so it holds its own copy of the text. Each
        // call queues one answer; a test expecting two questions queues two, in the order they
        // will come.
        prompts.answers.append([this, text](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box)
                return int(QDialog::Rejected);
            // Recorded before the click, so a question is still listed when no button carries the
            // wanted text. A dialog that is not a message box is rejected above and leaves no
            // entry here.
            asked.append(box->windowTitle() + QLatin1Char('|') + box->text());
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == text)
                    button->click();
            }
            return box->result();
        });
    }

    const QString reloadQuestion(const QString& path) const
    {
        return QStringLiteral("Reload|%1\n\nThis file has been modified by another program.\nDo you want to reload it?")
            .arg(path);
    }
};

TEST_F(OutsideChangesTest, TheWindowsOwnSaveRaisesNothing)
{
    MakeWindow();
    const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
    CodeEditor* editor = OpenFileTab(path);
    ASSERT_NE(editor, nullptr);
    Type(editor, QStringLiteral("print 2;"));

    // The window's own write reaches the watcher like anyone else's. Waiting for that notice makes
    // sure there is something to tell apart when the focus returns; without it the test could pass
    // just because the notice was late.
    ChangeOnDisk(editor, [this] { window->Save(); });
    ComeBack();

    EXPECT_TRUE(prompts.runs.isEmpty());
    EXPECT_EQ(ReadBytes(path), QByteArray("print 1;print 2;"));
    EXPECT_FALSE(editor->IsModified());
    // Nothing was reloaded: the edit is still the last undo step.
    editor->undo();
    EXPECT_EQ(editor->GetText(), QStringLiteral("print 1;"));
}

TEST_F(OutsideChangesTest, AnOutsideEditSoonAfterTheWindowsSaveIsReloaded)
{
    MakeWindow();
    const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
    CodeEditor* editor = OpenFileTab(path);
    ASSERT_NE(editor, nullptr);
    Type(editor, QStringLiteral("print 2;"));
    // The notice of the save is waited for first, so the next wait is for the outside write that
    // follows it. Ignoring every notice for a while after a save would fail here.
    ChangeOnDisk(editor, [this] { window->Save(); });

    ChangeOnDisk(editor, [&] { WriteOutside(path, "print 3;"); });
    ComeBack();

    // The save left the tab unmodified, so there is no edit to lose and the reload needs no
    // question.
    EXPECT_TRUE(prompts.runs.isEmpty());
    EXPECT_EQ(editor->GetText(), QStringLiteral("print 3;"));
    EXPECT_FALSE(editor->IsModified());
    // The next save writes the reloaded text, not the overwritten one.
    Type(editor, QStringLiteral("print 4;"));
    window->Save();
    EXPECT_EQ(ReadBytes(path), QByteArray("print 3;print 4;"));
}

TEST_F(OutsideChangesTest, AnUnmodifiedTabReloadsSilentlyKeepingCursorAndScroll)
{
    MakeWindow();
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("print %1;\n").arg(i);
    const QString path = MakeFile(QStringLiteral("a.mel"), text.toUtf8());
    CodeEditor* editor = OpenFileTab(path);
    ASSERT_NE(editor, nullptr);
    editor->SetCursorPosition(1500, false, true);
    editor->SetScrollPosition(120);
    QApplication::processEvents();
    // Both values are read back instead of assumed, as the editor may settle on others than were
    // asked for. The check that the scroll is above 0 keeps the test from passing on a view that
    // never scrolled.
    const int cursor = editor->GetCursorPosition();
    const int scroll = editor->GetScrollPosition();
    ASSERT_GT(scroll, 0);

    // Both strings are 8 characters long, so every later position still means the same place and
    // the cursor can be compared as a plain number.
    ChangeOnDisk(editor, [&] { WriteOutside(path, QString(text).replace(0, 8, QStringLiteral("PRINT 0;")).toUtf8()); });
    ComeBack();

    EXPECT_TRUE(prompts.runs.isEmpty());
    EXPECT_TRUE(editor->GetText().startsWith(QStringLiteral("PRINT 0;")));
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->GetCursorPosition(), cursor);
    EXPECT_EQ(editor->GetScrollPosition(), scroll);
}

TEST_F(OutsideChangesTest, AModifiedTabAsksBeforeReloading)
{
    for (const int answer : {int(QMessageBox::Yes), int(QMessageBox::No)}) {
        MakeWindow();
        asked.clear();
        const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
        CodeEditor* editor = OpenFileTab(path);
        ASSERT_NE(editor, nullptr);
        Type(editor, QStringLiteral("print 2;"));
        Answer(answer);

        ChangeOnDisk(editor, [&] { WriteOutside(path, "print 3;"); });
        // Calls the check directly instead of through the focus, so that the one queued answer
        // meets exactly one question.
        window->CheckForFileChanges();

        EXPECT_EQ(asked, QStringList{reloadQuestion(path)});
        EXPECT_EQ(editor->GetText(),
                  answer == QMessageBox::Yes ? QStringLiteral("print 3;") : QStringLiteral("print 1;print 2;"));
        // Yes takes the disk's text and leaves nothing to save; No keeps "print 1;print 2;", which
        // still differs from the file, so the tab must stay modified.
        EXPECT_EQ(editor->IsModified(), answer != QMessageBox::Yes);
    }
}

// Another program rewrites the file while the user types; Save asks before
// writing over it, before the user has come back to the window.
TEST_F(OutsideChangesTest, SaveAsksBeforeWritingOverAnOutsideChange)
{
    // For each button: the bytes on disk after the save, the text in the tab, and whether the tab
    // still counts as modified. Only Cancel leaves the two sides different.
    const struct {
        const char* button;
        QByteArray onDisk;
        const char* inTab;
        bool modified;
    } cases[] = {
        {"Overwrite", "print 1;print 2;", "print 1;print 2;", false},
        {"Reload", "print 3;", "print 3;", false},
        {"Cancel", "print 3;", "print 1;print 2;", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        MakeWindow();
        asked.clear();
        const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
        CodeEditor* editor = OpenFileTab(path);
        ASSERT_NE(editor, nullptr);
        Type(editor, QStringLiteral("print 2;"));
        // Only the notice has arrived by now; no check has run, so the tab still holds its own
        // text and the question has to come from Save itself.
        ChangeOnDisk(editor, [&] { WriteOutside(path, "print 3;"); });

        Click(QString::fromLatin1(c.button));
        window->Save();
        EXPECT_EQ(asked, QStringList{SaveQuestion(path)});
        EXPECT_EQ(ReadBytes(path), c.onDisk);
        EXPECT_EQ(editor->GetText(), QString::fromLatin1(c.inTab));
        EXPECT_EQ(editor->IsModified(), c.modified);

        // Once the disk holds what the tab last met, no question comes back.
        asked.clear();
        Type(editor, QStringLiteral("print 4;"));
        // After Cancel the disk still holds "print 3;", which the tab never took in, so the second
        // save asks again and needs an answer ready.
        if (c.modified)
            Click(QStringLiteral("Overwrite"));
        window->Save();
        EXPECT_EQ(asked.size(), c.modified ? 1 : 0);
        // All three cases end with both sides equal: "print 1;print 2;print 4;" after Overwrite
        // and Cancel, "print 3;print 4;" after Reload.
        EXPECT_EQ(ReadBytes(path), editor->GetText().toUtf8());
    }
}

// A link on the way to an open file, changed since the file was opened, leads
// the tab's path to another file: Save asks as for any outside change, and an
// Overwrite writes the tab's text in the format it was read in.
TEST_F(OutsideChangesTest, ALinkChangedUnderAnOpenFileAsksAndKeepsTheFormat)
{
    // The first case changes a folder above the file, the second the file's own entry. In both,
    // the tab's path stays the same string while the file behind it becomes v2/a.py.
    const struct {
        const char* name;
        const char* open; // the tab's path, under the test folder
        const char* other; // the file the path leads to after the swap
        std::function<bool(const QString& folder)> swap;
    } cases[] = {
        {"folder link re-pointed", "current/a.py", "v2/a.py",
         [](const QString& folder) {
             // QFile::link does not replace an existing name, so the old link goes first. Removing
             // a link leaves the folder it leads to untouched.
             return QFile::remove(folder + QStringLiteral("/current"))
                    && QFile::link(folder + QStringLiteral("/v2"), folder + QStringLiteral("/current"));
         }},
        {"file replaced by a link", "v1/a.py", "v2/a.py",
         [](const QString& folder) {
             return QFile::remove(folder + QStringLiteral("/v1/a.py"))
                    && QFile::link(folder + QStringLiteral("/v2/a.py"), folder + QStringLiteral("/v1/a.py"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWindow();
        asked.clear();
        // Each case works in a folder of its own, so the links left by one cannot get in the way
        // of the next.
        const QString base = folder.path() + QLatin1Char('/') + QString::fromLatin1(c.name);
        // The two files differ in line ends as well as text, CRLF against LF, so the bytes written
        // later show whose format was used.
        ASSERT_TRUE(te2test::WriteBytes(base + QStringLiteral("/v1/a.py"), "x = 1\r\n"));
        ASSERT_TRUE(te2test::WriteBytes(base + QStringLiteral("/v2/a.py"), "y = 2\n"));
        ASSERT_TRUE(QFile::link(base + QStringLiteral("/v1"), base + QStringLiteral("/current")));
        const QString path = base + QLatin1Char('/') + QString::fromLatin1(c.open);
        const QString other = base + QLatin1Char('/') + QString::fromLatin1(c.other);
        CodeEditor* editor = OpenFileTab(path);
        ASSERT_NE(editor, nullptr);
        // No notice is waited for here: the save below has to find out from the disk that the path
        // now leads elsewhere.
        ASSERT_TRUE(c.swap(base));
        Type(editor, QStringLiteral("z = 3"));

        Click(QStringLiteral("Cancel"));
        window->Save();
        EXPECT_EQ(asked, QStringList{SaveQuestion(path)});
        EXPECT_EQ(ReadBytes(other), QByteArray("y = 2\n"));
        EXPECT_TRUE(editor->IsModified());

        Click(QStringLiteral("Overwrite"));
        window->Save();
        // The text lands in the file behind the link, with the CRLF of the file the tab was opened
        // from and not the LF that v2/a.py had.
        EXPECT_EQ(ReadBytes(other), QByteArray("x = 1\r\nz = 3"));
        EXPECT_FALSE(editor->IsModified());
        // The tab now knows where its path leads: the next save asks nothing.
        asked.clear();
        Type(editor, QStringLiteral("\n"));
        window->Save();
        EXPECT_TRUE(asked.isEmpty());
        // The typed "\n" goes to disk as "\r\n", so the format holds for later saves too.
        EXPECT_EQ(ReadBytes(other), QByteArray("x = 1\r\nz = 3\r\n"));
    }
}

// Save All and the save of a closing tab ask too; a file touched without a
// change of its bytes asks nothing.
TEST_F(OutsideChangesTest, EverySaveRoadAsksAndATouchedFileDoesNot)
{
    MakeWindow();
    const QString touched = MakeFile(QStringLiteral("touched.mel"), "print 1;");
    const QString changed = MakeFile(QStringLiteral("changed.mel"), "print 1;");
    CodeEditor* touchedEditor = OpenFileTab(touched);
    CodeEditor* changedEditor = OpenFileTab(changed);
    ASSERT_TRUE(touchedEditor && changedEditor);
    Type(touchedEditor, QStringLiteral("print 2;"));
    Type(changedEditor, QStringLiteral("print 2;"));
    // ReadWrite opens the file without emptying it, so the bytes stay as they are. The time is set
    // 5 seconds ahead so that it differs from the old one even where file times are coarse.
    ChangeOnDisk(touchedEditor, [&] {
        QFile file(touched);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    });
    ChangeOnDisk(changedEditor, [&] { WriteOutside(changed, "print 3;"); });

    Click(QStringLiteral("Cancel"));
    // One cancelled file makes the whole call return false, yet it does not hold back the other:
    // touched.mel is written, changed.mel keeps the outside text.
    EXPECT_FALSE(window->SaveAll());
    EXPECT_EQ(asked, QStringList{SaveQuestion(changed)});
    EXPECT_EQ(ReadBytes(touched), QByteArray("print 1;print 2;"));
    EXPECT_EQ(ReadBytes(changed), QByteArray("print 3;"));

    // Closing: "Save" first, then the question about the outside change.
    asked.clear();
    Answer(QMessageBox::Yes);
    Click(QStringLiteral("Cancel"));
    // changed.mel was opened last and is the current tab, so it is the one being closed. Cancel at
    // the second question must stop the close as well as the write.
    window->CloseFile();
    // value(1) gives an empty string when there was no second question, so the test then fails
    // instead of reading past the end of the list.
    EXPECT_EQ(asked.value(1), SaveQuestion(changed));
    EXPECT_EQ(OpenPaths(), QStringList({touched, changed}));
    EXPECT_EQ(ReadBytes(changed), QByteArray("print 3;"));
}

TEST_F(OutsideChangesTest, TheSameTextWrittenOutsideChangesNothing)
{
    for (const bool modified : {false, true}) {
        MakeWindow();
        const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
        CodeEditor* editor = OpenFileTab(path);
        ASSERT_NE(editor, nullptr);
        if (modified)
            Type(editor, QStringLiteral("print 2;"));

        // Unmodified, this writes the bytes the file already had. Modified, it writes "print
        // 1;print 2;", new to the disk but equal to the tab's text, so there is still nothing to
        // reload or ask.
        ChangeOnDisk(editor, [&] { WriteOutside(path, editor->GetText().toUtf8()); });
        ComeBack();

        EXPECT_TRUE(prompts.runs.isEmpty());
        EXPECT_EQ(editor->IsModified(), modified);
        // A reload would have emptied the undo history, so an undo step that is still there shows
        // the text was left alone.
        EXPECT_EQ(editor->document()->isUndoAvailable(), modified);
    }
}

TEST_F(OutsideChangesTest, ADeletedFileMarksItsTabModifiedAndKeepsTheText)
{
    MakeWindow();
    const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
    CodeEditor* editor = OpenFileTab(path);
    ASSERT_NE(editor, nullptr);

    ChangeOnDisk(editor, [&] { ASSERT_TRUE(QFile::remove(path)); });
    // Checked before the window gets the focus: the mark comes with the notice itself, not with
    // the later check.
    EXPECT_TRUE(editor->IsModified());
    ComeBack();

    EXPECT_TRUE(prompts.runs.isEmpty());
    EXPECT_EQ(editor->GetText(), QStringLiteral("print 1;"));
    EXPECT_EQ(OpenPaths(), QStringList{path});

    // Closing it now asks to save, and Yes writes the file again.
    Answer(QMessageBox::Yes);
    window->CloseFile();
    EXPECT_EQ(ReadBytes(path), QByteArray("print 1;"));
}

TEST_F(OutsideChangesTest, WithTheCheckOffPendingNoticesAreDropped)
{
    MakeWindow();
    const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
    CodeEditor* editor = OpenFileTab(path);
    ASSERT_NE(editor, nullptr);
    Settings.checkForModifiedFiles = false;

    ChangeOnDisk(editor, [&] { WriteOutside(path, "print 3;"); });
    // This check takes the notice away without acting on it. Were it kept, the check after the
    // setting is turned on again would load "print 3;".
    window->CheckForFileChanges();
    EXPECT_EQ(editor->GetText(), QStringLiteral("print 1;"));

    Settings.checkForModifiedFiles = true;
    window->CheckForFileChanges();
    EXPECT_EQ(editor->GetText(), QStringLiteral("print 1;"));
    EXPECT_TRUE(prompts.runs.isEmpty());
}

TEST_F(OutsideChangesTest, AChangeDuringAQuestionWaitsForTheNextCheck)
{
    MakeWindow();
    const QString a = MakeFile(QStringLiteral("a.mel"), "print 1;");
    const QString b = MakeFile(QStringLiteral("b.mel"), "print 1;");
    CodeEditor* editorA = OpenFileTab(a);
    CodeEditor* editorB = OpenFileTab(b);
    ASSERT_NE(editorA, nullptr);
    ASSERT_NE(editorB, nullptr);
    // Only a is edited, so only a can raise a question; b would be reloaded silently by any check
    // that handled it.
    Type(editorA, QStringLiteral("print 2;"));
    ChangeOnDisk(editorA, [&] { WriteOutside(a, "print 3;"); });

    // While the user thinks about a, another program writes b, and the
    // focus comes back to the window: the nested check asks nothing.
    AnswerAfter(QMessageBox::Yes, [&] {
        // Runs while the question about a is open. The wait turns the event loop inside the
        // dialog, so b's notice is in before the nested check starts.
        ChangeOnDisk(editorB, [&] { WriteOutside(b, "print 4;"); });
        window->CheckForFileChanges();
    });
    window->CheckForFileChanges();

    EXPECT_EQ(prompts.runs.size(), 1);
    EXPECT_EQ(editorA->GetText(), QStringLiteral("print 3;"));
    // Neither the nested check nor the rest of the outer one touched b, but its notice must
    // survive both for the next check to find.
    EXPECT_EQ(editorB->GetText(), QStringLiteral("print 1;"));

    window->CheckForFileChanges();
    EXPECT_EQ(editorB->GetText(), QStringLiteral("print 4;"));
    EXPECT_EQ(prompts.runs.size(), 1);
}

TEST_F(OutsideChangesTest, TheFocusOfAnEditorGroupRunsTheCheck)
{
    MakeWindow();
    const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
    CodeEditor* editor = OpenFileTab(path);
    ASSERT_NE(editor, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The focus starts outside the editor, so that giving it to the editor later is a real change
    // of focus.
    Output()->findChild<QPlainTextEdit*>()->setFocus();

    ChangeOnDisk(editor, [&] { WriteOutside(path, "print 3;"); });
    // The notice alone must not change the text; the reload waits for the focus.
    EXPECT_EQ(editor->GetText(), QStringLiteral("print 1;"));
    editor->setFocus();
    QApplication::processEvents();

    EXPECT_EQ(editor->GetText(), QStringLiteral("print 3;"));
}

TEST_F(OutsideChangesTest, AMovedFileTakesItsTabsAndOutlineAlong)
{
    MakeWindow();
    const QString path = MakeFile(QStringLiteral("a.mel"), "print 1;");
    CodeEditor* editor = OpenFileTab(path);
    ASSERT_NE(editor, nullptr);
    const QString moved = QFileInfo(path).absolutePath() + QStringLiteral("/b.py");
    // The file is moved on disk first and the window told afterwards, so the new path already
    // exists when the tab switches to it.
    ASSERT_TRUE(QFile::rename(path, moved));
    // One path can hold several entries. The old path has a and b, the new one b and c; the merge
    // must give a, b and c, with the shared b only once.
    Settings.outlineState.insert(path, QStringLiteral("proc a"));
    Settings.outlineState.insert(path, QStringLiteral("proc b"));
    Settings.outlineState.insert(moved, QStringLiteral("proc b"));
    Settings.outlineState.insert(moved, QStringLiteral("proc c"));

    window->OnFilePathChanged(path, moved);

    EXPECT_EQ(editor->GetFilePath(), moved);
    EXPECT_EQ(editor->GetName(), QStringLiteral("b.py"));
    // The language follows the new ending: .mel has become .py.
    EXPECT_EQ(editor->GetLanguage(), LanguagePython);
    EXPECT_FALSE(Settings.outlineState.contains(path));
    QStringList values = Settings.outlineState.values(moved);
    // Sorted because the order in which the values come back is not what is tested.
    values.sort();
    EXPECT_EQ(values, (QStringList{QStringLiteral("proc a"), QStringLiteral("proc b"), QStringLiteral("proc c")}));

    // A later change of the moved file is the tab's.
    ChangeOnDisk(editor, [&] { WriteOutside(moved, "print 5;"); });
    // The new text arrives only if the editor's watcher moved to the new path together with the
    // tab.
    window->CheckForFileChanges();
    EXPECT_EQ(editor->GetText(), QStringLiteral("print 5;"));
}

TEST_F(OutsideChangesTest, MovingTheOutlineStateToItsOwnPathKeepsIt)
{
    MakeWindow();
    Settings.outlineState.insert(QStringLiteral("/a.mel"), QStringLiteral("proc a"));
    // With both paths the same, adding the values and then removing the old key would delete the
    // entry just kept.
    window->MoveOutlineState(QStringLiteral("/a.mel"), QStringLiteral("/a.mel"));
    // A source path with no entries must leave the target as it is and add none of its own; the
    // size of 1 below covers both.
    window->MoveOutlineState(QStringLiteral("/none.mel"), QStringLiteral("/a.mel"));
    EXPECT_EQ(Settings.outlineState.values(QStringLiteral("/a.mel")), QList<QString>{QStringLiteral("proc a")});
    EXPECT_EQ(Settings.outlineState.size(), 1);
}

} // namespace
