// Pictures of the tool-strip buttons and the status bar at Maya's UI scales
// 1.0 and 1.5, written to screenshots/ in the build folder for a person to
// look at; the test checks what a picture must show.
#include <QCursor>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "support/Screenshots.h"
#include "te2host/StandIn.h"

namespace {

const QColor Ground(38, 38, 38);
const QColor Tint(86, 152, 222);

struct ButtonLook {
    const char* icon;
    int padding; // on a 30-pixel button
    int smallPadding; // on an 18-pixel one
    bool hovered;
    bool checked;
    bool tinted;
};

// One row as a tool strip has them: plain, hovered, checked, tinted.
const ButtonLook Looks[] = {
    {"execute.png", 8, 4, false, false, false},    {"execute.png", 8, 4, true, false, false},
    {"match_case.png", 2, 2, false, true, false},  {"regular_expression.png", 6, 6, false, false, true},
    {"search_view.png", 8, 4, true, false, false}, {"settings.png", 12, 6, false, false, false},
};

class WidgetScreenshotTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        te2host::StandInOptions options;
        options.uiScaleValue = GetParam();
        standIn = std::make_unique<te2host::ScopedStandIn>(options);
        HostDpiScale = QueryHostDpiScale(); // as the plug-in does at start-up
        Settings = SettingsRecord();
        RegisterEmbeddedResources();
        LoadEmbeddedScripts();
    }
    void TearDown() override
    {
        HostDpiScale = 1.0;
        standIn.reset();
    }

    std::unique_ptr<te2host::ScopedStandIn> standIn;
};

FlatButton* AddButton(QHBoxLayout* row, const ButtonLook& look, int edge)
{
    auto* button = new FlatButton;
    if (edge)
        SetScaledFixedSize(button, edge, edge);
    button->SetColors(Ground, look.tinted ? Tint : QColor());
    button->SetImage(QImage(QStringLiteral(":/te2_icons/") + QLatin1String(look.icon)),
                     edge ? look.smallPadding : look.padding);
    button->SetChecked(look.checked);
    row->addWidget(button);
    return button;
}

// The colour in the picture at a pixel the button's icon covers fully.
QColor OpaqueIconColor(const QImage& picture, const FlatButton* button, const QWidget* window)
{
    const QImage icon = button->pixmap().toImage();
    const QPoint offset((button->width() - icon.width()) / 2, (button->height() - icon.height()) / 2);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (icon.pixelColor(x, y).alpha() == 255)
                return picture.pixelColor(button->mapTo(window, offset + QPoint(x, y)));
        }
    }
    ADD_FAILURE() << "no opaque pixel in " << button->objectName().toStdString();
    return {};
}

} // namespace

TEST_P(WidgetScreenshotTest, ButtonsAndStatusBar)
{
    const double scale = GetParam();
    ASSERT_EQ(HostDpiScale, scale);

    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Ground);
    palette.setColor(QPalette::WindowText, QColor(200, 200, 200));
    window.setPalette(palette);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    // The default 30-pixel buttons, then the 18-pixel ones of the tool strips.
    QList<FlatButton*> large, small;
    for (int edge : {0, 18}) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(4, 4, 4, 0);
        row->setSpacing(4);
        for (const ButtonLook& look : Looks)
            (edge ? small : large) << AddButton(row, look, edge);
        row->addStretch();
        column->addLayout(row);
    }

    KeyBindings bindings;
    auto* bar = new StatusBar(&bindings);
    bar->SetInterpreter(LanguagePython);
    bar->SetErrorWarningCount(2, 13);
    bar->SetCurrentLineMessage(QStringLiteral("Undefined variable <b>x</b> in \"print(x)\""));
    bar->SetCursorInfo(42, 7, 12);
    bar->SetOverwriteMode(true);
    column->addStretch();
    column->addWidget(bar);

    window.resize(640, 160);
    QCursor::setPos(3000, 3000); // the pointer over none of them
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The hovered looks, as entering the buttons would draw them.
    for (QList<FlatButton*>* buttons : {&large, &small}) {
        for (int i = 0; i < buttons->size(); ++i) {
            if (Looks[i].hovered)
                buttons->at(i)->Render(true);
        }
    }

    const QImage picture =
        te2test::KeepScreenshot(window, QStringLiteral(TE2_SCREENSHOT_DIR), te2test::ScaledName("widgets", scale));

    EXPECT_EQ(large.first()->size(), QSize(ScaledPixels(30), ScaledPixels(30)));
    EXPECT_EQ(small.first()->size(), QSize(ScaledPixels(18), ScaledPixels(18)));
    for (QList<FlatButton*>* buttons : {&large, &small}) {
        // Hovered and checked icons are white silhouettes, the tinted one is
        // in its tint; the plain one keeps its own green.
        EXPECT_EQ(OpaqueIconColor(picture, buttons->at(1), &window).name(), QStringLiteral("#ffffff"));
        EXPECT_EQ(OpaqueIconColor(picture, buttons->at(2), &window).name(), QStringLiteral("#ffffff"));
        EXPECT_EQ(OpaqueIconColor(picture, buttons->at(3), &window).name(), Tint.name());
        const QColor plain = OpaqueIconColor(picture, buttons->at(0), &window);
        EXPECT_GT(plain.green(), plain.red() + 50);
    }
    // The whole bar fits: the position and mode at the right end are not cut.
    for (const char* name : {"positionLabel", "modeLabel", "interpreterLabel"}) {
        auto* label = bar->findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(UiScales, WidgetScreenshotTest, ::testing::Values(1.0, 1.5), te2test::UiScaleName);
