// The find and replace commands of every text view: each looks at the widget
// with the keyboard focus and hands the work to a code editor's group, the
// output view, a find bar or the side bar's Search view; and the requests of
// the search results to select or replace a match in its file's editor.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorKind.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "panels/ActivityBar.h"
#include "panels/OutputTextEdit.h"
#include "panels/SearchView.h"
#include "panels/SideBar.h"
#include "plugin/bridge/HostBridge.h"

namespace {

// The find bar whose field has the focus, if any.
FindReplaceWidget* FindBarOf(QWidget* focus)
{
    return focus ? qobject_cast<FindReplaceWidget*>(focus->parentWidget()) : nullptr;
}

} // namespace

void TolvaneEditor::Find(bool replace, bool updateFindText, bool dialogHasFocus, bool maintainReplaceVisibility)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (qobject_cast<CodeEditor*>(focus)) {
        if (CodeEditorGroup* group = GetActiveCodeEditorGroup())
            group->ShowFindReplace(replace, updateFindText, dialogHasFocus, maintainReplaceVisibility);
        return;
    }
    if (qobject_cast<QPlainTextEdit*>(focus)) {
        if (replace)
            return;
        if (auto* output = qobject_cast<OutputTextEdit*>(focus))
            output->ShowFindReplace(updateFindText, dialogHasFocus);
        return;
    }
    if (FindReplaceWidget* bar = FindBarOf(focus))
        bar->Show(replace);
}

void TolvaneEditor::Replace() { Find(true, true, true, false); }

void TolvaneEditor::FindNext(bool backwards)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (qobject_cast<CodeEditor*>(focus)) {
        CodeEditorGroup* group = GetActiveCodeEditorGroup();
        if (!group)
            return;
        // F3 seeds the find text only when the bar has none and is hidden.
        const bool updateFindText = !group->FindReplaceHasText() && !group->IsFindReplaceVisible();
        Find(false, updateFindText, false, true);
        if (backwards)
            group->FindPrevious();
        else
            group->FindNext();
        return;
    }
    if (auto* output = qobject_cast<OutputTextEdit*>(focus)) {
        const bool updateFindText = !output->HasFindText() && !output->IsFindReplaceVisible();
        Find(false, updateFindText, false, false);
        if (backwards)
            output->FindPrevious();
        else
            output->FindNext();
        return;
    }
    if (FindReplaceWidget* bar = FindBarOf(focus)) {
        if (backwards)
            bar->FindPrevious();
        else
            bar->FindNext();
    }
}

void TolvaneEditor::FindPrevious() { FindNext(true); }

void TolvaneEditor::SelectAndFindNext()
{
    Find(false, true, false, true);
    FindNext(false);
}

void TolvaneEditor::SelectAndFindPrevious()
{
    Find(false, true, false, true);
    FindNext(true);
}

void TolvaneEditor::ReplaceNext()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (qobject_cast<CodeEditor*>(focus)) {
        if (CodeEditorGroup* group = GetActiveCodeEditorGroup())
            group->Replace();
        return;
    }
    if (FindReplaceWidget* bar = FindBarOf(focus))
        bar->Replace();
}

void TolvaneEditor::ReplaceAll()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (qobject_cast<CodeEditor*>(focus)) {
        if (CodeEditorGroup* group = GetActiveCodeEditorGroup())
            group->ReplaceAll();
        return;
    }
    if (FindReplaceWidget* bar = FindBarOf(focus)) {
        bar->ReplaceAll();
        return;
    }
    QWidget* parent = focus->parentWidget();
    const bool inSearchView = parent
                              && (qobject_cast<SearchView*>(parent)
                                  || (parent->parentWidget() && qobject_cast<SearchView*>(parent->parentWidget())));
    if (Settings.sideBarVisible && sideBar->CurrentView() == ViewSearch && inSearchView)
        sideBar->ReplaceAll();
}

void TolvaneEditor::FindInFiles(bool replace)
{
    const CodeEditor* editor = GetActiveCodeEditor();
    const QString text = editor ? editor->GetSelectedText() : QString();
    if (!text.isEmpty())
        sideBar->SetSearchText(text);
    sideBar->SelectAllSearchText();
    sideBar->SetReplaceVisible(replace);
    const bool wasActive = SearchViewActive;
    sideBar->SetView(ViewSearch);
    activityBar->SetView(ViewSearch);
    // Find-in-files matches are marked only while the Search view shows.
    if (Settings.sideBarVisible && wasActive != SearchViewActive)
        UpdateCurrentEditorsExtraSelections();
    SetSideBarVisible(true, false);
    sideBar->FocusSearch();
}

void TolvaneEditor::ReplaceInFiles() { FindInFiles(true); }

void TolvaneEditor::ShowSearch() { FindInFiles(false); }

void TolvaneEditor::FindInFilesNext() { sideBar->SelectNextSearchResult(); }

void TolvaneEditor::FindInFilesPrevious() { sideBar->SelectPreviousSearchResult(); }

void TolvaneEditor::OnSearchCleared() { UpdateCurrentEditorsExtraSelections(); }

void TolvaneEditor::OnSearchFocusChanged(const QString& filePath, int position)
{
    if (CodeEditor* editor = ShowSearchResultEditor(filePath, false))
        editor->SelectSearchMatchAt(position);
}

void TolvaneEditor::OnFindAndReplace(const QString& filePath, int position)
{
    // Replace All sends one request per file: a file that is not open yet is
    // opened without the state being saved each time, and the state is saved
    // once when the batch is over.
    if (!GetCodeEditorByPath(filePath, false)) {
        CodeEditorGroup* group = GetActiveCodeEditorGroup();
        if (!group)
            group = GetCodeEditorGroupAt(0);
        if (OpenEditor(KindFile, filePath, QString(), group, -1) < 0)
            return;
        if (!saveStateQueued) {
            saveStateQueued = true;
            QTimer::singleShot(0, this, [this] {
                saveStateQueued = false;
                SaveState();
            });
        }
    }
    CodeEditor* editor = ShowSearchResultEditor(filePath, true);
    if (!editor)
        return;
    if (position < 0)
        editor->ReplaceAllSearchMatches();
    else
        editor->ReplaceSearchMatchAt(position);
}

CodeEditor* TolvaneEditor::ShowSearchResultEditor(const QString& filePath, bool applyFocus)
{
    // Showing a result leaves the keyboard focus where it was (the results
    // tree), also when the file had to be opened.
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (!GetCodeEditorByPath(filePath, true))
        return nullptr;
    int index = -1;
    CodeEditorGroup* group = FindOpenEditor(filePath, index);
    if (!group)
        return nullptr;
    group->SetCurrentTab(index);
    MakeCodeEditorGroupActive(group);
    CodeEditor* editor = group->GetCodeEditor(index);
    if (applyFocus && editor)
        editor->setFocus(Qt::OtherFocusReason);
    else if (!applyFocus && focus && QApplication::focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
    return editor;
}

void TolvaneEditor::UpdateCurrentEditorsExtraSelections()
{
    for (CodeEditorGroup* group : std::as_const(codeEditorGroups)) {
        if (CodeEditor* editor = group->GetCurrentCodeEditor())
            editor->UpdateExtraSelections();
    }
}
