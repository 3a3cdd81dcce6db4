// What folding, issue marks and the syntax check cost on 20,000 lines of the
// interpreter's standard library: keystrokes in a shown editor with issues
// shown or everything folded, next to a plain QPlainTextEdit with the same
// text and highlighter; folding and unfolding all; placing the error bar's
// marks; and the syntax check in the stand-in's Python.
#include <QElapsedTimer>
#include <QTextBlock>

#include "EditorBench.h"
#include "StandInBench.h"
#include "config/KeyBindings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorLineNumbers.h"

namespace {
using namespace EditorBench;

constexpr int IssueCount = 2000;

// The settings of an editor that shows issues; pylint on, so that setting
// issues runs no syntax check unless a benchmark asks for it.
struct BenchSettings {
    BenchSettings()
    {
        Settings.pythonDisplayErrors = true;
        Settings.pylintEnabled = true;
    }
    ~BenchSettings() { Settings = saved; }
    SettingsRecord saved = Settings;
};

class CorpusEditor {
public:
    CorpusEditor()
    {
        editor = std::make_unique<CodeEditor>(CorpusTabInfo(), &keyBindings, nullptr);
        editor->setPlainText(Corpus());
    }
    // Issues of every severity spread over the text, by line as pylint gives them.
    void ShowIssues()
    {
        QList<CodeEditorIssue> lists[3];
        for (int i = 0; i < IssueCount; ++i)
            lists[i % 3].append({QStringLiteral("C0103 name"), -1, -1, i * (CorpusLines / IssueCount), 0});
        editor->SetIssues(lists[0], lists[1], lists[2]);
    }
    CodeEditor* operator->() const { return editor.get(); }
    CodeEditor& operator*() const { return *editor; }

private:
    KeyBindings keyBindings;
    std::unique_ptr<CodeEditor> editor;
};

bool ShowWithCursorInTheMiddle(benchmark::State& state, QPlainTextEdit& edit)
{
    if (!ShowExposed(state, edit))
        return false;
    QTextBlock middle = edit.document()->findBlockByNumber(CorpusLines / 2);
    while (middle.isValid() && !middle.isVisible())
        middle = middle.next();
    QTextCursor cursor(middle);
    cursor.movePosition(QTextCursor::EndOfBlock);
    CenterAt(edit, cursor);
    return true;
}

// The cursor on the first empty line at or after the middle that lies
// between top-level statements: it stays visible after Fold All, Enter there
// adds no indentation and Backspace takes the line break back, so that every
// iteration starts from the same text in each editor and each mode. False,
// with an error, when the corpus has no such line.
bool ShowWithCursorOnATopLevelGap(benchmark::State& state, QPlainTextEdit& edit)
{
    if (!ShowExposed(state, edit))
        return false;
    QTextBlock gap = edit.document()->findBlockByNumber(CorpusLines / 2);
    for (; gap.isValid(); gap = gap.next()) {
        QTextBlock next = gap.next();
        while (next.isValid() && next.text().trimmed().isEmpty())
            next = next.next();
        if (gap.text().isEmpty() && gap.isVisible() && next.isValid() && !next.text().at(0).isSpace())
            break;
    }
    if (!gap.isValid()) {
        state.SkipWithError("no empty top-level line below the middle");
        return false;
    }
    CenterAt(edit, QTextCursor(gap));
    return true;
}

// Types key and takes it back with Backspace per iteration, letting every
// repaint happen.
void TypeInTheMiddle(benchmark::State& state, QPlainTextEdit& edit, Qt::Key key)
{
    if (!ShowWithCursorInTheMiddle(state, edit))
        return;
    TypeAndTakeBack(state, edit, [&] { QTest::keyClick(edit.viewport(), key); });
}

void BM_PlainTextEditKeystroke(benchmark::State& state)
{
    QPlainTextEdit edit;
    MakePlainBaseline(edit);
    TypeInTheMiddle(state, edit, Qt::Key_X);
}

void BM_PlainTextEditEnter(benchmark::State& state)
{
    QPlainTextEdit edit;
    MakePlainBaseline(edit);
    TypeInTheMiddle(state, edit, Qt::Key_Return);
}

// What the corpus editor holds while a key is typed in it.
enum class Marks { None, Issues, IssuesAllFolded };

void TypeInTheCorpusEditor(benchmark::State& state, Marks marks, Qt::Key key)
{
    const BenchSettings settings;
    CorpusEditor editor;
    if (marks != Marks::None)
        editor.ShowIssues();
    if (marks == Marks::IssuesAllFolded)
        editor->FoldAll();
    TypeInTheMiddle(state, *editor, key);
}

// A letter within a line: issues move with the text, the lines keep theirs.
void BM_CodeEditorKeystrokeIssuesShown(benchmark::State& state)
{
    TypeInTheCorpusEditor(state, Marks::Issues, Qt::Key_X);
}

void BM_CodeEditorEnter(benchmark::State& state) { TypeInTheCorpusEditor(state, Marks::None, Qt::Key_Return); }

// Enter and Backspace change the line count: the error bar's marks are
// placed again after both (pylint's per-line messages name lines and stay).
void BM_CodeEditorEnterIssuesShown(benchmark::State& state)
{
    TypeInTheCorpusEditor(state, Marks::Issues, Qt::Key_Return);
}

// Everything folded: each change asks whether it touched a fold.
void BM_CodeEditorEnterAllFolded(benchmark::State& state)
{
    TypeInTheCorpusEditor(state, Marks::IssuesAllFolded, Qt::Key_Return);
}

// A line break and its Backspace in the corpus editor and in the plain edit
// in each iteration, one after the other, each key followed by its events,
// so that the load falls on both alike; range(0) is what the editor holds
// (0 nothing, 1 the issues, 2 the issues after Fold All). "ratio" is the
// editor's time over the plain edit's.
void BM_EnterAgainstPlain(benchmark::State& state)
{
    const BenchSettings settings;
    const auto marks = static_cast<Marks>(state.range(0));
    CorpusEditor editor;
    if (marks != Marks::None)
        editor.ShowIssues();
    if (marks == Marks::IssuesAllFolded)
        editor->FoldAll();
    QPlainTextEdit plain;
    MakePlainBaseline(plain);
    if (!ShowWithCursorOnATopLevelGap(state, *editor) || !ShowWithCursorOnATopLevelGap(state, plain))
        return;
    const int line = editor->textCursor().blockNumber();
    const auto enterAndBack = [](QPlainTextEdit& edit) {
        QElapsedTimer timer;
        timer.start();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace}) {
            QTest::keyClick(edit.viewport(), key);
            QCoreApplication::processEvents();
        }
        return double(timer.nsecsElapsed());
    };
    double editorTotal = 0;
    double plainTotal = 0;
    for (auto _ : state) {
        plainTotal += enterAndBack(plain);
        editorTotal += enterAndBack(*editor);
    }
    // The same line in every mode, and the same text after every iteration.
    state.counters["line"] = line + 1;
    state.counters["same_text"] =
        editor->document()->blockCount() == CorpusLines && editor->textCursor().blockNumber() == line;
    state.counters["editor_ms"] = editorTotal / 2e6 / double(state.iterations());
    state.counters["plain_ms"] = plainTotal / 2e6 / double(state.iterations());
    state.counters["ratio"] = editorTotal / plainTotal;
}

// Folds and unfolds everything per iteration; only the half named is timed.
void FoldAndUnfoldAll(benchmark::State& state, bool timeTheFold)
{
    const BenchSettings settings;
    CorpusEditor editor;
    editor.ShowIssues();
    if (!ShowWithCursorInTheMiddle(state, *editor))
        return;
    const auto half = [&](void (CodeEditor::*change)(), bool timed) {
        if (!timed)
            state.PauseTiming();
        ((*editor).*change)();
        QCoreApplication::processEvents();
        if (!timed)
            state.ResumeTiming();
    };
    for (auto _ : state) {
        half(&CodeEditor::FoldAll, timeTheFold);
        half(&CodeEditor::UnfoldAll, !timeTheFold);
    }
    if (timeTheFold) {
        editor->FoldAll();
        state.counters["folds"] = editor->GetFoldedBlocks().size();
    }
}

void BM_FoldAll(benchmark::State& state) { FoldAndUnfoldAll(state, true); }

void BM_UnfoldAll(benchmark::State& state) { FoldAndUnfoldAll(state, false); }

// One repaint of the whole gutter of a shown editor: numbers, chevrons and
// the issue dots of some 40 lines.
void BM_PaintGutter(benchmark::State& state)
{
    const BenchSettings settings;
    CorpusEditor editor;
    editor.ShowIssues();
    if (!ShowWithCursorInTheMiddle(state, *editor))
        return;
    auto* gutter = editor->findChild<CodeEditorLineNumbers*>();
    for (auto _ : state)
        gutter->repaint();
}

// The marks of 2,000 issues placed in an editor never laid out or shown.
void BM_UpdateErrorBarPositions(benchmark::State& state)
{
    const BenchSettings settings;
    CorpusEditor editor;
    editor.ShowIssues();
    if (state.range(0))
        editor->FoldAll();
    for (auto _ : state)
        editor->UpdateErrorBarPositions();
}

// Setting a parse's issues in a Python editor with pylint off runs the
// syntax check. Each iteration first edits the end of the text: with
// changeText a "#" comes or goes, so the interpreter compiles the new text;
// without it a blank comes or goes, which the check strips, so only the text
// is compared; with no edit at all the document's revision tells. The
// baseline makes the same edit and sets the issues with pylint on, which
// checks nothing.
enum class Edit { Code, TrailingBlank, None };

void SetIssuesAfterEdit(benchmark::State& state, bool pylint, Edit edit)
{
    const BenchSettings settings;
    Settings.pylintEnabled = pylint;
    CorpusEditor editor;
    QTextCursor cursor(editor->document()->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    const QString inserted = edit == Edit::Code ? QStringLiteral("#") : QStringLiteral(" ");
    bool added = false;
    editor->SetIssues({}, {}, {});
    for (auto _ : state) {
        if (edit != Edit::None) {
            if (added)
                cursor.deletePreviousChar();
            else
                cursor.insertText(inserted);
            added = !added;
        }
        editor->SetIssues({}, {}, {});
    }
}

void BM_SetIssuesWithoutSyntaxCheck(benchmark::State& state) { SetIssuesAfterEdit(state, true, Edit::Code); }

void BM_SyntaxCheckChangedText(benchmark::State& state) { SetIssuesAfterEdit(state, false, Edit::Code); }

void BM_SyntaxCheckSameTextNewRevision(benchmark::State& state)
{
    SetIssuesAfterEdit(state, false, Edit::TrailingBlank);
}

void BM_SyntaxCheckUnchangedText(benchmark::State& state) { SetIssuesAfterEdit(state, false, Edit::None); }
} // namespace

BENCHMARK(BM_PlainTextEditKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorKeystrokeIssuesShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextEditEnter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorEnter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorEnterIssuesShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorEnterAllFolded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterAgainstPlain)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_FoldAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnfoldAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGutter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateErrorBarPositions)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIssuesWithoutSyntaxCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntaxCheckChangedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntaxCheckSameTextNewRevision)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntaxCheckUnchangedText)->Unit(benchmark::kMicrosecond);

// The syntax check runs in the stand-in's Python with the plug-in's module.
int main(int argc, char** argv) { return EditorBench::Main<EditorBench::StandInScope>(argc, argv); }
