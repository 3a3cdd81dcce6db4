// What the window's documents cost. Save All of 200 edited file tabs (the
// corpus cut into 200 texts of 100 lines) beside the plain floor: QSaveFile
// writes of the same texts to the same files. Opening the 20,000-line corpus
// as a tab of the shown window until the events it set off have run, beside
// a shown plain QPlainTextEdit with the same highlighter reading the same
// file. Each pair runs in one iteration, one after the other; "ratio" is the
// window's time over the floor's. "marks_ms" is the time from the open until
// the editor's marks are complete, its syntax check included.
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "EditorBench.h"
#include "StandInBench.h"
#include "config/SharedState.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"

namespace {
using namespace EditorBench;

constexpr int TabCount = 200;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

void CloseAllTabs()
{
    for (int position = 0; position < 3; ++position) {
        CodeEditorGroup* group = Window()->GetCodeEditorGroupAt(position);
        while (group && group->GetCodeEditorCount() > 0)
            group->DeleteCodeEditor(0);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

QStringList TabTexts()
{
    const QStringList lines = Corpus().split(QLatin1Char('\n'));
    QStringList texts;
    const int per = static_cast<int>(lines.size()) / TabCount;
    for (int i = 0; i < TabCount; ++i)
        texts << lines.mid(i * per, per).join(QLatin1Char('\n')) + QLatin1Char('\n');
    return texts;
}

bool AnyTextChangePending()
{
    for (int position = 0; position < 3; ++position) {
        const CodeEditorGroup* group = Window()->GetCodeEditorGroupAt(position);
        for (int index = 0; group && index < group->GetCodeEditorCount(); ++index) {
            if (group->GetCodeEditor(index)->IsTextChangePending())
                return true;
        }
    }
    return false;
}

// 200 file tabs of the window, each on its own file holding its text.
const QStringList& TabPaths()
{
    static const QStringList paths = [] {
        CloseAllTabs();
        QStringList made;
        const QStringList texts = TabTexts();
        for (int i = 0; i < TabCount; ++i) {
            const QString path = QDir(Folder().path()).filePath(QStringLiteral("tab%1.py").arg(i));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(texts[i].toUtf8());
            file.close();
            Window()->OpenFile(path);
            made << path;
        }
        // Each new text's change notice comes 250 ms after it was filled in
        // and parses the current tab: they all run before any timing starts.
        while (AnyTextChangePending())
            QTest::qWait(50);
        return made;
    }();
    return paths;
}

double RunSaveAll(benchmark::State& state)
{
    CodeEditorGroup* group = Window()->GetActiveCodeEditorGroup();
    if (!group || group->GetCodeEditorCount() != TabCount) {
        state.SkipWithError("the window did not open every tab");
        return 0;
    }
    // Every tab edited, as a user's tabs are before Save All: a "#" typed at
    // the end, taken out again the next time; the edits' change notices run
    // before the timing, as they have by the time a user saves.
    static bool typed = false;
    typed = !typed;
    for (int i = 0; i < TabCount; ++i) {
        QTextCursor cursor(group->GetCodeEditor(i)->document());
        cursor.movePosition(QTextCursor::End);
        if (typed)
            cursor.insertText(QStringLiteral("#"));
        else
            cursor.deletePreviousChar();
    }
    while (AnyTextChangePending())
        QTest::qWait(20);
    QApplication::processEvents();
    const auto start = Clock::now();
    if (!Window()->SaveAll())
        state.SkipWithError("Save All failed");
    // The strip's repaint and the file watch's notices are part of it.
    QApplication::processEvents();
    return SecondsSince(start);
}

double RunPlainSaves(benchmark::State& state, const QStringList& texts)
{
    // Files of its own beside the tabs' (the window takes a write to its
    // tabs' files that is not its own for an outside change).
    const QStringList& paths = TabPaths();
    const auto start = Clock::now();
    for (int i = 0; i < TabCount; ++i) {
        QSaveFile file(paths[i] + QStringLiteral(".plain"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(texts[i].toUtf8()) < 0 || !file.commit())
            state.SkipWithError("a plain save failed");
    }
    return SecondsSince(start);
}

void BM_WindowSaveAll(benchmark::State& state)
{
    TabPaths();
    for (auto _ : state)
        state.SetIterationTime(RunSaveAll(state));
}

void BM_PlainSaveFiles(benchmark::State& state)
{
    const QStringList texts = TabTexts();
    for (auto _ : state)
        state.SetIterationTime(RunPlainSaves(state, texts));
}

void BM_SaveAllAgainstPlainSaves(benchmark::State& state)
{
    TabPaths();
    const QStringList texts = TabTexts();
    double window = 0, plain = 0;
    for (auto _ : state) {
        window += RunSaveAll(state);
        plain += RunPlainSaves(state, texts);
    }
    state.counters["ratio"] = plain > 0 ? window / plain : 0;
}

const QString& CorpusPath()
{
    static const QString path = [] {
        const QString made = QDir(Folder().path()).filePath(QStringLiteral("corpus.py"));
        QFile file(made);
        if (file.open(QIODevice::WriteOnly))
            file.write(Corpus().toUtf8());
        return made;
    }();
    return path;
}

// The open's time; marksSeconds gets the time until the parse that the new
// text's change notice brings (250 ms after the open) has marked the editor.
double RunOpenInWindow(benchmark::State& state, double& marksSeconds)
{
    CloseAllTabs();
    CodeEditorGroup* group = Window()->GetActiveCodeEditorGroup();
    QSignalSpy parses(group, &CodeEditorGroup::ParserUpdated);
    const auto start = Clock::now();
    Window()->OpenFile(CorpusPath());
    QApplication::processEvents();
    const double seconds = SecondsSince(start);
    if (Window()->GetTotalCodeEditorCount() != 1)
        state.SkipWithError("the corpus did not open");
    while (parses.count() < 2 && parses.wait(2000)) {}
    marksSeconds += SecondsSince(start);
    return seconds;
}

double RunOpenPlain(benchmark::State& state)
{
    const auto start = Clock::now();
    double seconds = 0;
    {
        QPlainTextEdit edit;
        edit.setFont(Settings.codeEditorFont);
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        new Python3Highlighter(edit.document());
        QFile file(CorpusPath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            state.SkipWithError("the corpus cannot be read");
        edit.setPlainText(QString::fromUtf8(file.readAll()));
        edit.resize(1200, 700);
        edit.show();
        QApplication::processEvents();
        seconds = SecondsSince(start);
    }
    QApplication::processEvents();
    return seconds;
}

void BM_WindowOpenCorpus(benchmark::State& state)
{
    double marks = 0;
    for (auto _ : state)
        state.SetIterationTime(RunOpenInWindow(state, marks));
    state.counters["marks_ms"] = benchmark::Counter(marks * 1000, benchmark::Counter::kAvgIterations);
}

void BM_PlainOpenCorpus(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(RunOpenPlain(state));
}

void BM_OpenAgainstPlain(benchmark::State& state)
{
    double window = 0, plain = 0, marks = 0;
    for (auto _ : state) {
        window += RunOpenInWindow(state, marks);
        plain += RunOpenPlain(state);
    }
    state.counters["ratio"] = plain > 0 ? window / plain : 0;
}

} // namespace

BENCHMARK(BM_WindowSaveAll)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSaveFiles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllAgainstPlainSaves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowOpenCorpus)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOpenCorpus)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAgainstPlain)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return EditorBench::Main<EditorBench::WindowScope>(argc, argv); }
