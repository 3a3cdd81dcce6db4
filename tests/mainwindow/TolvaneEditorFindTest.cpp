// The window's find commands: each goes where the keyboard focus is (a code
// editor, the output view, a find bar, the Search view), and the requests of
// the search results select or replace a match in its file's editor.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/widgets/BuildSearchRegex.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "panels/OutputTextEdit.h"
#include "panels/SideBar.h"
#include "support/TestFiles.h"

namespace {

// The order of calls matters in these tests: MakeWindow first, then Activate, and only then the
// focus that a command is to follow.
class FindCommandsTest : public TolvaneEditorTest {
protected:
    // The tests set these two globals by hand in place of a search, and they would otherwise reach
    // the next test in the process.
    void TearDown() override
    {
        FindInFilesRegex = QRegularExpression();
        FindInFilesReplaceText = QString();
        TolvaneEditorTest::TearDown();
    }

    // Qt reports a focus widget only for an active window, so the focus checks depend on this
    // wait.
    void Activate()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The loop returns in its first pass: the result is the first bar found below the host, or
    // null when it has none.
    static FindReplaceWidget* BarOf(QWidget* host)
    {
        for (FindReplaceWidget* bar : host->findChildren<FindReplaceWidget*>())
            return bar;
        return nullptr;
    }
    // Takes the first line edit in child order for the find field, so this depends on the order in
    // which the bar makes its fields. value(0) gives null where there is none.
    static QLineEdit* FindField(FindReplaceWidget* bar) { return bar->findChildren<QLineEdit*>().value(0); }

    OutputTextEdit* OutputView() const { return window->findChild<OutputTextEdit*>(); }
};

TEST_F(FindCommandsTest, FindAndReplaceGoWhereTheFocusIs)
{
    MakeWindow();
    CodeEditor* editor = AddEditor(0, "alpha beta alpha");
    ASSERT_TRUE(editor);
    Activate();
    CodeEditorGroup* group = Groups()[0];

    struct Case {
        const char* command;
        QWidget* focus;
        bool groupBar;
        bool outputBar;
    };
    // The cases build on each other, because a bar once shown stays open. Replace from the output
    // view opens nothing, Find from there opens the output's bar alone, and Find from the editor
    // adds the group's bar while the other is still up. Another order would need other expected
    // values.
    const QList<Case> cases = {
        {"Replace", OutputView(), false, false},
        {"Find", OutputView(), false, true},
        {"Find", editor, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The command picks its target by the focus, so the focus change has to be through before
        // the command is called.
        c.focus->setFocus();
        QApplication::processEvents();
        if (QString(c.command) == "Find")
            window->Find();
        else
            window->Replace();
        QApplication::processEvents();
        EXPECT_EQ(group->IsFindReplaceVisible(), c.groupBar);
        EXPECT_EQ(OutputView()->IsFindReplaceVisible(), c.outputBar);
    }
}

TEST_F(FindCommandsTest, F3KeepsTheTextOfAHiddenBarAndJumpsToTheNextMatch)
{
    MakeWindow();
    CodeEditor* editor = AddEditor(0, "alpha beta alpha beta");
    ASSERT_TRUE(editor);
    Activate();
    CodeEditorGroup* group = Groups()[0];
    editor->setFocus();
    window->Find();
    FindReplaceWidget* bar = BarOf(group);
    ASSERT_TRUE(bar);
    // The text is put in and the bar closed again, so that FindNext can get it only from the
    // hidden bar.
    FindField(bar)->setText("beta");
    QApplication::processEvents();
    group->CloseFindReplace();
    ASSERT_FALSE(group->IsFindReplaceVisible());

    editor->setFocus();
    // The caret goes to 0 with nothing selected, so the result does not depend on where the text
    // set in the bar left it. The next match is then the one at 6.
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(0);
    editor->setTextCursor(cursor);
    window->FindNext();
    QApplication::processEvents();
    EXPECT_TRUE(group->IsFindReplaceVisible());
    EXPECT_EQ(FindField(bar)->text(), "beta");
    EXPECT_EQ(editor->textCursor().selectedText(), "beta");
    // The bar is shown again but does not take the focus, so the keys still go to the text.
    EXPECT_TRUE(editor->hasFocus());
}

TEST_F(FindCommandsTest, FindInFilesShowsTheSearchViewWithTheSelection)
{
    // Switched off before the window is made, so the true checked below shows that the command
    // brings the side bar up.
    Settings.sideBarVisible = false;
    MakeWindow();
    CodeEditor* editor = AddEditor(0, "one needle two");
    ASSERT_TRUE(editor);
    Activate();
    QTextCursor cursor = editor->textCursor();
    // The selection runs from 4 up to 10, which is the word needle: one and its blank take 0 to 3.
    cursor.setPosition(4);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->setFocus();
    window->FindInFiles();
    QApplication::processEvents();
    EXPECT_TRUE(Settings.sideBarVisible);
    EXPECT_EQ(Side()->CurrentView(), ViewSearch);
    EXPECT_TRUE(SearchViewActive);
    QLineEdit* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field);
    EXPECT_TRUE(Side()->isAncestorOf(field));
    EXPECT_EQ(field->text(), "needle");
    // The text taken over is selected as a whole, so typing replaces it at once.
    EXPECT_EQ(field->selectedText(), "needle");
}

TEST_F(FindCommandsTest, AResultOpensItsFileSelectsWithoutFocusAndReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.py");
    {
        // The QFile lives in its own block so that it is flushed and closed before the window
        // opens the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x = old\ny = old + old\n");
    }
    MakeWindow();
    CodeEditor* buffer = AddEditor(0, "buffer");
    Activate();
    buffer->setFocus();
    FindInFilesRegex = BuildSearchRegex("old", true, false, false);
    FindInFilesReplaceText = "new";

    // The first line and its break take 0 to 7, so 12 is the first old of the second line. The
    // request carries only the start; the length of the selection comes from the expression set
    // above.
    window->OnSearchFocusChanged(path, 12);
    CodeEditor* editor = window->GetCodeEditorByPath(path, false);
    ASSERT_TRUE(editor);
    EXPECT_EQ(window->GetActiveCodeEditor(), editor);
    EXPECT_EQ(editor->textCursor().selectionStart(), 12);
    EXPECT_EQ(editor->textCursor().selectedText(), "old");

    // With -1 in place of a position all three matches are replaced. The change stays in the
    // editor, and the file on disk is read again below to show that nothing was saved.
    window->OnFindAndReplace(path, -1);
    EXPECT_EQ(editor->GetText(), "x = new\ny = new + new\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "x = old\ny = old + old\n");
}

} // namespace

namespace {

// A result may name an open file another way (through a linked folder): it
// is the open tab that is shown and replaced in, and no second tab opens.
TEST_F(FindCommandsTest, AResultSpeltAnotherWayGoesToTheOpenTab)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("linked")));
    const QString path = dir.filePath("real/a.py");
    ASSERT_TRUE(te2test::WriteBytes(path, "x = old\n"));
    MakeWindow();
    Activate();
    window->OpenFile(path, false);
    CodeEditor* editor = window->GetCodeEditorByPath(path, false);
    ASSERT_TRUE(editor);
    // The count is taken once the file is open, so a second tab for the linked spelling would show
    // as a difference at the end.
    const int tabs = window->GetTotalCodeEditorCount();
    FindInFilesRegex = BuildSearchRegex("old", true, false, false);
    FindInFilesReplaceText = "new";

    const QString linked = dir.filePath("linked/a.py");
    // The lookup itself treats both spellings as one file, and the two requests below reach the
    // same editor with the linked path.
    EXPECT_EQ(window->GetCodeEditorByPath(linked, false), editor);
    window->OnSearchFocusChanged(linked, 4);
    EXPECT_EQ(editor->textCursor().selectedText(), "old");
    window->OnFindAndReplace(linked, -1);
    EXPECT_EQ(editor->GetText(), "x = new\n");
    EXPECT_EQ(window->GetTotalCodeEditorCount(), tabs);
}

TEST_F(FindCommandsTest, ReplaceAllOverClosedFilesSavesTheStateOnceAfterTheBatch)
{
    QTemporaryDir dir;
    QStringList paths;
    for (const char* name : {"a.py", "b.mel", "c.txt"}) {
        paths << dir.filePath(name);
        QFile file(paths.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old\nold old\n");
    }
    MakeWindow();
    Activate();
    FindInFilesRegex = BuildSearchRegex("old", true, false, false);
    FindInFilesReplaceText = "new";
    // This save tells which files a saved state consists of. They are then deleted, so a file that
    // turns up later must come from a new save; the check that the list is not empty keeps the
    // test from passing without any proof.
    window->SaveState();
    QDir config(ConfigDir());
    const QStringList written = config.entryList(QDir::Files);
    ASSERT_FALSE(written.isEmpty());
    for (const QString& name : written)
        ASSERT_TRUE(config.remove(name));

    // None of the three files is open yet, so each call also opens a tab. No events are run inside
    // the loop, as a save put off to the event loop would then happen in the middle of the batch.
    for (const QString& path : paths)
        window->OnFindAndReplace(path, -1);
    EXPECT_TRUE(config.entryList(QDir::Files).isEmpty()) << "state saved during the batch";
    for (const QString& path : paths) {
        CodeEditor* editor = window->GetCodeEditorByPath(path, false);
        ASSERT_TRUE(editor) << path.toStdString();
        EXPECT_EQ(editor->GetText(), "new\nnew new\n");
    }
    // The waiting save runs here and brings back the same set of files. Both lists come from
    // entryList with its default sorting by name, so they can be compared directly.
    QApplication::processEvents();
    EXPECT_EQ(config.entryList(QDir::Files), written);
}

} // namespace
