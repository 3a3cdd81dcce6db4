// What a cursor move and a scroll step cost in a shown code editor holding
// 20,000 lines of the interpreter's standard library, next to a plain
// QPlainTextEdit with the same text, font, wrap and highlighter: the share
// of the extra selections (current line, matching words, find marks, the
// brace search) and of the editor's own painting.
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>

#include "EditorBench.h"
#include "config/KeyBindings.h"
#include "editor/CodeEditor.h"

namespace {
using namespace EditorBench;

// What is under the cursor while the steps run.
enum class Scene {
    Plain, // the cursor in the middle line, nothing selected
    ManyHits, // "u" selected in the middle line and the find expression "u": 10,165 hits each
    UnmatchedBrace, // the cursor at an unmatched "{" at the very top
};

void Prepare(QPlainTextEdit& edit, Scene scene)
{
    QTextCursor cursor(edit.document()->findBlockByNumber(CorpusLines / 2));
    if (scene == Scene::UnmatchedBrace) {
        cursor = QTextCursor(edit.document());
        cursor.insertText(QStringLiteral("{"));
        cursor.setPosition(0);
    } else if (scene == Scene::ManyHits) {
        cursor = edit.document()->find(QStringLiteral("u"), cursor);
        if (auto* editor = qobject_cast<CodeEditor*>(&edit))
            editor->SetFindExpression(QRegularExpression(QStringLiteral("u")));
    }
    CenterAt(edit, cursor);
}

enum class Step { CursorMove, ScrollStep, FindNext };

// The edit shown with the scene in place for a cursor move or a scroll step.
bool ShowScene(benchmark::State& state, QPlainTextEdit& edit, Scene scene, Step step)
{
    if (!ShowExposed(state, edit))
        return false;
    Prepare(edit, scene);
    if (step == Step::ScrollStep) {
        if (scene == Scene::UnmatchedBrace)
            edit.verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
    }
    return true;
}

// A move to the right and back, or a line down and back up; with a
// selection the move keeps it and changes it (Shift), so that the marks are
// made again for both.
std::pair<std::function<void()>, std::function<void()>> StepAndBackOf(QPlainTextEdit& edit, Scene scene, Step step)
{
    if (step == Step::ScrollStep) {
        QScrollBar* bar = edit.verticalScrollBar();
        return {[bar] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
                [bar] { bar->triggerAction(QAbstractSlider::SliderSingleStepSub); }};
    }
    QWidget* viewport = edit.viewport();
    const Qt::KeyboardModifiers modifiers = scene == Scene::ManyHits ? Qt::ShiftModifier : Qt::NoModifier;
    return {[viewport, modifiers] { QTest::keyClick(viewport, Qt::Key_Right, modifiers); },
            [viewport, modifiers] { QTest::keyClick(viewport, Qt::Key_Left, modifiers); }};
}

void MoveOrScroll(benchmark::State& state, QPlainTextEdit& edit, Scene scene, Step step)
{
    if (!ShowScene(state, edit, scene, step))
        return;
    const auto [forth, back] = StepAndBackOf(edit, scene, step);
    StepAndBack(state, "per_step", forth, back);
}

// Find Next twice through the hits, as stepping through them in the find
// bar does; the edit has no find of its own, so it steps as Qt finds.
void FindTheNextHit(benchmark::State& state, QPlainTextEdit& edit)
{
    if (!ShowExposed(state, edit))
        return;
    Prepare(edit, Scene::ManyHits);
    auto* editor = qobject_cast<CodeEditor*>(&edit);
    const auto next = [&] {
        if (editor) {
            editor->FindNext();
            return;
        }
        QTextCursor found = edit.document()->find(QStringLiteral("u"), edit.textCursor());
        edit.setCenterOnScroll(true);
        edit.setTextCursor(found);
        edit.ensureCursorVisible();
        edit.setCenterOnScroll(false);
    };
    StepAndBack(state, "per_step", next, next);
}

void Run(benchmark::State& state, QPlainTextEdit& edit, Scene scene, Step step)
{
    if (step == Step::FindNext)
        FindTheNextHit(state, edit);
    else
        MoveOrScroll(state, edit, scene, step);
}

void PlainTextEdit(benchmark::State& state, Scene scene, Step step)
{
    QPlainTextEdit edit;
    MakePlainBaseline(edit);
    Run(state, edit, scene, step);
}

void CodeEditorSteps(benchmark::State& state, Scene scene, Step step)
{
    KeyBindings keyBindings;
    CodeEditor editor(CorpusTabInfo(), &keyBindings, nullptr);
    editor.setPlainText(Corpus());
    Run(state, editor, scene, step);
}

// The code editor's step and the plain edit's in each iteration, one after
// the other, each with the step back and the events after both (wall time),
// both shown with the same scene: range(0) the scene, range(1) the step (a
// cursor move or a scroll step). "ratio" is the code editor's time over the
// plain edit's.
void BM_StepAgainstPlain(benchmark::State& state)
{
    const auto scene = static_cast<Scene>(state.range(0));
    const auto step = static_cast<Step>(state.range(1));
    QPlainTextEdit plain;
    MakePlainBaseline(plain);
    KeyBindings keyBindings;
    CodeEditor editor(CorpusTabInfo(), &keyBindings, nullptr);
    editor.setPlainText(Corpus());
    if (!ShowScene(state, plain, scene, step) || !ShowScene(state, editor, scene, step))
        return;
    const auto timed = [](QPlainTextEdit& edit, Scene inScene, Step ofStep) {
        const auto [forth, back] = StepAndBackOf(edit, inScene, ofStep);
        return [forth = forth, back = back] {
            QElapsedTimer timer;
            timer.start();
            forth();
            QCoreApplication::processEvents();
            back();
            QCoreApplication::processEvents();
            return double(timer.nsecsElapsed());
        };
    };
    const auto plainStep = timed(plain, scene, step);
    const auto editorStep = timed(editor, scene, step);
    double plainTotal = 0;
    double editorTotal = 0;
    for (auto _ : state) {
        plainTotal += plainStep();
        editorTotal += editorStep();
    }
    state.counters["plain_us"] = plainTotal / 2e3 / double(state.iterations());
    state.counters["editor_us"] = editorTotal / 2e3 / double(state.iterations());
    state.counters["ratio"] = editorTotal / plainTotal;
}

void BM_PlainTextEditCursorMove(benchmark::State& state) { PlainTextEdit(state, Scene::Plain, Step::CursorMove); }
void BM_PlainTextEditScrollStep(benchmark::State& state) { PlainTextEdit(state, Scene::Plain, Step::ScrollStep); }
void BM_PlainTextEditSelectionMove(benchmark::State& state) { PlainTextEdit(state, Scene::ManyHits, Step::CursorMove); }
void BM_PlainTextEditFindNext(benchmark::State& state) { PlainTextEdit(state, Scene::ManyHits, Step::FindNext); }
void BM_CodeEditorCursorMove(benchmark::State& state) { CodeEditorSteps(state, Scene::Plain, Step::CursorMove); }
void BM_CodeEditorScrollStep(benchmark::State& state) { CodeEditorSteps(state, Scene::Plain, Step::ScrollStep); }
void BM_CodeEditorManyHitsCursorMove(benchmark::State& state)
{
    CodeEditorSteps(state, Scene::ManyHits, Step::CursorMove);
}
void BM_CodeEditorManyHitsScrollStep(benchmark::State& state)
{
    CodeEditorSteps(state, Scene::ManyHits, Step::ScrollStep);
}
void BM_CodeEditorManyHitsFindNext(benchmark::State& state) { CodeEditorSteps(state, Scene::ManyHits, Step::FindNext); }
void BM_CodeEditorUnmatchedBraceCursorMove(benchmark::State& state)
{
    CodeEditorSteps(state, Scene::UnmatchedBrace, Step::CursorMove);
}
void BM_CodeEditorUnmatchedBraceScrollStep(benchmark::State& state)
{
    CodeEditorSteps(state, Scene::UnmatchedBrace, Step::ScrollStep);
}
} // namespace

BENCHMARK(BM_PlainTextEditCursorMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextEditScrollStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextEditSelectionMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextEditFindNext)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorCursorMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorScrollStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorManyHitsCursorMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorManyHitsScrollStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorManyHitsFindNext)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorUnmatchedBraceCursorMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorUnmatchedBraceScrollStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAgainstPlain)->Unit(benchmark::kMicrosecond)->ArgsProduct({{0, 1, 2}, {0, 1}});

int main(int argc, char** argv) { return EditorBench::Main(argc, argv); }
