// What a killed session left behind, cleared at the next start: the
// temporaries of the editor's own writes once stale and unlocked, and the
// scratch folders of sessions that are gone; everything else stays.
#include <chrono>
#include <csignal>
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "config/ScratchFolder.h"
#include "config/StaleFiles.h"
#include "config/UserDirectories.h"
#include "settings_host.h"
#include "support/TestFiles.h"

class StaleFilesTest : public ConfigTest {};

TEST_F(StaleFilesTest, OnlyTheEditorsOwnStaleTemporariesAreRemoved)
{
    const QString config = GetUserConfigDir();
    const QString buffers = GetInternalBufferDir();
    const QString workspaces = GetWorkspacesDir();
    ASSERT_FALSE(config.isEmpty());
    // A session still writing the colours file holds its lock.
    QLockFile liveLock(config + QStringLiteral("/tolvaneEditor2_colors.ini.lock"));
    ASSERT_TRUE(liveLock.tryLock(0));
    const qint64 old = 3600;
    const struct {
        QString path;
        qint64 age;
        bool removed;
    } cases[] = {
        {config + QStringLiteral("/tolvaneEditor2.ini.aB3dE9"), old, true},
        {config + QStringLiteral("/tolvaneEditor2_bindings.ini.Zz09Qq"), old, true},
        {config + QStringLiteral("/tolvaneEditor2.ini.broken.x1Y2z3"), old, true},
        {config + QStringLiteral("/pylintrc.AAAAAA"), old, true},
        {buffers + QStringLiteral("/melBuffer_k3J9sd.mel.Qw12Er"), old, true},
        {buffers + QStringLiteral("/pythonBuffer_a1b2c3.py.ZZZZZZ"), old, true},
        {workspaces + QStringLiteral("/default.te2-workspace.m0N1o2"), old, true},
        // Written a moment ago: a live write may own it.
        {config + QStringLiteral("/tolvaneEditor2.ini.fresh1"), 10, false},
        // Its file's lock is held by a live session.
        {config + QStringLiteral("/tolvaneEditor2_colors.ini.lck123"), old, false},
        // Not beside a file the editor writes, or not a temporary's name.
        {config + QStringLiteral("/notes.txt.aB3dE9"), old, false},
        {config + QStringLiteral("/tolvaneEditor2.ini.abc12"), old, false},
        {config + QStringLiteral("/tolvaneEditor2.ini.abc-12"), old, false},
        {config + QStringLiteral("/tolvaneEditor2.ini"), old, false},
        {config + QStringLiteral("/tolvaneEditor2.ini.broken"), old, false},
        {config + QStringLiteral("/tolvaneEditor2.ini.broken.1"), old, false},
        {buffers + QStringLiteral("/melBuffer_k3J9sd.mel"), old, false},
        {buffers + QStringLiteral("/tolvaneEditor2.ini.aB3dE9"), old, false},
        {config + QStringLiteral("/workspaces.te2-workspace.aB3dE9"), old, false},
        {PrefsDir() + QStringLiteral("/tolvaneEditor2.ini.aB3dE9"), old, false},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(te2test::WriteAged(c.path, "written half", c.age)) << c.path.toStdString();
    // A folder of a temporary's name is no temporary.
    const std::filesystem::path folder = (config + QStringLiteral("/tolvaneEditor2.ini.dir123")).toStdString();
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    int expected = 0;
    for (const auto& c : cases)
        expected += c.removed ? 1 : 0;
    EXPECT_EQ(RemoveStaleFiles({config, buffers, workspaces, QString()}), expected);
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(c.path), !c.removed) << c.path.toStdString();
    EXPECT_TRUE(QFileInfo(config + QStringLiteral("/tolvaneEditor2.ini.dir123")).isDir());
    EXPECT_TRUE(liveLock.isLocked());

    // Once the session holding the lock is done, its temporary goes too.
    liveLock.unlock();
    EXPECT_EQ(RemoveStaleFiles({config, buffers, workspaces, QString()}), 1);
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("/tolvaneEditor2_colors.ini.lck123")));
}

// A session killed while its scratch folder lived leaves the folder with the
// lock of a process that is gone: that folder goes, a live session's and
// anything not provably the editor's stay.
TEST_F(StaleFilesTest, TheScratchFoldersOfKilledSessionsAreRemoved)
{
    te2test::TestFolder temp;
    ASSERT_TRUE(temp.folder.isValid());
    const QString parent = temp.folder.path();
    const auto scratchFolders = [&parent] {
        return QDir(parent).entryList({QStringLiteral("tolvaneEditor2-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };

    // Killed with its scratch folder in use, twice.
    for (int kill = 0; kill < 2; ++kill) {
        EXPECT_EXIT(
            {
                ScratchFolder scratch(parent);
                if (scratch.isValid() && te2test::WriteBytes(scratch.path() + QStringLiteral("/file.ini"), "a=1\n"))
                    std::raise(SIGKILL);
                std::_Exit(1);
            },
            ::testing::KilledBySignal(SIGKILL), "");
    }
    ASSERT_EQ(scratchFolders().size(), 2);
    const QStringList killed = scratchFolders();

    const ScratchFolder live(parent);
    ASSERT_TRUE(live.isValid());
    // Named so, but not made by a session: no lock inside.
    const QString unlocked = temp.MakeFile(QStringLiteral("tolvaneEditor2-nolock/file.ini"), "a=1\n");
    // Another program's folders.
    const QString other = temp.MakeFile(QStringLiteral("maya-aB3dE9/file.ini"), "a=1\n");
    const QString plainFile = temp.MakeFile(QStringLiteral("tolvaneEditor2-aB3dE9"), "");

    EXPECT_EQ(ScratchFolder::RemoveStale(parent), 2);
    for (const QString& name : killed)
        EXPECT_FALSE(QFileInfo::exists(temp.PathOf(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo(live.path()).isDir());
    EXPECT_TRUE(live.isValid());
    EXPECT_TRUE(QFileInfo::exists(unlocked));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(QFileInfo::exists(plainFile));

#ifdef Q_OS_UNIX
    // Another user's folder left by a killed session stays.
    if (::geteuid() == 0) {
        EXPECT_EXIT(
            {
                ScratchFolder scratch(parent);
                if (scratch.isValid() && ::chown(QFile::encodeName(scratch.path()).constData(), 65534, 65534) == 0)
                    std::raise(SIGKILL);
                std::_Exit(1);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        const QStringList left = scratchFolders();
        ASSERT_EQ(left.size(), 3); // the live one, "nolock" and the other user's
        EXPECT_EQ(ScratchFolder::RemoveStale(parent), 0);
        EXPECT_EQ(scratchFolders(), left);
    }
#endif
}
