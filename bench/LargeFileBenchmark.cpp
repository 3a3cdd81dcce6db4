// What a large file costs the window: opening it as a tab of the shown window
// until every event it set off has run (its change notice and what that
// brings included), and saving it after one typed character until the same,
// each beside a shown plain QPlainTextEdit that reads (writes) the same file
// in the same iteration. The file is the standard-library corpus repeated up
// to the size given in MB. "ratio" is the window's time over the plain
// edit's; "mem_ratio" the rise of the process's peak resident memory over
// the plain edit's, each measured from the resident size before its step.
// A key typed in a tab holding one line of 12 MiB is measured by the longest
// gap of the event loop it causes, beside the same key in a plain edit.
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>

#include <functional>
#include <malloc.h>

#include "EditorBench.h"
#include "StandInBench.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"

namespace {
using namespace EditorBench;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The corpus repeated until the file holds at least megabytes MB.
QString LargeFilePath(int megabytes)
{
    const QString path = QDir(Folder().path()).filePath(QStringLiteral("large%1.py").arg(megabytes));
    if (QFile::exists(path))
        return path;
    const QByteArray corpus = Corpus().toUtf8() + '\n';
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const qint64 size = qint64(megabytes) * 1024 * 1024;
        while (file.size() < size)
            file.write(corpus);
    }
    return path;
}

// One line of at least megabytes MiB of characters, a Python list.
QString OneLinePath(int megabytes)
{
    const QString path = QDir(Folder().path()).filePath(QStringLiteral("oneline%1.py").arg(megabytes));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const qint64 size = qint64(megabytes) * 1024 * 1024;
        file.write("x = [");
        const QByteArray item("12345, ");
        QByteArray chunk;
        for (int i = 0; i < 4096; ++i)
            chunk += item;
        while (file.size() < size)
            file.write(chunk);
        file.write("0]\n");
    }
    return path;
}

// The longest time between two passes of the event loop while the key typed
// in widget, and all it sets off within a while, runs: the key is posted, so
// that it is handled inside the loop the meter watches.
double LongestGapSeconds(QWidget* widget, Qt::Key key, const QString& text)
{
    constexpr int WatchMs = 800; // past the change notice's 250 ms and its work
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    QTimer::singleShot(WatchMs, &loop, &QEventLoop::quit);
    clock.start();
    tick.start();
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    loop.exec();
    longest = qMax(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e9;
}

qint64 StatusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The peak resident size from here on, against the resident size now.
struct PeakMemory {
    PeakMemory()
    {
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5"); // resets the peak to the current size
        clear.close();
        base = StatusKilobytes("VmRSS");
    }
    double RiseBytes() const { return double(StatusKilobytes("VmHWM") - base) * 1024; }
    qint64 base = 0;
};

struct Cost {
    double seconds = 0;
    double bytes = 0;
};

// Until the editor's change notice has come and every event it set off ran.
void ProcessUntilIdle(CodeEditor* editor)
{
    QApplication::processEvents();
    while (editor && editor->IsTextChangePending())
        QTest::qWait(20);
    QApplication::processEvents();
    te2host::DrainIdleQueue();
    QApplication::processEvents();
}

Cost OpenInWindow(benchmark::State& state, const QString& path)
{
    CloseAllTabs();
    const PeakMemory memory;
    const auto start = Clock::now();
    Window()->OpenFile(path);
    ProcessUntilIdle(Window()->GetActiveCodeEditor());
    Cost cost{SecondsSince(start), memory.RiseBytes()};
    if (Window()->GetTotalCodeEditorCount() != 1)
        state.SkipWithError("the file did not open");
    return cost;
}

// A typed character at the end, then Save.
Cost SaveInWindow(benchmark::State& state)
{
    CodeEditor* editor = Window()->GetActiveCodeEditor();
    if (!editor) {
        state.SkipWithError("no tab to save");
        return {};
    }
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("#"));
    ProcessUntilIdle(editor);
    const PeakMemory memory;
    const auto start = Clock::now();
    Window()->Save();
    ProcessUntilIdle(editor);
    Cost cost{SecondsSince(start), memory.RiseBytes()};
    if (editor->IsModified())
        state.SkipWithError("the save failed");
    return cost;
}

struct PlainEdit {
    explicit PlainEdit(const QString& path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            edit.setPlainText(QString::fromUtf8(file.readAll()));
        edit.setFont(Settings.codeEditorFont);
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.resize(1200, 700);
        edit.show();
        QApplication::processEvents();
    }
    QPlainTextEdit edit;
};

Cost OpenPlain(const QString& path)
{
    const PeakMemory memory;
    const auto start = Clock::now();
    {
        PlainEdit plain(path);
        const Cost cost{SecondsSince(start), memory.RiseBytes()};
        return cost;
    }
}

Cost SavePlain(benchmark::State& state, const QString& path)
{
    PlainEdit plain(path);
    QTextCursor cursor(plain.edit.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("#"));
    QApplication::processEvents();
    const PeakMemory memory;
    const auto start = Clock::now();
    QSaveFile file(path + QStringLiteral(".plain"));
    if (!file.open(QIODevice::WriteOnly) || file.write(plain.edit.toPlainText().toUtf8()) < 0 || !file.commit())
        state.SkipWithError("the plain save failed");
    plain.edit.document()->setModified(false);
    QApplication::processEvents();
    return {SecondsSince(start), memory.RiseBytes()};
}

// Both steps in each iteration, one after the other; their totals reported.
void RunPaired(benchmark::State& state, const std::function<Cost()>& windowStep, const std::function<Cost()>& plainStep)
{
    Cost window, plain;
    for (auto _ : state) {
        const Cost w = windowStep();
        const Cost p = plainStep();
        window.seconds += w.seconds;
        window.bytes += w.bytes;
        plain.seconds += p.seconds;
        plain.bytes += p.bytes;
    }
    const double bytes = double(state.range(0)) * 1024 * 1024;
    state.counters["ratio"] = plain.seconds > 0 ? window.seconds / plain.seconds : 0;
    state.counters["mem_ratio"] = plain.bytes > 0 ? window.bytes / plain.bytes : 0;
    state.counters["window_s"] = window.seconds / double(state.iterations());
    state.counters["plain_s"] = plain.seconds / double(state.iterations());
    state.counters["window_bytes_per_byte"] = window.bytes / double(state.iterations()) / bytes;
    state.counters["plain_bytes_per_byte"] = plain.bytes / double(state.iterations()) / bytes;
}

void BM_OpenLargeAgainstPlain(benchmark::State& state)
{
    const QString path = LargeFilePath(int(state.range(0)));
    RunPaired(
        state, [&] { return OpenInWindow(state, path); }, [&] { return OpenPlain(path); });
    CloseAllTabs();
}

void BM_SaveLargeAgainstPlain(benchmark::State& state)
{
    const QString path = LargeFilePath(int(state.range(0)));
    CloseAllTabs();
    Window()->OpenFile(path);
    ProcessUntilIdle(Window()->GetActiveCodeEditor());
    RunPaired(
        state, [&] { return SaveInWindow(state); }, [&] { return SavePlain(state, path); });
    CloseAllTabs();
}

// The key goes to the end of the line, where a user continues it; the
// cursor is put there before the timing (not timed).
void BM_KeyInOneLineAgainstPlain(benchmark::State& state)
{
    const QString path = OneLinePath(int(state.range(0)));
    CloseAllTabs();
    Window()->OpenFile(path);
    CodeEditor* editor = Window()->GetActiveCodeEditor();
    ProcessUntilIdle(editor);
    if (!editor || !editor->AreLanguageServicesOff()) {
        state.SkipWithError("the file did not open as a large file");
        return;
    }
    PlainEdit plain(path);
    const auto toLineEnd = [](QPlainTextEdit* edit) {
        QTextCursor cursor(edit->document()->firstBlock());
        cursor.movePosition(QTextCursor::EndOfBlock);
        edit->setTextCursor(cursor);
        edit->setFocus();
        QApplication::processEvents();
    };
    double window = 0;
    double floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        toLineEnd(editor);
        state.ResumeTiming();
        window += LongestGapSeconds(editor, Qt::Key_A, QStringLiteral("a"));
        state.PauseTiming();
        toLineEnd(&plain.edit);
        state.ResumeTiming();
        floor += LongestGapSeconds(&plain.edit, Qt::Key_A, QStringLiteral("a"));
    }
    const double n = double(state.iterations());
    state.counters["window_gap_ms"] = window / n * 1000;
    state.counters["plain_gap_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? window / floor : 0;
    CloseAllTabs();
}

} // namespace

BENCHMARK(BM_KeyInOneLineAgainstPlain)->Arg(12)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargeAgainstPlain)->Arg(2)->Arg(50)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLargeAgainstPlain)->Arg(2)->Arg(50)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return EditorBench::Main<EditorBench::WindowScope>(argc, argv); }
