// The window state that survives a restart: the open tabs with their cursor,
// scroll and folds, and each tab strip's scroll, kept in the settings; Save
// State, which writes them and every other settings file in a fixed order.
#include <QFileInfo>
#include <QStringList>

#include "config/ColorsFile.h"
#include "config/Settings.h"
#include "editor/EditorTabInfo.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TabDetailsEntry.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/SideBar.h"

void TolvaneEditor::BuildTabDetails()
{
    QStringList tabDetails;
    QStringList foldedBlocks;
    QStringList tabBarScrolling;
    for (int position = 0; position < 3; ++position) {
        CodeEditorGroup* group = GetCodeEditorGroupAt(position);
        if (!group)
            continue;
        const int currentIndex = group->GetCurrentIndex();
        for (int index = 0; index < group->GetCodeEditorCount(); ++index) {
            EditorTabInfo info;
            if (!group->GetEditorInfo(index, info))
                continue;
            TabDetailsEntry entry;
            entry.group = position;
            entry.kind = info.kind == KindFile ? KindFile : KindInternalBuffer;
            entry.path = entry.kind == KindFile ? info.path : QFileInfo(info.path).fileName();
            entry.current = index == currentIndex;
            entry.cursor = group->GetCursorPosition(index);
            entry.scroll = group->GetScrollPosition(index);
            entry.name = info.name;
            tabDetails << entry.ToString();
            for (int block : group->GetFoldedBlocks(index))
                foldedBlocks << QString::number(block);
            foldedBlocks << QStringLiteral("-1");
        }
        tabBarScrolling << QString::number(group->GetTabBarScrollPosition());
    }
    Settings.tabDetails = tabDetails;
    Settings.foldedBlocks = foldedBlocks;
    Settings.tabBarScrolling = tabBarScrolling;
}

void TolvaneEditor::SaveState()
{
    BuildTabDetails();
    if (sideBar) {
        sideBar->SaveOutlineState();
        QStringList openPaths;
        for (CodeEditorGroup* group : codeEditorGroups)
            for (const EditorTabInfo& info : group->GetEditorInfos())
                openPaths << info.path;
        sideBar->PurgeOutlineStates(openPaths);
    }
    StoreWindowGeometry();
    SaveSplitterStates();
    SaveSettings();
    SaveColors();
    keyBindings.Save();
    if (sideBar)
        sideBar->SaveWorkspace();
}
