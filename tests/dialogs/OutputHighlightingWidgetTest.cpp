// The rule list: its rows against its copy of the rules, the four buttons,
// ticking, and the rule dialog run from New and from a double click.
#include <QCheckBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "ScriptedPrompts.h"
#include "dialogs/ColorLabel.h"
#include "dialogs/OutputHighlightingDialog.h"
#include "dialogs/OutputHighlightingWidget.h"
#include "mainwindow/widgets/FlatButton.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "te2host/StandIn.h"

namespace {

// Rule() below gives Red to its rules as the foreground. Blue serves as a background, so a colour
// that ends up in the wrong field shows in the comparison.
const QColor Red(220, 40, 40);
const QColor Blue(40, 60, 230);

// Builds a rule with a Red foreground, an invalid background colour and the lower-cased name as
// match text: Rule("Errors") matches "errors". Name and match text thus differ from rule to rule,
// so two rows that swap or mix their contents cannot compare equal.
OutputHighlightRule Rule(const char* name, bool enabled = true)
{
    return OutputHighlightRule(QString::fromLatin1(name), Red, QColor(), QString::fromLatin1(name).toLower(), false,
                               false, enabled);
}

// Every field, so a comparison names what differs.
std::string Describe(const OutputHighlightRule& r)
{
    // The first arg() fills %1 to %3 in a single pass, so a percent sign inside the name is not
    // taken for a place marker. Each later arg() fills the lowest number still left, so these
    // calls must stay in the order of the fields. Colours are written with their alpha, and a
    // missing brush becomes "-", which no colour name can equal.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
        .arg(r.name, r.foreground.name(QColor::HexArgb), r.background.name(QColor::HexArgb))
        .arg(r.foregroundEnabled)
        .arg(r.backgroundEnabled)
        .arg(r.matchText)
        .arg(r.regExp)
        .arg(r.highlightLine)
        .arg(r.enabled)
        .arg(r.format.hasProperty(QTextFormat::ForegroundBrush) ? r.format.foreground().color().name() : "-")
        .arg(r.format.hasProperty(QTextFormat::BackgroundBrush) ? r.format.background().color().name() : "-")
        .toStdString();
}

// Compares whole lists: order and length count, and on a mismatch the test log prints the strings
// of both sides.
std::vector<std::string> Describe(const QList<OutputHighlightRule>& rules)
{
    std::vector<std::string> described;
    for (const OutputHighlightRule& rule : rules)
        described.push_back(Describe(rule));
    return described;
}

// OutputHighlightRules is global, so the fixture copies it on construction and puts it back on
// destruction; one test's rules don't leak into the next. The usual sequence is Make(), then input
// through Click() or DoubleClick(), then Names() for what the list shows and Applied() for what
// the widget would store.
class RuleListTest : public ::testing::Test {
protected:
    // Runs once per suite, before its first fixture exists, so the resources are there when Make()
    // builds the buttons. MoveTest inherits it and gets its own run.
    static void SetUpTestSuite() { RegisterEmbeddedResources(); }
    static void TearDownTestSuite() { UnregisterEmbeddedResources(); }

    RuleListTest() : saved(OutputHighlightRules) {}
    // The destructor body runs before the members are destroyed, so the global list is restored
    // while the widget still exists.
    ~RuleListTest() override { OutputHighlightRules = saved; }

    // A widget over the given rules, shown, as on the preferences page.
    void Make(const QList<OutputHighlightRule>& rules)
    {
        // The global list has to be filled before the widget is built: the tests expect its rows
        // straight after Make(), without a ReloadRules().
        OutputHighlightRules = rules;
        widget = std::make_unique<OutputHighlightingWidget>(nullptr);
        widget->resize(300, 200);
        widget->show();
        list = widget->findChild<QListWidget*>();
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_NE(list, nullptr);
    }

    // Finds a button by its tool tip, the text that tells the four apart. Without a match it
    // records a failure and returns null; ADD_FAILURE does not end the test.
    FlatButton* Button(const char* toolTip)
    {
        for (FlatButton* button : widget->findChildren<FlatButton*>()) {
            if (button->toolTip() == QLatin1String(toolTip))
                return button;
        }
        ADD_FAILURE() << "no button " << toolTip;
        return nullptr;
    }
    // Sends a press and a release to the middle of the button, so the test passes through the
    // button's own mouse handling.
    void Click(const char* toolTip) { QTest::mouseClick(Button(toolTip), Qt::LeftButton); }

    // Reads the visible rows, not the widget's rules; set beside Applied(), it shows whether the
    // two have drifted apart.
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }
    // What the widget applies: its copy, row for row.
    QList<OutputHighlightRule> Applied()
    {
        // This overwrites the global list. A test that wants to prove nothing was stored yet must
        // read OutputHighlightRules before its first call to Applied().
        widget->ApplyRules();
        return OutputHighlightRules;
    }
    // What the platform delivers for a double click: the second press comes
    // as the double-click event.
    void DoubleClick(QPoint point)
    {
        // An item view takes mouse input on its viewport, and visualItemRect() gives positions in
        // the viewport's coordinates, so the events go there and not to the list itself.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, point);
    }
    void DoubleClick(int row) { DoubleClick(list->visualItemRect(list->item(row)).center()); }

    // The stand-in Maya, whose resources hold the move and new icons.
    te2host::ScopedStandIn standIn;
    QList<OutputHighlightRule> saved;
    ScriptedPrompts prompts;
    // Members are destroyed in reverse order, so the widget, declared after standIn and prompts,
    // goes before both of them.
    std::unique_ptr<OutputHighlightingWidget> widget;
    // Owned by the widget and looked up by Make(); null until then.
    QListWidget* list = nullptr;
};

// Sets the dialog's fields as a user would type them and presses a button.
void FillAndPress(OutputHighlightingDialog* dialog, const QString& name, const QString& match, const char* button)
{
    auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("nameLineEdit"));
    auto* matchEdit = dialog->findChild<QLineEdit*>(QStringLiteral("matchLineEdit"));
    // Selecting first makes the typed text replace the old one: an edit of "B" gives "Bee", not
    // "BBee". An empty text sends no keys and leaves the field as it was.
    nameEdit->selectAll();
    QTest::keyClicks(nameEdit, name);
    matchEdit->selectAll();
    QTest::keyClicks(matchEdit, match);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

} // namespace

// Also covers the untouched round trip: rules that are loaded and applied without input come back
// equal in every described field.
TEST_F(RuleListTest, ShowsTheRulesRowForRowWithTheirTicks)
{
    Make({Rule("Errors"), Rule("Warnings", false), Rule("Results")});
    EXPECT_EQ(Names(), QStringList({"Errors", "Warnings", "Results"}));
    const Qt::CheckState states[] = {Qt::Checked, Qt::Unchecked, Qt::Checked};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->item(row)->checkState(), states[row]) << row;
        EXPECT_TRUE(list->item(row)->flags() & Qt::ItemIsUserCheckable) << row;
        EXPECT_TRUE(list->item(row)->flags() & Qt::ItemIsSelectable) << row;
    }
    // A filled list starts with row 0 current, so the move and delete buttons have a row to act on
    // from the start.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Describe(Applied()),
              Describe(QList<OutputHighlightRule>{Rule("Errors"), Rule("Warnings", false), Rule("Results")}));
}

TEST_F(RuleListTest, FourButtonsOfTwentyFourPixelsWithTheirImagesAndNoHover)
{
    Make({Rule("Errors")});
    const char* tips[] = {"Move Up", "Move Down", "New Highlight", "Delete Highlight"};
    int previousX = -1;
    for (const char* tip : tips) {
        FlatButton* button = Button(tip);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(24, 24)) << tip;
        // Taken before the enter event, as the reference for the comparison after it. sendEvent()
        // returns once the event is handled, so a hover image would already be in place.
        const QImage before = button->pixmap().toImage();
        ASSERT_FALSE(before.isNull()) << tip << ": its image did not load";
        EXPECT_EQ(before.size(), QSize(24, 24)) << tip;
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(button->pixmap().toImage(), before) << tip << " changes on hover";
        // Left to right in the order of the table, the last two at the far end.
        EXPECT_GT(button->x(), previousX) << tip;
        previousX = button->x();
    }
    // The widget is 300 pixels wide and the buttons take 4 x 24 = 96, which leaves 204 for margins
    // and gaps. More than 100 of them must lie between the two pairs.
    EXPECT_LT(Button("Move Down")->geometry().right() + 100, Button("New Highlight")->x());
}

TEST_F(RuleListTest, EmptyListHasNoCurrentRowAndTheButtonsDoNothing)
{
    Make({});
    EXPECT_EQ(list->currentRow(), -1);
    for (const char* tip : {"Delete Highlight", "Move Up", "Move Down"})
        Click(tip);
    // Near the top of the viewport, where a first row would be drawn, so the click meets no item.
    // EditItem(nullptr) then tries the same case directly.
    DoubleClick(QPoint(20, 10));
    widget->EditItem(nullptr);
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(Applied().isEmpty());
    EXPECT_TRUE(prompts.warnings.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

namespace {

// One button press on the rules A, B, C: the row made current before it, and the order and current
// row expected after it.
struct MoveCase {
    const char* name;
    int current;
    const char* button;
    QStringList order;
    int currentAfter;
};

// A moved rule stays current: B goes from row 1 to 0 or 2. At either end the press changes nothing
// and does not wrap round. After a delete the following rule takes the row, so C is current at 1;
// with the last one gone, the current row steps back from 2 to 1.
const MoveCase MoveCases[] = {
    {"UpFromTheMiddle", 1, "Move Up", {"B", "A", "C"}, 0},
    {"UpOnTheFirstRow", 0, "Move Up", {"A", "B", "C"}, 0},
    {"DownFromTheMiddle", 1, "Move Down", {"A", "C", "B"}, 2},
    {"DownOnTheLastRow", 2, "Move Down", {"A", "B", "C"}, 2},
    {"DownFromTheFirstRow", 0, "Move Down", {"B", "A", "C"}, 1},
    {"UpFromTheLastRow", 2, "Move Up", {"A", "C", "B"}, 1},
    {"DeleteTheMiddle", 1, "Delete Highlight", {"A", "C"}, 1},
    {"DeleteTheLast", 2, "Delete Highlight", {"A", "B"}, 1},
};

class MoveTest : public RuleListTest, public ::testing::WithParamInterface<MoveCase> {};

} // namespace

TEST_P(MoveTest, RowsAndRulesStayInStep)
{
    const MoveCase& c = GetParam();
    // B alone is disabled, so a tick left behind on its old row is noticed.
    Make({Rule("A"), Rule("B", false), Rule("C")});
    list->setCurrentRow(c.current);
    Click(c.button);

    EXPECT_EQ(Names(), c.order);
    EXPECT_EQ(list->currentRow(), c.currentAfter);
    QList<OutputHighlightRule> expected;
    // Rebuilds the expected rules from the names alone; the order A, C, B gives enabled as true,
    // true, false.
    for (const QString& name : c.order)
        expected << Rule(name.toLatin1().constData(), name != "B");
    EXPECT_EQ(Describe(Applied()), Describe(expected));
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(list->item(row)->checkState() == Qt::Checked, expected[row].enabled) << row;
    // Deleting asks nothing.
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(OutputHighlightingWidget, MoveTest, ::testing::ValuesIn(MoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuleListTest, UntickingThenApplyingChangesOnlyEnabled)
{
    // The middle rule gets values that Rule() does not give, so a rule rebuilt from its row's text
    // would lose them and fail the comparison.
    QList<OutputHighlightRule> rules = {Rule("A"), Rule("B"), Rule("C")};
    rules[1].regExp = true;
    rules[1].highlightLine = true;
    rules[1].background = Blue; // kept though off
    Make(rules);
    list->setFocus();
    list->setCurrentRow(1);
    // Space toggles the check box of the current item, which is why row 1 is made current first.
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    // The tick has changed on screen, but the global list must still hold the old value; this has
    // to come before Applied(), which writes it.
    EXPECT_EQ(Describe(OutputHighlightRules), Describe(rules)) << "applied before Apply";

    rules[1].enabled = false;
    EXPECT_EQ(Describe(Applied()), Describe(rules));
    QTest::keyClick(list, Qt::Key_Space);
    rules[1].enabled = true;
    EXPECT_EQ(Describe(Applied()), Describe(rules));
}

TEST_F(RuleListTest, ReloadDropsTheCopy)
{
    Make({Rule("A"), Rule("B")});
    list->setCurrentRow(1);
    Click("Delete Highlight");
    // The deletion has touched just the widget's copy. The global list still holds A and B, and
    // reloading brings both back.
    widget->ReloadRules();
    EXPECT_EQ(Names(), QStringList({"A", "B"}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Describe(Applied()), Describe(QList<OutputHighlightRule>{Rule("A"), Rule("B")}));
}

TEST_F(RuleListTest, NewAcceptedAppendsAndBecomesCurrent)
{
    Make({Rule("A")});
    // The driver has to exist before the click, because the click returns after the dialog has
    // closed; the lambda works on the dialog while it is open.
    ModalDriver<OutputHighlightingDialog> driver([](OutputHighlightingDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "New Highlight");
        FillAndPress(dialog, QStringLiteral("Errors"), QStringLiteral("Error:"), "okButton");
    });
    Click("New Highlight");
    // Without this check, a dialog that never opened would skip the expectations inside the lambda
    // unnoticed.
    ASSERT_TRUE(driver.Ran());

    EXPECT_EQ(Names(), QStringList({"A", "Errors"}));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    const QList<OutputHighlightRule> applied = Applied();
    ASSERT_EQ(applied.size(), 2);
    EXPECT_EQ(applied[1].name, "Errors");
    EXPECT_EQ(applied[1].matchText, "Error:");
    // FillAndPress() sets no colour, so this green and the two flags below are what a new rule
    // starts with.
    EXPECT_EQ(applied[1].foreground, QColor(0, 255, 0));
    EXPECT_TRUE(applied[1].foregroundEnabled);
    EXPECT_FALSE(applied[1].backgroundEnabled);
    EXPECT_TRUE(applied[1].enabled);
}

TEST_F(RuleListTest, NewRefusedThenCancelledChangesNothing)
{
    Make({Rule("A")});
    ModalDriver<OutputHighlightingDialog> driver([](OutputHighlightingDialog* dialog) {
        // An empty match text makes OK raise a warning and keep the dialog open, so the lambda
        // must press Cancel itself to let the click return.
        FillAndPress(dialog, QStringLiteral("Errors"), QString(), "okButton"); // refused, stays open
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    Click("New Highlight");
    ASSERT_TRUE(driver.Ran());
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_EQ(prompts.warnings[0].text, "Text matching field is empty");
    EXPECT_EQ(Names(), QStringList({"A"}));
    EXPECT_EQ(Applied().size(), 1);
}

TEST_F(RuleListTest, DoubleClickEditsTheRowAndItsTick)
{
    Make({Rule("A"), Rule("B"), Rule("C")});
    ModalDriver<OutputHighlightingDialog> driver([](OutputHighlightingDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Edit Highlight");
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("nameLineEdit"))->text(), "B");
        // Unticked before FillAndPress(), whose last step closes the dialog. The change must reach
        // both the row's tick and the stored rule.
        dialog->findChild<QCheckBox*>(QStringLiteral("enabledCB"))->setChecked(false);
        FillAndPress(dialog, QStringLiteral("Bee"), QStringLiteral("bee"), "okButton");
    });
    DoubleClick(1);
    ASSERT_TRUE(driver.Ran());

    EXPECT_EQ(Names(), QStringList({"A", "Bee", "C"}));
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->currentRow(), 1);
    const QList<OutputHighlightRule> applied = Applied();
    EXPECT_EQ(applied[1].name, "Bee");
    EXPECT_EQ(applied[1].matchText, "bee");
    EXPECT_FALSE(applied[1].enabled);
    // The neighbours are compared in full, to show that the edit hit row 1 alone.
    EXPECT_EQ(Describe(applied[0]), Describe(Rule("A")));
    EXPECT_EQ(Describe(applied[2]), Describe(Rule("C")));
}

TEST_F(RuleListTest, EditCancelledChangesNothing)
{
    Make({Rule("A"), Rule("B")});
    ModalDriver<OutputHighlightingDialog> driver([](OutputHighlightingDialog* dialog) {
        FillAndPress(dialog, QStringLiteral("Changed"), QStringLiteral("x"), "cancelButton");
    });
    DoubleClick(0);
    ASSERT_TRUE(driver.Ran());
    EXPECT_EQ(Names(), QStringList({"A", "B"}));
    EXPECT_EQ(Describe(Applied()), Describe(QList<OutputHighlightRule>{Rule("A"), Rule("B")}));
}

TEST_F(RuleListTest, UntickedBackgroundIsOfferedAgainOnTheNextEdit)
{
    Make({});
    // The answer the scripted colour chooser gives to the click on the background swatch.
    prompts.colorAnswers = {Blue};
    ModalDriver<OutputHighlightingDialog> create([](OutputHighlightingDialog* dialog) {
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("backgroundEnabledCB"));
        box->setChecked(true);
        QTest::mouseClick(dialog->findChild<ColorLabel*>(QStringLiteral("backgroundColor")), Qt::LeftButton);
        // Unticked after the colour was picked: the rule must keep Blue in its background field
        // while its format carries no background brush.
        box->setChecked(false);
        FillAndPress(dialog, QStringLiteral("Lines"), QStringLiteral("//"), "okButton");
    });
    Click("New Highlight");
    ASSERT_TRUE(create.Ran());
    // value(0) yields a default rule if the list is empty, so a failed creation shows as failed
    // expectations, not as an access out of range.
    const OutputHighlightRule stored = Applied().value(0);
    EXPECT_FALSE(stored.backgroundEnabled);
    EXPECT_EQ(stored.background, Blue);
    EXPECT_FALSE(stored.format.hasProperty(QTextFormat::BackgroundBrush));

    QColor offered;
    // Starts as true, the opposite of what is expected, so the last check cannot pass unless the
    // lambda has set it.
    bool offeredTicked = true;
    ModalDriver<OutputHighlightingDialog> edit([&](OutputHighlightingDialog* dialog) {
        offered = dialog->findChild<ColorLabel*>(QStringLiteral("backgroundColor"))->GetColor();
        offeredTicked = dialog->findChild<QCheckBox*>(QStringLiteral("backgroundEnabledCB"))->isChecked();
        dialog->reject();
    });
    DoubleClick(0);
    ASSERT_TRUE(edit.Ran());
    EXPECT_EQ(offered, Blue);
    EXPECT_FALSE(offeredTicked);
}
