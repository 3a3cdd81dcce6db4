// What the command-output callback makes of Maya's message sequences, run in
// the test's own process against a real window: from the main thread, from
// another thread beside it, and from Python threads printing through the
// stand-in's Python.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <maya/MCommandMessage.h>
#include <maya/MGlobal.h>
#include <maya/MMessage.h>
#include <maya/MQtUtil.h>
#include <maya/MString.h>

#include "config/Settings.h"
#include "dialogs/ModalDriver.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/PanelGroup.h"
#include "plugin/CommandOutput.h"
#include "plugin/OutputRelay.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginMain.h"
#include "plugin/bridge/HostBridge.h"
#include "te2host/StandInTest.h"

namespace {

constexpr int Hist = MessageHistory;
constexpr int Disp = MessageDisplay;
constexpr int Info = MessageInfo;
constexpr int Warn = MessageWarning;
constexpr int Err = MessageError;
constexpr int Res = MessageResult;
constexpr int Trace = MessageStackTrace;

enum class On { Main, Worker };

struct Message {
    int type;
    const char* text;
    // Reported while the main thread runs one of the plug-in's own calls.
    bool internal = false;
    On thread = On::Main;
};

// One thread beside the main thread that runs what it is given, one call at a
// time, while the caller waits: what a thread remembers carries from one
// call to the next, as for a server thread that logs.
class WorkerThread {
public:
    WorkerThread() : thread([this] { Serve(); }) {}
    ~WorkerThread()
    {
        Run(nullptr);
        thread.join();
    }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // An empty call ends the thread.
    void Run(std::function<void()> call)
    {
        std::unique_lock<std::mutex> lock(mutex);
        pending = std::move(call);
        given = true;
        changed.notify_all();
        changed.wait(lock, [this] { return !given; });
    }

private:
    void Serve()
    {
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [this] { return given; });
            std::function<void()> call = std::move(pending);
            if (call)
                call();
            given = false;
            changed.notify_all();
            if (!call)
                return;
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> pending;
    bool given = false;
    std::thread thread;
};

// The output callback installed as the plug-in installs it, for one scope.
class InstalledOutputCallback {
public:
    InstalledOutputCallback() { id = MCommandMessage::addCommandOutputCallback(OnCommandOutput, nullptr, &status); }
    ~InstalledOutputCallback() { MMessage::removeCallback(id); }
    InstalledOutputCallback(const InstalledOutputCallback&) = delete;
    InstalledOutputCallback& operator=(const InstalledOutputCallback&) = delete;
    MStatus status;

private:
    MCallbackId id = 0;
};

struct Forwarded {
    int type;
    QString text;
    bool operator==(const Forwarded& other) const { return type == other.type && text == other.text; }
};

void PrintTo(const Forwarded& f, std::ostream* out) { *out << f.type << ":\"" << f.text.toStdString() << "\""; }

struct RoutingCase {
    const char* name;
    bool minimalTrace;
    std::vector<Message> messages;
    std::vector<Forwarded> forwarded;
};

void PrintTo(const RoutingCase& c, std::ostream* out) { *out << c.name; }

// A real window, made the plug-in's editor window as the plug-in makes it.
class RoutingFixture : public te2host::StandInTest {
protected:
    void SetUp() override
    {
        te2host::StandInTest::SetUp();
        SetEditorWindow(new TolvaneEditor(nullptr));
        SkipNextOutputMessage = false;
    }
    void TearDown() override
    {
        PublishOutputMinimalTrace(false);
        DestroyEditorWindow();
        te2host::StandInTest::TearDown();
    }

    // The window shown with its output view empty; null when it is missing.
    QPlainTextEdit* ShowOutput()
    {
        EditorWindowInstance->show();
        if (!QTest::qWaitForWindowExposed(EditorWindowInstance))
            return nullptr;
        auto* output = EditorWindowInstance->findChild<QPlainTextEdit*>(QStringLiteral("output"));
        if (output)
            output->clear();
        return output;
    }

    // Starts the panel's log in a temporary folder and empties the output;
    // the log's path, or empty when it did not start.
    QString StartLog(QPlainTextEdit* output)
    {
        const QString path = logDir.filePath(QStringLiteral("output.log"));
        if (!logDir.isValid() || !WriteOutputTo(path))
            return QString();
        output->clear();
        return path;
    }

    // Starts the panel's log in `path` through its Write to File dialog.
    static bool WriteOutputTo(const QString& path)
    {
        auto* panel = EditorWindowInstance->findChild<PanelGroup*>();
        if (!panel)
            return false;
        ModalDriver<QFileDialog> driver([&](QFileDialog* dialog) {
            dialog->selectNameFilter(QStringLiteral("All Files(*.*)"));
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
        });
        panel->ToggleWriteToFile();
        return driver.Ran();
    }

    static QString FileText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // What the window was handed, in order.
    static std::vector<Forwarded> Received(const QSignalSpy& spy)
    {
        std::vector<Forwarded> forwarded;
        for (const QList<QVariant>& emission : spy)
            forwarded.push_back({emission.at(1).toInt(), emission.at(0).toString()});
        return forwarded;
    }

    QTemporaryDir logDir;
};

class OutputRoutingTest : public RoutingFixture, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(OutputRoutingTest, ForwardsFramedTextsAndTypes)
{
    const RoutingCase& c = GetParam();
    PublishOutputMinimalTrace(c.minimalTrace);
    QSignalSpy spy(EditorWindowInstance, &TolvaneEditor::AppendToOutputRequested);

    WorkerThread worker;
    for (const Message& message : c.messages) {
        const auto report = [&] {
            OnCommandOutput(MString(message.text), static_cast<MCommandMessage::MessageType>(message.type), nullptr);
        };
        InternalCallInProgress = message.internal;
        if (message.thread == On::Worker)
            worker.Run(report);
        else
            report();
        InternalCallInProgress = false;
    }
    // The worker's texts cross in a queued call.
    QCoreApplication::processEvents();

    EXPECT_EQ(Received(spy), c.forwarded);
}

const char* const FloatingEcho = "workspaceControl -q -floating TolvaneEditor2Window;\n";

INSTANTIATE_TEST_SUITE_P(
    Sequences, OutputRoutingTest,
    ::testing::Values(
        RoutingCase{"MelEchoFramesWithSlashes",
                    false,
                    {{Hist, "polySphere;\n"}, {Res, "pSphere1 polySphere1"}},
                    {{Hist, "polySphere;\n"}, {Res, "// Result: pSphere1 polySphere1 //\n"}}},
        RoutingCase{"PythonEchoFramesWithHash",
                    false,
                    {{Hist, "cmds.polySphere()\n"}, {Res, "['pSphere1']"}},
                    {{Hist, "cmds.polySphere()\n"}, {Res, "# Result: ['pSphere1'] #\n"}}},
        RoutingCase{"EachFramedType",
                    false,
                    {{Hist, "a;\n"}, {Info, "note"}, {Warn, "careful"}, {Err, "broken"}, {Res, "1"}},
                    {{Hist, "a;\n"},
                     {Info, "// note //\n"},
                     {Warn, "// Warning: careful //\n"},
                     {Err, "// Error: broken //\n"},
                     {Res, "// Result: 1 //\n"}}},
        RoutingCase{"DisplayMovesTheMarker",
                    false,
                    {{Hist, "a;\n"}, {Disp, "hello\n"}, {Warn, "w"}, {Disp, "b;\n"}, {Warn, "v"}},
                    {{Hist, "a;\n"},
                     {Disp, "hello\n"},
                     {Warn, "# Warning: w #\n"},
                     {Disp, "b;\n"},
                     {Warn, "// Warning: v //\n"}}},
        RoutingCase{"MinimalTraceDropsHistoryButKeepsItsMarker",
                    true,
                    {{Hist, "a;\n"}, {Res, "1"}, {Hist, "x = 1\n"}, {Res, "2"}, {Disp, "shown\n"}},
                    {{Res, "// Result: 1 //\n"}, {Res, "# Result: 2 #\n"}, {Disp, "shown\n"}}},
        RoutingCase{"StackTracesNeverArrive",
                    false,
                    {{Hist, "f();\n"}, {Trace, "f at line 3"}, {Err, "boom"}},
                    {{Hist, "f();\n"}, {Err, "// Error: boom //\n"}}},
        RoutingCase{"FloatingQueryAndItsResultDropped",
                    false,
                    {{Hist, "b = 2\n"}, {Hist, FloatingEcho}, {Res, "1"}, {Res, "2"}},
                    {{Hist, "b = 2\n"}, {Res, "# Result: 2 #\n"}}},
        RoutingCase{"FloatingQueryDropsWhateverFollows",
                    false,
                    {{Hist, "a;\n"}, {Hist, FloatingEcho}, {Err, "anything"}, {Hist, FloatingEcho}, {Hist, "c;\n"}},
                    {{Hist, "a;\n"}}},
        RoutingCase{"OtherEchoesPass",
                    false,
                    {{Hist, "workspaceControl -q -exists TolvaneEditor2Window;\n"}},
                    {{Hist, "workspaceControl -q -exists TolvaneEditor2Window;\n"}}},
        RoutingCase{"PlaceholdersInTheMessageStay",
                    false,
                    {{Hist, "a;\n"}, {Info, "100%1 of %2"}, {Res, "%1"}},
                    {{Hist, "a;\n"}, {Info, "// 100%1 of %2 //\n"}, {Res, "// Result: %1 //\n"}}},
        RoutingCase{
            "InternalCallsIgnoredWithoutChangingState",
            false,
            {{Hist, "a;\n"}, {Hist, "x = 1\n", true}, {Res, "hidden", true}, {Hist, FloatingEcho, true}, {Res, "2"}},
            {{Hist, "a;\n"}, {Res, "// Result: 2 //\n"}}},
        RoutingCase{
            "AnotherThreadPrintsThroughAnInternalCall",
            false,
            {{Hist, "a;\n"},
             {Disp, "hidden\n", true},
             {Disp, "server line\n", true, On::Worker},
             {Warn, "late", true, On::Worker},
             {Res, "1"}},
            {{Hist, "a;\n"}, {Disp, "server line\n"}, {Warn, "# Warning: late #\n"}, {Res, "// Result: 1 //\n"}}},
        RoutingCase{
            "FloatingQuerySkipsOnlyItsOwnThreadsNextMessage",
            false,
            {{Hist, "a;\n"}, {Hist, FloatingEcho}, {Disp, "server line\n", false, On::Worker}, {Res, "1"}, {Res, "2"}},
            {{Hist, "a;\n"}, {Disp, "server line\n"}, {Res, "// Result: 2 //\n"}}},
        RoutingCase{"EachThreadFramesByItsOwnEcho",
                    false,
                    {{Hist, "a;\n"},
                     {Hist, "x = 1\n", false, On::Worker},
                     {Res, "main"},
                     {Res, "worker", false, On::Worker},
                     {Info, "first", false, On::Worker}},
                    {{Hist, "a;\n"},
                     {Hist, "x = 1\n"},
                     {Res, "// Result: main //\n"},
                     {Res, "# Result: worker #\n"},
                     {Info, "# first #\n"}}},
        RoutingCase{"AnotherThreadStartsWithSlashes",
                    false,
                    {{Hist, "x = 1\n"}, {Warn, "new thread", false, On::Worker}},
                    {{Hist, "x = 1\n"}, {Warn, "// Warning: new thread //\n"}}},
        // 7 is the largest value the enum can hold without a fixed underlying type.
        RoutingCase{"UnknownTypesPassUnchanged", false, {{Hist, "a;\n"}, {7, "odd"}}, {{Hist, "a;\n"}, {7, "odd"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputRoutingTest, NothingIsSentOnceTheWindowIsGone)
{
    DestroyEditorWindow();
    ASSERT_FALSE(IsEditorWindowCreated());
    QSignalSpy spy(&CommandOutputRelay, &OutputRelay::OutputSent);
    OnCommandOutput(MString("a;\n"), MCommandMessage::kHistory, nullptr);
    ForwardOutputToEditor(QStringLiteral("direct"), MessageDisplay);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(OutputRoutingTest, TheWindowShowsWhatArrivesWithItsType)
{
    // A hidden output keeps its texts until it is shown.
    EditorWindowInstance->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(EditorWindowInstance));
    auto* output = EditorWindowInstance->findChild<QPlainTextEdit*>(QStringLiteral("output"));
    ASSERT_NE(output, nullptr);
    output->clear();
    OnCommandOutput(MString("a;\n"), MCommandMessage::kHistory, nullptr);
    OnCommandOutput(MString("two\nlines"), MCommandMessage::kWarning, nullptr);
    QMetaObject::invokeMethod(output, "FlushOutput"); // the texts of one frame go in together
    EXPECT_EQ(output->toPlainText(), QStringLiteral("a;\n// Warning: two\nlines //\n"));
    const QTextDocument* document = output->document();
    EXPECT_EQ(document->findBlockByNumber(0).userState(), MessageHistory);
    EXPECT_EQ(document->findBlockByNumber(1).userState(), MessageWarning);
    EXPECT_EQ(document->findBlockByNumber(2).userState(), MessageWarning);
}

// Text in any language, printed by MEL and by Python, reaches the output and
// the log file whole: Maya's byte count is not its length in characters.
TEST_F(OutputRoutingTest, TextInAnyLanguageReachesTheOutputAndTheLogWhole)
{
    QPlainTextEdit* output = ShowOutput();
    ASSERT_NE(output, nullptr);
    const QString log = StartLog(output);
    ASSERT_FALSE(log.isEmpty());

    const QString text = QStringLiteral("\u00e9 \u65e5\u672c\u8a9e \U0001F389");
    {
        InstalledOutputCallback callback;
        ASSERT_TRUE(callback.status);
        MGlobal::executeCommand(MQtUtil::toMString(QStringLiteral("print \"mel %1\\n\"").arg(text)));
        MGlobal::executePythonCommand(MQtUtil::toMString(QStringLiteral("print('python %1')").arg(text)));
    }

    const QString expected = QStringLiteral("mel %1\npython %1\n").arg(text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->toPlainText() == expected; }))
        << output->toPlainText().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return FileText(log).endsWith(expected); })) << FileText(log).toStdString();
}

// A Python thread (a server, a farm submitter) goes on printing while the
// main thread is inside one of the plug-in's own silent calls: all its lines
// arrive, and only the silent call's own output is dropped.
TEST_F(OutputRoutingTest, PythonThreadsPrintingDuringASilentCallLoseNothing)
{
    InstalledOutputCallback callback;
    ASSERT_TRUE(callback.status);
    QSignalSpy spy(EditorWindowInstance, &TolvaneEditor::AppendToOutputRequested);
    constexpr int Lines = 500;
    // The worker prints every line while the silent call waits for it.
    ExecutePythonSilently(QStringLiteral("import threading\n"
                                         "def te2_worker():\n"
                                         "    for i in range(%1):\n"
                                         "        print('worker', i)\n"
                                         "te2_thread = threading.Thread(target=te2_worker)\n"
                                         "print('silent before')\n"
                                         "te2_thread.start()\n"
                                         "te2_thread.join()\n"
                                         "print('silent after')\n")
                              .arg(Lines));
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() >= Lines; }, 10000)) << spy.count();
    QCoreApplication::processEvents();
    std::vector<Forwarded> expected;
    for (int i = 0; i < Lines; ++i)
        expected.push_back({Disp, QStringLiteral("worker %1\n").arg(i)});
    EXPECT_EQ(Received(spy), expected);
}

// Two threads echo and print results at the same time: each result is framed
// by the echo of its own thread, whatever the other printed meanwhile. In
// each round both echo before either prints its result; the results and the
// next round's echoes run at once.
TEST_F(OutputRoutingTest, ThreadsEchoingAtOnceFrameTheirOwnResults)
{
    QSignalSpy spy(EditorWindowInstance, &TolvaneEditor::AppendToOutputRequested);
    // Fewer lines than the view holds: none of them is left out while the
    // main thread waits for the other.
    constexpr int Rounds = 700;
    std::atomic<int> echoes{0};
    const auto run = [&](const char* echo, const char* result) {
        for (int i = 0; i < Rounds; ++i) {
            OnCommandOutput(MString(echo), MCommandMessage::kHistory, nullptr);
            ++echoes;
            while (echoes.load() < 2 * (i + 1)) {}
            OnCommandOutput(MString(result), MCommandMessage::kResult, nullptr);
        }
    };
    std::thread other([&] { run("x = 1\n", "python"); });
    run("a;\n", "mel");
    other.join();
    QCoreApplication::processEvents();

    ASSERT_EQ(spy.count(), 4 * Rounds);
    int python = 0;
    int mel = 0;
    for (const Forwarded& text : Received(spy)) {
        if (text.type != Res)
            continue;
        if (text.text == QLatin1String("# Result: python #\n"))
            ++python;
        else if (text.text == QLatin1String("// Result: mel //\n"))
            ++mel;
        else
            ADD_FAILURE() << text.text.toStdString();
    }
    EXPECT_EQ(python, Rounds);
    EXPECT_EQ(mel, Rounds);
}

// A worker prints, the main thread joins it and prints after it: the panel
// and the log show the texts in the order they were written.
TEST_F(OutputRoutingTest, TextsOfSeveralThreadsKeepTheOrderTheyWereWrittenIn)
{
    QPlainTextEdit* output = ShowOutput();
    ASSERT_NE(output, nullptr);
    const QString log = StartLog(output);
    ASSERT_FALSE(log.isEmpty());
    InstalledOutputCallback callback;
    ASSERT_TRUE(callback.status);

    ASSERT_TRUE(MGlobal::executePythonCommand("import threading\n"
                                              "def te2_worker():\n"
                                              "    for i in range(5):\n"
                                              "        print('worker line', i)\n"
                                              "te2_thread = threading.Thread(target=te2_worker)\n"
                                              "te2_thread.start()\n"
                                              "te2_thread.join()\n"
                                              "print('worker finished')\n"));
    const QString expected = QStringLiteral("worker line 0\nworker line 1\nworker line 2\nworker line 3\n"
                                            "worker line 4\nworker finished\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->toPlainText().endsWith(expected); }))
        << output->toPlainText().toStdString();
    EXPECT_EQ(output->toPlainText(), expected);
    EXPECT_EQ(FileText(log), expected);
}

struct HeldCase {
    const char* name;
    int texts;
    int length; // characters before each text's break
    bool breaks;
    int kept; // texts that reach the window after the notice
    const char* notice;
    bool shownWhole; // the view shows the texts as they are
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class HeldMainThreadTest : public RoutingFixture, public ::testing::WithParamInterface<HeldCase> {};

// While the main thread is held (a long script), what other threads print
// gathers only as far as the view could show it, and a notice says how much
// was left out. With the view's 100 lines: the notice, 98 lines and the empty
// last block; with its 8,000,000 characters: the notice and what fits beside
// it.
TEST_P(HeldMainThreadTest, OutputGatheredMeanwhileKeepsTheViewsBounds)
{
    const HeldCase& c = GetParam();
    QPlainTextEdit* output = ShowOutput();
    ASSERT_NE(output, nullptr);
    const int bufferSize = Settings.outputBufferSize;
    Settings.outputBufferSize = 100;
    EditorWindowInstance->findChild<PanelGroup*>()->UpdateOutputBufferSize();
    ForwardOutputToEditor(QStringLiteral("before\n"), Disp); // the relay reads the bound as it delivers
    QSignalSpy spy(EditorWindowInstance, &TolvaneEditor::AppendToOutputRequested);

    const auto text = [&](int i) {
        QString number = QString::number(i);
        return number + QString(c.length - number.size(), QLatin1Char('.')) + (c.breaks ? "\n" : "");
    };
    std::thread worker([&] {
        for (int i = 0; i < c.texts; ++i)
            ForwardOutputToEditor(text(i), Disp);
    });
    worker.join();
    QCoreApplication::processEvents();
    Settings.outputBufferSize = bufferSize;

    const std::vector<Forwarded> received = Received(spy);
    ASSERT_EQ(received.size(), static_cast<size_t>(c.kept + 1));
    EXPECT_EQ(received.front(), (Forwarded{Disp, QString::fromLatin1(c.notice)}));
    for (int i = 1; i <= c.kept; ++i)
        ASSERT_EQ(received[i].text, text(c.texts - c.kept + i - 1)) << i;
    if (c.shownWhole) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return output->toPlainText().endsWith(text(c.texts - 1)); }));
        EXPECT_TRUE(output->toPlainText().startsWith(QString::fromLatin1(c.notice) + text(c.texts - c.kept)))
            << output->toPlainText().left(200).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, HeldMainThreadTest,
    ::testing::Values(HeldCase{"Lines", 20000, 8, true, 98, "[... 19902 earlier lines not shown]\n", true},
                      HeldCase{"Characters", 100, 100000, false, 80, "[... 2000000 earlier characters not shown]\n",
                               false},
                      HeldCase{"LongLines", 100, 99999, true, 80, "[... 20 earlier lines not shown]\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
