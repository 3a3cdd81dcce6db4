// Pictures of the find bar over a dark editor at Maya's UI scales 1.0 and
// 1.5: find only, with the replace row, and compact. Written to screenshots/
// in the build folder for a person to look at; the test checks that nothing
// the bar shows is cut off.
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include "config/KeyBindings.h"
#include "config/SharedState.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "support/Screenshots.h"

namespace {

// One bar in the picture: the width of its host and the state it is put into.
struct BarLook {
    const char* name;
    int hostWidth; // unscaled
    bool replace;
    int current;
    int total;
};

// 12 of 345 gives the counter a longer text than 2 of 7. A host 260 wide leaves the bar 160, where
// counter, navigation and option buttons are hidden.
const BarLook Looks[] = {
    {"find only", 640, false, 2, 7},
    {"with replace row", 640, true, 12, 345},
    {"compact", 260, true, 0, 0},
};

QPalette DarkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(68, 68, 68));
    palette.setColor(QPalette::WindowText, QColor(200, 200, 200));
    palette.setColor(QPalette::Base, QColor(43, 43, 43));
    palette.setColor(QPalette::Text, QColor(200, 200, 200));
    palette.setColor(QPalette::Button, QColor(68, 68, 68));
    palette.setColor(QPalette::ButtonText, QColor(200, 200, 200));
    return palette;
}

// Runs once per UI scale, which is the parameter.
class FindBarScreenshotTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        HostDpiScale = GetParam();
        RegisterEmbeddedResources();
    }
    // The scale is global and would otherwise carry over into the tests that follow.
    void TearDown() override { HostDpiScale = 1.0; }
};

} // namespace

TEST_P(FindBarScreenshotTest, FindOnlyWithReplaceRowAndCompact)
{
    const double scale = GetParam();
    QWidget window;
    window.setPalette(DarkPalette());
    // A plain child or window paints its palette's background only when asked to, and the picture
    // should show the dark ground.
    window.setAutoFillBackground(true);
    KeyBindings bindings;

    QList<FindReplaceWidget*> bars;
    int top = 0;
    for (const BarLook& look : Looks) {
        // The editor the bar floats over, as an editor group places it.
        auto* editor = new QWidget(&window);
        QPalette editorPalette = window.palette();
        editorPalette.setColor(QPalette::Window, QColor(30, 30, 30));
        editor->setPalette(editorPalette);
        editor->setAutoFillBackground(true);
        editor->setGeometry(0, top, ScaledPixels(look.hostWidth), ScaledPixels(90));
        // Stacks the editors with a gap of four pixels, and in the end gives the height of the
        // window.
        top += editor->height() + 4;

        auto* bar = new FindReplaceWidget(FindReplaceModeCodeEditor, editor);
        bar->setPalette(window.palette());
        // Has to come before ShowReplace, which does nothing while replacing is disabled.
        bar->SetReplaceEnabled(true);
        bar->UpdateToolTips(&bindings);
        bar->ResizeToWidth(editor->width());
        bar->ShowReplace(look.replace);
        bar->SetFindText(QStringLiteral("cat|dog"));
        bar->SetFindInSelection(look.replace, false);
        bar->UpdateMatchCount(look.current, look.total);
        if (auto* replaceField = bar->findChild<QLineEdit*>(QStringLiteral("replaceLE")))
            replaceField->setText(QStringLiteral("bird"));
        // Puts the bar at the top, 20 pixels from the editor's right edge. Its width has to be
        // settled by then.
        bar->move(editor->width() - 20 - bar->width(), 0);
        bar->show();
        bar->raise();
        bars << bar;
    }
    window.resize(ScaledPixels(660), top);
    // Takes the pointer off the window, so that no button is drawn as hovered.
    QCursor::setPos(3000, 3000);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Lets pending layout work finish, so that picture and geometry checks see final positions.
    QApplication::processEvents();

    const QImage picture =
        te2test::KeepScreenshot(window, QStringLiteral(TE2_SCREENSHOT_DIR), te2test::ScaledName("find_bar", scale));

    for (int i = 0; i < bars.size(); ++i) {
        // Bars were added in the order of the table, so the same index names the look.
        SCOPED_TRACE(Looks[i].name);
        FindReplaceWidget* bar = bars[i];
        for (QWidget* child : bar->findChildren<QWidget*>()) {
            // Parts hidden for lack of width keep old geometry that says nothing about the visible
            // bar.
            if (!child->isVisible())
                continue;
            SCOPED_TRACE(child->objectName().toStdString());
            // Whole inside the bar, and given the room it asks for.
            EXPECT_TRUE(bar->rect().contains(child->geometry()))
                << child->geometry().y() << "+" << child->height() << " in " << bar->height();
            EXPECT_GE(child->width(), child->minimumSizeHint().width());
            EXPECT_GE(child->height(), child->minimumSizeHint().height());
        }
        auto* counter = bar->findChild<QLabel*>(QStringLiteral("matchCountLabel"));
        // The label's size hint follows its text, so this catches a counter whose text is cut
        // although the label meets its minimum.
        if (counter->isVisible())
            EXPECT_GE(counter->width(), counter->sizeHint().width());
    }
}

INSTANTIATE_TEST_SUITE_P(UiScales, FindBarScreenshotTest, ::testing::Values(1.0, 1.5), te2test::UiScaleName);
