// The collapsible section: its header height by UI scale, clicks on the
// header (and below it), the hover rule for its buttons, the title's room
// and markup, the overlay, and the header's place in the parent.
#include <QCursor>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "config/SharedState.h"
#include "editor/OverlayWidget.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/SubView.h"
#include "side_bar_support.h"

using namespace te2test;

namespace {

// A section with two header buttons and some content, as the sections build
// themselves.
class Section : public SubView {
public:
    // Each button is registered with AddHeaderButton and also placed in the header layout by the
    // section itself. The tests on hovering and title room then look at these two buttons.
    explicit Section(KeyBindings* keyBindings) : SubView(keyBindings, nullptr)
    {
        // A reference to the pointer, so that the assignment fills the member array and not a
        // copy.
        for (FlatButton*& button : buttons) {
            button = new FlatButton;
            SetScaledFixedSize(button, HeaderButtonSize());
            AddHeaderButton(button);
            HeaderLayout()->addWidget(button);
        }
        content = new QLabel(QStringLiteral("content"));
        ContentLayout()->addWidget(content);
    }
    // Runs the base version first, then lets the content follow the expanded state. The content
    // label must exist before the first call that reaches this override.
    void UpdateExpandedState() override
    {
        SubView::UpdateExpandedState();
        content->setVisible(IsExpanded());
        ++updates;
    }

    FlatButton* buttons[2] = {};
    QLabel* content = nullptr;
    // Counts calls to the override. Tests compare it with an earlier value, since building a
    // section may already have caused some.
    int updates = 0;
};

// Finds the title and arrow labels by object name, so renaming those in SubView makes both helpers
// return null.
class SubViewTest : public SideBarTest {
protected:
    // A shown 300 by 200 section 40 pixels down a window, pointer away from it.
    std::unique_ptr<QWidget> MakeWindow(Section*& section)
    {
        // The pointer is moved before the window is shown because the buttons' first state depends
        // on where it is. The window is 240 high with a top margin of 40, which leaves the section
        // 200. The window owns the section, so a test must keep the returned pointer alive while
        // it uses the section.
        QCursor::setPos(2000, 2000);
        auto window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 40, 0, 0);
        section = new Section(&bindings);
        layout->addWidget(section);
        window->resize(300, 240);
        Show(*window);
        EXPECT_EQ(section->size(), QSize(300, 200));
        return window;
    }
    static QLabel* Title(SubView& view) { return view.findChild<QLabel*>(QStringLiteral("titleLabel")); }
    static QLabel* Arrow(SubView& view) { return view.findChild<QLabel*>(QStringLiteral("arrowLabel")); }
    // Both buttons must agree, so one answer stands for the pair. Visibility is asked relative to
    // the section, which also works for sections that were never shown.
    static bool ButtonsShown(Section& s)
    {
        const bool first = s.buttons[0]->isVisibleTo(&s);
        EXPECT_EQ(s.buttons[1]->isVisibleTo(&s), first);
        return first;
    }
};

// What a label shows of its rich text.
QString Shown(const QLabel& label)
{
    // Parsing the text as HTML drops real tags and decodes entities. A title stored as
    // "&lt;B&gt;X" comes back as "<B>X", while an unescaped "<B>X" would come back as "X".
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

} // namespace

TEST_F(SubViewTest, HeaderHeightFollowsTheUiScale)
{
    // The height is 20 times the scale, so 1.25 gives 25 and 1.5 gives 30. A scale of 0 or below
    // counts as 1 and gives 20.
    const std::pair<double, int> cases[] = {{1.5, 30}, {1.0, 20}, {0.0, 20}, {-1.0, 20}, {1.25, 25}, {2.0, 40}};
    for (const auto& [scale, height] : cases) {
        HostDpiScale = scale;
        // The scale is set before the section is built, and each scale gets its own section.
        Section section(&bindings);
        section.SetExpanded(false);
        // A collapsed section has equal minimum and maximum heights, which fixes it at its header.
        // Expanded, the minimum is 100 at every scale and the maximum is open.
        EXPECT_EQ(section.minimumHeight(), height) << scale;
        EXPECT_EQ(section.maximumHeight(), height) << scale;
        EXPECT_EQ(Title(section)->height(), height) << scale;
        section.SetExpanded(true);
        EXPECT_EQ(section.minimumHeight(), 100) << scale;
        EXPECT_EQ(section.maximumHeight(), QWIDGETSIZE_MAX) << scale;
    }
}

TEST_F(SubViewTest, StartsExpandedCollapsibleAndUntitled)
{
    Section section(&bindings);
    EXPECT_TRUE(section.IsExpanded());
    EXPECT_EQ(Shown(*Title(section)), QStringLiteral("UNTITLED"));
    // The label lies over the header, so it has to let mouse events through for a click on the
    // title to reach the section.
    EXPECT_TRUE(Title(section)->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(section.autoFillBackground());
    EXPECT_EQ(SubView::HeaderButtonSize(), QSize(18, 18));
    auto* overlay = section.findChild<OverlayWidget*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisibleTo(&section));
}

TEST_F(SubViewTest, HeaderClicksToggleOnlyOnTheHeaderWithTheLeftButton)
{
    Section* s = nullptr;
    auto window = MakeWindow(s);
    QSignalSpy changed(s, &SubView::ExpandedStateChanged);
    // With the header 20 high this is row 10; the last row that still counts as header is 19.
    const int headerY = Title(*s)->height() / 2;
    struct Click {
        const char* what;
        Qt::MouseButton button;
        QPoint at;
        bool collapsible;
        bool expandedAfter;
        int emitted;
    };
    // The clicks build on one another. The section starts expanded, the first two collapse and
    // expand it, and the right button and the content change nothing. Row 19 collapses it, row 1
    // expands it again, and the last click is ignored because the section is no longer
    // collapsible.
    const Click clicks[] = {
        {"left on header", Qt::LeftButton, QPoint(150, headerY), true, false, 1},
        {"left on header again", Qt::LeftButton, QPoint(5, headerY), true, true, 1},
        {"right on header", Qt::RightButton, QPoint(150, headerY), true, true, 0},
        {"left in content", Qt::LeftButton, QPoint(150, 120), true, true, 0},
        {"left on the title's last row", Qt::LeftButton, QPoint(150, Title(*s)->height() - 1), true, false, 1},
        {"left on header, collapsed", Qt::LeftButton, QPoint(150, 1), true, true, 1},
        {"left on header, not collapsible", Qt::LeftButton, QPoint(150, headerY), false, true, 0},
    };
    for (const Click& click : clicks) {
        s->SetCollapsible(click.collapsible);
        // Cleared after SetCollapsible, so that only signals caused by the click are counted.
        changed.clear();
        QTest::mouseClick(s, click.button, Qt::NoModifier, click.at);
        EXPECT_EQ(s->IsExpanded(), click.expandedAfter) << click.what;
        EXPECT_EQ(changed.count(), click.emitted) << click.what;
        EXPECT_EQ(s->content->isVisibleTo(s), click.expandedAfter) << click.what;
        if (!click.collapsible)
            EXPECT_TRUE(ButtonsShown(*s)) << click.what; // not collapsible: always shown while expanded
    }
}

TEST_F(SubViewTest, ButtonsShowUnderThePointerOnlyWhileExpanded)
{
    Section* s = nullptr;
    auto window = MakeWindow(s);
    EXPECT_FALSE(ButtonsShown(*s)); // the pointer is elsewhere
    // The event is sent by hand while the real pointer stays far away, so the section has to react
    // to the event itself.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), s->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(s, &enter);
    EXPECT_TRUE(ButtonsShown(*s));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(s, &leave);
    EXPECT_FALSE(ButtonsShown(*s));

    // Collapsed, never; expanding by a click shows them at once.
    s->SetExpanded(false);
    QApplication::sendEvent(s, &enter);
    EXPECT_FALSE(ButtonsShown(*s));
    // No new enter event is sent after this click: expanding alone must bring the buttons back.
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
    EXPECT_TRUE(s->IsExpanded());
    EXPECT_TRUE(ButtonsShown(*s));
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
    EXPECT_FALSE(ButtonsShown(*s));
}

TEST_F(SubViewTest, ASectionShownUnderThePointerShowsItsButtons)
{
    Section* s = nullptr;
    auto window = MakeWindow(s);
    s->hide();
    QCursor::setPos(s->mapToGlobal(QPoint(100, 50)));
    // Not every platform lets a program move the pointer. Stopping here keeps that from looking
    // like a fault in the section.
    ASSERT_EQ(QCursor::pos(), s->mapToGlobal(QPoint(100, 50)));
    // The test sends no enter event here; being shown under a resting pointer must be enough.
    s->show();
    EXPECT_TRUE(ButtonsShown(*s));
    s->hide();
    QCursor::setPos(2000, 2000);
    s->show();
    EXPECT_FALSE(ButtonsShown(*s));
}

TEST_F(SubViewTest, SetExpandedEmitsEvenUnchangedAndIsIgnoredWhenNotCollapsible)
{
    Section section(&bindings);
    QSignalSpy changed(&section, &SubView::ExpandedStateChanged);
    const int updatesBefore = section.updates;
    // The section is already expanded, yet the call must update and emit once more.
    section.SetExpanded(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(section.updates, updatesBefore + 1);
    section.SetCollapsible(false);
    // Ignored altogether: the state stays expanded and the signal count stays at 1.
    section.SetExpanded(false);
    EXPECT_TRUE(section.IsExpanded());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(Arrow(section)->isVisibleTo(&section));
    EXPECT_TRUE(ButtonsShown(section));

    // Not collapsible keeps a collapsed section collapsed.
    Section collapsed(&bindings);
    // The order matters: once SetCollapsible(false) has run, SetExpanded would no longer take
    // effect. The buttons then stay hidden, since always showing them applies only to expanded
    // sections.
    collapsed.SetExpanded(false);
    collapsed.SetCollapsible(false);
    EXPECT_FALSE(collapsed.IsExpanded());
    EXPECT_FALSE(ButtonsShown(collapsed));
    collapsed.SetCollapsible(true);
    EXPECT_TRUE(Arrow(collapsed)->isVisibleTo(&collapsed));
}

TEST_F(SubViewTest, TitleLeavesRoomForTheVisibleButtons)
{
    Section* s = nullptr;
    auto window = MakeWindow(s);
    ASSERT_EQ(s->width(), 300);
    ASSERT_EQ(Arrow(*s)->width(), 10);
    EXPECT_EQ(Title(*s)->maximumWidth(), QWIDGETSIZE_MAX); // no button shown
    s->SetCollapsible(false); // buttons shown, arrow hidden
    // The arrow is hidden, so its 10 pixels are not taken off. The 40 is 20 for each of the two
    // buttons, which leaves 248.
    EXPECT_EQ(Title(*s)->maximumWidth(), 300 - 12 - 40);
    s->SetCollapsible(true);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), s->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(s, &enter);
    // With the arrow back its width counts too: 300 - 12 - 10 - 40 = 238.
    EXPECT_EQ(Title(*s)->maximumWidth(), 238);
    s->buttons[1]->hide();
    s->resize(250, 200);
    // One button is left, so only 20 goes off for buttons and the title gets 208 of the new width.
    EXPECT_EQ(Title(*s)->maximumWidth(), 250 - 12 - 10 - 20);
}

TEST_F(SubViewTest, TitlesAreUpperCasedAndNeverMarkup)
{
    Section section(&bindings);
    struct Case {
        QString text;
        bool bold;
        QString shown;
    };
    // The text must be escaped before it goes into the label. "&lt;" has to appear as the five
    // characters "&LT;", not as a less-than sign, and "<b>" typed by a user must not turn bold.
    const Case cases[] = {
        {QStringLiteral("outline"), true, QStringLiteral("OUTLINE")},
        {QStringLiteral("<b>x"), false, QStringLiteral("<B>X")},
        {QStringLiteral("<b>x"), true, QStringLiteral("<B>X")},
        {QStringLiteral("a & b.te2-workspace"), true, QStringLiteral("A & B.TE2-WORKSPACE")},
        {QStringLiteral("&lt;"), false, QStringLiteral("&LT;")},
    };
    for (const Case& c : cases) {
        section.SetTitle(c.text, c.bold);
        EXPECT_EQ(Shown(*Title(section)), c.shown) << c.text.toStdString();
        // Only the bold argument may add the tag, and the search is case-sensitive, so it matches
        // the tag in capitals.
        EXPECT_EQ(Title(section)->text().contains(QLatin1String("<STRONG>")), c.bold);
    }
}

TEST_F(SubViewTest, OverlayCoversTheSectionAboveItsChildren)
{
    Section* s = nullptr;
    auto window = MakeWindow(s);
    auto* overlay = s->findChild<OverlayWidget*>();
    s->SetOverlayVisible(true);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), s->rect());
    // raise() moves a widget to the end of its parent's child list, so being last there means
    // being drawn above the siblings.
    EXPECT_EQ(s->children().last(), overlay); // raised
    s->SetOverlayVisible(false);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(SubViewTest, HeaderRectIsInTheParentsCoordinates)
{
    Section* s = nullptr;
    auto window = MakeWindow(s);
    // The 40 comes from the window's top margin. In the section's own coordinates the top would be
    // 0.
    EXPECT_EQ(s->HeaderRect(), QRect(0, 40, 300, 20));
    EXPECT_EQ(s->TitleGeometry(), Title(*s)->geometry());
}
