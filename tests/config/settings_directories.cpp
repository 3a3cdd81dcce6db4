// Where the files go: the configuration folder and its sub-folders, made on
// demand, and the recent-files list written whenever it changes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "config/RecentFiles.h"
#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "settings_host.h"

namespace {

// Counts messages, not occurrences: a message holding the text twice still adds one. Matching a
// part lets the tests leave out whatever else the message carries, such as a path.
int CountShown(const QStringList& messages, const QString& text)
{
    int count = 0;
    for (const QString& message : messages)
        count += message.contains(text) ? 1 : 0;
    return count;
}

// One sub-folder getter with what it should give: folder is the name directly below the
// configuration folder, and failure is the part of the message expected when that folder cannot be
// made.
struct FolderCase {
    const char* name;
    QString (*get)();
    const char* folder;
    const char* failure;
};

// Shared by the tests that loop over the getters. A new row also raises the message count expected
// when the prefs folder is unknown.
const FolderCase Folders[] = {
    {"internal buffers", GetInternalBufferDir, "internalBuffers", "Failed to create internal buffer directory"},
    {"temp", GetTempDir, "temp", "Failed to create temp directory"},
    {"workspaces", GetWorkspacesDir, "workspaces", "Failed to create workspaces directory"},
};

} // namespace

class UserDirectoriesTest : public ConfigTest {};

TEST_F(UserDirectoriesTest, ConfigFolderLiesInThePrefsFolderWithOrWithoutFinalSlash)
{
    // Folder names holding "%1" or "%2" stay as they are.
    const QString prefs = PrefsDir() + QStringLiteral("/prefs %2 of %1");
    ASSERT_TRUE(QDir().mkpath(prefs));
    // Joined with + because QString::arg would replace the "%1" and "%2" in the folder name.
    const QString expected = prefs + QStringLiteral("/tolvaneEditor2");
    // Zero, one and two final slashes must all lead to the same path, with a single slash before
    // the configuration folder.
    for (const QString& answer : {prefs, prefs + QLatin1Char('/'), prefs + QStringLiteral("//")}) {
        SCOPED_TRACE(answer.toStdString());
        SettingsHost::SetUserPrefDir(answer);
        EXPECT_EQ(GetUserConfigDir(), expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
        EXPECT_EQ(GetSettingsFilePath(), expected + QStringLiteral("/tolvaneEditor2.ini"));
        EXPECT_EQ(DefaultWorkspaceFilePath(), expected + QStringLiteral("/workspaces/default.te2-workspace"));
    }
    EXPECT_FALSE(QFileInfo::exists(GetSettingsFilePath())); // named, not created
    EXPECT_TRUE(SettingsHost::TakeMessages().isEmpty());
}

TEST_F(UserDirectoriesTest, EachFolderIsCreatedWithItsParentsInOneCall)
{
    for (const FolderCase& c : Folders) {
        SCOPED_TRACE(c.name);
        // Removing the parent for each row makes the getter create both levels; otherwise the
        // folder left by the previous row would hide a getter that makes only its own.
        QDir(ConfigDir()).removeRecursively();
        const QString dir = c.get();
        EXPECT_EQ(dir, ConfigDir() + QLatin1Char('/') + QLatin1String(c.folder));
        EXPECT_TRUE(QFileInfo(dir).isDir());
        EXPECT_TRUE(QFileInfo(dir).isAbsolute());
        // Deleted while Maya runs, it comes back on the next call.
        QDir(dir).removeRecursively();
        EXPECT_EQ(c.get(), dir);
        EXPECT_TRUE(QFileInfo(dir).isDir());
    }
    EXPECT_TRUE(SettingsHost::TakeMessages().isEmpty());
}

TEST_F(UserDirectoriesTest, PrefsFolderNestedDeeperIsCreatedToo)
{
    const QString prefs = PrefsDir() + QStringLiteral("/a/b/c/");
    SettingsHost::SetUserPrefDir(prefs);
    // This one call has to make a, b, c, tolvaneEditor2 and temp, since the test creates none of
    // them itself.
    EXPECT_EQ(GetTempDir(), PrefsDir() + QStringLiteral("/a/b/c/tolvaneEditor2/temp"));
    EXPECT_TRUE(QFileInfo(GetTempDir()).isDir());
}

TEST_F(UserDirectoriesTest, UnknownPrefsFolderGivesEmptyPathsAndOneMessagePerCall)
{
    // An empty string makes the host's query fail instead of answering with an empty path.
    SettingsHost::SetUserPrefDir(QString());
    EXPECT_TRUE(GetUserConfigDir().isEmpty());
    EXPECT_TRUE(GetSettingsFilePath().isEmpty());
    EXPECT_TRUE(DefaultWorkspaceFilePath().isEmpty());
    for (const FolderCase& c : Folders)
        EXPECT_TRUE(c.get().isEmpty()) << c.name;
    // Three direct calls plus one for each of the three table rows make 6, so a getter that builds
    // on another must not report the same failure twice.
    EXPECT_EQ(CountShown(SettingsHost::TakeMessages(), QStringLiteral("Failed to retrieve Maya prefs directory")), 6);
    EXPECT_FALSE(QFileInfo::exists(ConfigDir()));
}

TEST_F(UserDirectoriesTest, FolderThatCannotBeMadeIsReportedAndStillNamed)
{
    // A file stands where each folder should be.
    QFile(ConfigDir()).open(QIODevice::WriteOnly);
    // The path comes back even though no folder could be made, so a non-empty result is no proof
    // that the folder exists.
    EXPECT_EQ(GetUserConfigDir(), ConfigDir());
    EXPECT_EQ(CountShown(SettingsHost::TakeMessages(), QStringLiteral("Failed to create user config directory")), 1);
    QFile::remove(ConfigDir());
    // With the real configuration folder in place, the failures below can come only from the
    // sub-folder.
    QDir().mkpath(ConfigDir());

    for (const FolderCase& c : Folders) {
        SCOPED_TRACE(c.name);
        const QString dir = ConfigDir() + QLatin1Char('/') + QLatin1String(c.folder);
        // The unnamed QFile creates an empty file and closes it at the end of the statement.
        QFile(dir).open(QIODevice::WriteOnly);
        EXPECT_EQ(c.get(), dir);
        EXPECT_EQ(CountShown(SettingsHost::TakeMessages(), QString::fromLatin1(c.failure)), 1);
        // The getter must not delete or replace the file that is in its way.
        EXPECT_TRUE(QFileInfo(dir).isFile());
    }
}

TEST_F(UserDirectoriesTest, RecentFilesList)
{
    struct Step {
        const char* add; // null: clear the list
        QStringList expected;
    };
    // The steps build on each other, and each expected list is complete, newest first. Adding
    // /p/8.py to eight entries pushes out the oldest, /p/2.py; adding /p/3.py again only moves it,
    // so nothing drops out.
    const Step steps[] = {
        {"/p/1.py", {"/p/1.py"}},
        {"/p/2.py", {"/p/2.py", "/p/1.py"}},
        {"/p/1.py", {"/p/1.py", "/p/2.py"}}, // moves to the front
        {"/P/1.py", {"/P/1.py", "/p/1.py", "/p/2.py"}}, // case-distinct
        {"/p/3.py", {"/p/3.py", "/P/1.py", "/p/1.py", "/p/2.py"}},
        {"/p/4.py", {"/p/4.py", "/p/3.py", "/P/1.py", "/p/1.py", "/p/2.py"}},
        {"/p/5.py", {"/p/5.py", "/p/4.py", "/p/3.py", "/P/1.py", "/p/1.py", "/p/2.py"}},
        {"/p/6.py", {"/p/6.py", "/p/5.py", "/p/4.py", "/p/3.py", "/P/1.py", "/p/1.py", "/p/2.py"}},
        {"/p/7.py", {"/p/7.py", "/p/6.py", "/p/5.py", "/p/4.py", "/p/3.py", "/P/1.py", "/p/1.py", "/p/2.py"}},
        {"/p/8.py", {"/p/8.py", "/p/7.py", "/p/6.py", "/p/5.py", "/p/4.py", "/p/3.py", "/P/1.py", "/p/1.py"}},
        {"/p/3.py", {"/p/3.py", "/p/8.py", "/p/7.py", "/p/6.py", "/p/5.py", "/p/4.py", "/P/1.py", "/p/1.py"}},
        {nullptr, {}},
    };
    // The lists above are written for this limit and need new expected values if it changes.
    EXPECT_EQ(RecentFilesMaximum, 8);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.add ? step.add : "clear");
        // Without the old file, the read below can find only what this step wrote.
        QFile::remove(SettingsFile());
        if (step.add)
            AddRecentFile(QString::fromLatin1(step.add));
        else
            ClearRecentFileList();
        EXPECT_EQ(Settings.recentFiles, step.expected);
        // Every change writes the settings file at once.
        QSettings ini(SettingsFile(), QSettings::IniFormat);
        // A missing file would also read as an empty list, so the clear step proves little here;
        // the existence check after the loop covers it.
        EXPECT_EQ(ini.value(QStringLiteral("main/recentFiles")).toStringList(), step.expected);
    }

    // Clearing an empty list still writes the file; adding nothing writes nothing.
    QFile::remove(SettingsFile());
    ClearRecentFileList();
    EXPECT_TRUE(QFileInfo::exists(SettingsFile()));
    QFile::remove(SettingsFile());
    AddRecentFile(QString());
    EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
    EXPECT_TRUE(Settings.recentFiles.isEmpty());
}

TEST_F(UserDirectoriesTest, LongerListFromTheFileIsKeptUntilTheNextAddition)
{
    // Eleven entries, three more than the limit.
    QStringList stored;
    for (int i = 0; i < 11; ++i)
        stored.append(QStringLiteral("/long/%1.mel").arg(i));
    {
        // The inner block destroys this QSettings, which writes its values to disk before
        // LoadSettings reads them.
        QSettings ini(SettingsFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("main/recentFiles"), stored);
    }
    LoadSettings();
    EXPECT_EQ(Settings.recentFiles, stored);
    AddRecentFile(QStringLiteral("/new.mel"));
    // The new entry and the first seven stored ones, /long/0.mel to /long/6.mel, make eight;
    // /long/7.mel to /long/10.mel are dropped.
    EXPECT_EQ(Settings.recentFiles, QStringList{QStringLiteral("/new.mel")} + stored.mid(0, 7));
}
