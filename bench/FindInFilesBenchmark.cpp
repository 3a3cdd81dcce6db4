// What the window's find in files costs over the .py files of the
// interpreter's standard library (one include folder and a "*.py" pattern),
// the results tree filled; beside it, in the same run, the plain floor:
// grep -rnE with the same pattern over the same files, its output read.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "config/ColorScheme.h"
#include "config/SharedState.h"
#include "mainwindow/TolvaneEditor.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "te2host/StandIn.h"

namespace {

const QString Library = QStringLiteral("/usr/lib/python3.11");
// A search a user runs: a few thousand hits in a few hundred files.
const QString Pattern = QStringLiteral("def [a-z_]+\\(self, [a-z]");

TolvaneEditor* Window()
{
    static TolvaneEditor* window = [] {
        auto* w = new TolvaneEditor();
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return window;
}

double RunSearch()
{
    const auto start = std::chrono::steady_clock::now();
    Window()->Search(Pattern, {Library, QStringLiteral("*.py")}, {}, true, false, true);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double RunGrep(benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    QProcess grep;
    grep.start(QStringLiteral("grep"), {QStringLiteral("-rnE"), QStringLiteral("--include=*.py"), Pattern, Library});
    grep.waitForFinished(-1);
    const QByteArray output = grep.readAllStandardOutput();
    if (output.isEmpty())
        state.SkipWithError("grep found nothing");
    benchmark::DoNotOptimize(output.size());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BuildDefaultColors();
    if (!QDir(Library).exists()) {
        std::fprintf(stderr, "%s is missing\n", qPrintable(Library));
        return 1;
    }
    te2host::ScopedStandIn standIn;
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete Window();
    UnregisterEmbeddedResources();
    return 0;
}
