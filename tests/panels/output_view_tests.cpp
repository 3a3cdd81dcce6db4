// The output view's font and zoom, text options and colours, double click
// with "$", wheel, Escape, resize, context menu and clearing.
#include <limits>

#include <QAction>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "output_support.h"
#include "support/EventCounter.h"

using namespace te2test;

namespace {

// Font size and zoom --------------------------------------------------------

struct ZoomCase {
    const char* name;
    int fontSize;
    int zoom;
    int shownSize;
    // The zoom stored after the update: the size shown less the font size, so that zoom beyond the
    // limits is not kept.
    int zoomAfter;
};

class ZoomTest : public OutputTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomTest, TheZoomAddsPointsWithinSixToTwentyFour)
{
    const ZoomCase& c = GetParam();
    // This family has to be installed where the tests run, since a missing one is replaced by the
    // system's fixed font and the family check below would fail.
    Settings.outputFont.setFamily(QStringLiteral("DejaVu Sans Mono"));
    Settings.outputFont.setPointSize(c.fontSize);
    Settings.outputZoom = c.zoom;
    // The view stays hidden; UpdateFont needs no window on the screen.
    auto view = MakeView(false);
    view->UpdateFont();
    EXPECT_EQ(view->font().pointSize(), c.shownSize);
    EXPECT_EQ(Settings.outputZoom, c.zoomAfter);
    EXPECT_EQ(view->font().family(), Settings.outputFont.family());
}

// The size shown is fontSize + zoom held within 6 and 24, and the zoom is cut to match: 9 + 30 =
// 39 shows as 24 and leaves 24 - 9 = 15, while 9 - 10 = -1 shows as 6 and leaves -3. With the
// largest int the plain sum would overflow, so the limits have to apply without forming it in an
// int.
INSTANTIATE_TEST_SUITE_P(Sizes, ZoomTest,
                         ::testing::Values(ZoomCase{"NoZoom", 9, 0, 9, 0}, ZoomCase{"Up", 9, 3, 12, 3},
                                           ZoomCase{"Down", 9, -2, 7, -2}, ZoomCase{"ThirtyOnNine", 9, 30, 24, 15},
                                           ZoomCase{"BelowSix", 9, -10, 6, -3}, ZoomCase{"ExactlyTop", 20, 4, 24, 4},
                                           ZoomCase{"PastTopFromTwenty", 20, 10, 24, 4},
                                           ZoomCase{"LargestInt", 9, std::numeric_limits<int>::max(), 24, 15},
                                           ZoomCase{"SmallestInt", 9, std::numeric_limits<int>::min(), 6, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A family that is not installed (the default "Consolas" here) shows as the
// system's fixed-width font at the stored size; the setting keeps it.
TEST_F(OutputTest, AMissingFamilyShowsAsTheSystemFixedFont)
{
    // With the family installed there would be nothing to replace, so the test stops here instead
    // of failing further down for an unclear reason.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Consolas")));
    Settings.outputFont = DefaultFont();
    Settings.outputFont.setPointSize(11);
    Settings.outputZoom = 0;
    auto view = MakeView(false);
    view->UpdateFont();
    // QFontInfo gives the family really used, where the system font itself may carry just an
    // alias.
    EXPECT_EQ(view->font().family(), QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
    EXPECT_EQ(view->font().pointSize(), 11);
    EXPECT_EQ(Settings.outputFont.family(), QStringLiteral("Consolas"));
}

TEST_F(OutputTest, TextOptionsFollowWordWrapAndTheDefaultTabSize)
{
    auto view = MakeView();
    // Changed after the view was made, so the new size can reach the document only through
    // UpdateTextOptions.
    Settings.tabsSizeDefault = 6;
    // The order matters: false comes last and leaves the view unwrapped for the sideways scrolling
    // at the end.
    for (const bool wrap : {true, false}) {
        Settings.outputWordWrapEnabled = wrap;
        view->UpdateTextOptions();
        const QTextOption option = view->document()->defaultTextOption();
        EXPECT_EQ(option.wrapMode(), wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        EXPECT_DOUBLE_EQ(option.tabStopDistance(), 6 * view->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    }
    // A tab size far beyond any line stops at the widest tab stop the layout holds.
    Settings.tabsSizeDefault = std::numeric_limits<int>::max();
    view->UpdateTextOptions();
    // The limit is rounded down to a whole number of spaces by the integer division. With a space
    // of 7 pixels, 2147483647 / 64 is 33554431, and the tab stop is 33554431 / 7 * 7 = 33554430.
    const int space = view->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    EXPECT_DOUBLE_EQ(view->document()->defaultTextOption().tabStopDistance(),
                     qreal(std::numeric_limits<int>::max() / 64 / space * space));
    Settings.tabsSizeDefault = 4;
    // Unwrapped, a long line scrolls sideways.
    view->AppendText(QString(500, QLatin1Char('x')), MessageDisplay);
    // The 500 characters without a space are far wider than the 600 pixel view.
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
}

TEST_F(OutputTest, ColoursComeFromTheOutputScheme)
{
    // The scheme is shared by all tests. It is changed just long enough to build the view and
    // restored before the first check, so a failure cannot leak the odd colours into other tests.
    QTextCharFormat plain = GetOutputFormat(QStringLiteral("plainText"));
    const QTextCharFormat savedPlain = plain;
    plain.setForeground(QColor(1, 2, 3));
    plain.setBackground(QColor(4, 5, 6));
    SetOutputFormat(QStringLiteral("plainText"), plain);
    auto view = MakeView();
    SetOutputFormat(QStringLiteral("plainText"), savedPlain);

    const QTextCharFormat selected = GetOutputFormat(QStringLiteral("selectedText"));
    // The viewport has a palette of its own and paints the text, so both are checked. The checks
    // are spread over the active, inactive and disabled groups, which catches colours set for one
    // group alone.
    for (const QPalette& palette : {view->palette(), view->viewport()->palette()}) {
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), QColor(1, 2, 3));
        EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Base), QColor(4, 5, 6));
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::Highlight), selected.background().color());
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::HighlightedText), selected.foreground().color());
    }
}

// Double click and "$" --------------------------------------------------------

struct DollarCase {
    const char* name;
    const char* line;
    int clickAt; // index of the character double-clicked
    bool setting;
    const char* selected;
};

class DollarTest : public OutputTest, public ::testing::WithParamInterface<DollarCase> {};

TEST_P(DollarTest, DoubleClickSelects)
{
    const DollarCase& c = GetParam();
    Settings.outputDoubleClickIncludesDollarSign = c.setting;
    auto view = MakeView();
    view->AppendText(QString::fromUtf8(c.line), MessageDisplay);
    QTextCursor at(view->document());
    at.setPosition(c.clickAt);
    // The cursor rectangles before and after the character give its left and right edges, and the
    // click goes midway between them. This works for any font, but both positions must be on the
    // same line.
    const QRect left = view->cursorRect(at);
    at.setPosition(c.clickAt + 1);
    const QPoint point((left.left() + view->cursorRect(at).left()) / 2, left.center().y());
    // Sent to the viewport, because that is the widget which receives the mouse and whose
    // coordinates cursorRect uses.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(view->textCursor().selectedText(), QString::fromUtf8(c.selected));
}

// The "$" joins the name whether the click is on the name or on the sign itself. A letter or
// underscore before the sign keeps it out, as in "a$foo", which gives "foo". Of the two signs in
// "$$foo" just the nearer one is taken, and a sign without a name stays selected alone.
INSTANTIATE_TEST_SUITE_P(Selections, DollarTest,
                         ::testing::Values(DollarCase{"OnTheName", "print $foo;", 8, true, "$foo"},
                                           DollarCase{"OnTheDollar", "print $foo;", 6, true, "$foo"},
                                           DollarCase{"AtLineStart", "$foo_1 = 2", 2, true, "$foo_1"},
                                           DollarCase{"DollarAtLineStart", "$foo_1 = 2", 0, true, "$foo_1"},
                                           DollarCase{"AfterALetterOnTheName", "a$foo", 3, true, "foo"},
                                           DollarCase{"AfterAnUnderscoreOnTheName", "_$foo", 3, true, "foo"},
                                           DollarCase{"AfterADollarOnTheName", "$$foo", 3, true, "$foo"},
                                           DollarCase{"DollarAloneStays", "cost $ 5", 5, true, "$"},
                                           DollarCase{"NoDollarBefore", "print foo;", 7, true, "foo"},
                                           DollarCase{"SettingOffOnTheName", "print $foo;", 8, false, "foo"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Wheel, Escape, focus, resize -------------------------------------------------

struct WheelCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    int delta;
    bool setting;
    // How often the view must ask for a larger font; one notch of the wheel, a delta of 120, asks
    // once.
    int increases;
    int decreases;
    bool scrolls;
};

class WheelTest : public OutputTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, TheWheel)
{
    const WheelCase& c = GetParam();
    Settings.outputMouseWheelChangesFontSize = c.setting;
    auto view = MakeView();
    for (int i = 0; i < 200; ++i)
        view->AppendText(QStringLiteral("line %1\n").arg(i), MessageDisplay);
    // Appends that follow each other closely are gathered, so without the flush the scroll bar's
    // range could still grow after start is read. The view is then at the end, and a positive
    // delta has room to scroll up.
    view->FlushOutput();
    const int start = view->verticalScrollBar()->value();
    // The view does not have to change its font here: it asks through signals, and the test counts
    // the requests.
    QSignalSpy increases(view.get(), &OutputTextEdit::IncreaseFontSizeRequested);
    QSignalSpy decreases(view.get(), &OutputTextEdit::DecreaseFontSizeRequested);

    const QPointF centre = view->viewport()->rect().center();
    // Built by hand so that the modifiers are part of the event and do not depend on the state of
    // a keyboard. The pixel delta is empty and the turn is given as an angle, as from an ordinary
    // mouse wheel.
    QWheelEvent wheel(centre, view->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, c.delta), Qt::NoButton,
                      c.modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);

    EXPECT_EQ(increases.count(), c.increases);
    EXPECT_EQ(decreases.count(), c.decreases);
    EXPECT_EQ(view->verticalScrollBar()->value() != start, c.scrolls);
}

// Control has to be the sole modifier to zoom, as the Control and Shift case shows. With any
// modifier held the view does not scroll either, even when the setting turns zooming off.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, WheelTest,
    ::testing::Values(WheelCase{"PlainScrolls", Qt::NoModifier, 120, true, 0, 0, true},
                      WheelCase{"ControlUpZoomsIn", Qt::ControlModifier, 120, true, 1, 0, false},
                      WheelCase{"ControlDownZoomsOut", Qt::ControlModifier, -120, true, 0, 1, false},
                      WheelCase{"ControlWithSettingOffDoesNothing", Qt::ControlModifier, 120, false, 0, 0, false},
                      WheelCase{"ShiftIsIgnored", Qt::ShiftModifier, 120, true, 0, 0, false},
                      WheelCase{"AltIsIgnored", Qt::AltModifier, 120, true, 0, 0, false},
                      WheelCase{"ControlShiftIsIgnored", Qt::ControlModifier | Qt::ShiftModifier, 120, true, 0, 0,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputTest, EscapeClosesTheFindBarAndDropsTheSelection)
{
    auto view = MakeView();
    view->AppendText(QStringLiteral("some output\n"), MessageDisplay);
    // The bar is a child of the view and exists from the start, so it can be found before anyone
    // has opened it.
    auto* findBar = view->findChild<FindReplaceWidget*>();
    ASSERT_NE(findBar, nullptr);
    EXPECT_TRUE(findBar->isHidden()); // created hidden
    findBar->show();
    view->selectAll();
    // The spy is made before the key press because it records just what is emitted during its
    // life.
    QSignalSpy closed(findBar, &FindReplaceWidget::Closed);

    // A single Escape has to do both things, close the bar and drop the selection.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(findBar->isHidden());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(view->textCursor().hasSelection());

    // Other keys still work: Ctrl+A selects everything.
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(view->textCursor().hasSelection());
}

TEST_F(OutputTest, FocusIsReported)
{
    auto view = MakeView();
    QSignalSpy focus(view.get(), &OutputTextEdit::ReceivedFocus);
    QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
    // Sent directly, so the result does not depend on whether the window system gives the test
    // window the focus. Any focus the view got when shown came before the spy and is not counted.
    QCoreApplication::sendEvent(view.get(), &event);
    EXPECT_EQ(focus.count(), 1);
}

TEST_F(OutputTest, ResizingKeepsAViewAtTheEndAtTheEndAndPlacesTheFindBarTopRight)
{
    auto view = MakeView();
    for (int i = 0; i < 200; ++i)
        view->AppendText(QStringLiteral("line %1\n").arg(i), MessageDisplay);
    view->FlushOutput();
    // Halving the height from 300 to 150 raises the scroll bar's maximum, so a view that kept its
    // old value would no longer be at the end.
    view->resize(700, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());

    auto* findBar = view->findChild<FindReplaceWidget*>();
    // The bar's right edge is 20 pixels to the left of the vertical scroll bar. QRect::right() is
    // the last pixel inside the rectangle, hence the + 1 below.
    const int right = view->width() - view->verticalScrollBar()->width() - 20;
    EXPECT_EQ(findBar->geometry().top(), 0);
    EXPECT_EQ(findBar->geometry().right() + 1, right);

    // A view scrolled away from the end stays where the user put it.
    view->moveCursor(QTextCursor::Start);
    view->verticalScrollBar()->setValue(10);
    view->resize(650, 180);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->verticalScrollBar()->value(), 10);
}

// Context menu and clearing ----------------------------------------------------

QAction* Entry(QMenu& menu, const char* text)
{
    // Compares the exact text and returns the first match; the menu keeps ownership of the action.
    for (QAction* action : menu.actions()) {
        if (action->text() == QLatin1String(text))
            return action;
    }
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // with the name of the entry.
    ADD_FAILURE() << "no entry " << text;
    return nullptr;
}

TEST_F(OutputTest, TheContextMenuCopiesSelectsAllAndClearsWithTheBindingsShortcuts)
{
    auto view = MakeView();
    view->AppendText(QStringLiteral("alpha\nbeta\n"), MessageDisplay);
    // The menu is built but never opened, since an open menu would wait for input; its entries are
    // triggered directly instead.
    std::unique_ptr<QMenu> menu = view->CreateContextMenu();
    std::vector<std::string> entries;
    for (QAction* action : menu->actions())
        entries.push_back(action->isSeparator() ? "---" : action->text().toStdString());
    // Comparing the full list fixes the order and the separators as well as the texts.
    EXPECT_EQ(entries, (std::vector<std::string>{"Copy", "---", "Select All", "---", "Clear Output"}));
    EXPECT_EQ(Entry(*menu, "Copy")->shortcut(), bindings.GetShortcut(KeyBindingId::copy));
    EXPECT_EQ(Entry(*menu, "Select All")->shortcut(), QKeySequence(QKeySequence::SelectAll));
    EXPECT_EQ(Entry(*menu, "Clear Output")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+1")));

    // The three triggers build on each other: Copy needs the selection made here, and Clear Output
    // comes last because it removes the text.
    Entry(*menu, "Select All")->trigger();
    // selectedText() returns a paragraph separator, U+2029, for each line break, while the
    // clipboard below must hold ordinary line feeds.
    EXPECT_EQ(view->textCursor().selectedText(), QStringLiteral("alpha\u2029beta\u2029"));
    Entry(*menu, "Copy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("alpha\nbeta\n"));
    Entry(*menu, "Clear Output")->trigger();
    EXPECT_TRUE(view->toPlainText().isEmpty());
}

TEST_F(OutputTest, ClearingKeepsMayasHistoryUnlessForcedAndKeepsTheCap)
{
    for (const bool forced : {false, true}) {
        // Adds the value of forced to any failure message, which otherwise would not tell the two
        // passes apart.
        SCOPED_TRACE(forced);
        Settings.outputForceClearHistory = forced;
        auto view = MakeView();
        // The cap belongs to the document, so clearing must leave both the document's limit and
        // its number unchanged.
        view->document()->setMaximumBlockCount(100);
        view->AppendText(QStringLiteral("text\n"), MessageDisplay);
        // Drops the calls recorded while the view was made and filled, and those of the pass
        // before, so the search below sees what ClearAll ran.
        te2host::ClearRecordedCalls();
        view->ClearAll();
        EXPECT_TRUE(view->toPlainText().isEmpty());
        EXPECT_EQ(view->document()->maximumBlockCount(), 100);
        bool cleared = false;
        for (const std::string& code : te2host::RecordedCode(te2host::Language::Mel))
            cleared |= code == "mwClearExistingHistory()";
        EXPECT_EQ(cleared, forced);
    }
}

TEST_F(OutputTest, TextsWaitingWhileHiddenAreClearedToo)
{
    auto view = MakeView(false);
    // The view is not shown yet, so this text waits outside the document. Had ClearAll emptied the
    // document alone, the text would turn up once Show lets it in.
    view->AppendText(QStringLiteral("waiting\n"), MessageDisplay);
    view->ClearAll();
    Show(*view);
    EXPECT_TRUE(view->toPlainText().isEmpty());
}

TEST_F(OutputTest, AStreamRepaintsAtOnceAtMostEveryQuarterSecond)
{
    auto view = MakeView();
    // Lets the paints from showing the view finish before the counter is installed.
    QCoreApplication::processEvents();
    // Counts paints that happen inside AppendText, before the event loop runs.
    EventCounter counter(view->viewport(), QEvent::Paint);
    // Time is what this is about: past the quarter second, the next append
    // paints before it returns; the one right after it does not.
    QTest::qWait(300);
    // qWait runs the event loop, which may paint, so the count starts again after it.
    counter.count = 0;
    view->AppendText(QStringLiteral("first\n"), MessageDisplay);
    EXPECT_GE(counter.count, 1);
    // Leaves out the paint of the first append, so that the zero below speaks for the second
    // append alone, which falls within the same quarter second.
    counter.count = 0;
    view->AppendText(QStringLiteral("second\n"), MessageDisplay);
    EXPECT_EQ(counter.count, 0);
}

} // namespace
