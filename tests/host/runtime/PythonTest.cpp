// Python through MGlobal::executePythonCommand: one namespace, statements and
// expressions, conversions and their failures, output and exceptions, and the
// stand-in's maya package.
#include <cstdio>

#include <maya/MGlobal.h>
#include <maya/MIntArray.h>

#include "HostTestSupport.h"

namespace te2host::test {
namespace {

using PythonTest = HostTest;

// Names defined by one call are there for the next: the function from the second call doubles the
// 42 from the first, giving 84.
TEST_F(PythonTest, StatementsShareOneMainNamespace)
{
    ASSERT_TRUE(MGlobal::executePythonCommand("te2_value = 40 + 2"));
    ASSERT_TRUE(MGlobal::executePythonCommand("def te2_twice(x):\n    return 2 * x\n"));
    int value = 0;
    ASSERT_TRUE(MGlobal::executePythonCommand("te2_twice(te2_value)", value));
    EXPECT_EQ(value, 84);
    MString name;
    ASSERT_TRUE(MGlobal::executePythonCommand("__name__", name));
    EXPECT_EQ(name, "__main__");
}

TEST_F(PythonTest, ExpressionsConvertToTheRequestedType)
{
    MString text;
    EXPECT_TRUE(MGlobal::executePythonCommand("'a' + 'b'", text));
    EXPECT_EQ(text, "ab");
    MString unicode;
    EXPECT_TRUE(MGlobal::executePythonCommand("'\\u00e9t\\u00e9'", unicode));
    EXPECT_EQ(unicode, "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(unicode.numChars(), 3u);
    // As in Maya, length() counts characters; only asUTF8(int&) gives bytes.
    EXPECT_EQ(unicode.length(), 3u);
    int bytes = 0;
    EXPECT_STREQ(unicode.asUTF8(bytes), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(bytes, 5);

    MStringArray list;
    EXPECT_TRUE(MGlobal::executePythonCommand("['x', 'y']", list));
    ASSERT_EQ(list.length(), 2u);
    EXPECT_EQ(list[1], "y");
    // A tuple converts like a list. The array is reused on purpose: its length goes from 2 to 1 to
    // 0, so each result replaces the old content instead of adding to it.
    EXPECT_TRUE(MGlobal::executePythonCommand("('only',)", list));
    ASSERT_EQ(list.length(), 1u);
    EXPECT_TRUE(MGlobal::executePythonCommand("[]", list));
    EXPECT_EQ(list.length(), 0u);

    int number = 0;
    // In Python bool is a subclass of int, so True is accepted as 1.
    EXPECT_TRUE(MGlobal::executePythonCommand("True", number));
    EXPECT_EQ(number, 1);
    EXPECT_TRUE(MGlobal::executePythonCommand("-7", number));
    EXPECT_EQ(number, -7);

    double real = 0;
    EXPECT_TRUE(MGlobal::executePythonCommand("2.5", real));
    EXPECT_DOUBLE_EQ(real, 2.5);

    MIntArray ints;
    EXPECT_TRUE(MGlobal::executePythonCommand("[1, 2, 3]", ints));
    EXPECT_EQ(ints.length(), 3u);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PythonTest, ConversionsFailOnAnotherTypeAndLeaveTheOutputAlone)
{
    struct Case {
        const char* code;
        const char* error;
    };
    // No case converts to 11, so a changed output would show. Note that 1.5 is refused and not cut
    // to 1.
    int number = 11;
    const Case intCases[] = {{"'text'", "The Python result of type 'str' is not an int."},
                             {"1.5", "The Python result of type 'float' is not an int."},
                             {"None", "The Python result of type 'NoneType' is not an int."}};
    for (const Case& c : intCases) {
        SCOPED_TRACE(c.code);
        EXPECT_FALSE(MGlobal::executePythonCommand(c.code, number));
        EXPECT_EQ(number, 11);
        EXPECT_EQ(TakeMessages(), (Messages{{MCommandMessage::kError, c.error}}));
    }
    MString text = "kept";
    EXPECT_FALSE(MGlobal::executePythonCommand("42", text));
    EXPECT_EQ(text, "kept");
    MStringArray list;
    EXPECT_FALSE(MGlobal::executePythonCommand("['a', 1]", list));
    // Checks two calls at once: the 'int' message belongs to the 42 above, the 'list' message to
    // the mixed list, whose single wrong element fails the whole conversion.
    EXPECT_EQ(TakeMessages(),
              (Messages{{MCommandMessage::kError, "The Python result of type 'int' is not a string."},
                        {MCommandMessage::kError, "The Python result of type 'list' is not a list of strings."}}));
}

TEST_F(PythonTest, ExceptionsAreAnErrorAndAStackTrace)
{
    struct Case {
        const char* code;
        const char* error;
        const char* traceEnd;
    };
    const Case cases[] = {
        {"1/0", "ZeroDivisionError: division by zero", "ZeroDivisionError: division by zero\n"},
        {"undefined_name_te2", "NameError: name 'undefined_name_te2' is not defined",
         "NameError: name 'undefined_name_te2' is not defined\n"},
        {"def (:", "SyntaxError: invalid syntax", "SyntaxError: invalid syntax\n"},
        {"raise ValueError('bad %1 value')", "ValueError: bad %1 value", "ValueError: bad %1 value\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_FALSE(MGlobal::executePythonCommand(c.code));
        const Messages messages = TakeMessages();
        // Exactly two messages, the short error first and then the trace, so code that shows only
        // the error can stop at the first.
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], (Message{MCommandMessage::kError, c.error}));
        EXPECT_EQ(messages[1].first, MCommandMessage::kStackTrace);
        const std::string& trace = messages[1].second;
        EXPECT_NE(trace.find("<maya console>"), std::string::npos);
        // Only the end of the trace is compared; the frames and source lines before it are left
        // open.
        EXPECT_EQ(trace.substr(trace.size() - std::string(c.traceEnd).size()), c.traceEnd);
    }
    MString text;
    EXPECT_FALSE(MGlobal::executePythonCommand("te2_assigned = 1", text)); // a statement is no expression
}

TEST_F(PythonTest, PrintedTextAndHelpArriveAsDisplayMessages)
{
    // Both streams arrive as display messages. "oops" has no newline and is still delivered by the
    // time the call returns.
    ASSERT_TRUE(MGlobal::executePythonCommand("print('hello')\nimport sys\nsys.stderr.write('oops')"));
    EXPECT_EQ(TakeMessages(), (Messages{{MCommandMessage::kDisplay, "hello\n"}, {MCommandMessage::kDisplay, "oops"}}));
    // Whole lines as they come; the rest of a line when the call ends, before its error.
    EXPECT_FALSE(MGlobal::executePythonCommand("print('a\\nb', end='')\nprint('c', end='')\n1/0"));
    // The newline completes "a\n", which is sent at once; "b" waits, is joined by "c" and goes out
    // as "bc" before the error. The fourth message is not looked at.
    const Messages messages = TakeMessages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], (Message{MCommandMessage::kDisplay, "a\n"}));
    EXPECT_EQ(messages[1], (Message{MCommandMessage::kDisplay, "bc"}));
    EXPECT_EQ(messages[2].first, MCommandMessage::kError);
    ASSERT_TRUE(MGlobal::executePythonCommand("help(len)"));
    std::string shown;
    // Joined before searching, as the help text may be split over several messages.
    for (const Message& m : TakeMessages()) {
        EXPECT_EQ(m.first, MCommandMessage::kDisplay);
        shown += m.second;
    }
    EXPECT_NE(shown.find("len(obj, /)"), std::string::npos) << shown;
    ASSERT_TRUE(MGlobal::executePythonCommand("help()")); // interactive help ends at once: no input
}

TEST_F(PythonTest, ThreadsPrintingAtOnceSendEachLineOnceWholeAndInOrder)
{
    // print() writes its pieces one by one; four threads interleave them.
    constexpr int Threads = 4;
    // Has to match range(500) in the Python text, as Threads has to match range(4).
    constexpr int Lines = 500;
    // The script joins its threads, so their printing is over when the call returns and the
    // messages can be taken in one go.
    ASSERT_TRUE(MGlobal::executePythonCommand(
        "import threading\n"
        "def te2_flood(n):\n"
        "    for i in range(500):\n"
        "        print('thread', n, 'line', i, 'end')\n"
        "te2_threads = [threading.Thread(target=te2_flood, args=(n,)) for n in range(4)]\n"
        "for t in te2_threads:\n"
        "    t.start()\n"
        "for t in te2_threads:\n"
        "    t.join()\n"));
    // next[n] is the line number expected from thread n. Threads may mix freely, but each one's
    // own lines must come in order.
    std::vector<int> next(Threads, 0);
    int other = 0;
    for (const Message& m : TakeMessages()) {
        int thread = -1;
        int line = -1;
        // Room for "end" and the terminator, matching the %3s limit below.
        char end[4] = {};
        // sscanf is lenient about blanks and ignores what follows the last field, so the message
        // is also rebuilt from the parsed numbers and compared exactly. The range check on thread
        // must pass before it is used as an index.
        if (m.first != MCommandMessage::kDisplay
            || std::sscanf(m.second.c_str(), "thread %d line %d %3s", &thread, &line, end) != 3 || thread < 0
            || thread >= Threads
            || m.second != "thread " + std::to_string(thread) + " line " + std::to_string(line) + " end\n") {
            ADD_FAILURE() << "not one whole line: \"" << m.second << "\"";
            ++other;
            continue;
        }
        EXPECT_EQ(line, next[thread]) << "thread " << thread;
        // Continues from the line actually seen, so one gap is reported once and not for every
        // later line.
        next[thread] = line + 1;
    }
    EXPECT_EQ(other, 0);
    EXPECT_EQ(next, std::vector<int>(Threads, Lines));
}

TEST_F(PythonTest, MayaCommandsRunMelCommandsWithKeywordFlags)
{
    ASSERT_TRUE(MGlobal::executePythonCommand("import maya.cmds as cmds"));
    struct Case {
        const char* expression;
        const char* result;
    };
    // Flags work under short and long names, and a tuple carries several arguments of one flag.
    // Order matters: the optionVar and scriptEditorInfo queries read what the row before them set.
    // str() wraps results that are not strings, which would not convert to MString.
    const Case cases[] = {
        {"cmds.about(version=True)", "2026"},
        {"str(cmds.about(batch=True))", "0"},
        {"str(cmds.optionVar(iv=('te2PyVar', 5)))", "None"},
        {"str(cmds.optionVar(q='te2PyVar'))", "5"},
        {"str(cmds.commandEcho(q=True, state=True))", "0"},
        {"str(cmds.scriptEditorInfo(e=True, suppressStackWindow=True))", "None"},
        {"str(cmds.scriptEditorInfo(q=True, ssw=True))", "1"},
        {"cmds.help('about', syntaxOnly=True).split()[0]", "Synopsis:"},
        {"str(hasattr(cmds, 'noSuchCommandTe2'))", "False"},
        {"str('about' in dir(cmds))", "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        MString result;
        EXPECT_TRUE(MGlobal::executePythonCommand(c.expression, result));
        EXPECT_EQ(result, c.result);
    }
    EXPECT_TRUE(TakeMessages().empty());

    // A failing command raises RuntimeError with Maya's message instead of reporting it.
    MString error;
    // A try block is a statement and yields no value, so it stores the text in a variable that the
    // next call reads.
    ASSERT_TRUE(MGlobal::executePythonCommand(
        "te2_error = ''\ntry:\n    cmds.about(foo=True)\nexcept RuntimeError as e:\n    te2_error = str(e)\n"));
    ASSERT_TRUE(MGlobal::executePythonCommand("te2_error", error));
    EXPECT_EQ(error, "Invalid flag: -foo");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PythonTest, MelEvalPythonFromMelAndTheApiModules)
{
    MString text;
    // The import and the evaluation are statements, so the value is again fetched by a second
    // call.
    ASSERT_TRUE(MGlobal::executePythonCommand("import maya.mel\nte2_v = maya.mel.eval('about -version')"));
    ASSERT_TRUE(MGlobal::executePythonCommand("te2_v", text));
    EXPECT_EQ(text, "2026");
    EXPECT_FALSE(MGlobal::executePythonCommand("maya.mel.eval('noSuchProcTe2')"));
    const Messages messages = TakeMessages();
    // The MEL error comes first and then the RuntimeError that the eval raised in Python; the
    // third message is not checked.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], (Message{MCommandMessage::kError, "line 1: Cannot find procedure \"noSuchProcTe2\"."}));
    EXPECT_EQ(messages[1],
              (Message{MCommandMessage::kError, "RuntimeError: Error occurred during execution of MEL script"}));

    int sum = 0;
    // The value of the Python expression becomes the MEL result with its type kept, so the int
    // overload accepts it.
    ASSERT_TRUE(MGlobal::executeCommand("python(\"1 + 2\")", sum));
    EXPECT_EQ(sum, 3);

    ASSERT_TRUE(MGlobal::executePythonCommand(
        "import maya.OpenMaya, maya.OpenMayaAnim, maya.OpenMayaFX, maya.OpenMayaMPx, maya.OpenMayaRender, "
        "maya.OpenMayaUI, maya.utils"));
    EXPECT_FALSE(MGlobal::executePythonCommand("import pymel.core"));
    // at() throws on an empty list, so a missing report fails the test instead of reading past the
    // end.
    EXPECT_EQ(TakeMessages().at(0), (Message{MCommandMessage::kError, "ModuleNotFoundError: No module named 'pymel'"}));
}

} // namespace
} // namespace te2host::test
