// What a stream of host output costs in the shown output view, next to a plain
// QPlainTextEdit given the same chunks with the same block cap: 100,000 lines
// (the first 20,000 lines of the interpreter's standard library, five times)
// in chunks of 1 to 50 lines, message types 0 to 5 in turn, warnings
// suppressed, cap 3,000, each chunk appended at the end and scrolled to.
// With highlights: the six default rules, a selected word and the find bar
// open on it, the event loop run after every chunk or once after the stream.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>
#include <type_traits>
#include <vector>

#include "HighlightingCorpus.h"
#include "config/ColorScheme.h"
#include "config/OutputHighlightRule.h"
#include "config/Settings.h"
#include "mainwindow/widgets/BuildSearchRegex.h"
#include "panels/OutputTextEdit.h"

namespace {
constexpr int Repeats = 5;
constexpr int Cap = 3000;

struct Chunk {
    QString text;
    OutputMessageType type;
};

// The stream, cut at sizes drawn from a fixed sequence, so every run and both
// views see the same chunks.
const std::vector<Chunk>& Stream()
{
    static const std::vector<Chunk> chunks = [] {
        const QStringList lines = HighlightingCorpus::StandardLibrary().split(QLatin1Char('\n'));
        QStringList all;
        for (int i = 0; i < Repeats; ++i)
            all += lines;
        std::vector<Chunk> result;
        quint32 seed = 12345;
        int type = 0;
        for (int at = 0; at < all.size();) {
            seed = seed * 1664525u + 1013904223u;
            const int size = 1 + static_cast<int>((seed >> 16) % 50);
            result.push_back(
                {all.mid(at, size).join(QLatin1Char('\n')) + QLatin1Char('\n'), static_cast<OutputMessageType>(type)});
            type = (type + 1) % 6;
            at += size;
        }
        return result;
    }();
    return chunks;
}

template <typename View>
std::unique_ptr<View> MakeShown(std::unique_ptr<View> view)
{
    view->document()->setMaximumBlockCount(Cap);
    view->resize(800, 400);
    view->show();
    (void)QTest::qWaitForWindowExposed(view.get());
    QCoreApplication::processEvents();
    return view;
}

void AppendPlain(QPlainTextEdit& view, const Chunk& chunk)
{
    QTextCursor cursor = view.textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(chunk.text);
    view.setTextCursor(cursor);
}

std::unique_ptr<QPlainTextEdit> NewPlain()
{
    auto view = std::make_unique<QPlainTextEdit>();
    view->setReadOnly(true);
    view->setFont(Settings.outputFont);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    return MakeShown(std::move(view));
}

std::unique_ptr<OutputTextEdit> NewOutput() { return MakeShown(std::make_unique<OutputTextEdit>(nullptr, nullptr)); }

void SetLines(benchmark::State& state)
{
    state.counters["lines"] = static_cast<double>(HighlightingCorpus::StandardLibraryLines * Repeats);
    state.counters["chunks"] = static_cast<double>(Stream().size());
}

void BM_PlainTextEditStream(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto view = NewPlain();
        state.ResumeTiming();
        for (const Chunk& chunk : Stream())
            AppendPlain(*view, chunk);
    }
    SetLines(state);
}

void BM_OutputTextEditStream(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto view = NewOutput();
        state.ResumeTiming();
        for (const Chunk& chunk : Stream())
            view->AppendText(chunk.text, chunk.type);
        view->FlushOutput(); // what the last frame gathered
    }
    SetLines(state);
}

// Both in each iteration, one after the other, so that the load of the
// machine falls on both alike: the ratio is the output view's time over the
// plain one's.
void BM_OutputAgainstPlain(benchmark::State& state)
{
    double plainTotal = 0;
    double outputTotal = 0;
    for (auto _ : state) {
        auto plain = NewPlain();
        auto output = NewOutput();
        QElapsedTimer timer;
        timer.start();
        for (const Chunk& chunk : Stream())
            AppendPlain(*plain, chunk);
        plainTotal += static_cast<double>(timer.nsecsElapsed());
        timer.restart();
        for (const Chunk& chunk : Stream())
            output->AppendText(chunk.text, chunk.type);
        output->FlushOutput(); // what the last frame gathered
        outputTotal += static_cast<double>(timer.nsecsElapsed());
    }
    state.counters["ratio"] = outputTotal / plainTotal;
    SetLines(state);
}

// The find bar open on "self", seeded from the selection; the first append
// drops the selection, as a user's is dropped.
std::unique_ptr<OutputTextEdit> NewHighlightedOutput()
{
    auto view = NewOutput();
    view->AppendText(QStringLiteral("def f(self):\n    return self\n"), MessageDisplay);
    QTextCursor cursor(view->document());
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    view->ShowFindReplace(true, false);
    QCoreApplication::processEvents();
    return view;
}

// Each view's stream with the loop run after every chunk (range(0) = 1), as
// when every text arrives by a queued signal of its own, or once at the end
// (0), as when a script prints while it runs.
template <typename View, typename Append>
qint64 TimeStream(View& view, Append append, bool passPerChunk)
{
    QElapsedTimer timer;
    timer.start();
    for (const Chunk& chunk : Stream()) {
        append(view, chunk);
        if (passPerChunk)
            QCoreApplication::processEvents();
    }
    if constexpr (std::is_same_v<View, OutputTextEdit>)
        view.FlushOutput(); // what the last frame gathered
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

void BM_HighlightedOutputAgainstPlain(benchmark::State& state)
{
    const bool passPerChunk = state.range(0) != 0;
    double plainTotal = 0;
    double outputTotal = 0;
    for (auto _ : state) {
        auto plain = NewPlain();
        auto output = NewHighlightedOutput();
        plainTotal += double(TimeStream(*plain, AppendPlain, passPerChunk));
        outputTotal += double(TimeStream(
            *output, [](OutputTextEdit& view, const Chunk& chunk) { view.AppendText(chunk.text, chunk.type); },
            passPerChunk));
        if (output->CountFindMatches(BuildSearchRegex(QStringLiteral("self"), false, false, false)).total == 0)
            state.SkipWithError("the find bar counts nothing");
    }
    state.counters["plain_ms"] = plainTotal / 1e6 / double(state.iterations());
    state.counters["output_ms"] = outputTotal / 1e6 / double(state.iterations());
    state.counters["ratio"] = outputTotal / plainTotal;
    SetLines(state);
}
// One append per printed line, as output really arrives, the event loop run
// after every line for both views: the plain view inserts and scrolls per
// line, the output view gathers the lines of a frame into one insert. With
// range(0) = 1 the output view has the highlights of
// BM_HighlightedOutputAgainstPlain (the rules, the find bar open on "self").
void BM_OnePerLineAgainstPlain(benchmark::State& state)
{
    const bool highlighted = state.range(0) != 0;
    static const std::vector<Chunk> lines = [] {
        std::vector<Chunk> result;
        int type = 0;
        for (const Chunk& chunk : Stream()) {
            for (const QString& line : chunk.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                result.push_back({line + QLatin1Char('\n'), static_cast<OutputMessageType>(type)});
                type = (type + 1) % 6;
            }
        }
        return result;
    }();
    double plainTotal = 0;
    double outputTotal = 0;
    for (auto _ : state) {
        auto plain = NewPlain();
        auto output = highlighted ? NewHighlightedOutput() : NewOutput();
        QElapsedTimer timer;
        timer.start();
        for (const Chunk& line : lines) {
            AppendPlain(*plain, line);
            QCoreApplication::processEvents();
        }
        plainTotal += double(timer.nsecsElapsed());
        timer.restart();
        for (const Chunk& line : lines) {
            output->AppendText(line.text, line.type);
            QCoreApplication::processEvents();
        }
        output->FlushOutput();
        QCoreApplication::processEvents();
        outputTotal += double(timer.nsecsElapsed());
        if (output->document()->blockCount() != plain->document()->blockCount())
            state.SkipWithError("the views hold different lines");
        if (highlighted
            && output->CountFindMatches(BuildSearchRegex(QStringLiteral("self"), false, false, false)).total == 0)
            state.SkipWithError("the find bar counts nothing");
    }
    state.counters["lines"] = double(lines.size());
    state.counters["plain_ms"] = plainTotal / 1e6 / double(state.iterations());
    state.counters["output_ms"] = outputTotal / 1e6 / double(state.iterations());
    state.counters["ratio"] = outputTotal / plainTotal;
}

// A progress line written in pieces ("0 1 2 ..."), each piece its own append
// as a flushed write is, against the same text appended in one piece; then
// twice the pieces, for how the cost grows. Each on a new shown view, the
// event loop run once after the last piece.
qint64 TimeWrites(int writes, bool onePiece)
{
    auto view = NewOutput();
    QString whole;
    for (int i = 0; i < writes; ++i)
        whole += QString::number(i) + QLatin1Char(' ');
    QElapsedTimer timer;
    timer.start();
    if (onePiece) {
        view->AppendText(whole, MessageDisplay);
    } else {
        for (int i = 0; i < writes; ++i)
            view->AppendText(QString::number(i) + QLatin1Char(' '), MessageDisplay);
    }
    view->FlushOutput();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

void BM_FlushedWritesToOneLine(benchmark::State& state)
{
    const int writes = static_cast<int>(state.range(0));
    double onePiece = 0;
    double pieces = 0;
    double twice = 0;
    for (auto _ : state) {
        onePiece += double(TimeWrites(writes, true));
        pieces += double(TimeWrites(writes, false));
        twice += double(TimeWrites(2 * writes, false));
    }
    state.counters["one_piece_ms"] = onePiece / 1e6 / double(state.iterations());
    state.counters["pieces_ms"] = pieces / 1e6 / double(state.iterations());
    state.counters["twice_ms"] = twice / 1e6 / double(state.iterations());
    state.counters["ratio"] = pieces / onePiece;
    state.counters["growth"] = twice / pieces;
}
// One repaint of a shown view whose last line is as long as the output view
// shows a line (LongLineLimit characters, dots) and then the view's marker;
// the plain edit holds the same number of dots. The view stands at the
// line's end, where new output is followed; each repaint is timed alone.
template <typename View>
qint64 TimeRepaint(View& view)
{
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    view.viewport()->repaint();
    return timer.nsecsElapsed();
}

void BM_RepaintLongLineAgainstPlain(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    const QString line = QStringLiteral("first\n") + QString(length, QLatin1Char('.')) + QStringLiteral(" done\n");
    std::unique_ptr<OutputTextEdit> output = NewOutput();
    output->AppendText(line, MessageDisplay);
    output->FlushOutput();
    std::unique_ptr<QPlainTextEdit> plain = NewPlain();
    AppendPlain(*plain,
                {QStringLiteral("first\n") + QString(qMin(length, OutputTextEdit::LongLineLimit), QLatin1Char('.'))
                     + QStringLiteral("\n"),
                 MessageDisplay});
    QCoreApplication::processEvents();
    double own = 0;
    double floor = 0;
    for (auto _ : state) {
        own += double(TimeRepaint(*output));
        floor += double(TimeRepaint(*plain));
    }
    state.counters["output_ms"] = own / 1e6 / double(state.iterations());
    state.counters["plain_ms"] = floor / 1e6 / double(state.iterations());
    state.counters["ratio"] = floor > 0 ? own / floor : 0;
}
} // namespace

BENCHMARK(BM_RepaintLongLineAgainstPlain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Arg(OutputTextEdit::LongLineLimit)
    ->Arg(4 * OutputTextEdit::LongLineLimit);
BENCHMARK(BM_PlainTextEditStream)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OutputTextEditStream)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OutputAgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HighlightedOutputAgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(BM_OnePerLineAgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1);
BENCHMARK(BM_FlushedWritesToOneLine)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(10000);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BuildDefaultColors();
    OutputHighlightRules = DefaultOutputHighlightRules();
    Settings.outputSuppressWarnings = true;
    if (Stream().empty()) {
        fprintf(stderr, "no standard library under /usr/lib/python3.11\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
