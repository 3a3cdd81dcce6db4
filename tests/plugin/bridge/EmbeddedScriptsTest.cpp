// The embedded MEL script and Python modules, loaded from the plug-in's
// resources into the stand-in Maya, and the wrappers that call them.
#include <algorithm>
#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>
#include <maya/MMessage.h>
#include <maya/MQtUtil.h>
#include <maya/MStringArray.h>

#include "plugin/bridge/BridgeGlobals.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/InternalCallGuard.h"
#include "plugin/bridge/StringLiteral.h"
#include "support/HostMessages.h"
#include "te2host/Commands.h"
#include "te2host/StandInTest.h"

using te2::mel::MelValue;
using te2host::Language;

namespace {

// Evaluates the expression in the host's Python, which must yield an int, so callers wrap truth
// values in int(...). The value starts at -1, which is neither of the two answers a wrapped truth
// value can give. A failed call is a test failure but does not stop the test.
int PythonInt(const QString& expression)
{
    int value = -1;
    EXPECT_TRUE(MGlobal::executePythonCommand(MQtUtil::toMString(expression), value)) << expression.toStdString();
    return value;
}

// Gives the escaped text without quotes around it: the callers put it between \" and \" in the MEL
// they build.
QString MelLiteral(const QString& text) { return EscapeMelStringLiteral(text).value(); }

// Relies on the "import sys" that SetUp runs. The name goes into a single-quoted Python literal
// unescaped, so it must hold no quote or backslash.
bool PythonModuleLoaded(const char* name)
{
    return PythonInt(QStringLiteral("int('%1' in sys.modules)").arg(QLatin1String(name))) == 1;
}

// Asks MEL's exists for each name and stops at the first that is missing. The answer is reset to 0
// for each name, so the result of one query cannot stand in for the next. An empty list counts as
// present.
bool HostHasCommands(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        int exists = 0;
        MGlobal::executeCommand(MString((std::string("exists \"") + name + "\"").c_str()), exists);
        if (!exists)
            return false;
    }
    return true;
}

// Each test starts with the scripts loaded and the records empty. The base class goes first in
// SetUp and last in TearDown, because the scripts are loaded into the host it provides.
class EmbeddedScriptsTest : public te2host::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // The resources must be registered before the load, which reads the scripts out of them;
        // without them each script is reported as failed.
        RegisterEmbeddedResources();
        LoadEmbeddedScripts();
        MGlobal::executePythonCommand("import sys");
        // Loading and the import leave calls and messages behind. They are dropped here so that a
        // test can compare the records with exactly what it did itself.
        te2host::ClearRecordedCalls();
        te2host::ClearRecordedMessages();
    }
    void TearDown() override
    {
        // The caches are globals and outlive the fixture. A filled one would let the next test
        // pass without asking the host at all. The version cache and the pylint path are not among
        // these, so the test that fills them clears them itself.
        PythonKeywordsCache.clear();
        PythonBuiltinsCache.clear();
        MelCommands.clear();
        MelRuntimeCommands.clear();
        MelProcedures.clear();
        UnregisterEmbeddedResources();
        StandInTest::TearDown();
    }
};

// --- Loading -------------------------------------------------------------------

TEST_F(EmbeddedScriptsTest, LoadingRunsEveryResourceWithoutErrors)
{
    // SetUp has already loaded the scripts once, so this is a second load over the first: it also
    // shows that loading again into the same host raises no error.
    te2host::ClearRecordedMessages();
    LoadEmbeddedScripts();
    for (const auto& message : te2host::RecordedMessages())
        EXPECT_NE(message.type, MCommandMessage::kError) << message.text;
    // The parser's initialize() has to be the last Python to run, since the class it is called on
    // must be defined by then.
    const auto python = te2host::RecordedCode(Language::Python);
    ASSERT_FALSE(python.empty());
    EXPECT_EQ(python.back(), "TolvaneEditorParser.initialize()");
    // The helper name must land in the namespace where executePythonCommand runs its code, because
    // the wrappers' later calls look it up there.
    EXPECT_EQ(PythonInt(QStringLiteral("int('TolvaneEditorHelpers' in globals())")), 1);
}

TEST_F(EmbeddedScriptsTest, MissingResourcesAreReportedAndTheRestStillLoads)
{
    // With no resources, each of the three loads has to fail on its own and be reported, in this
    // order; the first failure must not end the loading. The resources are registered again before
    // any check, so TearDown finds them as SetUp left them.
    UnregisterEmbeddedResources();
    te2host::ClearRecordedCalls();
    LoadEmbeddedScripts();
    RegisterEmbeddedResources();
    EXPECT_EQ(te2test::ErrorMessages(), (std::vector<std::string>{"[TolvaneEditor2] Failed to load MEL scripts.",
                                                                  "[TolvaneEditor2] Failed to load Python helpers.",
                                                                  "[TolvaneEditor2] Failed to load Python parser."}));
    // A script that could not be read must not be sent to the host as empty code, and initialize()
    // must not be called on a class that was not loaded.
    EXPECT_TRUE(te2host::RecordedCalls().empty());
}

// --- Python helper module --------------------------------------------------------

TEST_F(EmbeddedScriptsTest, KeywordsHoldTheConstantsOnceAndAreCached)
{
    // Python 3's own keyword list already holds True, False and None, so a list that simply added
    // them would count 2 for each instead of 1.
    const QStringList keywords = GetPythonKeywords();
    for (const char* word : {"True", "False", "None"})
        EXPECT_EQ(keywords.count(QLatin1String(word)), 1) << word;
    EXPECT_TRUE(keywords.contains(QStringLiteral("lambda")));
    const QStringList builtins = GetPythonBuiltins();
    EXPECT_TRUE(builtins.contains(QStringLiteral("len")));
    EXPECT_TRUE(builtins.contains(QStringLiteral("print")));

    // With the records emptied after the first answers, no recorded call means that the second
    // answers came from the caches.
    te2host::ClearRecordedCalls();
    EXPECT_EQ(GetPythonKeywords(), keywords);
    EXPECT_EQ(GetPythonBuiltins(), builtins);
    EXPECT_TRUE(te2host::RecordedCalls().empty());
}

// An empty answer must not be kept as if it were the list, or one early failure would leave the
// keywords empty for the whole session. Two failed queries and one good one make the three
// recorded calls; a cached failure would leave one.
TEST_F(EmbeddedScriptsTest, KeywordCacheRetriesWhileTheHelpersFail)
{
    te2host::AddForcedFailure(Language::Python, "TolvaneEditorHelpers.list_keywords()", "");
    EXPECT_TRUE(GetPythonKeywords().isEmpty());
    EXPECT_TRUE(GetPythonKeywords().isEmpty());
    te2host::ClearCannedAnswers();
    EXPECT_FALSE(GetPythonKeywords().isEmpty());
    EXPECT_EQ(te2host::RecordedCode(Language::Python).size(), 3u);
}

TEST_F(EmbeddedScriptsTest, HelperAnswersVersionAndPath)
{
    const QString version = GetPythonVersion();
    EXPECT_TRUE(version.startsWith(QStringLiteral("3.11."))) << version.toStdString();
    // Emptied by hand because TearDown leaves this cache alone; the same holds for
    // PylintPythonPath below.
    PythonVersionCache.clear();

    UpdatePylintPythonPath(QString());
    QStringList sysPath;
    ASSERT_TRUE(QueryPythonStringList(QStringLiteral("sys.path"), sysPath));
    // With an empty argument the result is Python's sys.path joined by the platform's list
    // separator, ";" on Windows and ":" elsewhere, with nothing added.
    EXPECT_EQ(PylintPythonPath, sysPath.join(QDir::listSeparator()));
    PylintPythonPath.clear();
}

// Taking the snapshot and reverting to it both go through the idle queue, so every check of
// sys.modules comes after a drain. One probe module is imported before the snapshot and must stay;
// the other is imported after it and must go.
TEST_F(EmbeddedScriptsTest, RevertRemovesOnlyModulesImportedSinceTheSnapshot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"te2_probe_early", "te2_probe_late"}) {
        QFile module(dir.filePath(QLatin1String(name) + QStringLiteral(".py")));
        ASSERT_TRUE(module.open(QIODevice::WriteOnly));
        module.write("VALUE = 1\n");
    }
    ASSERT_TRUE(MGlobal::executePythonCommand(
        MQtUtil::toMString(QStringLiteral("sys.path.insert(0, \"%1\")").arg(EscapePythonStringLiteral(dir.path())))));

    // Before any snapshot there is nothing to revert to.
    ASSERT_TRUE(MGlobal::executePythonCommand("import te2_probe_early"));
    // This count includes the early probe. A revert that took the lack of a snapshot for an empty
    // one would remove it, and much else besides.
    const int before = PythonInt(QStringLiteral("len(sys.modules)"));
    RevertPythonModules();
    te2host::DrainIdleQueue();
    EXPECT_EQ(PythonInt(QStringLiteral("len(sys.modules)")), before);
    EXPECT_TRUE(PythonModuleLoaded("te2_probe_early"));

    UpdatePythonModules();
    te2host::DrainIdleQueue();
    // Counted after the drain, when the snapshot has really been taken. The same count at the end
    // shows that the revert removed what came later and nothing from before.
    const int snapshot = PythonInt(QStringLiteral("len(sys.modules)"));
    ASSERT_TRUE(MGlobal::executePythonCommand("import te2_probe_late"));
    EXPECT_TRUE(PythonModuleLoaded("te2_probe_late"));
    RevertPythonModules();
    // The revert has only been queued so far; the late module goes when the queue is drained.
    EXPECT_EQ(te2host::IdleQueueLength(), 1);
    te2host::DrainIdleQueue();
    EXPECT_FALSE(PythonModuleLoaded("te2_probe_late"));
    EXPECT_TRUE(PythonModuleLoaded("te2_probe_early"));
    EXPECT_EQ(PythonInt(QStringLiteral("len(sys.modules)")), snapshot);

    // Undoes the probe's traces: pop(0) takes off the directory inserted at the front of sys.path,
    // which must still be first. The late module is already gone through the revert.
    MGlobal::executePythonCommand("sys.path.pop(0); sys.modules.pop('te2_probe_early', None)");
}

TEST_F(EmbeddedScriptsTest, PrintoutsReachTheOutput)
{
    // Set through Python so that os.environ and Maya's getenv both see it.
    const QString paths = QStringLiteral("/first%1/second").arg(QDir::listSeparator());
    ASSERT_TRUE(MGlobal::executePythonCommand(MQtUtil::toMString(
        QStringLiteral("import os; os.environ[\"TE2_PROBE_PATHS\"] = \"%1\"").arg(EscapePythonStringLiteral(paths)))));
    // The three printouts are queued, not run at once, so no message may have arrived before the
    // drain. The drain then runs three entries, and the order of the calls is the order of the
    // output checked below.
    PythonHelpersPrintPath();
    PythonHelpersPrintEnviron();
    PythonHelpersPrintEnvVarPaths(QStringLiteral("TE2_PROBE_PATHS"));
    EXPECT_TRUE(te2host::RecordedMessages().empty());
    EXPECT_EQ(te2host::DrainIdleQueue(), 3);

    // However the output is cut into messages, its lines are what was printed.
    std::string output;
    for (const auto& message : te2host::RecordedMessages())
        output += message.text;
    std::vector<std::string> lines;
    for (const QString& line : QString::fromStdString(output).split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    // Gives the index of the first line equal to the whole text, or lines.size() if there is none.
    // Whole lines are compared because "TE2_PROBE_PATHS:" is also the start of the line that the
    // environment printout gives for the same variable.
    const auto at = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto sysPath = at("sys.path:");
    const auto environ = at("os.environ");
    const auto probe = at("TE2_PROBE_PATHS: " + paths.toStdString());
    const auto variable = at("TE2_PROBE_PATHS:");
    // This must stop the test, since the two lines after the heading are indexed below. A missing
    // heading gives lines.size() and fails here. The other three need no such check: a missing one
    // also gives lines.size(), which is not less than the index that follows it.
    ASSERT_LT(variable + 2, static_cast<long>(lines.size()));
    EXPECT_LT(sysPath, environ);
    EXPECT_LT(environ, probe);
    EXPECT_LT(probe, variable);
    EXPECT_EQ(lines[variable + 1], "/first");
    EXPECT_EQ(lines[variable + 2], "/second");
    MGlobal::executePythonCommand("os.environ.pop(\"TE2_PROBE_PATHS\", None)");
}

// --- Parser module calls -----------------------------------------------------------

struct SeenOutput {
    std::vector<std::string> shown; // what a callback honouring the flag lets through
    // Counts what arrived while the flag was set. It tells output that was produced and hidden
    // from output that never came.
    int duringInternalCall = 0;
};

// Does what a listener to Maya's output has to do with the flag: it looks at it when the message
// arrives and drops the message if it is set. clientData is the SeenOutput given at registration,
// which must live until the callback is removed.
void HonouringCallback(const MString& message, MCommandMessage::MessageType, void* clientData)
{
    auto* seen = static_cast<SeenOutput*>(clientData);
    if (InternalCallInProgress) {
        ++seen->duringInternalCall;
        return;
    }
    seen->shown.push_back(message.asChar());
}

// Looks for the text inside single messages, so a text cut across two messages would not be found.
bool Shown(const SeenOutput& seen, const std::string& text)
{
    for (const std::string& message : seen.shown) {
        if (message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(EmbeddedScriptsTest, ParserCallsHideTheirOutputAndClearTheFlag)
{
    SeenOutput seen;
    MStatus status;
    const MCallbackId id = MCommandMessage::addCommandOutputCallback(HonouringCallback, &seen, &status);
    ASSERT_TRUE(status);

    // The control case: an ordinary call's output does reach the callback. Without it, the missing
    // "quiet" and "silent" below could just mean that the callback hears nothing.
    ExecutePython(QStringLiteral("print('te2 loud')"), true, false);
    EXPECT_TRUE(Shown(seen, "te2 loud"));

    EXPECT_TRUE(ExecPythonStatement(QStringLiteral("print('te2 quiet')")));
    EXPECT_FALSE(InternalCallInProgress);
    ExecutePythonSilently(QStringLiteral("print('te2 silent')"));
    EXPECT_FALSE(InternalCallInProgress);
    EXPECT_FALSE(Shown(seen, "te2 quiet"));
    EXPECT_FALSE(Shown(seen, "te2 silent"));
    // At least two, one for each hidden print. The number is not exact because Python may write a
    // text and its line end separately, which can arrive as two messages.
    EXPECT_GE(seen.duringInternalCall, 2);

    QStringList results;
    ParsePythonSource(1, QStringLiteral("import os\nvalue = 1\n__tolvane_lctr_mrrw__\n"), QString(), results, true, {});
    EXPECT_FALSE(InternalCallInProgress);
    EXPECT_TRUE(results.contains(QStringLiteral("value")));

    // The stale entry shows that the list is replaced, not added to. A source with an error gives
    // exactly two strings, the message and the line number as text; a source without one leaves
    // the list empty.
    QStringList check{QStringLiteral("stale")};
    PythonSyntaxCheck(QStringLiteral("x = (1,\n"), check);
    EXPECT_FALSE(InternalCallInProgress);
    EXPECT_EQ(check.size(), 2);
    PythonSyntaxCheck(QStringLiteral("x = 1\n"), check);
    EXPECT_TRUE(check.isEmpty());

    // The callback holds a pointer to the local "seen", so it has to be removed before this
    // function returns.
    MMessage::removeCallback(id);
}

TEST_F(EmbeddedScriptsTest, FlagIsRestoredByNestedGuardsAndAfterFailedCalls)
{
    {
        // A guard must put back the value it found, not simply clear the flag. If the inner guard
        // or the wrapper called below it set the flag to false, the rest of the outer scope would
        // run with its output showing.
        InternalCallGuard outer;
        {
            InternalCallGuard inner;
            EXPECT_TRUE(InternalCallInProgress);
        }
        EXPECT_TRUE(InternalCallInProgress);
        ExecPythonStatement(QStringLiteral("pass"));
        EXPECT_TRUE(InternalCallInProgress);
    }
    EXPECT_FALSE(InternalCallInProgress);

    // The pattern covers the command text that ExecPythonStatement sends, so the host fails the
    // call. The flag has to be clear after such a failure too, or all later output would stay
    // hidden.
    te2host::AddForcedFailure(Language::Python, "TolvaneEditorParser.*", "no parser", true);
    EXPECT_FALSE(ExecPythonStatement(QStringLiteral("import os")));
    // The completion query calls the module without source text: without
    // the parser class it fails the same way.
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_parser = TolvaneEditorParser\ndel TolvaneEditorParser"));
    QStringList results{QStringLiteral("stale")};
    ParsePythonSource(1, QStringLiteral("import os\n__tolvane_lctr_mrrw__ = None\n"), QStringLiteral("os"), results,
                      false, {});
    EXPECT_TRUE(results.isEmpty());
    EXPECT_FALSE(InternalCallInProgress);
    te2host::ClearCannedAnswers();
    // With the class back under its name, the same request must succeed. So the empty result above
    // came from the missing class, and one failure does not switch later requests off.
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser = __te2_parser"));
    ParsePythonSource(1, QStringLiteral("import os\n__tolvane_lctr_mrrw__ = None\n"), QStringLiteral("os"), results,
                      false, {});
    EXPECT_TRUE(results.contains(QStringLiteral("path")));
}

TEST_F(EmbeddedScriptsTest, StatementsAreEscapedIntoTheirLiteral)
{
    EXPECT_TRUE(ExecPythonStatement(QStringLiteral("import os")));
    EXPECT_FALSE(ExecPythonStatement(QStringLiteral("import no_such_module_te2")));
    // Left unescaped, this statement would close the literal and make the
    // whole call one expression that runs the setattr.
    EXPECT_FALSE(ExecPythonStatement(
        QStringLiteral("pass\") if setattr(__import__(\"builtins\"), \"te2_breakout\", 1) else (\"")));
    // The attribute is looked for on the builtins module, which is shared by all namespaces, so it
    // would be seen wherever the statement had run.
    EXPECT_EQ(PythonInt(QStringLiteral("int(hasattr(__import__('builtins'), 'te2_breakout'))")), 0);
    EXPECT_TRUE(ExecPythonStatement(QStringLiteral("import os\nx = \"a\\\\b\"")));
    // Line ends of a file written on Windows.
    EXPECT_TRUE(ExecPythonStatement(QStringLiteral("import os\r\nimport sys\r\n")));
    // Python refuses source holding a NUL, but the call reaches it whole.
    te2host::ClearRecordedMessages();
    EXPECT_FALSE(ExecPythonStatement(QString::fromUtf8("x = 'a\0b'", 9)));
    // The false above must come from Python refusing the source inside the parser. An error
    // message here would mean that the call around it broke instead.
    for (const auto& message : te2host::RecordedMessages())
        EXPECT_NE(message.type, MCommandMessage::kError) << message.text;
}

TEST_F(EmbeddedScriptsTest, SyntaxCheckAndCompletionTakeTheSourceAsItIs)
{
    QStringList check;
    PythonSyntaxCheck(QStringLiteral("s = \"a\\\\b\"\r\nt = 'x'\r\n"), check);
    EXPECT_TRUE(check.isEmpty()) << check.join(QLatin1Char('|')).toStdString();
    PythonSyntaxCheck(QStringLiteral("x = 1\r\ny = (\r\n"), check);
    ASSERT_EQ(check.size(), 2);
    EXPECT_EQ(check[1], QStringLiteral("2"));
    // 3.11 releases differ on a NUL in the source: some parse around it, some
    // report it. Either way the call itself must run.
    te2host::ClearRecordedMessages();
    PythonSyntaxCheck(QString::fromUtf8("x = 'a\0b'\n", 11), check);
    for (const auto& message : te2host::RecordedMessages())
        EXPECT_NE(message.type, MCommandMessage::kError) << message.text;
    EXPECT_TRUE(
        check.isEmpty()
        || check == QStringList({QStringLiteral("source code string cannot contain null bytes"), QStringLiteral("1")}))
        << check.join(QLatin1Char('|')).toStdString();

    QStringList results;
    ParsePythonSource(1, QStringLiteral("import os\r\nvalue = \"q\\\\\"\r\n__tolvane_lctr_mrrw__\r\n"), QString(),
                      results, true, {});
    EXPECT_TRUE(results.contains(QStringLiteral("value")));
    EXPECT_TRUE(results.contains(QStringLiteral("os")));
    // The quote makes the object text no valid name. It must give an empty answer and must not end
    // a literal early in the call.
    ParsePythonSource(1, QStringLiteral("import os\r\n__tolvane_lctr_mrrw__ = None\r\n"), QStringLiteral("os.\"path"),
                      results, true, {});
    EXPECT_TRUE(results.isEmpty());
}

TEST_F(EmbeddedScriptsTest, ParseSourcePassesTheFlagsOfTheSettings)
{
    // The arguments as the parser module receives them.
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_args = []\n"
                                              "def __te2_complete(*args):\n"
                                              "    __te2_args.append(repr(args))\n"
                                              "    return ['name']\n"
                                              "TolvaneEditorParser.complete = staticmethod(__te2_complete)"));
    // One row is the object, the "without" argument, the three settings and the tuple Python must
    // receive. An empty object arrives as None. In the second row "without" is true and all
    // settings are on, yet all three flags arrive as False. In the first the fallback is on but
    // there is no object, so only the keyword flag is True; in the third, with "os.path", builtins
    // and fallback both arrive as True.
    struct Case {
        const char* object;
        bool without;
        bool keywords;
        bool builtins;
        bool fallback;
        const char* arguments;
    } const cases[] = {
        {"", false, true, false, true, "(7, 'src', None, True, False, False)"},
        {"", true, true, true, true, "(7, 'src', None, False, False, False)"},
        {"os.path", false, false, true, true, "(7, 'src', 'os.path', False, True, True)"},
        {"os", true, true, true, false, "(7, 'src', 'os', False, False, False)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        te2host::ClearRecordedCalls();
        QStringList results;
        ParsePythonSource(7, QStringLiteral("src"), QString::fromLatin1(c.object), results, c.without,
                          {c.keywords, c.builtins, c.fallback});
        EXPECT_EQ(results, QStringList{QStringLiteral("name")});
        // No source text goes through Maya's command road: only the flush.
        EXPECT_EQ(te2host::RecordedCode(Language::Python), std::vector<std::string>{"pass"});
        // The slice [-1:] keeps the last entry inside a list, as the query expects a list of
        // strings and not a bare string.
        QStringList received;
        ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_args[-1:]"), received));
        EXPECT_EQ(received, QStringList{QString::fromLatin1(c.arguments)});
    }
}

TEST_F(EmbeddedScriptsTest, CompletionSourceReachesPythonAsItIs)
{
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_sources = []\n"
                                              "def __te2_complete(document, source, *rest):\n"
                                              "    __te2_sources.append(source)\n"
                                              "    return []\n"
                                              "TolvaneEditorParser.complete = staticmethod(__te2_complete)"));
    // Each text would be damaged by some careless way of passing it: quotes, backslashes, triple
    // quotes and a "%1" by pasting it into code, the NUL by a C string, the accents, the emoji and
    // the paragraph separator by a narrow encoding. The last is a null QString, which must arrive
    // as an empty str.
    const QString texts[] = {
        QStringLiteral("s = \"a\\\\b\" + '\\n'\r\nt = \"\"\"%1\"\"\"\n"),
        QString::fromUtf8("x = 'a\0b'\n", 10),
        QString::fromUtf8("name = '\xc3\xa9t\xc3\xa9 \xf0\x9f\x99\x82 \xe2\x80\xa9'\n"),
        QString(),
    };
    for (const QString& text : texts) {
        QStringList results{QStringLiteral("stale")};
        ParsePythonSource(1, text, QString(), results, true, {});
        EXPECT_TRUE(results.isEmpty());
        // Compared in Python: Maya's strings end at a NUL.
        EXPECT_EQ(PythonInt(QStringLiteral("int(__te2_sources[-1] == \"%1\")").arg(EscapePythonStringLiteral(text))), 1)
            << text.toStdString();
    }
    // Long texts, one after another, shorter ones after longer, and lone
    // surrogates (in the middle and at the end), which arrive replaced as a
    // short text's do.
    const QString line = QString::fromUtf8("name = '\xc3\xa9t\xc3\xa9 \xf0\x9f\x99\x82'\n");
    // One such line is 16 units in a QString, 20 bytes in UTF-8 and 15 characters in Python,
    // because the emoji takes 2, 4 and 1. A length taken in one measure and used in another would
    // cut or pad the text. The first text is 1,280,000 units and the next about 960,000, so
    // anything left over from the longer one would show in the comparison.
    const QString longTexts[] = {
        line.repeated(80000),
        line.repeated(60000) + QChar(0xD800) + QStringLiteral("x = 1\n"),
        QStringLiteral("x = 1\n").repeated(200000) + QChar(0xDBFF),
        line.repeated(70000),
    };
    for (const QString& text : longTexts) {
        SCOPED_TRACE(text.size());
        QStringList results{QStringLiteral("stale")};
        ParsePythonSource(1, text, QString(), results, true, {});
        EXPECT_TRUE(results.isEmpty());
        // The round trip through UTF-8 turns a lone surrogate into the replacement character,
        // which is what Python is expected to have received.
        const QString expected = QString::fromUtf8(text.toUtf8());
        EXPECT_EQ(
            PythonInt(QStringLiteral("int(__te2_sources[-1] == \"%1\")").arg(EscapePythonStringLiteral(expected))), 1);
    }
}

TEST_F(EmbeddedScriptsTest, ABrokenParserCallIsReportedAtItsFirstFailureOnly)
{
    // A parser module with a slip in each of its callables, as a bad edit of
    // it would leave it; then the module as it was, loaded again.
    ASSERT_TRUE(MGlobal::executePythonCommand("def __te2_broken(*args):\n"
                                              "    return undefined_helper(args)\n"
                                              "def __te2_none(*args):\n"
                                              "    return None\n"
                                              "TolvaneEditorParser.complete = staticmethod(__te2_broken)\n"
                                              "TolvaneEditorParser.prepare = staticmethod(__te2_none)\n"
                                              "TolvaneEditorParser.release = staticmethod(__te2_broken)"));
    // complete and release raise the same NameError, while prepare returns a value of the wrong
    // type. Both kinds count as failures. As release is still reported after complete failed with
    // the same words, what has been reported is remembered per callable and not per text.
    struct Case {
        const char* callable;
        const char* failure;
        std::function<void()> call;
    } const cases[] = {
        {"TolvaneEditorParser.complete", "NameError: name 'undefined_helper' is not defined",
         [] {
             QStringList results{QStringLiteral("stale")};
             ParsePythonSource(3, QStringLiteral("import os\n"), QString(), results, false, {});
             EXPECT_TRUE(results.isEmpty());
         }},
        {"TolvaneEditorParser.prepare", "returned NoneType where a list of str was expected",
         [] { PreparePythonSource(3, QStringLiteral("import os\n")); }},
        {"TolvaneEditorParser.release", "NameError: name 'undefined_helper' is not defined",
         [] { ReleasePythonSource(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callable);
        te2host::ClearRecordedMessages();
        // Such calls can follow every keystroke, so three failures in a row must give a single
        // warning. Comparing the whole list of warnings also catches a repeated one.
        for (int i = 0; i < 3; ++i)
            c.call();
        EXPECT_FALSE(InternalCallInProgress);
        const std::string expected = std::string("[TolvaneEditor2] ") + c.callable + " failed: " + c.failure;
        EXPECT_EQ(te2test::MessageTexts(MCommandMessage::kWarning), std::vector<std::string>{expected});
        EXPECT_EQ(te2test::ErrorMessages(), std::vector<std::string>{});
    }

    // Loaded again, the module works, and a new slip is reported anew.
    LoadEmbeddedScripts();
    // __te2_broken still exists in Python after the load, but the fresh class no longer points to
    // it, so the request works and gives no warning.
    te2host::ClearRecordedMessages();
    QStringList results;
    ParsePythonSource(3, QStringLiteral("import os\n__tolvane_lctr_mrrw__ = None\n"), QStringLiteral("os"), results,
                      true, {});
    EXPECT_TRUE(results.contains(QStringLiteral("path")));
    EXPECT_TRUE(te2test::MessageTexts(MCommandMessage::kWarning).empty());
    // The same callable breaks in the same way as before. It must be reported once more, now that
    // the module was loaded again and has answered properly.
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser.complete = staticmethod(__te2_broken)"));
    ParsePythonSource(3, QStringLiteral("import os\n"), QString(), results, false, {});
    EXPECT_EQ(te2test::MessageTexts(MCommandMessage::kWarning).size(), 1u);

    // A request given a limit is told to wait with None: no failure.
    LoadEmbeddedScripts();
    te2host::ClearRecordedMessages();
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser.complete = staticmethod(__te2_none)"));
    // The last argument is the limit. Here None from the module gives a false return and an empty
    // list, with no warning, unlike the None from prepare above, which was reported as a failure.
    EXPECT_FALSE(ParsePythonSource(3, QStringLiteral("import os\n"), QString(), results, false, {}, 0));
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(te2test::MessageTexts(MCommandMessage::kWarning).empty());
}

// --- MEL lists ---------------------------------------------------------------------

TEST_F(EmbeddedScriptsTest, MelKeywordsAreTheFixedList)
{
    const QStringList keywords = GetMelKeywords();
    // Has to stop the test on a wrong size, since first() and last() must not be called on an
    // empty list.
    ASSERT_EQ(keywords.size(), 25);
    EXPECT_EQ(keywords.first(), QStringLiteral("break"));
    EXPECT_EQ(keywords.last(), QStringLiteral("yes"));
    EXPECT_EQ(GetMelKeywords(), keywords);
}

TEST_F(EmbeddedScriptsTest, MelInfoKeepsOnlyTheNames)
{
    // The canned answers hold empty strings at the start, in the middle and at the end, the shape
    // that the real procedure returns; what is kept must be just "about" and "help", in that
    // order.
    te2host::AddCannedAnswer(Language::Mel, "mwGetMelInfo(1, 0, 0)",
                             MelValue::FromStringArray({"", "about", "", "", "help", ""}));
    te2host::AddCannedAnswer(Language::Mel, "mwGetMelInfo(0, 1, 0)", MelValue::FromStringArray({"", "ScriptEditor"}));
    te2host::AddForcedFailure(Language::Mel, "mwGetMelInfo(0, 0, 1)", "");
    // The query for procedures is made to fail, and the old entry must then be gone: a failed load
    // leaves an empty list, not the names from before.
    MelProcedures = QStringList{QStringLiteral("stale")};
    LoadMelInfo();
    EXPECT_EQ(GetMelCommands(), (QStringList{QStringLiteral("about"), QStringLiteral("help")}));
    EXPECT_EQ(GetMelRuntimeCommands(), QStringList{QStringLiteral("ScriptEditor")});
    EXPECT_TRUE(GetMelProcedures().isEmpty());
}

TEST_F(EmbeddedScriptsTest, MelInfoProcedureSortsMayasNamesByKind)
{
    te2host::RegisterRawCommand(
        "te2ProbeRunTime", [](const std::vector<MelValue>&, MelValue&) { return true; }, te2host::CommandKind::RunTime);

    MStringArray commands;
    ASSERT_TRUE(MGlobal::executeCommand("mwGetMelInfo(1, 0, 0)", commands));
    // Counts the empty entries in the raw answer, to prove that the filtering in LoadMelInfo has
    // work to do on a real answer. The array must still end in a name, and the check that it is
    // not empty comes first because length() - 1 on an unsigned zero would wrap around.
    int holes = 0;
    for (unsigned int i = 0; i < commands.length(); ++i)
        holes += commands[i].length() == 0 ? 1 : 0;
    EXPECT_GT(holes, 0);
    ASSERT_GT(commands.length(), 0u);
    EXPECT_GT(commands[commands.length() - 1].length(), 0u);

    LoadMelInfo();
    // These two lines also test the helper itself, with one list that is complete and one that has
    // a missing name after a known one.
    EXPECT_TRUE(HostHasCommands({"about", "whatIs"}));
    EXPECT_FALSE(HostHasCommands({"about", "te2NoSuchCommand"}));
    EXPECT_TRUE(MelCommands.contains(QStringLiteral("about")));
    EXPECT_FALSE(MelCommands.contains(QString()));
    EXPECT_FALSE(MelCommands.contains(QStringLiteral("mwGetMelInfo")));
    EXPECT_TRUE(MelRuntimeCommands.contains(QStringLiteral("te2ProbeRunTime")));
    EXPECT_FALSE(MelRuntimeCommands.contains(QStringLiteral("about")));
    // These procedures come from the embedded MEL script that SetUp loaded, so they must be listed
    // as procedures; mwGetMelInfo was checked above not to be among the commands.
    for (const char* procedure : {"mwGetExistingHistory", "mwClearExistingHistory", "mwGetMelInfo",
                                  "mwCreateTolvaneEditorMenuItem", "mwGetScriptEditorButtonName"})
        EXPECT_TRUE(MelProcedures.contains(QLatin1String(procedure))) << procedure;
    EXPECT_FALSE(MelProcedures.contains(QStringLiteral("about")));
}

// --- MEL procedures on Maya's interface ------------------------------------------

class EmbeddedMelUiTest : public EmbeddedScriptsTest {
protected:
    // The procedures tested below work on windows, menus and buttons of Maya's interface, so the
    // host gets a main window. The other options keep their defaults.
    te2host::StandInOptions Options() const override
    {
        te2host::StandInOptions options;
        options.mainWindow = true;
        return options;
    }
};

TEST_F(EmbeddedMelUiTest, HistoryIsReadAndClearedThroughATemporaryReporter)
{
    // Stops at once if the host lacks a command that the procedure uses. Otherwise that would show
    // up further down as an empty history. The other interface tests begin in the same way.
    ASSERT_TRUE(HostHasCommands({"window", "columnLayout", "cmdScrollFieldReporter", "deleteUI"}));
    te2host::ReportOutput(MCommandMessage::kDisplay, "te2 history line\n");
    const QString history = GetHostHistory();
    EXPECT_TRUE(history.contains(QStringLiteral("te2 history line"))) << history.toStdString();
    // Starts at 1, so a query that gives no answer is not taken for proof that the temporary
    // window was deleted.
    int exists = 1;
    MGlobal::executeCommand("window -exists mwTempReporterWnd", exists);
    EXPECT_EQ(exists, 0);

    ClearHostHistory();
    // The host's own history is checked first, then the reading through a new reporter, so a text
    // that was merely hidden from one of them is noticed.
    EXPECT_EQ(te2host::ScriptEditorHistory(), "");
    EXPECT_FALSE(GetHostHistory().contains(QStringLiteral("te2 history line")));
}

TEST_F(EmbeddedMelUiTest, MenuItemGoesUnderGeneralEditors)
{
    // The label holds quotes on purpose: it has to survive being escaped into the MEL call and
    // come back unescaped in the query at the end. The second argument has no character that needs
    // escaping and is put in as it is.
    ASSERT_TRUE(HostHasCommands({"menu", "menuItem", "uiRes", "buildViewMenu", "buildObjectEdMenu"}));
    QString item;
    ASSERT_TRUE(
        QueryMelString(QStringLiteral("mwCreateTolvaneEditorMenuItem(\"%1\", \"%2\")")
                           .arg(MelLiteral(QStringLiteral("Tolvane \"Editor\" 2")), QStringLiteral("tolvaneEditor2")),
                       item));
    ASSERT_FALSE(item.isEmpty());
    QString label;
    ASSERT_TRUE(QueryMelString(QStringLiteral("menuItem -q -l \"%1\"").arg(MelLiteral(item)), label));
    EXPECT_EQ(label, QStringLiteral("Tolvane \"Editor\" 2"));
}

TEST_F(EmbeddedMelUiTest, ScriptEditorButtonIsFound)
{
    // The button's name is not fixed in the test. What proves that the right one was found is the
    // command it runs, which must be ScriptEditor.
    ASSERT_TRUE(HostHasCommands({"lsUI", "symbolButton"}));
    QString button;
    ASSERT_TRUE(QueryMelString(QStringLiteral("mwGetScriptEditorButtonName()"), button));
    ASSERT_FALSE(button.isEmpty());
    QString command;
    ASSERT_TRUE(QueryMelString(QStringLiteral("symbolButton -q -c \"%1\"").arg(MelLiteral(button)), command));
    EXPECT_EQ(command, QStringLiteral("ScriptEditor"));
}

} // namespace

// The parser module end to end through the plug-in's wrappers, in the stand-in's Python.
TEST_F(EmbeddedScriptsTest, ParserModuleAnswersCompletionAndSyntaxQuestions)
{
    const auto complete = [](const char* source, const char* object) {
        QStringList results;
        ParsePythonSource(1, QString::fromUtf8(source), QString::fromUtf8(object), results, true, {});
        return results;
    };
    EXPECT_TRUE(complete("import os\n__tolvane_lctr_mrrw__ = None\n", "os").contains(QStringLiteral("path")));

    // "width" appears only as an assignment to self inside __init__, and "grow" is the method that
    // the query stands in. Finding both shows that the members of self come from the whole class,
    // not just from the method around the query.
    const QStringList members = complete("class Box:\n"
                                         "    def __init__(self):\n"
                                         "        self.width = 1\n"
                                         "    def grow(self):\n"
                                         "        __tolvane_lctr_mrrw__ = None\n",
                                         "self");
    EXPECT_TRUE(members.contains(QStringLiteral("width")));
    EXPECT_TRUE(members.contains(QStringLiteral("grow")));

    QStringList check;
    PythonSyntaxCheck(QStringLiteral("x = 1\ndef f(:\n"), check);
    ASSERT_EQ(check.size(), 2);
    // The wording of the message depends on the Python release, so it only has to be there; the
    // line number is compared exactly.
    EXPECT_FALSE(check[0].isEmpty());
    EXPECT_EQ(check[1], QStringLiteral("2"));
}

// A completion query handed over with the number of the text before it and
// its unchanged start: the module takes that start as unchanged only while it
// keeps the text before it, not once it was released or loaded again; the
// names are those of a text never seen before. Only what follows that start
// reaches Python, and the whole text as well where the module asks for it.
TEST_F(EmbeddedScriptsTest, AHandoverCountsOnlyWhileTheModuleKeepsTheTextBeforeIt)
{
    // Wraps two functions of the parser class: one notes whether a handover was passed on, the
    // other the length of each source that reaches complete. Both still call the real function. A
    // load defines the class anew and drops the wrappers, so this has to be called after every
    // LoadEmbeddedScripts. The lambda returns nothing because ASSERT_TRUE can only be used in a
    // void function.
    const auto watch = [] {
        ASSERT_TRUE(MGlobal::executePythonCommand(
            "__te2_told = []\n"
            "__te2_kept_ends = TolvaneEditorParser.__dict__['_kept_ends'].__func__\n"
            "def __te2_watched(old_groups, source, handed=None):\n"
            "    __te2_told.append(handed is not None)\n"
            "    return __te2_kept_ends(old_groups, source, handed)\n"
            "TolvaneEditorParser._kept_ends = staticmethod(__te2_watched)\n"
            "__te2_lengths = []\n"
            "__te2_complete = TolvaneEditorParser.__dict__['complete']\n"
            "def __te2_complete_watched(document, source, *rest):\n"
            "    __te2_lengths.append(str(len(source)))\n"
            "    return __te2_complete.__get__(None, TolvaneEditorParser)(document, source, *rest)\n"
            "TolvaneEditorParser.complete = staticmethod(__te2_complete_watched)"));
    };
    // A handover is three numbers: that of this text, that of the text before it, and how many
    // characters at the start are unchanged. {2, 1, 3900} says that text 2 begins with the first
    // 3900 characters of text 1; {1, 0, 0} has nothing before it.
    const auto complete = [](qint64 document, const QString& text, const PythonSourceHandover& handover) {
        QStringList results;
        ParsePythonSource(document, text, QStringLiteral("os"), results, true, {}, -1, handover);
        return results;
    };
    QString text = QStringLiteral("import os\n");
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("value_%1 = os.path\n").arg(i);
    const QString marker = QStringLiteral("__tolvane_lctr_mrrw__ = None\n");
    const QString next = text + QStringLiteral("extra = 1\n") + marker;
    struct Case {
        const char* name;
        std::function<void()> between;
        bool told;
    } const cases[] = {
        {"kept", [] {}, true},
        {"released", [] { ReleasePythonSource(5); }, false},
        {"scripts loaded again",
         [&watch] {
             LoadEmbeddedScripts();
             watch();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadEmbeddedScripts();
        watch();
        complete(5, text + marker, {1, 0, 0});
        c.between();
        // Empties both lists so that they hold the second request alone.
        ASSERT_TRUE(MGlobal::executePythonCommand("__te2_told.clear()\n__te2_lengths.clear()"));
        const QStringList names = complete(5, next, {2, 1, text.size()});
        EXPECT_EQ(PythonInt(QStringLiteral("int(any(__te2_told))")), c.told ? 1 : 0);
        QStringList lengths;
        ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_lengths"), lengths));
        const QString tail = QString::number(next.size() - text.size());
        // If the text before is still kept, one call with 39 characters is enough. If not, the
        // module asks for the whole text and a second call follows, giving 39 and then 3939.
        EXPECT_EQ(lengths, c.told ? QStringList{tail} : QStringList({tail, QString::number(next.size())}));
        EXPECT_TRUE(names.contains(QStringLiteral("path")));
        // Document 6 has no earlier text and no handover, so it gives the names of a full parse to
        // compare with. It runs after the lists were read because it adds to them as well.
        EXPECT_EQ(names, complete(6, next, {}));
    }
    // An end longer than a quarter of the text goes whole at once.
    LoadEmbeddedScripts();
    watch();
    complete(5, text + marker, {1, 0, 0});
    ASSERT_TRUE(MGlobal::executePythonCommand("__te2_told.clear()\n__te2_lengths.clear()"));
    // The change comes after the first 100 characters, so 3839 of 3939 would have to be sent, well
    // over a quarter. The single length expected below is that of the whole text.
    const QString changedEarly = text.left(100) + QStringLiteral("early = 1\n") + text.mid(100) + marker;
    EXPECT_TRUE(complete(5, changedEarly, {2, 1, 100}).contains(QStringLiteral("path")));
    QStringList lengths;
    ASSERT_TRUE(QueryPythonStringList(QStringLiteral("__te2_lengths"), lengths));
    EXPECT_EQ(lengths, QStringList{QString::number(changedEarly.size())});
    // Sending the whole text does not cancel the handover: the module is still told which start is
    // unchanged.
    EXPECT_EQ(PythonInt(QStringLiteral("int(any(__te2_told))")), 1);
    // Loads the class once more to take the wrappers off it.
    LoadEmbeddedScripts();
}
