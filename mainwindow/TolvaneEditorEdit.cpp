// The Edit menu's commands, which act on the widget holding the keyboard
// focus (so one Copy serves a code editor and the read-only output), and the
// quick-help commands joining the active editor and the side bar.
#include <QApplication>
#include <QPlainTextEdit>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/ActivityBar.h"
#include "panels/SideBar.h"

namespace {

// Any text view: a code editor or the output panel's text.
QPlainTextEdit* FocusedTextView() { return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()); }

QPlainTextEdit* FocusedWritableTextView()
{
    QPlainTextEdit* view = FocusedTextView();
    return view && !view->isReadOnly() ? view : nullptr;
}

CodeEditor* FocusedCodeEditor() { return qobject_cast<CodeEditor*>(QApplication::focusWidget()); }

} // namespace

void TolvaneEditor::Undo()
{
    QPlainTextEdit* view = FocusedTextView();
    if (view && view->document()->isUndoRedoEnabled())
        view->undo();
}

void TolvaneEditor::Redo()
{
    QPlainTextEdit* view = FocusedTextView();
    if (view && view->document()->isUndoRedoEnabled())
        view->redo();
}

void TolvaneEditor::Cut()
{
    QPlainTextEdit* view = FocusedWritableTextView();
    if (auto* editor = qobject_cast<CodeEditor*>(view))
        editor->CustomCut();
    else if (view)
        view->cut();
}

void TolvaneEditor::Copy()
{
    QPlainTextEdit* view = FocusedTextView();
    if (auto* editor = qobject_cast<CodeEditor*>(view))
        editor->CustomCopy();
    else if (view)
        view->copy();
}

void TolvaneEditor::Paste()
{
    QPlainTextEdit* view = FocusedWritableTextView();
    if (auto* editor = qobject_cast<CodeEditor*>(view))
        editor->CustomPaste();
    else if (view)
        view->paste();
}

void TolvaneEditor::SelectAll()
{
    if (QPlainTextEdit* view = FocusedTextView())
        view->selectAll();
}

void TolvaneEditor::IncreaseIndent()
{
    if (CodeEditor* editor = FocusedCodeEditor())
        editor->IncreaseIndent(true);
}

void TolvaneEditor::DecreaseIndent()
{
    if (CodeEditor* editor = FocusedCodeEditor())
        editor->DecreaseIndent();
}

void TolvaneEditor::CopyLineUp()
{
    if (CodeEditor* editor = FocusedCodeEditor())
        editor->CopyLine(true);
}

void TolvaneEditor::CopyLineDown()
{
    if (CodeEditor* editor = FocusedCodeEditor())
        editor->CopyLine(false);
}

void TolvaneEditor::MoveLineUp()
{
    if (CodeEditor* editor = FocusedCodeEditor())
        editor->MoveLine(true);
}

void TolvaneEditor::MoveLineDown()
{
    if (CodeEditor* editor = FocusedCodeEditor())
        editor->MoveLine(false);
}

void TolvaneEditor::DeleteLine()
{
    if (CodeEditor* editor = FocusedCodeEditor())
        editor->DeleteLines();
}

void TolvaneEditor::ToggleComment()
{
    if (CodeEditor* editor = FocusedCodeEditor())
        editor->ToggleComment();
}

void TolvaneEditor::ToggleBlockComment()
{
    if (CodeEditor* editor = FocusedCodeEditor())
        editor->ToggleBlockComment();
}

void TolvaneEditor::ConvertTabsToSpaces()
{
    if (CodeEditor* editor = FocusedCodeEditor())
        editor->ConvertTabsToSpaces();
}

void TolvaneEditor::InsertQuickHelpFlag(QString text)
{
    // The tab the user reads the flags for, wherever the focus is now.
    CodeEditor* editor = GetActiveCodeEditor();
    if (!editor)
        return;
    const int language = editor->GetLanguage();
    if (language == LanguagePython)
        text.remove(0, 1); // Python passes flags as keywords, without the "-"
    else if (language != LanguageMel)
        return;
    editor->InsertTextAtSelectionEnd(text);
    editor->setFocus(Qt::OtherFocusReason);
}

void TolvaneEditor::SwitchSideBarToQuickHelp()
{
    const bool searchWasActive = SearchViewActive;
    sideBar->SetView(ViewQuickHelp);
    activityBar->SetView(ViewQuickHelp);
    // Leaving the Search view takes its find-in-files marks out of the editors.
    if (Settings.sideBarVisible && SearchViewActive != searchWasActive)
        UpdateCodeEditorsExtraSelections();
    SetSideBarVisible(true, false);
}

void TolvaneEditor::ShowQuickHelp()
{
    CodeEditor* editor = GetActiveCodeEditor();
    const QString text = editor ? editor->GetSelectedText() : QString();
    SwitchSideBarToQuickHelp();
    // An empty request puts the focus into the view's command field.
    if (Settings.sideBarVisible && sideBar->CurrentView() == ViewQuickHelp)
        sideBar->SetQuickHelpCommand(text, text.isEmpty());
}

void TolvaneEditor::SetQuickHelpSearchText(QString text, bool showWhenHidden)
{
    if (showWhenHidden)
        SwitchSideBarToQuickHelp();
    if (Settings.sideBarVisible && sideBar->CurrentView() == ViewQuickHelp)
        sideBar->SetQuickHelpCommand(text, text.isEmpty());
}
