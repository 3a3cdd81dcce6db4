// The stand-in main window: what the plug-in looks for in it, its command
// line, its Script Editor button, and quitting through Close.
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <maya/MCommandMessage.h>
#include <maya/MEventMessage.h>
#include <maya/MGlobal.h>
#include <maya/MQtUtil.h>

#include "HostTestSupport.h"
#include "support/EventCounter.h"
#include "te2host/Commands.h"
#include "te2host/StandIn.h"

namespace te2host::test {
namespace {

class MainWindowTest : public HostTest {
protected:
    // The fixture asks for a main window through its options, since the tests below look up its
    // widgets.
    StandInOptions Options() const override
    {
        StandInOptions options;
        options.mainWindow = true;
        return options;
    }
};

TEST_F(MainWindowTest, HoldsWhatThePluginLooksFor)
{
    QWidget* window = MQtUtil::mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, MainWindow());
    EXPECT_EQ(window->objectName(), "MayaWindow");
    auto* windows = window->findChild<QMenu*>("mainWindowMenu");
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->title(), "Windows");
    auto* editors = windows->findChild<QMenu*>("mainGeneralEditorsMenu");
    ASSERT_NE(editors, nullptr);
    EXPECT_EQ(editors->title(), "General Editors");
    // Being a child object is not enough: the submenu's action must also be in the Windows menu
    // for it to appear there.
    EXPECT_TRUE(windows->actions().contains(editors->menuAction()));
    EXPECT_NE(MQtUtil::findControl("ShelfLayout"), nullptr);

    auto* button = qobject_cast<QToolButton*>(MQtUtil::findControl("MayaWindow|scriptEditorButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("te2UiType").toString(), "symbolButton");
    EXPECT_EQ(button->property("command").toString(), "ScriptEditor");
    EXPECT_EQ(button->property("annotation").toString(), "Script Editor");
    EXPECT_TRUE(Host().IsRunTimeCommand("ScriptEditor"));
    // The click must run the button's command once, as MEL.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(RecordedCode(Language::Mel), std::vector<std::string>{"ScriptEditor"});
}

TEST_F(MainWindowTest, OpensWithinTheScreen)
{
    // The offscreen screen here is 800 x 800, smaller than the window's own size.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Makes sure the screen really is the limit; on a wider one the next check would pass without
    // any shrinking.
    ASSERT_LT(available.width(), 1100);
    // boundedTo takes the smaller value in each direction: 1100 x 700 on an 800 x 800 screen gives
    // 800 x 700.
    EXPECT_EQ(MainWindow()->size(), QSize(1100, 700).boundedTo(available));
}

TEST_F(MainWindowTest, CommandLineRunsMelOrPythonWithEcho)
{
    MainWindow()->show();
    auto* field = MainWindow()->findChild<QLineEdit*>("commandLineField");
    auto* reporter = MainWindow()->findChild<QLineEdit*>("commandLineReporter");
    ASSERT_TRUE(field && reporter);
    QTest::keyClicks(field, "about -version");
    QTest::keyClick(field, Qt::Key_Return);
    // Return empties the field at once, while the result may reach the reporter later, hence the
    // wait. The wait's own outcome is ignored so that the ASSERT after it can show the actual
    // text.
    EXPECT_TRUE(field->text().isEmpty());
    (void)QTest::qWaitFor([&] { return reporter->text() == QString("Result: 2026"); });
    ASSERT_EQ(reporter->text(), QString("Result: 2026"));

    // A click on the language widget switches the command line from MEL to Python.
    QTest::mouseClick(MainWindow()->findChild<QWidget*>("commandLineLanguage"), Qt::LeftButton);
    QTest::keyClicks(field, "6 * 7");
    QTest::keyClick(field, Qt::Key_Return);
    (void)QTest::qWaitFor([&] { return reporter->text() == QString("Result: 42"); });
    ASSERT_EQ(reporter->text(), QString("Result: 42"));
    const auto calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].language, Language::Mel);
    EXPECT_EQ(calls[1].language, Language::Python);
    EXPECT_TRUE(calls[1].display && calls[1].undo);
}

TEST_F(MainWindowTest, OutputFloodedFromAnotherThreadShowsItsLastLineThroughOneQueuedCall)
{
    auto* reporter = MainWindow()->findChild<QLineEdit*>("commandLineReporter");
    ASSERT_NE(reporter, nullptr);
    // The calls queued to the application object.
    EventCounter counter(QCoreApplication::instance(), QEvent::MetaCall);
    constexpr int Lines = 20000;
    std::thread flood([] {
        for (int i = 0; i < Lines; ++i)
            ReportOutput(i % 2 ? MCommandMessage::kWarning : MCommandMessage::kInfo,
                         "line " + std::to_string(i) + "\n");
        // Neither the echo nor a blank line replaces what the reporter shows.
        ReportOutput(MCommandMessage::kHistory, "print 1;\n");
        ReportOutput(MCommandMessage::kInfo, "\n");
    });
    // The main thread handles no events until the flood is over, so all 20000 lines and the two
    // extra outputs arrive before the reporter can be updated.
    flood.join();
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&counter);
    // Odd lines are warnings. The last line is 19999, so the reporter shows it with the "Warning:
    // " prefix.
    EXPECT_EQ(reporter->text(), QStringLiteral("Warning: line %1").arg(Lines - 1));
    // However many lines arrive, one pending update serves them all; one queued call per line
    // would fill the event queue.
    EXPECT_EQ(counter.count, 1);

    // Output on the user-interface thread shows at once.
    ReportOutput(MCommandMessage::kResult, "7");
    // No events are processed in between, so this passes only if the text is set directly.
    EXPECT_EQ(reporter->text(), QStringLiteral("Result: 7"));
}

// Lives outside the test because the callback is passed as a plain function and cannot capture a
// local counter.
int quitEvents = 0;

TEST_F(MainWindowTest, AcceptedCloseFiresQuitApplication)
{
    quitEvents = 0;
    MStatus status;
    MEventMessage::addEventCallback(
        "quitApplication", [](void*) { ++quitEvents; }, nullptr, &status);
    ASSERT_TRUE(status);
    MEventMessage::addEventCallback(
        "noSuchEventTe2", [](void*) {}, nullptr, &status);
    // Registering for an unknown event name must be reported through the status.
    EXPECT_FALSE(status);

    // A filter that refuses Close keeps the application running.
    struct Refuse : QObject {
        // Returning true stops the event before the window sees it. This happens only for Close;
        // other events pass through.
        bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Close; }
    } refuse;
    MainWindow()->installEventFilter(&refuse);
    MainWindow()->close();
    EXPECT_EQ(quitEvents, 0);
    MainWindow()->removeEventFilter(&refuse);
    MainWindow()->close();
    // The count is exactly 1: the refused close added nothing, and the accepted one fired the
    // event before close() returned.
    EXPECT_EQ(quitEvents, 1);
}

} // namespace
} // namespace te2host::test
