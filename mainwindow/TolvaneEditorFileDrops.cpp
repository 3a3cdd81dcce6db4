// Files dropped on a tab strip or on an editor area: opened in the group
// under the pointer, or in a hidden group shown beside it. The groups list
// the files last first and each opens in front of the one before, so they end
// in their dropped order with the first dropped current.
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"

void TolvaneEditor::OnOpenFileRequested(int groupId, int index, QString filePath)
{
    CodeEditorGroup* group = GetCodeEditorGroup(groupId);
    if (!group)
        return;
    // Negative: not read (reported), or already open and selected where it is.
    const int opened = OpenEditor(KindFile, filePath, QString(), group, index);
    if (opened < 0)
        return;
    MakeTabCurrent(group, opened);
    MakeCodeEditorGroupActive(group);
    FocusActiveCodeEditor();
}

void TolvaneEditor::OnOpenFilesRequested(int groupId, TabDropZone dropZone, QStringList filePaths)
{
    if (dropZone != DropZoneBefore && dropZone != DropZoneAfter)
        return;
    CodeEditorGroup* target = GetCodeEditorGroup(groupId);
    CodeEditorGroup* hidden = FirstHiddenCodeEditorGroup();
    if (!target || !hidden)
        return;
    PlaceCodeEditorGroupBeside(hidden, target, dropZone);
    for (const QString& path : filePaths) {
        const int opened = OpenEditor(KindFile, path, QString(), hidden, 0);
        if (opened >= 0)
            hidden->SetCurrentTab(opened);
    }
    RefreshCodeEditorGroups(true);
    // A group that received no file is hidden again by the refresh: the
    // active group stays the one it was.
    if (hidden->GetCodeEditorCount() > 0)
        MakeCodeEditorGroupActive(hidden);
    FocusActiveCodeEditor();
}
