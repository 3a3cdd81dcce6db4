// The tab strip's list and current tab, its metrics, the glyphs it paints
// (read back from its pixels), the pointer, the drag payload and tooltips.
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

#include "config/SharedState.h"
#include "mainwindow/widgets/CustomTabBarSupport.h"
#include "support/EventCounter.h"

namespace {

// Both colours are opaque and differ in every channel, so one pixel read back shows whether it
// belongs to the current tab or to the bare strip.
const QColor Ground(38, 38, 38);
const QColor CurrentFill(30, 60, 90);

using TabStripTest = ShownTabStripTest;

// Takes the first argument of each recorded emission, in the order they came, so that one
// comparison checks number, order and values together. The spied signal must carry at least one
// argument, as at(0) requires an element to be there.
QList<int> IntArguments(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& arguments : spy)
        values << arguments.at(0).toInt();
    return values;
}

// ---- the list and the current tab ----

enum class Op { Insert, Remove };

// One row: a strip with that many tabs and that current tab, one operation on it, and the state it
// must leave behind.
struct ListCase {
    const char* name;
    int tabs;
    int current; // made current before the operation
    Op op;
    // Handed to the operation unchanged, also when it lies outside the strip.
    int index;
    int expectedCurrent;
    int expectedCount;
    // Holds one entry per emission, so an empty list demands silence even where the tab count
    // changes.
    QList<int> expectedSignals; // CurrentChanged arguments
    // The place the new tab really got, not the one asked for: index 99 on three tabs returns 3.
    // The Remove rows leave it 0 and it is not read for them.
    int expectedReturn; // of InsertTab
};

// An insertion at or before the current tab pushes that tab one place to the right. With three
// tabs and tab 1 current, index 0 and index 1 both end with current 2 and one CurrentChanged(2),
// while index 2 leaves 1 and is silent. Losing the only tab gives -1 without a signal, and so does
// filling an empty strip, where the current index becomes 0.
const ListCase ListCases[] = {
    {"first tab into an empty strip", 0, -1, Op::Insert, 0, 0, 1, {}, 0},
    {"before the current tab", 3, 1, Op::Insert, 0, 2, 4, {2}, 0},
    {"at the current tab", 3, 1, Op::Insert, 1, 2, 4, {2}, 1},
    {"after the current tab", 3, 1, Op::Insert, 2, 1, 4, {}, 2},
    {"index past the end appends", 3, 1, Op::Insert, 99, 1, 4, {}, 3},
    {"negative index appends", 3, 2, Op::Insert, -1, 2, 4, {}, 3},
    {"current last tab removed", 3, 2, Op::Remove, 2, 1, 2, {1}, 0},
    {"tab before the current one removed", 4, 2, Op::Remove, 0, 2, 3, {}, 0},
    {"tab after the current one removed", 4, 1, Op::Remove, 3, 1, 3, {}, 0},
    {"only tab removed", 1, 0, Op::Remove, 0, -1, 0, {}, 0},
    {"index past the end removes nothing", 2, 1, Op::Remove, 5, 1, 2, {}, 0},
    {"negative index removes nothing", 2, 1, Op::Remove, -1, 1, 2, {}, 0},
};

// The rows share one strip, so each one rebuilds it before its operation, and the trace names the
// row that failed.
TEST_F(TabStripTest, InsertAndRemoveKeepTheCurrentTab)
{
    for (const ListCase& c : ListCases) {
        SCOPED_TRACE(c.name);
        // Tabs left by the row before would shift the indices and counts of this one.
        while (bar->Count() > 0)
            bar->RemoveTab(0);
        AddTabs(c.tabs);
        // A row with -1 keeps the current tab that AddTabs left, which for no tabs is none.
        if (c.current >= 0)
            bar->SetCurrentIndex(c.current, false);
        // Created after the preparation, which changes the current tab itself, so that the spy
        // holds the signals of the one operation.
        QSignalSpy changed(bar, &CustomTabBar::CurrentChanged);
        if (c.op == Op::Insert)
            EXPECT_EQ(bar->InsertTab(c.index, QStringLiteral("new")), c.expectedReturn);
        else
            bar->RemoveTab(c.index);
        EXPECT_EQ(bar->CurrentIndex(), c.expectedCurrent);
        EXPECT_EQ(bar->Count(), c.expectedCount);
        EXPECT_EQ(IntArguments(changed), c.expectedSignals);
        // Reading the text back at the expected index shows that the new tab sits where InsertTab
        // said it would, and not merely that the number was right.
        if (c.op == Op::Insert)
            EXPECT_EQ(bar->TabText(c.expectedReturn), QStringLiteral("new"));
    }
}

// Removing the last tab leaves -1 as the current index. The next insertion has to turn that into
// 0, or the strip would hold a tab with none of them current.
TEST_F(TabStripTest, AStripEmptiedAndFilledAgainHasAValidCurrentTab)
{
    AddTabs(1);
    bar->RemoveTab(0);
    // Starts after the removal, so both counts below speak of the insertions alone.
    QSignalSpy changed(bar, &CustomTabBar::CurrentChanged);
    bar->InsertTab(0, QStringLiteral("again"));
    EXPECT_EQ(bar->CurrentIndex(), 0);
    EXPECT_EQ(changed.count(), 0);
    // Index -1 appends, so this tab lands at 1, behind the current one, and the current index
    // stays 0.
    bar->InsertTab(-1, QStringLiteral("second"));
    EXPECT_EQ(bar->CurrentIndex(), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TabStripTest, SetCurrentIndexSignalsOnlyARealChange)
{
    AddTabs(3);
    QSignalSpy changed(bar, &CustomTabBar::CurrentChanged);
    // After AddTabs tab 0 is current, so 0 is a repeat. 3 is one past the last of three tabs, and
    // -1 and 17 lie outside as well. None of the four may signal or move the current tab.
    for (int index : {0, 3, -1, 17})
        bar->SetCurrentIndex(index, true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(bar->CurrentIndex(), 0);
    // A real change signals with either value of the second argument: first to 2, then to 1.
    bar->SetCurrentIndex(2, true);
    bar->SetCurrentIndex(1, false);
    EXPECT_EQ(IntArguments(changed), QList<int>({2, 1}));
}

TEST_F(TabStripTest, PerTabSettersIgnoreIndicesOutOfRange)
{
    AddTabs(2);
    // The two indices that border the valid range 0 to 1, where an off-by-one check would let a
    // write through.
    for (int index : {-1, 2}) {
        bar->SetTabText(index, QStringLiteral("x"));
        bar->SetTabToolTip(index, QStringLiteral("x"));
        bar->SetTabData(index, 5);
        bar->SetTabLanguage(index, 2);
        bar->SetTabModified(index, true);
        // Reading out of range is allowed too and yields empty values: an empty text, an invalid
        // QVariant and a null rectangle.
        EXPECT_TRUE(bar->TabText(index).isEmpty());
        EXPECT_FALSE(bar->TabData(index).isValid());
        EXPECT_TRUE(bar->TabRect(index).isNull());
    }
    // A write to tab 1 must stay with tab 1. Tab 0 still has no data and its text is still tab0,
    // which would be x had an ignored index been clamped to the nearest tab.
    bar->SetTabData(1, QStringLiteral("owner"));
    EXPECT_EQ(bar->TabData(1).toString(), QStringLiteral("owner"));
    EXPECT_FALSE(bar->TabData(0).isValid());
    EXPECT_EQ(bar->TabText(0), QStringLiteral("tab0"));
}

TEST_F(TabStripTest, TabsAreLaidOutSideBySideAndHitTested)
{
    AddTabs(3);
    const QFontMetrics metrics(bar->font());
    // Running left edge of the next tab, raised by each tab's width, so a gap or an overlap
    // between tabs shows as a wrong rectangle.
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        const QRect rect = bar->TabRect(i);
        // A tab is as wide as its text plus 50 pixels, and 24 high. A text 30 pixels wide gives a
        // tab of 80, and the next one then starts 80 pixels further right.
        EXPECT_EQ(rect, QRect(x, 0, metrics.horizontalAdvance(bar->TabText(i)) + 50, 24)) << i;
        EXPECT_EQ(bar->TabAt(rect.topLeft()), i);
        // QRect::bottomRight() is the last pixel inside the rectangle, so the two hit tests cover
        // both extreme corners of a tab.
        EXPECT_EQ(bar->TabAt(rect.bottomRight()), i);
        x += rect.width();
    }
    // By now x is the sum of all widths, and the last tab's last pixel is x - 1, so x + 1 is past
    // every tab. In the second check y is 30, below the 24 pixels of the tabs.
    EXPECT_EQ(bar->TabAt(QPoint(x + 1, 5)), -1);
    EXPECT_EQ(bar->TabAt(QPoint(5, 30)), -1);

    // A new text is measured again and moves the tabs after it.
    bar->SetTabText(0, QStringLiteral("a much longer name"));
    EXPECT_EQ(bar->TabRect(0).width(), metrics.horizontalAdvance(QStringLiteral("a much longer name")) + 50);
    // QRect::right() is left plus width minus 1, hence the added 1 for tabs that touch without
    // overlapping.
    EXPECT_EQ(bar->TabRect(1).left(), bar->TabRect(0).right() + 1);
}

TEST_F(TabStripTest, ANewTextRepaintsAtOnceAndTheSameTextNotAtAll)
{
    AddTabs(3);
    // Delivers the paints still queued from filling the strip, which would otherwise be counted as
    // caused by the renaming.
    QApplication::processEvents();
    EventCounter paints(bar, QEvent::Paint);
    bar->SetTabText(1, QStringLiteral("renamed"));
    // Checked before any events are processed, so the paint must have happened inside SetTabText
    // and not merely have been scheduled.
    EXPECT_EQ(paints.count, 1);
    const QRect renamed = bar->TabRect(1);
    bar->SetTabText(1, QStringLiteral("renamed"));
    // Here the queue is emptied first, so that a repaint scheduled for later would be counted as
    // well.
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(bar->TabRect(1), renamed);
}

// ---- metrics at the UI scales ----

struct MetricsCase {
    double scale;
    // Pixels at that scale. The icon is placed from the tab's left and top edge, the glyph from
    // its right edge, hence the negative offset. extraWidth is what a tab adds to the width of its
    // text.
    int height, icon, glyph, iconLeft, iconTop, glyphOffset, glyphTop, extraWidth;
};

// At 1.0 the glyph covers right() - 16 to right() - 9, eight pixels. At 1.5 it starts at right() -
// 24 and is 12 wide. A scale of 0.0 has to give the same values as 1.0, not a strip without
// height.
const MetricsCase MetricsCases[] = {
    {1.0, 24, 12, 8, 8, 7, -16, 9, 50},
    {1.5, 36, 18, 12, 12, 10, -24, 13, 75}, // 7 and 9 at 1.5 truncate to 10 and 13
    {0.0, 24, 12, 8, 8, 7, -16, 9, 50}, // no scale known
};

TEST_F(TabStripTest, MetricsFollowTheUiScale)
{
    for (const MetricsCase& c : MetricsCases) {
        SCOPED_TRACE(c.scale);
        HostDpiScale = c.scale;
        // Each row builds its own strip after setting the scale, so every metric the strip takes
        // while it is constructed belongs to this row.
        CustomTabBar strip(&window);
        strip.setGeometry(0, 30, StripWidth, strip.height());
        strip.show();
        strip.InsertTab(0, QStringLiteral("script.mel"));
        EXPECT_EQ(strip.height(), c.height);
        const QRect rect = strip.TabRect(0);
        // Measured with the strip's own font, so the check holds whatever font the machine
        // provides.
        EXPECT_EQ(rect.width(),
                  QFontMetrics(strip.font()).horizontalAdvance(QStringLiteral("script.mel")) + c.extraWidth);
        EXPECT_EQ(rect.height(), c.height);
        EXPECT_EQ(strip.IconRect(0), QRect(rect.left() + c.iconLeft, rect.top() + c.iconTop, c.icon, c.icon));
        EXPECT_EQ(strip.CloseRect(0), QRect(rect.right() + c.glyphOffset, rect.top() + c.glyphTop, c.glyph, c.glyph));
        EXPECT_EQ(strip.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        // Without mouse tracking Qt delivers move events only while a button is held, and a tab
        // could not react to mere hovering.
        EXPECT_TRUE(strip.hasMouseTracking());
    }
}

// ---- glyphs, read back from the pixels ----

enum class Role { Current, CurrentOnGlyph, Hovered, HoveredOnGlyph, Other };
// Close and Modified are drawn in the same area, so a tab shows at most one of them. None stands
// for the bare fill.
enum class Glyph { None, Close, Modified };

// One row: what the target tab is, where the pointer rests, two flags, and the glyph that must
// then be found in the pixels.
struct GlyphCase {
    Role role;
    bool modified;
    bool closeButtons;
    Glyph expected;
};

// With close buttons on, a current or hovered tab shows Close, gives way to Modified when it is
// modified, and shows Close again once the pointer is on the glyph. With close buttons off, such a
// tab shows nothing, even if modified. A tab that is neither current nor hovered shows Modified
// whenever it is modified, whatever the button setting.
const GlyphCase GlyphCases[] = {
    {Role::Current, false, true, Glyph::Close},        {Role::Current, true, true, Glyph::Modified},
    {Role::Current, false, false, Glyph::None},        {Role::Current, true, false, Glyph::None},
    {Role::CurrentOnGlyph, false, true, Glyph::Close}, {Role::CurrentOnGlyph, true, true, Glyph::Close},
    {Role::CurrentOnGlyph, true, false, Glyph::None},  {Role::Hovered, false, true, Glyph::Close},
    {Role::Hovered, true, true, Glyph::Modified},      {Role::Hovered, false, false, Glyph::None},
    {Role::Hovered, true, false, Glyph::None},         {Role::HoveredOnGlyph, false, true, Glyph::Close},
    {Role::HoveredOnGlyph, true, true, Glyph::Close},  {Role::HoveredOnGlyph, true, false, Glyph::None},
    {Role::Other, false, true, Glyph::None},           {Role::Other, true, true, Glyph::Modified},
    {Role::Other, false, false, Glyph::None},          {Role::Other, true, false, Glyph::Modified},
};

// The glyph area as it must look: the ground with the glyph drawn on it.
QImage ExpectedGlyphArea(Glyph glyph, const QColor& fill, int edge)
{
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    if (glyph != Glyph::None) {
        const QPixmap pixmap(glyph == Glyph::Close ? QStringLiteral(":/te2_icons/close_white.png")
                                                   : QStringLiteral(":/te2_icons/modified.png"));
        QPainter painter(&image);
        // The picture is fitted into a square of the given edge and drawn from its top left
        // corner, so a picture that is not square would leave part of the fill visible.
        painter.drawPixmap(0, 0, pixmap.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return image;
}

// Gives the largest gap in a single colour channel, not a sum, and leaves alpha out. Ground
// against CurrentFill gives 52, from blue 38 and 90. The loops follow the size of the first image,
// so the second must be at least as large.
int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max(
                {largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
        }
    }
    return largest;
}

TEST_F(TabStripTest, GlyphsFollowCurrentHoverModifiedAndCloseButtons)
{
    // The two glyphs and the empty ground must tell apart, or the table
    // would prove nothing.
    ASSERT_GT(
        LargestDifference(ExpectedGlyphArea(Glyph::Close, Ground, 8), ExpectedGlyphArea(Glyph::Modified, Ground, 8)),
        60);
    bar->SetBackgroundColor(Ground);
    bar->SetCurrentTabColor(CurrentFill);
    AddTabs(3);
    // The middle tab is examined. Tab 0 takes over as current and tab 2 takes the pointer when the
    // role asks for neither on the target.
    const int target = 1;
    for (const GlyphCase& c : GlyphCases) {
        SCOPED_TRACE(::testing::Message() << "role " << static_cast<int>(c.role) << " modified " << c.modified
                                          << " close buttons " << c.closeButtons);
        bar->SetShowCloseButtons(c.closeButtons);
        bar->SetTabModified(target, c.modified);
        const bool current = c.role == Role::Current || c.role == Role::CurrentOnGlyph;
        // Set in both cases, since the row before may have left the target current.
        bar->SetCurrentIndex(current ? target : 0, false);
        // Role::Current and Role::Other keep this position, so the target is looked at without
        // being hovered.
        QPoint pointer = bar->TabRect(2).center(); // over another tab
        if (c.role == Role::Hovered)
            pointer = bar->TabRect(target).topLeft() + QPoint(4, 4);
        // CloseRect gives the area also while close buttons are off, so the rows without buttons
        // place the pointer on the same spot.
        if (c.role == Role::HoveredOnGlyph || c.role == Role::CurrentOnGlyph)
            pointer = bar->CloseRect(target).center();
        QTest::mouseMove(bar, pointer);
        // grab() renders the strip on the spot, after the pointer has moved, so the picture
        // contains the hover state of this row.
        const QImage picture = bar->grab().toImage();
        const QRect area = bar->CloseRect(target);
        const QImage drawn = picture.copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The glyph is blended with what lies under it, so the expected picture needs the fill of
        // the current tab or the ground, depending on the role.
        const QImage expected = ExpectedGlyphArea(c.expected, current ? CurrentFill : Ground, area.width());
        // A difference of 2 leaves room for rounding when translucent pixels are blended, far
        // below the 60 by which the two glyphs have been shown to differ.
        EXPECT_LE(LargestDifference(drawn, expected), 2);
    }
}

TEST_F(TabStripTest, PaintsTheCurrentFillUnderlineAndLanguageIcons)
{
    bar->SetBackgroundColor(Ground);
    bar->SetCurrentTabColor(CurrentFill);
    bar->SetShowLanguageIcons(true);
    bar->SetUnderlineCurrentTab(true);
    AddTabs(3);
    // Tab 2 is given no language on purpose: it must fall back to the text icon, while 1 and 2
    // stand for MEL and Python.
    bar->SetTabLanguage(0, 1);
    bar->SetTabLanguage(1, 2);
    QImage picture = bar->grab().toImage();
    // The current tab is filled, the others show the strip's ground.
    EXPECT_EQ(picture.pixelColor(bar->TabRect(0).topLeft() + QPoint(2, 1)), CurrentFill);
    // The point lies two pixels right and one below the corner, clear of the icon, which starts at
    // 8 and 7.
    EXPECT_EQ(picture.pixelColor(bar->TabRect(1).topLeft() + QPoint(2, 1)), Ground);
    // The underline runs under the current tab's text on the last row.
    EXPECT_EQ(picture.pixelColor(bar->TabRect(0).center().x(), 23), QColor(Qt::darkGray));
    // Row 23 is the last of the 24 pixel rows. A tab that is not current shows the plain ground
    // there.
    EXPECT_EQ(picture.pixelColor(bar->TabRect(1).center().x(), 23), Ground);
    // Each tab shows its own language's icon.
    for (int i = 0; i < 3; ++i) {
        const QRect area = bar->IconRect(i);
        const char* name = i == 0 ? "mel.png" : i == 1 ? "python.png" : "text.png";
        const QPixmap icon = QPixmap(QStringLiteral(":/te2_icons/") + QLatin1String(name))
                                 .scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The expected icon is composed on the tab's own background, since its transparent parts
        // let the fill show through.
        QImage expected(12, 12, QImage::Format_ARGB32_Premultiplied);
        expected.fill(i == 0 ? CurrentFill : Ground);
        // The painter is a temporary that ends with the statement, so the drawing is finished
        // before the image is read.
        QPainter(&expected).drawPixmap(0, 0, icon);
        EXPECT_LE(LargestDifference(picture.copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied), expected),
                  2)
            << name;
    }
    // Icons off: the icon area is bare.
    bar->SetShowLanguageIcons(false);
    picture = bar->grab().toImage();
    const QImage bare = picture.copy(bar->IconRect(1)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Nothing is blended in a bare area, so here the pixels have to match exactly.
    EXPECT_EQ(LargestDifference(bare, ExpectedGlyphArea(Glyph::None, Ground, 12)), 0);
}

// ---- the pointer ----

TEST_F(TabStripTest, PressOnAGlyphOnlyAsksToClose)
{
    // Tab 0 is current, so had the click on tab 2 selected it, both the signal and the index would
    // tell.
    AddTabs(3);
    QSignalSpy activated(bar, &CustomTabBar::Activated);
    QSignalSpy changed(bar, &CustomTabBar::CurrentChanged);
    QSignalSpy close(bar, &CustomTabBar::CloseTabRequested);

    bar->SetShowCloseButtons(true);
    // The glyph takes the whole press: it asks for tab 2 to be closed, without Activated and
    // without a change of the current tab. The strip does not remove the tab itself.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->CloseRect(2).center());
    EXPECT_EQ(IntArguments(close), QList<int>({2}));
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(bar->CurrentIndex(), 0);

    // Without close buttons the same spot selects the tab.
    bar->SetShowCloseButtons(false);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->CloseRect(2).center());
    // The spies are not cleared in between, so 1 is still the request from the first click and no
    // second one was added.
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(IntArguments(changed), QList<int>({2}));
    EXPECT_EQ(bar->CurrentIndex(), 2);
}

TEST_F(TabStripTest, PressActivatesAndSelects)
{
    AddTabs(3);
    QSignalSpy activated(bar, &CustomTabBar::Activated);
    QSignalSpy changed(bar, &CustomTabBar::CurrentChanged);
    // Activated answers every left press, on the current tab and on empty strip alike.
    // CurrentChanged needs a tab that was not current yet, so these two clicks give two of the
    // former and none of the latter.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->TabRect(0).center()); // already current
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(StripWidth - 5, 10)); // no tab there
    EXPECT_EQ(activated.count(), 2);
    EXPECT_EQ(changed.count(), 0);
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->TabRect(1).center()); // not the left button
    QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->TabRect(1).center());
    // Still 2 after the right and the middle click: these buttons neither activate nor select,
    // though they hit a tab that is not current.
    EXPECT_EQ(activated.count(), 2);
    EXPECT_EQ(bar->CurrentIndex(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->TabRect(1).center());
    EXPECT_EQ(activated.count(), 3);
    EXPECT_EQ(IntArguments(changed), QList<int>({1}));
}

// One press and move: how far the pointer goes, whether the strip takes part in drag and drop, and
// how many drags must result.
struct ArmingCase {
    const char* name;
    bool dragDrop;
    int distance; // from the press, relative to the start-drag distance
    int expectedDrags;
};

// With a start-drag distance of 10 the rows move 9, 10, 30 and 30 pixels. The second row shows
// that reaching the distance is enough, and the last that distance does not matter on a strip with
// drops switched off.
const ArmingCase ArmingCases[] = {
    {"short of the start-drag distance", true, -1, 0},
    {"at the start-drag distance", true, 0, 1},
    {"well past it", true, 20, 1},
    {"locked strip", false, 20, 0},
};

TEST_F(TabStripTest, PressAndMoveStartOneDragWithTheTabsPayload)
{
    AddTabs(3);
    // The id becomes the first byte of the payload and the index of the dragged tab the second, so
    // dragging tab 1 has to give 2 and 1.
    bar->SetId(2);
    bar->SetMimeFormat(MoveCodeEditorMimeType);
    // Ten pixels left of the centre is still inside the tab, which is over 50 wide, and keeps the
    // press away from the glyph near the right edge.
    const QPoint press = bar->TabRect(1).center() - QPoint(10, 0);
    for (const ArmingCase& c : ArmingCases) {
        SCOPED_TRACE(c.name);
        // The strip records its drags in this list, which has to start empty for every row.
        bar->drags.clear();
        // The same switch governs both directions: a strip that accepts no drops starts no drags
        // either.
        bar->SetAcceptDrops(c.dragDrop);
        EXPECT_EQ(bar->acceptDrops(), c.dragDrop);
        QTest::mousePress(bar, Qt::LeftButton, {}, press);
        const int distance = QApplication::startDragDistance() + c.distance;
        // Split between the axes: the distance counts as |dx| + |dy|.
        QTest::mouseMove(bar, press + QPoint(distance - distance / 2, distance / 2));
        // The button is still down and the pointer well past the distance, so a strip that did not
        // disarm after the first drag would start a second.
        if (c.expectedDrags)
            QTest::mouseMove(bar, press + QPoint(distance + 5, 0)); // one press, one drag
        // Ends the gesture, so that the next row starts from a fresh press.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, press);
        ASSERT_EQ(bar->drags.size(), c.expectedDrags);
        if (c.expectedDrags) {
            EXPECT_EQ(bar->drags.first().formats, QStringList({MoveCodeEditorMimeType}));
            EXPECT_EQ(bar->drags.first().bytes, QByteArray("\x02\x01", 2));
        }
    }
}

TEST_F(TabStripTest, TabsAStripCannotCarryStartNoDrag)
{
    // Tab 300 would travel as 44 and move tab 44.
    for (int i = 0; i < 301; ++i)
        bar->InsertTab(-1, QString::number(i));
    bar->SetAcceptDrops(true);
    // Makes one tab current, presses in its middle and drags it, then returns a copy of the drags
    // recorded for that gesture.
    const auto dragFrom = [this](int index) {
        bar->drags.clear();
        // The strip holds 301 tabs of over 50 pixels each, so a far tab has to come into view
        // before it can be pressed. The check on the press point fails if it did not.
        bar->SetCurrentIndex(index, true);
        const QPoint press = bar->TabRect(index).center();
        EXPECT_TRUE(bar->rect().contains(press)) << index;
        QTest::mousePress(bar, Qt::LeftButton, {}, press);
        // Moving straight down by ten keeps the pointer inside the 24 pixel high tab, so no
        // neighbour is involved.
        QTest::mouseMove(bar, press + QPoint(0, 10));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, press);
        return bar->drags;
    };
    EXPECT_TRUE(dragFrom(300).isEmpty());
    // 128 is the first index that a signed byte cannot hold. 127, dragged below, is the last that
    // it can.
    EXPECT_TRUE(dragFrom(128).isEmpty());
    const auto drags = dragFrom(127);
    ASSERT_EQ(drags.size(), 1);
    EXPECT_EQ(drags.first().formats, QStringList({UnknownTabMimeType})); // format never set
    EXPECT_EQ(drags.first().bytes, QByteArray("\xff\x7f", 2)); // owner id -1, tab 127
    // The id has to fit as well: tab 3 alone would travel, but not with an owner id of 128.
    bar->SetId(128);
    EXPECT_TRUE(dragFrom(3).isEmpty());
}

// An id and an index with the two bytes they must become, or null where one of them does not fit.
struct PayloadCase {
    int id;
    int index;
    const char* bytes; // null: no payload
};

// Both ends of the signed byte are covered: 127 and -128 travel, 128 and -129 do not. One value
// out of range is enough to give no payload.
const PayloadCase PayloadCases[] = {
    {1, 5, "\x01\x05"}, {-1, 0, "\xff\x00"}, {127, 127, "\x7f\x7f"}, {-128, 3, "\x80\x03"},
    {0, 128, nullptr},  {128, 0, nullptr},   {0, 300, nullptr},      {-129, 0, nullptr},
};

TEST(TabStripPayload, TwoSignedBytesWrittenAndRead)
{
    const QString format = MoveCodeEditorMimeType;
    for (const PayloadCase& c : PayloadCases) {
        SCOPED_TRACE(::testing::Message() << c.id << " " << c.index);
        // CreateDragPayload hands over an object that the caller must delete, or null when the id
        // or the index does not fit into a byte.
        std::unique_ptr<QMimeData> data(CustomTabBar::CreateDragPayload(format, c.id, c.index));
        // Stops the test on a mismatch, so that beyond this point a payload and the expected bytes
        // are either both there or both missing.
        ASSERT_EQ(data != nullptr, c.bytes != nullptr);
        if (!data)
            continue;
        EXPECT_EQ(data->formats(), QStringList({format}));
        // The length is stated because a payload may contain a zero byte: without it, FF 00 would
        // end after the first byte.
        EXPECT_EQ(data->data(format), QByteArray(c.bytes, 2));
        // 99 occurs in no row, so a value that ReadDragPayload failed to write is noticed.
        int id = 99;
        int index = 99;
        ASSERT_TRUE(CustomTabBar::ReadDragPayload(data.get(), format, id, index));
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(index, c.index);
    }
}

TEST(TabStripPayload, OnlyTwoBytesInTheFormatAreRead)
{
    int id = 7;
    int index = 7;
    QMimeData data;
    // Empty, one byte and three bytes: lengths on both sides of two are refused rather than padded
    // or cut.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x01", 1), QByteArray("\x01\x02\x03", 3)}) {
        data.setData(MoveCodeEditorMimeType, bytes);
        EXPECT_FALSE(CustomTabBar::ReadDragPayload(&data, MoveCodeEditorMimeType, id, index)) << bytes.size();
    }
    data.setData(MoveCodeEditorMimeType, QByteArray("\x01\x02", 2));
    // The bytes are valid now but are stored under another format, so the format asked for
    // decides. Null data is refused in the same way.
    EXPECT_FALSE(CustomTabBar::ReadDragPayload(&data, UnknownTabMimeType, id, index));
    EXPECT_FALSE(CustomTabBar::ReadDragPayload(nullptr, UnknownTabMimeType, id, index));
    // Still the starting values: a refused payload leaves the caller's variables untouched.
    EXPECT_EQ(id, 7);
    EXPECT_EQ(index, 7);
}

// ---- tooltips ----

TEST_F(TabStripTest, TooltipsShowTheirTextAsPlainText)
{
    AddTabs(3);
    // Tags and an ampersand in a path are ordinary characters to the user. Taken as rich text, the
    // tags would vanish from the tooltip and the words turn bold or italic.
    const QString path = QStringLiteral("C:/scripts/<b>bold</b> & <i>co</i>/tool.mel");
    bar->SetTabToolTip(0, path);
    bar->SetTabToolTip(1, QStringLiteral("D:/plain path/with spaces.py"));
    // Sends the help request straight to the strip instead of waiting for the pointer to rest, and
    // returns whether the strip accepted it.
    const auto helpAt = [this](const QPoint& pos) {
        QHelpEvent help(QEvent::ToolTip, pos, bar->mapToGlobal(pos));
        const bool handled = QApplication::sendEvent(bar, &help);
        EXPECT_TRUE(handled);
        return help.isAccepted();
    };
    for (int i : {0, 1}) {
        EXPECT_TRUE(helpAt(bar->TabRect(i).center()));
        ASSERT_TRUE(QToolTip::isVisible()) << i;
        // Parses the tooltip as rich text and takes the plain text back out, which is what a user
        // would read. An unescaped tag would be missing from it.
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        // No-break spaces count as ordinary ones, so a tooltip may use them to keep a path
        // together.
        EXPECT_EQ(shown.toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')),
                  i == 0 ? path : QStringLiteral("D:/plain path/with spaces.py"));
    }
    // Away from the tabs the tooltip goes and the event is left unaccepted;
    // a tab without a tooltip shows no empty bubble.
    const auto hidden = [] { return QTest::qWaitFor([] { return !QToolTip::isVisible(); }); };
    EXPECT_FALSE(helpAt(QPoint(StripWidth - 3, 10)));
    EXPECT_TRUE(hidden());
    // Brings a tooltip back first. Without it the last check would pass even if tab 2 did nothing.
    helpAt(bar->TabRect(0).center());
    ASSERT_TRUE(QToolTip::isVisible());
    // Over a tab the event is accepted even when that tab has no text to show.
    EXPECT_TRUE(helpAt(bar->TabRect(2).center()));
    EXPECT_TRUE(hidden());
}

} // namespace
