// What a keystroke in an editor group's find field costs with 20,000 lines of
// the interpreter's standard library in the current editor: the search
// handed to the editor, the jump to the match, the marks and the counter,
// painted. Paired in each iteration with the plain floor: a globalMatch
// count over the same text plus one QPlainTextEdit::find in a shown plain
// edit; and the editor's match count alone with the globalMatch count.
#include <QApplication>
#include <QElapsedTimer>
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

// The two expressions each iteration searches for: the word, and the word
// less its last letter.
struct Expressions {
    QRegularExpression word{Word};
    QRegularExpression shorter{Word.chopped(1)};
};

// The floor of a find-field keystroke: a globalMatch count over the whole
// text and one QPlainTextEdit::find from the middle line, painted.
class PlainFloor {
public:
    explicit PlainFloor(benchmark::State& state)
    {
        edit.setFont(Settings.codeEditorFont);
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.setPlainText(Corpus());
        shown = Show(state, edit);
        middle = MiddlePosition(edit.document());
    }

    bool shown = false;

    // Both keys' worth: the word, then the shorter word.
    int Run()
    {
        int found = 0;
        for (const QRegularExpression* expression : {&expressions.word, &expressions.shorter}) {
            int count = 0;
            for (auto match = expression->globalMatch(edit.document()->toPlainText()); match.hasNext(); match.next())
                ++count;
            QTextCursor cursor(edit.document());
            cursor.setPosition(middle);
            edit.setTextCursor(cursor);
            found += edit.find(*expression) ? count : 0;
            QCoreApplication::processEvents();
        }
        return found;
    }

private:
    QPlainTextEdit edit;
    Expressions expressions;
    int middle = 0;
};

// Typing into the find field of a shown editor group whose one plain-text
// editor holds the corpus, the cursor on its middle line: the field holds
// the shorter word, and each iteration types the word's last letter and
// takes it out again, each key with the events it sets off (the search
// handed to the editor, the jump to the match, the marks, the counter, the
// paint). In the same iteration the floor does the same two searches; the
// machine's load falls on both alike. The document is laid out before the
// timing, as a search in an open file meets it.
void BM_GroupFindKeystrokeAgainstFloor(benchmark::State& state)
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
    PlainFloor floor(state);
    if (!floor.shown || !Show(state, group))
        return;
    CodeEditor* editor = group.GetCurrentCodeEditor();
    editor->SetCursorPosition(MiddlePosition(editor->document()), false, true);
    group.ShowFindReplace(false, false);
    auto* field = group.findChild<FindReplaceWidget*>()->findChild<QLineEdit*>(QStringLiteral("findLE"));
    field->setText(Word.chopped(1));
    QCoreApplication::processEvents();
    double groupTotal = 0;
    double floorTotal = 0;
    int found = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        QTest::keyClick(field, Word.back().toLatin1());
        QCoreApplication::processEvents();
        QTest::keyClick(field, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        groupTotal += double(timer.nsecsElapsed());
        timer.start();
        found += floor.Run();
        floorTotal += double(timer.nsecsElapsed());
    }
    benchmark::DoNotOptimize(found);
    state.counters["group_ms_per_key"] = groupTotal / 1e6 / 2 / double(state.iterations());
    state.counters["floor_ms_per_key"] = floorTotal / 1e6 / 2 / double(state.iterations());
    state.counters["ratio"] = groupTotal / floorTotal;
}

// The editor's own match count for the word and the shorter word, as each
// keystroke has it counted, against the floor's globalMatch count over the
// document's plain text, in turns within each iteration. The editor is
// never shown; its text has not changed between the counts, as while a
// user types into the find field.
void BM_EditorCountAgainstGlobalMatch(benchmark::State& state)
{
    KeyBindings keyBindings;
    EditorTabInfo info;
    info.language = LanguageText;
    CodeEditor editor(info, &keyBindings, nullptr);
    editor.setPlainText(Corpus());
    QTextDocument plain;
    plain.setPlainText(Corpus());
    const Expressions expressions;
    double editorTotal = 0;
    double floorTotal = 0;
    int total = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        for (const QRegularExpression* expression : {&expressions.word, &expressions.shorter}) {
            int current = -1;
            int count = 0;
            editor.CountMatches(*expression, current, count);
            total += count;
        }
        editorTotal += double(timer.nsecsElapsed());
        timer.start();
        for (const QRegularExpression* expression : {&expressions.word, &expressions.shorter}) {
            for (auto match = expression->globalMatch(plain.toPlainText()); match.hasNext(); match.next())
                --total;
        }
        floorTotal += double(timer.nsecsElapsed());
    }
    if (total != 0)
        state.SkipWithError("the counts differ");
    state.counters["editor_ms_per_count"] = editorTotal / 1e6 / 2 / double(state.iterations());
    state.counters["floor_ms_per_count"] = floorTotal / 1e6 / 2 / double(state.iterations());
    state.counters["ratio"] = editorTotal / floorTotal;
}

} // namespace

BENCHMARK(BM_GroupFindKeystrokeAgainstFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorCountAgainstGlobalMatch)->Unit(benchmark::kMillisecond);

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
