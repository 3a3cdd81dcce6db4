// What filling the find-in-files results costs: 10,000 hits in 1,000 files of
// 100 folders of one workspace folder, one AddResults batch per folder as the
// search sends them, into a shown results view; beside a plain shown
// QTreeWidget given the same root, files and matches (texts only) in the same
// order, with its root expanded.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "panels/SearchResultsTreeWidget.h"
#include "panels/SearchResultsView.h"
#include "te2host/StandIn.h"

namespace {
constexpr int Folders = 100;
constexpr int FilesPerFolder = 10;
// Also the stride by which FillPlain finds where the next file's matches begin.
constexpr int HitsPerFile = 10;
const QString Root = QStringLiteral("/bench/workspace");

struct Batch {
    QString relativeFolder;
    QList<SearchMatch> matches;
};

// Built once, at the first call, and shared by both fills, so that they get identical data. The
// matches of a file lie next to each other, which FillPlain relies on.
const std::vector<Batch>& Batches()
{
    static const std::vector<Batch> batches = [] {
        std::vector<Batch> result;
        for (int folder = 0; folder < Folders; ++folder) {
            Batch batch{QStringLiteral("package%1/module").arg(folder), {}};
            for (int file = 0; file < FilesPerFolder; ++file) {
                const QString name = QStringLiteral("source_file_%1.py").arg(file);
                // The last number sets the hits of a file apart: it rises from 7 for hit 0 to 367
                // for hit 9.
                for (int hit = 0; hit < HitsPerFile; ++hit)
                    batch.matches.append(
                        {name, name, QStringLiteral("value = compute(value, %1)").arg(hit), hit * 40 + 7});
            }
            result.push_back(batch);
        }
        return result;
    }();
    return batches;
}

// Shows the widget and lets its first events run before handing it back, so that the cost of
// showing it empty stays out of the timed fill.
template <typename Widget>
std::unique_ptr<Widget> Shown(std::unique_ptr<Widget> widget)
{
    widget->resize(300, 800);
    widget->show();
    (void)QTest::qWaitForWindowExposed(widget.get());
    QCoreApplication::processEvents();
    return widget;
}

void FillPlain(QTreeWidget& tree)
{
    auto* root = new QTreeWidgetItem(QStringList(Root));
    // The root joins the shown tree before it has children, so each later row is added to a live
    // view. The tree owns the root, and through it all the rows.
    tree.addTopLevelItem(root);
    for (const Batch& batch : Batches()) {
        // Each step covers one file, named by its first match. The batch size must be a multiple
        // of HitsPerFile, or the inner loop would read past the end.
        for (qsizetype first = 0; first < batch.matches.size(); first += HitsPerFile) {
            auto* file = new QTreeWidgetItem(QStringList(batch.matches.at(first).displayName));
            root->addChild(file);
            for (qsizetype i = first; i < first + HitsPerFile; ++i)
                file->addChild(new QTreeWidgetItem(QStringList(batch.matches.at(i).lineText)));
        }
    }
    // Expanding works only on an item already in a tree. It brings the file rows into view; the
    // hits stay folded beneath them.
    root->setExpanded(true);
}

void FillResults(SearchResultsView& view)
{
    for (const Batch& batch : Batches())
        view.AddResults(Root, batch.relativeFolder, batch.matches);
}

void SetCounts(benchmark::State& state)
{
    state.counters["hits"] = Folders * FilesPerFolder * HitsPerFile;
    state.counters["files"] = Folders * FilesPerFolder;
}

// Both in each iteration, the loop run after each fill so that the layout
// and paint of the filled tree count too.
void BM_ResultsAgainstPlainTree(benchmark::State& state)
{
    double plainTotal = 0;
    double resultsTotal = 0;
    for (auto _ : state) {
        // Fresh widgets in every iteration, both shown before the clock starts, so that neither
        // fill meets rows left from an earlier one.
        auto plain = Shown(std::make_unique<QTreeWidget>());
        auto results = Shown(std::make_unique<SearchResultsView>(nullptr));
        QElapsedTimer timer;
        timer.start();
        FillPlain(*plain);
        QCoreApplication::processEvents();
        plainTotal += double(timer.nsecsElapsed());
        timer.restart();
        FillResults(*results);
        QCoreApplication::processEvents();
        resultsTotal += double(timer.nsecsElapsed());
        // Guards the comparison: a view that dropped hits would look faster than it is.
        if (results->ResultCount() != Folders * FilesPerFolder * HitsPerFile)
            state.SkipWithError("results lost");
    }
    // Nanoseconds to milliseconds, averaged over the iterations. The benchmark's own time also
    // includes making and showing the widgets; these counters do not.
    state.counters["plain_ms"] = plainTotal / 1e6 / double(state.iterations());
    state.counters["results_ms"] = resultsTotal / 1e6 / double(state.iterations());
    state.counters["ratio"] = resultsTotal / plainTotal;
    SetCounts(state);
}
} // namespace

BENCHMARK(BM_ResultsAgainstPlainTree)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first.
    te2host::ScopedStandIn standIn;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
