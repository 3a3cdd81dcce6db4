// Python completion in a file just opened in the shown window, every service
// at its default: the file is opened as the only tab, a new last line made,
// the event loop run for a while, then "os.pa" typed at a key every 300 ms.
// The "o" is the file's first request, which opens the popup; the dot asks
// for the members of os. Timed for each of the two: from the key to the
// popup shown with its rows (the names after "o", "path" among them after
// the dot), the events processed in between (a parse ahead still under way
// runs its slices there). Each iteration does so in the large file and then
// in a 4-line file, one after the other, so that the machine's load falls on
// both alike.
//
// Arguments: the large file (0: whole files of the standard library, in name
// order, to 20,000 lines; 1: that text repeated to just under the large-file
// limit) and the wait after opening, in milliseconds (1000, or 100: before
// the editor's pause notice, 250 ms after the text is set), and the syntax
// check (0: as it is; 1: its Python function answers at once, the editor's
// copy and escaping of the text still made, to show what the rest costs).
//
// Counters: first_ms and dot_ms, the "o" and the dot, key to popup, in the
// large file (the worst iteration); small_first_ms and small_dot_ms, the same
// in the small file; dot_ratio, dot_ms over small_dot_ms; gap_ms, the longest
// event-loop gap from the end of the opening on (the wait included) in the
// large file, typing_gap_ms from the "o" on and small_typing_gap_ms the same
// in the small file; rows, the popup's rows after
// "os.pa" there.

#include <QFile>
#include <QListView>
#include <QTextCursor>
#include <QTextDocument>

#include <maya/MGlobal.h>

#include "EditorBench.h"
#include "TypingFiles.h"
#include "TypingSession.h"
#include "language/AutoCompleter.h"
#include "language/PythonSourceRewriter.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
using namespace EditorBench;

struct PopupResult {
    double firstMs = 0;
    double dotMs = 0;
    double longestGapMs = 0;
    double typingGapMs = 0;
    int rows = 0;
};

QStringList RowsOf(AutoCompleter* completer)
{
    QStringList rows;
    const QAbstractItemModel* model = completer->findChild<QListView*>()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row, 0).data().toString());
    return rows;
}

// Sends key and processes events until shown holds: the time it took, in
// milliseconds (30 s at most).
double KeyUntil(CodeEditor* editor, char key, const std::function<bool()>& shown)
{
    const Clock::time_point start = Clock::now();
    QTest::keyClick(editor, key);
    while (!shown() && SecondsSince(start) < 30)
        QApplication::processEvents(QEventLoop::AllEvents);
    return SecondsSince(start) * 1000;
}

PopupResult OpenAndComplete(benchmark::State& state, const QString& path, int waitMs)
{
    PopupResult result;
    CodeEditor* editor = OpenAlone(path);
    if (!editor) {
        state.SkipWithError("the file did not open");
        return result;
    }
    PlaceOnNewLine(editor, -1);
    AutoCompleter* completer = editor->findChild<AutoCompleter*>();
    Clock::time_point lastTick = Clock::now();
    double* longest = &result.longestGapMs;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(10);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        const double gap = std::chrono::duration<double, std::milli>(now - lastTick).count();
        result.longestGapMs = std::max(result.longestGapMs, gap);
        *longest = std::max(*longest, gap);
        lastTick = now;
    });
    heartbeat.start();
    RunEventLoop(waitMs);
    longest = &result.typingGapMs;
    result.firstMs = KeyUntil(editor, 'o', [completer] { return completer->isVisible(); });
    RunEventLoop(300);
    KeyUntil(editor, 's', [] { return true; });
    RunEventLoop(300);
    result.dotMs = KeyUntil(editor, '.', [completer] {
        return completer->isVisible() && RowsOf(completer).contains(QStringLiteral("path"));
    });
    for (const char key : {'p', 'a'}) {
        RunEventLoop(300);
        KeyUntil(editor, key, [] { return true; });
    }
    RunEventLoop(300);
    heartbeat.stop();
    result.rows = completer->isVisible() ? int(RowsOf(completer).size()) : 0;
    completer->hide();
    CloseAllTabs();
    return result;
}

void BM_PopupAfterOpening(benchmark::State& state)
{
    const QString large = LargeFile(int(state.range(0)));
    const QString small = SmallFile();
    const bool checkAnswersAtOnce = state.range(2) == 1;
    if (checkAnswersAtOnce)
        MGlobal::executePythonCommand(
            "__te2_bench_check = TolvaneEditorParser.__dict__['syntax_check']\n"
            "TolvaneEditorParser.syntax_check = staticmethod(lambda source, document=None, limit=None: [])");
    PopupResult worst, worstSmall;
    for (auto _ : state) {
        const PopupResult big = OpenAndComplete(state, large, int(state.range(1)));
        const PopupResult little = OpenAndComplete(state, small, int(state.range(1)));
        worst.firstMs = std::max(worst.firstMs, big.firstMs);
        worst.dotMs = std::max(worst.dotMs, big.dotMs);
        worst.longestGapMs = std::max(worst.longestGapMs, big.longestGapMs);
        worst.typingGapMs = std::max(worst.typingGapMs, big.typingGapMs);
        worst.rows = big.rows;
        worstSmall.firstMs = std::max(worstSmall.firstMs, little.firstMs);
        worstSmall.dotMs = std::max(worstSmall.dotMs, little.dotMs);
        worstSmall.typingGapMs = std::max(worstSmall.typingGapMs, little.typingGapMs);
        state.SetIterationTime(big.dotMs / 1000);
    }
    if (checkAnswersAtOnce)
        MGlobal::executePythonCommand("TolvaneEditorParser.syntax_check = __te2_bench_check");
    state.counters["first_ms"] = worst.firstMs;
    state.counters["dot_ms"] = worst.dotMs;
    state.counters["small_first_ms"] = worstSmall.firstMs;
    state.counters["small_dot_ms"] = worstSmall.dotMs;
    state.counters["dot_ratio"] = worstSmall.dotMs > 0 ? worst.dotMs / worstSmall.dotMs : 0;
    state.counters["gap_ms"] = worst.longestGapMs;
    state.counters["typing_gap_ms"] = worst.typingGapMs;
    state.counters["small_typing_gap_ms"] = worstSmall.typingGapMs;
    state.counters["rows"] = worst.rows;
}

// A completion request in the file just under the large-file limit (~9.8 M
// characters), a letter typed before each (untimed) at the end of the text
// or in its middle, timed in its three parts, each on its own: the rewrite
// of the document (PythonSourceRewriter::Rewrite, the rewriter following
// the document); the handover of that text to the parser module
// (ParsePythonSource with complete() answering at once); and the module's
// answer (ParsePythonSource, the module's own complete(), its kept parse of
// the document complete). Arguments: where the letter goes (0: the end, 1:
// the middle), and the plain baseline or the request as the completer
// makes it (0: the last text still held, so that the rewrite copies it,
// and handed over without its number, so that the module compares every
// group; 1: the last text dropped, as the completer drops it, and handed
// over with its number and unchanged start).
enum class RequestPart { Rewrite, Handover, Answer };

// The file just under the limit with a line "value = o" added; false, the
// benchmark skipped, where it cannot be read.
bool SetUnderLimitText(benchmark::State& state, QTextDocument& document)
{
    QFile file(LargeFile(1));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the file was not written");
        return false;
    }
    document.setPlainText(QString::fromUtf8(file.readAll()) + QStringLiteral("\nvalue = o"));
    return true;
}

void RequestPartCost(benchmark::State& state, RequestPart part)
{
    QTextDocument document;
    if (!SetUnderLimitText(state, document))
        return;
    QTextCursor cursor(&document);
    cursor.setPosition(state.range(0) == 1 ? document.characterCount() / 2 : document.characterCount() - 1);
    PythonSourceRewriter rewriter;
    constexpr qint64 Key = 9;
    if (part == RequestPart::Handover)
        MGlobal::executePythonCommand("__te2_bench_complete = TolvaneEditorParser.__dict__['complete']\n"
                                      "TolvaneEditorParser.complete = staticmethod(lambda *arguments: [])");
    if (part == RequestPart::Answer) {
        PreparePythonSource(Key, rewriter.RewriteWhole(document));
        while (ContinuePythonParse(Key)) {}
    }
    const bool asCompleted = state.range(1) == 1;
    const auto handOver = [asCompleted](const ParserSource& source) {
        return asCompleted ? PythonSourceHandover{source.serial, source.base, source.unchanged}
                           : PythonSourceHandover{};
    };
    QStringList results;
    // The first rewrite reads every line, and the module's first request
    // compares every group: neither is a request's cost.
    ParserSource last = rewriter.Rewrite(cursor, QString());
    if (part != RequestPart::Rewrite)
        ParsePythonSource(Key, last.text, QString(), results, false, {}, -1, handOver(last));
    for (auto _ : state) {
        state.PauseTiming();
        cursor.insertText(QStringLiteral("x"));
        if (asCompleted)
            last = {};
        state.ResumeTiming();
        if (part == RequestPart::Rewrite) {
            last = rewriter.Rewrite(cursor, QString());
            benchmark::DoNotOptimize(last.text.constData());
            continue;
        }
        state.PauseTiming();
        last = rewriter.Rewrite(cursor, QString());
        state.ResumeTiming();
        ParsePythonSource(Key, last.text, QString(), results, false, {}, -1, handOver(last));
    }
    state.counters["characters"] = document.characterCount();
    if (part == RequestPart::Answer)
        state.counters["names"] = results.size();
    ReleasePythonSource(Key);
    if (part == RequestPart::Handover)
        MGlobal::executePythonCommand("TolvaneEditorParser.complete = __te2_bench_complete");
}

void BM_RequestRewrite(benchmark::State& state) { RequestPartCost(state, RequestPart::Rewrite); }
void BM_RequestHandover(benchmark::State& state) { RequestPartCost(state, RequestPart::Handover); }
void BM_RequestAnswer(benchmark::State& state) { RequestPartCost(state, RequestPart::Answer); }

// The first completion request after the parse ahead of the same file, and
// the request after it: the parse ahead made as the completer makes it (the
// document's lines read, the rewritten text handed over in parts, the
// module's slices to the end; untimed), a letter typed (untimed) at the end
// of the text or in its middle, the request timed (the rewrite and
// ParsePythonSource with its handover), then another letter and the next
// request timed. Arguments: where the letters go (0: the end, 1: the
// middle), and the plain baseline or the parse ahead as the completer makes
// it (0: its text without a number, and the rewriter's last text written
// anew, so that the first request writes the whole text again and the
// module compares every group; 1: the last part numbered).
void BM_RequestAfterParseAhead(benchmark::State& state)
{
    QTextDocument document;
    if (!SetUnderLimitText(state, document))
        return;
    QTextCursor cursor(&document);
    const bool numbered = state.range(1) == 1;
    constexpr qint64 Key = 10;
    const auto request = [&](PythonSourceRewriter& rewriter, QStringList& results) {
        const Clock::time_point start = Clock::now();
        const ParserSource source = rewriter.Rewrite(cursor, QString());
        ParsePythonSource(Key, source.text, QString(), results, false, {}, -1,
                          {source.serial, source.base, source.unchanged});
        return SecondsSince(start) * 1000;
    };
    double first = 0;
    double next = 0;
    int names = 0;
    for (auto _ : state) {
        ReleasePythonSource(Key);
        PythonSourceRewriter rewriter;
        while (!rewriter.ReadSome(document, 2000)) {}
        int line = 0;
        bool done = false;
        for (bool firstPart = true; !done; firstPart = false) {
            const ParserSource part = rewriter.WholeSlice(line, 65536, done);
            PreparePythonSource(Key, part.text, firstPart, done, numbered ? part.serial : 0);
        }
        while (ContinuePythonParse(Key)) {}
        if (!numbered)
            rewriter.RewriteWhole(document);
        cursor.setPosition(state.range(0) == 1 ? document.characterCount() / 2 : document.characterCount() - 1);
        QStringList results;
        cursor.insertText(QStringLiteral("x"));
        const double firstMs = request(rewriter, results);
        cursor.insertText(QStringLiteral("x"));
        next += request(rewriter, results);
        first += firstMs;
        names = int(results.size());
        state.SetIterationTime(firstMs / 1000);
    }
    state.counters["first_ms"] = first / double(state.iterations());
    state.counters["next_ms"] = next / double(state.iterations());
    state.counters["names"] = names;
    ReleasePythonSource(Key);
}

} // namespace

BENCHMARK(BM_RequestAfterParseAhead)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestRewrite)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestHandover)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestAnswer)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(10)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PopupAfterOpening)
    ->ArgsProduct({{0, 1}, {1000, 100}, {0, 1}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return EditorBench::Main<EditorBench::WindowScope>(argc, argv); }
