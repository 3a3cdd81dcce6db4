#pragma once
// What the code editor benchmarks share: the standard-library corpus, the
// colours and Maya's Python lists an editor expects before it is made, the
// plain QPlainTextEdit baseline and a shown, exposed edit.

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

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
} // namespace EditorBench
