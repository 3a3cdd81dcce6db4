// What a keystroke in an editor group's find field costs with 20,000 lines of
// the interpreter's standard library in the current editor: the search
// handed to the editor, the jump to the match, the marks and the counter,
// painted. Beside it, in the same run, the editor's match count alone and the
// plain floor: a globalMatch count over the same text plus one
// QPlainTextEdit::find in a shown plain edit.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "HighlightingCorpus.h"
#include "config/ColorScheme.h"
#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "te2host/StandIn.h"

namespace {

// A common word of the corpus; the keystrokes alternate between the word
// and the word less its last letter.
const QString Word = QStringLiteral("self");

const QString& Corpus()
{
    static const QString text = HighlightingCorpus::StandardLibrary();
    return text;
}

void PerKeystroke(benchmark::State& state)
{
    // Two keystrokes per iteration.
    state.counters["per_key"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

bool Show(benchmark::State& state, QWidget& widget)
{
    widget.resize(1000, 800);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) {
        state.SkipWithError("never exposed");
        return false;
    }
    return true;
}

// The cursor in the middle of the text, as a user searching from there.
int MiddlePosition(const QTextDocument* document)
{
    return document->findBlockByNumber(HighlightingCorpus::StandardLibraryLines / 2).position();
}

void BM_GroupFindKeystroke(benchmark::State& state)
{
    KeyBindings keyBindings;
    CodeEditorGroup group(0, &keyBindings, nullptr);
    group.ApplyPreferences();
    EditorTabInfo info;
    info.kind = KindInternalBuffer;
    info.language = LanguageText; // no highlighter, as the plain edit
    info.path = QStringLiteral("/buffers/corpus.txt");
    info.name = QStringLiteral("corpus.txt");
    group.CreateCodeEditor(0, info, Corpus());
    if (!Show(state, group))
        return;
    CodeEditor* editor = group.GetCurrentCodeEditor();
    editor->SetCursorPosition(MiddlePosition(editor->document()), false, true);
    group.ShowFindReplace(false, false);
    auto* field = group.findChild<FindReplaceWidget*>()->findChild<QLineEdit*>(QStringLiteral("findLE"));
    field->setText(Word.chopped(1));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(field, Word.back().toLatin1());
        QCoreApplication::processEvents();
        QTest::keyClick(field, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    PerKeystroke(state);
}

// The editor's own match count alone, for the word and the shorter word, as
// each keystroke has it counted.
void BM_EditorCountMatches(benchmark::State& state)
{
    KeyBindings keyBindings;
    EditorTabInfo info;
    info.language = LanguageText;
    CodeEditor editor(info, &keyBindings, nullptr);
    editor.setPlainText(Corpus());
    const QRegularExpression expressions[] = {QRegularExpression(Word), QRegularExpression(Word.chopped(1))};
    int total = 0;
    for (auto _ : state) {
        for (const QRegularExpression& expression : expressions) {
            int current = -1;
            int count = 0;
            editor.CountMatches(expression, current, count);
            total += count;
        }
    }
    benchmark::DoNotOptimize(total);
    PerKeystroke(state);
}

void BM_PlainCountAndFind(benchmark::State& state)
{
    QPlainTextEdit edit;
    edit.setFont(Settings.codeEditorFont);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setPlainText(Corpus());
    if (!Show(state, edit))
        return;
    const int middle = MiddlePosition(edit.document());
    const QRegularExpression expressions[] = {QRegularExpression(Word), QRegularExpression(Word.chopped(1))};
    int found = 0;
    for (auto _ : state) {
        for (const QRegularExpression& expression : expressions) {
            int count = 0;
            for (auto match = expression.globalMatch(edit.document()->toPlainText()); match.hasNext(); match.next())
                ++count;
            QTextCursor cursor(edit.document());
            cursor.setPosition(middle);
            edit.setTextCursor(cursor);
            found += edit.find(expression) ? count : 0;
            QCoreApplication::processEvents();
        }
    }
    benchmark::DoNotOptimize(found);
    PerKeystroke(state);
}

} // namespace

BENCHMARK(BM_GroupFindKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorCountMatches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCountAndFind)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BuildDefaultColors();
    if (Corpus().count(QLatin1Char('\n')) + 1 < HighlightingCorpus::StandardLibraryLines) {
        std::fprintf(stderr, "the standard-library corpus is short\n");
        return 1;
    }
    // The group's pylint worker asks Maya for its temp folder.
    te2host::ScopedStandIn standIn;
    RegisterEmbeddedResources();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UnregisterEmbeddedResources();
    return 0;
}
