// The host bridge against the stand-in Maya: which call variant each function
// makes, with which flags and text, and what it does with Maya's answers.
#include <functional>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>

#include "plugin/bridge/BridgeGlobals.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "te2host/StandInTest.h"

using te2::mel::MelValue;
using te2host::Language;
using te2host::RecordedCall;

namespace {

// Keeps the order of recording and drops calls made in the other language, so a test can assert an
// exact count for the language it looks at. The result holds copies, so it stays usable after the
// recorder is cleared.
std::vector<RecordedCall> CallsIn(Language language)
{
    std::vector<RecordedCall> calls;
    for (const RecordedCall& call : te2host::RecordedCalls()) {
        if (call.language == language)
            calls.push_back(call);
    }
    return calls;
}

// Opens the file without text mode, so line endings reach the test as they are stored, which the
// CRLF help fixture depends on. A file that won't open fails the test but doesn't end it; the
// result is then an empty string.
QString ReadFixture(const char* name)
{
    QFile file(QStringLiteral(TE2_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

class HostBridgeTest : public te2host::StandInTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first; the recorders are cleared after it, so a test counts only
        // what it caused itself.
        StandInTest::SetUp();
        te2host::ClearRecordedCalls();
        te2host::ClearRecordedMessages();
    }
    void TearDown() override
    {
        // These are globals that outlive a test. A leftover version in PythonVersionCache, for
        // instance, would be returned without asking the host again and so decide the outcome of
        // the next test.
        MelCommands.clear();
        PythonVersionCache.clear();
        PylintPythonPath.clear();
        StandInTest::TearDown();
    }
};

// --- Execution ---------------------------------------------------------------

struct ExecuteMelCase {
    const char* code;
    bool onIdle;
    // The exact text that must arrive at Maya. It differs from code only where a lone variable is
    // wrapped in print.
    const char* sent;
    // Expected display flag: off for the wrapped variable, since its print already writes the
    // value, and on for everything else.
    bool echo;
};

TEST_F(HostBridgeTest, ExecuteMelChoosesVariantEchoUndoAndText)
{
    // Wrapping needs the whole text to be one variable name, underscores and digits included:
    // $my_Var2 is wrapped, while $a; with its semicolon and $a $b with two names are sent
    // unchanged and echoed. The wrapped and the plain form are each tried both immediately and on
    // idle, as the text must not depend on timing.
    const ExecuteMelCase cases[] = {
        {"$a", false, "print($a); print(\"\\n\")", false},
        {"$a", true, "print($a); print(\"\\n\")", false},
        {"$my_Var2", false, "print($my_Var2); print(\"\\n\")", false},
        {"$a;", false, "$a;", true},
        {"$a $b", false, "$a $b", true},
        {"print \"x\";", false, "print \"x\";", true},
        {"print \"x\";", true, "print \"x\";", true},
    };
    for (const ExecuteMelCase& c : cases) {
        SCOPED_TRACE(c.code);
        te2host::ClearRecordedCalls();
        ExecuteMel(QString::fromUtf8(c.code), c.onIdle);
        const std::vector<RecordedCall> calls = CallsIn(Language::Mel);
        // Fatal on purpose, because the lines below index the first call.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, c.sent);
        EXPECT_EQ(calls[0].onIdle, c.onIdle);
        EXPECT_EQ(calls[0].display, c.echo);
        // Only the immediate call takes an undo argument, and it is on.
        EXPECT_EQ(calls[0].undo, !c.onIdle);
        // Runs what an idle case left in the queue, so it can't spill over into the next case.
        te2host::DrainIdleQueue();
    }
}

TEST_F(HostBridgeTest, ExecuteMelOnIdleReturnsBeforeTheCodeRuns)
{
    // MEL globals are visible inside a procedure only after being declared there, so the value is
    // read through a small procedure that returns it.
    MGlobal::executeCommand("global int $te2Ran = 0;"
                            "global proc int te2Ran() { global int $te2Ran; return $te2Ran; }");
    ExecuteMel(QStringLiteral("global int $te2Ran; $te2Ran = 1;"), true);
    // Starts at -1, which neither outcome produces, so a result that was never written can't pass
    // for 0 or 1.
    int ran = -1;
    ASSERT_TRUE(MGlobal::executeCommand("te2Ran()", ran));
    // Still 0 although ExecuteMel has returned: the assignment is waiting as the single queue
    // entry and takes effect only when the queue is drained.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(te2host::IdleQueueLength(), 1);
    te2host::DrainIdleQueue();
    ASSERT_TRUE(MGlobal::executeCommand("te2Ran()", ran));
    EXPECT_EQ(ran, 1);
}

// Python text is passed on unchanged and echoed in both modes; only the undo flag follows onIdle,
// being on for the immediate call and off for the queued one.
TEST_F(HostBridgeTest, ExecutePythonCodeEchoesAndUndoesOnlyWhenImmediate)
{
    for (bool onIdle : {false, true}) {
        SCOPED_TRACE(onIdle);
        te2host::ClearRecordedCalls();
        ExecutePythonCode(QStringLiteral("x = 1"), onIdle);
        const std::vector<RecordedCall> calls = CallsIn(Language::Python);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, "x = 1");
        EXPECT_EQ(calls[0].onIdle, onIdle);
        EXPECT_TRUE(calls[0].display);
        EXPECT_EQ(calls[0].undo, !onIdle);
        te2host::DrainIdleQueue();
    }
}

TEST_F(HostBridgeTest, MessagesCarryThePrefix)
{
    // The %1 has to come out literally, so the message text must not be treated as a format
    // pattern when the prefix is joined to it.
    DisplayError(QStringLiteral("bad %1"));
    DisplayWarning("careful");
    DisplayInfo("note");
    const auto messages = te2host::RecordedMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].type, MCommandMessage::kError);
    EXPECT_EQ(messages[0].text, "[TolvaneEditor2] bad %1");
    EXPECT_EQ(messages[1].type, MCommandMessage::kWarning);
    EXPECT_EQ(messages[1].text, "[TolvaneEditor2] careful");
    EXPECT_EQ(messages[2].type, MCommandMessage::kInfo);
    EXPECT_EQ(messages[2].text, "[TolvaneEditor2] note");
}

// --- Typed queries -------------------------------------------------------------

TEST_F(HostBridgeTest, QueriesAnswerFromTheHost)
{
    EXPECT_EQ(GetHostVersion(), QStringLiteral("2026"));
    EXPECT_EQ(GetHostUserPrefDir(), QString::fromStdString(te2host::PrefsDir()));
    EXPECT_EQ(GetUserScriptDir(), QString::fromStdString(te2host::ScriptDir()));
    EXPECT_FALSE(IsBatchMode());
    // The same function has just answered false, so this also shows that batch mode is asked for
    // each time and not remembered.
    te2host::SetBatchMode(true);
    EXPECT_TRUE(IsBatchMode());
    // Goes over calls in both languages: a query must neither echo into the script editor nor
    // leave an undo step.
    for (const RecordedCall& call : te2host::RecordedCalls()) {
        EXPECT_FALSE(call.display) << call.code;
        EXPECT_FALSE(call.undo) << call.code;
    }
}

TEST_F(HostBridgeTest, WrongTypedOrFailedResultsLeaveOutputsUntouched)
{
    QString text = QStringLiteral("kept");
    // The command itself works but answers with an integer, so the string query reports failure
    // and leaves the caller's text alone.
    EXPECT_FALSE(QueryMelString(QStringLiteral("about -batch"), text));
    EXPECT_EQ(text, QStringLiteral("kept"));

    te2host::AddForcedFailure(Language::Mel, "about -version;", "no version");
    EXPECT_TRUE(GetHostVersion().isEmpty());

    // Only an integer answer counts as batch mode. The string "1" and the float 1.0 both look true
    // but are not converted, so the result stays false.
    te2host::AddCannedAnswer(Language::Mel, "about -batch", MelValue::FromString("1"));
    EXPECT_FALSE(IsBatchMode());
    te2host::AddCannedAnswer(Language::Mel, "about -batch", MelValue::FromFloat(1.0));
    EXPECT_FALSE(IsBatchMode());

    te2host::AddCannedAnswer(Language::Mel, "internalVar -userPrefDir", MelValue::FromInt(3));
    EXPECT_TRUE(GetHostUserPrefDir().isEmpty());

    // Lists behave differently from the string above: on failure the old entry is removed, so
    // callers get an empty list and not their previous contents.
    QStringList list{QStringLiteral("stale")};
    te2host::AddForcedFailure(Language::Python, "names()", "");
    EXPECT_FALSE(QueryPythonStringList(QStringLiteral("names()"), list));
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(HostBridgeTest, DpiScaleFollowsTheModeRule)
{
    struct Case {
        int mode;
        double value;
        // In modes 0 and 1 the value is returned as it is, while in mode 2 it is ignored: 1.5
        // gives 1.0.
        double expected;
    } const cases[] = {{0, 1.5, 1.5}, {1, 2.0, 2.0}, {2, 1.5, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        te2host::SetUiScale(c.mode, c.value);
        EXPECT_DOUBLE_EQ(QueryHostDpiScale(), c.expected);
    }

    te2host::SetUiScale(0, 1.5);
    te2host::ClearRecordedCalls();
    // The host is set to mode 0 with 1.5, but the canned answer says 2. The mode alone then
    // settles the result, and the recorded code shows that the value is not even asked for.
    te2host::AddCannedAnswer(Language::Mel, "mayaDpiSetting -q -m;", MelValue::FromInt(2));
    EXPECT_DOUBLE_EQ(QueryHostDpiScale(), 1.0);
    EXPECT_EQ(te2host::RecordedCode(Language::Mel), std::vector<std::string>{"mayaDpiSetting -q -m;"});

    te2host::AddForcedFailure(Language::Mel, "mayaDpiSetting -q -m;", "");
    EXPECT_DOUBLE_EQ(QueryHostDpiScale(), 1.0);

    te2host::ClearCannedAnswers();
    // With mode 0 the value query is reached, and its failure gives the neutral 1.0 instead of the
    // 1.5 set above. A value of the wrong type, the string "1.5" below, ends the same way.
    te2host::AddForcedFailure(Language::Mel, "mayaDpiSetting -q -rsv;", "");
    EXPECT_DOUBLE_EQ(QueryHostDpiScale(), 1.0);

    te2host::ClearCannedAnswers();
    te2host::AddCannedAnswer(Language::Mel, "mayaDpiSetting -q -rsv;", MelValue::FromString("1.5"));
    EXPECT_DOUBLE_EQ(QueryHostDpiScale(), 1.0);
}

TEST_F(HostBridgeTest, PythonVersionIsCachedOnlyOnceItAnswers)
{
    const char* query = "TolvaneEditorHelpers.python_version()";
    te2host::AddForcedFailure(Language::Python, query, "");
    EXPECT_TRUE(GetPythonVersion().isEmpty());
    EXPECT_TRUE(GetPythonVersion().isEmpty());
    // Two calls made two queries, so an empty answer was not cached. Otherwise one early failure
    // would hide the version for the rest of the session.
    EXPECT_EQ(te2host::RecordedCode(Language::Python).size(), 2u);

    te2host::AddCannedAnswer(Language::Python, query, MelValue::FromString("3.11.2"));
    EXPECT_EQ(GetPythonVersion(), QStringLiteral("3.11.2"));
    te2host::ClearCannedAnswers();
    // The host would now fail, so the version that still comes back can only be the cached one.
    te2host::AddForcedFailure(Language::Python, query, "");
    EXPECT_EQ(GetPythonVersion(), QStringLiteral("3.11.2"));
}

// --- Option variables and toggles --------------------------------------------

TEST_F(HostBridgeTest, SettersQueueTheirMelAndStoreAtOnce)
{
    struct Toggle {
        void (*set)(bool);
        bool (*get)();
        const char* mel;
        const char* optionVar;
    } const toggles[] = {
        {SetEchoAllEnabled, IsEchoAllEnabled, "commandEcho -state ", "echoAllLines"},
        {SetLineNumbersInErrorsEnabled, IsLineNumbersInErrorsEnabled, "commandEcho -lineNumbers ",
         "showLineNumbersIsOn"},
        {SetShowStackTraceEnabled, IsShowStackTraceEnabled, "stackTrace -state ", "stackTraceIsOn"},
    };
    for (const Toggle& t : toggles) {
        // On comes before off, so the second pass has to overwrite a stored 1 and can't succeed
        // merely because the variable was never set.
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(t.mel) + (on ? "1" : "0"));
            te2host::ClearRecordedCalls();
            t.set(on);
            const std::vector<RecordedCall> calls = CallsIn(Language::Mel);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].code, std::string(t.mel) + (on ? "1" : "0"));
            EXPECT_TRUE(calls[0].onIdle);
            EXPECT_FALSE(calls[0].display);
            // Checked while the MEL is still queued: the option variable and the getter must
            // already show the new state before the idle queue runs.
            EXPECT_EQ(MGlobal::optionVarIntValue(t.optionVar), on ? 1 : 0);
            EXPECT_EQ(t.get(), on);
            te2host::DrainIdleQueue();
        }
    }

    te2host::ClearRecordedCalls();
    // Checked apart from the table because only its command is examined here, with no getter or
    // option variable.
    SetSuppressStackWindow(false);
    const std::vector<RecordedCall> calls = CallsIn(Language::Mel);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, "scriptEditorInfo -ssw 0");
    EXPECT_TRUE(calls[0].onIdle);
}

// --- Help ----------------------------------------------------------------------

TEST_F(HostBridgeTest, CommandHelpOpensThePageOrReportsAnUnknownCommand)
{
    MelCommands = QStringList{QStringLiteral("polyCube")};
    ShowCommandHelp(QStringLiteral("polyCube"), false);
    ShowCommandHelp(QStringLiteral("polyCube"), true);
    // An empty name is not in MelCommands, yet it is accepted and leads to the index page of the
    // chosen language.
    ShowCommandHelp(QString(), false);
    ShowCommandHelp(QString(), true);
    EXPECT_EQ(te2host::RecordedCode(Language::Mel),
              (std::vector<std::string>{
                  "showHelp -docs \"Commands/polyCube.html\"", "showHelp -docs \"CommandsPython/polyCube.html\"",
                  "showHelp -docs \"Commands/index.html\"", "showHelp -docs \"CommandsPython/index.html\""}));

    te2host::ClearRecordedCalls();
    // The lookup is case-sensitive: polyCube is known, PolyCube is not, so no help command is sent
    // and an error text appears instead.
    ShowCommandHelp(QStringLiteral("PolyCube"), false);
    EXPECT_TRUE(te2host::RecordedCode(Language::Mel).empty());
    const auto messages = te2host::RecordedMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "[TolvaneEditor2] Command not found: PolyCube");
}

TEST_F(HostBridgeTest, CommandFlagsComeInTriplesFromTheHelpText)
{
    MelCommands = QStringList{QStringLiteral("polyCube"), QStringLiteral("ls"), QStringLiteral("twice")};
    // The fixture has CRLF line ends; a carriage return left on a line would show up in the last
    // field of a triple, such as "Length".
    te2host::AddCannedAnswer(Language::Mel, "mwGetCommandHelp(\"polyCube\")",
                             MelValue::FromString(ReadFixture("help_polyCube_crlf.txt").toStdString()));
    te2host::AddCannedAnswer(Language::Mel, "mwGetCommandHelp(\"ls\")",
                             MelValue::FromString(ReadFixture("help_no_flags.txt").toStdString()));
    // Two "Flags:" headings make the text ambiguous, and the result is no flags at all rather than
    // those of one section.
    te2host::AddCannedAnswer(Language::Mel, "mwGetCommandHelp(\"twice\")",
                             MelValue::FromString("Synopsis: twice\nFlags:\n-a\nFlags:\n-b\n"));

    // Each flag takes three entries: short name, long name and argument type. A flag without an
    // argument still gets an empty third entry, as in "-e", "-edit", "", because readers step
    // through the list by three.
    const QStringList expected{"-e",  "-edit", "",       "-q", "-query", "",
                               "-ax", "-axis", "Length", "-n", "-name",  "String"};
    EXPECT_EQ(GetCommandFlags(QStringLiteral("polyCube")), expected);
    EXPECT_TRUE(GetCommandFlags(QStringLiteral("ls")).isEmpty());
    EXPECT_TRUE(GetCommandFlags(QStringLiteral("twice")).isEmpty());

    te2host::ClearRecordedCalls();
    EXPECT_TRUE(GetCommandFlags(QString()).isEmpty());
    EXPECT_TRUE(GetCommandFlags(QStringLiteral("PolyCube")).isEmpty());
    // Neither the empty name nor the wrongly cased one may reach the host; both are turned away by
    // the MelCommands lookup.
    EXPECT_TRUE(te2host::RecordedCalls().empty());
}

TEST_F(HostBridgeTest, CommandFlagsOfARealCommand)
{
    // No answers are canned in this test, so the help text comes from running the real query after
    // the scripts are loaded.
    LoadEmbeddedScripts();
    MelCommands = QStringList{QStringLiteral("about"), QStringLiteral("print")};
    const QStringList flags = GetCommandFlags(QStringLiteral("about"));
    ASSERT_FALSE(flags.isEmpty());
    EXPECT_EQ(flags.size() % 3, 0);
    EXPECT_TRUE(flags.contains(QStringLiteral("-batch")));

    // A command without help gives no flags, and the query says nothing.
    te2host::ClearRecordedMessages();
    EXPECT_TRUE(GetCommandFlags(QStringLiteral("print")).isEmpty());
    for (const auto& message : te2host::RecordedMessages())
        EXPECT_NE(message.type, MCommandMessage::kError) << message.text;
}

TEST_F(HostBridgeTest, HostHelpTopicStaysOneArgument)
{
    ShowHostHelp(QStringLiteral("DocsMelCommands"));
    // A topic that would end the command and run another.
    const QString hostile = QStringLiteral("x; print \"te2 ran\\n\"; \\ %1\r\n");
    ShowHostHelp(hostile);
    // The whole topic, with its quotes, backslash, placeholder and line end, must arrive as one
    // string. Had a quote closed the literal early, the print would have run and left "te2 ran"
    // among the messages.
    EXPECT_EQ(te2host::HelpRequests(), (std::vector<std::string>{"DocsMelCommands", hostile.toStdString()}));
    for (const auto& message : te2host::RecordedMessages())
        EXPECT_EQ(message.text.find("te2 ran"), std::string::npos) << message.text;
}

TEST_F(HostBridgeTest, TextMelCannotCarryIsRefusedWithAMessage)
{
    // The explicit length keeps the NUL and the b behind it; without it the conversion would stop
    // at the NUL and give just "a".
    const QString nul = QString::fromUtf8("a\0b", 3);
    // The NUL is tried in each text argument separately: help topic, shelf label and shelf code.
    const std::function<void()> calls[] = {
        [&] { ShowHostHelp(nul); },
        [&] { CreateShelfButton(nul, QStringLiteral("print 1;"), false); },
        [&] {
            CreateShelfButton(QStringLiteral("label"), QStringLiteral("print \"") + nul + QStringLiteral("\";"), false);
        },
    };
    for (const auto& call : calls) {
        te2host::ClearRecordedCalls();
        te2host::ClearRecordedMessages();
        call();
        // Zero drained entries rule out a queued call and the empty record an immediate one, so
        // the refusal happens before anything is sent.
        EXPECT_EQ(te2host::DrainIdleQueue(), 0);
        EXPECT_TRUE(te2host::RecordedCalls().empty());
        const auto messages = te2host::RecordedMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].type, MCommandMessage::kError);
        EXPECT_EQ(messages[0].text, "[TolvaneEditor2] Text holding a NUL character cannot be passed to MEL; the "
                                    "command was not run.");
    }
    EXPECT_TRUE(te2host::HelpRequests().empty());
}

// --- Shelf ---------------------------------------------------------------------

TEST_F(HostBridgeTest, ShelfButtonReceivesLabelAndCodeExactly)
{
    // Stands in for Maya's procedure: keeps what it was given.
    MGlobal::executeCommand(
        "global string $te2ShelfArgs[];"
        "global proc scriptToShelf(string $label, string $code, int $python)"
        "{ global string $te2ShelfArgs[]; $te2ShelfArgs = {$label, $code, (\"\" + $python)}; }"
        "global proc string te2ShelfArg(int $i) { global string $te2ShelfArgs[]; return $te2ShelfArgs[$i]; }");

    // The trailing backslash would escape the closing quote of the MEL literal if it were not
    // escaped itself.
    const QString label = QStringLiteral("say \"hi\" %1 \\");
    // Mixes CRLF, a lone carriage return, a paragraph separator and quotes. The %1 and %2 matter
    // as well: filling a template one argument after another would replace placeholders that came
    // in with the label or code.
    const QString code =
        QStringLiteral("print(\"a\\\\b\")\r\nx = '%1'") + QChar(0x2029) + QStringLiteral("y = \"%2\"\r");
    for (bool python : {true, false}) {
        SCOPED_TRACE(python);
        te2host::ClearRecordedCalls();
        CreateShelfButton(label, code, python);
        const std::vector<RecordedCall> calls = CallsIn(Language::Mel);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0].onIdle);
        EXPECT_FALSE(calls[0].display);
        EXPECT_EQ(te2host::DrainIdleQueue(), 1);

        // Reads back what the procedure received, so the check covers the value after MEL has
        // parsed it and not the escaped text. The flag was stored in a string array, hence "1" and
        // "0".
        QString got;
        ASSERT_TRUE(QueryMelString(QStringLiteral("te2ShelfArg(0)"), got));
        EXPECT_EQ(got, label);
        ASSERT_TRUE(QueryMelString(QStringLiteral("te2ShelfArg(1)"), got));
        EXPECT_EQ(got, code);
        ASSERT_TRUE(QueryMelString(QStringLiteral("te2ShelfArg(2)"), got));
        EXPECT_EQ(got, python ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// --- Pylint path ---------------------------------------------------------------

TEST_F(HostBridgeTest, PylintPathPutsTheSettingFirstWithThePlatformSeparator)
{
    const QString sep = QDir::listSeparator();
    const std::string hostPath = QStringLiteral("/maya/a%1/maya/b").arg(sep).toStdString();
    te2host::AddCannedAnswer(Language::Python, "TolvaneEditorHelpers.get_python_path_str()",
                             MelValue::FromString(hostPath));

    // With a colon as separator this gives /extra:/maya/a:/maya/b, three entries with the setting
    // in front.
    UpdatePylintPythonPath(QStringLiteral("/extra"));
    EXPECT_EQ(PylintPythonPath, QStringLiteral("/extra%1/maya/a%1/maya/b").arg(sep));
    EXPECT_EQ(PylintPythonPath.split(sep).size(), 3);

    // An empty setting adds no separator either, since a leading one would create a blank path
    // entry.
    UpdatePylintPythonPath(QString());
    EXPECT_EQ(PylintPythonPath, QString::fromStdString(hostPath));

    te2host::ClearCannedAnswers();
    te2host::AddForcedFailure(Language::Python, "TolvaneEditorHelpers.get_python_path_str()", "");
    // When the host can't give its path, the earlier value stays whole and /other is not added to
    // it.
    UpdatePylintPythonPath(QStringLiteral("/other"));
    EXPECT_EQ(PylintPythonPath, QString::fromStdString(hostPath));
}

// --- Reveal --------------------------------------------------------------------

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt calls this through the meta-object system by the name given to setUrlHandler, so it must
    // remain a slot named "open" that takes a QUrl.
    void open(const QUrl& url) { urls.append(url); }
};

TEST_F(HostBridgeTest, RevealFallsBackToTheDesktopUrlHandler)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("script.mel"));
    // Creates an empty file, since the path given to RevealInExplorer should exist; the temporary
    // QFile closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);

    // No system file browser on the search path.
    const QByteArray savedPath = qgetenv("PATH");
    // The search path now holds just the temporary folder, whose only entry is script.mel, so no
    // file browser can be started from it.
    qputenv("PATH", dir.path().toLocal8Bit());
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    RevealInExplorer(QString());
    RevealInExplorer(file);
    RevealInExplorer(dir.path());

    // Undone before the assertions: a failed ASSERT returns at once and would leave the changed
    // PATH and a handler pointing to a destroyed catcher for later tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    qputenv("PATH", savedPath);
    // Three calls but two URLs, because the empty path opens nothing. The file is shown by opening
    // its folder, and the folder by opening itself, so both URLs are equal.
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(dir.path()));
    EXPECT_EQ(catcher.urls[1], QUrl::fromLocalFile(dir.path()));
}

} // namespace

#include "HostBridgeTest.moc"
