// What a keystroke costs in a shown code editor holding 20,000 lines of the
// interpreter's standard library, next to a plain QPlainTextEdit with the
// same text, font, wrap and highlighter: the editor's own share of a keystroke.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <benchmark/benchmark.h>

#include "config/ColorScheme.h"
#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "language/Python3Highlighter.h"
#include "plugin/bridge/BridgeGlobals.h"

namespace {
constexpr int CorpusLines = 20000;
const QString LibraryDir = QStringLiteral("/usr/lib/python3.11");

// The library's top-level modules in name order, cut at CorpusLines lines.
const QString& Corpus()
{
    static const QString text = [] {
        QStringList lines;
        const QStringList files = QDir(LibraryDir).entryList({QStringLiteral("*.py")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            QFile file(LibraryDir + QLatin1Char('/') + name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            lines += QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            if (lines.size() >= CorpusLines)
                break;
        }
        return lines.mid(0, CorpusLines).join(QLatin1Char('\n'));
    }();
    return text;
}

QStringList PythonNames(const char* expression)
{
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3.11"),
        {QStringLiteral("-c"),
         QStringLiteral("import builtins, keyword\nprint('\\n'.join(%1))").arg(QString::fromLatin1(expression))});
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Shows the edit with the cursor inside the middle line, then types the key
// (a letter unless given) and deletes it again per iteration, letting every
// repaint happen. In the code editor "(" pairs and Backspace takes the pair.
void TypeInTheMiddle(benchmark::State& state, QPlainTextEdit& edit, const QString& typed = QStringLiteral("x"))
{
    edit.resize(900, 700);
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit)) {
        state.SkipWithError("the edit was never exposed");
        return;
    }
    QTextCursor cursor(edit.document()->findBlockByNumber(CorpusLines / 2));
    cursor.movePosition(QTextCursor::NextWord);
    edit.setTextCursor(cursor);
    edit.centerCursor();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        QTest::keyClicks(edit.viewport(), typed);
        QCoreApplication::processEvents();
        QTest::keyClick(edit.viewport(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    // Two keystrokes per iteration.
    state.counters["per_keystroke"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainTextEditKeystroke(benchmark::State& state)
{
    QPlainTextEdit edit;
    edit.setFont(Settings.codeEditorFont);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setPlainText(Corpus());
    new Python3Highlighter(edit.document());
    TypeInTheMiddle(state, edit);
}

void BM_PlainTextEditParenthesis(benchmark::State& state)
{
    QPlainTextEdit edit;
    edit.setFont(Settings.codeEditorFont);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setPlainText(Corpus());
    new Python3Highlighter(edit.document());
    TypeInTheMiddle(state, edit, QStringLiteral("("));
}

// With issueCount issues spread over the text, as a parse leaves them.
void CodeEditorKeystroke(benchmark::State& state, bool scrollBeyondLastLine, int issueCount,
                         const QString& typed = QStringLiteral("x"))
{
    const SettingsRecord saved = Settings;
    Settings.codeEditorScrollBeyondLastLine = scrollBeyondLastLine;
    KeyBindings keyBindings;
    EditorTabInfo info;
    info.kind = KindInternalBuffer;
    info.language = LanguagePython;
    info.path = QStringLiteral("/buffers/corpus.py");
    info.name = QStringLiteral("corpus.py");
    {
        CodeEditor editor(info, &keyBindings, nullptr);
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The scheme and Maya's lists as they stand before the first editor.
    BuildDefaultColors();
    PythonKeywordsCache = PythonNames("keyword.kwlist");
    PythonBuiltinsCache = PythonNames("dir(builtins)");
    if (Corpus().count(QLatin1Char('\n')) + 1 < CorpusLines) {
        fprintf(stderr, "fewer than %d lines under %s\n", CorpusLines, qPrintable(LibraryDir));
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
