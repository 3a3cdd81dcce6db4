// Pictures of the preferences dialog, written to screenshots/ in the build
// folder for a person to look at: five pages at Maya's UI scale 1.0, and the
// General page with the minimum size the window gives it at 1.5. The test
// checks what each picture must show.
#include <QImage>
#include <QLabel>
#include <QListWidget>

#include "PreferencesDialogTestSupport.h"
#include "support/Screenshots.h"

namespace {

using PreferencesScreenshotTest = PreferencesDialogTest;

QImage Grab(QWidget& widget, const QString& file)
{
    QApplication::processEvents();
    return te2test::KeepScreenshot(widget, QStringLiteral(TE2_SCREENSHOT_DIR), file);
}

} // namespace

TEST_F(PreferencesScreenshotTest, PagesAtScaleOne)
{
    Settings.codeEditorFont = QFont(QStringLiteral("DejaVu Sans Mono"), 9);
    PreferencesDialog& d = Open();
    const std::pair<PreferencePage, const char*> pages[] = {
        {PageGeneral, "preferences_general.png"},      {PageKeyboard, "preferences_keyboard.png"},
        {PageFontsAndColors, "preferences_fonts.png"}, {PageOutput, "preferences_output.png"},
        {PagePython, "preferences_python.png"},
    };
    for (const auto& [page, file] : pages) {
        d.SetCurrentPage(page);
        const QImage image = Grab(d, QLatin1String(file));
        EXPECT_EQ(image.size(), QSize(637, 675)) << file;
    }

    // The sample of the first item, Plain Text, is drawn on its background.
    auto* sample = Find<QLabel>("sampleDisplayLabel");
    d.SetCurrentPage(PageFontsAndColors);
    const QImage image = Grab(d, QStringLiteral("preferences_fonts.png"));
    const QPoint corner = sample->mapTo(&d, QPoint(2, 2));
    EXPECT_EQ(image.pixelColor(corner), QColor(30, 30, 30));
}

// At UI scale 1.5 the window raises the minimum size to 930 x 720, and the
// pages grow with it.
TEST_F(PreferencesScreenshotTest, GeneralPageAtScaleOneAndAHalf)
{
    PreferencesDialog& d = Open();
    d.setMinimumSize(int(620 * 1.5), int(480 * 1.5));
    const QImage image = Grab(d, QStringLiteral("preferences_general_scale_1.5.png"));
    EXPECT_EQ(image.size(), QSize(930, 720));
    EXPECT_EQ(Find<QListWidget>("menuListWdg")->width(), 130);
}
