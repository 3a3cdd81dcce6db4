// The workspace in the real plug-in module loaded in the stand-in Maya: a
// first start lists Maya's user script folder and writes the default
// workspace file with it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "plugin/PluginTestSupport.h"
#include "te2host/StandIn.h"

using namespace te2test;

namespace {

class WorkspacePluginTest : public LoadedPluginTest {};

// Compares the class name from the meta-object, so the test needs no declaration of the tree's
// type. Returns null both when there is no editor window and when the window holds no such tree.
QTreeWidget* FindWorkspaceTree()
{
    QWidget* window = FindEditorWindow();
    if (!window)
        return nullptr;
    for (QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
        if (QLatin1String(tree->metaObject()->className()) == QLatin1String("WorkspaceTreeWidget"))
            return tree;
    }
    return nullptr;
}

TEST_F(WorkspacePluginTest, AFirstStartListsTheUserScriptFolder)
{
    // Written before the module is loaded, so that the setting is already there when the plug-in
    // starts.
    WriteSetting(PrefsDir(), QStringLiteral("preferences/overrideScriptEditorButton"), false);
    // Cleaned so that it can be compared as text with the path in the tree and in the written
    // file.
    const QString scripts = QDir::cleanPath(QString::fromStdString(te2host::ScriptDir()));
    // An empty file is enough: it gives the script folder something to list.
    QFile file(scripts + QStringLiteral("/userSetup.mel"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    QTreeWidget* tree = FindWorkspaceTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->data(0, Qt::UserRole).toString(), scripts);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("scripts"));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 1) << "listed lazily, behind its placeholder";

    QStringList workspaces;
    // Searches the whole preferences folder, so a second workspace file written anywhere below it
    // fails the count.
    QDirIterator found(QString::fromStdString(PrefsDir()), {QStringLiteral("*.te2-workspace")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        workspaces.append(found.next());
    ASSERT_EQ(workspaces.size(), 1);
    EXPECT_TRUE(workspaces[0].endsWith(QStringLiteral("/workspaces/default.te2-workspace")));
    QFile written(workspaces[0]);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Compares the whole file, so the indentation and the final newline are checked along with the
    // path.
    EXPECT_EQ(written.readAll(), "{\n    \"folders\": [\n        \"" + scripts.toUtf8() + "\"\n    ]\n}\n");
}

} // namespace
