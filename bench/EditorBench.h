#pragma once
// What the code editor benchmarks share: the standard-library corpus, the
// colours and Maya's Python lists an editor expects before it is made, the
// plain QPlainTextEdit baseline, a shown, exposed edit, the step-and-back
// loop and the program's main.

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

#include "HighlightingCorpus.h"
#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "editor/EditorTabInfo.h"
#include "language/Python3Highlighter.h"
#include "plugin/bridge/BridgeGlobals.h"

namespace EditorBench {
constexpr int CorpusLines = HighlightingCorpus::StandardLibraryLines;

inline const QString& Corpus()
{
    static const QString text = HighlightingCorpus::StandardLibrary();
    return text;
}

inline QStringList PythonNames(const char* expression)
{
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3.11"),
        {QStringLiteral("-c"),
         QStringLiteral("import builtins, keyword\nprint('\\n'.join(%1))").arg(QString::fromLatin1(expression))});
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The scheme and Maya's lists as they stand before the first editor; false,
// with a message, when the corpus falls short.
inline bool SetUp()
{
    BuildDefaultColors();
    PythonKeywordsCache = PythonNames("keyword.kwlist");
    PythonBuiltinsCache = PythonNames("dir(builtins)");
    if (Corpus().count(QLatin1Char('\n')) + 1 < CorpusLines) {
        std::fprintf(stderr, "fewer than %d lines in the standard library\n", CorpusLines);
        return false;
    }
    return true;
}

// The baseline: a plain edit with the editor's font, no wrap, the corpus and
// the same highlighter.
inline void MakePlainBaseline(QPlainTextEdit& edit)
{
    edit.setFont(Settings.codeEditorFont);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setPlainText(Corpus());
    new Python3Highlighter(edit.document());
}

// The tab of a Python buffer holding the corpus.
inline EditorTabInfo CorpusTabInfo()
{
    EditorTabInfo info;
    info.kind = KindInternalBuffer;
    info.language = LanguagePython;
    info.path = QStringLiteral("/buffers/corpus.py");
    info.name = QStringLiteral("corpus.py");
    return info;
}

inline bool ShowExposed(benchmark::State& state, QPlainTextEdit& edit)
{
    edit.resize(900, 700);
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit)) {
        state.SkipWithError("the edit was never exposed");
        return false;
    }
    return true;
}

// The cursor placed and centred in the view, with the repaints that asks for.
inline void CenterAt(QPlainTextEdit& edit, const QTextCursor& cursor)
{
    edit.setTextCursor(cursor);
    edit.centerCursor();
    QCoreApplication::processEvents();
}

// Per iteration a step and the step back, each followed by every repaint it
// asked for; the counter `perStep` tells what one of the two costs.
inline void StepAndBack(benchmark::State& state, const char* perStep, const std::function<void()>& step,
                        const std::function<void()>& back)
{
    for (auto _ : state) {
        step();
        QCoreApplication::processEvents();
        back();
        QCoreApplication::processEvents();
    }
    state.counters[perStep] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Types with `type` and takes it back with Backspace per iteration.
inline void TypeAndTakeBack(benchmark::State& state, QPlainTextEdit& edit, const std::function<void()>& type)
{
    StepAndBack(state, "per_keystroke", type, [&] { QTest::keyClick(edit.viewport(), Qt::Key_Backspace); });
}

// Nothing to set up beyond what every editor benchmark needs.
struct NoScope {};

// The main of an editor benchmark program: the offscreen platform unless one
// is named, the application and SetUp; a Scope lives around the benchmarks.
template <typename Scope = NoScope>
int Main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!SetUp())
        return 1;
    [[maybe_unused]] const Scope scope{};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
} // namespace EditorBench
