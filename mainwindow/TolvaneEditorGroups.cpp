// Finding the editor groups and their editors, which group is active (the
// group at position "activeTabViewIndex" of the editor splitter), and which
// groups are shown and in what order.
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

CodeEditorGroup* TolvaneEditor::GetCodeEditorGroupByPath(const QString& path, int* index) const
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        const int found = group->IndexOfPath(path);
        if (found >= 0) {
            if (index)
                *index = found;
            return group;
        }
    }
    return nullptr;
}

CodeEditor* TolvaneEditor::GetCodeEditorByPath(const QString& path, bool openIfMissing)
{
    // However the path is spelt: a search result may name an open file
    // through a linked folder.
    int index = -1;
    if (CodeEditorGroup* group = FindOpenEditor(path, index))
        return group->GetCodeEditor(index);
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

void TolvaneEditor::RefreshCodeEditorGroups(bool equalizeSizes)
{
    CodeEditorGroup* const wasActive = GetActiveCodeEditorGroup();
    // From the back, so that each empty group moved to the end leaves the
    // ones still to be looked at in place.
    int shown = 0;
    for (int j = codeEditorGroups.size() - 1; j >= 0; --j) {
        CodeEditorGroup* group = codeEditorGroups.at(j);
        if (group->GetCodeEditorCount() > 0) {
            group->show();
            ++shown;
        } else {
            group->hide();
            codeEditorGroups.move(j, codeEditorGroups.size() - 1);
        }
    }
    for (int j = 0; j < codeEditorGroups.size(); ++j)
        codeEditorSplitter->insertWidget(j, codeEditorGroups.at(j));
    // After the splitter follows the list: the active position may now hold
    // another group, which takes the mini tool bar.
    RefreshCodeEditorGroupMiniToolbar();
    if (shown == 0 && !codeEditorGroups.isEmpty()) {
        codeEditorGroups.first()->show();
        shown = 1;
    }
    for (CodeEditorGroup* group : codeEditorGroups)
        group->SetDropZonesEnabled(shown != codeEditorGroups.size());
    RefreshOpenEditors();
    if (equalizeSizes)
        codeEditorSplitter->setSizes(QList<int>(codeEditorSplitter->count(), 1));
    // A group that took the active position (the active one emptied and
    // moved behind, or a new one placed before it) is active without having
    // been made so: the side bar, status bar and title follow it here.
    if (GetActiveCodeEditorGroup() != wasActive)
        OnActiveCodeEditorChanged();
}

void TolvaneEditor::RefreshOpenEditors()
{
    const int active = Settings.activeTabViewIndex;
    for (int i = 0; i < codeEditorGroups.size(); ++i) {
        sideBar->SetOpenEditors(i, codeEditorGroups.at(i)->GetEditorInfos());
        if (i != active)
            continue;
        if (CodeEditorGroup* group = GetCodeEditorGroupAt(active))
            sideBar->SelectOpenEditor(i, group->GetCurrentIndex());
    }
}

CodeEditorGroup* TolvaneEditor::FirstHiddenCodeEditorGroup() const
{
    // Hidden by a refresh: before the window is first shown no group is
    // visible, yet none of them is hidden.
    for (CodeEditorGroup* group : codeEditorGroups) {
        if (group->isHidden())
            return group;
    }
    return nullptr;
}

void TolvaneEditor::PlaceCodeEditorGroupBeside(CodeEditorGroup* group, CodeEditorGroup* target, TabDropZone side)
{
    codeEditorGroups.removeOne(group);
    const int position = codeEditorGroups.indexOf(target);
    codeEditorGroups.insert(side == DropZoneBefore ? position : position + 1, group);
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
