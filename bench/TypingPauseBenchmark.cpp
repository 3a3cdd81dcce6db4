// What a user meets typing short statements into a Python file open in the
// shown window, every service at its default: the file is opened as the only
// tab, the event loop runs for a second, then the words below are typed, a
// key every 300 ms and a rest after each word (see TypingSession.h). Each
// iteration does so in the large file and then in a 4-line file, one after
// the other, so that the machine's load falls on both alike.
//
// Arguments: the large file (0: whole files of the standard library, in name
// order, to 20,000 lines; 1: that text repeated to just under the large-file
// limit) and where the words go (0: a new last line; 1: a new line before the
// first top-level def or class from the middle of the file on).
//
// Counters: gap_ms and small_gap_ms, the longest event-loop gap from the
// first key on; gap_ratio, the first over the second; mark_ms and
// small_mark_ms, the longest time from the pause after a key that makes a
// syntax error to a message on its line; marks_missing, error keys whose mark
// did not come before the next key; late_key_ms, how late the latest key was.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EditorBench.h"
#include "TypingSession.h"

namespace {
using namespace EditorBench;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QString WriteOnce(const QString& name, const std::function<QString()>& text)
{
    const QString path = QDir(Folder().path()).filePath(name);
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text().toUtf8());
    return path;
}

const QString& StandardLibraryFiles()
{
    static const QString text = WholeStandardLibraryFiles(CorpusLines);
    return text;
}

QString LargeFile(int which)
{
    if (which == 0)
        return WriteOnce(QStringLiteral("stdlib20000.py"), [] { return StandardLibraryFiles(); });
    return WriteOnce(QStringLiteral("underlimit.py"), [] {
        QString text;
        const QString& part = StandardLibraryFiles();
        while (text.size() + part.size() < CodeEditor::LargeTextLimit - 1024)
            text += part;
        return text;
    });
}

QString SmallFile()
{
    return WriteOnce(QStringLiteral("small.py"),
                     [] { return QStringLiteral("import os\n\n\ndef main():\n    return os.getcwd()\n"); });
}

const std::vector<TypedWord>& Words()
{
    static const std::vector<TypedWord> words = {
        {QStringLiteral("alpha")},  {QStringLiteral(" ="), true}, {QStringLiteral(" 1")},
        {QStringLiteral("\n")},     {QStringLiteral("beta")},     {QStringLiteral(" ="), true},
        {QStringLiteral(" alpha")}, {QStringLiteral(" +"), true}, {QStringLiteral(" 2")},
        {QStringLiteral("\n")},
    };
    return words;
}

// Opens path, runs the loop for a second and types the words at place.
TypingResult OpenAndType(benchmark::State& state, const QString& path, int place)
{
    CodeEditor* editor = OpenAlone(path);
    if (!editor) {
        state.SkipWithError("the file did not open");
        return {};
    }
    const int line = place == 0 ? -1 : TopLevelDefinitionFrom(editor->document(), editor->blockCount() / 2);
    PlaceOnNewLine(editor, place == 0 ? -1 : std::max(line, 0));
    RunEventLoop(1000);
    const TypingResult result = TypeWords(editor, Words());
    CloseAllTabs();
    return result;
}

void BM_TypingAgainstSmall(benchmark::State& state)
{
    const QString large = LargeFile(int(state.range(0)));
    const QString small = SmallFile();
    TypingResult worst, worstSmall;
    int missing = 0;
    for (auto _ : state) {
        const TypingResult big = OpenAndType(state, large, int(state.range(1)));
        const TypingResult little = OpenAndType(state, small, int(state.range(1)));
        worst.longestGapMs = std::max(worst.longestGapMs, big.longestGapMs);
        worst.worstMarkMs = std::max(worst.worstMarkMs, big.worstMarkMs);
        worst.latestKeyMs = std::max(worst.latestKeyMs, big.latestKeyMs);
        worstSmall.longestGapMs = std::max(worstSmall.longestGapMs, little.longestGapMs);
        worstSmall.worstMarkMs = std::max(worstSmall.worstMarkMs, little.worstMarkMs);
        missing += big.marksMissing + little.marksMissing;
        state.SetIterationTime(big.longestGapMs / 1000);
    }
    state.counters["gap_ms"] = worst.longestGapMs;
    state.counters["small_gap_ms"] = worstSmall.longestGapMs;
    state.counters["gap_ratio"] = worstSmall.longestGapMs > 0 ? worst.longestGapMs / worstSmall.longestGapMs : 0;
    state.counters["mark_ms"] = worst.worstMarkMs;
    state.counters["small_mark_ms"] = worstSmall.worstMarkMs;
    state.counters["marks_missing"] = missing;
    state.counters["late_key_ms"] = worst.latestKeyMs;
}

} // namespace

BENCHMARK(BM_TypingAgainstSmall)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return EditorBench::Main<EditorBench::WindowScope>(argc, argv); }
