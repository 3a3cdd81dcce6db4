// Maya's output reported on other threads, through the real module: it
// reaches the window on the user-interface thread in order, also while the
// main thread runs the plug-in's own silent calls, a quit while another
// thread floods output does not touch the deleted window, and an unload while
// a Python thread prints leaves no callback running in the unloaded library.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <maya/MGlobal.h>

#include "PluginTestSupport.h"

using namespace te2test;

namespace {

using OutputThreadTest = OpenedWindowTest;

TEST_F(OutputThreadTest, OutputFromAnotherThreadArrivesOnTheUiThreadInOrder)
{
    OutputRecorder recorder(FindEditorWindow());
    constexpr int Count = 400;
    std::thread reporter([] {
        for (int i = 0; i < Count; ++i) {
            te2host::ReportOutput(1, "line " + std::to_string(i) + "\n");
            if (i % 50 == 0)
                te2host::ReportOutput(5, "r" + std::to_string(i));
        }
    });
    reporter.join();
    constexpr int Expected = Count + Count / 50;
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.texts.size() == Expected; }, 10000));

    int line = 0;
    for (int i = 0; i < recorder.texts.size(); ++i) {
        EXPECT_EQ(recorder.threads[i], QApplication::instance()->thread());
        if (recorder.types[i] == 1) {
            EXPECT_EQ(recorder.texts[i], QStringLiteral("line %1\n").arg(line));
            ++line;
        } else {
            // After "line 50\n" (no ";\n") results are framed with "#".
            EXPECT_EQ(recorder.texts[i], QStringLiteral("# Result: r%1 #\n").arg(line - 1));
        }
    }
    EXPECT_EQ(line, Count);
    EXPECT_TRUE(FindOutputView()->toPlainText().endsWith(QStringLiteral("line %1\n").arg(Count - 1)));
}

// A Python server thread logs while the user types: every batch it prints
// runs while the main thread is inside the syntax check of a typing pause, a
// silent call of the plug-in, and every line reaches the output.
TEST_F(OutputThreadTest, APythonThreadPrintingDuringTheTypingPausesSilentCallsLosesNothing)
{
    constexpr int Batches = 4;
    constexpr int BatchLines = 100;
    // The check releases one batch and waits until it is printed.
    ASSERT_TRUE(MGlobal::executePythonCommand(QStringLiteral("import threading\n"
                                                             "te2_go = threading.Semaphore(0)\n"
                                                             "te2_printed = threading.Semaphore(0)\n"
                                                             "te2_batches = 0\n"
                                                             "def te2_server():\n"
                                                             "    global te2_batches\n"
                                                             "    for batch in range(%1):\n"
                                                             "        te2_go.acquire()\n"
                                                             "        for i in range(%2):\n"
                                                             "            print('server', batch * %2 + i)\n"
                                                             "        te2_batches += 1\n"
                                                             "        te2_printed.release()\n"
                                                             "te2_check = TolvaneEditorParser.syntax_check\n"
                                                             "def te2_checking(source, *rest):\n"
                                                             "    if te2_batches < %1:\n"
                                                             "        te2_go.release()\n"
                                                             "        te2_printed.acquire(timeout=10)\n"
                                                             "    return te2_check(source, *rest)\n"
                                                             "TolvaneEditorParser.syntax_check = te2_checking\n"
                                                             "te2_thread = threading.Thread(target=te2_server)\n"
                                                             "te2_thread.start()\n")
                                                  .arg(Batches)
                                                  .arg(BatchLines)
                                                  .toUtf8()
                                                  .constData()));
    QPlainTextEdit* editor = FindShownCodeEditor([](const QString&) { return true; });
    ASSERT_NE(editor, nullptr);
    OutputRecorder recorder(FindEditorWindow());
    editor->setFocus();
    const auto batches = [] {
        int done = 0;
        MGlobal::executePythonCommand("te2_batches", done);
        return done;
    };
    for (int batch = 1; batch <= Batches; ++batch) {
        // Each change is checked at the pause after it.
        QTest::keyClicks(editor, QStringLiteral("x%1 = 1").arg(batch));
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return batches() == batch; }, 10000)) << batch;
    }
    ASSERT_TRUE(MGlobal::executePythonCommand("te2_thread.join()\n"
                                              "TolvaneEditorParser.syntax_check = te2_check"));

    constexpr int Lines = Batches * BatchLines;
    const auto serverLines = [&] {
        QStringList lines;
        for (const QString& text : std::as_const(recorder.texts))
            if (text.startsWith(QLatin1String("server ")))
                lines.append(text);
        return lines;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return serverLines().size() >= Lines; }, 5000)) << serverLines().size();
    QStringList expected;
    for (int i = 0; i < Lines; ++i)
        expected.append(QStringLiteral("server %1\n").arg(i));
    EXPECT_EQ(serverLines(), expected);
}

TEST_F(OutputThreadTest, QuitDuringAFloodFromAnotherThreadDoesNotCrash)
{
    OutputRecorder recorder(FindEditorWindow());
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::thread flood([&] {
        while (!stop.load()) {
            te2host::ReportOutput(sent % 2 ? 3 : 1, "flood;\n");
            ++sent;
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.texts.size() > 200; }, 10000));

    te2host::FireEvent("quitApplication");
    EXPECT_EQ(EditorWindowCount(), 0);
    // Keep the flood going, and the event loop turning, well past the delete.
    const int atQuit = sent.load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent.load() > atQuit + 5000; }, 10000));
    stop = true;
    flood.join();
    QCoreApplication::processEvents();

    std::string error;
    EXPECT_TRUE(UnloadModule(&error)) << error;
}

TEST_F(OutputThreadTest, UnloadAndLoadDuringAPythonPrintFloodRunNoRemovedCallback)
{
    ASSERT_TRUE(MGlobal::executePythonCommand("import threading\n"
                                              "te2_stop = threading.Event()\n"
                                              "def te2_flood():\n"
                                              "    while not te2_stop.is_set():\n"
                                              "        print('flood', 'line')\n"
                                              "te2_flooder = threading.Thread(target=te2_flood)\n"
                                              "te2_flooder.start()\n"));
    {
        OutputRecorder recorder(FindEditorWindow());
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.texts.size() > 100; }, 10000));
        EXPECT_EQ(recorder.texts.first(), QStringLiteral("flood line\n"));
    }
    // Each unload removes the callbacks and then the library while the
    // thread goes on printing; each new window reads the history through a
    // temporary reporter, a callback of the stand-in made and removed again.
    for (int cycle = 0; cycle < 5; ++cycle) {
        SCOPED_TRACE(cycle);
        std::string error;
        ASSERT_TRUE(UnloadModule(&error)) << error;
        QCoreApplication::processEvents();
        ASSERT_TRUE(LoadModule(&error)) << error;
        ASSERT_TRUE(OpenEditor());
        OutputRecorder recorder(FindEditorWindow());
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.texts.size() > 10; }, 10000));
        // The history as a new window reads it, many times over.
        for (int read = 0; read < 10; ++read)
            ASSERT_TRUE(RunMel(QStringLiteral("mwGetExistingHistory()")).ok);
    }
    ASSERT_TRUE(MGlobal::executePythonCommand("te2_stop.set()\nte2_flooder.join()"));
    QCoreApplication::processEvents();
    std::string error;
    EXPECT_TRUE(UnloadModule(&error)) << error;
}

} // namespace
