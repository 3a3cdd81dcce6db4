#pragma once
// Pictures the screenshot tests keep for a person to look at, and the UI
// scales they take them at.

#include <string>

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

class QWidget;

namespace te2test {

// Grabs the widget and keeps the picture as `name` in `folder` (made as
// needed); a picture that cannot be kept fails the test. The picture.
QImage KeepScreenshot(QWidget& widget, const QString& folder, const QString& name);
// "<stem>_scale_1.5.png" for the picture of `stem` at that scale.
QString ScaledName(const char* stem, double scale);
// The case names of the UI scales 1.0 and 1.5: "Scale100", "Scale150".
std::string UiScaleName(const ::testing::TestParamInfo<double>& info);

} // namespace te2test
