// Time per line of each highlighter over realistic generated documents, next
// to a highlighter that does nothing, and the cost of the cascade that opening
// a block comment or a triple quote on the first line sets off.
#include <QApplication>
#include <QPlainTextDocumentLayout>
#include <QProcess>
#include <QRandomGenerator>
#include <QSyntaxHighlighter>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

#include "config/ColorScheme.h"
#include "language/MelHighlighter.h"
#include "language/Python3Highlighter.h"
#include "language/PythonHighlighter.h"
#include "plugin/PluginGlobals.h"

namespace {
constexpr int DocumentLines = 20000;
constexpr int CascadeLines = 10000;
constexpr int MelCommandCount = 6000;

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

// With blockComments false the script holds no "*/", so an opened block
// comment runs to its end.
QString MelDocument(int lines, bool blockComments)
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
             << (blockComments ? QStringLiteral("        /* keep the %1 result").arg(command())
                               : QStringLiteral("        // keep the %1 result").arg(command()))
             << (blockComments ? QStringLiteral("           for later */ %1 -q $name;").arg(command())
                               : QStringLiteral("        %1 -q $name; // for later").arg(command()))
             << QStringLiteral("        print (\"value: \" + $i + \"\\n\");")
             << QStringLiteral("        if (`%1 -exists $name`) %2($name);").arg(command(), command())
             << QStringLiteral("    }") << QStringLiteral("    return;") << QStringLiteral("}") << QString();
    }
    return text.mid(0, lines).join(QLatin1Char('\n'));
}

QString PythonDocument(int lines)
{
    QRandomGenerator random(2);
    const auto command = [&] { return MelCommands[random.bounded(int(MelCommands.size()))]; };
    QStringList text;
    for (int n = 0; text.size() < lines; ++n) {
        text << QStringLiteral("import maya.cmds as cmds") << QString()
             << QStringLiteral("class Builder%1(object):").arg(n) << QStringLiteral("    \"\"\"Builds the rig parts.")
             << QStringLiteral("    Uses cmds.%1 for the joints.\"\"\"").arg(command())
             << QStringLiteral("    @classmethod") << QStringLiteral("    def build(self, name, count=3):")
             << QStringLiteral("        # make the nodes with %1").arg(command())
             << QStringLiteral("        nodes = cmds.ls(sl=True, type=\"transform\") or []")
             << QStringLiteral("        for i in range(count):")
             << QStringLiteral("            label = f\"{name}_{i:03d}\" + 'x' + r'\\d'")
             << QStringLiteral("            cmds.%1(name + \".tx\", 1.5 * i, 0x1F)").arg(command())
             << QStringLiteral("            print(len(nodes), isinstance(label, str))")
             << QStringLiteral("        return {\"nodes\": nodes, 'count': count}") << QString();
    }
    return text.mid(0, lines).join(QLatin1Char('\n'));
}

// A document as the editor holds it.
std::unique_ptr<QTextDocument> MakeDocument(const QString& text)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setPlainText(text);
    return document;
}

template <typename H>
void HighlightWholeDocument(benchmark::State& state, const QString& text)
{
    const auto document = MakeDocument(text);
    H highlighter(document.get());
    for (auto _ : state)
        highlighter.rehighlight();
    state.counters["per_line"] = benchmark::Counter(
        document->blockCount(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Typing the opener on line 1 re-highlights every later line; taking it out
// again (not timed) restores the document.
template <typename H>
void Cascade(benchmark::State& state, const QString& text, const QString& opener)
{
    const auto document = MakeDocument(text);
    H highlighter(document.get());
    highlighter.rehighlight();
    for (auto _ : state) {
        QTextCursor cursor(document.get());
        cursor.insertText(opener);
        state.PauseTiming();
        cursor.setPosition(0);
        cursor.setPosition(opener.length(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        state.ResumeTiming();
    }
    state.counters["lines"] = document->blockCount();
}

const QString& Mel()
{
    static const QString text = MelDocument(DocumentLines, true);
    return text;
}

const QString& Python()
{
    static const QString text = PythonDocument(DocumentLines);
    return text;
}

void BM_MelNull(benchmark::State& state) { HighlightWholeDocument<NullHighlighter>(state, Mel()); }
void BM_MelPlain(benchmark::State& state) { HighlightWholeDocument<Highlighter>(state, Mel()); }
void BM_MelHighlighter(benchmark::State& state) { HighlightWholeDocument<MelHighlighter>(state, Mel()); }
void BM_PythonNull(benchmark::State& state) { HighlightWholeDocument<NullHighlighter>(state, Python()); }
void BM_PythonLegacyHighlighter(benchmark::State& state) { HighlightWholeDocument<PythonHighlighter>(state, Python()); }
void BM_Python3Highlighter(benchmark::State& state) { HighlightWholeDocument<Python3Highlighter>(state, Python()); }
void BM_MelCascadeBlockComment(benchmark::State& state)
{
    Cascade<MelHighlighter>(state, MelDocument(CascadeLines, false), QStringLiteral("/*"));
}
void BM_PythonLegacyCascadeTripleQuote(benchmark::State& state)
{
    Cascade<PythonHighlighter>(state, PythonDocument(CascadeLines), QStringLiteral("\"\"\""));
}
void BM_Python3CascadeTripleQuote(benchmark::State& state)
{
    Cascade<Python3Highlighter>(state, PythonDocument(CascadeLines), QStringLiteral("\"\"\""));
}
} // namespace

BENCHMARK(BM_MelNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MelPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MelHighlighter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonLegacyHighlighter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Python3Highlighter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MelCascadeBlockComment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonLegacyCascadeTripleQuote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Python3CascadeTripleQuote)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The scheme and Maya's lists as they stand before the first highlighter.
    BuildDefaultColors();
    MelCommands = MakeMelCommands();
    MelRuntimeCommands = {QStringLiteral("CreatePolygonCube")};
    MelProcedures = {QStringLiteral("buildViewMenu")};
    PythonKeywordsCache = PythonNames("keyword.kwlist");
    PythonBuiltinsCache = PythonNames("dir(builtins)");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
