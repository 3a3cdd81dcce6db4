// Moving between editors and groups: next and previous editor (wrapping from
// group to group), next and previous group, the recently-used switcher and
// the go-to popup, and the slots through which the popup, the outline and the
// open-editors list choose a tab or move the active editor's cursor.
#include <QAction>
#include <QApplication>
#include <QSplitter>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/GoToWidget.h"
#include "mainwindow/TolvaneEditor.h"

namespace {
// The popup hangs this far below the top of the editors, centred over them.
constexpr int GoToWidgetTopOffset = 20;
} // namespace

// Positions are places in the splitter, counted from the active group and wrapping at both ends.
// With three groups and position 2 active, going forwards tries 0, then 1; with 0 active, going
// backwards tries 2, then 1. The starting group is not tried, so nullptr means that no other group
// has tabs.
CodeEditorGroup* TolvaneEditor::NeighbourGroupWithTabs(bool backwards) const
{
    const int last = codeEditorSplitter->count() - 1;
    int position = Settings.activeTabViewIndex;
    // Both other positions, the nearer first.
    for (int step = 0; step < last; ++step) {
        if (backwards)
            position = position <= 0 ? last : position - 1;
        else
            position = position >= last ? 0 : position + 1;
        CodeEditorGroup* group = GetCodeEditorGroupAt(position);
        if (group && group->GetCodeEditorCount() > 0)
            return group;
    }
    return nullptr;
}

// One slot serves four actions and tells them apart by sender(). That is null when the method is
// called directly and not through a signal, and nothing happens then.
void TolvaneEditor::GoToEditor()
{
    const QObject* action = sender();
    if (!action)
        return;
    if (action == nextEditorAction)
        NextEditor(false);
    else if (action == previousEditorAction)
        NextEditor(true);
    else if (action == nextUsedEditorAction)
        NextUsedEditor(false);
    else if (action == previousUsedEditorAction)
        NextUsedEditor(true);
}

// Chooses the direction by sender() as GoToEditor does, so it too works just as a slot.
void TolvaneEditor::GoToEditorGroup()
{
    const QObject* action = sender();
    if (!action)
        return;
    if (action == nextEditorGroupAction)
        NextEditorGroup(false);
    else if (action == previousEditorGroupAction)
        NextEditorGroup(true);
}

// Tries three moves in turn: a step inside the active group, then the nearest group with tabs,
// then a wrap within the same group. Suppose position 0 has two tabs, position 1 none and position
// 2 three. Going forwards from the last tab at position 0 leads to the first tab at position 2;
// going backwards from the first leads to tab index 2 there.
void TolvaneEditor::NextEditor(bool backwards)
{
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    if (!Settings.codeEditorVisible || !group || GetTotalCodeEditorCount() == 0)
        return;
    const int current = group->GetCurrentIndex();
    const int count = group->GetCodeEditorCount();
    if (!backwards && current < count - 1) {
        // Within the group the focus stays where it is (the output panel,
        // say): only the tab changes.
        group->SetCurrentTab(current + 1);
        return;
    }
    if (backwards && current > 0) {
        group->SetCurrentTab(current - 1);
    } else if (CodeEditorGroup* next = NeighbourGroupWithTabs(backwards)) {
        // The group becomes active first, so that the focus call at the end reaches an editor in
        // the new group. Entering forwards selects its first tab, entering backwards its last.
        MakeCodeEditorGroupActive(next);
        next->SetCurrentTab(backwards ? next->GetCodeEditorCount() - 1 : 0);
    } else {
        // No other group has tabs, so the move wraps around here. With a single tab both
        // directions select index 0 again.
        group->SetCurrentTab(backwards ? count - 1 : 0);
    }
    FocusActiveCodeEditor();
}

// Unlike NextEditor crossing into a group, this leaves the tab that was current there selected.
void TolvaneEditor::NextEditorGroup(bool backwards)
{
    if (!Settings.codeEditorVisible || !GetActiveCodeEditorGroup())
        return;
    CodeEditorGroup* next = NeighbourGroupWithTabs(backwards);
    if (!next)
        return;
    MakeCodeEditorGroupActive(next);
    FocusActiveCodeEditor();
}

void TolvaneEditor::NextUsedEditor(bool backwards)
{
    if (!Settings.codeEditorVisible || !GetActiveCodeEditorGroup())
        return;
    ShowGotoWidget(GoToFilterUsedEditor, backwards);
    // The open popup keeps the keys; the editor has the focus once it closes.
    FocusActiveCodeEditor();
}

void TolvaneEditor::GoToFile() { ShowGotoWidget(GoToFilterFile); }

void TolvaneEditor::GoToSymbolInFile() { ShowGotoWidget(GoToFilterSymbol); }

void TolvaneEditor::GoToLine() { ShowGotoWidget(GoToFilterLine); }

// Needs the keyboard focus in a code editor, since the popup is given that editor's line count,
// cursor and scroll position. With the focus in the output panel or the side bar, the cast gives
// null and no popup appears.
void TolvaneEditor::ShowGotoWidget(GoToFilterType type, bool backwards)
{
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    auto* editor = qobject_cast<CodeEditor*>(QApplication::focusWidget());
    if (!Settings.codeEditorVisible || !group || !editor)
        return;

    // Created on first use and then kept. The connections are made in the same block, because
    // repeating them at each opening would run the slots several times for one choice.
    if (!goToWidget) {
        goToWidget = new GoToWidget(this);
        connect(goToWidget, &GoToWidget::OpenFileRequested, this,
                [this](const QString& filePath) { OpenFile(filePath, false); });
        connect(goToWidget, &GoToWidget::SeekPositionRequested, this, &TolvaneEditor::SetPosition);
        connect(goToWidget, &GoToWidget::SeekLineNumberRequested, this, &TolvaneEditor::SetCurrentLine);
        connect(goToWidget, &GoToWidget::CodeEditorRequested, this,
                qOverload<const QString&>(&TolvaneEditor::SetActiveCodeEditor));
        // A cancelled popup hands back a cursor position and a scroll value, which lets the view
        // return to where it was.
        connect(goToWidget, &GoToWidget::Cancelled, this, &TolvaneEditor::SetPositionAndScrollValue);
    }

    // Centred over the editors, near their top; the popup keeps its size.
    const QPoint corner = codeEditorSplitter->parentWidget()->mapToGlobal(codeEditorSplitter->geometry().topLeft());
    // The splitter's geometry is relative to its parent, so the parent maps the corner to the
    // screen. With the corner at x 100, editors 800 wide and a popup 400 wide, left is 100 + 400 -
    // 200 = 300.
    const int left =
        int(float(corner.x()) + float(codeEditorSplitter->width()) * 0.5f - float(goToWidget->width()) * 0.5f);
    goToWidget->move(left, corner.y() + GoToWidgetTopOffset);

    // Just the recently-used switcher needs this list, and it covers the active group's tabs
    // alone. The other filters get an empty one.
    const QList<EditorTabInfo> usedEditors =
        type == GoToFilterUsedEditor ? group->GetEditorInfosByRecentUse() : QList<EditorTabInfo>();
    goToWidget->Show(type, group->GetCurrentParser(), editor->GetBlockCount(), editor->GetCursorPosition(),
                     editor->GetScrollPosition(), usedEditors, backwards);
}

// The lookup yields both the group and the tab index. A path without an open tab changes nothing
// and is not opened.
void TolvaneEditor::SetActiveCodeEditor(const QString& filePath)
{
    int index = -1;
    CodeEditorGroup* group = GetCodeEditorGroupByPath(filePath, &index);
    if (!group)
        return;
    MakeCodeEditorGroupActive(group);
    group->SetCurrentTab(index);
    FocusActiveCodeEditor();
}

// Chooses by position instead of path. The tab index is passed on without a check here, so the
// caller must supply a valid one. With applyFocus false the keyboard focus is not requested.
void TolvaneEditor::SetActiveCodeEditor(int codeEditorGroupIndex, int codeEditorIndex, bool applyFocus)
{
    CodeEditorGroup* group = GetCodeEditorGroupAt(codeEditorGroupIndex);
    if (!group)
        return;
    group->SetCurrentTab(codeEditorIndex);
    MakeCodeEditorGroupActive(group);
    if (applyFocus)
        FocusActiveCodeEditor();
}

void TolvaneEditor::SetPosition(int position, bool startOfLine)
{
    if (CodeEditor* editor = GetActiveCodeEditor())
        editor->SetCursorPosition(position, startOfLine, true);
}

void TolvaneEditor::SetCurrentLine(int lineNumber)
{
    if (CodeEditor* editor = GetActiveCodeEditor())
        editor->GoToLine(lineNumber);
}

void TolvaneEditor::SetPositionAndScrollValue(int position, int scrollValue)
{
    if (CodeEditor* editor = GetActiveCodeEditor()) {
        editor->SetCursorPosition(position, false, true);
        // Set after the cursor, because placing the cursor can scroll the view and would undo a
        // scroll value set earlier.
        editor->SetScrollPosition(scrollValue);
    }
}

void TolvaneEditor::OnOutlineSelectionChanged(int startPos, int endPos)
{
    if (CodeEditor* editor = GetActiveCodeEditor())
        editor->SelectRange(startPos, endPos);
}

// What was deleted makes no difference: the whole file list is marked stale, as for other
// workspace changes.
void TolvaneEditor::OnWorkspaceItemDeleted(const QString& path, bool isFolder)
{
    Q_UNUSED(path);
    Q_UNUSED(isFolder);
    OnWorkspaceModified();
}

void TolvaneEditor::OnWorkspaceModified()
{
    // Until the popup has been opened once there is no widget, and so no list to drop.
    if (goToWidget)
        goToWidget->InvalidateFileList();
}
