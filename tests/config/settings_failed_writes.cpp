// Saving when the write cannot finish: a write that fails part way (the seam
// of the one write helper), a full disk, and a lock that is a folder. Each
// leaves the old file byte for byte, says so with the store's message, and
// never waits long.
#include <functional>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "config/ColorsFile.h"
#include "config/IniFile.h"
#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "config/WholeWrite.h"
#include "settings_host.h"
#include "support/TestFiles.h"

namespace {

using te2test::ReadBytes;

struct StoreCase {
    const char* name;
    const char* file;
    const char* message;
    std::function<void()> change; // something the next save must write
    std::function<void()> save;
};

} // namespace

class FailedWritesTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        LoadColors();
        SettingsHost::TakeMessages();
    }
    void TearDown() override
    {
        SetWriteLimitForTesting(-1);
        ConfigTest::TearDown();
    }

    std::vector<StoreCase> Stores()
    {
        return {
            {"settings", "tolvaneEditor2.ini", "Failed to write settings file: ", [] { ++Settings.tabsSizeDefault; },
             [] { SaveSettings(); }},
            {"colours", "tolvaneEditor2_colors.ini", "Failed to write colours file: ",
             [] {
                 OutputHighlightRules.append(OutputHighlightRule("more", Qt::red, QColor(), "x", false, true, true));
             },
             [] { SaveColors(); }},
            {"bindings", "tolvaneEditor2_bindings.ini", "Failed to write key bindings file: ",
             [this] {
                 KeyBinding copy = *bindings.GetBindings().at(1);
                 copy.shortcuts = {QKeySequence(QStringLiteral("F%1").arg(++shortcutNumber), QKeySequence::NativeText)};
                 bindings.AssignShortcuts({&copy});
             },
             [this] { bindings.Save(); }},
        };
    }

    // Saves with a change: the file stays as it was and the store says so once.
    void ExpectSaveLeavesTheFile(const StoreCase& store, const QString& path)
    {
        const QByteArray before = ReadBytes(path);
        ASSERT_FALSE(before.isEmpty());
        store.change();
        store.save();
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList{"[TolvaneEditor2] " + QLatin1String(store.message) + path});
        EXPECT_EQ(ReadBytes(path), before);
    }

    KeyBindings bindings;
    int shortcutNumber = 0;
};

TEST_F(FailedWritesTest, WriteThatFailsPartWayKeepsTheOldFile)
{
    for (const StoreCase& store : Stores()) {
        SCOPED_TRACE(store.name);
        const QString path = ConfigDir() + QLatin1Char('/') + QLatin1String(store.file);
        store.save();
        ASSERT_EQ(SettingsHost::TakeMessages(), QStringList());

        SetWriteLimitForTesting(100);
        ExpectSaveLeavesTheFile(store, path);
        // Nothing half written is left beside it.
        EXPECT_EQ(QDir(ConfigDir()).entryList({QLatin1String(store.file) + "*"}, QDir::AllEntries | QDir::Hidden),
                  QStringList{QLatin1String(store.file)});

        SetWriteLimitForTesting(-1);
        const QByteArray before = ReadBytes(path);
        store.save();
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
        EXPECT_NE(ReadBytes(path), before);
    }
}

TEST_F(FailedWritesTest, FullDiskKeepsTheOldFile)
{
    const QString mountPoint = PrefsDir() + QStringLiteral("/small");
    const te2test::SmallDisk disk(mountPoint);
    if (!disk.Failure().empty())
        GTEST_SKIP() << "cannot mount a 64 KB tmpfs for a full disk here (needs root with CAP_SYS_ADMIN): "
                     << disk.Failure();
    SettingsHost::SetUserPrefDir(mountPoint + QLatin1Char('/'));
    const QString config = mountPoint + QStringLiteral("/tolvaneEditor2");
    for (const StoreCase& store : Stores())
        store.save();
    ASSERT_EQ(SettingsHost::TakeMessages(), QStringList());

    // Full to the last byte, then with room for the lock but not the file.
    for (const qint64 spare : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(spare);
        ASSERT_TRUE(disk.FillUp(spare));
        for (const StoreCase& store : Stores()) {
            SCOPED_TRACE(store.name);
            ExpectSaveLeavesTheFile(store, config + QLatin1Char('/') + QLatin1String(store.file));
        }
        ASSERT_TRUE(QFile::remove(mountPoint + QStringLiteral("/filler")));
    }

    // With room again, the changes are written.
    for (const StoreCase& store : Stores()) {
        const QByteArray before = ReadBytes(config + QLatin1Char('/') + QLatin1String(store.file));
        store.save();
        EXPECT_NE(ReadBytes(config + QLatin1Char('/') + QLatin1String(store.file)), before) << store.name;
    }
    EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());

    // The scratch copy that Qt writes first, on a full disk of its own with
    // room for Qt's lock only: Qt leaves the copy short without a word, and
    // reading it back tells.
    SettingsHost::SetUserPrefDir(PrefsDir() + QLatin1Char('/'));
    struct TempDir {
        bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
        QByteArray was = qgetenv("TMPDIR");
        ~TempDir() { wasSet ? qputenv("TMPDIR", was) : qunsetenv("TMPDIR"); }
    } restoreTemp;
    qputenv("TMPDIR", mountPoint.toUtf8());
    ASSERT_TRUE(disk.FillUp(4096));
    for (const StoreCase& store : Stores()) {
        SCOPED_TRACE(store.name);
        const QString path = ConfigDir() + QLatin1Char('/') + QLatin1String(store.file);
        QFile::remove(path);
        store.change();
        store.save();
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList{"[TolvaneEditor2] " + QLatin1String(store.message) + path});
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(FailedWritesTest, LockThatIsAFolderIsWaitedForBriefly)
{
    for (const StoreCase& store : Stores()) {
        SCOPED_TRACE(store.name);
        const QString path = ConfigDir() + QLatin1Char('/') + QLatin1String(store.file);
        store.save();
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".lock")));

        QElapsedTimer timer;
        timer.start();
        ExpectSaveLeavesTheFile(store, path);
        EXPECT_LT(timer.elapsed(), 10000);

        ASSERT_TRUE(QDir(path + QStringLiteral(".lock")).removeRecursively());
        store.save();
        EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
    }
}
