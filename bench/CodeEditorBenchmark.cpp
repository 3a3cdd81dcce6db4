// What a keystroke costs in a shown code editor holding 20,000 lines of the
// interpreter's standard library, next to a plain QPlainTextEdit with the
// same text, font, wrap and highlighter: the editor's own share of a keystroke.
#include <QTextBlock>

#include "EditorBench.h"
#include "config/KeyBindings.h"
#include "editor/CodeEditor.h"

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
        QList<CodeEditorIssue> infos;
        const int step = issueCount ? Corpus().size() / issueCount : 0;
        for (int i = 0; i < issueCount; ++i)
            infos.append({QStringLiteral("TODO:"), i * step, i * step + 4, -1, -1});
        editor.SetIssues({}, {}, infos);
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
} // namespace

BENCHMARK(BM_PlainTextEditKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorKeystrokeScrollBeyondLastLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorKeystroke2000Issues)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextEditParenthesis)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CodeEditorParenthesisPair)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return EditorBench::Main(argc, argv); }
