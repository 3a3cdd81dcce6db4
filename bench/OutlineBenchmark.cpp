// What the outline costs the user-interface thread after the parse that
// follows an edit of the file just under the large-file limit (the standard
// library's files repeated, see TypingFiles.h; about 276,000 lines and tens of
// thousands of symbols). Two parses of that text, before and after one edit,
// are made up front; each iteration hands the shown outline the other one and
// processes the events that asks for (the tree's layout and paint), as the
// window does at the pause after a key.
//
// The edit (argument): 0, a letter typed in a function body (no symbol
// changes, those below it move); 1, a letter typed in a method's name (one
// symbol renamed); 2, a method added to a class (a symbol more).
//
// Beside it, in the same run, a second shown outline gets the same two parses
// under two file names, so that each one rebuilds the whole tree, which is
// what every parse did before. Both outlines have the same two classes
// expanded. Counters: update_ms and rebuild_ms, the mean of each; ratio, the
// first over the second.

#include <QElapsedTimer>
#include <QVBoxLayout>

#include "EditorBench.h"
#include "TypingFiles.h"
#include "config/KeyBindings.h"
#include "language/PythonParser.h"
#include "panels/OutlineView.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {
using namespace EditorBench;

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text after the edit, at a line of the given start from the middle on.
QString Edited(const QString& text, int edit)
{
    static const char* const lineStarts[] = {"\n        return ", "\n    def ", "\n    def "};
    const QString start = QLatin1String(lineStarts[edit]);
    const int at = int(text.indexOf(start, text.size() / 2));
    if (at < 0)
        return QString();
    QString edited = text;
    if (edit == 2)
        edited.insert(at + 1, QStringLiteral("    def added(self):\n        pass\n\n"));
    else
        edited.insert(at + int(start.size()), QLatin1Char('x'));
    return edited;
}

struct ShownOutline {
    QWidget window;
    OutlineView* view;
    bool exposed = false;
    explicit ShownOutline(KeyBindings* bindings) : view(new OutlineView(bindings, nullptr))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        window.resize(300, 700);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }
    // Hands over the parser with what follows processed; the time it took.
    double Show(BaseParser* parser)
    {
        QElapsedTimer timer;
        timer.start();
        view->SetParser(parser);
        QCoreApplication::processEvents();
        return double(timer.nsecsElapsed()) / 1e6;
    }
};

void BM_OutlineAfterAnEdit(benchmark::State& state)
{
    const QString before = ReadAll(LargeFile(1));
    const QString after = Edited(before, int(state.range(0)));
    if (after.isEmpty()) {
        state.SkipWithError("no place for the edit");
        return;
    }
    const QString path = QStringLiteral("/bench/underlimit.py");
    const QString otherPath = QStringLiteral("/bench/underlimit2.py");
    PythonParser updated[2], rebuilt[2];
    updated[0].Parse(before, path);
    updated[1].Parse(after, path);
    rebuilt[0].Parse(before, path);
    rebuilt[1].Parse(after, otherPath);

    RegisterEmbeddedResources(); // the kinds' icons
    KeyBindings bindings;
    ShownOutline updating(&bindings), rebuilding(&bindings);
    if (!updating.exposed || !rebuilding.exposed) {
        state.SkipWithError("the outline was never exposed");
        return;
    }
    // Two classes from the middle on, expanded as a user would.
    Settings.outlineState.clear();
    for (const OutlineSymbol& symbol : updated[0].GetSymbols()) {
        if (symbol.kind == SymbolPythonClass && symbol.position > before.size() / 2
            && Settings.outlineState.values(path).size() < 2) {
            Settings.outlineState.insert(path, symbol.name);
            Settings.outlineState.insert(otherPath, symbol.name);
        }
    }
    updating.Show(&updated[0]);
    rebuilding.Show(&rebuilt[0]);
    state.counters["symbols"] = double(updated[0].GetSymbols().size());

    double updateMs = 0, rebuildMs = 0;
    int which = 1;
    for (auto _ : state) {
        const double update = updating.Show(&updated[which]);
        const double rebuild = rebuilding.Show(&rebuilt[which]);
        updateMs += update;
        rebuildMs += rebuild;
        state.SetIterationTime(update / 1000);
        which = 1 - which;
    }
    const double iterations = double(state.iterations());
    state.counters["update_ms"] = updateMs / iterations;
    state.counters["rebuild_ms"] = rebuildMs / iterations;
    state.counters["ratio"] = rebuildMs > 0 ? updateMs / rebuildMs : 0;
}

} // namespace

BENCHMARK(BM_OutlineAfterAnEdit)->DenseRange(0, 2)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return EditorBench::Main(argc, argv); }
