// The settings, colours, output highlight rules and key bindings survive from
// one run of te2host to the next, and so does a docked workspace control: two
// real processes share one prefs folder.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include "plugin/HostProcess.h"

namespace {

using te2test::RunHost;

const char* const SettingsFile = "tolvaneEditor2.ini";
const char* const ColorsFile = "tolvaneEditor2_colors.ini";
const char* const BindingsFile = "tolvaneEditor2_bindings.ini";

QString ConfigFile(const QTemporaryDir& prefs, const char* name)
{
    return prefs.filePath(QStringLiteral("tolvaneEditor2/") + QLatin1String(name));
}

void WriteIni(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

using IniMap = std::map<std::string, std::string>;

// Every key of the file with its value as text (lists joined with ", ").
// Compared whole, so a difference shows as the keys that differ.
IniMap IniContents(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    IniMap contents;
    for (const QString& key : ini.allKeys()) {
        const QVariant value = ini.value(key);
        const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                                      : value.toString();
        contents[key.toStdString()] = text.toStdString();
    }
    return contents;
}

// "key: before -> after" for every key whose value differs or that only one has.
std::vector<std::string> Differences(const IniMap& before, const IniMap& after)
{
    std::vector<std::string> differences;
    const auto value = [](const IniMap& map, const std::string& key) {
        const auto it = map.find(key);
        return it == map.end() ? std::string("(none)") : it->second;
    };
    IniMap keys = before;
    keys.insert(after.begin(), after.end());
    for (const auto& entry : keys) {
        if (value(before, entry.first) != value(after, entry.first))
            differences.push_back(entry.first + ": " + value(before, entry.first) + " -> " + value(after, entry.first));
    }
    return differences;
}

void RemoveKey(const QString& path, const QString& key)
{
    QSettings ini(path, QSettings::IniFormat);
    ASSERT_TRUE(ini.contains(key)) << key.toStdString();
    ini.remove(key);
    ini.sync();
}

TEST(PersistenceAcrossRuns, SecondRunLoadsWhatTheFirstSaved)
{
    QTemporaryDir prefs;
    ASSERT_TRUE(prefs.isValid());
    const QString settings = ConfigFile(prefs, SettingsFile);
    const QString colors = ConfigFile(prefs, ColorsFile);
    const QString bindings = ConfigFile(prefs, BindingsFile);

    // What the user changed before the first run, in the loose forms the
    // files accept: a bold italic red plain text given with stray commas, two
    // rules out of order, and Find bound to its built-in keys and F9.
    WriteIni(colors, "[codeeditor]\n"
                     "plainText=\",,,4294901760,0,700,1,0\"\n"
                     "[customhighlighting]\n"
                     "10=\"Todo;;;4278255360;;;4278190080;;;1;;;0;;;TODO;;;0;;;0;;;1\"\n"
                     "2=\"Fail;;;4294901760;;;4278190080;;;1;;;0;;;^FAIL;;;1;;;1;;;1\"\n");
    WriteIni(bindings, "[user_bindings]\nfind=UndefinedKey, F9\n");

    // The first run opens the editor and turns a filter on through the command.
    RunHost(prefs.path(), {QStringLiteral("tolvaneEditor2"), QStringLiteral("tolvaneEditor2 -e -si true")});

    const auto settingsAfterFirst = IniContents(settings);
    const auto colorsAfterFirst = IniContents(colors);
    const auto bindingsAfterFirst = IniContents(bindings);
    EXPECT_EQ(settingsAfterFirst.at("preferences/outputSuppressInfo"), "true");
    EXPECT_TRUE(settingsAfterFirst.count("main/windowGeometry"));
    // Written back whole and in the plug-in's own form: the built-in
    // background kept, the rules renumbered in numeric key order, the
    // placeholder replaced by the keys it stands for.
    EXPECT_EQ(colorsAfterFirst.at("codeeditor/plainText"), "4294901760,4280163870,700,1,0");
    EXPECT_EQ(colorsAfterFirst.at("customhighlighting/0"),
              "Fail;;;4294901760;;;4278190080;;;1;;;0;;;^FAIL;;;1;;;1;;;1");
    EXPECT_EQ(colorsAfterFirst.at("customhighlighting/1"), "Todo;;;4278255360;;;4278190080;;;1;;;0;;;TODO;;;0;;;0;;;1");
    EXPECT_FALSE(colorsAfterFirst.count("customhighlighting/2"));
    EXPECT_EQ(bindingsAfterFirst.at("user_bindings/find"), "Ctrl+F, F9");
    EXPECT_EQ(bindingsAfterFirst.at("user_bindings/newMelBuffer"), "Ctrl+Alt+N");

    // One key gone from each file: only a save of the second run brings it
    // back, and that save writes whatever the second run loaded.
    RemoveKey(settings, QStringLiteral("preferences/outputWordWrapEnabled"));
    RemoveKey(colors, QStringLiteral("output/plainText"));
    RemoveKey(bindings, QStringLiteral("user_bindings/rename"));

    const QString output =
        RunHost(prefs.path(), {QStringLiteral("tolvaneEditor2 -q -si"), QStringLiteral("tolvaneEditor2")});
    EXPECT_TRUE(output.contains(QStringLiteral("// Result: 1 //"))) << output.toStdString();

    auto settingsAfterSecond = IniContents(settings);
    auto expectedSettings = settingsAfterFirst;
    // Where the window was is the one thing the second run may change, and
    // with its size the splitters' pixel sizes, which both runs keep.
    for (const char* key : {"main/windowGeometry", "main/sideBarState", "main/outputState"}) {
        EXPECT_TRUE(settingsAfterSecond.count(key)) << key;
        EXPECT_TRUE(expectedSettings.count(key)) << key;
        settingsAfterSecond.erase(key);
        expectedSettings.erase(key);
    }
    // The first start's buffers are compared by the kind of their file names:
    // whether a second run brings back the very same files is for the tab
    // restore's own tests.
    for (IniMap* map : {&expectedSettings, &settingsAfterSecond}) {
        auto tabs = map->find("tabs/tabDetails");
        ASSERT_NE(tabs, map->end());
        tabs->second = QString::fromStdString(tabs->second)
                           .replace(QRegularExpression(QStringLiteral("(mel|python|text)Buffer_\\w{6}")),
                                    QStringLiteral("\\1Buffer_XXXXXX"))
                           .toStdString();
    }
    EXPECT_EQ(Differences(expectedSettings, settingsAfterSecond), std::vector<std::string>{});
    EXPECT_EQ(Differences(colorsAfterFirst, IniContents(colors)), std::vector<std::string>{});
    EXPECT_EQ(Differences(bindingsAfterFirst, IniContents(bindings)), std::vector<std::string>{});
}

// The control the user docked comes back docked in the next run, before the
// first command of its command line opens the editor, at every display scale.
class DockedAcrossRuns : public testing::TestWithParam<const char*> {};

TEST_P(DockedAcrossRuns, TheControlDockedInOneRunIsDockedWhenTheNextOpensTheEditor)
{
    QTemporaryDir prefs;
    ASSERT_TRUE(prefs.isValid());
    const QString scale = QString::fromLatin1(GetParam());
    const QString floating = QStringLiteral("workspaceControl -q -floating TolvaneEditor2Window");
    const QString first = RunHost(prefs.path(),
                                  {QStringLiteral("tolvaneEditor2"),
                                   QStringLiteral("workspaceControl -e -floating 0 TolvaneEditor2Window"), floating},
                                  {{}, scale});
    ASSERT_TRUE(first.contains(QStringLiteral("// Result: 0 //"))) << first.toStdString();

    const QString second = RunHost(prefs.path(), {QStringLiteral("tolvaneEditor2"), floating}, {{}, scale});
    EXPECT_TRUE(second.contains(QStringLiteral("// Result: 0 //"))) << second.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scales, DockedAcrossRuns, testing::Values("1", "1.5"));

} // namespace
