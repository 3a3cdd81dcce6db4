// What the command-output callback makes of Maya's message sequences, run in
// the test's own process against a real window.

#include <gtest/gtest.h>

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

#include "dialogs/ModalDriver.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/PanelGroup.h"
#include "plugin/CommandOutput.h"
#include "plugin/OutputRelay.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginMain.h"
#include "te2host/StandInTest.h"

namespace {

constexpr int Hist = MessageHistory;
constexpr int Disp = MessageDisplay;
constexpr int Info = MessageInfo;
constexpr int Warn = MessageWarning;
constexpr int Err = MessageError;
constexpr int Res = MessageResult;
constexpr int Trace = MessageStackTrace;

struct Message {
    int type;
    const char* text;
    bool internal = false; // reported while the plug-in runs its own call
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

class OutputRoutingTest : public te2host::StandInTest, public ::testing::WithParamInterface<RoutingCase> {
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
};

TEST_P(OutputRoutingTest, ForwardsFramedTextsAndTypes)
{
    const RoutingCase& c = GetParam();
    PublishOutputMinimalTrace(c.minimalTrace);
    QSignalSpy spy(EditorWindowInstance, &TolvaneEditor::AppendToOutputRequested);

    for (const Message& message : c.messages) {
        InternalCallInProgress = message.internal;
        OnCommandOutput(MString(message.text), static_cast<MCommandMessage::MessageType>(message.type), nullptr);
        InternalCallInProgress = false;
    }

    std::vector<Forwarded> forwarded;
    for (const QList<QVariant>& emission : spy)
        forwarded.push_back({emission.at(1).toInt(), emission.at(0).toString()});
    EXPECT_EQ(forwarded, c.forwarded);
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
    EditorWindowInstance->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(EditorWindowInstance));
    auto* output = EditorWindowInstance->findChild<QPlainTextEdit*>(QStringLiteral("output"));
    auto* panel = EditorWindowInstance->findChild<PanelGroup*>();
    ASSERT_NE(output, nullptr);
    ASSERT_NE(panel, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("output.log"));
    {
        ModalDriver<QFileDialog> driver([&](QFileDialog* dialog) {
            dialog->selectNameFilter(QStringLiteral("All Files(*.*)"));
            dialog->selectFile(log);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
        });
        panel->ToggleWriteToFile();
        ASSERT_TRUE(driver.Ran());
    }
    output->clear();

    const QString text = QStringLiteral("\u00e9 \u65e5\u672c\u8a9e \U0001F389");
    MStatus status;
    const MCallbackId id = MCommandMessage::addCommandOutputCallback(OnCommandOutput, nullptr, &status);
    ASSERT_TRUE(status);
    MGlobal::executeCommand(MQtUtil::toMString(QStringLiteral("print \"mel %1\\n\"").arg(text)));
    MGlobal::executePythonCommand(MQtUtil::toMString(QStringLiteral("print('python %1')").arg(text)));
    MMessage::removeCallback(id);

    const QString expected = QStringLiteral("mel %1\npython %1\n").arg(text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->toPlainText() == expected; }))
        << output->toPlainText().toStdString();
    const auto logText = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return logText().endsWith(expected); })) << logText().toStdString();
}

} // namespace
