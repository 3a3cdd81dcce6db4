// The interpreter across calls: persistence of variables and procedures,
// echo and results, sourcing files, stack traces and the procedure table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeMelHost.h"
#include "mel/MelConvert.h"

using te2::mel::MelValue;

namespace {

const std::string DataDir = TE2_TEST_DATA_DIR;

// Each test makes its own Session, so variables and procedures last across the Run calls of one
// test but never reach another.
struct Session {
    FakeMelHost host;

    bool Run(const std::string& mel, bool display = false)
    {
        MelValue result;
        return host.interpreter.Execute(mel, result, display);
    }
    // Clears old output first, so the returned text comes from this run alone. The run's success
    // is ignored, which lets a test compare error text. Printed text comes before messages in the
    // result, whatever order they were produced in.
    std::string Print(const std::string& mel)
    {
        host.ClearOutput();
        Run(mel);
        return host.Printed() + host.Messages();
    }
};

using Outputs = std::vector<std::pair<int, std::string>>;

TEST(MelSession, TopLevelVariablesPersistAcrossCalls)
{
    Session s;
    EXPECT_TRUE(s.Run("int $keep = 5;"));
    EXPECT_EQ(s.Print("print $keep;"), "5");
    // Raises the stored 5 to 6, so the next check can tell a kept value from a fresh default.
    EXPECT_TRUE(s.Run("$keep++;"));
    // Declaring again without a value keeps the variable and its value.
    EXPECT_EQ(s.Print("int $keep; print $keep;"), "6");
    EXPECT_EQ(s.Print("float $keep;"),
              "Error: line 1: Invalid redeclaration of variable \"$keep\" as a different type.\n");
    // Procedures do not see top-level variables.
    EXPECT_EQ(s.Print("global proc peek() { print $keep; } peek();"),
              "Error: line 1: \"$keep\" is an undeclared variable.\n");
}

TEST(MelSession, GlobalVariablesAreSharedWhereDeclared)
{
    Session s;
    EXPECT_TRUE(s.Run("global string $g = \"one\";"));
    // The procedure sees the global only because it declares it in its own body; noDecl below
    // fails for lack of that line.
    EXPECT_EQ(s.Print("proc string readG() { global string $g; return $g; } print (readG());"), "one");
    EXPECT_TRUE(s.Run("global proc setG(string $v) { global string $g; $g = $v; }"));
    EXPECT_EQ(s.Print("setG(\"two\"); print $g;"), "two");
    EXPECT_EQ(s.Print("global proc noDecl() { print $g; } noDecl();"),
              "Error: line 1: \"$g\" is an undeclared variable.\n");
    // The initialiser of a global runs once, when the global is created.
    EXPECT_TRUE(s.Run("global int $counter = 10; $counter++;"));
    // The first run creates the variable with 10 and raises it to 11. This run skips the
    // initialiser and raises it to 12; running it again would give 11.
    EXPECT_TRUE(s.Run("global int $counter = 10; $counter++;"));
    EXPECT_EQ(s.Print("print $counter;"), "12");
    EXPECT_EQ(s.Print("global float $counter;"),
              "Error: line 1: Invalid redeclaration of variable \"$counter\" as a different type.\n");
}

TEST(MelSession, HostGlobalsAreSeenByMel)
{
    Session s;
    // The host creates the variable before any MEL has declared it. The later declaration must
    // find this value and not start an empty string.
    s.host.interpreter.SetGlobal("$gMainWindowMenu", MelValue::FromString("MayaWindow|mainWindowMenu"));
    EXPECT_EQ(s.Print("global string $gMainWindowMenu; print $gMainWindowMenu;"), "MayaWindow|mainWindowMenu");
    EXPECT_TRUE(s.Run("global string $gMainWindowMenu; $gMainWindowMenu = \"changed\";"));
    MelValue value;
    ASSERT_TRUE(s.host.interpreter.GetGlobal("$gMainWindowMenu", value));
    EXPECT_EQ(value.stringValue, "changed");
    // An unknown name is reported through the return value.
    EXPECT_FALSE(s.host.interpreter.GetGlobal("$gNever", value));
}

TEST(MelSession, LocalProceduresLiveInTheirCallGlobalOnesStay)
{
    Session s;
    EXPECT_EQ(s.Print("proc onlyHere() { print \"here\"; } onlyHere();"), "here");
    EXPECT_EQ(s.Print("onlyHere();"), "Error: line 1: Cannot find procedure \"onlyHere\".\n");
    // Procedures are known before the first statement runs.
    EXPECT_EQ(s.Print("later(); global proc later() { print \"L\"; }"), "L");
    // The command form, without parentheses, also calls a procedure, and it does so in a later
    // Execute than the one that defined it.
    EXPECT_EQ(s.Print("later;"), "L");
    EXPECT_TRUE(s.host.interpreter.HasProcedure("later"));
    EXPECT_FALSE(s.host.interpreter.HasProcedure("onlyHere"));
    // A global procedure still reaches the local helpers of the text that defined it.
    EXPECT_TRUE(s.Run("proc helper() { print \"h\"; } global proc user() { helper(); }"));
    EXPECT_EQ(s.Print("user();"), "h");
    // The helper stays reachable through user, yet cannot be called by name from another text.
    EXPECT_EQ(s.Print("helper();"), "Error: line 1: Cannot find procedure \"helper\".\n");
    // A redefinition replaces the procedure.
    EXPECT_EQ(s.Print("global proc later() { print \"M\"; } later();"), "M");
}

TEST(MelSession, DisplayEchoesHistoryAndShowsTheResult)
{
    Session s;
    MelValue result;
    EXPECT_TRUE(s.host.interpreter.Execute("echoArgs a;", result, true));
    // The echo comes first and ends with a newline; the result follows without one.
    EXPECT_EQ(s.host.outputs, (Outputs{{te2::mel::OutputHistory, "echoArgs a;\n"}, {te2::mel::OutputResult, "s:a"}}));
    EXPECT_EQ(result.stringValue, "s:a");

    s.host.ClearOutput();
    EXPECT_TRUE(s.host.interpreter.Execute("print \"p\";", result, true));
    // Only the printed text follows the echo, since print leaves no result to show.
    EXPECT_EQ(s.host.outputs, (Outputs{{te2::mel::OutputHistory, "print \"p\";\n"}, {te2::mel::OutputDisplay, "p"}}));

    // A declaration or a void procedure gives no result to show.
    s.host.ClearOutput();
    EXPECT_TRUE(s.host.interpreter.Execute("global proc v() {} int $d = 1; v();", result, true));
    EXPECT_EQ(s.host.outputs, (Outputs{{te2::mel::OutputHistory, "global proc v() {} int $d = 1; v();\n"}}));
    s.host.ClearOutput();
    // An assignment, unlike a declaration, has a value: the integer 4 is shown as text.
    EXPECT_TRUE(s.host.interpreter.Execute("$d = 4;", result, true));
    EXPECT_EQ(s.host.OfType(te2::mel::OutputResult), std::vector<std::string>{"4"});

    s.host.ClearOutput();
    // Turning display off silences the output but still hands the result to the caller.
    EXPECT_TRUE(s.host.interpreter.Execute("echoArgs quiet;", result, false));
    EXPECT_TRUE(s.host.outputs.empty());
    EXPECT_EQ(result.stringValue, "s:quiet");
}

TEST(MelSession, EchoAllEchoesEveryStatementAlsoWithoutDisplay)
{
    Session s;
    s.host.interpreter.SetEchoAll(true);
    MelValue result;
    // The compiler joins the two literals, so the second statement reads "echoArgs b". It has no
    // semicolon, but its echo gets one, along with the newline.
    EXPECT_TRUE(s.host.interpreter.Execute("int $e = 1;\necho"
                                           "Args b",
                                           result, false));
    EXPECT_EQ(s.host.outputs, (Outputs{{te2::mel::OutputHistory, "int $e = 1;\n"},
                                       {te2::mel::OutputHistory, "echoArgs b;\n"},
                                       {te2::mel::OutputResult, "s:b"}}));
    // With display the text is echoed once, as a whole.
    s.host.ClearOutput();
    // Only the last statement's value is shown as the result, so "s:c" does not appear.
    EXPECT_TRUE(s.host.interpreter.Execute("echoArgs c; echoArgs d;", result, true));
    EXPECT_EQ(s.host.outputs,
              (Outputs{{te2::mel::OutputHistory, "echoArgs c; echoArgs d;\n"}, {te2::mel::OutputResult, "s:d"}}));
}

TEST(MelSession, StackTraceListsTheProcedureFrames)
{
    Session s;
    const char* script = "global proc inner() {\n  foo;\n}\nglobal proc outer() {\n  inner();\n}\nouter();";
    EXPECT_FALSE(s.Run(script));
    // The trace is off until it is asked for; the failure alone does not print one.
    EXPECT_TRUE(s.host.OfType(te2::mel::OutputStackTrace).empty());
    s.host.ClearOutput();
    s.host.interpreter.SetStackTrace(true);
    EXPECT_FALSE(s.Run(script));
    EXPECT_EQ(s.host.OfType(te2::mel::OutputError), std::vector<std::string>{"line 2: Cannot find procedure \"foo\"."});
    EXPECT_EQ(s.host.OfType(te2::mel::OutputStackTrace),
              (std::vector<std::string>{"inner at line 2", "outer at line 5"}));
}

TEST(MelSession, SourceRunsAFileAndKeepsItsProcedures)
{
    Session s;
    const std::string path = DataDir + "/sourced.mel";
    // The first line is printed while the file is being sourced, the second by the procedure it
    // leaves behind.
    EXPECT_EQ(s.Print("source \"" + path + "\"; fromFile();"), "sourced file\nfromFile ran\n");
    EXPECT_EQ(s.host.interpreter.WhatIs("fromFile"), "Mel procedure found in: " + path);
    // The file's top-level variables stay in the file.
    EXPECT_EQ(s.Print("print $fileLocal;"), "Error: line 1: \"$fileLocal\" is an undeclared variable.\n");
    // Errors inside the file's procedures name the file when line numbers are on.
    s.host.interpreter.SetLineNumbers(true);
    EXPECT_EQ(s.Print("failsInFile();"),
              "before\nError: file: " + path + " line 13: Cannot find procedure \"notAProcedure\".\n");
}

TEST(MelSession, SourceFindsScriptsOnTheScriptPathAndReportsFailures)
{
    Session s;
    // The first folder does not exist, so the search must go on to the second. The name is given
    // without its ".mel" ending. The variable belongs to the whole process and is removed again so
    // that later tests do not see it.
    setenv("MAYA_SCRIPT_PATH", ("/nonexistent:" + DataDir).c_str(), 1);
    EXPECT_EQ(s.Print("source sourced;"), "sourced file\n");
    unsetenv("MAYA_SCRIPT_PATH");
    // A failed source statement stops the text, so "after" is never printed.
    EXPECT_EQ(s.Print("source \"nope.mel\"; print \"after\";"),
              "Error: line 1: Cannot find file \"nope.mel\" for source statement.\n");
    // A syntax error in the file runs none of it.
    s.host.ClearOutput();
    EXPECT_FALSE(s.host.interpreter.SourceFile(DataDir + "/broken.mel"));
    EXPECT_EQ(s.host.Printed(), "");
    // A syntax error gives two error outputs: the offending source line, then the message with the
    // file and line.
    EXPECT_EQ(s.host.OfType(te2::mel::OutputError),
              (std::vector<std::string>{"int $x = ;", "file: " + DataDir + "/broken.mel line 2: Syntax error"}));
}

TEST(MelSession, MelInfoListsProceduresCommandsAndBuiltinsOnce)
{
    Session s;
    EXPECT_TRUE(s.Run("global proc zProc() {} proc localOnly() {}"));
    const std::vector<std::string> names = s.host.interpreter.MelInfo();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // adjacent_find compares neighbours only, so it proves there are no duplicates because the
    // list was just shown to be sorted.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* expected : {"print", "catchQuiet", "echoArgs", "RunIt", "zProc", "whatIs"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    EXPECT_EQ(std::find(names.begin(), names.end(), "localOnly"), names.end());
    // Commands and built-ins are left out here, and so is the local procedure.
    EXPECT_EQ(s.host.interpreter.ProcedureNames(), std::vector<std::string>{"zProc"});
}

TEST(MelSession, ErrorsLeaveTheInterpreterUsable)
{
    Session s;
    // The error strikes inside a nested block of a procedure, so both scopes have to be left
    // before the next text can run normally.
    EXPECT_FALSE(s.Run("proc deep() { int $inner = 1; { error \"stop\"; } } deep();"));
    // The call fails because deeper does not exist; catch turns that into 1, and the text goes on.
    EXPECT_TRUE(s.Run("int $i = catch(deeper()); print $i;"));
    // "31" is the 3 from $ok followed by the 1 that $i kept from the previous run.
    EXPECT_EQ(s.Print("int $ok = 3; print $ok; print $i;"), "31");
    // Runaway recursion fails cleanly instead of overflowing the stack.
    s.host.ClearOutput();
    // The recursion has no end condition, so only the interpreter's own depth limit can stop it.
    EXPECT_FALSE(s.Run("global proc forever(int $n) { forever($n + 1); } forever(0);"));
    EXPECT_EQ(s.host.OfType(te2::mel::OutputError),
              std::vector<std::string>{"line 1: Procedure call depth exceeded in forever."});
    EXPECT_EQ(s.Print("print \"still here\";"), "still here");
}

} // namespace
