// MEL invocations through MGlobal::executeCommand: status, typed result and
// the messages they report, for the built-ins and for a command with a syntax.
#include <cstdlib>

#include <QFile>

#include <maya/MArgDatabase.h>
#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>

#include "HostTestSupport.h"
#include "te2host/Commands.h"

namespace te2host::test {
namespace {

// Runs MEL text through MGlobal::executeCommand and compares status, typed result and reported
// messages with fixed expectations. The main table sends each row through the MCommandResult
// overload, ResultAsText turns whatever type came back into text, and TakeMessages() drains the
// reports so that the next row starts with none. The fixture registers te2Flags before each test;
// it answers the flags it parsed, so parsing shows up in a plain string. Later tests change host
// settings, install canned answers or restart the host on the same preferences folder.
struct MelCase {
    const char* code;
    bool ok;
    // Compared only when ok is true; the failing rows name kInvalid, but the loop does not check
    // it.
    MCommandResult::Type type;
    const char* result; // the result as text; nullptr: not checked
    // The complete list in order, so an empty one means that the command must report nothing.
    Messages messages;
};

// Flattens a result so that one text column serves every type. Doubles go through std::to_string
// and get six decimals, so 1.0 becomes "1.000000". Types without a case here give "<invalid>",
// which no row expects.
std::string ResultAsText(const MCommandResult& r)
{
    switch (r.resultType()) {
    case MCommandResult::kInt: {
        int i = 0;
        r.getResult(i);
        return std::to_string(i);
    }
    case MCommandResult::kDouble: {
        double d = 0.0;
        r.getResult(d);
        return std::to_string(d);
    }
    case MCommandResult::kString:
        return r.stringResult().asChar();
    case MCommandResult::kStringArray: {
        std::string s;
        MStringArray a;
        r.getResult(a);
        // The comma goes before every element but the first: x and y give "x,y", and an empty
        // array gives an empty string.
        for (unsigned int i = 0; i < a.length(); ++i)
            s += (i ? "," : "") + std::string(a[i].asChar());
        return s;
    }
    default:
        return "<invalid>";
    }
}

// A command with every kind of flag, answering what it parsed.
void RegisterFlagsCommand()
{
    // The first function builds the syntax; the second answers from arguments already parsed
    // against it.
    RegisterCommand(
        "te2Flags",
        [] {
            MSyntax s;
            s.addFlag("-b", "-boolean", MSyntax::kBoolean);
            s.addFlag("-s", "-string", MSyntax::kString);
            s.addFlag("-i", "-int", MSyntax::kLong);
            s.addFlag("-d", "-double", MSyntax::kDouble);
            // -n takes no argument, so its presence is all there is to read; the handler asks
            // isFlagSet for it.
            s.addFlag("-n", "-none");
            s.enableQuery(true);
            s.enableEdit(true);
            // Zero to two strings may accompany the flags: "objA objB" passes, while "a b c" fails
            // with "Too many objects or values."
            s.setObjectType(MSyntax::kStringObjects, 0, 2);
            return s;
        },
        [](const MArgDatabase& db) {
            // The mode comes first in every answer: q, e, or - when neither flag was given, as in
            // "- b=1".
            MString out = db.isQuery() ? "q" : db.isEdit() ? "e" : "-";
            bool b = false;
            int i = 0;
            double d = 0;
            MString s;
            // The returned status is true only when a value was read, so a flag that was not given
            // adds nothing. In a query -b carries no value, which is why "te2Flags -q -b" answers
            // just "q".
            if (db.getFlagArgument("-b", 0, b))
                out += MString(" b=") + (b ? "1" : "0");
            if (db.getFlagArgument("-s", 0, s))
                out += MString(" s=") + s;
            // The argument 2.9 comes out as 2: the fraction is dropped, not rounded to 3.
            if (db.getFlagArgument("-i", 0, i))
                out += MString(" i=") + MString(std::to_string(i).c_str());
            if (db.getFlagArgument("-d", 0, d))
                out += MString(" d=") + MString(std::to_string(d).c_str());
            // Either name finds the flag: the table sets it as -n and this asks for -none.
            if (db.isFlagSet("-none"))
                out += " n";
            MStringArray objects;
            db.getObjects(objects);
            for (unsigned int k = 0; k < objects.length(); ++k)
                out += MString(" o=") + objects[k];
            // setResult is static and acts on the running command, so the handler needs no command
            // object.
            MPxCommand::setResult(out);
            return MStatus(MStatus::kSuccess);
        });
}

class MelInvocationTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        RegisterFlagsCommand();
        // The last argument lets setenv overwrite, so a value already in the environment cannot
        // change what the getenv row reads.
        setenv("TE2_HOST_TEST_VAR", "from the environment", 1);
    }
};

TEST_F(MelInvocationTest, InvocationsGiveStatusResultAndMessages)
{
    using C = MCommandResult;
    const int E = MCommandMessage::kError;
    // The rows run in order in one host and their option variables stay set. A row that reads a
    // stored variable back therefore sets it in the same script, under a name no other row uses.
    // te2Missing is set by no row, and asking for it must give the int 0, not an error.
    const MelCase cases[] = {
        {"about -version", true, C::kString, "2026", {}},
        {"about -v;", true, C::kString, "2026", {}},
        {"about -batch", true, C::kInt, "0", {}},
        {"about -apiVersion", true, C::kInt, "20260300", {}},
        {"about -foo", false, C::kInvalid, nullptr, {{E, "line 1: Invalid flag: -foo"}}},
        {"noSuchCommand -x 1", false, C::kInvalid, nullptr, {{E, "line 1: Cannot find procedure \"noSuchCommand\"."}}},
        {"getenv \"TE2_HOST_TEST_VAR\"", true, C::kString, "from the environment", {}},
        {"getenv", false, C::kInvalid, nullptr, {{E, "line 1: Wrong number of arguments on call to getenv."}}},
        {"optionVar -iv te2Number 7; optionVar -q te2Number", true, C::kInt, "7", {}},
        {"optionVar -sv te2Text \"a b\"; optionVar -q te2Text", true, C::kString, "a b", {}},
        {"optionVar -q te2Missing", true, C::kInt, "0", {}},
        {"optionVar -ex te2Missing", true, C::kInt, "0", {}},
        {"optionVar -sva te2List x -sva te2List y; optionVar -q te2List", true, C::kStringArray, "x,y", {}},
        {"optionVar -iv", false, C::kInvalid, nullptr, {{E, "line 1: Flag '-iv' must be passed a string argument."}}},
        {"optionVar -bogus", false, C::kInvalid, nullptr, {{E, "line 1: Invalid flag: -bogus"}}},
        {"mayaDpiSetting -q -m;", true, C::kInt, "0", {}},
        {"mayaDpiSetting -q -rsv;", true, C::kDouble, "1.000000", {}},
        {"commandEcho -q -state", true, C::kInt, "0", {}},
        {"stackTrace -state on; stackTrace -q -state", true, C::kInt, "1", {}},
        {"scriptEditorInfo -ssw 1; scriptEditorInfo -q -ssw", true, C::kInt, "1", {}},
        {"te2Flags -b on -s \"two words\" -i 3 -d 0.5 -n", true, C::kString, "- b=1 s=two words i=3 d=0.500000 n", {}},
        {"te2Flags -boolean off -string 12", true, C::kString, "- b=0 s=12", {}},
        {"te2Flags -e -b yes objA objB", true, C::kString, "e b=1 o=objA o=objB", {}},
        {"te2Flags -q -b", true, C::kString, "q", {}},
        {"te2Flags -i 2.9", true, C::kString, "- i=2", {}},
        {"te2Flags -b maybe",
         false,
         C::kInvalid,
         nullptr,
         {{E, "line 1: Flag '-b' must be passed a boolean argument."}}},
        {"te2Flags -s", false, C::kInvalid, nullptr, {{E, "line 1: Flag '-s' must be passed a string argument."}}},
        {"te2Flags -i many",
         false,
         C::kInvalid,
         nullptr,
         {{E, "line 1: Flag '-i' must be passed a integer argument."}}},
        {"te2Flags a b c", false, C::kInvalid, nullptr, {{E, "line 1: Too many objects or values."}}},
        {"te2Flags -zz", false, C::kInvalid, nullptr, {{E, "line 1: Invalid flag: -zz"}}},
    };
    for (const MelCase& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh result for each row, so a value left from an earlier one cannot pass as this
        // row's.
        MCommandResult result;
        const MStatus status = MGlobal::executeCommand(c.code, result);
        EXPECT_EQ(static_cast<bool>(status), c.ok);
        if (c.ok) {
            EXPECT_EQ(result.resultType(), c.type);
        }
        if (c.result) {
            EXPECT_EQ(ResultAsText(result), c.result);
        }
        // Taken for successful rows too: it shows that they reported nothing and empties the list
        // for the next row.
        EXPECT_EQ(TakeMessages(), c.messages);
    }
}

// Each word is appended to the command text, giving for example "te2Flags -b yes", and read back
// as "- b=1" or "- b=0".
TEST_F(MelInvocationTest, BooleanWordsOfFlagArguments)
{
    const std::pair<const char*, bool> words[] = {{"true", true}, {"false", false}, {"on", true}, {"off", false},
                                                  {"yes", true},  {"no", false},    {"1", true},  {"0", false}};
    for (const auto& [word, value] : words) {
        SCOPED_TRACE(word);
        MString result;
        ASSERT_TRUE(MGlobal::executeCommand(MString("te2Flags -b ") + word, result));
        EXPECT_EQ(result, value ? "- b=1" : "- b=0");
    }
}

// The typed overloads do not convert: the string "2026" is refused as an int although it reads
// like a number. The outputs start as 5 and "kept", so a write by a failed call would show.
TEST_F(MelInvocationTest, TypedOverloadsFailOnAnotherResultType)
{
    int number = 5;
    EXPECT_FALSE(MGlobal::executeCommand("about -version", number));
    EXPECT_EQ(number, 5);
    MString text = "kept";
    EXPECT_FALSE(MGlobal::executeCommand("about -batch", text));
    EXPECT_EQ(text, "kept");
    double scale = 0;
    EXPECT_TRUE(MGlobal::executeCommand("mayaDpiSetting -q -rsv", scale));
    EXPECT_DOUBLE_EQ(scale, 1.0);
    MStringArray names;
    // A script's result is that of its last statement, here the query. A single -sva already makes
    // an array, not a plain string.
    EXPECT_TRUE(MGlobal::executeCommand("optionVar -sva te2Arr a; optionVar -q te2Arr", names));
    ASSERT_EQ(names.length(), 1u);
    EXPECT_EQ(names[0], "a");
}

TEST_F(MelInvocationTest, HostSettingsAreSettableAndAnswered)
{
    // These three values replace the defaults that the table above expects: 2026, 0 and 1.000000.
    SetVersion("2026.1");
    SetBatchMode(true);
    SetUiScale(1, 1.5);
    MString version;
    int batch = 0;
    double scale = 0;
    ASSERT_TRUE(MGlobal::executeCommand("about -version", version));
    ASSERT_TRUE(MGlobal::executeCommand("about -batch", batch));
    ASSERT_TRUE(MGlobal::executeCommand("mayaDpiSetting -q -rsv", scale));
    EXPECT_EQ(version, "2026.1");
    EXPECT_EQ(batch, 1);
    EXPECT_DOUBLE_EQ(scale, 1.5);
    EXPECT_EQ(MGlobal::mayaState(), MGlobal::kBatch);

    MString prefs;
    MString scripts;
    ASSERT_TRUE(MGlobal::executeCommand("internalVar -userPrefDir", prefs));
    ASSERT_TRUE(MGlobal::executeCommand("internalVar -userScriptDir", scripts));
    EXPECT_EQ(prefs.asChar(), PrefsDir());
    // The trailing slash matters: the next line and the broken-file test append names directly to
    // PrefsDir().
    EXPECT_EQ(std::string(prefs.asChar()).back(), '/');
    EXPECT_EQ(scripts.asChar(), PrefsDir() + "scripts/");
}

TEST_F(MelInvocationTest, HelpListsTheFlagsOfACommand)
{
    MString help;
    ASSERT_TRUE(MGlobal::executeCommand("help -so te2Flags", help));
    const std::string text = help.asChar();
    EXPECT_NE(text.find("Synopsis: te2Flags [flags] [String...]"), std::string::npos);
    EXPECT_NE(text.find("\nFlags:\n"), std::string::npos);
    EXPECT_NE(text.find("   -b -boolean          on|off\n"), std::string::npos) << text;
    EXPECT_NE(text.find("   -n -none\n"), std::string::npos);
    // The syntax never adds -q itself; enableQuery(true) brought it into the list.
    EXPECT_NE(text.find("   -q -query\n"), std::string::npos);
    EXPECT_FALSE(MGlobal::executeCommand("help -so noSuchCommand", help));
}

TEST_F(MelInvocationTest, ShowHelpAndSourcedFilesAreRecorded)
{
    EXPECT_TRUE(MGlobal::executeCommand("showHelp -docs \"Commands/index.html\""));
    ASSERT_EQ(HelpRequests().size(), 1u);
    // The quotes are gone: the record holds the parsed arguments, joined by a space.
    EXPECT_EQ(HelpRequests()[0], "-docs Commands/index.html");

    EXPECT_FALSE(MGlobal::sourceFile("/nonexistent/te2.mel"));
    const auto code = RecordedCode(Language::Mel);
    ASSERT_FALSE(code.empty());
    // The call is recorded as the equivalent MEL statement even though the file cannot be read.
    EXPECT_EQ(code.back(), "source \"/nonexistent/te2.mel\"");
    const Messages messages = TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().first, MCommandMessage::kError);
}

TEST_F(MelInvocationTest, CannedAnswersAndForcedFailuresReplaceTheRun)
{
    AddCannedAnswer(Language::Mel, "about -version", te2::mel::MelValue::FromString("2030"));
    // The pattern covers te2Flags with any arguments, so "te2Flags -n" fails here although the
    // table shows -n accepted.
    AddForcedFailure(Language::Mel, "te2Flags .*", "forced", true);
    MString version;
    ASSERT_TRUE(MGlobal::executeCommand("about -version", version));
    EXPECT_EQ(version, "2030");
    EXPECT_FALSE(MGlobal::executeCommand("te2Flags -n"));
    EXPECT_EQ(TakeMessages(), (Messages{{MCommandMessage::kError, "forced"}}));
    ClearCannedAnswers();
    ASSERT_TRUE(MGlobal::executeCommand("about -version", version));
    EXPECT_EQ(version, "2026");

    const std::vector<RecordedCall> calls = RecordedCalls();
    // Two about calls and one te2Flags: calls that were answered or failed by a replacement are
    // recorded like the real one.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].code, "te2Flags -n");
    EXPECT_TRUE(calls[1].mainThread);
    EXPECT_FALSE(calls[1].display);
}

TEST_F(MelInvocationTest, OptionVarsPersistInThePrefsFolder)
{
    // Read before Stop(), because the second start must use the same folder.
    const std::string prefs = PrefsDir();
    ASSERT_TRUE(MGlobal::setOptionVarValue("te2Kept", 3));
    ASSERT_TRUE(MGlobal::setOptionVarValue("te2KeptText", MString("text")));
    Stop();
    StandInOptions options;
    options.prefsDir = prefs;
    Start(options);
    bool exists = false;
    EXPECT_EQ(MGlobal::optionVarIntValue("te2Kept", &exists), 3);
    EXPECT_TRUE(exists);
    EXPECT_EQ(MGlobal::optionVarStringValue("te2KeptText"), "text");
    // A missing variable also reads as 0; only the exists flag tells it from a stored 0.
    EXPECT_EQ(MGlobal::optionVarIntValue("te2Never", &exists), 0);
    EXPECT_FALSE(exists);
}

TEST_F(MelInvocationTest, ABrokenOptionVarsFileIsReportedAndKept)
{
    const std::string prefs = PrefsDir();
    Stop();
    const std::string path = prefs + "optionVars.json";
    {
        // The inner block ends the QFile's life, which closes it, so the text is on disk before
        // Start reads the folder.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
    }
    StandInOptions options;
    options.prefsDir = prefs;
    Start(options);
    const Messages messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Message{MCommandMessage::kWarning,
                                    "Ignoring broken option variables file (kept as " + path + ".broken): " + path}));
    EXPECT_FALSE(MGlobal::optionVarExists("anything"));
    QFile kept(QString::fromStdString(path + ".broken"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The unreadable bytes must survive under the new name, so that the settings in them are not
    // lost.
    EXPECT_EQ(kept.readAll(), "{ not json");
}

} // namespace
} // namespace te2host::test
