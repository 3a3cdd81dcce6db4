// The settings file: key count, a round trip of every key, the start-up
// rules, the workspace path and the two stored byte forms, and damaged input.
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "settings_host.h"

namespace {

// Takes a list already fetched, because TakeMessages empties the queue: a test with several checks
// on the same messages has to keep the list.
bool Shown(const QStringList& messages, const QString& text)
{
    for (const QString& message : messages) {
        if (message.contains(text))
            return true;
    }
    return false;
}

// Uses EXPECT and not ASSERT, which cannot be used in a function that returns a value. A file that
// won't open is recorded as a failure and yields empty bytes, and the test goes on. Without text
// mode the bytes come back exactly as stored.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QByteArray ReadFixture(const char* name)
{
    return ReadFile(QStringLiteral(TE2_TEST_DATA_DIR "/") + QLatin1String(name));
}

// A value unlike the default of each kind of key.
void MutateBool(bool& field) { field = !field; }
// The Mutate functions are reached by pasting a row's kind onto this prefix, so a new kind in the
// settings table needs a function here or the test won't compile.
void MutateInt(int& field) { field += 17; }
// Holds a semicolon, comma, percent signs, quotes and a non-ASCII letter, which an INI file has to
// escape or encode to give them back.
void MutateString(QString& field) { field = QStringLiteral("C:/tools/a;b,c %1 %2 \"q\" ü"); }
void MutateStringList(QStringList& field) { field = {QStringLiteral("one, two"), QString(), QStringLiteral("%1")}; }
// The length is passed because the first byte is zero and would otherwise end the data at once: 3
// bytes plus the 9 of " splitter" make 12.
void MutateByteArray(QByteArray& field) { field = QByteArray("\x00\x01\xff splitter", 12); }
void MutateRect(QRect& field) { field = QRect(20, 35, 640, 480); } // fits the offscreen screen
// Both elements are 16 bytes long, the size into which ReadWorkspaceState cuts. A shorter element
// before the last would come back cut elsewhere.
void MutateByteArrayList(QList<QByteArray>& field) { field = {QByteArray(16, 'a'), QByteArray(16, '\0')}; }
// Covers two values under one key, whose order matters, and a key with an empty value.
void MutateStringMultiHash(QMultiHash<QString, QString>& field)
{
    field.insert(QStringLiteral("C:/a.py"), QStringLiteral("Foo"));
    field.insert(QStringLiteral("C:/a.py"), QStringLiteral("Foo/bar"));
    field.insert(QStringLiteral("/b.mel"), QString());
}
// Family and size are separate kinds, so each changes just its own part of a font and leaves the
// other's change in place.
void MutateFontFamily(QFont& font) { font.setFamily(QStringLiteral("DejaVu Sans Mono")); }
void MutateFontSize(QFont& font) { font.setPointSize(13); }

QStringList FileKeys(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    return ini.allKeys();
}

} // namespace

class SettingsStoreTest : public ConfigTest {};

TEST_F(SettingsStoreTest, NoFileSaveWritesEveryKeyWithItsDefault)
{
    struct Case {
        const char* version;
        qsizetype keys;
        bool onIdle;
    };
    // Versions 2018.6 and 2019 turn the idle option on and leave its key out of the file, hence
    // 134 keys and not 135. An empty version, or one that starts with a letter such as "v2019", is
    // not taken for an old one.
    const Case cases[] = {
        {"2026", 135, false}, {"", 135, false}, {"2018.6", 134, true}, {"2019", 134, true}, {"v2019", 135, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Each round needs a clean start: Save keeps keys already in the file, and Load keeps the
        // current value of a missing key. The version must be set before Load, which applies the
        // idle rule.
        QFile::remove(SettingsFile());
        SettingsHost::SetVersion(QString::fromLatin1(c.version));
        ResetSettings();
        LoadSettings();
        EXPECT_EQ(Settings.executeScriptOnIdle, c.onIdle);
        SaveSettings();
        const QStringList keys = FileKeys(SettingsFile());
        EXPECT_EQ(keys.size(), c.keys);
        EXPECT_EQ(keys.contains(QStringLiteral("preferences/executeScriptOnIdle")), !c.onIdle);

        // What was written reads back as the defaults.
        const SettingsRecord defaults = Settings;
        LoadSettings();
// The table calls the given macro once for each of its rows, so a new setting is compared here
// without further work; only the key counts above need changing. The field's name is printed to
// tell which row failed.
#define TE2_EXPECT_DEFAULT(group, kind, field, initial, rule) EXPECT_EQ(Settings.field, defaults.field) << #field;
        TE2_SETTINGS_TABLE(TE2_EXPECT_DEFAULT)
#undef TE2_EXPECT_DEFAULT
    }
    QSettings ini(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("main/version")).toInt(), 1);
    EXPECT_EQ(ini.value(QStringLiteral("preferences/codeEditorFontFamily")).toString(), QStringLiteral("Consolas"));
    EXPECT_EQ(ini.value(QStringLiteral("preferences/outputFontSize")).toInt(), 9);
}

TEST_F(SettingsStoreTest, OldHostKeepsTheFilesIdleChoice)
{
    SettingsHost::SetVersion(QStringLiteral("2019"));
    ResetSettings();
    {
        // The inner block ends the QSettings object's life, which writes the file before
        // LoadSettings reads it.
        QSettings ini(SettingsFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("preferences/executeScriptOnIdle"), false);
        ini.setValue(QStringLiteral("main/version"), 7);
    }
    LoadSettings();
    // A stored choice wins over the old version's rule, which would have turned the option on.
    EXPECT_FALSE(Settings.executeScriptOnIdle);
    // An old version doesn't write this key, so the file keeps its false although memory says
    // true. The format number is written regardless, turning the 7 back into 1.
    Settings.executeScriptOnIdle = true;
    SaveSettings();
    QSettings ini(SettingsFile(), QSettings::IniFormat);
    EXPECT_FALSE(ini.value(QStringLiteral("preferences/executeScriptOnIdle")).toBool());
    EXPECT_EQ(ini.value(QStringLiteral("main/version")).toInt(), 1);
}

TEST_F(SettingsStoreTest, EveryKeyChangedSurvivesSaveAndLoad)
{
#define TE2_MUTATE(group, kind, field, initial, rule) Mutate##kind(Settings.field);
    TE2_SETTINGS_TABLE(TE2_MUTATE)
#undef TE2_MUTATE
    // Values the load rules would otherwise rewrite: both views hidden bring
    // the editors back, and a relative workspace path is anchored.
    Settings.codeEditorVisible = true;
    Settings.workspacePath = QDir::cleanPath(PrefsDir() + QStringLiteral("/elsewhere/my.te2-workspace"));

    const SettingsRecord changed = Settings;
    const SettingsRecord defaults;
// Proves that the values really differ from the defaults; otherwise a key that is never stored
// could pass the round trip. The excluded field was set to true by hand above and may equal its
// default.
#define TE2_EXPECT_CHANGED(group, kind, field, initial, rule)                                                          \
    if (QByteArrayLiteral(#field) != "codeEditorVisible") {                                                            \
        EXPECT_NE(changed.field, defaults.field) << #field;                                                            \
    }
    TE2_SETTINGS_TABLE(TE2_EXPECT_CHANGED)
#undef TE2_EXPECT_CHANGED

    SaveSettings();
    // Without this reset, a key that Save or Load forgot would still hold its changed value in
    // memory and the comparison would pass.
    ResetSettings();
    LoadSettings();
#define TE2_EXPECT_KEPT(group, kind, field, initial, rule) EXPECT_EQ(Settings.field, changed.field) << #field;
    TE2_SETTINGS_TABLE(TE2_EXPECT_KEPT)
#undef TE2_EXPECT_KEPT
    EXPECT_EQ(Settings.outlineState.values(QStringLiteral("C:/a.py")),
              changed.outlineState.values(QStringLiteral("C:/a.py")));
}

TEST_F(SettingsStoreTest, StartupVisibilityRule)
{
    struct Case {
        bool alwaysShow, editorStored, outputStored;
        bool editorAfter, outputAfter, outputStateKept;
    };
    // All eight combinations of the three flags. With always-show on, both views appear, and the
    // stored splitter state is dropped unless both were stored visible. With it off, the stored
    // flags stand, except that when both are hidden the editor comes back: false, false, false
    // gives editor on, output off, state kept.
    const Case cases[] = {
        {false, false, false, true, false, true}, {true, false, false, true, true, false},
        {true, true, false, true, true, false},   {true, false, true, true, true, false},
        {false, true, false, true, false, true},  {false, false, true, false, true, true},
        {true, true, true, true, true, true},     {false, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alwaysShow << c.editorStored << c.outputStored);
        {
            // The file need not be removed between rounds, as all four keys are written anew each
            // time.
            QSettings ini(SettingsFile(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("preferences/alwaysShowEditorAndOutputOnStartUp"), c.alwaysShow);
            ini.setValue(QStringLiteral("main/codeEditorVisible"), c.editorStored);
            ini.setValue(QStringLiteral("main/outputVisible"), c.outputStored);
            ini.setValue(QStringLiteral("main/outputState"), QByteArray("splitter"));
        }
        ResetSettings();
        LoadSettings();
        EXPECT_EQ(Settings.codeEditorVisible, c.editorAfter);
        EXPECT_EQ(Settings.outputVisible, c.outputAfter);
        EXPECT_EQ(Settings.outputState.isEmpty(), !c.outputStateKept);
    }
}

TEST_F(SettingsStoreTest, RevertModuleStateIsOffAtStartupUnlessAllowed)
{
    struct Case {
        const char* disableStored; // null: key absent
        bool revertStored;
        bool revertAfter;
    };
    // An absent disabling key counts as true, so the first two cases both end with the option off.
    // Only a stored "false" lets the stored value through, and then unchanged: the last case stays
    // off.
    const Case cases[] = {
        {nullptr, true, false}, {"true", true, false}, {"false", true, true}, {"false", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disableStored ? c.disableStored : "absent");
        // Keeps a disabling key from an earlier round out of the case that needs it absent,
        // wherever that case stands in the list.
        QFile::remove(SettingsFile());
        {
            QSettings ini(SettingsFile(), QSettings::IniFormat);
            if (c.disableStored)
                ini.setValue(QStringLiteral("preferences/pythonDisableRevertModuleStateOnExecuteOnStartup"),
                             QString::fromLatin1(c.disableStored));
            ini.setValue(QStringLiteral("preferences/pythonRevertModuleStateOnExecute"), c.revertStored);
        }
        ResetSettings();
        LoadSettings();
        EXPECT_EQ(Settings.pythonRevertModuleStateOnExecute, c.revertAfter);
    }
}

TEST_F(SettingsStoreTest, WorkspacePathIsStoredRelativeToTheWorkspacesFolder)
{
    const QString workspaces = GetWorkspacesDir();
    struct Case {
        QString inMemory, stored, restored;
    };
    // Paths inside the workspaces folder lose its prefix, subfolders included; others stay whole.
    // The "Old" path begins with the same text but names a sibling folder, so the match must end
    // at a separator. The upper-case path shows that case counts, and an empty path must not turn
    // into the folder itself.
    const Case cases[] = {
        {workspaces + "/default.te2-workspace", "default.te2-workspace", workspaces + "/default.te2-workspace"},
        {workspaces + "/team/a.te2-workspace", "team/a.te2-workspace", workspaces + "/team/a.te2-workspace"},
        {PrefsDir() + "/a.te2-workspace", PrefsDir() + "/a.te2-workspace", PrefsDir() + "/a.te2-workspace"},
        {workspaces + "Old/a.te2-workspace", workspaces + "Old/a.te2-workspace", workspaces + "Old/a.te2-workspace"},
        {workspaces.toUpper() + "/a.te2-workspace", workspaces.toUpper() + "/a.te2-workspace",
         workspaces.toUpper() + "/a.te2-workspace"},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inMemory.toStdString());
        Settings.workspacePath = c.inMemory;
        SaveSettings();
        QSettings ini(SettingsFile(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("workspace/workspacePath")).toString(), c.stored);
        // Clears the path in memory, so the restored value can only come from the file.
        ResetSettings();
        LoadSettings();
        EXPECT_EQ(Settings.workspacePath, c.restored);
    }

    // A relative path typed into the file is read against the workspaces folder.
    {
        QSettings ini(SettingsFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("workspace/workspacePath"), QStringLiteral("typed/b.te2-workspace"));
    }
    LoadSettings();
    EXPECT_EQ(Settings.workspacePath, workspaces + "/typed/b.te2-workspace");
}

TEST_F(SettingsStoreTest, WorkspaceStateIsCutIntoDigests)
{
    // 40 bytes give pieces of 16, 16 and 8: the remainder is kept as a shorter last piece. The
    // empty input afterwards shows that a call replaces the earlier list and doesn't add to it.
    ReadWorkspaceState(QByteArray(40, 'x'));
    ASSERT_EQ(Settings.workspaceState.size(), 3);
    EXPECT_EQ(Settings.workspaceState[0].size(), 16);
    EXPECT_EQ(Settings.workspaceState[1].size(), 16);
    EXPECT_EQ(Settings.workspaceState[2].size(), 8);
    ReadWorkspaceState(QByteArray());
    EXPECT_TRUE(Settings.workspaceState.isEmpty());
}

TEST_F(SettingsStoreTest, OutlineStateFixtureDecodes)
{
    // Three pairs, two under one file, in Qt's stream format.
    const QByteArray bytes = ReadFixture("outline_state.bin");
    ReadOutlineState(bytes);
    EXPECT_EQ(Settings.outlineState.size(), 3);
    // QMultiHash lists the values of one key with the latest inserted first, so "Tool/run" was
    // inserted after "Tool".
    EXPECT_EQ(Settings.outlineState.values(QStringLiteral("C:/scripts/tool.py")),
              (QStringList{QStringLiteral("Tool/run"), QStringLiteral("Tool")}));
    EXPECT_EQ(Settings.outlineState.values(QStringLiteral("/home/u/a.mel")), QStringList{QStringLiteral("setup")});

    // Written back and read again it is the same map, values in the same order.
    const QMultiHash<QString, QString> decoded = Settings.outlineState;
    SaveSettings();
    // The map is emptied and then read straight from the stored bytes, so only the byte form is
    // tested and none of the other load rules.
    Settings.outlineState.clear();
    QSettings ini(SettingsFile(), QSettings::IniFormat);
    ReadOutlineState(ini.value(QStringLiteral("outline/outlineState")).toByteArray());
    EXPECT_EQ(Settings.outlineState, decoded);
    // Comparing two multi-hashes ignores the order of values under one key, so that order needs a
    // check of its own.
    EXPECT_EQ(Settings.outlineState.values(QStringLiteral("C:/scripts/tool.py")),
              decoded.values(QStringLiteral("C:/scripts/tool.py")));
}

TEST_F(SettingsStoreTest, TruncatedOutlineStateGivesAnEmptyMap)
{
    const QByteArray bytes = ReadFixture("outline_state.bin");
    // One and two bytes end inside the four-byte count at the front, the other two cuts inside the
    // data at the end. Pairs read before the break must not be kept.
    for (const qsizetype cut : {qsizetype(1), qsizetype(2), bytes.size() - 10, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        // Puts something in the map first, so that an empty result shows it was cleared and not
        // merely never filled.
        Settings.outlineState.insert(QStringLiteral("stale"), QStringLiteral("entry"));
        {
            QSettings ini(SettingsFile(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("outline/outlineState"), bytes.left(cut));
        }
        LoadSettings();
        EXPECT_TRUE(Settings.outlineState.isEmpty());
    }
    // A count far beyond the bytes that follow.
    QByteArray huge;
    // Announces 2147483647 pairs but holds one. Reading has to stop where the bytes end and
    // discard even that complete pair.
    QDataStream(&huge, QIODevice::WriteOnly) << qint32(0x7fffffff) << QStringLiteral("k") << QStringLiteral("v");
    ReadOutlineState(huge);
    EXPECT_TRUE(Settings.outlineState.isEmpty());
}

TEST_F(SettingsStoreTest, DamagedFileGivesDefaultsAndLosesNothing)
{
    QDir().mkpath(ConfigDir());
    QFile::copy(QStringLiteral(TE2_TEST_DATA_DIR "/damaged_settings.ini"), SettingsFile());
    // QFile::copy takes over the permissions of its source, so a read-only fixture would give a
    // settings file that SaveSettings could not rewrite.
    QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::WriteOwner);
    LoadSettings();
    EXPECT_EQ(Settings.tabsSizeDefault, 4); // "abc": the built-in value
    EXPECT_EQ(Settings.codeEditorFont.pointSize(), 9); // "big"
    EXPECT_EQ(Settings.codeEditorFont.family(), QStringLiteral("Courier New"));
    EXPECT_FALSE(Settings.windowGeometry.isValid()); // "not a rectangle"
    EXPECT_TRUE(Settings.saveAllOnExit); // "nonsense"
    EXPECT_FALSE(Settings.saveAllOnExecute); // "FALSE"
    EXPECT_FALSE(Settings.checkForModifiedFiles); // "0"
    EXPECT_EQ(Settings.outputBufferSize, 3000); // key missing
    // In an INI file a list of one element looks like a plain string, and it must still come back
    // as a list.
    EXPECT_EQ(Settings.recentFiles, QStringList{QStringLiteral("only one")});
    EXPECT_TRUE(Settings.outlineState.isEmpty()); // not a stream
    const QStringList loadMessages = SettingsHost::TakeMessages();
    // All bad values share one message, which names the keys concerned.
    ASSERT_EQ(loadMessages.size(), 1);
    EXPECT_TRUE(loadMessages[0].contains(QStringLiteral("could not be read"))) << loadMessages[0].toStdString();
    EXPECT_TRUE(loadMessages[0].contains(QStringLiteral("preferences/tabsSizeDefault")));
    // The untouched copy is made while loading, before a save can replace the bad values. It is
    // compared byte for byte with the fixture.
    EXPECT_EQ(ReadFile(SettingsFile() + QStringLiteral(".broken")), ReadFixture("damaged_settings.ini"));

    SaveSettings();
    EXPECT_EQ(SettingsHost::TakeMessages(), QStringList());
    QSettings ini(SettingsFile(), QSettings::IniFormat);
    // Keys the store does not know stay in the file as they were.
    EXPECT_EQ(ini.value(QStringLiteral("preferences/futureOption")).toString(), QStringLiteral("42"));
    EXPECT_EQ(ini.value(QStringLiteral("laterGroup/anything")).toString(), QStringLiteral("kept"));
    // The unreadable "abc" has been replaced by the value now in use.
    EXPECT_EQ(ini.value(QStringLiteral("preferences/tabsSizeDefault")).toInt(), 4);
}

TEST_F(SettingsStoreTest, EmptyFileGivesDefaults)
{
    QDir().mkpath(ConfigDir());
    // The temporary QFile creates the file and closes it at the end of the statement, leaving it
    // with no bytes.
    QFile(SettingsFile()).open(QIODevice::WriteOnly);
    // Differs from the built-in 3000, which shows that Load leaves a field alone when its key is
    // missing. Getting the defaults therefore takes a ResetSettings first; here the fixture did it
    // for the font.
    Settings.outputBufferSize = 5;
    LoadSettings();
    EXPECT_EQ(Settings.outputBufferSize, 5); // current value kept when the key is missing
    EXPECT_EQ(Settings.codeEditorFont.family(), DefaultFontFamily);
}

TEST_F(SettingsStoreTest, UnwritableFileIsReportedAndLeftAlone)
{
    // A folder where the file should be: nothing can be written over it.
    ASSERT_TRUE(QDir().mkpath(SettingsFile()));
    // A folder with something in it can't be replaced by a plain rename or removed by a plain
    // rmdir, and the file shows afterwards whether the content survived.
    ASSERT_TRUE(QFile(SettingsFile() + "/keep.txt").open(QIODevice::WriteOnly));
    Settings.tabsSizeDefault = 8;
    LoadSettings();
    SaveSettings();
    EXPECT_TRUE(Shown(SettingsHost::TakeMessages(), QStringLiteral("Failed to write settings file")));
    EXPECT_TRUE(QFileInfo(SettingsFile()).isDir());
    EXPECT_TRUE(QFileInfo::exists(SettingsFile() + "/keep.txt"));
    // Neither the failed load nor the failed save may touch the value in memory.
    EXPECT_EQ(Settings.tabsSizeDefault, 8);
}

TEST_F(SettingsStoreTest, UnknownPrefsFolderReadsAndWritesNothing)
{
    SettingsHost::SetUserPrefDir(QString());
    // Unlike the built-in 4, so a load that fell back to defaults would be noticed.
    Settings.tabsSizeDefault = 2;
    LoadSettings();
    SaveSettings();
    EXPECT_EQ(Settings.tabsSizeDefault, 2);
    EXPECT_TRUE(Shown(SettingsHost::TakeMessages(), QStringLiteral("Failed to retrieve Maya prefs directory")));
    // ConfigDir is built from the fixture's own temporary folder and still gives a path here, so
    // this checks that nothing was created there.
    EXPECT_FALSE(QFileInfo::exists(ConfigDir()));
}
