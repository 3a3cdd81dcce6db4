// Texts nested or chained far deeper than scripts write: long chains run
// whatever their length, deep nesting stops with a reported error, and
// everyday depths are untouched.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FakeMelHost.h"
#include "mel/MelConvert.h"

namespace {

std::string Repeat(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Both suites share this type. The script is a std::string because Repeat builds it at run time.
struct DepthCase {
    const char* name;
    std::string mel;
    const char* printed;
};

// Shows only the name in a failure: the longSum script alone is about 200,000 characters.
void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

// Each repeated piece of longMixedChain adds 3 * 2 - 10 / 2 = 1, so 10000 pieces print 10000. The
// unary case has 200 minus signs, an even number, so 5 keeps its sign. In longElseIfChain 4999
// conditions fail before the last one holds.
class MelRunsAtDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(MelRunsAtDepth, PrintsItsValue)
{
    FakeMelHost host;
    te2::mel::MelValue result;
    EXPECT_TRUE(host.interpreter.Execute(GetParam().mel, result, false));
    EXPECT_EQ(host.Printed(), GetParam().printed);
    // The short-circuit cases end in a call to error, which would show up here if the skipped
    // operand were evaluated.
    EXPECT_EQ(host.Messages(), "");
}

// Chains that are long but not nested, and nesting as deep as any script's.
INSTANTIATE_TEST_SUITE_P(
    Depth, MelRunsAtDepth,
    ::testing::Values(
        DepthCase{"longSum", "print (1" + Repeat(" + 1", 49999) + ");", "50000"},
        DepthCase{"longMixedChain", "print (0" + Repeat(" + 3 * 2 - 10 / 2", 10000) + ");", "10000"},
        DepthCase{"longAndChainShortCircuits", "print (1" + Repeat(" && 1", 30000) + " && 0 && error(\"evaluated\"));",
                  "0"},
        DepthCase{"longOrChainShortCircuits", "print (0" + Repeat(" || 0", 30000) + " || 1 || error(\"evaluated\"));",
                  "1"},
        DepthCase{"longElseIfChain",
                  "int $x = 4999; " + Repeat("if ($x == -1) print \"no\"; else ", 4999)
                      + "if ($x == 4999) print \"last\"; else print \"none\";",
                  "last"},
        DepthCase{"parentheses", "print " + Repeat("(", 200) + "7" + Repeat(")", 200) + ";", "7"},
        DepthCase{"blocks", Repeat("{", 200) + "print 8;" + Repeat("}", 200), "8"},
        DepthCase{"ifs", Repeat("if (1) ", 200) + "print 9;", "9"},
        DepthCase{"unary", "print (" + Repeat("- ", 200) + "5);", "5"},
        DepthCase{"ternaryChain", "print (" + Repeat("0 ? 1 : ", 200) + "6);", "6"},
        DepthCase{"recursion",
                  "proc int down(int $n) { if ($n == 0) return 0; return 1 + down($n - 1); } print (down(200));",
                  "200"}),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

// The expected columns count from 1 and follow from the script text. "print " takes 6 columns, so
// column 506 is the 500th parenthesis; 8 columns of "int $a; " and 499 pieces of 5 put the 500th
// "$a" at 2504. Changing a prefix or a repeated piece moves the column. The nestingThroughCalls
// text is only some 20 blocks deep, so it reaches the limit by adding up depth over its recursive
// calls.
class MelTooDeep : public ::testing::TestWithParam<DepthCase> {};

// `printed` holds the error expected last; the interpreter stays usable.
TEST_P(MelTooDeep, ReportsAnErrorAndRecovers)
{
    FakeMelHost host;
    te2::mel::MelValue result;
    EXPECT_FALSE(host.interpreter.Execute(GetParam().mel, result, false));
    const std::vector<std::string> errors = host.OfType(te2::mel::OutputError);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // reported.
    ASSERT_FALSE(errors.empty());
    // Only the last error is compared, because a syntax error is preceded by another that quotes
    // the source line.
    EXPECT_EQ(errors.back(), GetParam().printed);
    EXPECT_EQ(host.Printed(), "");
    // Drops the recorded errors but keeps the same interpreter, so the next script shows that no
    // depth count was left behind by the failure.
    host.ClearOutput();
    EXPECT_TRUE(host.interpreter.Execute("print \"still here\";", result, false));
    EXPECT_EQ(host.Printed(), "still here");
}

// Syntax errors give "Line line.column:", run-time errors "line N:".
INSTANTIATE_TEST_SUITE_P(
    Depth, MelTooDeep,
    ::testing::Values(
        DepthCase{"parentheses", "print " + Repeat("(", 600) + "1" + Repeat(")", 600) + ";",
                  "Line 1.506: Nesting too deep."},
        DepthCase{"blocks", Repeat("{", 600) + "print 1;" + Repeat("}", 600), "Line 1.501: Nesting too deep."},
        DepthCase{"ifs", Repeat("if (1) ", 600) + "print 1;", "Line 1.3498: Nesting too deep."},
        DepthCase{"unary", "print (" + Repeat("- ", 600) + "1);", "Line 1.1004: Nesting too deep."},
        DepthCase{"chainedAssignments", "int $a; " + Repeat("$a = ", 600) + "1;", "Line 1.2504: Nesting too deep."},
        DepthCase{"nestingThroughCalls",
                  "proc deep(int $n) {" + Repeat(" {", 20) + " deep($n + 1);" + Repeat(" }", 20) + " }\ndeep(0);",
                  "line 1: Nesting too deep."},
        DepthCase{"evalOfItself", "string $s = \"eval $s\";\neval $s;",
                  "line 1: Procedure call depth exceeded in eval."}),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

} // namespace
