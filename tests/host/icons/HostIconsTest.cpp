// Maya's icons as the stand-in offers them: every name resolves once the
// stand-in runs, and the committed PNGs are what host/icons draws.
#include <QImage>
#include <gtest/gtest.h>

#include "HostIconDrawings.h"
#include "te2host/StandIn.h"

TEST(HostIcons, EveryDrawingIsAResourceAsCommitted)
{
    te2host::ScopedStandIn standIn;
    ASSERT_EQ(HostIconDrawings().size(), 3u);
    for (const HostIconDrawing& drawing : HostIconDrawings()) {
        const QString name = QStringLiteral(":/") + QLatin1String(drawing.name);
        const QImage image(name);
        // ASSERT stops here on a null image, because the pixel read below needs a real one.
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), QSize(HostIconSize, HostIconSize)) << name.toStdString();
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << name.toStdString();
        // QImage equality also compares the pixel format, and a loaded PNG may arrive in another
        // one, so both sides are converted to ARGB32 first.
        const QImage drawn = DrawHostIcon(drawing).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), drawn)
            << name.toStdString() << " differs from its drawing: run draw_host_icons host/icons and commit the PNGs";
    }
}

TEST(HostIcons, TheNamesThePlugInLoads)
{
    te2host::ScopedStandIn standIn;
    for (const char* name : {":/moveLayerUp.png", ":/moveLayerDown.png", ":/newLayerEmpty.png"})
        EXPECT_FALSE(QImage(QLatin1String(name)).isNull()) << name;
}
