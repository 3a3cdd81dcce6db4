// The tool-strip button: what it draws (sampled from its pixmap), its style
// sheet, and the signals of real mouse events.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "config/SharedState.h"
#include "mainwindow/widgets/FlatButton.h"

namespace {

// The three colours differ in every channel, so one sampled pixel tells the icon's own colour, the
// tint and the white silhouette apart.
const QColor IconRed(200, 30, 30);
const QColor Tint(40, 120, 230);
const QColor White(255, 255, 255);

// An opaque red square on a transparent ground, so both the colour and the
// alpha of the drawn icon can be read back.
QImage TestIcon()
{
    // A new QImage holds undefined pixels, so the fill has to come before the square is painted.
    // The square covers 4 to 15 in both directions: the middle is red and a margin of 4 stays
    // transparent.
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 4; y < 16; ++y) {
        for (int x = 4; x < 16; ++x)
            image.setPixelColor(x, y, IconRed);
    }
    return image;
}

QColor CentreColor(const FlatButton& button)
{
    // Needs a drawn pixmap, since a null one has no pixel to read. At 30 by 30 the sample is 15,
    // 15, well inside the scaled square.
    const QImage image = button.pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

int CornerAlpha(const FlatButton& button) { return button.pixmap().toImage().pixelColor(0, 0).alpha(); }

// A shown window with the button inside it, away from its edges.
class FlatButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the button is built, because a new button takes its fixed size from this
        // scale; at 1.0 it is the 30 by 30 that the tests count on.
        HostDpiScale = 1.0;
        window.resize(120, 120);
        // The window is the parent and deletes the button, so the fixture keeps a plain pointer.
        button = new FlatButton(&window);
        // The button then covers 40 to 69 of the window's 120 pixels, which leaves 5, 5 outside it
        // as a resting place for the pointer.
        button->move(40, 40);
        QCursor::setPos(3000, 3000); // not over the window when it appears
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The pointer starts in the window but off the button, so the first Hover crosses the
        // button's edge and brings an enter event.
        QTest::mouseMove(&window, QPoint(5, 5));
    }

    // Only a crossing gives an enter event: a second Hover without an Unhover between them would
    // not count as a new one.
    void Hover() { QTest::mouseMove(button, QPoint(15, 15)); }
    void Unhover() { QTest::mouseMove(&window, QPoint(5, 5)); }

    QWidget window;
    FlatButton* button = nullptr;
};

} // namespace

TEST_F(FlatButtonTest, DrawsTheIconScaledAndCentred)
{
    button->SetImage(TestIcon(), 0);
    EXPECT_EQ(button->pixmap().size(), QSize(30, 30));
    EXPECT_EQ(CentreColor(*button), IconRed);
    EXPECT_EQ(CornerAlpha(*button), 0);

    button->SetImage(TestIcon(), 10);
    EXPECT_EQ(button->pixmap().size(), QSize(20, 20));
    EXPECT_EQ(button->alignment(), Qt::AlignCenter);

    // Aspect ratio kept: a wide icon fills the width only.
    button->SetImage(QImage(40, 10, QImage::Format_ARGB32), 0);
    // The width is the limit: 40 shrinks to 30, and 10 * 30 / 40 = 7.5 comes out as 7.
    EXPECT_EQ(button->pixmap().size(), QSize(30, 7));
}

TEST_F(FlatButtonTest, PaddingAsLargeAsTheButtonLeavesNothing)
{
    // The room left is 30 minus the padding, here 0, -1 and -70. None of these may give a pixmap.
    for (int padding : {30, 31, 100}) {
        button->SetImage(TestIcon(), padding);
        EXPECT_TRUE(button->pixmap().isNull()) << padding;
    }
    button->SetImage(TestIcon(), 29);
    EXPECT_EQ(button->pixmap().size(), QSize(1, 1));
}

struct RenderCase {
    const char* name;
    QColor tint; // invalid: none
    bool hoverEnabled;
    bool checked;
    bool hovered;
    // The centre colour while the row's state holds, before the pointer leaves again.
    QColor expected;
};

// A valid tint wins over every other state. Without one, the icon turns white when checked, or
// when hovered with hover enabled, and otherwise keeps its own colour. Being checked counts even
// with hover off.
const RenderCase RenderCases[] = {
    {"plain", {}, true, false, false, IconRed},
    {"hovered", {}, true, false, true, White},
    {"checked", {}, true, true, false, White},
    {"checked and hovered", {}, true, true, true, White},
    {"hover off, hovered", {}, false, false, true, IconRed},
    {"hover off, checked, hovered", {}, false, true, true, White},
    {"tinted", Tint, true, false, false, Tint},
    {"tinted, hovered", Tint, true, false, true, Tint},
    {"tinted, checked", Tint, true, true, false, Tint},
    {"tinted, checked, hovered", Tint, true, true, true, Tint},
};

TEST_F(FlatButtonTest, SilhouetteFollowsTintHoverAndChecked)
{
    for (const RenderCase& c : RenderCases) {
        SCOPED_TRACE(c.name);
        // One button serves all rows, so each row first undoes the state of the row before:
        // pointer away, hover on, unchecked.
        Unhover();
        button->SetHoverEnabled(true);
        button->SetChecked(false);
        button->SetColors(QColor(), c.tint);
        button->SetImage(TestIcon(), 0);
        button->SetHoverEnabled(c.hoverEnabled);
        // Comes after SetImage, so the untinted "checked" row turns white only if SetChecked
        // redraws by itself.
        button->SetChecked(c.checked);
        if (c.hovered)
            Hover();
        EXPECT_EQ(CentreColor(*button), c.expected);
        // A silhouette keeps the icon's alpha.
        EXPECT_EQ(CornerAlpha(*button), 0);
        Unhover();
        // Once the pointer has left, hover no longer counts: "hovered" goes back to red, while
        // "checked and hovered" stays white.
        const QColor afterLeave = c.tint.isValid() ? c.tint : (c.checked ? White : IconRed);
        EXPECT_EQ(CentreColor(*button), afterLeave);
    }
}

TEST_F(FlatButtonTest, UncheckingWhileHoveredDrawsPlainUntilTheNextEnter)
{
    button->SetImage(TestIcon(), 0);
    button->SetChecked(true);
    Hover();
    EXPECT_EQ(CentreColor(*button), White);
    // The pointer is still inside, yet the redraw made here ignores it and gives the plain icon.
    button->SetChecked(false);
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(CentreColor(*button), IconRed);
    Unhover();
    Hover();
    EXPECT_EQ(CentreColor(*button), White);
}

TEST_F(FlatButtonTest, SettingTheSameCheckedStateDrawsNothing)
{
    button->SetImage(TestIcon(), 0);
    // The cache key changes when a pixmap is replaced or painted on, so equal keys show that
    // nothing was redrawn, even where the pixels would look the same.
    const qint64 plain = button->pixmap().cacheKey();
    button->SetChecked(false);
    EXPECT_EQ(button->pixmap().cacheKey(), plain);
    button->SetChecked(true);
    EXPECT_TRUE(button->IsChecked());
    const qint64 checked = button->pixmap().cacheKey();
    EXPECT_NE(checked, plain);
    button->SetChecked(true);
    EXPECT_EQ(button->pixmap().cacheKey(), checked);
}

TEST_F(FlatButtonTest, ResizeRedrawsForTheNewSize)
{
    button->SetImage(TestIcon(), 4);
    button->setFixedSize(50, 50);
    // SetImage is not called again, so the button has to remember both image and padding: 50 - 4 =
    // 46.
    EXPECT_EQ(button->pixmap().size(), QSize(46, 46));
}

TEST_F(FlatButtonTest, StyleSheetOnlyOnceColoursAreSet)
{
    EXPECT_TRUE(button->styleSheet().isEmpty());
    // Read before the first SetColors, so that no style sheet can influence the colour compared
    // with later.
    const QString defaultName = button->palette().color(button->backgroundRole()).name();
    const QString sheet = QStringLiteral("QLabel { background-color : %1; border-radius: 0; border-width: 0; "
                                         "border-color: %2; border-style: solid }");

    button->SetColors(QColor(10, 20, 30), QColor());
    // In hexadecimal 10, 20 and 30 are 0a, 14 and 1e. The border keeps the palette's colour.
    EXPECT_EQ(button->styleSheet(), sheet.arg(QStringLiteral("#0a141e"), defaultName));
    // An invalid background stands for the palette's.
    button->SetColors(QColor(), Tint);
    EXPECT_EQ(button->styleSheet(), sheet.arg(defaultName, defaultName));
}

namespace {

// Positions are in the button's own coordinates. The counts follow one rule: the left button gives
// pressed and released wherever it is let go, and clicked only if that is inside the button.
struct ClickCase {
    const char* name;
    Qt::MouseButton button;
    QPointF press;
    QPointF release;
    int pressed;
    int released;
    int clicked;
};

// The button is 30 by 30: its pixels run from 0 to 29.
const ClickCase ClickCases[] = {
    {"inside", Qt::LeftButton, {15, 15}, {15, 15}, 1, 1, 1},
    {"released outside", Qt::LeftButton, {15, 15}, {45, 15}, 1, 1, 0},
    {"released just outside", Qt::LeftButton, {15, 15}, {30, 15}, 1, 1, 0},
    {"released on the far edge", Qt::LeftButton, {15, 15}, {29, 29}, 1, 1, 1},
    {"released on the near edge", Qt::LeftButton, {15, 15}, {0, 0}, 1, 1, 1},
    {"right button", Qt::RightButton, {15, 15}, {15, 15}, 0, 0, 0},
    {"middle button", Qt::MiddleButton, {15, 15}, {15, 15}, 0, 0, 0},
    // Release positions are rounded to whole pixels, halves away from zero.
    {"29.4 rounds inside", Qt::LeftButton, {15, 15}, {29.4, 10}, 1, 1, 1},
    {"29.5 rounds outside", Qt::LeftButton, {15, 15}, {29.5, 10}, 1, 1, 0},
    {"-0.4 rounds inside", Qt::LeftButton, {15, 15}, {-0.4, 10}, 1, 1, 1},
    {"-0.5 rounds outside", Qt::LeftButton, {15, 15}, {10, -0.5}, 1, 1, 0},
};

// Rounds and compares: 29.4, 10 becomes 29, 10 and so is not whole.
bool IsWhole(const QPointF& point) { return point == QPointF(point.toPoint()); }

// Whole positions go through QTest; fractional ones (a scaled screen) as the
// event Qt would deliver.
void Press(QWidget* widget, Qt::MouseButton button, const QPointF& at)
{
    if (IsWhole(at)) {
        QTest::mousePress(widget, button, {}, at.toPoint());
        return;
    }
    // The last button argument is what is held after the event: the pressed button here, none in
    // Release.
    QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, {});
    QApplication::sendEvent(widget, &event);
}

void Release(QWidget* widget, Qt::MouseButton button, const QPointF& at)
{
    if (IsWhole(at)) {
        QTest::mouseRelease(widget, button, {}, at.toPoint());
        return;
    }
    QMouseEvent event(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton, {});
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST_F(FlatButtonTest, MouseButtonsGiveTheirSignals)
{
    for (const ClickCase& c : ClickCases) {
        SCOPED_TRACE(c.name);
        // Spies made anew for each row start counting at zero.
        QSignalSpy pressed(button, &FlatButton::pressed);
        QSignalSpy released(button, &FlatButton::released);
        QSignalSpy clicked(button, &FlatButton::clicked);
        Press(button, c.button, c.press);
        Release(button, c.button, c.release);
        EXPECT_EQ(pressed.count(), c.pressed);
        EXPECT_EQ(released.count(), c.released);
        EXPECT_EQ(clicked.count(), c.clicked);
        EXPECT_FALSE(button->IsChecked()); // never toggles itself
    }
}

TEST_F(FlatButtonTest, WithoutAnImageShowsNothingAndStillClicks)
{
    EXPECT_TRUE(button->pixmap().isNull());
    // Entering must cope with having no image to draw.
    Hover();
    EXPECT_TRUE(button->pixmap().isNull());
    QSignalSpy clicked(button, &FlatButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ(clicked.count(), 1);
}
