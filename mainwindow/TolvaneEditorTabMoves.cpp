// Tabs dropped on a tab strip or on an editor area: moved within a group,
// into another group, or into a hidden group shown beside the one under the
// pointer.
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"

void TolvaneEditor::OnMoveTabRequested(int oldId, int oldIndex, int newId, int newIndex)
{
    CodeEditorGroup* source = GetCodeEditorGroup(oldId);
    CodeEditorGroup* target = GetCodeEditorGroup(newId);
    if (!source || !target)
        return;
    // The indices are those before the move: a tab dropped on a tab to its
    // right lands after that tab, on one to its left before it.
    if (source != target)
        target->TakeCodeEditor(source, oldIndex, newIndex);
    else if (oldIndex != newIndex)
        target->MoveCodeEditor(oldIndex, newIndex);
    target->SetCurrentTab(newIndex);
    RefreshCodeEditorGroups(false);
    MakeCodeEditorGroupActive(target);
    FocusActiveCodeEditor();
}

void TolvaneEditor::OnMoveTabToZoneRequested(int oldId, int oldIndex, int newId, TabDropZone dropZone)
{
    if ((oldId == newId && dropZone == DropZoneCenter) || dropZone == DropZoneNone)
        return;
    CodeEditorGroup* source = GetCodeEditorGroup(oldId);
    CodeEditorGroup* target = GetCodeEditorGroup(newId);
    if (!source || !target)
        return;
    CodeEditorGroup* receiver = target;
    bool equalizeSizes = false;
    if (dropZone == DropZoneCenter) {
        const int index = target->GetCurrentIndex() + 1;
        target->TakeCodeEditor(source, oldIndex, index);
        target->SetCurrentTab(index);
    } else if (CodeEditorGroup* hidden = FirstHiddenCodeEditorGroup()) {
        // A hidden group is shown beside the target with the tab; with all
        // three shown the tab stays where it was. A tab index that names no
        // tab any more leaves the hidden group empty, and hidden.
        hidden->TakeCodeEditor(source, oldIndex, 0);
        if (hidden->GetCodeEditorCount() > 0) {
            hidden->SetCurrentTab(0);
            PlaceCodeEditorGroupBeside(hidden, target, dropZone);
            receiver = hidden;
            equalizeSizes = true;
        }
    }
    RefreshCodeEditorGroups(equalizeSizes);
    MakeCodeEditorGroupActive(receiver);
    FocusActiveCodeEditor();
}
