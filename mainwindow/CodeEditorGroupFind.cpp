// The group's find bar applied to its current editor: the editor keeps the
// expression and the find range, the group hands them on, steps through the
// matches, replaces and keeps the bar's counter up to date.
#include <QStackedWidget>

#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/CodeEditorGroupTabBar.h"
#include "mainwindow/widgets/FindReplaceWidget.h"

namespace {
const int FindReplaceMargin = 20;
} // namespace

bool CodeEditorGroup::IsSearchOn() const { return !searchRegex.pattern().isEmpty(); }

void CodeEditorGroup::UpdateMatchCount()
{
    const CodeEditor* editor = GetCurrentCodeEditor();
    if (!editor || !IsSearchOn()) {
        findReplace->UpdateMatchCount(0, 0);
        return;
    }
    int current = -1;
    int count = 0;
    editor->CountMatches(searchRegex, current, count);
    findReplace->UpdateMatchCount(current, count);
}

void CodeEditorGroup::OnSearchChanged(const QRegularExpression& regEx, bool findInSelection, bool findNext,
                                      bool updateSelection)
{
    searchRegex = regEx;
    CodeEditor* editor = GetCurrentCodeEditor();
    if (!editor) {
        findReplace->UpdateMatchCount(0, 0);
        return;
    }
    editor->SetFindExpression(searchRegex);

    // Turning the toggle on fixes the range at the selection of that moment;
    // while it stays on, the range follows the selection only on request and
    // only for a selection of several lines.
    const bool wasInSelection = editor->IsFindInSelection();
    if (findInSelection || wasInSelection) {
        int start = -1;
        int end = -1;
        if (findInSelection
            && (!wasInSelection || (updateSelection && editor->GetSelectedText().contains(QLatin1Char('\n'))))) {
            start = editor->GetSelectionStart();
            end = editor->GetSelectionEnd();
        }
        editor->SetFindInSelection(findInSelection, start, end);
    }

    const QTextCursor before = editor->textCursor();
    if (IsSearchOn() && findNext) {
        // A selection that already is a whole match stays selected, and so
        // does a cursor standing on an empty match: the first match a search
        // from the cursor finds, as any other one is without such a match.
        const QString selected = editor->GetSelectedText();
        if (selected.isEmpty()) {
            editor->Find(editor->GetCursorPosition(), false);
        } else {
            const QRegularExpressionMatch match = searchRegex.match(selected);
            if (!match.hasMatch() || match.capturedStart() != 0 || match.capturedLength() != selected.size())
                editor->FindNext();
        }
    }
    // A jump has marked the matches already, for the new expression.
    const QTextCursor after = editor->textCursor();
    if (after.position() == before.position() && after.anchor() == before.anchor())
        editor->UpdateExtraSelections();
    UpdateMatchCount();
}

void CodeEditorGroup::FindNext()
{
    if (CodeEditor* editor = GetCurrentCodeEditor(); editor && IsSearchOn())
        editor->FindNext();
    UpdateMatchCount();
}

void CodeEditorGroup::FindPrevious()
{
    if (CodeEditor* editor = GetCurrentCodeEditor(); editor && IsSearchOn())
        editor->FindPrevious();
    UpdateMatchCount();
}

void CodeEditorGroup::Replace() { findReplace->Replace(); }

void CodeEditorGroup::Replace(const QString& replaceText)
{
    CodeEditor* editor = GetCurrentCodeEditor();
    if (!editor || !IsSearchOn())
        return;
    editor->Replace(replaceText);
    UpdateMatchCount();
}

void CodeEditorGroup::ReplaceAll() { findReplace->ReplaceAll(); }

void CodeEditorGroup::ReplaceAll(const QString& replaceText)
{
    CodeEditor* editor = GetCurrentCodeEditor();
    if (!editor || !IsSearchOn())
        return;
    editor->ReplaceAll(searchRegex, replaceText, editor->IsFindInSelection());
    UpdateMatchCount();
}

void CodeEditorGroup::ShowFindReplace(bool replace, bool updateFindText, bool hasFocus, bool keepReplaceVisible)
{
    CodeEditor* editor = GetCurrentCodeEditor();
    if (!editor)
        return;
    QString text;
    if (updateFindText) {
        text = editor->GetSelectedText();
        if (text.isEmpty())
            text = editor->SelectWordUnderCursor();
    }
    if (!text.isEmpty() && !text.contains(QLatin1Char('\n')))
        findReplace->SetFindText(text);
    else
        findReplace->OnSearchParametersChanged(false, false);
    if (!findReplace->isVisible() || !keepReplaceVisible)
        findReplace->ShowReplace(replace);
    findReplace->show();
    if (hasFocus) {
        if (replace && findReplace->HasFindText())
            findReplace->FocusReplace();
        else
            findReplace->FocusFind();
    }
    editor->UpdateExtraSelections();
}

void CodeEditorGroup::CloseFindReplace()
{
    if (findReplace->isVisible())
        findReplace->Close();
    else if (CodeEditor* editor = GetCurrentCodeEditor())
        editor->ClearSelection();
}

void CodeEditorGroup::OnFindReplaceClosed() { ResetSearchScope(); }

void CodeEditorGroup::ResetSearchScope()
{
    searchRegex = QRegularExpression();
    if (CodeEditor* editor = GetCurrentCodeEditor()) {
        editor->SetFindExpression(QRegularExpression());
        editor->SetFindInSelection(false, -1, -1);
    }
}

void CodeEditorGroup::PositionFindReplace()
{
    const CodeEditor* editor = GetCurrentCodeEditor();
    const int margin = FindReplaceMargin + (editor ? editor->GetVerticalScrollBarWidth() : 0);
    const int top = tabBar->isVisibleTo(this) ? tabBar->height() : 0;
    findReplace->move(width() - margin - findReplace->width(), top);
}
