// The find and replace bar in a shown host window on the offscreen platform:
// its children, the signals that real keys and clicks give, the widths it
// narrows through, the match counter and the two modes.
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "config/KeyBindings.h"
#include "config/SharedState.h"
#include "mainwindow/widgets/FindReplaceWidget.h"
#include "mainwindow/widgets/FlatButton.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace {

// Every signal of the bar, one spy each, read back as short records in the
// order of the signals' declaration.
class SignalLog {
public:
    // Each spy connects on construction, so the log holds what the bar emits from this moment on.
    explicit SignalLog(FindReplaceWidget* bar)
        : searchChanged(bar, &FindReplaceWidget::SearchChanged),
          replaceRequested(bar, &FindReplaceWidget::ReplaceRequested),
          replaceAllRequested(bar, &FindReplaceWidget::ReplaceAllRequested),
          findNextRequested(bar, &FindReplaceWidget::FindNextRequested),
          findPreviousRequested(bar, &FindReplaceWidget::FindPreviousRequested),
          showRequested(bar, &FindReplaceWidget::ShowRequested),
          closed(bar, &FindReplaceWidget::Closed)
    {}

    // "Search <pattern>[/i] sel=<0|1> next=<0|1> upd=<0|1>", "Replace <text>", ...
    QStringList Take()
    {
        // Records are grouped by signal, not by time: a Closed emitted before a search would still
        // be listed after it. Reading also empties the log, so each call reports what happened
        // since the last one.
        QStringList records;
        for (const QList<QVariant>& args : searchChanged) {
            const auto regex = args.at(0).value<QRegularExpression>();
            const bool caseless = regex.patternOptions() & QRegularExpression::CaseInsensitiveOption;
            records << QStringLiteral("Search %1%2 sel=%3 next=%4 upd=%5")
                           .arg(regex.pattern(), caseless ? QStringLiteral("/i") : QString())
                           .arg(args.at(1).toInt())
                           .arg(args.at(2).toInt())
                           .arg(args.at(3).toInt());
        }
        for (const QList<QVariant>& args : replaceRequested)
            records << QStringLiteral("Replace ") + args.at(0).toString();
        for (const QList<QVariant>& args : replaceAllRequested)
            records << QStringLiteral("ReplaceAll ") + args.at(0).toString();
        // The list constructor repeats the word once per emission, so signals without arguments
        // still show how often they came.
        records += QStringList(findNextRequested.size(), QStringLiteral("Next"));
        records += QStringList(findPreviousRequested.size(), QStringLiteral("Previous"));
        for (const QList<QVariant>& args : showRequested)
            records << QStringLiteral("Show %1").arg(args.at(0).toInt());
        records += QStringList(closed.size(), QStringLiteral("Closed"));
        // Emptied after the reading, or the next call would report these emissions again.
        for (QSignalSpy* spy : {&searchChanged, &replaceRequested, &replaceAllRequested, &findNextRequested,
                                &findPreviousRequested, &showRequested, &closed})
            spy->clear();
        return records;
    }

    QSignalSpy searchChanged;
    QSignalSpy replaceRequested;
    QSignalSpy replaceAllRequested;
    QSignalSpy findNextRequested;
    QSignalSpy findPreviousRequested;
    QSignalSpy showRequested;
    QSignalSpy closed;
};

// A shown host window with the bar as its child, shown by the host as the
// editor group and the output view do.
class FindBarFixture : public ::testing::Test {
protected:
    // The icons come from the embedded resources, which have to be registered before a bar is
    // built.
    void SetUp() override { RegisterEmbeddedResources(); }
    void TearDown() override { HostDpiScale = 1.0; }

    // Builds the window, a second focusable field and the bar. It may be called again in one test:
    // replacing the host deletes the previous bar and field with it, as both are its children.
    void Create(FindReplaceMode mode, double scale = 1.0, int hostWidth = 600)
    {
        // Set before any widget exists, so that the bar is built at this scale.
        HostDpiScale = scale;
        host = std::make_unique<QWidget>();
        host->resize(hostWidth, 200);
        // The text the bar searches, where an unconsumed Tab would go.
        editor = new QLineEdit(host.get());
        editor->setGeometry(0, 100, hostWidth, 30);
        bar = new FindReplaceWidget(mode, host.get());
        // Only the code editor's bar may replace, as the tests of the output mode rely on.
        bar->SetReplaceEnabled(mode == FindReplaceModeCodeEditor);
        bar->ResizeToWidth(hostWidth);
        // Created after the bar has been set up, so the log starts without any signal of the
        // preparation.
        log = std::make_unique<SignalLog>(bar);
        QCursor::setPos(3000, 3000); // hovering would change the buttons' pictures
        host->show();
        bar->show();
        QApplication::setActiveWindow(host.get());
        // Keyboard focus needs an active window. Without it the hasFocus() checks and the key
        // tests would fail for reasons of the window system.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    // Finds a child by object name and type. A missing one is reported by name, but null is still
    // returned, so the caller would then crash on use.
    template <typename T>
    T* Child(const char* name)
    {
        auto* child = bar->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    FlatButton* Button(const char* name) { return Child<FlatButton>(name); }
    QLineEdit* FindField() { return Child<QLineEdit>("findLE"); }
    QLineEdit* ReplaceField() { return Child<QLineEdit>("replaceLE"); }
    QLabel* Counter() { return Child<QLabel>("matchCountLabel"); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }

    // Owns the editor field and the bar as their Qt parent, so the two plain pointers are valid as
    // long as the host lives. The log is declared last and therefore destroyed first, before the
    // bar it listens to.
    std::unique_ptr<QWidget> host;
    QLineEdit* editor = nullptr;
    FindReplaceWidget* bar = nullptr;
    std::unique_ptr<SignalLog> log;
};

QImage Picture(const FlatButton* button) { return button->pixmap().toImage(); }

// The icon as an 18-pixel button draws it with that padding.
QImage ExpectedPicture(const QImage& icon, int padding)
{
    // The padding is taken off the edge once, not on each side: padding 6 leaves a picture of 12
    // by 12.
    return QPixmap::fromImage(icon.scaled(18 - padding, 18 - padding, Qt::KeepAspectRatio, Qt::SmoothTransformation))
        .toImage();
}

QImage Icon(const char* name) { return QImage(QStringLiteral(":/te2_icons/") + QLatin1String(name)); }

} // namespace

// Compares each button's picture with one made here from the resource, so a wrong icon and a wrong
// padding both show up.
TEST_F(FindBarFixture, ChildrenIconsPaddingsAndToolTips)
{
    Create(FindReplaceModeCodeEditor);
    struct ButtonCase {
        const char* name;
        const char* icon;
        int padding;
        const char* toolTip;
    };
    const ButtonCase buttons[] = {
        {"matchCaseBtn", "match_case.png", 2, "Match Case"},
        {"matchWordBtn", "match_word.png", 1, "Match Whole Word"},
        {"regExBtn", "regular_expression.png", 6, "Use Regular Expression"},
        {"nextMatchBtn", "next.png", 6, "Next Match"},
        {"findInSelectionBtn", "text.png", 6, "Find in Selection"},
        {"closeBtn", "close_white.png", 10, "Close"},
        {"replaceBtn", "replace.png", 1, "Replace"},
        {"replaceAllBtn", "replace_all.png", 0, "Replace All"},
    };
    for (const ButtonCase& c : buttons) {
        SCOPED_TRACE(c.name);
        FlatButton* button = Button(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(18, 18));
        EXPECT_EQ(button->toolTip(), QLatin1String(c.toolTip));
        // A missing resource gives a null image. Two null pictures would compare equal and hide
        // the fault.
        ASSERT_FALSE(Icon(c.icon).isNull());
        EXPECT_EQ(Picture(button), ExpectedPicture(Icon(c.icon), c.padding));
    }
    // Previous is Next mirrored left to right.
    EXPECT_EQ(Picture(Button("previousMatchBtn")), ExpectedPicture(Icon("next.png").mirrored(true, false), 6));
    // Proves that the arrow is not symmetric, as otherwise mirroring would change nothing and the
    // check before it would be empty.
    EXPECT_NE(Picture(Button("previousMatchBtn")), Picture(Button("nextMatchBtn")));
    EXPECT_EQ(Button("previousMatchBtn")->toolTip(), QStringLiteral("Previous Match"));
    EXPECT_EQ(Button("toggleReplaceBtn")->toolTip(), QStringLiteral("Toggle Replace"));
    EXPECT_TRUE(Button("toggleReplaceBtn")->isEnabled());
    EXPECT_EQ(Picture(Button("toggleReplaceBtn")), ExpectedPicture(Icon("view_collapsed.png"), 0));

    EXPECT_EQ(Counter()->text(), QStringLiteral("No Results"));
    EXPECT_EQ(Counter()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(Counter()->minimumWidth(), 76);
    EXPECT_TRUE(bar->autoFillBackground());

    // One row, then two: the height follows the find field's size hint.
    const int rowHeight = FindField()->sizeHint().height();
    EXPECT_EQ(bar->height(), rowHeight);
    EXPECT_FALSE(ReplaceField()->isVisible());
    bar->ShowReplace(true);
    // Minimum and maximum are both set, so the bar has a fixed height that a layout or the host
    // cannot stretch.
    EXPECT_EQ(bar->minimumHeight(), 2 * rowHeight);
    EXPECT_EQ(bar->maximumHeight(), 2 * rowHeight);
    EXPECT_TRUE(ReplaceField()->isVisible());
    EXPECT_EQ(Picture(Button("toggleReplaceBtn")), ExpectedPicture(Icon("view_expanded.png"), 0));
    // The row below the find row: both fields line up.
    QApplication::processEvents();
    // The layout places the new row when events are processed, so positions read earlier would be
    // stale.
    EXPECT_EQ(ReplaceField()->width(), FindField()->width());
    EXPECT_EQ(ReplaceField()->x(), FindField()->x());
    EXPECT_GE(ReplaceField()->y(), FindField()->geometry().bottom());
}

TEST_F(FindBarFixture, SignalsOfKeysAndClicks)
{
    Create(FindReplaceModeCodeEditor);
    struct Step {
        const char* what;
        // The lambdas use the bar through the fixture when they run, not when the table is built.
        std::function<void()> act;
        QStringList expected;
    };
    // The steps build on each other and cannot be reordered. Typing ab searches twice, once per
    // key. Whole word wraps the text as \b(?:ab)\b, where the group makes the word boundaries
    // apply to the whole text, also around an alternation. The dot stays bare while regular
    // expressions are on and becomes \. as literal text. Replacing gives nothing until the replace
    // row is shown, and nothing again once the bar is hidden.
    const std::vector<Step> steps = {
        {"typing",
         [&] { QTest::keyClicks(FindField(), QStringLiteral("ab")); },
         {"Search a/i sel=0 next=1 upd=0", "Search ab/i sel=0 next=1 upd=0"}},
        {"match case", [&] { Click("matchCaseBtn"); }, {"Search ab sel=0 next=1 upd=0"}},
        {"whole word", [&] { Click("matchWordBtn"); }, {"Search \\b(?:ab)\\b sel=0 next=1 upd=0"}},
        {"match case off", [&] { Click("matchCaseBtn"); }, {"Search \\b(?:ab)\\b/i sel=0 next=1 upd=0"}},
        {"regular expression", [&] { Click("regExBtn"); }, {"Search \\b(?:ab)\\b/i sel=0 next=1 upd=0"}},
        {"typing a dot",
         [&] { QTest::keyClick(FindField(), Qt::Key_Period); },
         {"Search \\b(?:ab.)\\b/i sel=0 next=1 upd=0"}},
        {"literal again", [&] { Click("regExBtn"); }, {"Search \\b(?:ab\\.)\\b/i sel=0 next=1 upd=0"}},
        {"whole word off", [&] { Click("matchWordBtn"); }, {"Search ab\\./i sel=0 next=1 upd=0"}},
        {"find in selection", [&] { Click("findInSelectionBtn"); }, {"Search ab\\./i sel=1 next=1 upd=0"}},
        {"backspace", [&] { QTest::keyClick(FindField(), Qt::Key_Backspace); }, {"Search ab/i sel=1 next=1 upd=0"}},
        {"Return", [&] { QTest::keyClick(FindField(), Qt::Key_Return); }, {"Next"}},
        {"Enter", [&] { QTest::keyClick(FindField(), Qt::Key_Enter); }, {"Next"}},
        {"Shift+Return", [&] { QTest::keyClick(FindField(), Qt::Key_Return, Qt::ShiftModifier); }, {"Previous"}},
        {"next button", [&] { Click("nextMatchBtn"); }, {"Next"}},
        {"previous button", [&] { Click("previousMatchBtn"); }, {"Previous"}},
        {"right click", [&] { QTest::mouseClick(Button("nextMatchBtn"), Qt::RightButton); }, {}},
        {"Replace, row hidden", [&] { bar->Replace(); }, {}},
        {"Replace All, row hidden", [&] { bar->ReplaceAll(); }, {}},
        {"toggle replace", [&] { Click("toggleReplaceBtn"); }, {}},
        {"typing the replacement", [&] { QTest::keyClicks(ReplaceField(), QStringLiteral("xy")); }, {}},
        {"Return in the replace field", [&] { QTest::keyClick(ReplaceField(), Qt::Key_Return); }, {}},
        {"replace button", [&] { Click("replaceBtn"); }, {"Replace xy"}},
        {"replace all button", [&] { Click("replaceAllBtn"); }, {"ReplaceAll xy"}},
        {"Show", [&] { bar->Show(true); }, {"Show 1"}},
        {"Show default", [&] { bar->Show(); }, {"Show 0"}},
        {"Escape", [&] { QTest::keyClick(FindField(), Qt::Key_Escape); }, {"Closed"}},
        {"Replace, bar hidden", [&] { bar->Replace(); }, {}},
        {"Replace All, bar hidden", [&] { bar->ReplaceAll(); }, {}},
        {"shown again: find in selection is off",
         [&] {
             // Showing the bar gives no search by itself, so one is asked for by hand to read the
             // state of its toggles.
             bar->show();
             bar->OnSearchParametersChanged();
         },
         {"Search ab/i sel=0 next=1 upd=0"}},
        {"close button", [&] { Click("closeBtn"); }, {"Closed"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Since Take empties the log, each step is held against its own signals, including the
        // steps that must give none.
        EXPECT_EQ(log->Take(), step.expected);
    }
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(Button("findInSelectionBtn")->IsChecked());
    // The toggles keep their state while the bar is hidden.
    EXPECT_FALSE(Button("matchCaseBtn")->IsChecked());
    // Switched while the bar is hidden, so that showing it again would reveal a reset.
    bar->ToggleMatchCase();
    bar->show();
    EXPECT_TRUE(Button("matchCaseBtn")->IsChecked());
    log->Take();
}

// The calls that an editor or output view makes on the bar, rather than what a user does with it.
TEST_F(FindBarFixture, OperationsOfTheHosts)
{
    Create(FindReplaceModeCodeEditor);
    EXPECT_FALSE(bar->HasFindText());

    bar->SetFindText(QStringLiteral("word"));
    EXPECT_EQ(log->Take(), QStringList{"Search word/i sel=0 next=1 upd=0"});
    EXPECT_TRUE(bar->HasFindText());
    // The same text searches again, although the field does not change.
    bar->SetFindText(QStringLiteral("word"));
    EXPECT_EQ(log->Take(), QStringList{"Search word/i sel=0 next=1 upd=0"});

    // The second argument travels on as next. With false the host searches the selection without
    // jumping to the next match.
    bar->SetFindInSelection(true, false);
    EXPECT_EQ(log->Take(), QStringList{"Search word/i sel=1 next=0 upd=0"});
    EXPECT_TRUE(Button("findInSelectionBtn")->IsChecked());

    // Focusing asks the host to take its selection again while in selection.
    FindField()->deselect();
    bar->FocusFind();
    EXPECT_EQ(log->Take(), QStringList{"Search word/i sel=1 next=0 upd=1"});
    EXPECT_TRUE(FindField()->hasFocus());
    EXPECT_EQ(FindField()->selectedText(), QStringLiteral("word"));

    bar->ShowReplace(true);
    ReplaceField()->setText(QStringLiteral("new"));
    bar->FocusReplace();
    // FocusReplace asks for the selection as well: upd is 1, while next stays 0 so that focusing
    // does not move to another match.
    EXPECT_EQ(log->Take(), QStringList{"Search word/i sel=1 next=0 upd=1"});
    EXPECT_TRUE(ReplaceField()->hasFocus());
    EXPECT_EQ(ReplaceField()->selectedText(), QStringLiteral("new"));

    bar->SetFindInSelection(false, true);
    EXPECT_EQ(log->Take(), QStringList{"Search word/i sel=0 next=1 upd=0"});
    bar->FocusFind();
    // Outside of find in selection there is no selection to take again, so focusing is silent.
    EXPECT_EQ(log->Take(), QStringList{});

    // Close turns find in selection off without a search.
    bar->SetFindInSelection(true, false);
    // Drops the search that switching the option on has caused, leaving the log to Close alone.
    log->Take();
    bar->Close();
    EXPECT_EQ(log->Take(), QStringList{"Closed"});
    EXPECT_FALSE(Button("findInSelectionBtn")->IsChecked());
    EXPECT_TRUE(bar->isHidden());
    // The bar never shows itself; the host does.
    bar->Show(false);
    // Show merely passes the wish on as ShowRequested. A host that ignores the signal keeps the
    // bar hidden.
    EXPECT_EQ(log->Take(), QStringList{"Show 0"});
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(FindBarFixture, ReplaceRowOnlyWhileReplacingIsEnabled)
{
    Create(FindReplaceModeCodeEditor);
    const int rowHeight = FindField()->sizeHint().height();
    Click("toggleReplaceBtn");
    EXPECT_TRUE(ReplaceField()->isVisible());
    Click("toggleReplaceBtn");
    EXPECT_FALSE(ReplaceField()->isVisible());
    EXPECT_EQ(bar->maximumHeight(), rowHeight);
    EXPECT_EQ(Picture(Button("toggleReplaceBtn")), ExpectedPicture(Icon("view_collapsed.png"), 0));

    bar->ShowReplace(true);
    // Disabling while the row is open has to close it, give back its height, and take the toggle's
    // icon away as well as its use.
    bar->SetReplaceEnabled(false);
    EXPECT_FALSE(ReplaceField()->isVisible());
    EXPECT_FALSE(Button("replaceBtn")->isVisible());
    EXPECT_FALSE(Button("toggleReplaceBtn")->isEnabled());
    EXPECT_TRUE(Button("toggleReplaceBtn")->pixmap().isNull());
    EXPECT_EQ(bar->maximumHeight(), rowHeight);
    // Both requests are ignored while replacing is disabled, and they are not remembered either,
    // as the row is still closed after enabling.
    bar->ShowReplace(true);
    bar->ToggleReplace();
    EXPECT_FALSE(ReplaceField()->isVisible());
    EXPECT_EQ(bar->maximumHeight(), rowHeight);

    // Enabled again, the row comes back only when asked for.
    bar->SetReplaceEnabled(true);
    EXPECT_FALSE(ReplaceField()->isVisible());
    EXPECT_EQ(Picture(Button("toggleReplaceBtn")), ExpectedPicture(Icon("view_collapsed.png"), 0));
    bar->ShowReplace(true);
    // Enabling what is already enabled must not close an open row.
    bar->SetReplaceEnabled(true);
    EXPECT_TRUE(ReplaceField()->isVisible());
    EXPECT_EQ(bar->maximumHeight(), 2 * rowHeight);
    // Opening, closing and disabling the row does not touch the search, so the host hears nothing
    // of all this.
    EXPECT_EQ(log->Take(), QStringList{});
}

TEST_F(FindBarFixture, TabMovesBetweenTheFieldsAndNeverLeavesTheBar)
{
    Create(FindReplaceModeCodeEditor);
    bar->FocusFind();
    ASSERT_TRUE(FindField()->hasFocus());
    // Replace row hidden: Tab is swallowed and the focus stays.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QTest::keyClick(FindField(), key);
        EXPECT_TRUE(FindField()->hasFocus());
        // The field below the bar is where Qt's own focus order could take the Tab.
        EXPECT_FALSE(editor->hasFocus());
    }

    bar->ShowReplace(true);
    // With two fields, Tab and Backtab both lead to the other one, so the focus circles in either
    // direction.
    QTest::keyClick(FindField(), Qt::Key_Tab);
    EXPECT_TRUE(ReplaceField()->hasFocus());
    QTest::keyClick(ReplaceField(), Qt::Key_Tab);
    EXPECT_TRUE(FindField()->hasFocus());
    QTest::keyClick(FindField(), Qt::Key_Backtab);
    EXPECT_TRUE(ReplaceField()->hasFocus());
    QTest::keyClick(ReplaceField(), Qt::Key_Backtab);
    EXPECT_TRUE(FindField()->hasFocus());
    // Shift+Tab may arrive as Backtab or as Tab with the Shift modifier, and both forms have to be
    // taken.
    QTest::keyClick(FindField(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(ReplaceField()->hasFocus());
    EXPECT_EQ(log->Take(), QStringList{});
    // Other keys are the field's own.
    QTest::keyClicks(ReplaceField(), QStringLiteral("z"));
    EXPECT_EQ(ReplaceField()->text(), QStringLiteral("z"));

    // Narrower bar, narrower find field: the replace field follows.
    const int wide = FindField()->width();
    // A host of 600 gives the bar its full 400 pixels, one of 400 leaves it 300, so the find field
    // has to give way.
    bar->ResizeToWidth(400);
    QApplication::processEvents();
    EXPECT_LT(FindField()->width(), wide);
    EXPECT_EQ(ReplaceField()->width(), FindField()->width());
}

TEST_F(FindBarFixture, OutputModeHasNoFindInSelectionAndNoReplacing)
{
    // The host is wide enough for every part, so a missing button is due to the mode and not to a
    // lack of room.
    Create(FindReplaceModeOutput, 1.0, 1200);
    FlatButton* inSelection = Button("findInSelectionBtn");
    EXPECT_FALSE(inSelection->isVisible());
    bar->ResizeToWidth(1200);
    EXPECT_FALSE(inSelection->isVisible());
    EXPECT_TRUE(Button("nextMatchBtn")->isVisible());

    // Not connected: its click does nothing, nor do its operations.
    QTest::keyClicks(FindField(), QStringLiteral("x"));
    EXPECT_EQ(log->Take(), QStringList{"Search x/i sel=0 next=1 upd=0"});
    // A hidden button cannot be clicked with the mouse, so its signal is emitted directly to show
    // that nothing listens to it.
    emit inSelection->clicked();
    bar->ToggleFindInSelection();
    bar->SetFindInSelection(true, true);
    EXPECT_FALSE(inSelection->IsChecked());
    bar->FocusFind();
    // Focusing asks for no selection either, which it would do if find in selection had been
    // switched on behind the hidden button.
    EXPECT_EQ(log->Take(), QStringList{});

    // Replacing disabled: the toggle has no icon and the row never shows.
    EXPECT_FALSE(Button("toggleReplaceBtn")->isEnabled());
    EXPECT_TRUE(Button("toggleReplaceBtn")->pixmap().isNull());
    bar->ShowReplace(true);
    bar->ToggleReplace();
    EXPECT_FALSE(ReplaceField()->isVisible());
    // One row, even after two requests to open the second.
    EXPECT_EQ(bar->height(), FindField()->sizeHint().height());
    bar->Replace();
    bar->ReplaceAll();
    EXPECT_EQ(log->Take(), QStringList{});

    QTest::keyClick(FindField(), Qt::Key_Escape);
    EXPECT_EQ(log->Take(), QStringList{"Closed"});
    EXPECT_TRUE(bar->isHidden());
}

namespace {

// A host width, the bar width it leads to, and which groups still fit: counter, navigation buttons
// and search options.
struct WidthCase {
    int host;
    int bar;
    bool counter;
    bool navigation;
    bool options;
};

// The scale a bar is built at, with the rows to run on it.
struct WidthTable {
    double scale;
    std::vector<WidthCase> rows;
};

// At 1.0 the bar is 100 narrower than its host, held between 140 and 400. Host 1000 gives 400,
// host 450 gives 350, host 239 gives 140 instead of 139. Parts go as the bar shrinks: the counter
// below 350, navigation below 280, options below 200. The rows come in pairs on either side of
// each limit, as host 450 keeps the counter and 449 loses it.
const WidthTable WidthTables[] = {
    {1.0,
     {
         {1000, 400, true, true, true},
         {500, 400, true, true, true},
         {499, 399, true, true, true},
         {450, 350, true, true, true},
         {449, 349, false, true, true},
         {380, 280, false, true, true},
         {379, 279, false, false, true},
         {300, 200, false, false, true},
         {299, 199, false, false, false},
         {240, 140, false, false, false},
         {239, 140, false, false, false},
         {0, 140, false, false, false},
     }},
    // Every width times 1.5: margin 150, bar 210 to 600.
    {1.5,
     {
         {1000, 600, true, true, true},
         {750, 600, true, true, true},
         {749, 599, true, true, true},
         {675, 525, true, true, true},
         {674, 524, false, true, true},
         {570, 420, false, true, true},
         {569, 419, false, false, true},
         {450, 300, false, false, true},
         {449, 299, false, false, false},
         {360, 210, false, false, false},
         {100, 210, false, false, false},
     }},
};

} // namespace

TEST_F(FindBarFixture, ResizeToWidthTables)
{
    for (const WidthTable& table : WidthTables) {
        for (FindReplaceMode mode : {FindReplaceModeCodeEditor, FindReplaceModeOutput}) {
            // A new bar for each pair of table and mode, since the button sizes are expected to
            // follow the scale it is built at.
            Create(mode, table.scale);
            SCOPED_TRACE(testing::Message() << "scale " << table.scale << " mode " << int(mode));
            // Scaled sizes are whole pixels: at 1.5 the button is 27 wide and the counter at least
            // 114.
            EXPECT_EQ(Button("closeBtn")->width(), static_cast<int>(18 * table.scale));
            EXPECT_EQ(Counter()->minimumWidth(), static_cast<int>(76 * table.scale));
            bar->ShowReplace(true);
            // Each row is at least as high as its buttons, also when the
            // font does not grow with the scale.
            const int rows = mode == FindReplaceModeCodeEditor ? 2 : 1;
            EXPECT_GE(bar->height(), rows * Button("closeBtn")->height());
            // The taller of field and button decides the height of a row. When the font stays
            // small at 1.5, that is the 27 pixel button.
            EXPECT_EQ(bar->height(), rows * qMax(FindField()->sizeHint().height(), Button("closeBtn")->height()));
            // One bar goes through all rows, so each width also has to undo or extend what the
            // width before it has hidden.
            for (const WidthCase& row : table.rows) {
                SCOPED_TRACE(row.host);
                bar->ResizeToWidth(row.host);
                EXPECT_EQ(bar->width(), row.bar);
                // Minimum and maximum are equal, which pins the width whatever the host's layout
                // wants.
                EXPECT_EQ(bar->minimumWidth(), row.bar);
                EXPECT_EQ(bar->maximumWidth(), row.bar);
                EXPECT_EQ(Counter()->isVisible(), row.counter);
                EXPECT_EQ(Button("previousMatchBtn")->isVisible(), row.navigation);
                EXPECT_EQ(Button("nextMatchBtn")->isVisible(), row.navigation);
                // Find in selection goes together with the navigation buttons, but also needs the
                // code editor mode.
                EXPECT_EQ(Button("findInSelectionBtn")->isVisible(),
                          row.navigation && mode == FindReplaceModeCodeEditor);
                for (const char* name : {"matchCaseBtn", "matchWordBtn", "regExBtn"})
                    EXPECT_EQ(Button(name)->isVisible(), row.options) << name;
                const bool replacing = mode == FindReplaceModeCodeEditor;
                EXPECT_EQ(ReplaceField()->isVisible(), replacing);
                // The replace field stays at every width, while its two buttons leave together
                // with the search options.
                EXPECT_EQ(Button("replaceBtn")->isVisible(), replacing && row.options);
                EXPECT_EQ(Button("replaceAllBtn")->isVisible(), replacing && row.options);
                // A compact bar brings the row back without its buttons.
                bar->ToggleReplace();
                // Closed and opened again, the row returns to its former state. If opening showed
                // all its parts, the buttons would reappear in a bar that has no room for them.
                bar->ToggleReplace();
                EXPECT_EQ(Button("replaceBtn")->isVisible(), replacing && row.options);
                // Present at every width, so that even the narrowest bar can be closed with the
                // mouse.
                EXPECT_TRUE(Button("closeBtn")->isVisible());
            }
        }
    }
}

TEST_F(FindBarFixture, ResizingWhileHiddenKeepsTheReplaceRow)
{
    Create(FindReplaceModeCodeEditor);
    bar->ShowReplace(true);
    bar->hide();
    // While the bar is hidden, isVisible() is false for all its children. A resize that read the
    // row's state from there would take it as closed and leave its buttons hidden when the bar
    // returns.
    bar->ResizeToWidth(600);
    bar->show();
    EXPECT_TRUE(ReplaceField()->isVisible());
    EXPECT_TRUE(Button("replaceBtn")->isVisible());
    EXPECT_TRUE(Button("replaceAllBtn")->isVisible());
}

TEST_F(FindBarFixture, MatchCounterSequence)
{
    Create(FindReplaceModeCodeEditor);
    struct CountStep {
        int current;
        int total;
        const char* shown;
    };
    // The bar remembers the last position. A current of 0 or less means unknown and shows the
    // remembered one, held between 1 and the total: {7, 3} shows 3, and {-1, 4} then keeps 3. A
    // total of 0 shows No Results but does not clear the memory, and even a position given with it
    // is kept, so {12, 0} followed by {0, 20} shows 12 of 20.
    const CountStep steps[] = {
        {0, 0, "No Results"}, {0, 3, "1 of 3"},      {7, 3, "3 of 3"},    {-1, 4, "3 of 4"}, {2, 5, "2 of 5"},
        {0, 0, "No Results"}, {0, 2, "2 of 2"},      {-1, 9, "2 of 9"},   {9, 9, "9 of 9"},  {0, 1, "1 of 1"},
        {0, 4, "1 of 4"},     {12, 0, "No Results"}, {0, 20, "12 of 20"},
    };
    // The order matters, as each step starts from the position that the steps before it left.
    for (const CountStep& step : steps) {
        SCOPED_TRACE(testing::Message() << step.current << ", " << step.total);
        bar->UpdateMatchCount(step.current, step.total);
        EXPECT_EQ(Counter()->text(), QLatin1String(step.shown));
        EXPECT_EQ(Counter()->toolTip(), QString());
    }
}

TEST_F(FindBarFixture, InvalidExpressionIsShownAsSuch)
{
    Create(FindReplaceModeCodeEditor);
    Click("regExBtn");
    QTest::keyClicks(FindField(), QStringLiteral("a("));
    // Still passed on: the host finds nothing with it.
    ASSERT_EQ(log->searchChanged.size(), 3);
    const auto invalid = log->searchChanged.last().at(0).value<QRegularExpression>();
    EXPECT_FALSE(invalid.isValid());
    EXPECT_EQ(invalid.pattern(), QStringLiteral("a("));
    EXPECT_EQ(Counter()->text(), QStringLiteral("Invalid expression"));
    // The tooltip carries Qt's own explanation of the error, compared with the one a fresh
    // expression gives.
    EXPECT_EQ(Counter()->toolTip(), QRegularExpression(QStringLiteral("a(")).errorString());
    EXPECT_FALSE(Counter()->toolTip().isEmpty());
    bar->UpdateMatchCount(0, 0); // the host's answer
    // The host answers an invalid expression with a count of zero. No Results would then hide the
    // true reason, so the message has to survive that answer.
    EXPECT_EQ(Counter()->text(), QStringLiteral("Invalid expression"));

    // Valid again: the host's count shows.
    QTest::keyClick(FindField(), Qt::Key_ParenRight);
    // The pattern is now a(), which is valid, so the count replaces the message and the error
    // leaves the tooltip.
    bar->UpdateMatchCount(1, 2);
    EXPECT_EQ(Counter()->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(Counter()->toolTip(), QString());

    // Literal text is never invalid.
    QTest::keyClick(FindField(), Qt::Key_Backspace);
    // Shown at once, without waiting for the host to report a count.
    EXPECT_EQ(Counter()->text(), QStringLiteral("Invalid expression"));
    Click("regExBtn");
    bar->UpdateMatchCount(0, 0);
    EXPECT_EQ(Counter()->text(), QStringLiteral("No Results"));
    // As literal text the bracket is escaped, so the same field content that was invalid before
    // now gives a valid pattern.
    EXPECT_EQ(log->Take().last(), QStringLiteral("Search a\\(/i sel=0 next=1 upd=0"));
}

TEST_F(FindBarFixture, ToolTipsShowTheFirstShortcut)
{
    Create(FindReplaceModeCodeEditor);
    KeyBindings bindings;
    // Tooltips take their shortcuts from the bindings handed in. An action without one, as both
    // replace actions here, shows its bare name without empty brackets.
    bar->UpdateToolTips(&bindings);
    EXPECT_EQ(Button("nextMatchBtn")->toolTip(), QStringLiteral("Next Match (F3)"));
    EXPECT_EQ(Button("previousMatchBtn")->toolTip(), QStringLiteral("Previous Match (Shift+F3)"));
    EXPECT_EQ(Button("replaceBtn")->toolTip(), QStringLiteral("Replace"));
    EXPECT_EQ(Button("replaceAllBtn")->toolTip(), QStringLiteral("Replace All"));

    // The bindings are changed in place, so the bar has to be told again before its tooltips can
    // follow.
    for (KeyBinding* binding : bindings.GetBindings()) {
        if (binding->id == static_cast<int>(KeyBindingId::replaceNext))
            binding->shortcuts = {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R), QKeySequence(Qt::Key_F9)};
        if (binding->id == static_cast<int>(KeyBindingId::findNext))
            binding->shortcuts = {QKeySequence()};
    }
    bar->UpdateToolTips(&bindings);
    // Of the two shortcuts the first is shown and F9 is left out. An empty key sequence counts as
    // no shortcut, so Next Match loses its brackets.
    EXPECT_EQ(Button("replaceBtn")->toolTip(), QStringLiteral("Replace (Ctrl+Alt+R)"));
    EXPECT_EQ(Button("nextMatchBtn")->toolTip(), QStringLiteral("Next Match"));
}
