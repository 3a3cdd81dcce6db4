// Loading the real module in the stand-in: the start-up steps in their order,
// batch mode and the echo rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <maya/MGlobal.h>

#include "PluginTestSupport.h"
#include "support/TestFiles.h"

using namespace te2test;
using te2host::Language;

namespace {

// Serves as both the canned answer to the create call and the argument expected in the delete call
// at unload, so the test can tell that the plug-in kept the path it was given.
const char* const MenuItem = "MayaWindow|mainWindowMenu|menuItem7";
const char* const ScriptEditorButton = "MayaWindow|toolBar|scriptEditorButton";

// Canned answers for the host's own menu and button, so the start-up log does
// not depend on how the stand-in's user interface is built.
void CannedMenuAndButton()
{
    using te2::mel::MelValue;
    // The first two entries are literal command text. The two added with a trailing true end in a
    // wildcard, so they answer for the whole family of commands that start that way.
    te2host::AddCannedAnswer(Language::Mel, "mwCreateTolvaneEditorMenuItem(\"Tolvane Editor 2\", \"tolvaneEditor2\")",
                             MelValue::FromString(MenuItem));
    te2host::AddCannedAnswer(Language::Mel, "mwGetScriptEditorButtonName()", MelValue::FromString(ScriptEditorButton));
    te2host::AddCannedAnswer(Language::Mel, "symbolButton -e .*", MelValue::FromString(""), true);
    te2host::AddCannedAnswer(Language::Mel, "deleteUI -mi .*", MelValue::FromString(""), true);
}

// The calls that mark the start-up steps, as "mel: ..." or "py: ...".
const std::vector<std::string> StepPrefixes = {
    "mel: about -version",
    "mel: about -batch",
    "py: TolvaneEditorParser.initialize()",
    "mel: commandEcho -state",
    "mel: mwCreateTolvaneEditorMenuItem(",
    "mel: mwGetMelInfo(",
    "mel: scriptEditorInfo -ssw",
    "mel: mayaDpiSetting -q",
    "mel: mwGetScriptEditorButtonName()",
    "mel: symbolButton -e",
    "py: import pymel.core",
};

// Reduces the recorded calls to those starting with one of StepPrefixes, in the order they were
// made. A call outside that list is dropped, so it cannot upset the comparison, whereas a listed
// call made twice shows up twice. For example, MEL code "commandEcho -state 0" becomes "mel:
// commandEcho -state 0".
std::vector<std::string> StepLog()
{
    std::vector<std::string> steps;
    for (const te2host::RecordedCall& call : te2host::RecordedCalls()) {
        const std::string entry = (call.language == Language::Mel ? "mel: " : "py: ") + call.code;
        // rfind with position 0 can match at the very start alone, which makes it a starts-with
        // test that does not search the rest of the string.
        if (std::any_of(StepPrefixes.begin(), StepPrefixes.end(),
                        [&](const std::string& p) { return entry.rfind(p, 0) == 0; }))
            steps.push_back(entry);
    }
    return steps;
}

// One combination of the three settings that add steps. The name is also the suffix of the
// generated test.
struct StartupCase {
    const char* name;
    bool disableEchoOnStartup;
    bool overrideButton;
    bool importPyMel;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartupCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }

// The parameter is mixed in here rather than in LoadedPluginTest, which lets the tests further
// down use that fixture with plain TEST_F.
class StartupStepsTest : public LoadedPluginTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupStepsTest, RunsTheStepsInOrderGatedBySettings)
{
    const StartupCase& c = GetParam();
    // All the settings are on disk before the module loads, since the start-up steps depend on
    // them. Each is written even when false, so the expected log does not rest on the plug-in's
    // defaults.
    WriteSetting(PrefsDir(), QStringLiteral("preferences/outputDisableEchoAllOnStartup"), c.disableEchoOnStartup);
    WriteSetting(PrefsDir(), QStringLiteral("preferences/overrideScriptEditorButton"), c.overrideButton);
    WriteSetting(PrefsDir(), QStringLiteral("preferences/pythonImportPyMelOnLoad"), c.importPyMel);
    WriteSetting(PrefsDir(), QStringLiteral("main/suppressStackWindow"), false);
    CannedMenuAndButton();
    te2host::ClearRecordedCalls();

    ASSERT_TRUE(LoadModule());

    // Builds the full log for this case. Ten entries are there whatever the settings; echo adds
    // one, the button three and PyMel one. "Defaults" therefore expects 10 entries, "Button" 13
    // and "All" 15.
    std::vector<std::string> expected = {"mel: about -version;", "mel: about -batch",
                                         "py: TolvaneEditorParser.initialize()"};
    if (c.disableEchoOnStartup)
        expected.push_back("mel: commandEcho -state 0");
    expected.push_back("mel: mwCreateTolvaneEditorMenuItem(\"Tolvane Editor 2\", \"tolvaneEditor2\")");
    expected.push_back("mel: mwGetMelInfo(1, 0, 0)");
    expected.push_back("mel: mwGetMelInfo(0, 1, 0)");
    expected.push_back("mel: mwGetMelInfo(0, 0, 1)");
    expected.push_back("mel: scriptEditorInfo -ssw 0");
    expected.push_back("mel: mayaDpiSetting -q -m;");
    expected.push_back("mel: mayaDpiSetting -q -rsv;");
    if (c.overrideButton) {
        expected.push_back("mel: mwGetScriptEditorButtonName()");
        expected.push_back(std::string("mel: symbolButton -e -c \"tolvaneEditor2\" ") + ScriptEditorButton);
        expected.push_back(std::string("mel: symbolButton -e -ann \"Tolvane Editor 2\" ") + ScriptEditorButton);
    }
    if (c.importPyMel)
        expected.push_back("py: import pymel.core");
    // Comparing whole vectors makes a missing, repeated or misplaced step fail, not just a wrong
    // one.
    EXPECT_EQ(StepLog(), expected);

    // The echo rule turns Maya's echo off only when asked, and only on idle.
    if (c.disableEchoOnStartup) {
        EXPECT_EQ(MGlobal::optionVarIntValue("echoAllLines"), 0);
    }
    // Walks the raw records because StepLog keeps the text but not the idle flag. The loop cannot
    // pass for want of a match: the comparison above already requires a scriptEditorInfo call.
    for (const te2host::RecordedCall& call : te2host::RecordedCalls()) {
        if (call.code.rfind("commandEcho", 0) == 0 || call.code.rfind("scriptEditorInfo", 0) == 0) {
            EXPECT_TRUE(call.onIdle) << call.code;
        }
    }
    // No window exists after the start-up steps.
    EXPECT_EQ(EditorWindowCount(), 0);

    // Unloading gives back what the start-up steps took.
    te2host::ClearRecordedCalls();
    ASSERT_TRUE(UnloadModule());
    const std::vector<std::string> calls = MelCalls();
    EXPECT_TRUE(Contains(calls, std::string("mwDeleteTolvaneEditorMenuItem(\"") + MenuItem + "\")"));
    // Comparing with the setting checks both directions: an overridden button gets its command and
    // annotation back, and one that was left alone is not touched at unload either.
    EXPECT_EQ(Contains(calls, std::string("symbolButton -e -c \"ScriptEditor\" ") + ScriptEditorButton),
              c.overrideButton);
    EXPECT_EQ(Contains(calls, std::string("symbolButton -e -ann \"Script Editor\" ") + ScriptEditorButton),
              c.overrideButton);
}

// Each setting is switched on alone, then all together, so a failure points at one step or at
// their combination. The lambda turns the case name into the test's suffix, which GoogleTest
// requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Settings, StartupStepsTest,
                         ::testing::Values(StartupCase{"Defaults", false, false, false},
                                           StartupCase{"EchoOff", true, false, false},
                                           StartupCase{"Button", false, true, false},
                                           StartupCase{"PyMel", false, false, true},
                                           StartupCase{"All", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the same fixture with the host in batch mode, through the options hook it overrides.
class BatchModeTest : public LoadedPluginTest {
protected:
    te2host::StandInOptions Options() const override
    {
        te2host::StandInOptions options;
        options.batch = true;
        return options;
    }
};

TEST_F(BatchModeTest, LoadsInertAndUnloadsCleanly)
{
    te2host::ClearRecordedCalls();
    te2host::ClearRecordedMessages();
    ASSERT_TRUE(LoadModule());

    // No Python at all may run, but MEL is checked just for the menu call, as the load may still
    // ask the host questions such as whether it is in batch mode.
    EXPECT_EQ(te2host::RecordedCode(Language::Python), std::vector<std::string>{});
    EXPECT_FALSE(AnyStartsWith(MelCalls(), "mwCreateTolvaneEditorMenuItem"));
    // The editor command has to fail here. Messages are cleared right after, so that the error
    // check at the end does not pick up this expected failure.
    EXPECT_FALSE(RunMel(QStringLiteral("tolvaneEditor2 -v")).ok);
    te2host::ClearRecordedMessages();

    // No callback: neither the quit event nor output reaches the plug-in.
    te2host::ClearRecordedCalls();
    te2host::FireEvent("quitApplication");
    te2host::ReportOutput(2, "hello");
    EXPECT_EQ(MelCalls(), std::vector<std::string>{});

    te2host::ClearRecordedCalls();
    ASSERT_TRUE(UnloadModule());
    EXPECT_EQ(ErrorMessages(), std::vector<std::string>{});
    EXPECT_FALSE(AnyStartsWith(MelCalls(), "deleteUI"));
    EXPECT_FALSE(AnyStartsWith(MelCalls(), "symbolButton"));
}

TEST_F(LoadedPluginTest, EchoAllOnAtStartupKeepsEchoedCommands)
{
    // Minimal trace would drop every echoed command; with Maya's echo-all on
    // the start-up steps turn it off so the echo shows.
    WriteSetting(PrefsDir(), QStringLiteral("preferences/outputMinimalTrace"), true);
    WriteSetting(PrefsDir(), QStringLiteral("preferences/overrideScriptEditorButton"), false);
    // Set before the load, because it is the start-up steps that look at the echo state.
    MGlobal::setOptionVarValue("echoAllLines", 1);
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    QPlainTextEdit* output = FindOutputView();
    ASSERT_NE(output, nullptr);

    te2host::ReportOutput(0, "polySphere;\n");
    EXPECT_TRUE(output->toPlainText().contains(QStringLiteral("polySphere;")));
}

// The counterpart of the test above: same setting, echo off, so the trace stays minimal.
TEST_F(LoadedPluginTest, MinimalTraceKeptWhenEchoAllIsOff)
{
    WriteSetting(PrefsDir(), QStringLiteral("preferences/outputMinimalTrace"), true);
    WriteSetting(PrefsDir(), QStringLiteral("preferences/overrideScriptEditorButton"), false);
    MGlobal::setOptionVarValue("echoAllLines", 0);
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    QPlainTextEdit* output = FindOutputView();
    ASSERT_NE(output, nullptr);

    te2host::ReportOutput(0, "polySphere;\n");
    // This second report proves that output does reach the view, so the absence of the first one
    // means it was filtered and not that nothing arrived.
    te2host::ReportOutput(5, "pSphere1");
    EXPECT_FALSE(output->toPlainText().contains(QStringLiteral("polySphere;")));
    EXPECT_TRUE(output->toPlainText().contains(QStringLiteral("// Result: pSphere1 //")));
}

// A session killed in the middle of its writes left temporaries beside its
// files and a scratch folder locked by its process: loading the module clears
// them and leaves the rest.
TEST_F(LoadedPluginTest, LoadingClearsWhatAKilledSessionLeftBehind)
{
    // PrefsDir() is joined without a separator, so it has to end in a slash.
    const QString config = QString::fromStdString(PrefsDir()) + QStringLiteral("tolvaneEditor2");
    const QString stale[] = {
        config + QStringLiteral("/tolvaneEditor2.ini.aB3dE9"),
        config + QStringLiteral("/internalBuffers/melBuffer_k3J9sd.mel.Qw12Er"),
    };
    // The buffer itself must survive the removal of its temporary. notes.txt.aB3dE9 carries the
    // same suffix as a stale file but does not belong to the editor, so a suffix alone must not be
    // enough to delete a file.
    const QString kept[] = {
        config + QStringLiteral("/internalBuffers/melBuffer_k3J9sd.mel"),
        config + QStringLiteral("/notes.txt.aB3dE9"),
    };
    for (const QString& path : stale)
        ASSERT_TRUE(WriteAged(path, "half", 3600)) << path.toStdString();
    for (const QString& path : kept)
        ASSERT_TRUE(WriteAged(path, "print 1;", 3600)) << path.toStdString();

    TestFolder temp;
    ASSERT_TRUE(temp.folder.isValid());
    // qgetenv returns an empty array for an unset variable as well as an empty one, so whether it
    // was set is remembered separately.
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // Points the temporary folder at one of the test's own, which keeps other sessions' scratch
    // folders out of reach and lets the last check expect an empty listing.
    qputenv("TMPDIR", QFile::encodeName(temp.folder.path()));
    const QString scratch = temp.PathOf(QStringLiteral("tolvaneEditor2-Kd83js"));
    // The block runs in a child process. SIGKILL ends it before the QLockFile destructor can run,
    // so the lock file stays behind naming a dead process. If the lock or the write fails, the
    // child exits with 1 instead and the expectation fails.
    EXPECT_EXIT(
        {
            QDir().mkpath(scratch);
            QLockFile owner(scratch + QStringLiteral("/owner.lock"));
            if (owner.tryLock(0) && WriteBytes(scratch + QStringLiteral("/file.ini"), "a=1\n"))
                std::raise(SIGKILL);
            std::_Exit(1);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Makes sure the child's folder really is there; otherwise the later check that it is gone
    // would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(scratch + QStringLiteral("/file.ini")));

    // The result is held until TMPDIR is restored. A failing ASSERT returns at once and would
    // leave later tests with a temporary folder that no longer exists.
    const bool loaded = LoadModule();
    if (hadTemp)
        qputenv("TMPDIR", oldTemp);
    else
        qunsetenv("TMPDIR");
    ASSERT_TRUE(loaded);
    for (const QString& path : stale)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    // Compares the content, so a file that was emptied or rewritten fails as well as one that was
    // deleted.
    for (const QString& path : kept)
        EXPECT_EQ(ReadBytes(path), QByteArray("print 1;")) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(scratch));
    // The settings were read and written through scratch folders of their
    // own, which are gone again.
    EXPECT_EQ(QDir(temp.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
