// What a keystroke costs in a shown code editor holding 20,000 lines of the
// interpreter's standard library, next to a plain QPlainTextEdit with the
// same text, font, wrap and highlighter: the editor's own share of a keystroke.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextBlock>

#include "EditorBench.h"
#include "config/KeyBindings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorDocumentLayout.h"
#include "language/Highlighter.h"

namespace {
using namespace EditorBench;

// Shows the edit with the cursor inside the middle line, then types the key
// (a letter unless given) and deletes it again per iteration, letting every
// repaint happen. In the code editor "(" pairs and Backspace takes the pair.
void TypeInTheMiddle(benchmark::State& state, QPlainTextEdit& edit, const QString& typed = QStringLiteral("x"))
{
    if (!ShowExposed(state, edit))
        return;
    QTextCursor cursor(edit.document()->findBlockByNumber(CorpusLines / 2));
    cursor.movePosition(QTextCursor::NextWord);
    CenterAt(edit, cursor);
    TypeAndTakeBack(state, edit, [&] { QTest::keyClicks(edit.viewport(), typed); });
}

// Gives the editor count issues spread evenly over the corpus, as a parse
// leaves them.
void SetSpreadIssues(CodeEditor& editor, int count, CodeEditor::SyntaxCheck check = CodeEditor::SyntaxCheck::Now)
{
    QList<CodeEditorIssue> infos;
    const int step = count ? Corpus().size() / count : 0;
    for (int i = 0; i < count; ++i)
        infos.append({QStringLiteral("TODO:"), i * step, i * step + 4, -1, -1});
    editor.SetIssues({}, {}, infos, check);
}

void BM_PlainTextEditKeystroke(benchmark::State& state)
{
    QPlainTextEdit edit;
    MakePlainBaseline(edit);
    TypeInTheMiddle(state, edit);
}

void BM_PlainTextEditParenthesis(benchmark::State& state)
{
    QPlainTextEdit edit;
    MakePlainBaseline(edit);
    TypeInTheMiddle(state, edit, QStringLiteral("("));
}

// With issueCount issues spread over the text, as a parse leaves them.
void CodeEditorKeystroke(benchmark::State& state, bool scrollBeyondLastLine, int issueCount,
                         const QString& typed = QStringLiteral("x"))
{
    const SettingsRecord saved = Settings;
    Settings.codeEditorScrollBeyondLastLine = scrollBeyondLastLine;
    KeyBindings keyBindings;
    {
        CodeEditor editor(CorpusTabInfo(), &keyBindings, nullptr);
        editor.setPlainText(Corpus());
        SetSpreadIssues(editor, issueCount);
        TypeInTheMiddle(state, editor, typed);
    }
    Settings = saved;
}

void BM_CodeEditorKeystroke(benchmark::State& state) { CodeEditorKeystroke(state, false, 0); }

void BM_CodeEditorKeystrokeScrollBeyondLastLine(benchmark::State& state) { CodeEditorKeystroke(state, true, 0); }

void BM_CodeEditorKeystroke2000Issues(benchmark::State& state) { CodeEditorKeystroke(state, false, 2000); }

// "(" inserts the pair and Backspace deletes it, both from the two
// characters around the cursor.
void BM_CodeEditorParenthesisPair(benchmark::State& state)
{
    CodeEditorKeystroke(state, false, 0, QStringLiteral("("));
}
// A key while the whole view repaints with it, as it does while the view
// scrolls, is exposed or has another window over it: the real editor with
// 500 issue marks, 100 folded blocks, the gutter, guides and extra
// selections (and with find marks for "self" at 1) against a plain edit with
// the same text, font and highlighter, both shown, events processed after
// each key, in turns within each iteration so that the machine's load falls
// on both alike. Documents already coloured: a key's cost is measured.
void BM_KeystrokeRepaintedWholeAgainstPlain(benchmark::State& state)
{
    KeyBindings keyBindings;
    QPlainTextEdit plain;
    MakePlainBaseline(plain);
    CodeEditor editor(CorpusTabInfo(), &keyBindings, nullptr);
    editor.setPlainText(Corpus());
    SetSpreadIssues(editor, 500);
    // A fold every couple of hundred lines, none near the lines typed in.
    QList<int> folded;
    for (int from = 0; folded.size() < 100 && from < CorpusLines; from += CorpusLines / 110) {
        QTextBlock block = editor.document()->findBlockByNumber(from);
        while (block.isValid() && !editor.IsFoldable(block))
            block = block.next();
        if (block.isValid() && qAbs(block.blockNumber() - CorpusLines / 2) > 200
            && (folded.isEmpty() || folded.last() < block.blockNumber()))
            folded.append(block.blockNumber());
    }
    editor.SetFoldedBlocks(folded);
    if (state.range(0) == 1)
        editor.SetFindExpression(QRegularExpression(QStringLiteral("self")));
    QPlainTextEdit* const edits[] = {&plain, &editor};
    for (QPlainTextEdit* edit : edits) {
        if (!ShowExposed(state, *edit))
            return;
        QTextCursor cursor(edit->document()->findBlockByNumber(CorpusLines / 2));
        cursor.movePosition(QTextCursor::NextWord);
        CenterAt(*edit, cursor);
    }
    double totals[2] = {0, 0};
    QElapsedTimer timer;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            timer.start();
            for (const Qt::Key key : {Qt::Key_X, Qt::Key_Backspace}) {
                QTest::keyClick(edits[i]->viewport(), key);
                edits[i]->viewport()->update();
                QCoreApplication::processEvents();
            }
            totals[i] += static_cast<double>(timer.nsecsElapsed());
        }
    }
    state.counters["plain_us_per_key"] = totals[0] / 1e3 / 2 / double(state.iterations());
    state.counters["editor_us_per_key"] = totals[1] / 1e3 / 2 / double(state.iterations());
    state.counters["ratio"] = totals[1] / totals[0];
    state.counters["folded"] = editor.GetFoldedBlocks().size();
}

// The same question asked another way: letters typed one after another into
// the middle line (nothing taken back), each followed by a synchronous
// repaint of the whole viewport and no other event; 500 issue marks set as
// the group's parse sets them (the syntax check left for later), 100 folds
// in the first 9,000 lines, 800 x 600. The plain edit has the editor's
// document layout class, Python3Highlighter, no wrap and the same font; at 1
// also the editor's scroll bars, always shown. Both documents already
// coloured; 200 letters per iteration, the two edits in turns.
void BM_LettersRepaintedAgainstPlainSameLayout(benchmark::State& state)
{
    KeyBindings keyBindings;
    QPlainTextEdit plain;
    plain.setFont(Settings.codeEditorFont);
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    if (state.range(0) == 1) {
        plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    plain.document()->setDocumentLayout(new CodeEditorDocumentLayout(plain.document()));
    plain.setPlainText(Corpus());
    auto* plainHighlighter = new Python3Highlighter(plain.document());
    CodeEditor editor(CorpusTabInfo(), &keyBindings, nullptr);
    editor.setPlainText(Corpus());
    SetSpreadIssues(editor, 500, CodeEditor::SyntaxCheck::Later);
    QList<int> folded;
    for (QTextBlock block = editor.document()->begin();
         block.isValid() && folded.size() < 100 && block.blockNumber() < 9000; block = block.next())
        if (editor.IsFoldable(block) && (folded.isEmpty() || block.blockNumber() > folded.last() + 60))
            folded.append(block.blockNumber());
    editor.SetFoldedBlocks(folded);
    QPlainTextEdit* const edits[] = {&plain, &editor};
    for (QPlainTextEdit* edit : edits) {
        edit->resize(800, 600);
        edit->show();
        if (!QTest::qWaitForWindowExposed(edit)) {
            state.SkipWithError("the edit was never exposed");
            return;
        }
        QTextCursor cursor(edit->document()->findBlockByNumber(CorpusLines / 2));
        cursor.movePosition(QTextCursor::NextWord);
        CenterAt(*edit, cursor);
    }
    while (plainHighlighter->HasDeferredLines() || editor.document()->findChild<Highlighter*>()->HasDeferredLines())
        QCoreApplication::processEvents();
    double totals[2] = {0, 0};
    QElapsedTimer timer;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            timer.start();
            for (int letter = 0; letter < 200; ++letter) {
                QTest::keyClick(edits[i]->viewport(), char('a' + letter % 26));
                edits[i]->viewport()->repaint();
            }
            totals[i] += static_cast<double>(timer.nsecsElapsed());
            state.PauseTiming();
            QTextCursor typed = edits[i]->textCursor();
            typed.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 200);
            typed.removeSelectedText();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    state.counters["plain_us_per_key"] = totals[0] / 1e3 / 200 / double(state.iterations());
    state.counters["editor_us_per_key"] = totals[1] / 1e3 / 200 / double(state.iterations());
    state.counters["ratio"] = totals[1] / totals[0];
    state.counters["folded"] = editor.GetFoldedBlocks().size();
}
} // namespace

BENCHMARK(BM_LettersRepaintedAgainstPlainSameLayout)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_KeystrokeRepaintedWholeAgainstPlain)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_PlainTextEditKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorKeystrokeScrollBeyondLastLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorKeystroke2000Issues)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextEditParenthesis)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorParenthesisPair)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return EditorBench::Main(argc, argv); }
