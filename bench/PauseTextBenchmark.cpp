// What the editor group's part of a pause in typing holds the user-interface
// thread for, in the Python file just under the large-file limit (the
// standard-library text of the typing benchmarks, about 9.8 M characters):
// the editor reading its text for the change notice, the group's outline
// parse and the readers after it, up to the parser reported. The syntax check
// (whose marks are off here) and the outline view (there is no window) are
// not in it. Beside it, in the same iteration, the floor: the document's raw
// text read once (toRawText), which any reader of the whole text pays.
//
// Once the file has been opened and coloured and completion has parsed it
// ahead, each iteration types one letter at the end (a document change), lets
// the editor's pause come by its own timer and runs the event loop until the
// group reports its parser. A timer of interval 0 ticks at every pass of the
// loop: the longest time between two ticks is how long the pause held it.
//
// Counters: hold_ms, the longest hold of the loop from the letter to the
// parser reported (the manual time); raw_ms, the floor; hold_ratio, the
// first over the second; parsed_ms, from the letter to the parser reported.
// Each the worst of the iterations.
#include <algorithm>
#include <vector>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "EditorBench.h"
#include "StandInBench.h"
#include "TypingFiles.h"
#include "config/KeyBindings.h"
#include "editor/CodeEditor.h"
#include "editor/ExactText.h"
#include "mainwindow/CodeEditorGroup.h"

namespace {
using namespace EditorBench;

QString UnderLimitText()
{
    QFile file(LargeFile(1));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Runs the loop until the group reports a parser (with group) or for ms; the
// longest time between two passes of the loop, in ms.
double LongestHold(CodeEditorGroup* group, int ms, QElapsedTimer* sinceLetter = nullptr, double* parsedMs = nullptr)
{
    QEventLoop loop;
    if (group) {
        QObject::connect(group, &CodeEditorGroup::ParserUpdated, &loop, [&] {
            *parsedMs = double(sinceLetter->nsecsElapsed()) / 1e6;
            loop.quit();
        });
    }
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.start();
    });
    sinceTick.start();
    tick.start();
    loop.exec();
    return std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
}

// An editor group shown at 900 x 700 with the file just under the limit
// open, its marks and pylint off, once the pause after opening, the
// colouring and completion's parse ahead of the whole text (in slices) no
// longer hold the loop.
struct OpenedGroup {
    KeyBindings keyBindings;
    QWidget host;
    CodeEditorGroup* group = nullptr; // owned by host
    CodeEditor* editor = nullptr;

    // False, the benchmark skipped, when the group is never shown.
    bool Open(benchmark::State& state)
    {
        Settings.pythonDisplayErrors = false;
        Settings.pylintEnabled = false;
        host.resize(900, 700);
        group = new CodeEditorGroup(0, &keyBindings, &host);
        group->setGeometry(0, 0, 900, 700);
        host.show();
        if (!QTest::qWaitForWindowExposed(&host)) {
            state.SkipWithError("the group was never exposed");
            return false;
        }
        EditorTabInfo info = CorpusTabInfo();
        group->CreateCodeEditor(-1, info, UnderLimitText());
        editor = group->GetCurrentCodeEditor();
        for (int second = 0; second < 300 && LongestHold(nullptr, 1000) > 20; ++second) {}
        return true;
    }
};

void BM_GroupPauseAgainstRawText(benchmark::State& state)
{
    OpenedGroup opened;
    if (!opened.Open(state))
        return;
    CodeEditorGroup* group = opened.group;
    CodeEditor* editor = opened.editor;

    double worstHold = 0, worstRaw = 0, worstParsed = 0;
    for (auto _ : state) {
        QTextCursor cursor(editor->document());
        cursor.movePosition(QTextCursor::End);
        QElapsedTimer sinceLetter;
        sinceLetter.start();
        cursor.insertText(QStringLiteral("x"));
        double parsedMs = 0;
        const double hold = LongestHold(group, 30000, &sinceLetter, &parsedMs);

        QElapsedTimer raw;
        raw.start();
        benchmark::DoNotOptimize(editor->document()->toRawText().size());
        const double rawMs = double(raw.nsecsElapsed()) / 1e6;

        state.SetIterationTime(hold / 1000);
        worstHold = std::max(worstHold, hold);
        worstRaw = std::max(worstRaw, rawMs);
        worstParsed = std::max(worstParsed, parsedMs);
        // What the parse thread's result or the parse ahead still has queued.
        RunEventLoop(300);
    }
    state.counters["hold_ms"] = worstHold;
    state.counters["raw_ms"] = worstRaw;
    state.counters["hold_ratio"] = worstRaw > 0 ? worstHold / worstRaw : 0;
    state.counters["parsed_ms"] = worstParsed;
}
BENCHMARK(BM_GroupPauseAgainstRawText)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// The editor's own pause after a letter (its change notice's read of the
// text) beside a whole read of the same text (ExactText), in the group of the
// benchmark above, once the file is opened, coloured and parsed ahead. Each
// iteration types a letter at the end (<place> 0) or in the middle (1),
// times the pause called directly and a whole read after it, and runs the
// loop until the group's parse of that text is reported. "pause_ms" and
// "whole_ms" are medians, "pause_ratio" the first over the second.
void BM_PauseReadAgainstWholeRead(benchmark::State& state)
{
    OpenedGroup opened;
    if (!opened.Open(state))
        return;
    CodeEditorGroup* group = opened.group;
    CodeEditor* editor = opened.editor;
    const int place = state.range(0) == 0
                          ? editor->document()->characterCount() - 1
                          : editor->document()->findBlockByNumber(editor->document()->blockCount() / 2).position();
    std::vector<double> pause, whole;
    for (auto _ : state) {
        QTextCursor cursor(editor->document());
        cursor.setPosition(std::min(place, editor->document()->characterCount() - 1));
        cursor.insertText(QStringLiteral("x"));
        QElapsedTimer clock;
        clock.start();
        editor->OnTextChangedDelay();
        pause.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.start();
        benchmark::DoNotOptimize(ExactText(*editor->document()).size());
        whole.push_back(double(clock.nsecsElapsed()) / 1e6);
        state.SetIterationTime(pause.back() / 1000);
        double parsedMs = 0;
        QElapsedTimer sinceLetter;
        sinceLetter.start();
        LongestHold(group, 30000, &sinceLetter, &parsedMs);
    }
    state.counters["pause_ms"] = Median(pause);
    state.counters["whole_ms"] = Median(whole);
    state.counters["pause_ratio"] = Median(whole) > 0 ? Median(pause) / Median(whole) : 0;
}
BENCHMARK(BM_PauseReadAgainstWholeRead)->Arg(0)->Arg(1)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// The editor's exact text of the same document (ExactText) beside its raw
// text, each read once per iteration; "exact_ratio" is the first over the
// second, "exact_ms" and "raw_ms" their medians.
void BM_ExactTextAgainstRawText(benchmark::State& state)
{
    QTextDocument document;
    document.setPlainText(UnderLimitText());
    std::vector<double> exact, raw;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(document.toRawText().size());
        raw.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.start();
        benchmark::DoNotOptimize(ExactText(document).size());
        exact.push_back(double(clock.nsecsElapsed()) / 1e6);
        state.SetIterationTime(exact.back() / 1000);
    }
    state.counters["exact_ms"] = Median(exact);
    state.counters["raw_ms"] = Median(raw);
    state.counters["exact_ratio"] = Median(raw) > 0 ? Median(exact) / Median(raw) : 0;
}
BENCHMARK(BM_ExactTextAgainstRawText)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return EditorBench::Main<StandInScope>(argc, argv); }
