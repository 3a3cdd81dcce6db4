// The first start, as the host command builds it: nothing saved, the floating
// control opens at its initial size over Maya's main window and the window
// gives the editors the larger share, at UI scales 1.0 and 1.5. The texts a
// user reads first are drawn whole; the kept pictures show it.
#include <algorithm>

#include <QDockWidget>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QTest>

#include <maya/MQtUtil.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/CodeEditorGroupTabBar.h"
#include "mainwindow/StatusBar.h"
#include "panels/PanelGroup.h"
#include "panels/PanelGroupTabBar.h"
#include "panels/SideBar.h"
#include "support/Screenshots.h"

namespace {

class TolvaneEditorFirstStartTest : public TolvaneEditorTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        TolvaneEditorTest::SetUp();
        keepFirstStartBuffers = true;
    }
};

// The tab lies inside its strip, wide enough for its text.
void ExpectTabDrawnWhole(const CustomTabBar* bar, const QString& text)
{
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->Count(), 0);
    EXPECT_EQ(bar->TabText(0), text);
    const QRect tab = bar->TabRect(0);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->rect().contains(tab)) << text.toStdString();
    EXPECT_GE(tab.width(), bar->fontMetrics().horizontalAdvance(text)) << text.toStdString();
}

TEST_P(TolvaneEditorFirstStartTest, OpensAtAUsableSizeWithTheTextsWhole)
{
    const double scale = GetParam();
    ASSERT_FALSE(Settings.windowGeometry.isValid());
    QWidget* control = OpenInFirstStartControl(scale);
    ASSERT_NE(control, nullptr);

    // Two thirds of the main window (1100 x 700) is less than the least size.
    const QSize least(qRound(960 * scale), qRound(680 * scale));
    EXPECT_EQ(control->size(), least);
    // Over the middle of Maya's main window as far as its screen allows: the
    // whole frame, title bar and all, lies on that screen.
    QWidget* main = MQtUtil::mainWindow();
    const QRect room = main->screen()->availableGeometry();
    const QRect frame = control->frameGeometry();
    EXPECT_TRUE(room.contains(frame)) << frame.width() << "x" << frame.height() << " at (" << frame.left() << ", "
                                      << frame.top() << ")";
    QRect centred(QPoint(), frame.size());
    centred.moveCenter(main->frameGeometry().center());
    centred.moveLeft(std::clamp(centred.left(), room.left(), room.right() + 1 - centred.width()));
    centred.moveTop(std::clamp(centred.top(), room.top(), room.bottom() + 1 - centred.height()));
    EXPECT_LE((frame.center() - centred.center()).manhattanLength(), 4);

    te2test::KeepScreenshot(*control, QStringLiteral(TE2_SCREENSHOT_DIR), te2test::ScaledName("first_start", scale));

    // The side bar takes at most a quarter, the output at most a third.
    const QList<int> side = SideBarSplitter()->sizes();
    ASSERT_EQ(side.size(), 2);
    const int sideWidth = side[Settings.sideBarLeft ? 0 : 1];
    EXPECT_LE(sideWidth, std::max(Side()->minimumSizeHint().width(), SideBarSplitter()->width() / 4));
    EXPECT_GT(sideWidth, 0);
    const QList<int> output = OutputSplitter()->sizes();
    ASSERT_EQ(output.size(), 2);
    const int outputHeight = output[Settings.outputTopLeft ? 0 : 1];
    EXPECT_LE(outputHeight, std::max(Output()->minimumHeight(), OutputSplitter()->height() / 3));
    EXPECT_GT(outputHeight, 0);

    ExpectTabDrawnWhole(Output()->findChild<PanelGroupTabBar*>(), QStringLiteral("OUTPUT"));
    CodeEditorGroup* group = window->GetCodeEditorGroupAt(0);
    ASSERT_NE(group, nullptr);
    auto* tabs = group->findChild<CodeEditorGroupTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ExpectTabDrawnWhole(tabs, tabs->TabText(0));

    auto* interpreter = window->findChild<StatusBar*>()->findChild<QLabel*>(QStringLiteral("interpreterLabel"));
    ASSERT_NE(interpreter, nullptr);
    const QString shown = interpreter->text().trimmed();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(interpreter->isVisible());
    EXPECT_GE(interpreter->contentsRect().width(), interpreter->fontMetrics().horizontalAdvance(shown))
        << shown.toStdString();

    CodeEditor* editor = group->GetCodeEditor(group->GetCurrentIndex());
    ASSERT_NE(editor, nullptr);
    EXPECT_GE(editor->viewport()->height() / editor->fontMetrics().lineSpacing(), 25);
}

INSTANTIATE_TEST_SUITE_P(UiScales, TolvaneEditorFirstStartTest, ::testing::Values(1.0, 1.5), te2test::UiScaleName);

} // namespace
