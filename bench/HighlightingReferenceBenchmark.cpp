// The yardstick for the highlighters: KDE's KSyntaxHighlighting, a widely
// used open-source highlighting engine, with its Python definition and dark
// theme, over the same corpus, in a document laid out as the editor lays out
// its own. Debian packages the engine for Qt 5 only, so this program is built
// on Qt 5 and highlighting_bench runs it as a child; BM_ReferenceNull is
// Qt 5's own cost of a highlighter that does nothing.
#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Repository>
#include <KSyntaxHighlighting/SyntaxHighlighter>
#include <KSyntaxHighlighting/Theme>
#include <QApplication>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>
#include <type_traits>

#include "HighlightingCorpus.h"

namespace {
QString CorpusPath;

const QString& Corpus()
{
    static const QString text = HighlightingCorpus::Load(CorpusPath);
    return text;
}

class NullHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString&) override {}
};

std::unique_ptr<QTextDocument> MakeDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setPlainText(Corpus());
    return document;
}

void Rehighlight(benchmark::State& state, QTextDocument& document, QSyntaxHighlighter& highlighter)
{
    for (auto _ : state)
        highlighter.rehighlight();
    state.counters["per_line"] = benchmark::Counter(document.blockCount(), benchmark::Counter::kIsIterationInvariantRate
                                                                               | benchmark::Counter::kInvert);
}

void BM_ReferenceNull(benchmark::State& state)
{
    const auto document = MakeDocument();
    NullHighlighter highlighter(document.get());
    Rehighlight(state, *document, highlighter);
}

void BM_ReferenceEngine(benchmark::State& state)
{
    static KSyntaxHighlighting::Repository repository;
    const auto document = MakeDocument();
    KSyntaxHighlighting::SyntaxHighlighter highlighter(document.get());
    highlighter.setDefinition(repository.definitionForName(QStringLiteral("Python")));
    highlighter.setTheme(repository.defaultTheme(KSyntaxHighlighting::Repository::DarkTheme));
    if (!highlighter.definition().isValid()) {
        state.SkipWithError("no Python definition");
        return;
    }
    Rehighlight(state, *document, highlighter);
}
void UseEngine(KSyntaxHighlighting::SyntaxHighlighter& highlighter)
{
    static KSyntaxHighlighting::Repository repository;
    highlighter.setDefinition(repository.definitionForName(QStringLiteral("Python")));
    highlighter.setTheme(repository.defaultTheme(KSyntaxHighlighting::Repository::DarkTheme));
}

// A new document with the text each iteration (made untimed), the
// highlighter given to it and the events handled: its first colouring.
template <typename H>
void FirstColouring(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto document = MakeDocument();
        state.ResumeTiming();
        {
            H highlighter(document.get());
            if constexpr (std::is_same_v<H, KSyntaxHighlighting::SyntaxHighlighter>)
                UseEngine(highlighter);
            QApplication::processEvents();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_ReferenceFirstColouringNull(benchmark::State& state) { FirstColouring<NullHighlighter>(state); }
void BM_ReferenceFirstColouring(benchmark::State& state)
{
    FirstColouring<KSyntaxHighlighting::SyntaxHighlighter>(state);
}

// A file opened in a shown editor, an empty document before (not timed):
// the text set and the events it sets off handled. The engine colours every
// line before the call returns.
template <typename H>
void Opening(benchmark::State& state)
{
    QPlainTextEdit edit;
    edit.resize(1000, 800);
    H highlighter(edit.document());
    if constexpr (std::is_same_v<H, KSyntaxHighlighting::SyntaxHighlighter>)
        UseEngine(highlighter);
    edit.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        edit.clear();
        QApplication::processEvents();
        state.ResumeTiming();
        edit.setPlainText(Corpus());
        QApplication::processEvents();
    }
}

void BM_ReferenceOpeningNull(benchmark::State& state) { Opening<NullHighlighter>(state); }
void BM_ReferenceOpening(benchmark::State& state) { Opening<KSyntaxHighlighting::SyntaxHighlighter>(state); }
} // namespace

BENCHMARK(BM_ReferenceNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceFirstColouringNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceFirstColouring)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceOpeningNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceOpening)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CorpusPath = HighlightingCorpus::TakeCorpusArgument(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
