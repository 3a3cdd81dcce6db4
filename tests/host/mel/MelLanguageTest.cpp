// The MEL language core: a table of snippets with what they print, return and report.
#include <gtest/gtest.h>

#include <ostream>

#include "FakeMelHost.h"
#include "mel/MelConvert.h"

namespace {

// One row holds a script and the outcome expected of it. All the outcome fields are checked for
// each row, so an empty string means that nothing may be printed, returned or reported, not that
// the field is ignored. The rows are filled by position, and swapping two of the text fields would
// still compile.
struct SnippetCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    const char* mel;
    // Output of separate print calls runs together, since print adds no line break to a single
    // value: arrayLiteralTypes prints 3.5 and then the size 2, giving "3.52". An array prints one
    // element per line, each with its line break, and gaps show as the default value, so setting
    // only $n[2] = 5 gives 0, 0 and 5. Text printed before a run-time error stays, which is why
    // unknownProcedureStops still expects "ab".
    const char* printed;
    // Holds the value of the last statement only: two echoArgs calls leave just "s:second". A
    // script that ends in print leaves an empty text, and the array {"a", "b"} reads "a b". The
    // failing rows expect an empty text as well.
    const char* result; // ResultText of Execute's result
    const char* messages; // warnings and errors, one "Warning: "/"Error: " line each
    // Kept apart from the messages because the two can differ: an error inside catch is reported
    // and the script still succeeds, and under catchQuiet it succeeds with nothing reported. A
    // warning does not make a script fail either.
    bool succeeds;
};

// Some expected values worked out: in precedenceAndAssociativity, 10 / 5 % 3 is 2 % 3 = 2, so 2 +
// 12 - 2 gives 12, and 1 - 2 - 3 groups from the left to -4. In integerWrap, 4294967296 squared is
// 2 to the 64th, which wraps to 0, and negating the smallest integer gives it back. Tokenizing
// "a,b,,c" drops the empty piece, so the count is 3 and the third part is "c". In
// catchAroundAssignment the failed command leaves $v at 1, and catch itself returns 1.
const SnippetCase Snippets[] = {
    // Declarations and conversions
    {"declarations", R"(int $a; float $f = 1.5; string $s = "x"; print ($a + " " + $f + " " + $s);)", "0 1.5 x", "", "",
     true},
    {"intFloatString", R"(int $i = 7 / 2; float $f = 7 / 2.0; string $s = 3 + 4; print ($i + "," + $f + "," + $s);)",
     "3,3.5,7", "", "", true},
    {"stringToNumber", R"(int $i = "12abc"; float $f = "2.5"; print ($i + $f);)", "14.5", "", "", true},
    {"floatToIntTruncates", R"(int $i = 2.9; print $i;)", "2", "", "", true},
    {"floatText", R"(print (1.0 / 3);)", "0.3333333333", "", "", true},
    {"sizedArray", R"(int $sized[3]; print (size($sized));)", "3", "", "", true},
    {"constants", R"(if (true) print "t"; if (off) print "f";)", "t", "", "", true},
    {"implicitDeclaration", R"($made = 2.5; $list[1] = "b"; print ($made + size($list));)", "4.5", "", "", true},
    // Integers wrap around as two's complement and never trap
    {"integerWrap",
     R"(int $max = 9223372036854775807; int $min = $max + 1; print ($min + " " + ($min - 1) + " " + (4294967296 * 4294967296) + " " + (-$min));)",
     "-9223372036854775808 9223372036854775807 0 -9223372036854775808", "", "", true},
    {"smallestIntegerByMinusOne",
     R"(int $min = -9223372036854775807 - 1; print (($min / -1) + " " + ($min % -1) + " " + (-7 / 2) + " " + (-7 % 2));)",
     "-9223372036854775808 0 -3 -1", "", "", true},
    {"floatToIntSaturates", R"(int $big = 1e30; int $small = "-1e300"; print ($big + " " + $small);)",
     "9223372036854775807 -9223372036854775808", "", "", true},
    // Strings
    {"stringEscapes", R"(print "a\\b\"c\"\td\n";)", "a\\b\"c\"\td\n", "", "", true},
    {"commentMarksInStrings", R"(print "http://x /* y */"; // a comment)", "http://x /* y */", "", "", true},
    {"commandPlusJoins", R"(string $n = "w"; print "hello " + $n + "\n";)", "hello w\n", "", "", true},
    {"substringCaseStrip",
     R"(print (substring("abcdef", 2, 4) + "|" + toupper("ab") + tolower("CD") + "|" + strip("  s \n") + "|");)",
     "bcd|ABcd|s|", "", "", true},
    {"startsEndsGmatch",
     R"(print (startsWith("Mel procedure", "Mel") + "" + endsWith("abc", "bc") + gmatch("pCube1", "pCube*") + gmatch("abc", "a?d") + gmatch("b2", "[a-c][0-9]"));)",
     "11101", "", "", true},
    {"matchSubstitute",
     R"(print (match("[0-9]+", "abc123def") + "," + substitute("o+", "foo boo", "0") + "," + match("z", "abc"));)",
     "123,f0 boo,", "", "", true},
    {"matchGivesUpOnRunawayBacktracking",
     R"(print ("[" + match("(a*)*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac") + "]");)", "[]", "", "", true},
    {"tokenize", R"(string $parts[]; int $n = tokenize("a,b,,c", ",", $parts); print ($n + ":" + $parts[2]);)", "3:c",
     "", "", true},
    {"tokenizeWhitespace", R"(string $p[]; tokenize("a  b\tc", $p); print (size($p) + $p[1]);)", "3b", "", "", true},
    {"sizeOfString", R"(print (size("four")); print (size({}));)", "40", "", "", true},
    // Arrays
    {"arrayGaps", R"(string $a[]; $a[3] = "d"; print (size($a)); print ("[" + $a[1] + "]");)", "4[]", "", "", true},
    {"intArrayGapsPrint", R"(int $n[]; $n[2] = 5; print $n;)", "0\n0\n5\n", "", "", true},
    {"printArrayLiteral", R"(print {"a", "b"};)", "a\nb\n", "", "", true},
    {"arrayLiteralTypes", R"(float $f[] = {1, 2.5}; print ($f[0] + $f[1]); int $i[] = {1, 2}; print (size($i));)",
     "3.52", "", "", true},
    {"appendIdiom", R"(string $l[]; $l[size($l)] = "a"; $l[size($l)] = "b"; print (size($l) + $l[1]);)", "2b", "", "",
     true},
    {"readPastEndIsEmpty", R"(int $v[] = {4}; print ($v[7] + size($v));)", "1", "", "", true},
    // Control flow
    {"forInLoop", R"(string $a[] = {"x", "y"}; for ($e in $a) print ($e + ";");)", "x;y;", "", "", true},
    {"forBreakContinue", R"(for ($i = 0; $i < 10; $i++) { if ($i == 1) continue; if ($i == 4) break; print $i; })",
     "023", "", "", true},
    {"forTwoCounters", R"(int $j; for ($i = 0, $j = 10; $i < 3; $i++, $j--) ; print ($i + " " + $j);)", "3 7", "", "",
     true},
    {"whileAndDo", R"(int $i = 0; while ($i < 3) $i++; do { $i--; } while ($i > 1); print $i;)", "1", "", "", true},
    {"elseIfChain", R"(int $x = 2; if ($x == 1) print "one"; else if ($x == 2) print "two"; else print "many";)", "two",
     "", "", true},
    {"switchFallsThrough",
     R"(string $s = "b"; switch ($s) { case "a": print "A"; case "b": print "B"; case "c": print "C"; break; default: print "D"; })",
     "BC", "", "", true},
    {"switchDefault", R"(switch (5) { case 1: print "one"; break; default: print "other"; })", "other", "", "", true},
    {"precedenceAndAssociativity",
     R"(print ((2 + 3 * 4 - 10 / 5 % 3) + " " + (1 - 2 - 3) + " " + (2 < 3 == 1) + " " + (1 || 0 && 0) + " " + (8 / 2 / 2));)",
     "12 -4 1 1 2", "", "", true},
    {"ternaryAndLogic", R"(int $a = 3; print (($a > 2 && !($a == 4)) ? "yes" : "no");)", "yes", "", "", true},
    {"compoundAssignment", R"(string $s = "a"; $s += "b"; int $n = 5; $n *= 2; $n -= 1; print ($s + $n);)", "ab9", "",
     "", true},
    {"increments", R"(int $i = 1; int $j = $i++; int $k = ++$i; print ($i + " " + $j + " " + $k);)", "3 1 3", "", "",
     true},
    {"blockScope", R"({ int $blockOnly = 1; } print $blockOnly;)", "", "",
     "Error: line 1: \"$blockOnly\" is an undeclared variable.\n", false},
    // Procedures
    {"procReturnsArray",
     R"(proc string[] pair(string $a) { return {$a, $a + "2"}; } string $p[] = pair("q"); print (size($p) + $p[1]);)",
     "2q2", "", "", true},
    {"recursion", R"(proc int fact(int $n) { if ($n <= 1) return 1; return $n * fact($n - 1); } print (fact(10));)",
     "3628800", "", "", true},
    {"arraysByReference", R"(proc fill(string $a[]) { $a[0] = "set"; } string $x[]; fill($x); print $x;)", "set\n", "",
     "", true},
    {"scalarsByValue", R"(proc bump(int $v) { $v++; } int $x = 1; bump($x); print $x;)", "1", "", "", true},
    {"procParameterConversion", R"(proc string twice(string $s) { return $s + $s; } print (twice(4));)", "44", "", "",
     true},
    {"procCommandSyntax", R"(proc greet(string $who, int $n) { print ($who + $n); } greet bob 3;)", "bob3", "", "",
     true},
    {"procWithoutReturnGivesDefault", R"(proc int nothing() { } print (nothing() + 1);)", "1", "", "", true},
    // Commands, backticks and results
    {"backtick", R"(string $w = `echoArgs -flag value`; print $w;)", "s:-flag s:value", "", "", true},
    {"negativeNumbersAndNames", R"(print `echoArgs -tlc -10 20 -w 1.5 |grp:node a:b -e`;)",
     "s:-tlc i:-10 i:20 s:-w f:1.5 s:|grp:node s:a:b s:-e", "", "", true},
    {"commandOperands", R"(string $v = "x"; print `echoArgs $v ("a" + 1) "q s" true`;)", "s:x s:a1 s:q s s:true", "",
     "", true},
    {"functionSyntaxCommand", R"(print(echoArgs("-q", 3));)", "s:-q i:3", "", "", true},
    {"backtickArray", R"(string $n[] = `names`; print $n;)", "b\na\n", "", "", true},
    {"resultOfLastStatement", R"(echoArgs first; echoArgs second)", "", "s:second", "", true},
    {"resultOfExpression", R"(1 + 2;)", "", "3", "", true},
    {"resultOfArrayProc", R"(global proc string[] two() { return {"a", "b"}; } two();)", "", "a b", "", true},
    {"lastSemicolonOptional", R"({ print "y" } print "x")", "yx", "", "", true},
    {"comments", "// line\nprint /* inline */ \"z\"; /* multi\nline */", "z", "", "", true},
    {"nestedExecute", R"(print `nested "print 7; 8"`;)", "78", "", "", true},
    // Built-ins around the host
    {"python", R"(print (python("1+1"));)", "py:1+1", "", "", true},
    {"pythonFailure", R"(python("raise"); print "not reached";)", "", "", "Error: line 1: RuntimeError: raised\n",
     false},
    {"eval", R"(eval "print 42"; print (eval("1+1")); eval print 5;)", "4225", "", "", true},
    {"evalSeesNoLocals", R"(proc p() { int $loc = 1; eval "print $loc"; } p();)", "", "",
     "Error: line 1: \"$loc\" is an undeclared variable.\n", false},
    {"environment",
     R"(putenv "TE2_MEL_TEST" "v1"; print (getenv("TE2_MEL_TEST") + getenv("TE2_MEL_UNSET_VARIABLE") + "."); )", "v1.",
     "", "", true},
    {"existsAndWhatIs",
     R"(global proc gp() {} print (exists("gp") + "" + exists("print") + exists("nothing") + " " + whatIs("gp") + "|" + whatIs("echoArgs") + "|" + whatIs("RunIt") + "|" + whatIs("zzz") + "|" + whatIs("size"));)",
     "110 Mel procedure entered interactively.|Command|Run Time Command|Unknown|Command", "", "", true},
    {"whatIsVariable", R"(string $arr[]; print (whatIs("$arr") + "|" + whatIs("$none"));)", "string[] variable|Unknown",
     "", "", true},
    {"warning", R"(warning "careful"; print "on";)", "on", "", "Warning: careful\n", true},
    {"warningShowLine", "print \"a\";\nwarning -sl true \"here\";", "a", "", "Warning: line 2: here\n", true},
    // Errors: reported, the statement and the call stop
    {"unknownProcedureStops", "print \"a\";\nprint \"b\";\nfoo;\nprint \"c\";", "ab", "",
     "Error: line 3: Cannot find procedure \"foo\".\n", false},
    {"unknownFunctionInExpression", "int $x = 1 +\n  nothere(2);", "", "",
     "Error: line 2: Cannot find procedure \"nothere\".\n", false},
    {"undeclaredVariable", R"(print $nope;)", "", "", "Error: line 1: \"$nope\" is an undeclared variable.\n", false},
    {"syntaxErrorRunsNothing", "print \"first\";\nprint \"a\" +;", "", "",
     "Error: print \"a\" +;\nError: Line 2.12: Syntax error\n", false},
    {"unterminatedString", "print \"open;", "", "", "Error: print \"open;\nError: Line 1.7: Unterminated string.\n",
     false},
    {"vectorNotSupported", "vector $v;", "", "",
     "Error: vector $v;\nError: Line 1.1: The vector type is not supported.\n", false},
    {"wrongArgumentCount", R"(proc f(int $a) {} f(1, 2);)", "", "",
     "Error: line 1: Wrong number of arguments on call to f.\n", false},
    {"builtinArgumentCount", R"(substring("a");)", "", "",
     "Error: line 1: Wrong number of arguments on call to substring.\n", false},
    {"redeclaration", R"(int $r = 1; string $r;)", "", "",
     "Error: line 1: Invalid redeclaration of variable \"$r\" as a different type.\n", false},
    {"arrayToScalar", R"(string $s = {"a"};)", "", "",
     "Error: line 1: Cannot convert data of type string[] to type string.\n", false},
    {"arrayInArithmetic", R"(int $a[]; print ($a + 1);)", "", "",
     "Error: line 1: Illegal operation \"+\" on data of type int[].\n", false},
    {"divisionByZero", R"(print (1 / 0);)", "", "", "Error: line 1: Division by zero.\n", false},
    {"moduloByZero", "int $z = 0;\nprint (5 % $z);", "", "", "Error: line 2: Division by zero.\n", false},
    {"negativeIndex", R"(int $a[]; $a[-1] = 2;)", "", "", "Error: line 1: Array index out of bounds: -1.\n", false},
    {"errorInProcStopsCaller", "proc inner() {\n  error \"boom\";\n  print \"no\";\n}\ninner();\nprint \"after\";", "",
     "", "Error: boom\n", false},
    {"hostCommandError", "print \"a\";\n\nfailing -x;\nprint \"b\";", "a", "", "Error: line 3: it broke\n", false},
    {"hostReportedError", R"(failingReported; print "b";)", "", "", "Error: reported by the host\n", false},
    // catch and catchQuiet
    {"catchAroundAssignment", R"(int $v = 1; int $c = catch($v = `failing`); print ($c + " " + $v);)", "1 1", "",
     "Error: line 1: it broke\n", true},
    {"catchQuietAroundAssignment", R"(string $v = "keep"; int $c = catchQuiet($v = `failing`); print ($c + $v);)",
     "1keep", "", "", true},
    {"catchWithoutError", R"(string $v; print (catch($v = `echoArgs ok`) + $v);)", "0s:ok", "", "", true},
    {"catchErrorBuiltin", R"(if (catch(error("inside"))) print "caught";)", "caught", "", "Error: inside\n", true},
    {"catchQuietUnknownProcedure", R"(print (catchQuiet(missingProc())); print "go on";)", "1go on", "", "", true},
    {"catchCommandSyntax", R"(catchQuiet `failing`; print "ok";)", "ok", "", "", true},
};

// Shows the script in a failure, as the row's name is already in the test's name. GoogleTest finds
// this function by the argument's type, so it has to stay in the same namespace as SnippetCase.
void PrintTo(const SnippetCase& c, std::ostream* out) { *out << c.mel; }

// Taking the row as a parameter makes each one a test of its own, so a failing snippet does not
// hide those after it and can be run alone by name.
class MelSnippet : public ::testing::TestWithParam<SnippetCase> {};

TEST_P(MelSnippet, PrintsReturnsAndReports)
{
    const SnippetCase& c = GetParam();
    // A new host brings a new interpreter, so variables and procedures do not carry over between
    // rows. They need that: $a is an int in one row and a string array in another, and the
    // redeclaration row shows that changing a type is an error.
    FakeMelHost host;
    te2::mel::MelValue result;
    // Runs first, since it fills what the next three checks read. The checks are EXPECT, not
    // ASSERT, so one failing row shows every field that differs.
    EXPECT_EQ(host.interpreter.Execute(c.mel, result, false), c.succeeds);
    // A syntax error is found before anything runs, so syntaxErrorRunsNothing expects no output
    // although its first line is valid.
    EXPECT_EQ(host.Printed(), c.printed);
    EXPECT_EQ(te2::mel::ResultText(result), c.result);
    // Compares the whole text, so an extra, missing or reordered message fails the row too.
    EXPECT_EQ(host.Messages(), c.messages);
}

// Rows are picked up from the table by themselves; adding a case means adding a row and nothing
// here.
INSTANTIATE_TEST_SUITE_P(Language, MelSnippet, ::testing::ValuesIn(Snippets),
                         [](const ::testing::TestParamInfo<SnippetCase>& info) {
                             // Replaces the default numbering, so that inserting a row does not
                             // rename the tests after it.
                             return std::string(info.param.name);
                         });

} // namespace
