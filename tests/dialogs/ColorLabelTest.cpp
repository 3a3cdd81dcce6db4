// The colour swatch: the pixmap it shows and the clicks it reports.
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/ColorLabel.h"

namespace {

// Pixels of the image that are not the colour.
int PixelsOtherThan(const QImage& image, const QColor& color)
{
    // The comparison adds 0 or 1 per pixel. An image without pixels also gives 0, which is why the
    // callers check the image's size as well.
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            other += image.pixelColor(x, y) != color;
    }
    return other;
}

} // namespace

TEST(ColorLabel, StartsWhiteInAPixmapOfItsSize)
{
    ColorLabel swatch(nullptr);
    EXPECT_EQ(swatch.GetColor(), QColor(255, 255, 255));
    const QImage image = swatch.pixmap().toImage();
    EXPECT_EQ(image.size(), swatch.size());
    EXPECT_EQ(PixelsOtherThan(image, Qt::white), 0);
}

TEST(ColorLabel, FixedSwatchSetToGreenShowsAGreenPixmapOfThatSize)
{
    ColorLabel swatch(nullptr);
    // The pixmap is made at the size the swatch has when the colour is set, so the equal limits
    // that force 71 by 16 must come before SetColor.
    swatch.setMinimumSize(71, 16);
    swatch.setMaximumSize(71, 16);
    swatch.SetColor(QColor(0, 255, 0));

    EXPECT_EQ(swatch.GetColor(), QColor(0, 255, 0));
    const QImage image = swatch.pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(71, 16));
    EXPECT_EQ(PixelsOtherThan(image, QColor(0, 255, 0)), 0);
}

TEST(ColorLabel, PixmapKeepsTheSizeItWasMadeAt)
{
    ColorLabel swatch(nullptr);
    swatch.resize(30, 10);
    swatch.SetColor(Qt::red);
    // No colour is set after this resize, so the pixmap stays at 30 by 10 while the widget is 60
    // by 20.
    swatch.resize(60, 20);
    EXPECT_EQ(swatch.pixmap().size(), QSize(30, 10));
}

TEST(ColorLabel, ReleaseOfAnyButtonEmitsClicked)
{
    ColorLabel swatch(nullptr);
    swatch.resize(71, 16);
    QSignalSpy clicked(&swatch, &ColorLabel::Clicked);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // Press and release are sent apart to show which of them emits: the count is still 0 after
        // the press and 1 after the release. It is cleared so that the next button starts from 0.
        QTest::mousePress(&swatch, button, {}, QPoint(10, 8));
        EXPECT_EQ(clicked.size(), 0) << button;
        QTest::mouseRelease(&swatch, button, {}, QPoint(10, 8));
        EXPECT_EQ(clicked.size(), 1) << button;
        clicked.clear();
    }
}

TEST(ColorLabel, DisabledSwatchEmitsNothing)
{
    ColorLabel swatch(nullptr);
    swatch.resize(71, 16);
    swatch.setEnabled(false);
    QSignalSpy clicked(&swatch, &ColorLabel::Clicked);
    // Qt drops mouse events for a disabled widget before its mouse handlers run, so neither button
    // may lead to a signal.
    QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(10, 8));
    QTest::mouseClick(&swatch, Qt::RightButton, {}, QPoint(10, 8));
    EXPECT_EQ(clicked.size(), 0);
}
