// The real module on the stand-in's own user interface, end to end: the menu
// item and the Script Editor button open the window, the workspace control
// keeps it, quit tears everything down and saves, unload and load again, and
// a failed callback install leaves nothing behind; the window fills its
// control and its side bar is readable on Maya's dark palette.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QTest>

#include "PluginTestSupport.h"
#include "te2host/Commands.h"

using namespace te2test;
using te2host::Language;

namespace {

int CountCalls(const std::vector<std::string>& calls, const std::string& prefix)
{
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

class RealUiTest : public LoadedPluginTest {
protected:
    void LoadWithButtonOverride(bool overrideButton)
    {
        WriteSetting(PrefsDir(), QStringLiteral("preferences/overrideScriptEditorButton"), overrideButton);
        ASSERT_TRUE(LoadModule());
    }

    // The window is open, shown in the floating control.
    void ExpectWindowOpen()
    {
        ASSERT_EQ(EditorWindowCount(), 1);
        QWidget* window = FindEditorWindow();
        ASSERT_NE(FindEditorControl(), nullptr);
        EXPECT_EQ(window->parentWidget(), FindEditorControlLayout());
        EXPECT_TRUE(FindEditorControl()->isFloating());
        EXPECT_TRUE(window->isVisible());
    }

    void ExpectButtonIsTheScriptEditors()
    {
        QToolButton* button = FindScriptEditorButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("command").toString().toStdString(), "ScriptEditor");
        EXPECT_EQ(button->toolTip().toStdString(), "Script Editor");
    }
};

TEST_F(RealUiTest, MenuItemUnderGeneralEditorsOpensTheWindow)
{
    LoadWithButtonOverride(false);
    QMenu* editors = GeneralEditorsMenu();
    ASSERT_NE(editors, nullptr);
    QMenu* windows = te2host::MainWindow()->findChild<QMenu*>(QStringLiteral("mainWindowMenu"));
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(windows->actions().contains(editors->menuAction()));
    const QList<QAction*> items = EditorMenuItems();
    ASSERT_EQ(items.size(), 1);
    // After a divider of its own.
    const QList<QAction*> actions = editors->actions();
    const qsizetype at = actions.indexOf(items[0]);
    ASSERT_GT(at, 0);
    EXPECT_TRUE(actions[at - 1]->isSeparator());
    EXPECT_EQ(EditorWindowCount(), 0);

    items[0]->trigger();
    ExpectWindowOpen();
    ExpectButtonIsTheScriptEditors();

    ASSERT_TRUE(UnloadModule());
    EXPECT_TRUE(EditorMenuItems().isEmpty());
    EXPECT_EQ(EditorWindowCount(), 0);
}

TEST_F(RealUiTest, TakenOverScriptEditorButtonOpensTheWindowAndIsGivenBack)
{
    LoadWithButtonOverride(true);
    QToolButton* button = FindScriptEditorButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("command").toString().toStdString(), "tolvaneEditor2");
    EXPECT_EQ(button->toolTip().toStdString(), "Tolvane Editor 2");

    QTest::mouseClick(button, Qt::LeftButton);
    ExpectWindowOpen();

    ASSERT_TRUE(UnloadModule());
    ExpectButtonIsTheScriptEditors();
}

TEST_F(RealUiTest, ClosedControlKeepsTheWindowAndTheNextCallRestoresIt)
{
    LoadWithButtonOverride(false);
    ASSERT_TRUE(OpenEditor());
    ExpectWindowOpen();
    QWidget* window = FindEditorWindow();
    EXPECT_EQ(RunMel(QStringLiteral("workspaceControl -q -label TolvaneEditor2Window")).text, "Tolvane Editor 2");
    EXPECT_EQ(RunMel(QStringLiteral("workspaceControl -q -uiScript TolvaneEditor2Window")).text, "tolvaneEditor2");

    // The user closes the floating control: retained, it keeps its children.
    ASSERT_TRUE(RunMel(QStringLiteral("workspaceControl -e -close TolvaneEditor2Window")).ok);
    EXPECT_EQ(EditorControlFlag("-visible"), 0);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(FindEditorWindow(), window);

    ASSERT_TRUE(OpenEditor());
    ExpectWindowOpen();
    EXPECT_EQ(FindEditorWindow(), window);

    // Collapsed by the user after the first call, it is expanded again.
    ASSERT_TRUE(RunMel(QStringLiteral("workspaceControl -e -collapse 1 TolvaneEditor2Window")).ok);
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(OpenEditor());
    EXPECT_EQ(EditorControlFlag("-collapse"), 0);
    ExpectWindowOpen();
    EXPECT_EQ(FindEditorWindow(), window);
}

TEST_F(RealUiTest, QuitTearsDownSavesTheLastGeometryAndLeavesTheUnloadNothingToDo)
{
    LoadWithButtonOverride(true);
    ASSERT_TRUE(OpenEditor());
    ExpectWindowOpen();
    // The user moved and resized the floating control last.
    FindEditorControl()->setGeometry(120, 90, 640, 480);
    QWidget* window = FindEditorWindow();
    ASSERT_TRUE(window->isVisible());
    const QRect expected(window->mapToGlobal(QPoint(0, 0)), window->size());
    ASSERT_TRUE(expected.isValid());

    te2host::ClearRecordedCalls();
    te2host::ClearRecordedMessages();
    te2host::Quit();

    // Quit unloaded the plug-in too; the menu item and the button were given
    // back once, in the teardown of the quit event, and the unload after it
    // found them done.
    EXPECT_TRUE(te2host::LoadedPlugins().empty());
    const std::vector<std::string> calls = MelCalls();
    EXPECT_EQ(CountCalls(calls, "mwDeleteTolvaneEditorMenuItem("), 1);
    EXPECT_EQ(CountCalls(calls, "symbolButton -e -c \"ScriptEditor\" "), 1);
    EXPECT_EQ(CountCalls(calls, "symbolButton -e -ann \"Script Editor\" "), 1);
    // The retained control still exists after the quit, so the unload closes
    // it again, which changes nothing.
    EXPECT_GE(CountCalls(calls, "workspaceControl -e -close TolvaneEditor2Window"), 1);
    EXPECT_EQ(ErrorMessages(), std::vector<std::string>{});

    EXPECT_EQ(EditorWindowCount(), 0);
    EXPECT_TRUE(EditorMenuItems().isEmpty());
    ExpectButtonIsTheScriptEditors();
    EXPECT_EQ(EditorControlFlag("-visible"), 0);

    // The state was saved at quit, with the geometry from before the close.
    EXPECT_EQ(ReadSetting(PrefsDir(), QStringLiteral("main/windowGeometry")).toRect(), expected);
    const QDir config(QDir(QString::fromStdString(PrefsDir())).filePath(QStringLiteral("tolvaneEditor2")));
    for (const char* file : {"tolvaneEditor2.ini", "tolvaneEditor2_colors.ini", "tolvaneEditor2_bindings.ini"})
        EXPECT_TRUE(config.exists(QString::fromLatin1(file))) << file;
}

TEST_F(RealUiTest, LoadUnloadLoadGivesOneMenuItemAndAWorkingWindow)
{
    LoadWithButtonOverride(true);
    ASSERT_TRUE(OpenEditor());
    ASSERT_TRUE(UnloadModule());
    EXPECT_EQ(EditorWindowCount(), 0);
    EXPECT_TRUE(EditorMenuItems().isEmpty());
    ExpectButtonIsTheScriptEditors();
    EXPECT_FALSE(RunMel(QStringLiteral("tolvaneEditor2 -v")).ok);

    te2host::ClearRecordedCalls();
    ASSERT_TRUE(LoadModule());
    EXPECT_TRUE(Contains(te2host::RecordedCode(Language::Python), "TolvaneEditorParser.initialize()"));
    EXPECT_EQ(RunMel(QStringLiteral("tolvaneEditor2 -v")).text, "2.10.2");
    ASSERT_EQ(EditorMenuItems().size(), 1);
    EXPECT_EQ(FindScriptEditorButton()->property("command").toString().toStdString(), "tolvaneEditor2");

    // The menu item opens a new window in the control kept from before, and
    // the new callbacks reach it.
    EditorMenuItems()[0]->trigger();
    ExpectWindowOpen();
    te2host::ReportOutput(3, "careful");
    ASSERT_NE(FindOutputView(), nullptr);
    EXPECT_TRUE(FindOutputView()->toPlainText().contains(QStringLiteral("Warning: careful")));
}

// The window fills the control's content, and the content the control less its
// title bar and frame, floating and docked alike.
TEST_F(RealUiTest, TheWindowFillsItsControlFloatingAndDocked)
{
    LoadWithButtonOverride(false);
    QWidget* host = te2host::MainWindow();
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));
    ASSERT_TRUE(OpenEditor());
    QWidget* window = FindEditorWindow();
    QWidget* content = FindEditorControlLayout();
    QDockWidget* control = FindEditorControl();
    ASSERT_TRUE(window && content && control);
    const int frame = control->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, control);
    for (int floating : {0, 1, 0}) {
        ASSERT_TRUE(RunMel(QStringLiteral("workspaceControl -e -floating %1 TolvaneEditor2Window").arg(floating)).ok);
        ASSERT_EQ(EditorControlFlag("-floating"), floating);
        // The comparison below reports a window that never fills its place.
        static_cast<void>(QTest::qWaitFor([&] { return window->geometry() == content->rect(); }));
        EXPECT_EQ(window->geometry(), content->rect()) << "floating " << floating;
        EXPECT_TRUE(window->isVisible());
        const QRect area = content->geometry();
        EXPECT_TRUE(control->rect().contains(area)) << "floating " << floating;
        EXPECT_LE(control->rect().bottom() - area.bottom(), frame) << "floating " << floating;
        EXPECT_LE(control->rect().right() - area.right(), frame) << "floating " << floating;
        EXPECT_GT(area.height(), control->height() * 3 / 4) << "floating " << floating;
    }
}

// The contrast of two colours as the eye sees it: 1 for equal ones, 21 for
// black against white; 4.5 is what text needs to be read easily.
double RelativeLuminance(const QColor& color)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(RealUiTest, TheSideBarsListsAndTreesAreReadableOnTheirBase)
{
    LoadWithButtonOverride(false);
    ASSERT_TRUE(OpenEditor());
    QWidget* sideBar = nullptr;
    for (QWidget* child : FindEditorWindow()->findChildren<QWidget*>())
        if (qstrcmp(child->metaObject()->className(), "SideBar") == 0)
            sideBar = child;
    ASSERT_NE(sideBar, nullptr);
    const QList<QAbstractItemView*> views = sideBar->findChildren<QAbstractItemView*>();
    ASSERT_FALSE(views.isEmpty());
    bool workspaceTree = false;
    for (QAbstractItemView* view : views) {
        workspaceTree |= qstrcmp(view->metaObject()->className(), "WorkspaceTreeWidget") == 0;
        const QPalette palette = view->palette();
        EXPECT_GE(
            Contrast(palette.color(QPalette::Active, QPalette::Text), palette.color(QPalette::Active, QPalette::Base)),
            4.5)
            << view->metaObject()->className() << " " << view->objectName().toStdString();
    }
    EXPECT_TRUE(workspaceTree);
}

// The menu as the user sees it: each entry's label, or "---" for a divider.
std::vector<std::string> MenuEntries(QMenu* menu)
{
    std::vector<std::string> entries;
    for (QAction* action : menu->actions())
        entries.push_back(action->isSeparator() ? std::string("---") : action->text().toStdString());
    return entries;
}

TEST_F(RealUiTest, HundredLoadsAndUnloadsLeaveGeneralEditorsAsItWas)
{
    WriteSetting(PrefsDir(), QStringLiteral("preferences/overrideScriptEditorButton"), false);
    // The menu as Maya fills it when it is first shown.
    ASSERT_TRUE(RunMel(QStringLiteral("buildObjectEdMenu mainGeneralEditorsMenu")).ok);
    QMenu* editors = GeneralEditorsMenu();
    ASSERT_NE(editors, nullptr);
    const std::vector<std::string> before = MenuEntries(editors);
    std::vector<std::string> loaded = before;
    loaded.insert(loaded.end(), {"---", "Tolvane Editor 2"});
    for (int cycle = 0; cycle < 100; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(LoadModule());
        ASSERT_EQ(MenuEntries(editors), loaded);
        ASSERT_TRUE(UnloadModule());
        ASSERT_EQ(MenuEntries(editors), before);
    }
}

TEST_F(RealUiTest, ACommandThatCannotBeRegisteredFailsTheLoadWithItsReason)
{
    // Another plug-in's command of the same name.
    te2host::RegisterRawCommand("tolvaneEditor2", [](const auto&, auto&) { return true; });
    const int callbacksBefore = te2host::InstalledCallbackCount();
    te2host::ClearRecordedMessages();

    EXPECT_FALSE(LoadModule());
    const std::vector<std::string> errors = ErrorMessages();
    ASSERT_FALSE(errors.empty());
    // Without the message prefix, with Maya's error text of the status.
    EXPECT_EQ(errors[0].rfind("Failed to register 'tolvaneEditor2' command: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("Command 'tolvaneEditor2' is already registered."), std::string::npos) << errors[0];
    // Neither the start-up steps nor the callbacks ran.
    EXPECT_TRUE(te2host::LoadedPlugins().empty());
    EXPECT_EQ(te2host::InstalledCallbackCount(), callbacksBefore);
    EXPECT_TRUE(EditorMenuItems().isEmpty());
    EXPECT_TRUE(RunMel(QStringLiteral("tolvaneEditor2")).ok);
}

TEST_F(RealUiTest, CallbacksThatCannotBeRemovedKeepThePluginLoadedUntilTheyCanBe)
{
    const int callbacksBefore = te2host::InstalledCallbackCount();
    LoadWithButtonOverride(false);
    ASSERT_TRUE(OpenEditor());
    te2host::AddForcedCallbackFailure("MMessage::removeCallback");
    te2host::ClearRecordedMessages();

    EXPECT_FALSE(UnloadModule());
    EXPECT_TRUE(Contains(ErrorMessages(), "Failed to remove callbacks"));
    // Everything stays as it was, the window still receiving Maya's output.
    EXPECT_EQ(te2host::LoadedPlugins().size(), 1u);
    EXPECT_EQ(te2host::InstalledCallbackCount(), callbacksBefore + 2);
    EXPECT_EQ(EditorMenuItems().size(), 1);
    EXPECT_EQ(EditorWindowCount(), 1);
    te2host::ReportOutput(3, "still here");
    EXPECT_TRUE(FindOutputView()->toPlainText().contains(QStringLiteral("Warning: still here")));

    // The next unload removes the callbacks it could not remove before.
    te2host::ClearCannedAnswers();
    ASSERT_TRUE(UnloadModule());
    EXPECT_EQ(te2host::InstalledCallbackCount(), callbacksBefore);
    EXPECT_TRUE(EditorMenuItems().isEmpty());
    EXPECT_EQ(EditorWindowCount(), 0);
}

// A callback that cannot be installed fails the load: Maya may then unload the
// library, so the command, the menu item, the button and the callback added
// before must all be gone.
class CallbackFailureTest : public RealUiTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CallbackFailureTest, LeavesNothingBehind)
{
    const int callbacksBefore = te2host::InstalledCallbackCount();
    te2host::AddForcedCallbackFailure(GetParam());
    WriteSetting(PrefsDir(), QStringLiteral("preferences/overrideScriptEditorButton"), true);
    te2host::ClearRecordedMessages();

    EXPECT_FALSE(LoadModule());
    EXPECT_TRUE(Contains(ErrorMessages(), "Failed to add callbacks"));
    EXPECT_TRUE(te2host::LoadedPlugins().empty());
    EXPECT_EQ(te2host::InstalledCallbackCount(), callbacksBefore);
    EXPECT_FALSE(RunMel(QStringLiteral("tolvaneEditor2 -v")).ok);
    EXPECT_TRUE(EditorMenuItems().isEmpty());
    ExpectButtonIsTheScriptEditors();

    // Nothing half-loaded stands in the way of the next load.
    te2host::ClearCannedAnswers();
    ASSERT_TRUE(LoadModule());
    EXPECT_EQ(te2host::InstalledCallbackCount(), callbacksBefore + 2);
    EXPECT_EQ(EditorMenuItems().size(), 1);
    EXPECT_EQ(FindScriptEditorButton()->property("command").toString().toStdString(), "tolvaneEditor2");
}

INSTANTIATE_TEST_SUITE_P(Callbacks, CallbackFailureTest,
                         ::testing::Values("MEventMessage::addEventCallback",
                                           "MCommandMessage::addCommandOutputCallback"),
                         [](const auto& info) {
                             return std::string(info.param).find("Event") != std::string::npos ? "QuitEvent"
                                                                                               : "CommandOutput";
                         });

} // namespace
