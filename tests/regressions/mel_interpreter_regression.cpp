// Texts that nest or chain far deeper than scripts do must not bring the
// stand-in's MEL interpreter down: each either runs and gives its value or
// stops with a reported error. Found by the mel_interpreter fuzz target (its
// nested_brackets seed); every case overflowed the stack by recursing once
// per level, in the parser or in the evaluator.
#include <string>

#include <gtest/gtest.h>

#include "MelSandboxHost.h"
#include "mel/Interpreter.h"

namespace
{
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

struct DeepCase
{
    const char* name;
    std::string text;
    long long value; // of $a when the text runs
};

class DeepMel : public ::testing::TestWithParam<DeepCase>
{
};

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
