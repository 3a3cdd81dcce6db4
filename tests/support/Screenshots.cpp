/*
 * Renders widgets to image files, creating the target folder first because saving does not, and
 * builds the names for pictures and test cases.
 */
#include "Screenshots.h"

#include <cmath>

#include <QDir>
#include <QWidget>

namespace te2test {

QImage KeepScreenshot(QWidget& widget, const QString& folder, const QString& name)
{
    const QImage picture = widget.grab().toImage();
    const QString file = QDir(folder).filePath(name);
    EXPECT_TRUE(QDir().mkpath(folder) && picture.save(file)) << file.toStdString();
    return picture;
}

QString ScaledName(const char* stem, double scale)
{
    return QStringLiteral("%1_scale_%2.png").arg(QLatin1String(stem)).arg(scale, 0, 'f', 1);
}

std::string UiScaleName(const ::testing::TestParamInfo<double>& info)
{
    // Rounding keeps a product like 114.999 from being cut to 114.
    return "Scale" + std::to_string(std::lround(info.param * 100));
}

} // namespace te2test
