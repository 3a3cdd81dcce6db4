// Fixed sizes scaled by the host's UI scale, truncated toward zero.
#include <utility>

#include <QSize>
#include <QWidget>
#include <gtest/gtest.h>

#include "config/SharedState.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"

namespace {

// The scale is shared by the whole test program, so it is put back after each test; otherwise the
// last row's -1.5 would reach later tests.
class ScaledSizeTest : public ::testing::Test {
protected:
    void TearDown() override { HostDpiScale = 1.0; }
};

struct ScaleCase {
    double scale;
    QSize given;
    QSize expected;
};

// Halves tell truncation from rounding: 30 * 1.25 = 37.5 gives 37, where rounding would give 38.
const ScaleCase ScaleCases[] = {
    {1.0, {30, 30}, {30, 30}},
    {1.5, {30, 30}, {45, 45}},
    {1.25, {30, 30}, {37, 37}}, // 37.5
    {1.5, {24, 24}, {36, 36}},
    {1.25, {18, 12}, {22, 15}}, // 22.5 and 15
    {1.75, {18, 18}, {31, 31}}, // 31.5
    {2.0, {18, 0}, {36, 0}},
    // A scale Maya did not answer sensibly leaves sizes alone.
    {0.0, {30, 30}, {30, 30}},
    {-1.5, {30, 30}, {30, 30}},
};

} // namespace

TEST_F(ScaledSizeTest, BothOverloadsGiveTheTruncatedProduct)
{
    for (const ScaleCase& c : ScaleCases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", " << c.given.width() << " by "
                                        << c.given.height());
        HostDpiScale = c.scale;
        // Each overload gets a widget of its own, so neither can pass on the size the other set.
        QWidget bySize;
        SetScaledFixedSize(&bySize, c.given);
        // A fixed size means that minimum and maximum agree, so both are checked.
        EXPECT_EQ(bySize.minimumSize(), c.expected);
        EXPECT_EQ(bySize.maximumSize(), c.expected);
        QWidget byLengths;
        SetScaledFixedSize(&byLengths, c.given.width(), c.given.height());
        EXPECT_EQ(byLengths.minimumSize(), c.expected);
        EXPECT_EQ(byLengths.maximumSize(), c.expected);
        // A single length follows the same rule: 18 * 1.75 = 31.5 gives 31.
        EXPECT_EQ(ScaledPixels(c.given.width()), c.expected.width());
    }
}

TEST_F(ScaledSizeTest, NewFlatButtonIsThirtyPixelsScaled)
{
    const std::pair<double, int> cases[] = {{1.0, 30}, {1.5, 45}, {1.25, 37}, {2.0, 60}};
    for (const auto& [scale, edge] : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        // Has to precede the button, whose constructor reads the scale.
        HostDpiScale = scale;
        FlatButton button;
        EXPECT_EQ(button.minimumSize(), QSize(edge, edge));
        EXPECT_EQ(button.maximumSize(), QSize(edge, edge));
        EXPECT_EQ(button.size(), QSize(edge, edge));
    }
}
