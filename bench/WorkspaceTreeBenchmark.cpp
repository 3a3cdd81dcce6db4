// What a refresh of the workspace tree costs with every folder open: 20,000
// files in 400 folders (20 folders of 20 subfolders, 50 files in each
// subfolder), all remembered open, in a shown tree; beside it a plain QDir
// walk of the same folders into a plain shown QTreeWidget, every folder
// expanded, with the same text, icon, path and tooltip per item.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

#include "config/Settings.h"
#include "panels/WorkspaceTreeWidget.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {

constexpr int Folders = 20;
constexpr int Subfolders = 20;
constexpr int FilesPerFolder = 50;

struct Corpus {
    QTemporaryDir dir;
    QString root;
    int files = 0;
    int folders = 0;
};

// Builds the folders once and remembers every one of them as open.
const Corpus& TheCorpus()
{
    static const std::unique_ptr<Corpus> corpus = [] {
        auto made = std::make_unique<Corpus>();
        made->root = made->dir.path() + QStringLiteral("/root");
        const auto remember = [](const QString& path) {
            Settings.workspaceState.append(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5));
        };
        remember(made->root);
        for (int f = 0; f < Folders; ++f) {
            const QString folder = QStringLiteral("%1/folder%2").arg(made->root).arg(f);
            remember(folder);
            for (int s = 0; s < Subfolders; ++s) {
                const QString sub = QStringLiteral("%1/sub%2").arg(folder).arg(s);
                QDir().mkpath(sub);
                remember(sub);
                ++made->folders;
                for (int i = 0; i < FilesPerFolder; ++i) {
                    QFile file(QStringLiteral("%1/script%2.%3").arg(sub).arg(i).arg(i % 2 ? "py" : "mel"));
                    file.open(QIODevice::WriteOnly);
                    ++made->files;
                }
            }
        }
        return made;
    }();
    return *corpus;
}

template <typename Tree>
void Show(Tree& tree)
{
    tree.resize(400, 800);
    tree.show();
    (void)QTest::qWaitForWindowExposed(&tree);
}

// The plain walk: what listing the same folders costs in Qt itself.
void Walk(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& path, const QIcon& folderIcon,
          const QIcon& fileIcon)
{
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                           QDir::Name | QDir::DirsFirst | QDir::IgnoreCase);
    QList<QTreeWidgetItem*> children;
    for (const QFileInfo& entry : entries) {
        auto* item = new QTreeWidgetItem(QStringList(entry.fileName()));
        item->setIcon(0, entry.isDir() ? folderIcon : fileIcon);
        item->setData(0, Qt::UserRole, entry.absoluteFilePath());
        item->setToolTip(0, QDir::toNativeSeparators(entry.absoluteFilePath()));
        children.append(item);
    }
    if (parent)
        parent->addChildren(children);
    else
        tree.addTopLevelItems(children);
    for (int i = 0; i < children.size(); ++i) {
        if (entries[i].isDir()) {
            Walk(tree, children[i], entries[i].absoluteFilePath(), folderIcon, fileIcon);
            children[i]->setExpanded(true);
        }
    }
}

void PlainRefresh(QTreeWidget& tree)
{
    static const QIcon folderIcon(QStringLiteral(":/te2_icons/folder_opened.png"));
    static const QIcon fileIcon(QStringLiteral(":/te2_icons/mel_icon.png"));
    tree.clear();
    auto* top = new QTreeWidgetItem(QStringList(QStringLiteral("root")));
    tree.addTopLevelItem(top);
    Walk(tree, top, TheCorpus().root, folderIcon, fileIcon);
    top->setExpanded(true);
}

int CountItems(const QTreeWidgetItem* item)
{
    int count = 1;
    for (int i = 0; i < item->childCount(); ++i)
        count += CountItems(item->child(i));
    return count;
}

void SetCounters(benchmark::State& state)
{
    state.counters["files"] = TheCorpus().files;
    state.counters["folders"] = TheCorpus().folders + Folders;
}

void BM_PlainTreeWalk(benchmark::State& state)
{
    QTreeWidget tree;
    tree.header()->hide();
    Show(tree);
    for (auto _ : state)
        PlainRefresh(tree);
    SetCounters(state);
}

void BM_WorkspaceTreeRefresh(benchmark::State& state)
{
    WorkspaceTreeWidget tree(nullptr);
    tree.AddWorkspaceFolder(TheCorpus().root);
    Show(tree);
    for (auto _ : state)
        tree.Refresh();
    if (CountItems(tree.topLevelItem(0)) != 1 + TheCorpus().files + TheCorpus().folders + Folders)
        state.SkipWithError("the tree does not hold every file");
    SetCounters(state);
}

// Both in each iteration, one after the other, so that the load of the
// machine falls on both alike, each followed by the events it set off (the
// layout and paint of the filled tree): the ratio is the workspace tree's
// time over the plain walk's. range(0) 0: a refresh of the shown, filled
// tree, as after a change on disk; 1: the folder given to a new shown tree,
// as the window opens on a workspace, beside a new shown plain tree.
void BM_WorkspaceAgainstPlain(benchmark::State& state)
{
    const bool firstFill = state.range(0) != 0;
    auto plain = std::make_unique<QTreeWidget>();
    auto tree = std::make_unique<WorkspaceTreeWidget>(nullptr);
    double plainTotal = 0;
    double treeTotal = 0;
    for (auto _ : state) {
        if (firstFill || plain->topLevelItemCount() == 0) {
            plain = std::make_unique<QTreeWidget>();
            plain->header()->hide();
            Show(*plain);
            tree = std::make_unique<WorkspaceTreeWidget>(nullptr);
            Show(*tree);
            if (!firstFill)
                tree->AddWorkspaceFolder(TheCorpus().root);
            QCoreApplication::processEvents();
        }
        QElapsedTimer timer;
        timer.start();
        PlainRefresh(*plain);
        QCoreApplication::processEvents();
        plainTotal += static_cast<double>(timer.nsecsElapsed());
        timer.restart();
        if (firstFill)
            tree->AddWorkspaceFolder(TheCorpus().root);
        else
            tree->Refresh();
        QCoreApplication::processEvents();
        treeTotal += static_cast<double>(timer.nsecsElapsed());
        if (CountItems(tree->topLevelItem(0)) != CountItems(plain->topLevelItem(0)))
            state.SkipWithError("the trees hold different items");
    }
    state.counters["plain_ms"] = plainTotal / 1e6 / double(state.iterations());
    state.counters["tree_ms"] = treeTotal / 1e6 / double(state.iterations());
    state.counters["ratio"] = treeTotal / plainTotal;
    SetCounters(state);
}

} // namespace

BENCHMARK(BM_PlainTreeWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WorkspaceTreeRefresh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WorkspaceAgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0)->Arg(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterEmbeddedResources();
    TheCorpus();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
