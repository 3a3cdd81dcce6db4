// The first start on a screen smaller than the first size (the program's
// offscreen screen is 1024 x 700): the floating control is cut to the
// screen, frame and all, and the window shares out what it got as on a
// large screen, the side bar a quarter and the output a third. At UI scale
// 1.0 the first size (960 x 680) fits as it is.
#include <QScreen>
#include <QSplitter>
#include <QTest>

#include <maya/MQtUtil.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "panels/PanelGroup.h"
#include "panels/SideBar.h"
#include "support/Screenshots.h"

namespace {

class TolvaneEditorSmallScreenTest : public TolvaneEditorTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        TolvaneEditorTest::SetUp();
        keepFirstStartBuffers = true;
    }
};

TEST_P(TolvaneEditorSmallScreenTest, TheFirstSizeFitsTheScreen)
{
    const double scale = GetParam();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1024, 700)) << "the program's screen";
    // Maya's main window is up, framed, before the editor opens.
    QWidget* main = MQtUtil::mainWindow();
    ASSERT_NE(main, nullptr);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    ASSERT_FALSE(Settings.windowGeometry.isValid());
    QWidget* control = OpenInFirstStartControl(scale);
    ASSERT_NE(control, nullptr);

    // Framed as the main window is; where it goes is Maya's: over the middle
    // of its main window.
    const QSize frame = control->frameGeometry().size() - control->size();
    ASSERT_EQ(frame, main->frameGeometry().size() - main->size());
    const QSize least(qRound(960 * scale), qRound(680 * scale));
    EXPECT_EQ(control->size(), least.boundedTo(screen.size() - frame));
    EXPECT_LE(control->frameGeometry().width(), screen.width());
    EXPECT_LE(control->frameGeometry().height(), screen.height());
    if (scale > 1.0)
        EXPECT_EQ(control->frameGeometry().size(), screen.size()) << "the scaled first size is larger than the screen";

    te2test::KeepScreenshot(*control, QStringLiteral(TE2_SCREENSHOT_DIR),
                            te2test::ScaledName("first_start_small_screen", scale));

    // The shares of the first layout, of the size there is.
    const QList<int> side = SideBarSplitter()->sizes();
    ASSERT_EQ(side.size(), 2);
    const int sideWidth = side[Settings.sideBarLeft ? 0 : 1];
    const int sideTotal = side[0] + side[1];
    EXPECT_NEAR(sideWidth, std::max(Side()->minimumSizeHint().width(), sideTotal / 4), 1);
    const QList<int> output = OutputSplitter()->sizes();
    ASSERT_EQ(output.size(), 2);
    const int outputHeight = output[Settings.outputTopLeft ? 0 : 1];
    const int outputTotal = output[0] + output[1];
    EXPECT_NEAR(outputHeight, std::max(Output()->minimumHeight(), outputTotal / 3), 1);
    EXPECT_GT(outputTotal - outputHeight, outputHeight) << "the editors keep the larger share";
}

INSTANTIATE_TEST_SUITE_P(UiScales, TolvaneEditorSmallScreenTest, ::testing::Values(1.0, 1.5), te2test::UiScaleName);

} // namespace
