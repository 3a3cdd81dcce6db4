// Finding the editor groups and their editors, and which group is active:
// the group at position "activeTabViewIndex" of the editor splitter.
#include <QSplitter>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/SideBar.h"

CodeEditorGroup* TolvaneEditor::GetCodeEditorGroupAt(int position) const
{
    if (position < 0 || position >= codeEditorSplitter->count())
        return nullptr;
    return qobject_cast<CodeEditorGroup*>(codeEditorSplitter->widget(position));
}

CodeEditorGroup* TolvaneEditor::GetActiveCodeEditorGroup() const
{
    return GetCodeEditorGroupAt(Settings.activeTabViewIndex);
}

CodeEditor* TolvaneEditor::GetActiveCodeEditor() const
{
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    return group ? group->GetCurrentCodeEditor() : nullptr;
}

CodeEditorGroup* TolvaneEditor::GetCodeEditorGroup(int id) const
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        if (group->GetId() == id)
            return group;
    }
    return nullptr;
}

CodeEditorGroup* TolvaneEditor::GetCodeEditorGroupByPath(const QString& path) const
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        if (group->IndexOfPath(path) >= 0)
            return group;
    }
    return nullptr;
}

CodeEditor* TolvaneEditor::GetCodeEditorByPath(const QString& path, bool openIfMissing)
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        const int index = group->IndexOfPath(path);
        if (index >= 0)
            return group->GetCodeEditor(index);
    }
    if (!openIfMissing)
        return nullptr;
    OpenFile(path, false);
    return GetCodeEditorByPath(path, false);
}

int TolvaneEditor::GetTotalCodeEditorCount() const
{
    int count = 0;
    for (CodeEditorGroup* group : codeEditorGroups)
        count += group->GetCodeEditorCount();
    return count;
}

void TolvaneEditor::FocusActiveCodeEditor()
{
    if (CodeEditorGroup* group = GetActiveCodeEditorGroup())
        group->FocusCurrentCodeEditor();
    RefreshCodeEditorGroupMiniToolbar();
}

void TolvaneEditor::RefreshCodeEditorGroupMiniToolbar()
{
    for (CodeEditorGroup* group : codeEditorGroups)
        group->SetMiniToolbarVisible(false);
    if (CodeEditorGroup* group = GetActiveCodeEditorGroup())
        group->SetMiniToolbarVisible(true);
}

void TolvaneEditor::MakeCodeEditorGroupActive(CodeEditorGroup* group)
{
    const int position = codeEditorSplitter->indexOf(group);
    if (position == Settings.activeTabViewIndex)
        return;
    Settings.activeTabViewIndex = position;
    RefreshCodeEditorGroupMiniToolbar();
    OnActiveCodeEditorChanged();
}

void TolvaneEditor::OnParserUpdated(BaseParser* parser)
{
    // Every group reports its parser, the hidden ones too; the outline shows
    // the active group's.
    auto* group = qobject_cast<CodeEditorGroup*>(sender());
    if (group && group != GetActiveCodeEditorGroup())
        return;
    sideBar->SetOutlineParser(parser);
}

void TolvaneEditor::UpdateParser()
{
    if (CodeEditorGroup* group = GetActiveCodeEditorGroup())
        group->ParseCurrentCodeEditor();
}
