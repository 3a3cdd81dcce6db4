// Highlighting speed. Over a corpus (see HighlightingCorpus.h): each
// highlighter on the whole document next to a highlighter that does nothing
// and, when it was built, the reference engine (a child program on the same
// text); typing in a shown editor with and without the Python 3 highlighter;
// a keystroke inside a docstring; and the key that opens a triple quote in
// the middle of the file. A generated MEL script gives the MEL figures on MEL
// and the key that opens a block comment.
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

#include "EditorBench.h"
#include "HighlightingCorpus.h"
#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "editor/CodeEditorDocumentLayout.h"
#include "language/MelHighlighter.h"
#include "language/Python3Highlighter.h"
#include "language/PythonHighlighter.h"
#include "plugin/PluginGlobals.h"

namespace {
constexpr int MelScriptLines = 20000;
constexpr int MelCommandCount = 6000;
QString CorpusPath;

class NullHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString&) override {}
};

// Names shaped like Maya's: a verb or a node kind, then a noun.
QStringList MakeMelCommands()
{
    const QStringList heads = {"poly", "create", "get",    "set",    "delete", "list", "make",  "connect",
                               "skin", "nurbs",  "render", "hair",   "fluid",  "bake", "match", "query",
                               "edit", "add",    "remove", "select", "rig",    "anim", "curve", "shading"};
    const QStringList tails = {"Cube",   "Sphere",  "Attr",   "Node",       "Cluster", "Joint", "Curve",
                               "Plane",  "Layer",   "Key",    "Light",      "Camera",  "Set",   "Group",
                               "Field",  "Emitter", "Shader", "Texture",    "Info",    "Ctx",   "Tool",
                               "Editor", "Panel",   "Window", "Constraint", "Deformer"};
    QStringList commands = {"ls", "print", "xform", "select", "setAttr", "getAttr", "polyCube"};
    for (int n = 0; commands.size() < MelCommandCount; ++n)
        for (const QString& head : heads)
            for (const QString& tail : tails)
                if (commands.size() < MelCommandCount)
                    commands << head + tail + (n ? QString::number(n) : QString());
    return commands;
}

// A script of procedures, loops, flags, strings and comments, without "*/",
// so that a block comment opened in it runs to its end.
QString MelScript(int lines)
{
    QRandomGenerator random(1);
    const auto command = [&] { return MelCommands[random.bounded(int(MelCommands.size()))]; };
    QStringList text;
    for (int n = 0; text.size() < lines; ++n) {
        text << QStringLiteral("global proc buildRig_%1(string $name, int $count)").arg(n) << QStringLiteral("{")
             << QStringLiteral("    // create the controls for %1").arg(command())
             << QStringLiteral("    string $sel[] = `ls -sl -type \"transform\"`;")
             << QStringLiteral("    for ($i = 0; $i < $count; $i++) {")
             << QStringLiteral("        %1 -w 1.5 -h 2 -name (\"box\" + $i);").arg(command())
             << QStringLiteral("        setAttr ($name + \".translateX\") 3.25;")
             << QStringLiteral("        // keep the %1 result").arg(command())
             << QStringLiteral("        %1 -q $name; // for later").arg(command())
             << QStringLiteral("        print (\"value: \" + $i + \"\\n\");")
             << QStringLiteral("        if (`%1 -exists $name`) %2($name);").arg(command(), command())
             << QStringLiteral("    }") << QStringLiteral("    return;") << QStringLiteral("}") << QString();
    }
    return text.mid(0, lines).join(QLatin1Char('\n'));
}

const QString& Corpus()
{
    static const QString text = HighlightingCorpus::Load(CorpusPath);
    return text;
}

const QString& Mel()
{
    static const QString text = MelScript(MelScriptLines);
    return text;
}

void PerLine(benchmark::State& state, int lines)
{
    state.counters["per_line"] =
        benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole document, as the editor holds it: the editor's plain-text layout.
template <typename H>
void WholeDocument(benchmark::State& state, const QString& text)
{
    QTextDocument document;
    document.setDocumentLayout(new CodeEditorDocumentLayout(&document));
    document.setPlainText(text);
    H highlighter(&document);
    for (auto _ : state)
        highlighter.rehighlight();
    PerLine(state, document.blockCount());
}

// The same by QSyntaxHighlighter's pass, which colours edits and a
// document's first colouring (a file opened).
template <typename H>
void WholeDocumentByQt(benchmark::State& state, const QString& text)
{
    QTextDocument document;
    document.setDocumentLayout(new CodeEditorDocumentLayout(&document));
    document.setPlainText(text);
    H highlighter(&document);
    QSyntaxHighlighter& qts = highlighter;
    for (auto _ : state)
        qts.rehighlight();
    PerLine(state, document.blockCount());
}

// A file opened: its text set into a document that has its highlighter.
template <typename H>
void Opening(benchmark::State& state, const QString& text)
{
    QTextDocument document;
    document.setDocumentLayout(new CodeEditorDocumentLayout(&document));
    H highlighter(&document);
    for (auto _ : state)
        document.setPlainText(text);
    PerLine(state, document.blockCount());
}

// A new document with the text each iteration (made untimed), the
// highlighter given to it, as an editor's language is set, and the events
// handled until every line has its colours.
template <typename H>
void FirstColouring(benchmark::State& state, const QString& text)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentLayout(new CodeEditorDocumentLayout(document.get()));
        document->setPlainText(text);
        state.ResumeTiming();
        {
            H highlighter(document.get());
            QApplication::processEvents();
            if constexpr (std::is_base_of_v<Highlighter, H>)
                while (highlighter.HasDeferredLines())
                    QApplication::processEvents();
            state.PauseTiming();
        }
        document.reset();
        state.ResumeTiming();
    }
    PerLine(state, text.count(QLatin1Char('\n')) + 1);
}

// New documents coloured first by the highlighter (argument 0 Python 3, 1
// legacy Python, 2 MEL) and by the do-nothing one, one after the other in
// each iteration, so that the machine's load falls on both alike.
void BM_FirstColouringAgainstNull(benchmark::State& state)
{
    const auto colour = [&](auto* type) {
        using H = std::remove_pointer_t<decltype(type)>;
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentLayout(new CodeEditorDocumentLayout(document.get()));
        document->setPlainText(Corpus());
        QElapsedTimer timer;
        timer.start();
        const auto* highlighter = new H(document.get()); // a child of the document
        QApplication::processEvents();
        if constexpr (std::is_base_of_v<Highlighter, H>)
            while (highlighter->HasDeferredLines())
                QApplication::processEvents();
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        // Taken away with the document, not timed.
        document.reset();
        return elapsed;
    };
    double null = 0;
    double own = 0;
    for (auto _ : state) {
        null += colour(static_cast<NullHighlighter*>(nullptr));
        if (state.range(0) == 0)
            own += colour(static_cast<Python3Highlighter*>(nullptr));
        else if (state.range(0) == 1)
            own += colour(static_cast<PythonHighlighter*>(nullptr));
        else
            own += colour(static_cast<MelHighlighter*>(nullptr));
    }
    state.counters["null_ms"] = null / double(state.iterations());
    state.counters["own_ms"] = own / double(state.iterations());
    state.counters["ratio"] = own / null;
}

// Runs highlighting_reference_bench on the same corpus and reports its time.
void Reference(benchmark::State& state, const char* name)
{
#ifdef TE2_REFERENCE_BENCH
    for (auto _ : state) {
        // The best of five runs, as the other figures are read.
        QStringList arguments = {QStringLiteral("--benchmark_filter=^%1$").arg(QString::fromLatin1(name)),
                                 QStringLiteral("--benchmark_format=json"),
                                 QStringLiteral("--benchmark_repetitions=5")};
        if (!CorpusPath.isEmpty())
            arguments << QStringLiteral("--corpus=") + CorpusPath;
        QProcess child;
        child.start(QStringLiteral(TE2_REFERENCE_BENCH), arguments);
        child.waitForFinished(600000);
        const QJsonArray runs = QJsonDocument::fromJson(child.readAllStandardOutput())
                                    .object()
                                    .value(QStringLiteral("benchmarks"))
                                    .toArray();
        if (runs.isEmpty()) {
            state.SkipWithError("the reference program gave no figure");
            return;
        }
        QJsonObject best;
        for (const QJsonValue& value : runs) {
            const QJsonObject run = value.toObject();
            if (run.value(QStringLiteral("run_type")).toString() == QLatin1String("iteration")
                && (best.isEmpty()
                    || run.value(QStringLiteral("real_time")).toDouble()
                           < best.value(QStringLiteral("real_time")).toDouble()))
                best = run;
        }
        state.SetIterationTime(best.value(QStringLiteral("real_time")).toDouble() / 1000.0);
        state.counters["per_line"] = best.value(QStringLiteral("per_line")).toDouble();
    }
#else
    (void)name;
    state.SkipWithError("built without the reference engine (libkf5syntaxhighlighting-dev)");
#endif
}

// An editor on screen holding the corpus, with the cursor on a line of code
// in the middle of the file and that line in view.
struct ShownEditor {
    explicit ShownEditor(const QString& text)
    {
        auto* document = new QTextDocument(&editor);
        document->setDocumentLayout(new CodeEditorDocumentLayout(document));
        editor.setDocument(document);
        editor.setFont(Settings.codeEditorFont);
        editor.setLineWrapMode(QPlainTextEdit::NoWrap);
        editor.resize(1000, 800);
        editor.setPlainText(text);
        editor.show();
        (void)QTest::qWaitForWindowExposed(&editor);
    }

    template <typename H>
    void Highlight()
    {
        highlighter = std::make_unique<H>(editor.document());
        highlighter->rehighlight();
    }

    // The first line from the middle on that starts, after its indentation,
    // with a letter, outside any string; the cursor goes to its start.
    QTextBlock PlaceCursorMidFile()
    {
        QTextDocument* document = editor.document();
        QTextBlock block = document->findBlockByNumber(document->blockCount() / 2);
        for (; block.isValid(); block = block.next()) {
            const QString text = block.text().trimmed();
            if (!text.isEmpty() && text[0].isLetter() && block.previous().userState() <= 0)
                break;
        }
        QTextCursor cursor(block);
        editor.setTextCursor(cursor);
        editor.centerCursor();
        Settle();
        return block;
    }

    // The highlighter taken away, every line keeping the ranges it gave:
    // what Qt alone costs for lines with colours.
    void KeepColoursOnly()
    {
        std::vector<std::pair<QTextBlock, QList<QTextLayout::FormatRange>>> coloured;
        QTextDocument* document = editor.document();
        for (QTextBlock line = document->begin(); line.isValid(); line = line.next())
            if (!line.layout()->formats().isEmpty())
                coloured.emplace_back(line, line.layout()->formats());
        highlighter.reset();
        for (auto& [line, ranges] : coloured) {
            line.layout()->setFormats(ranges);
            document->markContentsDirty(line.position(), line.length());
        }
        Settle();
    }

    // Events handled until the lines below an edit have their colours.
    void Settle()
    {
        const auto* own = dynamic_cast<const Highlighter*>(highlighter.get());
        for (int i = 0; i < 3 || (own && own->HasDeferredLines()); ++i)
            QApplication::processEvents();
    }

    QPlainTextEdit editor;
    std::unique_ptr<QSyntaxHighlighter> highlighter;
};

// An editor shown with the corpus for typing: the highlighter H (none for
// void), the cursor at the end of a line of code in the middle of the file.
template <typename H>
std::unique_ptr<ShownEditor> EditorForTyping()
{
    auto shown = std::make_unique<ShownEditor>(Corpus());
    if constexpr (!std::is_same_v<H, void>)
        shown->template Highlight<H>();
    shown->PlaceCursorMidFile();
    QTextCursor cursor = shown->editor.textCursor();
    cursor.movePosition(QTextCursor::EndOfBlock);
    shown->editor.setTextCursor(cursor);
    shown->Settle();
    return shown;
}

// One key pressed and the events it sets off handled, the paint included; a
// letter, then Backspace, so that the text stays as it was. `repainted`
// repaints the whole view on every key, what a coloured line cost before the
// editor's layout told Qt the true extent of an edit.
void TypeAndTakeBack(ShownEditor& shown, bool repainted = false)
{
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Backspace}) {
        QTest::keyClick(&shown.editor, key);
        if (repainted)
            shown.editor.viewport()->update();
        QApplication::processEvents();
    }
}

void SetPerKey(benchmark::State& state)
{
    state.counters["per_key"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename H>
void Typing(benchmark::State& state, bool repainted = false)
{
    const auto shown = EditorForTyping<H>();
    for (auto _ : state)
        TypeAndTakeBack(*shown, repainted);
    SetPerKey(state);
    // The format ranges Qt draws per line on screen.
    int lines = 0;
    int ranges = 0;
    for (QTextBlock line = shown->editor.cursorForPosition(QPoint(0, 0)).block(); line.isValid() && lines < 60;
         line = line.next(), ++lines)
        ranges += line.layout()->formats().size();
    state.counters["ranges_per_line"] = double(ranges) / lines;
}

// Both editors in each iteration, one after the other, so that the load of
// the machine falls on both alike: the ratio is the coloured editor's time
// over the plain one's. The coloured editor has the Python 3 highlighter
// (argument 0) or only the ranges it gave (1).
void BM_TypingAgainstPlain(benchmark::State& state)
{
    const auto plain = EditorForTyping<void>();
    const auto coloured = EditorForTyping<Python3Highlighter>();
    if (state.range(0) == 1)
        coloured->KeepColoursOnly();
    double plainTotal = 0;
    double colouredTotal = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        TypeAndTakeBack(*plain);
        plainTotal += static_cast<double>(timer.nsecsElapsed());
        timer.start();
        TypeAndTakeBack(*coloured);
        colouredTotal += static_cast<double>(timer.nsecsElapsed());
    }
    state.counters["plain_us_per_key"] = plainTotal / 1e3 / 2 / double(state.iterations());
    state.counters["coloured_us_per_key"] = colouredTotal / 1e3 / 2 / double(state.iterations());
    state.counters["ratio"] = colouredTotal / plainTotal;
}

// A letter typed into a line of a docstring and taken out again, in a
// document laid out as the editor's is.
void BM_DocstringKeystroke(benchmark::State& state)
{
    QTextDocument document;
    document.setDocumentLayout(new CodeEditorDocumentLayout(&document));
    document.setPlainText(Corpus());
    Python3Highlighter highlighter(&document);
    highlighter.rehighlight();
    // Laid out as a shown editor's lines are, so that no line is the only
    // one whose width the layout knows (shortening that one rescans them all).
    for (QTextBlock line = document.begin(); line.isValid(); line = line.next())
        document.documentLayout()->blockBoundingRect(line);
    // The first line from the middle on inside a triple-quoted string, that
    // leaves it open and holds at least eight words.
    QTextBlock block = document.findBlockByNumber(document.blockCount() / 2);
    for (; block.isValid(); block = block.next())
        if (block.previous().userState() == 2 && block.userState() == 2
            && block.text().simplified().count(QLatin1Char(' ')) >= 7)
            break;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::PreviousWord);
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
    }
    SetPerKey(state);
    state.counters["ranges"] = block.layout()->formats().size();
    state.counters["line"] = block.blockNumber() + 1;
}

// The last key of an opener typed at the start of a line of code in the
// middle of the file: the time until the key event returns. Not timed: the
// first keys of the opener, and undoing it once everything is re-coloured.
template <typename H>
void OpeningKey(benchmark::State& state, const QString& text, const QString& opener)
{
    ShownEditor shown(text);
    shown.Highlight<H>();
    shown.PlaceCursorMidFile();
    const QTextCursor start = shown.editor.textCursor();
    QElapsedTimer settling;
    double settled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i + 1 < opener.size(); ++i)
            QTest::keyClick(&shown.editor, opener[i].toLatin1());
        shown.Settle();
        state.ResumeTiming();
        QTest::keyClick(&shown.editor, opener.back().toLatin1());
        state.PauseTiming();
        settling.start();
        shown.Settle();
        settled += settling.nsecsElapsed() / 1e6;
        for (int i = 0; i < opener.size(); ++i)
            shown.editor.undo();
        shown.editor.setTextCursor(start);
        shown.Settle();
        state.ResumeTiming();
    }
    state.counters["settled_ms"] = settled / state.iterations();
    state.counters["lines_below"] = text.count(QLatin1Char('\n')) - start.blockNumber();
}

// A file opened in a shown editor: its text set into the editor with no
// highlighter (Qt 6's floor under any open), with the do-nothing one and
// with the Python 3 one, one after the other in each iteration, each an
// empty document before. `shown_ms`: until the call returns and the events
// it sets off (the paint) are handled; `total_ms`: until every line has its
// colours.
void BM_OpeningShownAgainstNull(benchmark::State& state)
{
    ShownEditor none{QString()};
    ShownEditor null{QString()};
    null.highlighter = std::make_unique<NullHighlighter>(null.editor.document());
    ShownEditor own{QString()};
    own.highlighter = std::make_unique<Python3Highlighter>(own.editor.document());
    const auto* ownHighlighter = static_cast<const Highlighter*>(own.highlighter.get());
    double noneShown = 0;
    double nullShown = 0;
    double ownShown = 0;
    double ownTotal = 0;
    QElapsedTimer timer;
    const auto open = [&](ShownEditor& shown) {
        timer.start();
        shown.editor.setPlainText(Corpus());
        QApplication::processEvents();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    for (auto _ : state) {
        // Into an empty document, as a new tab opens a file (not counted).
        for (ShownEditor* shown : {&none, &null, &own}) {
            shown->editor.clear();
            QApplication::processEvents();
        }
        noneShown += open(none);
        nullShown += open(null);
        ownShown += open(own);
        while (ownHighlighter->HasDeferredLines())
            QApplication::processEvents();
        ownTotal += double(timer.nsecsElapsed()) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["none_ms"] = noneShown / n;
    state.counters["null_ms"] = nullShown / n;
    state.counters["shown_ms"] = ownShown / n;
    state.counters["total_ms"] = ownTotal / n;
    state.counters["null_over_none"] = nullShown / noneShown;
    state.counters["shown_over_none"] = ownShown / noneShown;
    state.counters["shown_ratio"] = ownShown / nullShown;
    state.counters["total_ratio"] = ownTotal / nullShown;
}

void BM_Null(benchmark::State& state) { WholeDocument<NullHighlighter>(state, Corpus()); }
void BM_Plain(benchmark::State& state) { WholeDocument<Highlighter>(state, Corpus()); }
void BM_Python3(benchmark::State& state) { WholeDocument<Python3Highlighter>(state, Corpus()); }
void BM_Python3ByQt(benchmark::State& state) { WholeDocumentByQt<Python3Highlighter>(state, Corpus()); }
void BM_OpeningNull(benchmark::State& state) { Opening<NullHighlighter>(state, Corpus()); }
void BM_OpeningPython3(benchmark::State& state) { Opening<Python3Highlighter>(state, Corpus()); }
void BM_FirstColouringNull(benchmark::State& state) { FirstColouring<NullHighlighter>(state, Corpus()); }
void BM_FirstColouringPython3(benchmark::State& state) { FirstColouring<Python3Highlighter>(state, Corpus()); }
void BM_FirstColouringPythonLegacy(benchmark::State& state) { FirstColouring<PythonHighlighter>(state, Corpus()); }
void BM_FirstColouringMel(benchmark::State& state) { FirstColouring<MelHighlighter>(state, Corpus()); }
void BM_PythonLegacy(benchmark::State& state) { WholeDocument<PythonHighlighter>(state, Corpus()); }
void BM_Mel(benchmark::State& state) { WholeDocument<MelHighlighter>(state, Corpus()); }
void BM_ReferenceNull(benchmark::State& state) { Reference(state, "BM_ReferenceNull"); }
void BM_ReferenceEngine(benchmark::State& state) { Reference(state, "BM_ReferenceEngine"); }
void BM_ReferenceFirstColouring(benchmark::State& state) { Reference(state, "BM_ReferenceFirstColouring"); }
void BM_ReferenceFirstColouringNull(benchmark::State& state) { Reference(state, "BM_ReferenceFirstColouringNull"); }
void BM_ReferenceOpeningNull(benchmark::State& state) { Reference(state, "BM_ReferenceOpeningNull"); }
void BM_ReferenceOpening(benchmark::State& state) { Reference(state, "BM_ReferenceOpening"); }
void BM_MelScriptNull(benchmark::State& state) { WholeDocument<NullHighlighter>(state, Mel()); }
void BM_MelScript(benchmark::State& state) { WholeDocument<MelHighlighter>(state, Mel()); }
void BM_TypingPlainEditor(benchmark::State& state) { Typing<void>(state); }
void BM_TypingPlainEditorRepainted(benchmark::State& state) { Typing<void>(state, true); }
void BM_TypingPython3(benchmark::State& state) { Typing<Python3Highlighter>(state); }
void BM_Python3TripleQuoteKey(benchmark::State& state)
{
    OpeningKey<Python3Highlighter>(state, Corpus(), QStringLiteral("\"\"\""));
}
void BM_PythonLegacyTripleQuoteKey(benchmark::State& state)
{
    OpeningKey<PythonHighlighter>(state, Corpus(), QStringLiteral("\"\"\""));
}
void BM_MelBlockCommentKey(benchmark::State& state) { OpeningKey<MelHighlighter>(state, Mel(), QStringLiteral("/*")); }
} // namespace

BENCHMARK(BM_Null)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Python3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Python3ByQt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningPython3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstColouringNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstColouringPython3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstColouringPythonLegacy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstColouringMel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonLegacy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceNull)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ReferenceEngine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ReferenceFirstColouringNull)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ReferenceFirstColouring)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ReferenceOpeningNull)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ReferenceOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_FirstColouringAgainstNull)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_OpeningShownAgainstNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MelScriptNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MelScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingPlainEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypingPlainEditorRepainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypingPython3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypingAgainstPlain)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_DocstringKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Python3TripleQuoteKey)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PythonLegacyTripleQuoteKey)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MelBlockCommentKey)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CorpusPath = HighlightingCorpus::TakeCorpusArgument(argc, argv);
    QApplication app(argc, argv);
    // The scheme and Maya's lists as they stand before the first highlighter.
    BuildDefaultColors();
    MelCommands = MakeMelCommands();
    MelRuntimeCommands = {QStringLiteral("CreatePolygonCube")};
    MelProcedures = {QStringLiteral("buildViewMenu")};
    PythonKeywordsCache = EditorBench::PythonNames("keyword.kwlist");
    PythonBuiltinsCache = EditorBench::PythonNames("dir(builtins)");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
