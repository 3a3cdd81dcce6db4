/*
 * Lets the workspace tests run without real dialogs and compare a tree as plain text. SetUp
 * installs the prompts object, which records each question, runs the test's hook and then answers
 * from lists the test has filled. Tests build their files under a temporary folder with Make and
 * check the tree with Listing or ItemByText. Settings and WorkspaceFolders are shared with the
 * code under test, so they are reset both before and after each test.
 */
#include "workspace_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "panels/WorkspaceItemType.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace te2test {

namespace {

// Writes one line per item, two spaces per level, with "/" for a folder and "+" for an expanded
// item. An open folder src at depth 1 gives "  src/+". Children of collapsed items are listed too,
// and a placeholder is "~" whatever its text.
void Collect(const QTreeWidgetItem* item, int depth, QStringList& lines)
{
    QString line = QString(depth * 2, QLatin1Char(' '));
    if (item->type() == ItemPlaceholder)
        line += QLatin1Char('~');
    else
        line += item->text(0) + (item->type() == ItemFolder ? QStringLiteral("/") : QString())
                + (item->isExpanded() ? QStringLiteral("+") : QString());
    lines.append(line);
    for (int i = 0; i < item->childCount(); ++i)
        Collect(item->child(i), depth + 1, lines);
}

// Searches depth first, parent before children, so with equal texts the topmost one on the first
// matching branch wins.
QTreeWidgetItem* Find(QTreeWidgetItem* item, const QString& text)
{
    if (item->text(0) == text)
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem* found = Find(item->child(i), text))
            return found;
    }
    return nullptr;
}

template <typename T>
T Take(std::vector<T>& answers, const T& none)
{
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // the fallback returned to let the test finish.
    EXPECT_FALSE(answers.empty()) << "an unexpected question";
    if (answers.empty())
        return none;
    // Copied out as T before the erase: for a vector of bool, front() gives a proxy into the
    // vector, not a value.
    T answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

QString Take(QStringList& answers)
{
    EXPECT_FALSE(answers.isEmpty()) << "an unexpected dialog";
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

} // namespace

Undeletable::Undeletable(const QString& path) : path(path)
{
    // The immutable attribute blocks writing, renaming and deleting, but setting it takes special
    // rights. A chattr that is missing or refused gives a nonzero result and leaves locked false.
    locked = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
}

Undeletable::~Undeletable()
{
    // Without this the temporary folder could not be removed.
    if (locked)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
}

// Tries a real removal, since a chattr that reports success may still have no effect. In that case
// the file is deleted here, so a caller that gets false must not go on using it.
bool Undeletable::Locked() const { return locked && !QFile(path).remove(); }

bool TablePrompts::ConfirmDelete(QWidget*, const QString& title, const QString& text)
{
    asked.push_back({title, text});
    // The hook runs while the question is open, so a test can change files or the tree before the
    // answer arrives.
    if (during)
        during();
    return Take(deleteAnswers, false);
}

QString TablePrompts::GetName(QWidget*, const QString& title, const QString& label)
{
    asked.push_back({title, label});
    if (during)
        during();
    return Take(names);
}

QString TablePrompts::GetExistingDirectory(QWidget*, const QString& caption)
{
    asked.push_back({caption, QString()});
    if (during)
        during();
    return Take(folders);
}

void TablePrompts::RunMenu(QMenu& menu, const QPoint&)
{
    ++menus;
    // Only the latest menu's entries are kept, while menus counts them all.
    menuEntries.clear();
    QAction* chosen = nullptr;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            menuEntries.append(QStringLiteral("-"));
            continue;
        }
        // A disabled entry with a shortcut reads as its text, a tab, the shortcut and "(off)".
        QString entry = action->text();
        if (!action->shortcut().isEmpty())
            entry += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::PortableText);
        menuEntries.append(entry + (action->isEnabled() ? QString() : QStringLiteral("(off)")));
        if (action->text() == menuChoice)
            chosen = action;
    }
    if (during)
        during();
    // Triggered after the hook, so the action meets whatever the hook changed while the menu was
    // open.
    if (chosen)
        chosen->trigger();
}

void WorkspaceTest::SetUp()
{
    StandInTest::SetUp();
    RegisterEmbeddedResources();
    Settings = SettingsRecord();
    WorkspaceFolders.clear();
    ASSERT_TRUE(temp.isValid());
    InstallWorkspacePrompts(&prompts);
}

void WorkspaceTest::TearDown()
{
    // The prompts object dies with the fixture, so the installed pointer is taken back first.
    InstallWorkspacePrompts(nullptr);
    WorkspaceFolders.clear();
    Settings = SettingsRecord();
    StandInTest::TearDown();
}

QString WorkspaceTest::Path(const QString& relative) const { return temp.path() + QLatin1Char('/') + relative; }

QString WorkspaceTest::Make(const QString& relative, const QByteArray& content) const
{
    QString path = Path(relative);
    // A trailing slash asks for a folder: "a/b/" makes both levels and returns the path without
    // the slash. Otherwise the parent folders are made and the content is written to a file.
    if (relative.endsWith(QLatin1Char('/'))) {
        path.chop(1);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

void WorkspaceTest::Show(QWidget& widget)
{
    widget.resize(400, 600);
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

QStringList Listing(const QTreeWidget& tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        Collect(tree.topLevelItem(i), 0, lines);
    return lines;
}

QTreeWidgetItem* ItemByText(const QTreeWidget& tree, const QString& text)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* found = Find(tree.topLevelItem(i), text))
            return found;
    }
    return nullptr;
}

QString ItemPath(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toString(); }

std::string Prefixed(const QString& message) { return "[TolvaneEditor2] " + message.toStdString(); }

} // namespace te2test
