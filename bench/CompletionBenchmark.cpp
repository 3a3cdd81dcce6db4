// What completion costs where the user waits for it:
// - MEL: a keystroke while the popup is open over 20,000 words (refilter,
//   resize, best match), next to the bare proxy filter Qt runs for it;
// - Python: opening the popup at the end of Debian's argparse.py, for
//   "self." in its last method and for "_os.pa" (the module imports os as
//   _os), through the embedded parser in the stand-in Maya's Python, next to
//   a bare ast.parse of the same text in that Python and to jedi (Debian's
//   python3-jedi) in a persistent /usr/bin/python3.11 process.
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QProcess>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <benchmark/benchmark.h>
#include <maya/MGlobal.h>
#include <maya/MQtUtil.h>
#include <te2host/StandIn.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "config/ColorScheme.h"
#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "language/AutoCompleter.h"
#include "language/MelAutoCompleter.h"
#include "plugin/bridge/BridgeGlobals.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/StringLiteral.h"

namespace {

constexpr int MelWordCount = 20000;
const QString ArgparsePath = QStringLiteral("/usr/lib/python3.11/argparse.py");
const QString JediPython = QStringLiteral("/usr/bin/python3.11");

// 20,000 names shaped like Maya's: a verb or domain, a noun, a variant.
QStringList MelWords()
{
    const char* const stems[] = {"poly",   "set",    "get",     "list",   "create",  "delete",    "add",   "remove",
                                 "select", "render", "shading", "nurbs",  "curve",   "surface",   "skin",  "joint",
                                 "ik",     "anim",   "key",     "time",   "file",    "reference", "ui",    "window",
                                 "button", "text",   "layout",  "menu",   "dynamic", "particle",  "fluid", "hair",
                                 "cloth",  "bake",   "export",  "import", "query",   "connect",   "bind",  "Paint"};
    const char* const nouns[] = {"Node",    "Attr",      "Info",      "Editor",     "Tool",     "Ctx",   "Cmd",
                                 "Options", "Window",    "Layer",     "Set",        "Group",    "Curve", "Mesh",
                                 "Shape",   "Component", "Selection", "Constraint", "Deformer", "Cache", "Field",
                                 "Emitter", "Light",     "Camera",    "Texture"};
    QStringList words;
    for (int i = 0; words.size() < MelWordCount; ++i) {
        const QString stem = QString::fromLatin1(stems[i % std::size(stems)]);
        const QString noun = QString::fromLatin1(nouns[(i / std::size(stems)) % std::size(nouns)]);
        const int variant = i / int(std::size(stems) * std::size(nouns));
        words.append(variant == 0 ? stem + noun : stem + noun + QString::number(variant));
    }
    return words;
}

std::unique_ptr<CodeEditor> MakeEditor(KeyBindings& keyBindings, int language, const QString& text)
{
    EditorTabInfo info;
    info.kind = KindInternalBuffer;
    info.language = language;
    info.path = QStringLiteral("/buffers/bench.txt");
    info.name = QStringLiteral("bench");
    auto editor = std::make_unique<CodeEditor>(info, &keyBindings, nullptr);
    editor->setPlainText(text);
    editor->resize(900, 700);
    editor->show();
    QTest::qWaitForWindowExposed(editor.get());
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    return editor;
}

// What the editor's key handling does after a key: the popup's rectangle
// below the cursor while it is hidden, then UpdateCompletion.
void ShowCompleter(CodeEditor& editor, bool explicitRequest)
{
    AutoCompleter* completer = editor.findChild<AutoCompleter*>();
    QRect rect = completer->geometry();
    if (!completer->isVisible()) {
        completer->SetListFont(editor.font());
        rect = editor.cursorRect();
        rect.moveTopLeft(editor.mapToGlobal(rect.bottomLeft()));
    }
    completer->UpdateCompletion(editor.textCursor(), rect, explicitRequest);
}

QStringList Rows(const AutoCompleter& completer)
{
    QStringList rows;
    const QAbstractItemModel* model = completer.findChild<QListView*>()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row, 0).data().toString());
    return rows;
}

// --- MEL ----------------------------------------------------------------------

// With the popup open on the typed word, each iteration types one letter and
// deletes it again through the popup's key forwarding: two refilters and
// resizes between the two row counts.
void MelKeystrokeWithPopupOpen(benchmark::State& state, const QString& typed, Qt::Key letter)
{
    MelCommands = MelWords();
    MelRuntimeCommands.clear();
    MelProcedures.clear();
    ReleaseMelCompletionModel();
    KeyBindings keyBindings;
    auto editor = MakeEditor(keyBindings, LanguageMel, typed);
    AutoCompleter* completer = editor->findChild<AutoCompleter*>();
    QListView* list = completer->findChild<QListView*>();
    ShowCompleter(*editor, false);
    const int wideRows = completer->RowCount();
    QTest::keyClick(list, letter);
    ShowCompleter(*editor, false);
    const int narrowRows = completer->RowCount();
    QTest::keyClick(list, Qt::Key_Backspace);
    ShowCompleter(*editor, false);
    for (auto _ : state) {
        QTest::keyClick(list, letter);
        ShowCompleter(*editor, false);
        QTest::keyClick(list, Qt::Key_Backspace);
        ShowCompleter(*editor, false);
        QCoreApplication::processEvents();
    }
    if (!completer->isVisible() || narrowRows == 0)
        state.SkipWithError("the popup did not stay open");
    state.counters["rows_before"] = wideRows;
    state.counters["rows_after"] = narrowRows;
    state.counters["per_keystroke"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    editor.reset();
    ReleaseMelCompletionModel();
}

void BM_MelKeystrokeShortWord(benchmark::State& state)
{
    MelKeystrokeWithPopupOpen(state, QStringLiteral("p"), Qt::Key_O);
}
void BM_MelKeystrokeLongerWord(benchmark::State& state)
{
    MelKeystrokeWithPopupOpen(state, QStringLiteral("polyC"), Qt::Key_U);
}

// The first two filters on the same 20,000 rows in a bare sorted proxy.
void BM_MelProxyFilterBaseline(benchmark::State& state)
{
    QStandardItemModel words;
    for (const QString& word : MelWords())
        words.appendRow(new QStandardItem(word));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&words);
    proxy.setSortLocaleAware(false);
    proxy.sort(0);
    const QRegularExpression narrow(QStringLiteral("^(po)"));
    const QRegularExpression wide(QStringLiteral("^(p)"));
    for (auto _ : state) {
        proxy.setFilterRegularExpression(narrow);
        proxy.setFilterRegularExpression(wide);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.counters["per_keystroke"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// --- Python -------------------------------------------------------------------

struct PythonCase {
    const char* suffix; // typed at the end of argparse.py
    const char* expected; // a name that must be offered
};
const PythonCase SelfCase = {"        self.", "parse_args"};
const PythonCase OsPathCase = {"\n_os.pa", "path"};

QString ArgparseWith(const PythonCase& c)
{
    QFile file(ArgparsePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()) + QString::fromLatin1(c.suffix);
}

// A persistent jedi process: each request is one JSON line (code, line,
// column); the answer one JSON line with the names and the seconds jedi
// took inside the process.
class JediProcess {
public:
    bool Start()
    {
        process.setProgram(JediPython);
        process.setArguments({QStringLiteral("-u"), QStringLiteral("-c"), QString::fromLatin1(Driver)});
        process.start();
        if (!process.waitForStarted(10000))
            return false;
        QString error;
        return Complete(QStringLiteral("import os\nos.pa"), error).has_value();
    }
    // Names and seconds, or nothing when jedi failed.
    std::optional<std::pair<QStringList, double>> Complete(const QString& code, QString& error)
    {
        const QStringList lines = code.split(QLatin1Char('\n'));
        QJsonObject request;
        request[QStringLiteral("code")] = code;
        request[QStringLiteral("line")] = int(lines.size());
        request[QStringLiteral("column")] = int(lines.last().size());
        process.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(120000)) {
                error = QString::fromUtf8(process.readAllStandardError());
                return std::nullopt;
            }
        }
        const QJsonObject answer = QJsonDocument::fromJson(process.readLine()).object();
        if (!answer.contains(QStringLiteral("names"))) {
            error = answer.value(QStringLiteral("error")).toString();
            return std::nullopt;
        }
        QStringList names;
        for (const QJsonValue& name : answer.value(QStringLiteral("names")).toArray())
            names.append(name.toString());
        return std::make_pair(names, answer.value(QStringLiteral("seconds")).toDouble());
    }
    ~JediProcess()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(5000))
            process.kill();
    }

private:
    static constexpr const char* Driver = R"(
import json, sys, time
try:
    import jedi
except ImportError as error:
    print(json.dumps({"error": str(error)}), flush=True)
    sys.exit(0)
for line in sys.stdin:
    request = json.loads(line)
    start = time.perf_counter()
    try:
        script = jedi.Script(request["code"], path="/tmp/te2_bench_argparse.py")
        names = [c.name for c in script.complete(request["line"], request["column"])]
        answer = {"names": names, "seconds": time.perf_counter() - start}
    except Exception as error:
        answer = {"error": repr(error)}
    print(json.dumps(answer), flush=True)
)";
    QProcess process;
};

// Started by main before the benchmarks run; null without jedi.
std::unique_ptr<JediProcess> JediInstance;

JediProcess* Jedi() { return JediInstance.get(); }

// Opens the popup at the end of the text (parser call included), as typing
// the last character would, and closes it again.
void PythonCompletion(benchmark::State& state, const PythonCase& c)
{
    const QString text = ArgparseWith(c);
    if (text.isEmpty()) {
        state.SkipWithError("argparse.py of Debian's Python 3.11 is not installed");
        return;
    }
    KeyBindings keyBindings;
    auto editor = MakeEditor(keyBindings, LanguagePython, text);
    AutoCompleter* completer = editor->findChild<AutoCompleter*>();
    for (auto _ : state) {
        ShowCompleter(*editor, false);
        state.PauseTiming();
        completer->hide();
        state.ResumeTiming();
    }
    ShowCompleter(*editor, false);
    const QStringList rows = Rows(*completer);
    if (!rows.contains(QString::fromLatin1(c.expected)))
        state.SkipWithError("the expected name is not offered");
    state.counters["rows"] = rows.size();

    // Against jedi's list for the same place: what jedi offers that we do not.
    if (JediProcess* jedi = Jedi()) {
        QString error;
        if (const auto answer = jedi->Complete(text, error)) {
            QStringList missing;
            for (const QString& name : answer->first) {
                if (!rows.contains(name))
                    missing.append(name);
            }
            state.counters["jedi_rows"] = answer->first.size();
            state.counters["jedi_not_offered"] = missing.size();
            if (!missing.isEmpty())
                std::fprintf(stderr, "%s: jedi offers, we do not: %s\n", c.suffix,
                             qPrintable(missing.join(QLatin1Char(' '))));
        }
    }
}

void BM_PythonCompletionSelf(benchmark::State& state) { PythonCompletion(state, SelfCase); }
void BM_PythonCompletionOsPath(benchmark::State& state) { PythonCompletion(state, OsPathCase); }

// The floor of any completion that parses the document in the host's Python:
// ast.parse of the same text, passed in the same way.
void BM_HostAstParseBaseline(benchmark::State& state)
{
    const QString text = ArgparseWith(SelfCase);
    const MString command = MQtUtil::toMString(
        QStringLiteral("__te2_tree = __import__('ast').parse(\"%1\")").arg(EscapePythonStringLiteral(text)));
    for (auto _ : state)
        MGlobal::executePythonCommand(command, false, false);
}

// jedi's own time inside its process for the same place. Unchanged: the
// same text on every request, which jedi answers from its caches; edited:
// a line above the cursor changes on every request, as typing does.
void JediCompletion(benchmark::State& state, const PythonCase& c, bool edited)
{
    JediProcess* jedi = Jedi();
    const QString text = ArgparseWith(c);
    if (!jedi || text.isEmpty()) {
        state.SkipWithError("python3-jedi for /usr/bin/python3.11 or argparse.py is not installed");
        return;
    }
    const int insertAt = text.lastIndexOf(QLatin1Char('\n')) + 1;
    QString error;
    jedi->Complete(text, error); // warm: modules inferred, caches filled
    long long counter = 0;
    for (auto _ : state) {
        QString code = text;
        if (edited)
            code.insert(insertAt, QStringLiteral("%1value%2 = %2\n")
                                      .arg(QLatin1String(c.suffix[0] == ' ' ? "        " : ""))
                                      .arg(++counter));
        const auto answer = jedi->Complete(code, error);
        if (!answer) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(answer->second);
    }
}

void BM_JediSelfUnchanged(benchmark::State& state) { JediCompletion(state, SelfCase, false); }
void BM_JediSelfEdited(benchmark::State& state) { JediCompletion(state, SelfCase, true); }
void BM_JediOsPathUnchanged(benchmark::State& state) { JediCompletion(state, OsPathCase, false); }
void BM_JediOsPathEdited(benchmark::State& state) { JediCompletion(state, OsPathCase, true); }

// A new interpreter per completion with jedi's disk cache warm: start,
// import jedi, complete.
void BM_JediNewProcessSelf(benchmark::State& state)
{
    const QString text = ArgparseWith(SelfCase);
    if (!Jedi() || text.isEmpty()) {
        state.SkipWithError("python3-jedi for /usr/bin/python3.11 or argparse.py is not installed");
        return;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString script = QStringLiteral("import jedi, sys\n"
                                          "code = sys.stdin.read()\n"
                                          "print(len(jedi.Script(code, path='/tmp/te2_bench_argparse.py')"
                                          ".complete(%1, %2)))\n")
                               .arg(lines.size())
                               .arg(lines.last().size());
    for (auto _ : state) {
        QProcess python;
        python.start(JediPython, {QStringLiteral("-c"), script});
        python.write(text.toUtf8());
        python.closeWriteChannel();
        python.waitForFinished(120000);
    }
}

} // namespace

BENCHMARK(BM_MelKeystrokeShortWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MelKeystrokeLongerWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MelProxyFilterBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PythonCompletionSelf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PythonCompletionOsPath)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostAstParseBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JediSelfUnchanged)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_JediSelfEdited)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_JediOsPathUnchanged)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_JediOsPathEdited)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_JediNewProcessSelf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BuildDefaultColors();
    // The stand-in Maya with the plug-in's scripts, as after start-up.
    te2host::ScopedStandIn standIn;
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();
    PythonKeywordsCache = GetPythonKeywords();
    PythonBuiltinsCache = GetPythonBuiltins();

    JediInstance = std::make_unique<JediProcess>();
    if (!JediInstance->Start()) {
        std::fprintf(stderr, "jedi does not run under %s: its benchmarks are skipped\n", qPrintable(JediPython));
        JediInstance.reset();
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    JediInstance.reset();
    UnregisterEmbeddedResources();
    return 0;
}
