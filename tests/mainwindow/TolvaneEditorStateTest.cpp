// The window state in a fresh stand-in Maya: the saved tabs with their
// folds and strip scrolls, and Save State writing them to the settings file.
#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/EditorTabInfo.h"
#include "mainwindow/CodeEditorGroup.h"

namespace {

using StateTest = TolvaneEditorTest;

const QString FoldableText = QStringLiteral("proc a() {\n    print 1;\n    print 2;\n}\nprint 3;\n");

// A file tab at the end of `group`, made current.
int AddFile(CodeEditorGroup* group, const QString& path)
{
    EditorTabInfo info;
    info.kind = KindFile;
    info.language = LanguageMel;
    info.path = path;
    info.name = QStringLiteral("file.mel");
    const int index = group->CreateCodeEditor(group->GetCodeEditorCount(), info, FoldableText);
    group->SetCurrentTab(index);
    return index;
}

TEST_F(StateTest, BuildTabDetailsListsEveryTabOfTheGroupsInOrder)
{
    MakeWindow();
    const QList<CodeEditorGroup*> groups = Groups();
    ASSERT_EQ(groups.size(), 3);
    const QString oddPath = QDir(ConfigDir()).filePath(QStringLiteral("a;b.mel"));
    ASSERT_TRUE(AddEditor(0, QStringLiteral("one")));
    AddFile(groups[0], oddPath);
    ASSERT_TRUE(AddEditor(1, QStringLiteral("two")));
    ASSERT_TRUE(AddEditor(1, FoldableText));
    groups[1]->SetFoldedBlocks(1, {0});
    const QList<int> folds = groups[1]->GetFoldedBlocks(1);
    ASSERT_FALSE(folds.isEmpty());
    groups[1]->SetCurrentTab(0);
    groups[1]->SetCursorPosition(1, 3, false);

    window->BuildTabDetails();

    EXPECT_EQ(Settings.tabDetails,
              QStringList({QStringLiteral("0;0;buffer0.mel;0;%1;%2;buffer0.mel")
                               .arg(groups[0]->GetCursorPosition(0))
                               .arg(groups[0]->GetScrollPosition(0)),
                           QStringLiteral("0;1;%1;1;%2;%3")
                               .arg(oddPath)
                               .arg(groups[0]->GetCursorPosition(1))
                               .arg(groups[0]->GetScrollPosition(1)),
                           QStringLiteral("1;0;buffer0.mel;1;%1;%2;buffer0.mel")
                               .arg(groups[1]->GetCursorPosition(0))
                               .arg(groups[1]->GetScrollPosition(0)),
                           QStringLiteral("1;0;buffer1.mel;0;3;%1;buffer1.mel").arg(groups[1]->GetScrollPosition(1))}));
    QStringList expectedFolds{QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
    for (int block : folds)
        expectedFolds << QString::number(block);
    expectedFolds << QStringLiteral("-1");
    EXPECT_EQ(Settings.foldedBlocks, expectedFolds);
    // Every group has its strip scroll, the empty one too.
    ASSERT_EQ(Settings.tabBarScrolling.size(), 3);
    for (int position = 0; position < 3; ++position)
        EXPECT_EQ(Settings.tabBarScrolling[position], QString::number(groups[position]->GetTabBarScrollPosition()));
}

TEST_F(StateTest, BuildTabDetailsReplacesWhatWasSaved)
{
    Settings.tabDetails = QStringList{QStringLiteral("0;1;/gone.mel;1;0;0")};
    Settings.foldedBlocks = QStringList{QStringLiteral("4"), QStringLiteral("-1")};
    Settings.tabBarScrolling = QStringList{QStringLiteral("9")};
    MakeWindow();
    window->BuildTabDetails();
    EXPECT_TRUE(Settings.tabDetails.isEmpty());
    EXPECT_TRUE(Settings.foldedBlocks.isEmpty());
    EXPECT_EQ(Settings.tabBarScrolling, QStringList({"0", "0", "0"}));
}

TEST_F(StateTest, SaveStateWritesTheTabsToTheSettingsFile)
{
    MakeWindow();
    ASSERT_TRUE(AddEditor(0, FoldableText));
    Groups()[0]->SetFoldedBlocks(0, {0});
    window->SaveState();
    const QStringList tabDetails = Settings.tabDetails;
    const QStringList foldedBlocks = Settings.foldedBlocks;
    ASSERT_EQ(tabDetails.size(), 1);
    Settings = SettingsRecord();
    LoadSettings();
    EXPECT_EQ(Settings.tabDetails, tabDetails);
    EXPECT_EQ(Settings.foldedBlocks, foldedBlocks);
    EXPECT_EQ(Settings.tabBarScrolling.size(), 3);
}

TEST_F(StateTest, SaveStateWhileHiddenKeepsTheWindowGeometry)
{
    const QRect saved(11, 22, 333, 444);
    Settings.windowGeometry = saved;
    MakeWindow(false);
    window->SaveState();
    EXPECT_EQ(Settings.windowGeometry, saved);
}

} // namespace
