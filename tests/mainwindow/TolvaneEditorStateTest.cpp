// The window state in a fresh stand-in Maya: the saved tabs with their
// folds and strip scrolls, Save State writing them to the settings file,
// and the workspace dialogs.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <gtest/gtest.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "config/UserDirectories.h"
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
    MakeWindow();
    Settings.tabDetails = QStringList{QStringLiteral("0;1;/gone.mel;1;0;0")};
    Settings.foldedBlocks = QStringList{QStringLiteral("4"), QStringLiteral("-1")};
    Settings.tabBarScrolling = QStringList{QStringLiteral("9")};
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

// Workspace dialogs ---------------------------------------------------------------

// Answers a file dialog with `path` (after choosing `filter` when given), and
// keeps what it saw.
struct FileAnswer {
    QString path;
    QString filter;
    QString* seenFilter = nullptr;
    QString* seenDir = nullptr;
    int operator()(QDialog* dialog) const
    {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        if (!fileDialog)
            return QDialog::Rejected;
        if (seenFilter)
            *seenFilter = fileDialog->selectedNameFilter();
        if (seenDir)
            *seenDir = fileDialog->directory().absolutePath();
        if (!filter.isEmpty())
            fileDialog->selectNameFilter(filter);
        fileDialog->selectFile(path);
        return QDialog::Accepted;
    }
};

TEST_F(StateTest, SaveWorkspacePathEndsInTheWorkspaceExtensionWhateverTheFilter)
{
    MakeWindow();
    const QString dir = QDir(ConfigDir()).filePath(QStringLiteral("ws"));
    ASSERT_TRUE(QDir().mkpath(dir));
    struct Case {
        const char* typed;
        const char* filter;
        const char* expected;
    };
    const Case cases[] = {
        {"work", "", "work.te2-workspace"},
        {"work", "All Files(*.*)", "work.te2-workspace"},
        {"work.txt", "All Files(*.*)", "work.txt.te2-workspace"},
        {"work.TE2-WORKSPACE", "", "work.TE2-WORKSPACE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString seenFilter;
        QString seenDir;
        prompts.answers = {FileAnswer{QDir(dir).filePath(QString::fromUtf8(c.typed)), QString::fromUtf8(c.filter),
                                      &seenFilter, &seenDir}};
        EXPECT_EQ(window->AskSaveWorkspacePath(), QDir(dir).filePath(QString::fromUtf8(c.expected)));
        EXPECT_EQ(seenFilter, QStringLiteral("TE2 Workspace (*.te2-workspace)"));
        EXPECT_EQ(QDir(seenDir), QDir(GetWorkspacesDir()));
    }
    prompts.answers.clear();
    EXPECT_TRUE(window->AskSaveWorkspacePath().isEmpty());
}

TEST_F(StateTest, SaveWorkspacePathAsksBeforeReplacingTheExtendedName)
{
    MakeWindow();
    const QString existing = QDir(ConfigDir()).filePath(QStringLiteral("work.te2-workspace"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString typed = QDir(ConfigDir()).filePath(QStringLiteral("work"));
    for (const int answer : {int(QMessageBox::No), int(QMessageBox::Yes)}) {
        prompts.runs.clear();
        prompts.answers = {FileAnswer{typed, QString(), nullptr, nullptr}, [answer](QDialog*) { return answer; }};
        const QString path = window->AskSaveWorkspacePath();
        ASSERT_EQ(prompts.runs.size(), 2);
        EXPECT_EQ(prompts.runs[1].className, QStringLiteral("QMessageBox"));
        EXPECT_EQ(path, answer == QMessageBox::Yes ? existing : QString());
    }
    // A name that needs no extension was asked about by the dialog itself.
    prompts.runs.clear();
    prompts.answers = {FileAnswer{existing, QString(), nullptr, nullptr}};
    EXPECT_EQ(window->AskSaveWorkspacePath(), existing);
    EXPECT_EQ(prompts.runs.size(), 1);
}

} // namespace
