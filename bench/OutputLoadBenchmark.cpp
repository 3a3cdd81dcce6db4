// Python printing in te2host, as a user runs it: the time from the loop's
// start until Maya is idle again, and the process's peak memory, with the
// editor window open against the same with it closed. Each run is a te2host
// process of its own running output_load.py, its terminal echo thrown away.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

struct Load {
    bool thread = false; // printed from a Python thread
    int lines = 100000;
    int lineSize = 0; // 0: short numbered lines
};

struct Figures {
    double seconds = -1; // negative: the run failed
    double peakMiB = 0;
};

Figures RunLoop(bool windowOpen, const Load& load)
{
    QTemporaryDir dir;
    const QString result = dir.filePath(QStringLiteral("seconds"));
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TE2_BENCH_RESULT"), result);
    environment.insert(QStringLiteral("TE2_BENCH_THREAD"), load.thread ? QStringLiteral("1") : QStringLiteral("0"));
    environment.insert(QStringLiteral("TE2_BENCH_LINES"), QString::number(load.lines));
    environment.insert(QStringLiteral("TE2_BENCH_LINE_SIZE"), QString::number(load.lineSize));
    host.setProcessEnvironment(environment);
    host.setStandardOutputFile(QProcess::nullDevice());
    host.setStandardErrorFile(QProcess::nullDevice());
    QStringList arguments = {QStringLiteral("--prefs"), dir.filePath(QStringLiteral("prefs")),
                             QStringLiteral("--plugin"), QStringLiteral(TE2_PLUGIN_MODULE)};
    if (windowOpen)
        arguments << QStringLiteral("-c") << QStringLiteral("tolvaneEditor2");
    arguments << QStringLiteral("-c")
              << QStringLiteral("python(\"exec(open('%1').read())\")").arg(QStringLiteral(TE2_LOAD_SCRIPT));
    host.start(QStringLiteral(TE2_HOST_APP), arguments);
    Figures figures;
    if (!host.waitForFinished(1800000)) {
        host.kill();
        host.waitForFinished();
        return figures;
    }
    QFile file(result);
    if (!file.open(QIODevice::ReadOnly))
        return figures;
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    bool ok = fields.size() == 2;
    const double seconds = ok ? fields[0].toDouble(&ok) : 0;
    if (ok) {
        figures.seconds = seconds;
        figures.peakMiB = fields[1].toDouble() / 1024;
    }
    return figures;
}

// Closed and open in each iteration, one after the other, so that the load of
// the machine falls on both alike.
void RunOpenAgainstClosed(benchmark::State& state, const Load& load)
{
    double closedTotal = 0;
    double openTotal = 0;
    double closedPeak = 0;
    double openPeak = 0;
    for (auto _ : state) {
        const Figures closed = RunLoop(false, load);
        const Figures open = RunLoop(true, load);
        if (closed.seconds < 0 || open.seconds < 0) {
            state.SkipWithError("te2host did not report its time");
            return;
        }
        closedTotal += closed.seconds;
        openTotal += open.seconds;
        closedPeak = std::max(closedPeak, closed.peakMiB);
        openPeak = std::max(openPeak, open.peakMiB);
    }
    state.counters["closed_s"] = closedTotal / double(state.iterations());
    state.counters["open_s"] = openTotal / double(state.iterations());
    state.counters["ratio"] = openTotal / closedTotal;
    state.counters["closed_peak_MiB"] = closedPeak;
    state.counters["open_peak_MiB"] = openPeak;
}

// 100,000 short lines, on the main thread (range 0) or from a thread (1).
void BM_PythonLoopOpenAgainstClosed(benchmark::State& state)
{
    Load load;
    load.thread = state.range(0) != 0;
    RunOpenAgainstClosed(state, load);
}

// range(0) MiB in lines of 1 MiB, on the main thread.
void BM_LongLinesOpenAgainstClosed(benchmark::State& state)
{
    Load load;
    load.lines = static_cast<int>(state.range(0));
    load.lineSize = 1 << 20;
    RunOpenAgainstClosed(state, load);
}

} // namespace

BENCHMARK(BM_PythonLoopOpenAgainstClosed)->Unit(benchmark::kSecond)->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(BM_LongLinesOpenAgainstClosed)->Unit(benchmark::kSecond)->Iterations(1)->Arg(256)->Arg(1024);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
