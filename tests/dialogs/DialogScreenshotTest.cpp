// Pictures of the About box, the rule dialog, the rule list and the Insert
// Path dialog, written to
// screenshots/ in the build folder for a person to look at; the test checks
// what each picture must show.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "config/Settings.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/ColorLabel.h"
#include "dialogs/InsertPathDialog.h"
#include "dialogs/OutputHighlightingDialog.h"
#include "dialogs/OutputHighlightingWidget.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "support/Screenshots.h"
#include "te2host/StandIn.h"

namespace {

QImage Grab(QWidget& widget, const char* file)
{
    widget.show();
    QApplication::processEvents();
    return te2test::KeepScreenshot(widget, QStringLiteral(TE2_SCREENSHOT_DIR), QLatin1String(file));
}

QColor CentreOf(const QImage& image, const QWidget& child, const QWidget& top)
{
    return image.pixelColor(child.mapTo(&top, child.rect().center()));
}

class DialogScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEmbeddedResources(); }
    static void TearDownTestSuite() { UnregisterEmbeddedResources(); }
    DialogScreenshotTest() : saved(OutputHighlightRules) {}
    ~DialogScreenshotTest() override { OutputHighlightRules = saved; }

    te2host::ScopedStandIn standIn;
    QList<OutputHighlightRule> saved;
};

} // namespace

TEST_F(DialogScreenshotTest, AboutDialog)
{
    AboutDialog dialog(nullptr);
    const QImage image = Grab(dialog, "about_dialog.png");
    EXPECT_EQ(image.size(), QSize(400, 240));
}

TEST_F(DialogScreenshotTest, RuleDialogEditingARule)
{
    OutputHighlightingWidget owner(nullptr);
    OutputHighlightingDialog dialog(&owner);
    OutputHighlightRule rule(QStringLiteral("Python errors"), QColor(255, 90, 90), QColor(),
                             QStringLiteral("^# Error:"), true, false, true);
    rule.background = QColor(70, 20, 20);
    dialog.SetRule(rule);
    const QImage image = Grab(dialog, "rule_dialog.png");

    auto* foreground = dialog.findChild<ColorLabel*>(QStringLiteral("foregroundColor"));
    auto* background = dialog.findChild<ColorLabel*>(QStringLiteral("backgroundColor"));
    EXPECT_EQ(CentreOf(image, *foreground, dialog), QColor(255, 90, 90));
    // A swatch that is off is drawn greyed, not in its colour.
    EXPECT_NE(CentreOf(image, *background, dialog), QColor(70, 20, 20));
}

// On grounds like Maya's dark interface, for which the light icons are drawn.
TEST_F(DialogScreenshotTest, RuleList)
{
    OutputHighlightRules = DefaultOutputHighlightRules();
    OutputHighlightingWidget widget(nullptr);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor(68, 68, 68));
    palette.setColor(QPalette::Base, QColor(43, 43, 43));
    palette.setColor(QPalette::Text, QColor(200, 200, 200));
    widget.setPalette(palette);
    widget.resize(320, 180);
    const QImage image = Grab(widget, "rule_list.png");
    EXPECT_EQ(image.size(), QSize(320, 180));
    // The glyph of Move Up is lighter than the ground around it.
    auto* list = widget.findChild<QListWidget*>();
    const QPoint moveUpCentre(14, list->geometry().bottom() + 14);
    EXPECT_GT(image.pixelColor(moveUpCentre).lightness(), 150);
    EXPECT_LT(image.pixelColor(2, image.height() - 2).lightness(), 100);
}

TEST_F(DialogScreenshotTest, InsertPathDialogWithBackslashes)
{
    ScriptedPrompts prompts; // the chooser it opens by itself is cancelled
    Settings.insertPathForwardSlashes = false;
    InsertPathDialog dialog(QStringLiteral("/work/scripts/rig.mel"));
    Settings = SettingsRecord();
    dialog.findChild<QLineEdit*>(QStringLiteral("pathEdit"))->setText(QStringLiteral("icons/logo.png"));
    const QImage image = Grab(dialog, "insert_path_dialog.png");
    EXPECT_EQ(image.width(), 500);
    auto* escape = dialog.findChild<QWidget*>(QStringLiteral("escapeBackslashesBox"));
    EXPECT_TRUE(escape->isVisible());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("previewEdit"))->text(), R"(\work\scripts\icons\logo.png)");
}
