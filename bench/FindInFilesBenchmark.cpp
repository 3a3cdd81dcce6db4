// What the window's find in files costs over the .py files of the
// interpreter's standard library (one include folder and a "*.py" pattern),
// the results tree filled; beside it, in the same run, the plain floor:
// grep -rnE with the same pattern over the same files, its output read.
#include <QProcess>

#include "EditorBench.h"
#include "StandInBench.h"

namespace {
using namespace EditorBench;

const QString Library = QStringLiteral("/usr/lib/python3.11");
// A search a user runs: a few thousand hits in a few hundred files.
const QString Pattern = QStringLiteral("def [a-z_]+\\(self, [a-z]");

// The side bar's Search view shown, as the user has it while searching.
double RunSearch()
{
    static const bool searchViewShown = [] {
        Window()->FindInFiles();
        QApplication::processEvents();
        return true;
    }();
    (void)searchViewShown;
    const auto start = Clock::now();
    Window()->Search(Pattern, {Library, QStringLiteral("*.py")}, {}, true, false, true);
    // The search runs on the user-interface thread; what it set off (the
    // results' layout and paint) runs after it, before the user sees them.
    QApplication::processEvents();
    return SecondsSince(start);
}

double RunGrep(benchmark::State& state)
{
    const auto start = Clock::now();
    QProcess grep;
    grep.start(QStringLiteral("grep"), {QStringLiteral("-rnE"), QStringLiteral("--include=*.py"), Pattern, Library});
    grep.waitForFinished(-1);
    const QByteArray output = grep.readAllStandardOutput();
    if (output.isEmpty())
        state.SkipWithError("grep found nothing");
    benchmark::DoNotOptimize(output.size());
    return SecondsSince(start);
}

void BM_WindowSearch(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(RunSearch());
}

void BM_GrepSearch(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(RunGrep(state));
}

// Both in every iteration, one after the other; "ratio" is search / grep.
void BM_SearchAgainstGrep(benchmark::State& state)
{
    double search = 0, grep = 0;
    for (auto _ : state) {
        search += RunSearch();
        grep += RunGrep(state);
    }
    state.counters["ratio"] = grep > 0 ? search / grep : 0;
}

} // namespace

BENCHMARK(BM_WindowSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAgainstGrep)->Unit(benchmark::kMillisecond);

// The library's lines are the editor benchmarks' corpus: the set-up checks
// they are there.
int main(int argc, char** argv) { return EditorBench::Main<EditorBench::WindowScope>(argc, argv); }
