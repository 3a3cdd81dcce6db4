// Texts that nest or chain far deeper than scripts do must not bring the
// stand-in's MEL interpreter down: each either runs and gives its value or
// stops with a reported error. Found by the mel_interpreter fuzz target (its
// nested_brackets seed); every case overflowed the stack by recursing once
// per level, in the parser or in the evaluator.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "MelSandboxHost.h"
#include "mel/Interpreter.h"

namespace {
std::string Repeat(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::string Sum(int terms)
{
    std::string text = "1";
    for (int i = 1; i < terms; ++i)
        text += "+1";
    return text;
}

struct DeepCase {
    const char* name;
    std::string text;
    long long value; // of $a when the text runs
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DeepCase& deepCase, std::ostream* os) { *os << deepCase.name; }

class DeepMel : public ::testing::TestWithParam<DeepCase> {};

TEST_P(DeepMel, RunsOrReportsAnError)
{
    MelSandboxHost host;
    te2::mel::Interpreter interpreter(host);
    te2::mel::MelValue result;
    const bool ran = interpreter.Execute("int $a = 0; " + GetParam().text, result, false);
    if (ran) {
        te2::mel::MelValue a;
        ASSERT_TRUE(interpreter.GetGlobal("$a", a) || interpreter.Execute("$a", a, false));
        EXPECT_EQ(a.intValue, GetParam().value);
    } else {
        EXPECT_GT(host.ErrorCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    MelInterpreter, DeepMel,
    ::testing::Values(DeepCase{"NestedParentheses", "$a = " + Repeat("(", 10000) + "1" + Repeat(")", 10000) + ";", 1},
                      DeepCase{"NestedBlocks", Repeat("{", 10000) + "$a = 1;" + Repeat("}", 10000), 1},
                      DeepCase{"NestedIfs", Repeat("if (1) ", 10000) + "$a = 1;", 1},
                      DeepCase{"UnaryChain", "$a = " + Repeat("- -", 5000) + "1;", 1},
                      DeepCase{"LongSum", "$a = " + Sum(50000) + ";", 50000},
                      DeepCase{"ChainedAssignments", Repeat("$a = ", 10000) + "1;", 1}),
    [](const ::testing::TestParamInfo<DeepCase>& info) { return std::string(info.param.name); });
} // namespace

// Integer arithmetic past the range of the interpreter's integers: found by the
// same target, as undefined signed overflow in the binary operators (the
// sanitized run reports it) and a division that traps (SIGFPE) in any build.
TEST(MelInterpreterIntegers, OverflowNeitherTrapsNorIsUndefined)
{
    const char* const texts[] = {
        "int $a = -22222222222222222222222222 - 3;",        "int $a = 9223372036854775807 + 1;",
        "int $a = 99999 * 99999 * 99999 * 99999 * 99999;",  "int $a = -9223372036854775807 - 1; $a = $a / -1;",
        "int $a = -9223372036854775807 - 1; $a = $a % -1;", "int $a = -9223372036854775807 - 1; $a = -$a;",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        MelSandboxHost host;
        te2::mel::Interpreter interpreter(host);
        te2::mel::MelValue result;
        const bool ran = interpreter.Execute(text, result, false);
        EXPECT_TRUE(ran || host.ErrorCount() > 0);
    }
}
