// The interpreter's syntax check of a large Python text, through the bridge
// into the real parser module in the stand-in Maya: in slices of the
// editor's size, each call timed, beside the whole check of the same text in
// one call (the plain baseline), in the same iteration.
//
// Arguments: the text (0: whole files of the standard library to 20,000
// lines; 1: that text repeated to just under the large-file limit) and the
// case (0: the first check of the text, which parses; 1: the first check
// with an error on line 2; 2: the check after an edit at the end while that
// error stays, the text before the error's having been kept).
//
// Counters: first_call_ms, the sliced check's first call, which also hands
// the text over; longest_call_ms, the longest single call of the sliced check;
// calls; sliced_ms, all its calls together; whole_ms, the one call of the
// whole check; longest_ratio, the first over the last.

#include <QElapsedTimer>
#include <QFile>

#include "StandInBench.h"
#include "TypingFiles.h"
#include "editor/CodeEditor.h"

namespace {
using namespace EditorBench;

QString Text(int which)
{
    QFile file(LargeFile(which));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

struct SlicedRun {
    QStringList answer;
    double firstMs = 0; // the call that hands the text over
    double longestMs = 0;
    double totalMs = 0;
    int calls = 0;
};

// The check of source under key, its calls driven until it answers.
SlicedRun CheckInSlices(const QString& source, qint64 key)
{
    SlicedRun run;
    QElapsedTimer timer;
    timer.start();
    bool answered = PythonSyntaxCheck(source, run.answer, key, CodeEditor::SyntaxCheckSliceCharacters);
    for (;;) {
        const double ms = timer.nsecsElapsed() / 1e6;
        if (run.calls == 0)
            run.firstMs = ms;
        run.longestMs = std::max(run.longestMs, ms);
        run.totalMs += ms;
        ++run.calls;
        if (answered)
            return run;
        timer.restart();
        answered = ContinuePythonSyntaxCheck(key, run.answer) != SyntaxCheckProgress::GoesOn;
    }
}

void BM_SlicedCheckAgainstWhole(benchmark::State& state)
{
    const QString base = Text(int(state.range(0)));
    const int which = int(state.range(1));
    const QString withError = QStringLiteral("import os\nx = = 1\n") + base;
    const QString source = which == 0 ? base : which == 1 ? withError : withError + QStringLiteral("y = 2\n");
    SlicedRun worst;
    double wholeMs = 0;
    qint64 key = 1000;
    for (auto _ : state) {
        ++key;
        if (which == 2) {
            CheckInSlices(base, key);
            CheckInSlices(withError, key);
        }
        const SlicedRun run = CheckInSlices(source, key);
        ReleasePythonSyntaxCheck(key);
        QStringList whole;
        QElapsedTimer timer;
        timer.start();
        PythonSyntaxCheck(source, whole, 0);
        wholeMs = std::max(wholeMs, timer.nsecsElapsed() / 1e6);
        if (run.answer != whole) {
            state.SkipWithError("the sliced check answered otherwise");
            return;
        }
        worst.firstMs = std::max(worst.firstMs, run.firstMs);
        worst.longestMs = std::max(worst.longestMs, run.longestMs);
        worst.totalMs = std::max(worst.totalMs, run.totalMs);
        worst.calls = std::max(worst.calls, run.calls);
        state.SetIterationTime(run.longestMs / 1000);
    }
    state.counters["first_call_ms"] = worst.firstMs;
    state.counters["longest_call_ms"] = worst.longestMs;
    state.counters["calls"] = worst.calls;
    state.counters["sliced_ms"] = worst.totalMs;
    state.counters["whole_ms"] = wholeMs;
    state.counters["longest_ratio"] = wholeMs > 0 ? worst.longestMs / wholeMs : 0;
}

} // namespace

BENCHMARK(BM_SlicedCheckAgainstWhole)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return EditorBench::Main<EditorBench::StandInScope>(argc, argv); }
