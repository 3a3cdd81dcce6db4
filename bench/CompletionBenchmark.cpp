// What completion costs where the user waits for it:
// - MEL: a keystroke while the popup is open over 20,000 words (refilter,
//   resize, best match), next to the bare proxy filter Qt runs for it;
// - Python: opening the popup at the end of the cases of
//   tests/data/completion/jedi_cases.json through the embedded parser in the
//   stand-in Maya's Python, next to jedi warm in a persistent process
//   (bench/jedi_complete.py); typing a letter that opens or refilters the
//   popup in a 21,430-line file, next to the same key in a plain edit; and
//   the first request in an editor against a later one.
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBlock>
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
#include "language/PythonAutoCompleter.h"
#include "plugin/bridge/BridgeGlobals.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {

constexpr int MelWordCount = 20000;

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
    (void)QTest::qWaitForWindowExposed(editor.get());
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

// The places measured and jedi's names for each, recorded once
// (tests/data/completion/jedi_cases.json, rewritten by --record-jedi): the
// files joined one after the other, then the suffix typed at the end.
struct PythonCase {
    QString name;
    QString text;
    QStringList jedi;
};

const QString CasesPath = QStringLiteral(TE2_DATA_DIR "/completion/jedi_cases.json");

QString JoinedFiles(const QJsonArray& files)
{
    QStringList texts;
    for (const QJsonValue& path : files) {
        QFile file(path.toString());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        QString text = QString::fromUtf8(file.readAll());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        texts.append(text);
    }
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QList<PythonCase> LoadCases(QJsonDocument& document)
{
    QFile file(CasesPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    document = QJsonDocument::fromJson(file.readAll());
    QList<PythonCase> cases;
    for (const QJsonValue& value : document.object().value(QStringLiteral("cases")).toArray()) {
        const QJsonObject object = value.toObject();
        PythonCase c;
        c.name = object.value(QStringLiteral("name")).toString();
        const QString files = JoinedFiles(object.value(QStringLiteral("files")).toArray());
        c.text = files.isEmpty() ? QString() : files + object.value(QStringLiteral("suffix")).toString();
        for (const QJsonValue& name : object.value(QStringLiteral("jedi")).toArray())
            c.jedi.append(name.toString());
        cases.append(c);
    }
    return cases;
}

QList<PythonCase> PythonCases;

// A persistent jedi process running bench/jedi_complete.py under the first
// Python here that has jedi: each request is one JSON line (code, line,
// column); the answer one JSON line with the names and the seconds jedi took
// inside the process.
class JediProcess {
public:
    bool Start()
    {
        for (const char* python : {"/usr/bin/python3.11", "python3"}) {
            process.setProgram(QString::fromLatin1(python));
            process.setArguments({QStringLiteral("-u"), QStringLiteral(TE2_BENCH_DIR "/jedi_complete.py")});
            process.start();
            QString error;
            if (process.waitForStarted(10000) && Complete(QStringLiteral("import os\nos.pa"), error)) {
                program = QString::fromLatin1(python);
                return true;
            }
            process.kill();
            process.waitForFinished(5000);
        }
        return false;
    }
    QString Program() const { return program; }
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
    QProcess process;
    QString program;
};

// Started by main before the benchmarks run; null without jedi.
std::unique_ptr<JediProcess> JediInstance;

// The text with a different line inserted above its last one, as typing
// elsewhere does between two requests.
QString Edited(const QString& text, long long counter)
{
    const int lastLine = int(text.lastIndexOf(QLatin1Char('\n'))) + 1;
    const QString last = text.mid(lastLine);
    const QString indent = last.left(int(last.indexOf(QRegularExpression(QStringLiteral("\\S")))));
    return text.left(lastLine) + QStringLiteral("%1value%2 = %2\n").arg(indent).arg(counter) + last;
}

// Opens the popup at the end of the text (parser call included), as typing
// the last character would, and closes it again. The editor's first request
// comes before the loop: each timed one meets the parse the one before
// left. Edited: a line above the cursor changes before every request.
void PythonCompletion(benchmark::State& state, const PythonCase& c, bool edited)
{
    if (c.text.isEmpty()) {
        state.SkipWithError("the files of the case are not installed");
        return;
    }
    KeyBindings keyBindings;
    auto editor = MakeEditor(keyBindings, LanguagePython, c.text);
    AutoCompleter* completer = editor->findChild<AutoCompleter*>();
    ShowCompleter(*editor, false);
    completer->hide();
    long long counter = 0;
    for (auto _ : state) {
        if (edited) {
            state.PauseTiming();
            QTextCursor cursor = editor->textCursor();
            const QString last = cursor.block().text();
            const QString indent = last.left(qMax(0, int(last.indexOf(QRegularExpression(QStringLiteral("\\S"))))));
            cursor.movePosition(QTextCursor::StartOfBlock);
            cursor.insertText(QStringLiteral("%1value%2 = %2\n").arg(indent).arg(++counter));
            cursor.movePosition(QTextCursor::End);
            editor->setTextCursor(cursor);
            state.ResumeTiming();
        }
        ShowCompleter(*editor, false);
        state.PauseTiming();
        completer->hide();
        state.ResumeTiming();
    }
    ShowCompleter(*editor, false);
    const QStringList rows = Rows(*completer);
    state.counters["rows"] = rows.size();
    int missing = 0;
    for (const QString& name : c.jedi)
        missing += rows.contains(name) ? 0 : 1;
    state.counters["jedi_rows"] = c.jedi.size();
    state.counters["jedi_not_offered"] = missing;
}

// jedi's own time inside its process for the same place, warmed by one
// completion of the same text first.
void JediCompletion(benchmark::State& state, const PythonCase& c, bool edited)
{
    JediProcess* jedi = JediInstance.get();
    if (!jedi || c.text.isEmpty()) {
        state.SkipWithError("jedi or the files of the case are not installed");
        return;
    }
    QString error;
    jedi->Complete(c.text, error);
    long long counter = 0;
    for (auto _ : state) {
        const auto answer = jedi->Complete(edited ? Edited(c.text, ++counter) : c.text, error);
        if (!answer) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(answer->second);
    }
}

// The completer's part of the first request in an editor just given its
// text, against a later one in the same editor, no events processed: a file
// just opened (and the new file's text for prepare). First: made at once,
// before the editor's pause notice (a long text's waits for the parse
// ahead); prepared: made once the parse ahead the notice begins is complete;
// prepare: what the notice itself costs the completer (it only begins that
// parse); later: back to back in an editor kept.
enum class Request { First, Prepared, Prepare, Later };

void FirstRequest(benchmark::State& state, const QString& text, Request request)
{
    KeyBindings keyBindings;
    std::unique_ptr<CodeEditor> editor;
    if (request == Request::Later) {
        editor = MakeEditor(keyBindings, LanguagePython, text);
        ShowCompleter(*editor, false);
    }
    for (auto _ : state) {
        if (request != Request::Later) {
            state.PauseTiming();
            editor = MakeEditor(keyBindings, LanguagePython, text);
            if (request == Request::Prepared) {
                auto* python = qobject_cast<PythonAutoCompleter*>(editor->findChild<AutoCompleter*>());
                while (editor->IsTextChangePending() || python->IsParsingAhead())
                    QTest::qWait(5);
            }
            state.ResumeTiming();
        }
        if (request == Request::Prepare)
            qobject_cast<PythonAutoCompleter*>(editor->findChild<AutoCompleter*>())->PrepareParse(editor->textCursor());
        else
            ShowCompleter(*editor, false);
        state.PauseTiming();
        editor->findChild<AutoCompleter*>()->hide();
        if (request != Request::Later)
            editor.reset();
        state.ResumeTiming();
    }
}

const QString NewFileText = QStringLiteral("import os\nimport sys\n\n\ndef main(args):\n    path = os.pa");

// Types NewFileText as key presses, events processed after each; the
// editor's auto-indent supplies the indentation. False when the editor
// ended up with another text.
bool TypeNewFile(CodeEditor& editor)
{
    for (const QString& line : NewFileText.split(QLatin1Char('\n'))) {
        if (!editor.document()->isEmpty()) {
            QTest::keyClick(&editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        for (const QChar c : line.trimmed()) {
            QTest::keyClick(&editor, c.toLatin1());
            QCoreApplication::processEvents();
        }
    }
    return editor.toPlainText() == NewFileText;
}

// The first request in a new file against a later one, both made by the
// user's Ctrl+Space at the end of NewFileText typed key by key, from the key
// to the popup shown, events processed. First: a new shown editor, the text
// typed into it; later: an editor kept, which has answered a request
// before, its text deleted and typed again. Paused: the editor's pause
// notice runs before the request, as when the user stops typing for a
// moment. Letters and dots do not open the popup while the text is typed,
// so that the timed request is the editor's first.
void TypedRequest(benchmark::State& state, bool first, bool paused)
{
    KeyBindings keyBindings;
    const bool onLetters = Settings.pythonCompleteOnLetters;
    const bool onDot = Settings.pythonCompleteOnDot;
    Settings.pythonCompleteOnLetters = false;
    Settings.pythonCompleteOnDot = false;
    std::unique_ptr<CodeEditor> editor;
    bool typed = true;
    int opened = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (first || !editor) {
            editor = MakeEditor(keyBindings, LanguagePython, QString());
            if (!first) {
                typed = TypeNewFile(*editor) && typed;
                QTest::keyClick(editor.get(), Qt::Key_Space, Qt::ControlModifier);
                QTest::keyClick(editor->findChild<AutoCompleter*>(), Qt::Key_Escape);
            }
        }
        if (!first) {
            editor->selectAll();
            QTest::keyClick(editor.get(), Qt::Key_Backspace);
            QCoreApplication::processEvents();
        }
        typed = TypeNewFile(*editor) && typed;
        if (paused)
            typed = QTest::qWaitFor([&] { return !editor->IsTextChangePending(); }) && typed;
        AutoCompleter* completer = editor->findChild<AutoCompleter*>();
        // The editor has the focus in an active window, as while the user
        // types: the popup taking the focus from it is part of the request.
        editor->activateWindow();
        editor->setFocus(Qt::OtherFocusReason);
        typed = QTest::qWaitFor([&] { return editor->isActiveWindow() && editor->hasFocus(); }) && typed;
        state.ResumeTiming();
        QTest::keyClick(editor.get(), Qt::Key_Space, Qt::ControlModifier);
        QCoreApplication::processEvents();
        state.PauseTiming();
        opened += completer->isVisible() ? 1 : 0;
        QTest::keyClick(completer, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (first)
            editor.reset();
        state.ResumeTiming();
    }
    Settings.pythonCompleteOnLetters = onLetters;
    Settings.pythonCompleteOnDot = onDot;
    if (!typed)
        state.SkipWithError("the typed text differs from the new file's, or the editor had no focus");
    else if (opened != int(state.iterations()))
        state.SkipWithError("the popup did not open on every request");
}

// Typing in a shown Python editor holding the 21,430-line case ending in
// "x = ": from the key to the popup painted (events processed). Opens: "o"
// opens the popup (one parser request); refilters: with the popup open on
// "o", "p" and Backspace each refilter it. Plain: the same key in a plain
// QPlainTextEdit with the same text.
const PythonCase* TypingCase()
{
    for (const PythonCase& c : PythonCases) {
        if (c.name.endsWith(QLatin1String("x = o")))
            return &c;
    }
    return nullptr;
}

// A shown Python editor over that text without its last letter, after one
// "o" typed and deleted; null (the benchmark skipped) without the files.
std::unique_ptr<CodeEditor> TypingEditor(benchmark::State& state, KeyBindings& keyBindings)
{
    const PythonCase* c = TypingCase();
    if (!c || c->text.isEmpty()) {
        state.SkipWithError("the files of the case are not installed");
        return nullptr;
    }
    auto editor = MakeEditor(keyBindings, LanguagePython, c->text.chopped(1));
    AutoCompleter* completer = editor->findChild<AutoCompleter*>();
    QTest::keyClick(editor.get(), Qt::Key_O);
    QTest::keyClick(completer->findChild<QListView*>(), Qt::Key_Backspace);
    completer->hide();
    QCoreApplication::processEvents();
    return editor;
}

void BM_TypingOpensThePopup(benchmark::State& state)
{
    KeyBindings keyBindings;
    auto editor = TypingEditor(state, keyBindings);
    if (!editor)
        return;
    AutoCompleter* completer = editor->findChild<AutoCompleter*>();
    int opened = 0;
    for (auto _ : state) {
        QTest::keyClick(editor.get(), Qt::Key_O);
        QCoreApplication::processEvents();
        state.PauseTiming();
        opened += completer->isVisible() ? 1 : 0;
        QTest::keyClick(completer->findChild<QListView*>(), Qt::Key_Backspace);
        completer->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (opened != int(state.iterations()))
        state.SkipWithError("the popup did not open on every key");
}

void BM_TypingRefiltersThePopup(benchmark::State& state)
{
    KeyBindings keyBindings;
    auto editor = TypingEditor(state, keyBindings);
    if (!editor)
        return;
    AutoCompleter* completer = editor->findChild<AutoCompleter*>();
    QListView* list = completer->findChild<QListView*>();
    QTest::keyClick(editor.get(), Qt::Key_O);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(list, Qt::Key_P);
        QCoreApplication::processEvents();
        QTest::keyClick(list, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    if (!completer->isVisible())
        state.SkipWithError("the popup did not stay open");
    state.counters["per_keystroke"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TypingPlainEditBaseline(benchmark::State& state)
{
    const PythonCase* c = TypingCase();
    if (!c || c->text.isEmpty()) {
        state.SkipWithError("the files of the case are not installed");
        return;
    }
    QPlainTextEdit edit;
    edit.setPlainText(c->text.chopped(1));
    edit.resize(900, 700);
    edit.show();
    (void)QTest::qWaitForWindowExposed(&edit);
    edit.moveCursor(QTextCursor::End);
    for (auto _ : state) {
        QTest::keyClick(&edit, Qt::Key_O);
        QCoreApplication::processEvents();
        state.PauseTiming();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Writes jedi's names for every case into the cases file.
int RecordJedi(QJsonDocument& document)
{
    JediProcess* jedi = JediInstance.get();
    if (!jedi) {
        std::fprintf(stderr, "jedi does not run here\n");
        return 1;
    }
    QJsonObject root = document.object();
    QJsonArray cases = root.value(QStringLiteral("cases")).toArray();
    for (int i = 0; i < cases.size(); ++i) {
        QString error;
        const auto answer = jedi->Complete(PythonCases[i].text, error);
        if (!answer) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(PythonCases[i].name), qPrintable(error));
            return 1;
        }
        QJsonObject c = cases[i].toObject();
        c[QStringLiteral("jedi")] = QJsonArray::fromStringList(answer->first);
        cases[i] = c;
    }
    root[QStringLiteral("cases")] = cases;
    root[QStringLiteral("jedi_python")] = jedi->Program();
    QFile file(CasesPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0)
        return 1;
    return 0;
}

} // namespace

BENCHMARK(BM_MelKeystrokeShortWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MelKeystrokeLongerWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MelProxyFilterBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypingOpensThePopup)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TypingRefiltersThePopup)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TypingPlainEditBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        std::fprintf(stderr, "jedi does not run here: its benchmarks are skipped\n");
        JediInstance.reset();
    }
    QJsonDocument casesDocument;
    PythonCases = LoadCases(casesDocument);
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--record-jedi") == 0)
            return RecordJedi(casesDocument);
    }
    for (const PythonCase& c : PythonCases) {
        const std::string name = c.name.toStdString();
        for (const bool edited : {false, true}) {
            const std::string how = edited ? "edited" : "unchanged";
            benchmark::RegisterBenchmark(("BM_PythonCompletion/" + name + "/" + how).c_str(),
                                         [&c, edited](benchmark::State& state) { PythonCompletion(state, c, edited); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("BM_Jedi/" + name + "/" + how).c_str(),
                                         [&c, edited](benchmark::State& state) { JediCompletion(state, c, edited); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        }
    }
    const QString argparse = PythonCases.isEmpty() ? QString() : PythonCases.first().text;
    const std::pair<Request, const char*> requests[] = {{Request::First, "first"},
                                                        {Request::Prepared, "prepared"},
                                                        {Request::Prepare, "prepare"},
                                                        {Request::Later, "later"}};
    for (const auto& [request, which] : requests) {
        auto* registered = benchmark::RegisterBenchmark(
            (std::string("BM_Request/argparse opened/") + which).c_str(),
            [request = request, argparse](benchmark::State& state) { FirstRequest(state, argparse, request); });
        registered->Unit(benchmark::kMillisecond)->UseRealTime();
        // A new editor for each (and the editor's pause before a prepared
        // request): a fixed count keeps the run short.
        if (request != Request::Later)
            registered->Iterations(20);
    }
    benchmark::RegisterBenchmark("BM_Request/new file/prepare",
                                 [](benchmark::State& state) { FirstRequest(state, NewFileText, Request::Prepare); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(20);
    // Pairs of rows typed the same way, the first request against a later one.
    for (const bool paused : {false, true}) {
        for (const bool first : {true, false}) {
            const std::string name =
                std::string("BM_Request/new file/") + (first ? "first" : "later") + (paused ? "/paused" : "/typed");
            benchmark::RegisterBenchmark(
                name.c_str(), [first, paused](benchmark::State& state) { TypedRequest(state, first, paused); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                // The text typed before each request, and the pause: a fixed
                // count keeps the run short.
                ->Iterations(paused ? 20 : 50);
        }
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    JediInstance.reset();
    UnregisterEmbeddedResources();
    return 0;
}
