// What the go-to popup costs on a workspace of 10,000 files in 100 folders:
// building its file list beside a plain QDirIterator walk of the same tree,
// and a keystroke in its filter (sort, filter, selection and the list's
// layout) beside a bare QSortFilterProxyModel sorting and filtering the same
// rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include "config/ColorScheme.h"
#include "config/SharedState.h"
#include "mainwindow/GoToWidget.h"

namespace {

constexpr int FolderCount = 100;
constexpr int FilesPerFolder = 100;

// The tree, made once: folders "package_NN/sub" holding scripts of the three kinds.
const QString& Workspace()
{
    static QTemporaryDir dir;
    static const QString root = [] {
        const QString path = dir.path() + QStringLiteral("/workspace");
        const char* const suffixes[] = {"mel", "py", "txt", "pyc"};
        for (int folder = 0; folder < FolderCount; ++folder) {
            const QString folderPath = path + QStringLiteral("/package_%1/sub").arg(folder);
            QDir().mkpath(folderPath);
            for (int file = 0; file < FilesPerFolder; ++file) {
                QFile out(folderPath + QStringLiteral("/rig_tool_%1.%2").arg(file).arg(suffixes[file % 4]));
                out.open(QIODevice::WriteOnly);
            }
        }
        return path;
    }();
    return root;
}

void BM_PlainDirectoryWalk(benchmark::State& state)
{
    const QString root = Workspace();
    for (auto _ : state) {
        QStringList paths;
        QDirIterator files(root, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (files.hasNext())
            paths.append(files.next());
        benchmark::DoNotOptimize(paths);
    }
}

void BM_GoToFileList(benchmark::State& state)
{
    WorkspaceFolders = {Workspace()};
    GoToWidget popup(nullptr);
    popup.Show(GoToFilterFile, nullptr, 1, 0, 0, {}, false);
    for (auto _ : state) {
        popup.InvalidateFileList();
        popup.Update();
    }
    state.counters["rows"] = popup.findChild<QListView*>()->model()->rowCount();
}

// A keystroke and its Backspace in the filter.
const QString Short = QStringLiteral("tool_1");
const QString Long = QStringLiteral("tool_12");

// The rows the popup lists, for the bare proxy.
QList<QStandardItem*> BareRows()
{
    QList<QStandardItem*> rows;
    QDirIterator files(Workspace(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file = files.nextFileInfo();
        if (file.suffix() == QLatin1String("pyc"))
            continue; // hidden in the popup too
        rows.append(new QStandardItem(file.fileName() + QLatin1Char(' ') + file.filePath()));
    }
    return rows;
}

void BM_BareProxyKeystroke(benchmark::State& state)
{
    QStandardItemModel model;
    model.invisibleRootItem()->appendRows(BareRows());
    QSortFilterProxyModel proxy;
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&model);
    proxy.sort(0);
    proxy.setFilterFixedString(Short);
    for (auto _ : state) {
        for (const QString& filter : {Long, Short}) {
            proxy.sort(0);
            proxy.setFilterFixedString(filter);
        }
    }
    state.counters["rows"] = proxy.rowCount();
}

void BM_GoToKeystroke(benchmark::State& state)
{
    WorkspaceFolders = {Workspace()};
    GoToWidget popup(nullptr);
    popup.Show(GoToFilterFile, nullptr, 1, 0, 0, {}, false);
    auto* filter = popup.findChild<QLineEdit*>();
    QTest::keyClicks(filter, Short);
    QCoreApplication::processEvents();
    // The key's own handling (filter, sort, selection, geometry) and what
    // the event loop does after it (the list's layout and the paint).
    qint64 keys = 0;
    qint64 events = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        for (Qt::Key key : {Qt::Key_2, Qt::Key_Backspace}) {
            timer.start();
            QTest::keyClick(filter, key);
            keys += timer.nsecsElapsed();
            timer.start();
            QCoreApplication::processEvents();
            events += timer.nsecsElapsed();
        }
    }
    state.counters["keys_ms"] = double(keys) / 1e6 / double(state.iterations());
    state.counters["events_ms"] = double(events) / 1e6 / double(state.iterations());
    state.counters["rows"] = popup.findChild<QListView*>()->model()->rowCount();
}

// A name typed key by key into the popup as a user opens it: right after its
// file list was built (the first use, or the first after the workspace
// changed) and again on the same list, each key followed by its events;
// beside a new bare proxy over new rows given the same filters. Only the keys
// are timed; "first_ratio" and "again_ratio" are the popup's over the proxy's.
void BM_GoToTypeNameAgainstProxy(benchmark::State& state)
{
    WorkspaceFolders = {Workspace()};
    GoToWidget popup(nullptr);
    auto* filter = popup.findChild<QLineEdit*>();
    const auto typeName = [&] {
        popup.Show(GoToFilterFile, nullptr, 1, 0, 0, {}, false);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (const QChar key : Long) {
            QTest::keyClick(filter, key.toLatin1());
            QCoreApplication::processEvents();
        }
        return double(timer.nsecsElapsed());
    };
    double first = 0, again = 0, bareFirst = 0, bareAgain = 0;
    for (auto _ : state) {
        QStandardItemModel model;
        model.invisibleRootItem()->appendRows(BareRows());
        QSortFilterProxyModel proxy;
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.setSourceModel(&model);
        for (double* total : {&bareFirst, &bareAgain}) {
            proxy.setFilterFixedString(QString());
            QElapsedTimer timer;
            timer.start();
            for (int length = 1; length <= Long.size(); ++length) {
                proxy.sort(0);
                proxy.setFilterFixedString(Long.left(length));
            }
            *total += double(timer.nsecsElapsed());
        }
        popup.InvalidateFileList();
        first += typeName();
        again += typeName();
    }
    const double n = double(state.iterations());
    state.counters["first_ms"] = first / 1e6 / n;
    state.counters["again_ms"] = again / 1e6 / n;
    state.counters["bare_first_ms"] = bareFirst / 1e6 / n;
    state.counters["bare_again_ms"] = bareAgain / 1e6 / n;
    state.counters["first_ratio"] = first / bareFirst;
    state.counters["again_ratio"] = again / bareAgain;
    state.counters["rows"] = popup.findChild<QListView*>()->model()->rowCount();
}

} // namespace

BENCHMARK(BM_PlainDirectoryWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoToFileList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProxyKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoToKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoToTypeNameAgainstProxy)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BuildDefaultColors();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
