#pragma once
// Pixel sizes scaled by Maya's UI scale (HostDpiScale). A size is scaled only
// when the scale is positive and not exactly 1.0, and the product is truncated
// toward zero, so 30 at 1.25 is 37. The tool strips give every fixed-size
// control its size through SetScaledFixedSize; painted widgets scale their
// metrics through ScaledPixels.

class QSize;
class QWidget;

int ScaledPixels(int pixels);

void SetScaledFixedSize(QWidget* widget, const QSize& size);
void SetScaledFixedSize(QWidget* widget, int width, int height);
