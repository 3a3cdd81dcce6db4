// The window's documents in a fresh stand-in Maya: new buffers, files opened
// once however their path is spelt, Save, Save As and Save All with real
// files in temporary folders, the first start's buffers, and the buffers
// written a short while after the typing.
#include <algorithm>
#include <iterator>

#include <sys/stat.h>

#include <QElapsedTimer>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "TolvaneEditorFixture.h"
#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "editor/CodeEditor.h"
#include "language/BaseParser.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/CodeEditorGroupTabBar.h"
#include "mainwindow/DocumentFiles.h"
#include "panels/OutlineView.h"
#include "panels/SideBar.h"
#include "support/EventCounter.h"
#include "support/HostMessages.h"
#include "support/TestFiles.h"

namespace {

using te2test::ReadBytes;
using te2test::WriteBytes;

// Answers a file dialog with `path` (after choosing `filter` when given) and
// keeps the filter it was shown with.
struct FileAnswer {
    // Given to selectFile as it stands. Tests pass a name without a suffix, such as
    // PathOf("script"), to see which suffix the window adds for the filter in use.
    QString path;
    QString filter;
    // Not owned: it points at a local of the test, which has to live until the dialog has run.
    // Null means nobody wants to know the filter.
    QString* shownFilter = nullptr;
    // Returns the dialog's result code after setting the dialog's state directly, without showing
    // it. A dialog of another kind is rejected, so a wrong prompt ends as a cancel and the test's
    // later checks fail.
    int operator()(QDialog* dialog) const
    {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        if (!fileDialog)
            return QDialog::Rejected;
        // Read before selectNameFilter below changes it, so it holds the filter the window
        // proposed and not the one this answer picks.
        if (shownFilter)
            *shownFilter = fileDialog->selectedNameFilter();
        if (!filter.isEmpty())
            fileDialog->selectNameFilter(filter);
        fileDialog->selectFile(path);
        return QDialog::Accepted;
    }
};

// Clicks the message box's button with that text.
std::function<int(QDialog*)> ClickButton(const QString& text)
{
    // The text is captured by copy because the returned function runs later, when the dialog comes
    // up, and the caller's string may be a temporary that is gone by then.
    return [text](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // Both rejections are cast to int since the other return gives box->result(), an int, and
        // all returns of a lambda without a written return type must deduce the same type.
        if (!box)
            return int(QDialog::Rejected);
        for (QAbstractButton* button : box->buttons()) {
            // The whole text has to match. If no button bears it, the loop ends and the box counts
            // as rejected, so a renamed button shows up as an unexpected cancel.
            if (button->text() == text) {
                button->click();
                return box->result();
            }
        }
        return int(QDialog::Rejected);
    };
}

// Gives a fixed result code without touching the dialog. It suits the questions whose answer is
// the code itself, such as QMessageBox::Yes or QMessageBox::No; where a button is known by its
// text alone, ClickButton is used.
std::function<int(QDialog*)> Answer(int button)
{
    return [button](QDialog*) { return button; };
}

// The strip's picture where tab index draws its modified mark.
QImage GlyphArea(CustomTabBar* strip, int index) { return strip->grab(strip->CloseRect(index)).toImage(); }

// Joins the window fixture to a temporary folder for the test's own files. SetUp makes no window:
// each test calls MakeWindow or WindowWithNewBuffer itself, so that it can first lay down settings
// and files which the window reads as it starts.
class DocumentsTest : public TolvaneEditorTest, protected te2test::TestFolder {
protected:
    void SetUp() override
    {
        TolvaneEditorTest::SetUp();
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on with
        // paths in a folder that could not be made.
        ASSERT_TRUE(folder.isValid());
    }
    // The base's tear-down comes last, so the check sees the queue of answers just as the test
    // left it.
    void TearDown() override
    {
        // Whatever a test left unanswered fails it.
        EXPECT_TRUE(prompts.answers.isEmpty());
        TolvaneEditorTest::TearDown();
    }

    // Active and Current ask the window on every call, because opening, closing and switching
    // change the answer. A test that needs an editor after another tab became current has to keep
    // the pointer. Current is null while no tab is open.
    CodeEditorGroup* Active() const { return window->GetActiveCodeEditorGroup(); }
    CodeEditor* Current() const { return window->GetActiveCodeEditor(); }
    // Lists what lies on disk, not what the tabs say, so tests can tell a buffer without a file
    // from a file without a tab. A missing folder gives an empty list.
    QStringList BufferFiles() const { return QDir(GetInternalBufferDir()).entryList(QDir::Files, QDir::Name); }
    // Types into the active editor, as a user does.
    void Type(const QString& text)
    {
        CodeEditor* editor = Current();
        // This leaves the helper alone, not the test that called it: the failure is recorded and
        // the test runs on.
        ASSERT_TRUE(editor);
        editor->setFocus();
        // Moved to the end so that text is appended to what the tab holds: "print 1;" followed by
        // a second call with " print 2;" gives "print 1; print 2;".
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, text);
    }
    // A window with the waits of the buffers' writing shortened, and a new
    // buffer in it made current.
    CodeEditor* WindowWithNewBuffer(CodeEditorLanguage language, int quietMs, int maximumMs)
    {
        // The waits are shortened before the buffer exists, so every key typed into it is timed by
        // them. The result may be null if no tab was made, which the callers assert before they
        // use it.
        MakeWindow();
        window->SetBufferAutosaveIntervals(quietMs, maximumMs);
        window->NewBuffer(language);
        return Current();
    }
};

// --- New buffers ---------------------------------------------------------------------

TEST_F(DocumentsTest, FirstStartShowsAMelAndAPythonBufferAndKeepsTheBindingsFile)
{
    // Written before MakeWindow, since the point is what a starting window does with a bindings
    // file that is already there. The shortcut is an unusual one, so that finding it later proves
    // the file was read.
    const QByteArray bindings("[user_bindings]\nsaveAll=Ctrl+Alt+K\n");
    ASSERT_TRUE(QDir().mkpath(ConfigDir()));
    ASSERT_TRUE(WriteBytes(GetBindingsFilePath(), bindings));
    // In the other tests a new window has no tabs, and their counts start from nothing. This flag,
    // set before the window is made, leaves the first start's two buffers in place.
    keepFirstStartBuffers = true;
    MakeWindow();

    CodeEditorGroup* group = Groups().value(0);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->GetCodeEditorCount(), 2);
    // In tab order, MEL before Python. The patterns allow any six word characters between the
    // prefix and the suffix, as in melBuffer_a1B2c3.mel, because that part differs from run to
    // run.
    const struct {
        int language;
        const char* name;
        const char* pattern;
    } expected[] = {{LanguageMel, "MEL", "^melBuffer_\\w{6}\\.mel$"},
                    {LanguagePython, "Python", "^pythonBuffer_\\w{6}\\.py$"}};
    for (int index = 0; index < 2; ++index) {
        EditorTabInfo info;
        ASSERT_TRUE(group->GetEditorInfo(index, info));
        EXPECT_EQ(info.kind, KindInternalBuffer);
        EXPECT_EQ(info.language, expected[index].language);
        EXPECT_EQ(info.name, QString::fromLatin1(expected[index].name));
        EXPECT_EQ(QFileInfo(info.path).absolutePath(), QFileInfo(GetInternalBufferDir()).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(info.path).fileName().contains(QRegularExpression(expected[index].pattern)))
            << info.path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(info.path));
    }
    // The last buffer made, the Python one, is the tab shown.
    EXPECT_EQ(group->GetCurrentIndex(), 1);
    EXPECT_EQ(BufferFiles().size(), 2);

    // The user's bindings were read, not replaced by the defaults.
    EXPECT_EQ(ReadBytes(GetBindingsFilePath()), bindings);
    // Unchanged bytes alone would also fit a window that ignored the file; the shortcut on the
    // action shows that the binding was loaded and applied.
    EXPECT_EQ(Action(QStringLiteral("Save All"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+K")));
    // Once the window stands, Save State writes the bindings as loaded.
    window->SaveState();
    EXPECT_EQ(Action(QStringLiteral("Save All"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+K")));
    EXPECT_TRUE(ReadBytes(GetBindingsFilePath()).contains("Ctrl+Alt+K"));
}

TEST_F(DocumentsTest, SourceTypeQuestionChoosesTheLanguage)
{
    MakeWindow();
    // tabs is the running total after the case, not the number it adds: the three languages bring
    // it to 1, 2 and 3, and Cancel leaves it at 3. A null name marks the case that opens nothing.
    const struct {
        const char* button;
        int tabs;
        int language;
        const char* name;
        const char* suffix;
    } cases[] = {
        {"MEL", 1, LanguageMel, "MEL", ".mel"},
        {"Python", 2, LanguagePython, "Python", ".py"},
        {"None", 3, LanguageText, "Text", ".txt"},
        {"Cancel", 3, -1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QString title;
        QString text;
        QStringList buttons;
        // Notes the box's wording first and only then clicks, as the click closes the box.
        // Capturing locals by reference is sound here because the dialog runs inside trigger(),
        // before they go out of scope.
        prompts.answers = {[&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            return ClickButton(QString::fromLatin1(c.button))(dialog);
        }};
        Action(QStringLiteral("New..."))->trigger();
        EXPECT_EQ(title, QStringLiteral("Source Type"));
        EXPECT_EQ(text, QStringLiteral("Specify executor source language."));
        // Sorted so that the comparison does not depend on the order in which the box lists its
        // buttons.
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({"Cancel", "MEL", "None", "Python"}));
        ASSERT_EQ(Active()->GetCodeEditorCount(), c.tabs);
        EXPECT_EQ(BufferFiles().size(), c.tabs);
        // After Cancel the current tab is still the one from the case before, so there is nothing
        // new to check.
        if (!c.name)
            continue;
        EXPECT_EQ(Active()->GetCurrentIndex(), c.tabs - 1);
        EXPECT_EQ(Current()->GetLanguage(), c.language);
        EXPECT_EQ(Current()->GetName(), QString::fromLatin1(c.name));
        EXPECT_TRUE(Current()->GetFilePath().endsWith(QString::fromLatin1(c.suffix)));
    }
}

TEST_F(DocumentsTest, TwoNewBuffersOfOneLanguageHaveTheirOwnFiles)
{
    MakeWindow();
    Action(QStringLiteral("New MEL Buffer"))->trigger();
    Action(QStringLiteral("New MEL Buffer"))->trigger();
    Action(QStringLiteral("New Python Buffer"))->trigger();
    ASSERT_EQ(Active()->GetCodeEditorCount(), 3);
    EXPECT_EQ(Active()->GetCodeEditor(0)->GetName(), QStringLiteral("MEL"));
    EXPECT_EQ(Active()->GetCodeEditor(1)->GetName(), QStringLiteral("MEL"));
    // Both tabs are named after the language alone, so the path is what tells them apart. A shared
    // path would let one buffer's text overwrite the other's.
    EXPECT_NE(Active()->GetCodeEditor(0)->GetFilePath(), Active()->GetCodeEditor(1)->GetFilePath());
    EXPECT_EQ(Current()->GetLanguage(), LanguagePython);
    EXPECT_EQ(BufferFiles().size(), 3);
    // Each new tab is recorded in the saved state at once.
    EXPECT_EQ(Settings.tabDetails.size(), 3);
}

TEST_F(DocumentsTest, WithoutAnActiveGroupNoBufferIsMadeAndNothingIsLeftBehind)
{
    MakeWindow();
    // With -1 no group is active, and NewBuffer has nowhere to put a tab. The empty folder checked
    // below matters as much as the missing tab: a file without a tab would stay behind unnoticed.
    Settings.activeTabViewIndex = -1;
    window->NewBuffer(LanguageMel);
    EXPECT_EQ(window->GetTotalCodeEditorCount(), 0);
    EXPECT_TRUE(BufferFiles().isEmpty());

    // Drops whatever NewBuffer reported, so the error read below can come only from the direct
    // call to CreateCodeEditor, whose -1 stands for no tab index.
    te2test::TakeMessages();
    EXPECT_EQ(window->CreateCodeEditor(KindFile, LanguageMel, PathOf("a.mel"), QString(), QString(), nullptr, -1), -1);
    EXPECT_EQ(te2test::LastError(), "[TolvaneEditor2] Failed to create code editor. Could not get active widget.");
}

TEST_F(DocumentsTest, ABufferFileThatCannotBeMadeIsReportedAndOpensNoTab)
{
    MakeWindow();
    // A plain file where the buffer folder belongs: no buffer file can be made in it.
    const QString bufferDir = GetInternalBufferDir();
    // The folder has to go first, as a file cannot be created under a name that a folder holds.
    ASSERT_TRUE(QDir(bufferDir).removeRecursively());
    QFile blocker(bufferDir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const int before = window->GetTotalCodeEditorCount();
    te2test::TakeMessages();
    window->NewBuffer(LanguagePython);
    EXPECT_EQ(window->GetTotalCodeEditorCount(), before);
    const std::string error = te2test::LastError();
    // rfind with start position 0 can match only at the very beginning, so this is a test for the
    // prefix. What follows it is left open, and is printed if the test fails.
    EXPECT_EQ(error.rfind("[TolvaneEditor2] Failed to create buffer file: ", 0), 0u) << error;
    // The window must not have cleared the way by removing the file it found where its folder
    // belongs.
    EXPECT_TRUE(QFileInfo(bufferDir).isFile());
}

// --- Opening -----------------------------------------------------------------------------

TEST_F(DocumentsTest, OpenedFilesTakeTheirLanguageFromTheSuffix)
{
    MakeWindow();
    // TOOL.MEL shows that the case of the suffix does not matter. A .pyi stub is plain text here,
    // like a name without any suffix.
    const struct {
        const char* name;
        int language;
    } cases[] = {
        {"script.mel", LanguageMel}, {"TOOL.MEL", LanguageMel},  {"tool.py", LanguagePython},
        {"gui.pyw", LanguagePython}, {"stub.pyi", LanguageText}, {"notes.txt", LanguageText},
        {"README", LanguageText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every file gets the same bytes, so the language can come only from the name.
        const QString path = MakeFile(QString::fromLatin1(c.name), "print 1;\n");
        window->OpenFile(path);
        ASSERT_TRUE(Current());
        EXPECT_EQ(Current()->GetFilePath(), path);
        EXPECT_EQ(Current()->GetName(), QString::fromLatin1(c.name));
        EXPECT_EQ(Current()->GetKind(), KindFile);
        EXPECT_EQ(Current()->GetLanguage(), c.language);
        EXPECT_EQ(Current()->GetText(), QStringLiteral("print 1;\n"));
        EXPECT_FALSE(Current()->IsModified());
    }
    // No tab is closed or reused in the loop, so there is one tab, and one entry in the saved
    // state, for each case.
    EXPECT_EQ(Active()->GetCodeEditorCount(), int(std::size(cases)));
    EXPECT_EQ(Settings.tabDetails.size(), int(std::size(cases)));
}

TEST_F(DocumentsTest, AnOpenFileIsOnlySelectedHoweverItsPathIsSpelt)
{
    MakeWindow();
    // The folder has to exist for the spelling "sub/../a.py" used below to lead to the file.
    ASSERT_TRUE(QDir().mkpath(PathOf("sub")));
    const QString path = MakeFile(QStringLiteral("a.py"), "x = 1\n");
    ASSERT_TRUE(QFile::link(path, PathOf("link.py")));
    window->OpenFile(path);
    ASSERT_EQ(Groups()[0]->GetCodeEditorCount(), 1);
    // The file's tab is in the first group; another group is active.
    window->MakeCodeEditorGroupActive(Groups()[1]);
    // Gives the second group a tab of its own. OpenFile then has to leave the active group and
    // cross to the first one, and a tab wrongly added to either would change its count from 1.
    Action(QStringLiteral("New MEL Buffer"))->trigger();
    ASSERT_EQ(Groups()[1]->GetCodeEditorCount(), 1);

    // The path as opened, one through a subfolder and back, one with a dot, a symbolic link and
    // one with a doubled slash: comparing the strings alone would match just the first.
    const QString spellings[] = {path, PathOf("sub/../a.py"), PathOf("./a.py"), PathOf("link.py"),
                                 QDir(folder.path()).absolutePath() + QStringLiteral("//a.py")};
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        // Each turn ends with the first group active, so the second is made active again for the
        // next spelling.
        window->MakeCodeEditorGroupActive(Groups()[1]);
        // A marker that any saving of the state would replace with the real tabs; finding it
        // untouched afterwards proves that nothing was saved.
        Settings.tabDetails = QStringList{QStringLiteral("unchanged")};
        window->OpenFile(spelling);
        EXPECT_EQ(Groups()[0]->GetCodeEditorCount(), 1);
        EXPECT_EQ(Groups()[1]->GetCodeEditorCount(), 1);
        EXPECT_EQ(window->GetActiveCodeEditorGroup(), Groups()[0]);
        // The tab keeps the path it was first opened with, even when the request came through the
        // link.
        EXPECT_EQ(Current()->GetFilePath(), path);
        EXPECT_TRUE(Current()->hasFocus());
        EXPECT_TRUE(window->IsFileOpen(spelling));
        // Selecting is no new state.
        EXPECT_EQ(Settings.tabDetails, QStringList{QStringLiteral("unchanged")});
    }
    EXPECT_FALSE(window->IsFileOpen(PathOf("b.py")));
}

// The interpreter's syntax check, most of the cost of opening a long script,
// is left out of the open: the parse that the new text's change notice
// brings a moment later checks it, and the mark comes then.
TEST_F(DocumentsTest, AnOpenedScriptsSyntaxErrorIsMarkedOnceTheOpenIsOver)
{
    MakeWindow();
    const QString path = MakeFile(QStringLiteral("broken.py"), "x = 1\ny = = 2\n# TODO: mend\n");
    // Set up before the file is opened, so that the parse made during OpenFile is counted too.
    QSignalSpy parsers(Active(), &CodeEditorGroup::ParserUpdated);
    window->OpenFile(path);
    CodeEditor* editor = Current();
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->GetFilePath(), path);
    // The group's own parse ran at once: the outline and the parser's marks.
    ASSERT_EQ(parsers.count(), 1);
    EXPECT_EQ(parsers.at(0).at(0).value<BaseParser*>()->GetFilePath(), path);
    // GetCurrentLineMessage speaks for the line the cursor is on, so the cursor is moved there
    // first.
    editor->GoToLine(3);
    EXPECT_EQ(editor->GetCurrentLineMessage(), QStringLiteral("TODO:"));
    EXPECT_EQ(editor->GetErrorCount(), 0);

    (void)QTest::qWaitFor([&] { return editor->GetErrorCount() == 1; });
    // The wait's own result is dropped on purpose: after a timeout this check fails with the
    // actual count instead of a bare false.
    ASSERT_EQ(editor->GetErrorCount(), 1);
    editor->GoToLine(2);
    EXPECT_EQ(editor->GetCurrentLineMessage(), QStringLiteral("Invalid syntax"));
    // One parse during the open and one after the change notice. A higher count would mean that
    // the script is parsed more often than needed.
    EXPECT_EQ(parsers.count(), 2);
    // Once checked, a tab made current again shows its mark at once.
    window->OpenFile(MakeFile(QStringLiteral("other.py"), "pass\n"));
    Active()->SetCurrentTab(Active()->IndexOfPath(path));
    EXPECT_EQ(Current(), editor);
    EXPECT_EQ(editor->GetErrorCount(), 1);
}

TEST_F(DocumentsTest, UnreadableAndEmptyRequestsOpenNothing)
{
    MakeWindow();
    te2test::TakeMessages();
    window->OpenFile(PathOf("missing.mel"));
    EXPECT_EQ(te2test::LastError(), "[TolvaneEditor2] Failed to open file: " + PathOf("missing.mel").toStdString());
    // The length is given because the bytes contain a NUL: six letters and digits, the NUL and one
    // more byte make 8. Built from the literal alone, the array would end before the NUL and the
    // file would be plain text.
    window->OpenFile(MakeFile(QStringLiteral("binary.mel"), QByteArray("GIF89a\0\1", 8)));
    EXPECT_TRUE(te2test::AnyMessageContains("NUL bytes"));
    window->OpenFile(QString());
    // The file is readable, so it is the second argument, true, that keeps it from getting a tab.
    window->OpenFile(MakeFile(QStringLiteral("preview.mel"), "print 1;\n"), true);
    // Covers all four requests above: the missing file, the binary one, the empty path and the one
    // with true.
    EXPECT_EQ(window->GetTotalCodeEditorCount(), 0);

    // An empty file opens as an empty tab.
    window->OpenFile(MakeFile(QStringLiteral("empty.py"), ""));
    ASSERT_TRUE(Current());
    EXPECT_TRUE(Current()->GetText().isEmpty());
}

TEST_F(DocumentsTest, OpenFileDialogOpensTheChosenFileAndKeepsItsFilter)
{
    MakeWindow();
    const QString path = MakeFile(QStringLiteral("tool.py"), "pass\n");
    QString shown;
    // The answer notes the filter it was shown with and then switches to the Python one, which the
    // next dialog is expected to propose.
    prompts.answers = {FileAnswer{path, QString::fromLatin1(FilterPython), &shown}};
    Action(QStringLiteral("Open File..."))->trigger();
    EXPECT_EQ(shown, QString::fromLatin1(FilterScriptFiles));
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->GetFilePath(), path);

    // The second dialog is looked at and cancelled, so the file opened before stays the only tab.
    prompts.answers = {[&shown](QDialog* dialog) {
        shown = qobject_cast<QFileDialog*>(dialog)->selectedNameFilter();
        return int(QDialog::Rejected);
    }};
    Action(QStringLiteral("Open File..."))->trigger();
    EXPECT_EQ(shown, QString::fromLatin1(FilterPython));
    EXPECT_EQ(window->GetTotalCodeEditorCount(), 1);
}

TEST_F(DocumentsTest, OpenPylintrcReportsAMissingSettingOrFile)
{
    MakeWindow();
    // The third setting, PathOf(""), is the test folder itself: it exists but is no file, so it is
    // reported as not found. The empty setting has a message of its own.
    const struct {
        QString setting;
        const char* error;
    } cases[] = {
        {QString(), "Pylint config file (pylintrc) is not set. (Preferences->Pylint)"},
        {PathOf("missing/pylintrc"), "Pylint config file (pylintrc) not found. (Preferences->Pylint)"},
        {PathOf(""), "Pylint config file (pylintrc) not found. (Preferences->Pylint)"},
    };
    for (const auto& c : cases) {
        te2test::TakeMessages();
        Settings.pylintConfigPath = c.setting;
        Action(QStringLiteral("Open pylintrc"))->trigger();
        EXPECT_EQ(te2test::LastError(), std::string("[TolvaneEditor2] ") + c.error);
    }
    EXPECT_EQ(window->GetTotalCodeEditorCount(), 0);
    Settings.pylintConfigPath = MakeFile(QStringLiteral("pylintrc"), "[MASTER]\n");
    Action(QStringLiteral("Open pylintrc"))->trigger();
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->GetName(), QStringLiteral("pylintrc"));
    EXPECT_EQ(Current()->GetLanguage(), LanguageText);
}

TEST_F(DocumentsTest, RecentFileEntryOpensThePathItHolds)
{
    MakeWindow();
    QAction entry;
    entry.setData(MakeFile(QStringLiteral("recent.mel"), "print 2;\n"));
    // The slot takes no argument, so the path can reach it only through the data of the action
    // that sent the signal. Calling the slot directly would give it no such action. The connection
    // is by name and is resolved when this line runs.
    QObject::connect(&entry, SIGNAL(triggered()), window.get(), SLOT(OpenRecentFile()));
    entry.trigger();
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->GetName(), QStringLiteral("recent.mel"));
}

// A named pipe in the recent files would hold the open for ever: it is
// refused, saying why.
TEST_F(DocumentsTest, ARecentNamedPipeIsRefusedWithTheReason)
{
    MakeWindow();
    const QString pipe = PathOf("pipe.mel");
    // Nobody ever writes to this pipe, and opening one for reading in the usual way waits until a
    // writer appears. The window therefore has to find out what the path is before it opens it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QAction entry;
    entry.setData(pipe);
    QObject::connect(&entry, SIGNAL(triggered()), window.get(), SLOT(OpenRecentFile()));
    te2test::TakeMessages();
    entry.trigger();
    EXPECT_FALSE(Current());
    EXPECT_EQ(te2test::LastError(), "[TolvaneEditor2] Failed to open file: " + pipe.toStdString()
                                        + " (it is a named pipe, not a regular file)");
}

// --- Saving ------------------------------------------------------------------------------

// Opening and saving changes no byte the user did not edit: each file goes
// through Save and Save As unedited, then has one character changed.
TEST_F(DocumentsTest, OpenSaveAndSaveAsKeepEveryByte)
{
    MakeWindow();
    QByteArray longLine(5 * 1024 * 1024, 'x');
    // The later step looks for the first "a" to replace; putting one in front lets the long line
    // go through the same edit as the other files.
    longLine.prepend('a');
    // Files that must come back unchanged leave normalised null. In mixed.mel two of three lines
    // end in CR LF, so Save gives the third the same ending and says so in a message.
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray normalised; // what Save writes of a file with mixed endings
    } cases[] = {
        {"nbsp.py", "a = '\xC2\xA0'\n", {}},
        {"line-separator.py", "a = '\xE2\x80\xA8'\n", {}},
        {"paragraph-separator.py", "a = '\xE2\x80\xA9'\nb = 1\n", {}},
        {"noncharacters.py", "a = '\xEF\xB7\x90\xEF\xB7\x91\xEF\xB7\x92'\n", {}},
        {"crlf.mel", "a\r\nb\r\nc\r\n", {}},
        {"cr.mel", "a\rb\rc\r", {}},
        {"mixed.mel", "a\r\nb\r\nc\n", "a\r\nb\r\nc\r\n"},
        {"bom.py",
         "\xEF\xBB\xBF"
         "a = 1\r\n",
         {}},
        {"latin1.mel", "a = \"caf\xE9\xA0\";\rprint a;\r", {}},
        {"long-line.txt", longLine, {}},
        {"empty.txt", "", {}},
        {"no-final-newline.py", "a = 1\nb = 2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = MakeFile(QString::fromLatin1(c.name), c.bytes);
        // Asks for null, not for empty, since null is what marks a case without a separate
        // expected result.
        const QByteArray saved = c.normalised.isNull() ? c.bytes : c.normalised;
        window->OpenFile(path);
        CodeEditor* editor = Current();
        ASSERT_TRUE(editor);
        ASSERT_EQ(editor->GetFilePath(), path);
        EXPECT_FALSE(editor->IsModified());

        te2test::TakeMessages();
        // Save skips an unmodified tab, so the flag is set by hand; otherwise the file would be
        // equal simply because it was not written.
        editor->SetModified(true);
        Action(QStringLiteral("Save"))->trigger();
        EXPECT_EQ(ReadBytes(path), saved);
        EXPECT_EQ(te2test::AnyMessageContains("mixed line endings"), !c.normalised.isNull());

        const QString copy = PathOf(QStringLiteral("copy-") + QString::fromLatin1(c.name));
        // With the filter for all files no suffix is added, so the copy gets exactly this name.
        prompts.answers = {FileAnswer{copy, QString::fromLatin1(FilterAllFiles)}};
        Action(QStringLiteral("Save As..."))->trigger();
        ASSERT_EQ(editor->GetFilePath(), copy);
        EXPECT_EQ(ReadBytes(copy), saved);

        // One character typed over the first "a" (or into the empty file).
        QByteArray edited = saved;
        // An offset in bytes, used for the expected result alone. In bom.py it is 3, behind the
        // three bytes of the mark.
        const int at = edited.indexOf('a');
        if (at >= 0)
            edited[at] = 'b';
        else
            edited = "b";
        QTextCursor cursor = editor->textCursor();
        // Searched for again in the editor's text, since positions there count characters and not
        // bytes. For the empty file indexOf gives -1, which max turns into position 0.
        cursor.setPosition(std::max<int>(0, editor->GetText().indexOf(QLatin1Char('a'))));
        editor->setTextCursor(cursor);
        editor->setFocus();
        // Delete followed by "b" replaces the letter found. In the empty file there is nothing to
        // delete, and the "b" is simply typed.
        if (at >= 0)
            QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, QStringLiteral("b"));
        Action(QStringLiteral("Save"))->trigger();
        EXPECT_EQ(ReadBytes(copy), edited);
        // Since Save As the tab belongs to the copy, so the edit must not have reached the first
        // file.
        EXPECT_EQ(ReadBytes(path), saved);
        // None of the errors may start with the editor's own prefix, so an error that the editor
        // itself reported during the saves fails the case.
        for (const std::string& error : te2test::ErrorMessages())
            EXPECT_NE(error.rfind("[TolvaneEditor2] ", 0), 0u) << error;
        window->CloseFile();
    }
}

TEST_F(DocumentsTest, SaveOfABufferGoesToSaveAsAndItsBufferFileIsDeleted)
{
    MakeWindow();
    Action(QStringLiteral("New MEL Buffer"))->trigger();
    // Taken now because Save As gives the tab a new path, and the old file could not be looked up
    // afterwards.
    const QString bufferPath = Current()->GetFilePath();
    ASSERT_TRUE(QFileInfo::exists(bufferPath));
    Type(QStringLiteral("print 1;"));

    QString shown;
    // No suffix and no filter of its own: the result script.mel depends on the window having
    // proposed the MEL filter for a MEL buffer.
    prompts.answers = {FileAnswer{PathOf("script"), QString(), &shown}};
    Action(QStringLiteral("Save"))->trigger();
    ASSERT_EQ(prompts.runs.size(), 1);
    EXPECT_EQ(prompts.runs[0].className, QStringLiteral("QFileDialog"));
    EXPECT_EQ(shown, QString::fromLatin1(FilterMel));

    EXPECT_EQ(ReadBytes(PathOf("script.mel")), QByteArray("print 1;"));
    EXPECT_FALSE(QFileInfo::exists(bufferPath));
    EditorTabInfo info;
    Current()->GetInfo(info);
    EXPECT_EQ(info.kind, KindFile);
    EXPECT_EQ(info.language, LanguageMel);
    EXPECT_EQ(info.path, PathOf("script.mel"));
    EXPECT_EQ(info.name, QStringLiteral("script.mel"));
    EXPECT_FALSE(Current()->IsModified());

    // Now a file: Save writes it without the dialog, and only when modified;
    // a change another program made meanwhile is written over only once the
    // user agreed.
    prompts.runs.clear();
    // Serves two checks. The Save of the unmodified tab must leave these bytes alone and ask
    // nothing; the Save after typing must notice that they are not what the tab last wrote.
    ASSERT_TRUE(WriteBytes(PathOf("script.mel"), "changed outside"));
    Action(QStringLiteral("Save"))->trigger();
    EXPECT_EQ(ReadBytes(PathOf("script.mel")), QByteArray("changed outside"));
    EXPECT_TRUE(prompts.runs.isEmpty());
    Type(QStringLiteral(" print 2;"));
    prompts.answers = {ClickButton(QStringLiteral("Overwrite"))};
    Action(QStringLiteral("Save"))->trigger();
    // The tab's whole text replaces the other program's; the two are not merged.
    EXPECT_EQ(ReadBytes(PathOf("script.mel")), QByteArray("print 1; print 2;"));
    EXPECT_FALSE(Current()->IsModified());
    ASSERT_EQ(prompts.runs.size(), 1);
    EXPECT_EQ(prompts.runs[0].className, QStringLiteral("QMessageBox"));
}

TEST_F(DocumentsTest, SaveAsTakesTheLanguageOfTheNewSuffixAndKeepsAFilesOldFile)
{
    MakeWindow();
    const QString oldPath = MakeFile(QStringLiteral("old.mel"), "print 1;\n");
    window->OpenFile(oldPath);
    // The tab starts as MEL; the added suffix .py is what turns it into a Python tab.
    prompts.answers = {FileAnswer{PathOf("new"), QString::fromLatin1(FilterPython)}};
    Action(QStringLiteral("Save As..."))->trigger();
    EXPECT_EQ(ReadBytes(PathOf("new.py")), QByteArray("print 1;\n"));
    EXPECT_EQ(ReadBytes(oldPath), QByteArray("print 1;\n"));
    EXPECT_EQ(Current()->GetFilePath(), PathOf("new.py"));
    EXPECT_EQ(Current()->GetName(), QStringLiteral("new.py"));
    EXPECT_EQ(Current()->GetLanguage(), LanguagePython);
    EXPECT_FALSE(window->IsFileOpen(oldPath));

    // The next Save As starts at the file being saved.
    QString startFile;
    prompts.answers = {[&startFile](QDialog* dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        // value(0) gives an empty string if nothing is selected, so a dialog without a starting
        // file fails the comparison and does not crash.
        startFile = fileDialog->selectedFiles().value(0);
        return int(QDialog::Rejected);
    }};
    Action(QStringLiteral("Save As..."))->trigger();
    EXPECT_EQ(startFile, PathOf("new.py"));
}

// Save As onto the name of a file met earlier, closed since and deleted or
// kept, writes the text in the format of the tab's own file.
TEST_F(DocumentsTest, SaveAsOntoTheNameOfAClosedFileTakesTheTabsFormat)
{
    // Each pair differs in what a format remembered for the name would spoil. The lone E9 byte
    // marks a Latin-1 file, and Latin-1 has no euro sign, which is what the source holds; the
    // others set CR LF against LF, and a byte order mark against none.
    const struct {
        const char* name;
        QByteArray before; // the closed file's bytes
        bool deleted;
        QByteArray source; // the tab's file, saved as is onto the name
    } cases[] = {
        {"latin1.mel", "caf\xE9;\n", true, "\xE2\x82\xAC;\n"},
        {"crlf.mel", "a;\r\nb;\r\n", true, "c;\nd;\n"},
        {"kept-latin1.mel", "caf\xE9;\n", false, "\xE2\x82\xAC;\n"},
        {"kept-bom.mel",
         "\xEF\xBB\xBF"
         "a;\n",
         false, "b;\r\n"},
    };
    MakeWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = MakeFile(QString::fromLatin1(c.name), c.before);
        window->OpenFile(target);
        ASSERT_EQ(Current()->GetFilePath(), target);
        // The name must be free of tabs, because Save As refuses a path that is open. It also
        // leaves the window having once met this file, which is the state under test.
        window->CloseFile();
        if (c.deleted)
            ASSERT_TRUE(QFile::remove(target));

        const QString source = MakeFile(QStringLiteral("source-") + QString::fromLatin1(c.name), c.source);
        window->OpenFile(source);
        ASSERT_EQ(Current()->GetFilePath(), source);
        te2test::TakeMessages();
        // One answer is enough even where the target still exists: the name is given in full and
        // no suffix is added, so the window asks no question of its own.
        prompts.answers = {FileAnswer{target, QString::fromLatin1(FilterAllFiles)}};
        Action(QStringLiteral("Save As..."))->trigger();
        for (const std::string& error : te2test::ErrorMessages())
            EXPECT_NE(error.rfind("[TolvaneEditor2] ", 0), 0u) << error;
        EXPECT_EQ(Current()->GetFilePath(), target);
        EXPECT_EQ(ReadBytes(target), c.source);
        window->CloseFile();
    }
}

TEST_F(DocumentsTest, SaveAsKeepsTheOutlinesExpandedItems)
{
    MakeWindow();
    const QString oldPath = MakeFile(QStringLiteral("tool.py"), "class A:\n    def a(self):\n        pass\n\n"
                                                                "class B:\n    def b(self):\n        pass\n");
    window->OpenFile(oldPath);
    auto* tree = Side()->findChild<OutlineView*>()->findChild<QTreeWidget*>(QStringLiteral("tree"));
    ASSERT_NE(tree, nullptr);
    // Looks the item up on every call instead of keeping a pointer, since Save As may rebuild the
    // tree and delete the old items. Returns null while there is no such item.
    const auto item = [tree](const char* text) {
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QLatin1String(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("B"); }));
    item("B")->setExpanded(true);
    // A stays closed as the contrast: an outline that opened everything after Save As would
    // otherwise pass.
    ASSERT_FALSE(item("A")->isExpanded());

    prompts.answers = {FileAnswer{PathOf("renamed.py"), QString::fromLatin1(FilterPython)}};
    Action(QStringLiteral("Save As..."))->trigger();
    ASSERT_EQ(Current()->GetFilePath(), PathOf("renamed.py"));
    // Lets updates of the outline that were put off until the event loop run before the tree is
    // looked at.
    QApplication::processEvents();

    ASSERT_TRUE(item("B"));
    EXPECT_TRUE(item("B")->isExpanded());
    EXPECT_FALSE(item("A")->isExpanded());
    EXPECT_TRUE(Settings.outlineState.contains(PathOf("renamed.py"), QStringLiteral("B")));
}

TEST_F(DocumentsTest, SaveAsOntoAnOpenPathWritesNothing)
{
    MakeWindow();
    const QString other = MakeFile(QStringLiteral("other.py"), "other\n");
    window->OpenFile(other);
    Action(QStringLiteral("New Python Buffer"))->trigger();
    Type(QStringLiteral("mine"));
    const QString bufferPath = Current()->GetFilePath();

    // Another tab's file, spelt two ways, and the tab's own file.
    ASSERT_TRUE(QDir().mkpath(PathOf("sub")));
    const std::string message = "[TolvaneEditor2] An open editor already exists with that path: ";
    // The second spelling reaches the same file by a detour, so comparing strings would miss it.
    // The third is the tab's own buffer file, which counts as open too.
    for (const QString& target : {other, PathOf("sub/../other.py"), bufferPath}) {
        SCOPED_TRACE(target.toStdString());
        te2test::TakeMessages();
        prompts.answers = {FileAnswer{target, QString::fromLatin1(FilterAllFiles)}};
        Action(QStringLiteral("Save As..."))->trigger();
        const std::string error = te2test::LastError();
        ASSERT_EQ(error.substr(0, message.size()), message);
        // Compared as paths, because the message may spell the path otherwise than the dialog's
        // answer did.
        EXPECT_TRUE(DocumentFiles::SamePath(QString::fromStdString(error.substr(message.size())), target));
        EXPECT_EQ(ReadBytes(other), QByteArray("other\n"));
        // The typed text is still in the editor alone, which shows that the refused Save As wrote
        // nothing to the buffer's file either.
        EXPECT_TRUE(ReadBytes(bufferPath).isEmpty());
        EXPECT_EQ(Current()->GetKind(), KindInternalBuffer);
        EXPECT_TRUE(Current()->IsModified());
    }
}

TEST_F(DocumentsTest, SaveDialogSuffixRuleAsksBeforeReplacingTheExtendedName)
{
    MakeWindow();
    const QString existing = MakeFile(QStringLiteral("script.mel"), "print \"keep\";\n");
    EditorTabInfo buffer;
    buffer.kind = KindInternalBuffer;
    buffer.language = LanguageMel;
    // A question is due when adding the suffix leads to a file that exists: "script" becomes
    // script.mel. A name that already has a suffix of the filter's language, in any case, is kept
    // as typed, and with the filter for all files nothing is added.
    const struct {
        const char* typed;
        const char* filter;
        const char* result; // empty: cancelled
        int question; // 0: none asked; else the answer given
    } cases[] = {
        {"script", FilterMel, "", QMessageBox::No}, {"script", FilterMel, "script.mel", QMessageBox::Yes},
        {"script.mel", FilterMel, "script.mel", 0}, {"Script.MEL", FilterMel, "Script.MEL", 0},
        {"tool", FilterPython, "tool.py", 0},       {"tool.pyw", FilterPython, "tool.pyw", 0},
        {"tool.PYI", FilterPython, "tool.PYI", 0},  {"notes", FilterAllFiles, "notes", 0},
        {"script", FilterAllFiles, "script", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with " + c.filter);
        prompts.runs.clear();
        prompts.answers = {FileAnswer{PathOf(QString::fromLatin1(c.typed)), QString::fromLatin1(c.filter)}};
        // question is both a flag and the answer itself, as neither Yes nor No has the value 0.
        // The second answer is queued just where a second dialog is expected.
        if (c.question)
            prompts.answers << Answer(c.question);
        const QString path = window->AskSaveFilePath(buffer);
        // An empty result string marks a refusal, for which the function gives an empty path.
        EXPECT_EQ(path, *c.result ? PathOf(QString::fromLatin1(c.result)) : QString());
        ASSERT_EQ(prompts.runs.size(), c.question ? 2 : 1);
        if (c.question)
            EXPECT_EQ(prompts.runs[1].className, QStringLiteral("QMessageBox"));
    }
    // Holds even for the case answered with Yes: AskSaveFilePath settles the path and leaves the
    // writing to its caller.
    EXPECT_EQ(ReadBytes(existing), QByteArray("print \"keep\";\n"));

    // Declining keeps script.mel whole through Save As as well.
    Action(QStringLiteral("New MEL Buffer"))->trigger();
    Type(QStringLiteral("print \"new\";"));
    prompts.answers = {FileAnswer{PathOf("script"), QString::fromLatin1(FilterMel)}, Answer(QMessageBox::No)};
    Action(QStringLiteral("Save As..."))->trigger();
    EXPECT_EQ(ReadBytes(existing), QByteArray("print \"keep\";\n"));
    EXPECT_EQ(Current()->GetKind(), KindInternalBuffer);
    EXPECT_TRUE(Current()->IsModified());
}

TEST_F(DocumentsTest, SaveAllWritesTheModifiedTabsOfTheChosenKinds)
{
    MakeWindow();
    const QString file = MakeFile(QStringLiteral("f.py"), "old\n");
    const QString untouched = MakeFile(QStringLiteral("u.py"), "untouched\n");
    window->OpenFile(untouched);
    window->OpenFile(file);
    Type(QStringLiteral("file"));
    Action(QStringLiteral("New MEL Buffer"))->trigger();
    Type(QStringLiteral("buffer"));
    const QString bufferPath = Current()->GetFilePath();
    window->MakeCodeEditorGroupActive(Groups()[1]);
    Action(QStringLiteral("New Python Buffer"))->trigger();
    const QString emptyBuffer = Current()->GetFilePath();
    // The tab of this file is unmodified, so its text is now older than the disk. Any write by
    // SaveAll would bring the old text back and be noticed.
    ASSERT_TRUE(WriteBytes(untouched, "changed outside\n"));

    // As the results show, the first argument takes in the buffers and the second the files. With
    // both false nothing is written, and that counts as success.
    EXPECT_TRUE(window->SaveAll(false, false));
    EXPECT_EQ(ReadBytes(file), QByteArray("old\n"));
    EXPECT_TRUE(window->SaveAll(true, false));
    EXPECT_EQ(ReadBytes(bufferPath), QByteArray("buffer"));
    EXPECT_EQ(ReadBytes(file), QByteArray("old\n"));
    EXPECT_TRUE(window->SaveAll(false, true));
    EXPECT_EQ(ReadBytes(file), QByteArray("old\nfile"));
    // The calls for each kind together must have cleared every flag, in both groups.
    for (CodeEditorGroup* group : Groups())
        for (int index = 0; index < group->GetCodeEditorCount(); ++index)
            EXPECT_FALSE(group->IsModified(index));
    // Unmodified tabs are not written.
    EXPECT_EQ(ReadBytes(untouched), QByteArray("changed outside\n"));
    EXPECT_TRUE(ReadBytes(emptyBuffer).isEmpty());
    // The Save All command saves both kinds.
    Type(QStringLiteral("x"));
    Action(QStringLiteral("Save All"))->trigger();
    EXPECT_EQ(ReadBytes(emptyBuffer), QByteArray("x"));
}

TEST_F(DocumentsTest, SaveAllReportsAFailureAndSavesTheOthers)
{
    MakeWindow();
    // The good file is opened second, so the failing tab has index 0 and comes first. A SaveAll
    // that stopped at the first failure would leave this file empty.
    const QString good = MakeFile(QStringLiteral("good.mel"), "");
    ASSERT_TRUE(QDir().mkpath(PathOf("gone")));
    const QString bad = MakeFile(QStringLiteral("gone/bad.mel"), "old\n");
    window->OpenFile(bad);
    Type(QStringLiteral("lost?"));
    window->OpenFile(good);
    Type(QStringLiteral("kept"));
    // The failing tab's folder is replaced by a file: nothing can be written there.
    ASSERT_TRUE(QDir(PathOf("gone")).removeRecursively());
    ASSERT_TRUE(WriteBytes(PathOf("gone"), "a file now"));

    te2test::TakeMessages();
    EXPECT_FALSE(window->SaveAll());
    EXPECT_EQ(te2test::LastError(), "[TolvaneEditor2] Failed to open file for save: " + bad.toStdString());
    EXPECT_EQ(ReadBytes(good), QByteArray("kept"));
    EXPECT_TRUE(Active()->IsModified(0));
    EXPECT_FALSE(Active()->IsModified(1));
}

// The strip is painted once the batch is over, not after every tab's write;
// every saved tab then looks as it did before its edit, and the tab whose
// write failed keeps its mark.
TEST_F(DocumentsTest, SaveAllClearsTheModifiedMarksAndPaintsTheStripAfterTheBatch)
{
    MakeWindow();
    ASSERT_TRUE(QDir().mkpath(PathOf("gone")));
    const QStringList paths = {MakeFile(QStringLiteral("a.py"), "a = 1\n"), MakeFile(QStringLiteral("b.mel"), ""),
                               MakeFile(QStringLiteral("gone/c.py"), "c = 3\n"), MakeFile(QStringLiteral("d.txt"), "d"),
                               MakeFile(QStringLiteral("e.py"), "")};
    // The index of gone/c.py. It lies in the middle, so there are tabs to save both before and
    // after the failure.
    const int failing = 2;
    for (const QString& path : paths)
        window->OpenFile(path);
    CodeEditorGroup* group = Active();
    ASSERT_EQ(group->GetCodeEditorCount(), paths.size());
    auto* strip = group->findChild<CodeEditorGroupTabBar*>();
    ASSERT_TRUE(strip);
    // The last tab is current and draws its close glyph whatever its state.
    const int marked = static_cast<int>(paths.size()) - 1;
    QList<QImage> unmodified;
    // Pictures from before the edits, which later tell whether a mark is gone without knowing how
    // it is drawn.
    for (int index = 0; index < marked; ++index)
        unmodified << GlyphArea(strip, index);
    // Inserted straight into each editor, so the current tab does not change and the pictures
    // taken before stay comparable.
    for (int index = 0; index < group->GetCodeEditorCount(); ++index)
        group->GetCodeEditor(index)->insertPlainText(QStringLiteral("# edit\n"));
    // Makes sure that an edit does change the picture; if it did not, finding the old picture
    // after the save would prove nothing.
    for (int index = 0; index < marked; ++index)
        ASSERT_NE(GlyphArea(strip, index), unmodified[index]) << index;
    ASSERT_TRUE(QDir(PathOf("gone")).removeRecursively());
    ASSERT_TRUE(WriteBytes(PathOf("gone"), "a file now"));
    // Works off the paints the edits asked for, so that those counted below come from SaveAll.
    QApplication::processEvents();

    te2test::TakeMessages();
    EventCounter paints(strip, QEvent::Paint);
    EXPECT_FALSE(window->SaveAll());
    // Zero right after the call means that the paint was left to the event loop; the wait further
    // down then lets it happen.
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(te2test::LastError(), "[TolvaneEditor2] Failed to open file for save: " + paths[failing].toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }));
    for (int index = 0; index < group->GetCodeEditorCount(); ++index) {
        EXPECT_EQ(group->IsModified(index), index == failing) << index;
        EXPECT_EQ(strip->TabText(index), QFileInfo(paths[index]).fileName()) << index;
        // For the saved tabs the picture has to equal the one from before the edit, for the
        // failing tab it has to differ, and one comparison covers both.
        if (index < marked)
            EXPECT_EQ(GlyphArea(strip, index) == unmodified[index], index != failing) << index;
    }
}

// A full disk fails the write once the file is open: the failure is
// reported, the tab stays modified and the old file stays whole.
TEST_F(DocumentsTest, AFailedSaveKeepsTheModifiedFlagAndTheOldFile)
{
    const QString mountPoint = PathOf("small");
    const te2test::SmallDisk disk(mountPoint);
    // Mounting needs rights that the machine running the tests may not give, so the test is
    // skipped there instead of failing.
    if (!disk.Failure().empty())
        GTEST_SKIP() << "cannot mount a 64 KB tmpfs for a full disk here: " << disk.Failure();
    const QString path = mountPoint + QStringLiteral("/script.mel");
    ASSERT_TRUE(WriteBytes(path, "print \"old\";\n"));
    MakeWindow();
    window->OpenFile(path);
    ASSERT_TRUE(Current());
    // Filled after the file was written and opened, as neither the file nor the window's reading
    // of it is to fail here.
    ASSERT_TRUE(disk.FillUp());
    Current()->selectAll();
    // Far longer than the one short line in the file, so the save needs space that the full disk
    // no longer has.
    Current()->insertPlainText(QString(20000, QLatin1Char('y')));
    ASSERT_TRUE(Current()->IsModified());

    te2test::TakeMessages();
    Action(QStringLiteral("Save"))->trigger();
    EXPECT_TRUE(te2test::AnyMessageContains("Failed to save file: " + path.toStdString()));
    EXPECT_TRUE(Current()->IsModified());
    EXPECT_EQ(ReadBytes(path), QByteArray("print \"old\";\n"));
    EXPECT_FALSE(window->SaveAll());
    EXPECT_TRUE(Current()->IsModified());
    EXPECT_EQ(ReadBytes(path), QByteArray("print \"old\";\n"));
}

TEST_F(DocumentsTest, ALatin1FileIsSavedBackByteForByte)
{
    MakeWindow();
    // The byte E9 followed by a space is not valid UTF-8, so the file cannot be read as that, and
    // each byte stands for one character instead.
    const QByteArray cp1252("// caf\xE9 \xA9\nprint \"\xFC\";\n");
    const QString path = MakeFile(QStringLiteral("legacy.mel"), cp1252);
    window->OpenFile(path);
    ASSERT_TRUE(Current());
    EXPECT_TRUE(te2test::AnyMessageContains("opened as Latin-1"));
    Current()->moveCursor(QTextCursor::End);
    Current()->insertPlainText(QStringLiteral("// \u00e9"));
    Action(QStringLiteral("Save"))->trigger();
    // The é typed at the end has to become the single byte E9, as in the rest of the file; in
    // UTF-8 it would be the two bytes C3 A9.
    EXPECT_EQ(ReadBytes(path), cp1252 + QByteArray("// \xE9"));
    EXPECT_FALSE(Current()->IsModified());
}

TEST_F(DocumentsTest, SaveCleanupsFollowTheLanguageSettings)
{
    MakeWindow();
    // Spaces after the first line, a tab after the second and no final newline, so each of the two
    // cleanups has something to change.
    const QByteArray text("a  \nb\t");
    // With both settings on, the text becomes "a\nb\n". The .txt file keeps every byte even then,
    // since the settings belong to MEL and Python.
    const struct {
        const char* name;
        bool trim;
        bool newLine;
        const char* saved;
    } cases[] = {
        {"a.mel", false, false, "a  \nb\t"}, {"b.mel", true, false, "a\nb"},     {"c.mel", false, true, "a  \nb\t\n"},
        {"d.mel", true, true, "a\nb\n"},     {"e.py", true, true, "a\nb\n"},     {"f.txt", true, true, "a  \nb\t"},
        {"g.py", false, true, "a  \nb\t\n"}, {"h.py", false, false, "a  \nb\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings.melTrimTrailingWhiteSpacesOnSave = c.trim;
        Settings.melEnsureNewLineAtEofOnSave = c.newLine;
        Settings.pythonTrimTrailingWhiteSpacesOnSave = c.trim;
        Settings.pythonEnsureNewLineAtEofOnSave = c.newLine;
        const QString path = MakeFile(QString::fromLatin1(c.name), text);
        window->OpenFile(path);
        // An unmodified tab would not be written, and the cleanups would not run.
        Current()->SetModified(true);
        Action(QStringLiteral("Save"))->trigger();
        EXPECT_EQ(ReadBytes(path), QByteArray(c.saved));
        // The editor holds what the file received.
        EXPECT_EQ(Current()->GetText().toUtf8(), QByteArray(c.saved));
    }
}

TEST_F(DocumentsTest, DeleteBufferFileRemovesOnlyBufferFiles)
{
    MakeWindow();
    const QString outside = MakeFile(QStringLiteral("precious.mel"), "keep\n");
    const QString inside = QDir(GetInternalBufferDir()).filePath(QStringLiteral("melBuffer_abcdef.mel"));
    ASSERT_TRUE(WriteBytes(inside, ""));
    // This path begins with the buffer folder's own text but leads out of it through "..", so a
    // check that compares just the start of the string would let it be deleted.
    const QString sneaky = QDir(GetInternalBufferDir()).filePath(QStringLiteral("../precious.mel"));
    ASSERT_TRUE(WriteBytes(sneaky, "keep too\n"));

    te2test::TakeMessages();
    window->DeleteBufferFile(outside);
    EXPECT_TRUE(te2test::AnyMessageContains("Failed to delete file: " + outside.toStdString()));
    window->DeleteBufferFile(sneaky);
    EXPECT_TRUE(te2test::AnyMessageContains("Failed to delete file: " + sneaky.toStdString()));
    EXPECT_EQ(ReadBytes(outside), QByteArray("keep\n"));
    EXPECT_EQ(ReadBytes(sneaky), QByteArray("keep too\n"));

    window->DeleteBufferFile(inside);
    EXPECT_FALSE(QFileInfo::exists(inside));
    te2test::TakeMessages();
    // A buffer file that is already gone, and an empty path, are no errors: there is nothing left
    // to delete.
    window->DeleteBufferFile(inside);
    window->DeleteBufferFile(QString());
    EXPECT_TRUE(te2test::ErrorMessages().empty());
}

TEST_F(DocumentsTest, ShutdownSavesTheModifiedBuffers)
{
    // With this off the file's edit is dropped at exit, so the test shows that buffers are written
    // whatever the setting says.
    Settings.saveAllOnExit = false;
    MakeWindow();
    const QString file = MakeFile(QStringLiteral("f.mel"), "old\n");
    window->OpenFile(file);
    Type(QStringLiteral("unsaved"));
    Action(QStringLiteral("New MEL Buffer"))->trigger();
    Type(QStringLiteral("scratch"));
    const QString bufferPath = Current()->GetFilePath();
    window->PrepareForShutdown();
    EXPECT_EQ(ReadBytes(bufferPath), QByteArray("scratch"));
    EXPECT_EQ(ReadBytes(file), QByteArray("old\n"));
}

// --- Buffers written after the typing ---------------------------------------------

// Keys typed into the current editor one by one, `pauseMs` apart, while
// `stop` answers false after a key; the number typed.
int TypeAtPace(CodeEditor* editor, int pauseMs, int maxKeys, const std::function<bool()>& stop)
{
    // Key events are sent to the editor itself. The count returned includes the key after which
    // stop said true, and it equals maxKeys if stop never did.
    editor->setFocus();
    int typed = 0;
    while (typed < maxKeys) {
        QTest::keyClick(editor, Qt::Key_A);
        ++typed;
        if (stop())
            break;
        // qWait runs the event loop, so the timers of the buffers' writing can fire during the
        // pause; a plain sleep would hold them back.
        QTest::qWait(pauseMs);
    }
    return typed;
}

TEST_F(DocumentsTest, ABufferIsWrittenOnceTheTypingHasRestedForTheQuietInterval)
{
    // The maximum of a minute is out of reach here, so a write can come only from the quiet
    // interval of one second.
    CodeEditor* editor = WindowWithNewBuffer(LanguageMel, 1000, 60000);
    ASSERT_TRUE(editor);
    const QString path = editor->GetFilePath();
    // Pauses of a tenth of the quiet interval: each key starts the wait
    // again, so nothing is written while the keys keep coming.
    QElapsedTimer sinceLastKey;
    // Fifteen keys 100 ms apart take about 1.5 seconds, longer than the quiet interval: a wait
    // that the keys did not restart would run out during the typing, and the count would stay
    // below 15.
    const int typed = TypeAtPace(editor, 100, 15, [&] {
        sinceLastKey.start();
        return !ReadBytes(path).isEmpty();
    });
    EXPECT_EQ(typed, 15);
    EXPECT_TRUE(ReadBytes(path).isEmpty());
    EXPECT_TRUE(editor->IsModified());
    (void)QTest::qWaitFor([&] { return ReadBytes(path) == QByteArray(15, 'a'); }, 10000);
    ASSERT_EQ(ReadBytes(path), QByteArray(15, 'a'));
    // Qt's coarse timers may end up to 5% early.
    EXPECT_GE(sinceLastKey.elapsed(), 950);
    // Written, the buffer counts as saved, as after Save All.
    EXPECT_FALSE(editor->IsModified());
    // Writing leaves the text and the cursor where the user has them.
    EXPECT_EQ(editor->GetText(), QString(15, QLatin1Char('a')));
    EXPECT_EQ(editor->textCursor().position(), 15);
}

TEST_F(DocumentsTest, AnEndlessTypingIsWrittenAtTheMaximumInterval)
{
    // The reverse of the test above: a quiet interval of a minute cannot run out, so the maximum
    // of 800 ms is what brings the write.
    CodeEditor* editor = WindowWithNewBuffer(LanguagePython, 60000, 800);
    ASSERT_TRUE(editor);
    const QString path = editor->GetFilePath();
    QElapsedTimer sinceFirstKey;
    sinceFirstKey.start();
    qint64 writtenAfter = -1;
    // 200 keys 50 ms apart give the write about ten seconds. If it does not come, writtenAfter
    // stays at -1 and the check below fails.
    const int typed = TypeAtPace(editor, 50, 200, [&] {
        if (ReadBytes(path).isEmpty())
            return false;
        writtenAfter = sinceFirstKey.elapsed();
        return true;
    });
    // The typing never rested, yet its text reached the disk in time.
    ASSERT_GE(writtenAfter, 760) << typed;
    EXPECT_LT(typed, 200);
    // The write happens in the pause before the last key, and stop sees it just after that key.
    // With 17 keys typed the file holds 16 letters and the editor 17, which is also why the tab is
    // modified again.
    EXPECT_EQ(ReadBytes(path), QByteArray(typed - 1, 'a'));
    EXPECT_EQ(editor->GetText(), QString(typed, QLatin1Char('a')));
    EXPECT_TRUE(editor->IsModified());
}

TEST_F(DocumentsTest, AFileTabsTypingStaysInTheEditorUntilTheUserSaves)
{
    MakeWindow();
    window->SetBufferAutosaveIntervals(100, 1000);
    const QString file = MakeFile(QStringLiteral("f.mel"), "old\n");
    window->OpenFile(file);
    Type(QStringLiteral("unsaved"));
    // Kept because the new buffer becomes the current editor, while the file's tab still has to be
    // asked at the end.
    CodeEditor* fileEditor = Current();
    window->NewBuffer(LanguageMel);
    Type(QStringLiteral("scratch"));
    const QString bufferPath = Current()->GetFilePath();
    // The pass that wrote the buffer walked every tab: the file was left
    // alone.
    (void)QTest::qWaitFor([&] { return ReadBytes(bufferPath) == QByteArray("scratch"); }, 10000);
    // Has to hold before the next checks mean anything: until the buffer is written there was no
    // pass that could have touched the file.
    ASSERT_EQ(ReadBytes(bufferPath), QByteArray("scratch"));
    EXPECT_EQ(ReadBytes(file), QByteArray("old\n"));
    EXPECT_TRUE(fileEditor->IsModified());
}

TEST_F(DocumentsTest, AFailedBufferWriteIsReportedAndTheBufferStaysModified)
{
    CodeEditor* editor = WindowWithNewBuffer(LanguageMel, 100, 1000);
    ASSERT_TRUE(editor);
    const QString path = editor->GetFilePath();
    // A folder where the buffer file was: no file can replace it.
    ASSERT_TRUE(QFile::remove(path));
    // Made before the typing, so the first write after it already meets the folder.
    ASSERT_TRUE(QDir().mkdir(path));
    Type(QStringLiteral("kept"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !te2test::ErrorMessages().empty(); }, 10000));
    EXPECT_TRUE(editor->IsModified());
    // Removes the obstacle. The failed write left the text in the editor and the tab modified, so
    // the next one brings all of it, "kept!", and not just the last key.
    ASSERT_TRUE(QDir().rmdir(path));
    // The next rest writes it.
    Type(QStringLiteral("!"));
    (void)QTest::qWaitFor([&] { return ReadBytes(path) == QByteArray("kept!"); }, 10000);
    ASSERT_EQ(ReadBytes(path), QByteArray("kept!"));
}

} // namespace
