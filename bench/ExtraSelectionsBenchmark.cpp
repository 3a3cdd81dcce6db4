// What a cursor move and a scroll step cost in a shown code editor holding
// 20,000 lines of the interpreter's standard library, next to a plain
// QPlainTextEdit with the same text, font, wrap and highlighter: the share
// of the extra selections (current line, matching words, find marks, the
// brace search) and of the editor's own painting.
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

// A move to the right and back; with a selection the move keeps it and
// changes it (Shift), so that the marks are made again for both.
void MoveTheCursor(benchmark::State& state, QPlainTextEdit& edit, Scene scene)
{
    if (!ShowExposed(state, edit))
        return;
    Prepare(edit, scene);
    const Qt::KeyboardModifiers modifiers = scene == Scene::ManyHits ? Qt::ShiftModifier : Qt::NoModifier;
    StepAndBack(
        state, "per_step", [&] { QTest::keyClick(edit.viewport(), Qt::Key_Right, modifiers); },
        [&] { QTest::keyClick(edit.viewport(), Qt::Key_Left, modifiers); });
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

// A line down and back up, each painted.
void ScrollTheView(benchmark::State& state, QPlainTextEdit& edit, Scene scene)
{
    if (!ShowExposed(state, edit))
        return;
    Prepare(edit, scene);
    QScrollBar* bar = edit.verticalScrollBar();
    if (scene == Scene::UnmatchedBrace)
        bar->setValue(0);
    QCoreApplication::processEvents();
    StepAndBack(
        state, "per_step", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
        [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepSub); });
}

enum class Step { CursorMove, ScrollStep, FindNext };

void Run(benchmark::State& state, QPlainTextEdit& edit, Scene scene, Step step)
{
    switch (step) {
    case Step::CursorMove:
        MoveTheCursor(state, edit, scene);
        break;
    case Step::ScrollStep:
        ScrollTheView(state, edit, scene);
        break;
    case Step::FindNext:
        FindTheNextHit(state, edit);
        break;
    }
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

int main(int argc, char** argv) { return EditorBench::Main(argc, argv); }
