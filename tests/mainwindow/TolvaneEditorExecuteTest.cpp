// The editor window's Execute road in a fresh stand-in Maya: what each
// Execute command runs of the focused editor by its language, the dedent of a
// Python selection, the forced imports, the module state, dir( ) and help( )
// and the shelf button.
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <maya/MGlobal.h>
#include <maya/MQtUtil.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "panels/PanelGroup.h"
#include "support/HostMessages.h"
#include "support/TestFiles.h"
#include "te2host/Recorder.h"
#include "te2host/StandIn.h"

namespace {

using te2host::Language;

// Calls the window's Execute commands and compares the calls the host recorded with the expected
// code, language and flags. Most tests make the window, let Focused() add a tab with a known
// selection, run one command and read EchoedCalls(), which leaves out the calls the editor makes
// without echo. Focused() needs the window to exist and clears the record as its last step, so
// results must be read before it is called again. Dialogs are answered from prompts.answers, which
// a test fills before the command that opens them.
class ExecuteTest : public TolvaneEditorTest, protected te2test::TestFolder {
protected:
    // The file `name` holding `text` opened as a tab of the shown window, and
    // `typed` typed at its end as a user does (so the tab is modified, which
    // replacing the whole text would undo); null when it did not open.
    CodeEditor* OpenTypedFile(const QString& name, const QByteArray& text, const QString& typed)
    {
        const QString path = MakeFile(name, text);
        MakeWindow();
        window->OpenFile(path, false);
        CodeEditor* editor = window->GetCodeEditorByPath(path, false);
        if (!editor)
            return nullptr;
        editor->setFocus();
        // The typed text is added after the file's own. The callers' files end in a line break, so
        // it becomes a line by itself.
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, typed);
        return editor;
    }

    // A buffer of that language holding `text`, current in the first group
    // and focused, with the characters [start, end) selected.
    CodeEditor* Focused(int language, const QString& text, int start = 0, int end = 0)
    {
        // Without a window there is no first group and value(0) gives null, so MakeWindow() must
        // come first.
        CodeEditorGroup* group = Groups().value(0);
        EditorTabInfo info;
        info.kind = KindInternalBuffer;
        info.language = language;
        info.name = QStringLiteral("buffer%1").arg(group->GetCodeEditorCount());
        // The count is passed as the position, and the index that comes back is used from here on,
        // so buffers of earlier cases can stay open.
        const int index = group->CreateCodeEditor(group->GetCodeEditorCount(), info, text);
        group->SetCurrentTab(index);
        CodeEditor* editor = group->GetCodeEditor(index);
        // `start` becomes the anchor and `end` the cursor. Equal values select nothing and only
        // place the cursor, and a start greater than the end selects backwards.
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        // Qt reports a focus widget only while one of its windows is active, so the window is
        // activated and waited for before the editor takes the focus.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        editor->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), editor);
        // Last, so that calls made while the tab was created and focused do not count as the
        // test's own.
        te2host::ClearRecordedCalls();
        return editor;
    }

    // The user's code the host ran with echo, in order.
    static std::vector<te2host::RecordedCall> EchoedCalls()
    {
        // The display flag tells the user's code from the editor's own calls, such as the module
        // revert, which are recorded as well.
        std::vector<te2host::RecordedCall> echoed;
        for (const te2host::RecordedCall& call : te2host::RecordedCalls()) {
            if (call.display)
                echoed.push_back(call);
        }
        return echoed;
    }

    // Searches every recorded call, echoed or not and in either language, for a part of its code.
    static bool AnyCallContains(const std::string& text)
    {
        for (const te2host::RecordedCall& call : te2host::RecordedCalls()) {
            if (call.code.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
};

// Dedent ----------------------------------------------------------------------

TEST(DedentSelectionTest, RemovesTheFirstLinesIndentWhenEveryLineHasIt)
{
    // The dedent is all or nothing: the first line with text sets the indent in spaces, and a
    // single later line with text that lacks it leaves the whole selection as it was. With "
    // a\n      b\n    c" the indent is 4, so b, indented by 6, keeps 2. Lines of white space alone
    // do not prevent the dedent, and tabs do not count as indent.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"    a\n    b", "a\nb"},
        {"    a\n      b\n    c", "a\n  b\nc"},
        {"    a\n\n    b", "a\n\nb"}, // an empty line is skipped
        {"    a\n  \n    b", "a\n\nb"}, // a blank one loses what it has
        {"    a\n        \n    b", "a\n    \nb"}, // and no more than the indent
        {"\n    a\n", "\na\n"},
        {"    a\n  b", "    a\n  b"}, // a later line indented less
        {"\ta\n\tb", "\ta\n\tb"}, // a tab
        {"    a\n  \tb", "    a\n  \tb"}, // a tab after spaces
        {"a\n    b", "a\n    b"}, // the first line not indented
        {"    a\nb", "    a\nb"}, // a later one not indented
        {"   \n  ", "   \n  "}, // white space only
        {"", ""},
        {"print(1)", "print(1)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TolvaneEditor::DedentSelection(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    }
}

// Execute ---------------------------------------------------------------------

TEST_F(ExecuteTest, EachCommandRunsItsTextByLanguage)
{
    // The first line and its break take 6 characters, so selStart is 6. The two indented lines, 12
    // characters each with a break between them, end at selEnd, 31.
    const QString indented = QStringLiteral("x = 0\n    print(1)\n    print(2)\ny = 1");
    const int selStart = int(indented.indexOf(QLatin1String("    print(1)")));
    const int selEnd = int(indented.indexOf(QLatin1String("\ny")));
    // Position 12 lies inside the word print of the second line, so the line cases show that the
    // whole line runs wherever the cursor stands in it.
    const int line2 = selStart + 6;
    const struct {
        const char* name;
        int language;
        ExecuteType type;
        int start;
        int end;
        // Not read for the rows that expect nothing to run.
        Language runAs;
        const char* expected; // nullptr: nothing runs
    } cases[] = {
        {"python selection dedented", LanguagePython, ExecuteTypeSelection, selStart, selEnd, Language::Python,
         "print(1)\nprint(2)"},
        {"python no selection whole text", LanguagePython, ExecuteTypeSelection, line2, line2, Language::Python,
         "x = 0\n    print(1)\n    print(2)\ny = 1"},
        {"python line trimmed", LanguagePython, ExecuteTypeLine, line2, line2, Language::Python, "print(1)"},
        {"python all", LanguagePython, ExecuteTypeAll, selStart, selEnd, Language::Python,
         "x = 0\n    print(1)\n    print(2)\ny = 1"},
        {"mel selection unchanged", LanguageMel, ExecuteTypeSelection, selStart, selEnd, Language::Mel,
         "    print(1)\n    print(2)"},
        {"mel line", LanguageMel, ExecuteTypeLine, line2, line2, Language::Mel, "print(1)"},
        {"text runs nothing", LanguageText, ExecuteTypeSelection, selStart, selEnd, Language::Mel, nullptr},
        {"text all runs nothing", LanguageText, ExecuteTypeAll, 0, 0, Language::Mel, nullptr},
    };
    MakeWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row adds a tab to the same window. Equal start and end mean no selection, in which
        // case ExecuteTypeSelection falls back to the whole text.
        Focused(c.language, indented, c.start, c.end);
        window->ExecuteByType(c.type);
        const std::vector<te2host::RecordedCall> echoed = EchoedCalls();
        if (!c.expected) {
            EXPECT_TRUE(echoed.empty());
            continue;
        }
        // Exactly one echoed call, and an ASSERT because the lines below index into the list.
        ASSERT_EQ(echoed.size(), 1u);
        EXPECT_EQ(echoed[0].language, c.runAs);
        EXPECT_EQ(echoed[0].code, c.expected);
        // Under the settings used here the code runs at once and can be undone.
        // OnIdleTheTextIsQueued covers the queued run.
        EXPECT_TRUE(echoed[0].undo);
        EXPECT_FALSE(echoed[0].onIdle);
    }
}

TEST_F(ExecuteTest, TheActionsRunTheirTypes)
{
    MakeWindow();
    const QString text = QStringLiteral("print \"a\";\nprint \"b\";");
    // Execute and Execute Alt both run the selection, while Execute All must ignore it.
    const struct {
        const char* action;
        const char* expected;
    } cases[] = {
        {"Execute", "print \"b\";"},
        {"Execute Alt", "print \"b\";"},
        {"Execute Line", "print \"a\";"},
        {"Execute All", "print \"a\";\nprint \"b\";"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // "b" line selected for Execute; the cursor ends on the first line.
        CodeEditor* editor = Focused(LanguageMel, text, int(text.size()), int(text.indexOf('\n')) + 1);
        // Moving the cursor to the start drops the selection and puts it on the first line, which
        // is why this row expects "a" and the others that run one line expect "b".
        if (QLatin1String(c.action) == QLatin1String("Execute Line")) {
            editor->moveCursor(QTextCursor::Start);
        }
        // Triggered by name, so the link from the action to its execute type is tested too, not
        // just ExecuteByType().
        Action(QString::fromLatin1(c.action))->trigger();
        const std::vector<te2host::RecordedCall> echoed = EchoedCalls();
        ASSERT_EQ(echoed.size(), 1u);
        EXPECT_EQ(echoed[0].code, c.expected);
    }
}

TEST_F(ExecuteTest, NothingRunsWithoutAFocusedEditorOrText)
{
    MakeWindow();
    Focused(LanguageMel, QStringLiteral("print 1;"));
    // The output panel has the focus: the active tab is not run.
    auto* output = Output()->findChild<QPlainTextEdit*>();
    output->setFocus();
    // The test proves nothing unless the focus has really left the editor.
    ASSERT_EQ(QApplication::focusWidget(), output);
    window->Execute();
    window->ExecuteAll();
    // Checked here because the next Focused() clears the record.
    EXPECT_TRUE(EchoedCalls().empty());

    Focused(LanguagePython, QString());
    window->ExecuteAll();
    // Position 6 is the empty second line: "a = 1" takes 0 to 4 and its line break 5.
    Focused(LanguagePython, QStringLiteral("a = 1\n\nb = 2"), 6, 6);
    window->ExecuteLine(); // an empty line
    EXPECT_TRUE(EchoedCalls().empty());
}

struct SaveCase {
    // Used as the suffix of the test's name, where GoogleTest allows only letters and digits.
    const char* name;
    bool saveAllOnExecute;
};

// Adds the parameter to the ExecuteTest fixture, so the saving tests can use OpenTypedFile() and
// Focused() unchanged.
class ExecuteSaveTest : public ExecuteTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ExecuteSaveTest, PlainTextRunsNothingButModifiedFilesAreSavedWhenTheSettingSaysSo)
{
    const SaveCase& c = GetParam();
    // Set before OpenTypedFile() makes the window.
    Settings.saveAllOnExecute = c.saveAllOnExecute;
    CodeEditor* edited = OpenTypedFile(QStringLiteral("kept.mel"), "print 1;\n", QStringLiteral("print 2;"));
    ASSERT_NE(edited, nullptr);
    // Without an unsaved change both cases would end with an unmodified tab and the comparison
    // would say nothing.
    ASSERT_TRUE(edited->IsModified());

    // A plain-text tab runs nothing, but the save has happened all the same.
    Focused(LanguageText, QStringLiteral("notes"));
    window->ExecuteAll();
    EXPECT_TRUE(EchoedCalls().empty());
    // The edited file is by now a tab in the background, so this shows that saving reaches beyond
    // the focused editor.
    EXPECT_EQ(edited->IsModified(), !c.saveAllOnExecute);
    // The file itself is read too, since the modified flag alone does not show what was written.
    EXPECT_EQ(te2test::ReadBytes(PathOf(QStringLiteral("kept.mel"))),
              c.saveAllOnExecute ? QByteArray("print 1;\nprint 2;") : QByteArray("print 1;\n"));
}

INSTANTIATE_TEST_SUITE_P(Settings, ExecuteSaveTest,
                         ::testing::Values(SaveCase{"Saved", true}, SaveCase{"LeftModified", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExecuteTest, TheSaveIsOnDiskBeforeTheTextRuns)
{
    // The added line reads the file back while it runs.
    const QString path = PathOf(QStringLiteral("reads_itself.py"));
    // The path stands in a raw Python string, so backslashes in it are not taken as escapes. If
    // the text ran before the save, `seen` would hold only the file's first line.
    CodeEditor* editor = OpenTypedFile(QStringLiteral("reads_itself.py"), "seen = ''\n",
                                       QStringLiteral("seen = open(r'%1').read()").arg(path));
    ASSERT_NE(editor, nullptr);
    // OpenTypedFile() asks for the focus but does not check it, and ExecuteAll() runs nothing
    // without it.
    ASSERT_EQ(QApplication::focusWidget(), editor);

    window->ExecuteAll();
    EXPECT_FALSE(editor->IsModified());
    // Asks the Python interpreter for the variable the script has just set. It equals the full
    // text of the editor only if the typed line was already on disk.
    EXPECT_EQ(MQtUtil::toQString(MGlobal::executePythonCommandStringResult("seen")), editor->GetText());
}

TEST_F(ExecuteTest, OnlyWhiteSpaceSelectedRunsUnchanged)
{
    MakeWindow();
    // Selects the three spaces of the second line, positions 6 to 9. White space still counts as a
    // selection, so it does not fall back to the whole text as an empty one does.
    Focused(LanguagePython, QStringLiteral("a = 1\n   \nb = 2"), 6, 9);
    window->Execute();
    const std::vector<te2host::RecordedCall> echoed = EchoedCalls();
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0].code, "   ");
}

TEST_F(ExecuteTest, NoDedentWhenTheSettingIsOff)
{
    Settings.pythonExecuteSelectionAdjustsForIndent = false;
    MakeWindow();
    // All 12 characters are selected, so the dedent would apply if the setting were on.
    Focused(LanguagePython, QStringLiteral("    print(1)"), 0, 12);
    window->Execute();
    const std::vector<te2host::RecordedCall> echoed = EchoedCalls();
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0].code, "    print(1)");
}

TEST_F(ExecuteTest, OnIdleTheTextIsQueued)
{
    Settings.executeScriptOnIdle = true;
    MakeWindow();
    Focused(LanguageMel, QStringLiteral("print \"hi\";"));
    window->ExecuteAll();
    // The queue is not drained first: the call is recorded when it is queued, with onIdle set.
    std::vector<te2host::RecordedCall> echoed = EchoedCalls();
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_TRUE(echoed[0].onIdle);
}

TEST_F(ExecuteTest, RevertOnExecuteQueuesTheRevertAfterTheRunForEveryLanguage)
{
    MakeWindow();
    // The action is a toggle, so one trigger turns the setting on.
    Action(QStringLiteral("Revert Module State on Execute"))->trigger();
    EXPECT_TRUE(Settings.pythonRevertModuleStateOnExecute);
    // Plain text is included because the revert is queued even when there is no code to run.
    for (int language : {LanguageMel, LanguagePython, LanguageText}) {
        SCOPED_TRACE(language);
        Focused(language, QStringLiteral("print(\"x\");"));
        window->ExecuteAll();
        const std::vector<te2host::RecordedCall> calls = te2host::RecordedCalls();
        ASSERT_FALSE(calls.empty());
        // The revert is recorded ahead of the code, yet it is marked onIdle while the code is not,
        // so it takes effect only once the run is over.
        EXPECT_NE(calls.front().code.find("revert_modules"), std::string::npos);
        EXPECT_TRUE(calls.front().onIdle);
        // The revert is not echoed, so only the user's code is counted: one call for MEL and
        // Python, none for plain text.
        EXPECT_EQ(EchoedCalls().size(), language == LanguageText ? 0u : 1u);
        // Empties the queue so that this language's revert does not run during the next pass.
        te2host::DrainIdleQueue();
    }

    // Turned off through the window's method instead of the action, to show that the action's
    // check mark follows the setting.
    window->OnTogglePythonRevertModuleStateOnExecuteRequested();
    EXPECT_FALSE(Settings.pythonRevertModuleStateOnExecute);
    EXPECT_FALSE(Action(QStringLiteral("Revert Module State on Execute"))->isChecked());
    Focused(LanguageMel, QStringLiteral("print 1;"));
    window->ExecuteAll();
    EXPECT_FALSE(AnyCallContains("revert_modules"));
}

// Forced imports --------------------------------------------------------------

TEST_F(ExecuteTest, ForcedImportsKeepThePlainImportsThatRun)
{
    MakeWindow(false);
    // The setting is split at semicolons and each part is trimmed; empty parts are dropped without
    // a warning, so "  import sys  ;;" gives one import and no rejection. A part is refused when
    // it is not a plain import, holds a line break, ends in a backslash or fails when Python runs
    // it, as the missing module does. One bad part does not stop the others.
    const struct {
        const char* setting;
        QStringList accepted;
        // Listed in the order of the setting, because the warnings are matched by index.
        QStringList rejected;
    } cases[] = {
        {"import os; from os import path; import c:d; print(1)",
         {"import os", "from os import path"},
         {"import c:d", "print(1)"}},
        {"import no_such_module_here", {}, {"import no_such_module_here"}},
        {"import os\nprint(2)", {}, {"import os\nprint(2)"}},
        {"import os\rprint(2)", {}, {"import os\rprint(2)"}},
        {"import os\\\n; ;", {}, {"import os\\"}},
        {"  import sys  ;;", {"import sys"}, {}},
        {"Import os", {}, {"Import os"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Settings.pythonForcedImports = QString::fromUtf8(c.setting);
        // Both records are cleared for every row, so the warnings counted below belong to this
        // setting alone.
        te2host::ClearRecordedMessages();
        te2host::ClearRecordedCalls();
        window->ApplyForcedImports();
        // Compared as a whole list, so an import left over from the row before would fail here.
        EXPECT_EQ(AcceptedForcedImports, c.accepted);
        std::vector<std::string> warnings;
        for (const te2host::RecordedMessage& message : te2host::RecordedMessages()) {
            if (message.text.find("Skipping invalid forced import: ") != std::string::npos)
                warnings.push_back(message.text);
        }
        // An ASSERT, since the loop below indexes the warnings by the size of the rejected list.
        ASSERT_EQ(warnings.size(), size_t(c.rejected.size()));
        for (int i = 0; i < c.rejected.size(); ++i)
            EXPECT_NE(warnings[i].find(c.rejected[i].toStdString()), std::string::npos) << warnings[i];
        // A statement holding a line break never reaches Python at all.
        EXPECT_FALSE(AnyCallContains("print(2)"));
    }
}

// Module state, dir( ) and help( ) ------------------------------------------------

TEST_F(ExecuteTest, UpdateModuleStateAsksFirst)
{
    MakeWindow();
    // One answer for each prompt, in order: the first call is refused and must leave the state
    // alone, the second is confirmed.
    prompts.answers = {[](QDialog* dialog) {
                           auto* box = qobject_cast<QMessageBox*>(dialog);
                           EXPECT_NE(box, nullptr);
                           EXPECT_EQ(box->windowTitle(), QStringLiteral("Python Module State"));
                           EXPECT_EQ(box->text(), QStringLiteral("Overwrite existing Python module state?"));
                           return int(QMessageBox::No);
                       },
                       [](QDialog*) { return int(QMessageBox::Yes); }};
    // Cleared once only, so the message has to be absent after the first call and present after
    // the second.
    te2host::ClearRecordedMessages();
    window->PythonUpdateModuleState();
    EXPECT_FALSE(te2test::AnyMessageContains("Python module state updated."));
    window->PythonUpdateModuleState();
    EXPECT_TRUE(te2test::AnyMessageContains("Python module state updated."));

    Settings.pythonConfirmOverwriteModuleState = false;
    window->PythonUpdateModuleState();
    // Still two prompts after three calls: with the setting off, the third did not ask.
    EXPECT_EQ(prompts.runs.size(), 2);
}

TEST_F(ExecuteTest, DirAndHelpOfTheSelection)
{
    MakeWindow();
    // With nothing selected, dir() still has a meaning in Python and runs without an argument,
    // while help needs a name and does nothing. In a MEL tab neither command runs, selection or
    // not.
    const struct {
        int language;
        int selectionEnd;
        bool help;
        const char* expected; // nullptr: nothing runs
    } cases[] = {
        {LanguagePython, 2, false, "dir(os)"}, {LanguagePython, 0, false, "dir()"},
        {LanguagePython, 2, true, "help(os)"}, {LanguagePython, 0, true, nullptr},
        {LanguageMel, 2, false, nullptr},      {LanguageMel, 2, true, nullptr},
    };
    for (const auto& c : cases) {
        // The trace needs a real string, so the rows without expected code get a word of their
        // own.
        SCOPED_TRACE(c.expected ? c.expected : "nothing");
        // An end of 2 selects the whole word, and 0 leaves the cursor at the start with no
        // selection.
        Focused(c.language, QStringLiteral("os"), 0, c.selectionEnd);
        if (c.help)
            window->PythonHelpSelection();
        else
            window->PythonDirSelection();
        const std::vector<te2host::RecordedCall> echoed = EchoedCalls();
        if (!c.expected) {
            EXPECT_TRUE(echoed.empty());
            continue;
        }
        ASSERT_EQ(echoed.size(), 1u);
        EXPECT_EQ(echoed[0].code, c.expected);
        // Unlike the Execute commands, these calls are made without undo.
        EXPECT_FALSE(echoed[0].undo);
    }
}

TEST_F(ExecuteTest, ReferenceTopicsAndPrintouts)
{
    MakeWindow();
    // Help requests are not cleared here, so the three new ones are found by their offset from the
    // earlier count, in the order the actions are triggered.
    const size_t before = te2host::HelpRequests().size();
    Action(QStringLiteral("MEL Command Reference"))->trigger();
    Action(QStringLiteral("Python Command Reference"))->trigger();
    Action(QStringLiteral("Node and Attribute Reference"))->trigger();
    const std::vector<std::string> requests = te2host::HelpRequests();
    ASSERT_EQ(requests.size(), before + 3);
    EXPECT_NE(requests[before].find("DocsMelCommands"), std::string::npos);
    EXPECT_NE(requests[before + 1].find("DocsPythonCommands"), std::string::npos);
    EXPECT_NE(requests[before + 2].find("DocsNodes"), std::string::npos);

    // One clearing is enough for the three printouts, as each check looks for a different call.
    te2host::ClearRecordedCalls();
    Action(QStringLiteral("MAYA_SHELF_PATH"))->trigger();
    EXPECT_TRUE(AnyCallContains("print_maya_env_var_paths(\"MAYA_SHELF_PATH\")"));
    Action(QStringLiteral("sys.path"))->trigger();
    EXPECT_TRUE(AnyCallContains("print_python_path()"));
    Action(QStringLiteral("os.environ"))->trigger();
    EXPECT_TRUE(AnyCallContains("print_python_environ()"));
}

// Shelf -----------------------------------------------------------------------

TEST_F(ExecuteTest, ShelfButtonRunsInTheTabsLanguageWithItsLabelIntact)
{
    MakeWindow();
    // A quote and a backslash would break the label if they were put unescaped into a script
    // string.
    const QString label = QStringLiteral("say \"hi\" \\ now");
    const struct {
        int language;
        const char* code;
        const char* sourceType;
        Language runAs;
    } cases[] = {
        {LanguageMel, "print \"from mel\\n\";", "mel", Language::Mel},
        {LanguagePython, "print('from python')", "python", Language::Python},
    };
    // The shelf belongs to the host's main window, not to the editor's.
    auto* shelf = qobject_cast<QMainWindow*>(te2host::MainWindow())->findChild<QToolBar*>("ShelfLayout");
    ASSERT_NE(shelf, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sourceType);
        Focused(c.language, QString::fromUtf8(c.code));
        // Set for each row before the save, which opens the dialog and takes its label from this
        // answer.
        prompts.answers = {[&label](QDialog* dialog) {
            auto* input = qobject_cast<QInputDialog*>(dialog);
            EXPECT_NE(input, nullptr);
            EXPECT_EQ(input->windowTitle(), QStringLiteral("New Shelf Item"));
            EXPECT_EQ(input->labelText(), QStringLiteral("Enter name of new shelf item:"));
            input->setTextValue(label);
            return int(QDialog::Accepted);
        }};
        const int buttonsBefore = int(shelf->findChildren<QToolButton*>().size());
        window->SaveScriptToShelf();
        // The button is looked for only after the queued work is done.
        te2host::DrainIdleQueue();
        const QList<QToolButton*> buttons = shelf->findChildren<QToolButton*>();
        ASSERT_EQ(buttons.size(), buttonsBefore + 1);
        // findChildren() lists children in the order they were added, so with exactly one more
        // than before, the new button is the last.
        QToolButton* button = buttons.last();
        EXPECT_EQ(button->text(), label);
        EXPECT_EQ(button->property("sourceType").toString(), QLatin1String(c.sourceType));
        // Saving may record calls that hold the same code, so the record is cleared to leave only
        // what the click runs.
        te2host::ClearRecordedCalls();
        button->click();
        const std::vector<std::string> run = te2host::RecordedCode(c.runAs);
        ASSERT_FALSE(run.empty());
        // The code must come back exactly as written in the tab, with its quotes and the backslash
        // of the MEL row intact.
        EXPECT_EQ(run.back(), c.code);
    }

    // No name, no button.
    Focused(LanguageMel, QStringLiteral("print 1;"));
    const int buttonsBefore = int(shelf->findChildren<QToolButton*>().size());
    // Accepts the dialog without entering a name. The list holds this one answer, which the first
    // of the two saves uses.
    prompts.answers = {[](QDialog*) { return int(QDialog::Accepted); }};
    window->SaveScriptToShelf();
    window->SaveScriptToShelf(); // cancelled
    // Drained before counting, so that a button still waiting in the queue would be noticed.
    te2host::DrainIdleQueue();
    EXPECT_EQ(shelf->findChildren<QToolButton*>().size(), buttonsBefore);
}

} // namespace
