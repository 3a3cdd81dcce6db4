// Speed of the outline parsers, which run on the user-interface thread 250 ms
// after every edit: realistic documents of up to 20,000 lines, and the long
// lines that would turn a scan that searches ahead quadratic.
#include <benchmark/benchmark.h>

#include <QString>

#include "language/MelParser.h"
#include "language/PythonParser.h"

namespace {

// One procedure group of a MEL script, 20 lines; %1 numbers the names.
const char* const MelBlock = R"(// Procedure %1: builds one chain of the control rig.
global proc string[] buildRig%1(string $root, int $count)
{
    global string $gRigPrefix;
    string $joints[];
    /* Creates the joints
       along the chain. */
    for ($i = 0; $i < $count; $i++) {
        $joints[$i] = `joint -p ($i * 2) 0 0 -n ($gRigPrefix + "jnt_" + $i)`;
        if ($i > 0) parent $joints[$i] $joints[$i - 1];
    }
    print ("Built " + size($joints) + " joints under \"" + $root + "\"\n");
    // TODO: orient the chain
    return $joints;
}
proc float rigHelper%1(float $a, float $b)
{
    return ($a * $b) / 2.0;
}
global int $gRigCount%1 = 0;
)";

// One class of a Python module, 25 lines.
const char* const PythonBlock = R"(import os, sys
from maya import cmds, mel as m


class Exporter%1(object):
    """Exports one group of nodes.

    TODO: add options
    """

    suffix = ".ma"

    def __init__(self, folder, nodes=(
            "a", "b")):
        self.folder = folder  # where the files go
        self.nodes = {"first": 1, "second": [2, 3]}

    @staticmethod
    def clean_name(name):
        return name.replace(":", "_").strip('\'')

    @classmethod
    def create(cls):
        return cls(os.getcwd())
        # TODO: read the selection
)";

// Repeats the block with its %1 replaced by 0, 1, 2 and so on, so that the names differ from copy
// to copy. blockLines must be the block's real line count for the result to have the asked length:
// 5000 lines of the 20-line MEL block make 250 copies. A remainder of the division is dropped.
QString Document(const char* block, int blockLines, int lines)
{
    QString document;
    const QString pattern = QString::fromUtf8(block);
    for (int i = 0; i < lines / blockLines; ++i)
        document += pattern.arg(i);
    return document;
}

// The caller builds the document before the loop starts, so making it is not timed. One parser
// serves all iterations: each Parse after the first runs on an object that has already parsed the
// same text.
void ParseDocument(benchmark::State& state, BaseParser& parser, const QString& document)
{
    for (auto _ : state) {
        parser.Parse(document, QStringLiteral("/scripts/bench"));
        benchmark::DoNotOptimize(parser.GetSymbols().size());
    }
    // The N of the linear fit: lines for the two whole-document benchmarks, characters for the
    // long-line ones, where the real text can be slightly longer.
    state.SetComplexityN(state.range(0));
    // Times two because a QString holds UTF-16 code units of two bytes each.
    state.SetBytesProcessed(int64_t(state.iterations()) * document.size() * 2);
}

void BM_MelDocument(benchmark::State& state)
{
    MelParser parser;
    ParseDocument(state, parser, Document(MelBlock, 20, int(state.range(0))));
}
// Each size doubles the one before, so a linear parse takes twice as long at each step and a
// quadratic one four times. Complexity(oN) fits a straight line and reports how far the times
// stray from it; a poor fit does not fail the run.
BENCHMARK(BM_MelDocument)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_PythonDocument(benchmark::State& state)
{
    PythonParser parser;
    ParseDocument(state, parser, Document(PythonBlock, 25, int(state.range(0))));
}
BENCHMARK(BM_PythonDocument)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Long lines, state.range(0) characters each.

void BM_MelUnclosedHeaders(benchmark::State& state)
{
    MelParser parser;
    // Eight characters a header: 25000 gives 3125 headers on one line, with no parenthesis closed.
    // A scan that looked for the closing one from each header would run to the end of the text
    // 3125 times.
    ParseDocument(state, parser, QStringLiteral("proc a( ").repeated(int(state.range(0)) / 8));
}
BENCHMARK(BM_MelUnclosedHeaders)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_MelUnclosedStrings(benchmark::State& state)
{
    // Lines that each open a string, then one quote far below.
    MelParser parser;
    // The line count stays at 100 and only the length grows: 25000 gives 250 x's a line, 258
    // characters with the opening and the newline.
    const QString line = QStringLiteral("print \"") + QString(int(state.range(0)) / 100, u'x') + u'\n';
    ParseDocument(state, parser, line.repeated(100) + u'"');
}
BENCHMARK(BM_MelUnclosedStrings)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PythonUnclosedStrings(benchmark::State& state)
{
    PythonParser parser;
    // A Python string in single quotes cannot run past its line's end without a backslash, so each
    // of these stays unclosed.
    const QString line = QStringLiteral("s = '") + QString(int(state.range(0)) / 100, u'x') + u'\n';
    ParseDocument(state, parser, line.repeated(100) + u'\'');
}
BENCHMARK(BM_PythonUnclosedStrings)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PythonColons(benchmark::State& state)
{
    PythonParser parser;
    // 3125 colons at 25000, none of which ends a block header, as they all belong to lambdas in
    // one expression.
    ParseDocument(state, parser, QStringLiteral("f = ") + QStringLiteral("lambda: ").repeated(int(state.range(0)) / 8));
}
BENCHMARK(BM_PythonColons)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PythonImportList(benchmark::State& state)
{
    PythonParser parser;
    // 8333 names at 25000, the list ending in a comma with no name after it.
    ParseDocument(state, parser, QStringLiteral("import ") + QStringLiteral("m, ").repeated(int(state.range(0)) / 3));
}
BENCHMARK(BM_PythonImportList)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PythonBlankLinesInBrackets(benchmark::State& state)
{
    PythonParser parser;
    // The bracket stays open over all the blank lines, so the whole text is one statement.
    ParseDocument(state, parser,
                  QStringLiteral("x = (\n") + QString(int(state.range(0)), u'\n') + QStringLiteral("1)\n"));
}
BENCHMARK(BM_PythonBlankLinesInBrackets)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PythonContinuedLine(benchmark::State& state)
{
    // One statement continued by backslashes over lines of changing
    // indentation, state.range(0) characters in all.
    PythonParser parser;
    // The colon that ends this header comes only in the tail added after the loop, a whole
    // document away.
    QString document = QStringLiteral("if a and \\\n");
    // Indents cycle through 4 to 8 spaces, which makes lines of 21 to 25 characters; the loop
    // therefore passes the asked size by at most 24.
    for (int i = 0; document.size() < state.range(0); ++i)
        document += QString(4 + i % 5, u' ') + QStringLiteral("b(x) + 'c' and \\\n");
    ParseDocument(state, parser, document + QStringLiteral("    d:\n    pass\n"));
}
BENCHMARK(BM_PythonContinuedLine)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
