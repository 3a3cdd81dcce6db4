// The Edit menu's commands on whichever widget has the focus (a code editor,
// a read-only one, the output panel, a plain line edit), and the quick-help
// commands between the active editor and the side bar.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "panels/PanelGroup.h"
#include "panels/QuickHelpView.h"
#include "panels/SideBar.h"

namespace {

// Offsets used by the tests are counted in these two texts. In EditorText the second line starts
// at 4 and the tab of the third line sits at 8. The range 4 to 6 therefore gives "tw" here and
// "ut" in OutputText, so the clipboard shows which view a command acted on.
const QString EditorText = QStringLiteral("one\ntwo\n\tthree\n");
const QString OutputText = QStringLiteral("output line\n");

// Holds one window with three focus targets: a MEL editor in the first group, the output panel's
// text view and a line edit of the side bar. GoogleTest builds a new fixture for each test, so the
// pointers below are set afresh in SetUp.
class EditTest : public TolvaneEditorTest {
protected:
    void SetUp() override
    {
        TolvaneEditorTest::SetUp();
        MakeWindow();
        editor = MakeEditor(LanguageMel, EditorText);
        output = Output()->findChild<QPlainTextEdit*>();
        output->setPlainText(OutputText);
        field = Side()->findChild<QLineEdit*>();
        field->setText(QStringLiteral("field"));
        // Focus is only reported for a widget in the active window, so every later Focus() call
        // depends on this wait. If it fails, GoogleTest skips the test body.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Adds a tab at the end of the first group and makes it current, which hides the tab shown
    // before. A test that needs the earlier editor must switch back to it by itself.
    CodeEditor* MakeEditor(int language, const QString& text)
    {
        CodeEditorGroup* group = Groups().value(0);
        EditorTabInfo info;
        info.kind = KindInternalBuffer;
        info.language = language;
        info.name = QStringLiteral("buffer%1").arg(group->GetCodeEditorCount());
        const int index = group->CreateCodeEditor(group->GetCodeEditorCount(), info, text);
        group->SetCurrentTab(index);
        return group->GetCodeEditor(index);
    }

    // The cursor on the second line, "tw" selected.
    static void SelectTw(QPlainTextEdit* view)
    {
        // textCursor() returns a copy, so the selection takes effect only once setTextCursor()
        // hands it back.
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(4);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
    }

    // Returns void because a fatal assertion needs that. The check matters since the Edit slots
    // pick their widget by focus, and a focus that did not move would test the wrong one.
    void Focus(QWidget* widget)
    {
        widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    CodeEditor* editor = nullptr;
    QPlainTextEdit* output = nullptr;
    QLineEdit* field = nullptr;
};

using Slot = void (TolvaneEditor::*)();

// Each line command reaches the focused code editor as its own slot would,
// and nothing else.
TEST_F(EditTest, LineCommandsReachOnlyACodeEditor)
{
    // Each row pairs the window's slot with the call on the editor it should amount to; the flag
    // of IncreaseIndent, CopyLine and MoveLine is part of what is compared.
    const struct {
        const char* name;
        Slot slot;
        std::function<void(CodeEditor*)> direct;
    } cases[] = {
        {"IncreaseIndent", &TolvaneEditor::IncreaseIndent, [](CodeEditor* e) { e->IncreaseIndent(true); }},
        {"DecreaseIndent", &TolvaneEditor::DecreaseIndent, [](CodeEditor* e) { e->DecreaseIndent(); }},
        {"CopyLineUp", &TolvaneEditor::CopyLineUp, [](CodeEditor* e) { e->CopyLine(true); }},
        {"CopyLineDown", &TolvaneEditor::CopyLineDown, [](CodeEditor* e) { e->CopyLine(false); }},
        {"MoveLineUp", &TolvaneEditor::MoveLineUp, [](CodeEditor* e) { e->MoveLine(true); }},
        {"MoveLineDown", &TolvaneEditor::MoveLineDown, [](CodeEditor* e) { e->MoveLine(false); }},
        {"DeleteLine", &TolvaneEditor::DeleteLine, [](CodeEditor* e) { e->DeleteLines(); }},
        {"ToggleComment", &TolvaneEditor::ToggleComment, [](CodeEditor* e) { e->ToggleComment(); }},
        {"ToggleBlockComment", &TolvaneEditor::ToggleBlockComment, [](CodeEditor* e) { e->ToggleBlockComment(); }},
        {"ConvertTabsToSpaces", &TolvaneEditor::ConvertTabsToSpaces, [](CodeEditor* e) { e->ConvertTabsToSpaces(); }},
    };
    // A hidden twin in the same group gets the direct calls.
    CodeEditor* twin = MakeEditor(LanguageMel, EditorText);
    CodeEditorGroup* group = Groups().value(0);
    // Creating the twin made its tab current. The first editor has to be on screen again before it
    // can take the focus, so its tab is looked up by pointer.
    for (int index = 0; index < group->GetCodeEditorCount(); ++index) {
        if (group->GetCodeEditor(index) == editor)
            group->SetCurrentTab(index);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "\tt" of the third line selected: every command changes it.
        for (QPlainTextEdit* view : {static_cast<QPlainTextEdit*>(editor), static_cast<QPlainTextEdit*>(twin)}) {
            // setPlainText() drops the previous command's result, so each row starts from the same
            // text in both editors. The selection must match as well, because the two results are
            // compared.
            view->setPlainText(EditorText);
            QTextCursor cursor = view->textCursor();
            cursor.setPosition(8);
            cursor.setPosition(10, QTextCursor::KeepAnchor);
            view->setTextCursor(cursor);
        }
        output->setPlainText(OutputText);
        SelectTw(output);

        // Neither the output panel nor a line edit takes a line command.
        for (QWidget* other : {static_cast<QWidget*>(output), static_cast<QWidget*>(field)}) {
            Focus(other);
            (window.get()->*c.slot)();
        }
        // Checked after the slot has run once for each of the other widgets: the command must
        // neither change the focused widget nor fall back to the editor in the current tab.
        EXPECT_EQ(editor->toPlainText(), EditorText);
        EXPECT_EQ(output->toPlainText(), OutputText);
        EXPECT_EQ(field->text(), QStringLiteral("field"));

        Focus(editor);
        (window.get()->*c.slot)();
        c.direct(twin);
        // Without this check a command that did nothing in both editors would pass the comparison
        // that follows.
        EXPECT_NE(editor->toPlainText(), EditorText);
        EXPECT_EQ(editor->toPlainText(), twin->toPlainText());
    }
}

TEST_F(EditTest, ClipboardUndoAndSelectAllFollowTheFocusAndReadOnly)
{
    // Editor and ReadOnlyEditor are the same widget; only its read-only flag differs.
    enum Target { Editor, ReadOnlyEditor, OutputPanel, Field };
    // For example, "cut in editor" must change the text and leave "tw" on the clipboard, while the
    // same cut in the read-only editor must leave both the text and "clip" alone. Undo is expected
    // to work in a read-only editor too.
    const struct {
        const char* name;
        Target target;
        Slot slot;
        bool changesText; // of the focused view
        const char* clipboard; // nullptr: left alone
    } cases[] = {
        {"copy in editor", Editor, &TolvaneEditor::Copy, false, "tw"},
        {"copy in output", OutputPanel, &TolvaneEditor::Copy, false, "ut"},
        {"copy in read-only editor", ReadOnlyEditor, &TolvaneEditor::Copy, false, "tw"},
        {"copy in a line edit", Field, &TolvaneEditor::Copy, false, nullptr},
        {"cut in editor", Editor, &TolvaneEditor::Cut, true, "tw"},
        {"cut in read-only editor", ReadOnlyEditor, &TolvaneEditor::Cut, false, nullptr},
        {"cut in output", OutputPanel, &TolvaneEditor::Cut, false, nullptr},
        {"paste in editor", Editor, &TolvaneEditor::Paste, true, nullptr},
        {"paste in read-only editor", ReadOnlyEditor, &TolvaneEditor::Paste, false, nullptr},
        {"paste in output", OutputPanel, &TolvaneEditor::Paste, false, nullptr},
        {"paste in a line edit", Field, &TolvaneEditor::Paste, false, nullptr},
        {"undo in editor", Editor, &TolvaneEditor::Undo, true, nullptr},
        {"undo in read-only editor", ReadOnlyEditor, &TolvaneEditor::Undo, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->setReadOnly(false);
        editor->setPlainText(EditorText);
        output->setPlainText(OutputText);
        field->setText(QStringLiteral("field"));
        // One edit to undo, then the selection.
        QTextCursor end(editor->document());
        // This cursor belongs to the document and not to the view, so the view's own cursor stays
        // free for the selection. setPlainText() has cleared the undo history, which leaves this
        // insertion as the single step to undo.
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("x"));
        // Taken after the "x" went in, so an undo that removes it counts as a change.
        const QString before = editor->toPlainText();
        SelectTw(editor);
        SelectTw(output);
        // Set only after the text, the edit and the selection are in place, so both editor targets
        // start from the same state.
        editor->setReadOnly(c.target == ReadOnlyEditor);
        QApplication::clipboard()->setText(QStringLiteral("clip"));

        QWidget* target = c.target == OutputPanel ? static_cast<QWidget*>(output)
                          : c.target == Field     ? static_cast<QWidget*>(field)
                                                  : static_cast<QWidget*>(editor);
        Focus(target);
        (window.get()->*c.slot)();

        const QString clip = QApplication::clipboard()->text();
        EXPECT_EQ(clip, c.clipboard ? QString::fromLatin1(c.clipboard) : QStringLiteral("clip"));
        EXPECT_EQ(field->text(), QStringLiteral("field"));
        // Output rows must keep the panel's text. Editor rows are compared with the text before
        // the command. For the line edit the editor is checked instead, so that a command given
        // there cannot have landed in the current tab.
        if (c.target == OutputPanel)
            EXPECT_EQ(output->toPlainText(), OutputText);
        else if (c.target != Field)
            EXPECT_EQ(editor->toPlainText() != before, c.changesText);
        else
            EXPECT_EQ(editor->toPlainText(), before);
    }

    Focus(output);
    window->SelectAll();
    // selectedText() separates blocks with U+2029 and not with a newline, so the expected text is
    // converted the same way.
    EXPECT_EQ(output->textCursor().selectedText(), QString(OutputText).replace('\n', QChar(0x2029)));
}

// Quick help ------------------------------------------------------------------

TEST_F(EditTest, AFlagGoesInByTheActiveEditorsLanguage)
{
    // MEL keeps the dash of the flag, Python gets the bare name, and a plain text buffer gets
    // nothing.
    const struct {
        int language;
        const char* expected;
    } cases[] = {
        {LanguageMel, "sphere -query"},
        {LanguagePython, "sphere query"},
        {LanguageText, "sphere "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        CodeEditor* active = MakeEditor(c.language, QStringLiteral("sphere "));
        // The text ends in a space, so a flag put in at the cursor gives "sphere -query" without
        // further spacing.
        active->moveCursor(QTextCursor::End);
        Focus(field); // the flag follows the active tab, not the focus
        window->InsertQuickHelpFlag(QStringLiteral("-query"));
        EXPECT_EQ(active->toPlainText(), QString::fromLatin1(c.expected));
        if (c.language != LanguageText)
            EXPECT_EQ(QApplication::focusWidget(), active);
    }
}

TEST_F(EditTest, ShowQuickHelpLooksUpTheSelectionOrFocusesTheField)
{
    // The setting and the window are both put to hidden, so that they agree before the first call.
    Settings.sideBarVisible = false;
    window->SetSideBarVisible(false);
    auto* view = Side()->findChild<QuickHelpView*>();
    ASSERT_NE(view, nullptr);
    auto* commandField = view->findChild<QLineEdit*>();
    ASSERT_NE(commandField, nullptr);

    // Hidden and not asked to show: nothing changes.
    const QString shown = commandField->text();
    // The second argument says whether the side bar may be brought up for the search. The field is
    // compared with its earlier text, whatever that was.
    window->SetQuickHelpSearchText(QStringLiteral("sphere"), false);
    EXPECT_FALSE(Settings.sideBarVisible);
    EXPECT_EQ(commandField->text(), shown);

    CodeEditor* active = MakeEditor(LanguageMel, QStringLiteral("help -doc;"));
    // Selects characters 0 to 4 of "help -doc;", which is "help" without the flag.
    QTextCursor cursor = active->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    active->setTextCursor(cursor);
    Focus(active);
    // With a selection the call opens the side bar, switches it to quick help and fills the field,
    // yet leaves the focus in the editor.
    window->ShowQuickHelp();
    EXPECT_TRUE(Settings.sideBarVisible);
    EXPECT_EQ(Side()->CurrentView(), ViewQuickHelp);
    EXPECT_EQ(commandField->text(), QStringLiteral("help"));
    EXPECT_EQ(QApplication::focusWidget(), active);

    // While on screen the view follows the editor.
    window->SetQuickHelpSearchText(QStringLiteral("polyCube"), false);
    EXPECT_EQ(commandField->text(), QStringLiteral("polyCube"));

    // Moving the cursor drops the selection. With nothing selected, the next call puts the focus
    // in the command field.
    active->moveCursor(QTextCursor::End);
    window->ShowQuickHelp();
    EXPECT_EQ(QApplication::focusWidget(), commandField);
}

} // namespace
