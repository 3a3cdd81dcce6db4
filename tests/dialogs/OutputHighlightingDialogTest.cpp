// The rule dialog: its form, its new-rule and edit states, the colour
// choosers, the checks on OK and the rule it gives back.
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "dialogs/ColorLabel.h"
#include "dialogs/OutputHighlightingDialog.h"
#include "dialogs/OutputHighlightingWidget.h"

namespace {

// Fills an OutputHighlightingDialog through SetRule or its named controls, then checks what it
// shows, what OK accepts and what GetRule gives back. A colour and its enabled flag are separate:
// a colour that is switched off stays in its swatch and in the rule but is left out of the text
// format. ScriptedPrompts answers the colour chooser from a queue and records the warnings, so no
// test waits on a real modal window. The three colours differ from one another so that a swapped
// foreground and background shows.
const QColor Green(0, 255, 0);
const QColor Red(220, 40, 40);
const QColor Blue(40, 60, 230);

QColor TextViewColor(QPalette::ColorRole role)
{
    // Read from a new text view because the palette depends on the style and the platform; a fixed
    // colour here would tie the tests to one of them.
    const QPlainTextEdit view;
    return view.palette().color(role);
}

// The order of the members matters. The dialog is built with the owner as its parent, so the owner
// must exist first, and on destruction the dialog goes before it and is not deleted a second time.
// The prompts come first of all and so outlive both.
class RuleDialogTest : public ::testing::Test {
protected:
    RuleDialogTest() : dialog(&owner) {}

    template <typename T>
    T* Find(const char* name)
    {
        T* child = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QLineEdit* Name() { return Find<QLineEdit>("nameLineEdit"); }
    QLineEdit* Match() { return Find<QLineEdit>("matchLineEdit"); }
    QCheckBox* Box(const char* name) { return Find<QCheckBox>(name); }
    ColorLabel* Swatch(const char* name) { return Find<ColorLabel>(name); }
    // A click on the box's indicator, where a user ticks it.
    void Tick(const char* name)
    {
        QCheckBox* box = Box(name);
        QStyleOptionButton option;
        option.initFrom(box);
        // The style is asked for the indicator's rectangle because its place and size differ
        // between styles, and two of the boxes have no text that could be clicked instead.
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    }
    void ClickOk() { QTest::mouseClick(Find<QPushButton>("okButton"), Qt::LeftButton); }

    ScriptedPrompts prompts;
    OutputHighlightingWidget owner{nullptr};
    OutputHighlightingDialog dialog;
};

} // namespace

TEST_F(RuleDialogTest, FormHasItsObjectNamesSizesAndTexts)
{
    EXPECT_EQ(dialog.objectName(), "OutputHighlightingDialog");
    EXPECT_EQ(dialog.parent(), &owner);
    EXPECT_EQ(dialog.size(), QSize(400, 225));
    EXPECT_TRUE(dialog.isModal() == false);

    const std::pair<const char*, const char*> labels[] = {
        {"nameLabel", "Name:"},
        {"matchLabel", "Text Matching:"},
        {"foregroundLabel", "Foreground:"},
        {"backgroundLabel", "Background:"},
        {"highlightLineLabel", "Highlight Line"},
        {"enabledLabel", "Enabled:"},
    };
    auto* form = dialog.findChild<QFormLayout*>(QStringLiteral("formLayout"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->labelAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The table is in row order, so this checks the arrangement of the form as well as the names.
    // A new row needs both a table entry and a higher bound here.
    for (int row = 0; row < 6; ++row) {
        auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        ASSERT_NE(label, nullptr) << row;
        EXPECT_EQ(label->objectName(), labels[row].first);
        EXPECT_EQ(label->text(), labels[row].second);
    }
    EXPECT_EQ(Box("regExpCB")->text(), "RegExp");
    EXPECT_EQ(Box("foregroundEnabledCB")->text(), "Enabled");
    EXPECT_EQ(Box("foregroundEnabledCB")->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(Box("backgroundEnabledCB")->text(), "Enabled");
    EXPECT_EQ(Box("highlightLineCB")->text(), "");
    EXPECT_EQ(Box("enabledCB")->text(), "");
    EXPECT_EQ(Find<QPushButton>("okButton")->text(), "OK");
    EXPECT_EQ(Find<QPushButton>("cancelButton")->text(), "Cancel");
    for (const char* name : {"foregroundColor", "backgroundColor"}) {
        EXPECT_EQ(Swatch(name)->minimumSize(), QSize(71, 16)) << name;
        EXPECT_EQ(Swatch(name)->maximumSize(), QSize(71, 16)) << name;
        EXPECT_EQ(Swatch(name)->frameShape(), QFrame::Box) << name;
        // A swatch keeps the pixmap size it had when its colour was set, so this holds only if the
        // dialog fixes the size before it sets the colour.
        EXPECT_EQ(Swatch(name)->pixmap().size(), QSize(71, 16)) << name;
    }
    for (const char* name : {"verticalLayout", "horizontalLayout", "horizontalLayout_2", "horizontalLayout_3",
                             "horizontalLayout_4", "backgroundLayout"})
        EXPECT_NE(dialog.findChild<QLayout*>(QLatin1String(name)), nullptr) << name;
}

TEST_F(RuleDialogTest, OpensInTheNewRuleState)
{
    EXPECT_EQ(dialog.windowTitle(), "New Highlight");
    EXPECT_EQ(Name()->text(), "Unnamed");
    EXPECT_EQ(Match()->text(), "");
    EXPECT_EQ(Swatch("foregroundColor")->GetColor(), Green);
    EXPECT_TRUE(Box("foregroundEnabledCB")->isChecked());
    EXPECT_TRUE(Swatch("foregroundColor")->isEnabled());
    // The background is off in a new rule, yet its swatch already holds the text view's ground,
    // which is where the chooser would start once the box is ticked.
    EXPECT_EQ(Swatch("backgroundColor")->GetColor(), TextViewColor(QPalette::Base));
    EXPECT_FALSE(Box("backgroundEnabledCB")->isChecked());
    EXPECT_FALSE(Swatch("backgroundColor")->isEnabled());
    EXPECT_FALSE(Box("regExpCB")->isChecked());
    EXPECT_FALSE(Box("highlightLineCB")->isChecked());
    EXPECT_TRUE(Box("enabledCB")->isChecked());
}

namespace {

// One row: the colours given to the rule and those the swatches must show. An invalid QColor as
// input means no colour; as an expectation it stands for the text view's own, Text for the
// foreground and Base for the background.
struct SwatchCase {
    const char* name;
    QColor foreground; // what the constructor is given
    QColor background;
    bool switchOff; // then the colours are switched off and kept in the record, as GetRule leaves them
    QColor shownForeground; // invalid: the text view's own colour
    QColor shownBackground;
};

class SetRuleTest : public RuleDialogTest, public ::testing::WithParamInterface<SwatchCase> {};

const SwatchCase SwatchCases[] = {
    {"BrushesOfEnabledColours", Red, Blue, false, Red, Blue},
    {"ColoursKeptWhileOff", Red, Blue, true, Red, Blue},
    {"TextViewColoursWithoutAny", QColor(), QColor(), false, QColor(), QColor()},
};

} // namespace

TEST_P(SetRuleTest, FillsEveryControl)
{
    const SwatchCase& c = GetParam();
    OutputHighlightRule rule(QStringLiteral("Warnings"), c.foreground, c.background, QStringLiteral("^// Warning"),
                             true, true, false);
    if (c.switchOff) {
        // Invalid colours make the constructor leave both colours switched off. Assigning the two
        // fields afterwards puts the colours back without touching the flags, which gives a rule
        // that remembers colours it does not use.
        rule = OutputHighlightRule(rule.name, QColor(), QColor(), rule.matchText, true, true, false);
        rule.foreground = c.foreground;
        rule.background = c.background;
    }
    dialog.SetRule(rule);

    EXPECT_EQ(dialog.windowTitle(), "Edit Highlight");
    EXPECT_EQ(Name()->text(), "Warnings");
    EXPECT_EQ(Match()->text(), "^// Warning");
    EXPECT_EQ(Swatch("foregroundColor")->GetColor(),
              c.shownForeground.isValid() ? c.shownForeground : TextViewColor(QPalette::Text));
    EXPECT_EQ(Swatch("backgroundColor")->GetColor(),
              c.shownBackground.isValid() ? c.shownBackground : TextViewColor(QPalette::Base));
    // The expected tick is taken from the rule, not from the row, so it follows what the
    // constructor made of the colours.
    EXPECT_EQ(Box("foregroundEnabledCB")->isChecked(), rule.foregroundEnabled);
    EXPECT_EQ(Box("backgroundEnabledCB")->isChecked(), rule.backgroundEnabled);
    EXPECT_EQ(Swatch("foregroundColor")->isEnabled(), rule.foregroundEnabled);
    EXPECT_EQ(Swatch("backgroundColor")->isEnabled(), rule.backgroundEnabled);
    // These three values are the opposite of the new-rule state, so a box that SetRule failed to
    // fill would still show its old value.
    EXPECT_TRUE(Box("regExpCB")->isChecked());
    EXPECT_TRUE(Box("highlightLineCB")->isChecked());
    EXPECT_FALSE(Box("enabledCB")->isChecked());
}

INSTANTIATE_TEST_SUITE_P(OutputHighlightingDialog, SetRuleTest, ::testing::ValuesIn(SwatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuleDialogTest, SwatchTakesClicksOnlyWhileItsBoxIsTicked)
{
    ColorLabel* background = Swatch("backgroundColor");
    // The background box starts unticked, so its swatch is disabled and the click must not open a
    // chooser.
    QTest::mouseClick(background, Qt::LeftButton);
    EXPECT_TRUE(prompts.colorRequests.isEmpty());

    Tick("backgroundEnabledCB");
    EXPECT_TRUE(background->isEnabled());
    prompts.colorAnswers = {Red};
    QTest::mouseClick(background, Qt::LeftButton);
    ASSERT_EQ(prompts.colorRequests.size(), 1);
    EXPECT_EQ(background->GetColor(), Red);

    // The foreground box starts ticked, so this click switches the colour off.
    Tick("foregroundEnabledCB");
    EXPECT_FALSE(Swatch("foregroundColor")->isEnabled());
    QTest::mouseClick(Swatch("foregroundColor"), Qt::LeftButton);
    // Still the one request from the background swatch.
    EXPECT_EQ(prompts.colorRequests.size(), 1);
}

TEST_F(RuleDialogTest, ChooserStartsAtTheSwatchColourAndCancelKeepsIt)
{
    ColorLabel* foreground = Swatch("foregroundColor");
    prompts.colorAnswers = {Blue};
    // The right button is used on purpose: a swatch reports the release of whichever button was
    // pressed.
    QTest::mouseClick(foreground, Qt::RightButton);
    ASSERT_EQ(prompts.colorRequests.size(), 1);
    EXPECT_EQ(prompts.colorRequests[0].initial, Green);
    EXPECT_EQ(prompts.colorRequests[0].title, "Select Color");
    EXPECT_EQ(prompts.colorRequests[0].parent, &dialog);
    EXPECT_EQ(foreground->GetColor(), Blue);

    QTest::mouseClick(foreground, Qt::LeftButton); // no answer left: cancelled
    ASSERT_EQ(prompts.colorRequests.size(), 2);
    // The second chooser starts at Blue, the colour just chosen, and not at the Green the dialog
    // opened with. Cancelling must then leave Blue in the swatch.
    EXPECT_EQ(prompts.colorRequests[1].initial, Blue);
    EXPECT_EQ(foreground->GetColor(), Blue);
}

namespace {

// One row for OK: what the fields hold and the single warning this must raise, or null when the
// dialog is to close as accepted.
struct AcceptCase {
    const char* name;
    const char* ruleName;
    const char* match;
    bool regExp;
    const char* warning; // nullptr: accepted
};

// Rows with two faults fix the order of the checks: name, then match text, then expression. An
// empty name with the pattern ( is reported for the name alone. The unclosed parenthesis is
// refused only as an expression and passes as plain text. A name of three blanks passes, so it is
// not trimmed before the check for emptiness.
const AcceptCase AcceptCases[] = {
    {"BothEmptyNamesTheName", "", "", false, "Name field is empty"},
    {"EmptyNameBeforeBadExpression", "", "(", true, "Name field is empty"},
    {"EmptyMatch", "Errors", "", false, "Text matching field is empty"},
    {"EmptyMatchBeforeExpressionCheck", "Errors", "", true, "Text matching field is empty"},
    {"BadExpressionRefused", "Errors", "Error: (unclosed", true, "Text matching is not a valid regular expression"},
    {"BadExpressionAsPlainTextIsFine", "Errors", "Error: (unclosed", false, nullptr},
    {"GoodExpression", "Errors", "^// Error: .*$", true, nullptr},
    {"BlankNamePasses", "   ", "x", false, nullptr},
};

class AcceptTest : public RuleDialogTest, public ::testing::WithParamInterface<AcceptCase> {};

} // namespace

TEST_P(AcceptTest, ChecksInOrder)
{
    const AcceptCase& c = GetParam();
    // Shown first, because whether it is still visible after OK is part of telling a refusal from
    // an acceptance.
    dialog.show();
    Name()->setText(QString::fromLatin1(c.ruleName));
    Match()->setText(QString::fromLatin1(c.match));
    Box("regExpCB")->setChecked(c.regExp);
    QSignalSpy accepted(&dialog, &QDialog::accepted);

    ClickOk();

    if (c.warning) {
        // Exactly one, since the first failed check must end the run; asserted because the entry
        // is read below.
        ASSERT_EQ(prompts.warnings.size(), 1);
        EXPECT_EQ(prompts.warnings[0].title, "Invalid");
        EXPECT_EQ(prompts.warnings[0].text, c.warning);
        EXPECT_EQ(prompts.warnings[0].parent, &dialog);
        EXPECT_EQ(accepted.size(), 0);
        EXPECT_TRUE(dialog.isVisible());
    } else {
        EXPECT_TRUE(prompts.warnings.isEmpty());
        EXPECT_EQ(accepted.size(), 1);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

INSTANTIATE_TEST_SUITE_P(OutputHighlightingDialog, AcceptTest, ::testing::ValuesIn(AcceptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuleDialogTest, CancelCloses)
{
    dialog.show();
    // With an empty name OK would warn, so this shows that Cancel closes without running the
    // checks.
    Name()->clear();
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::mouseClick(Find<QPushButton>("cancelButton"), Qt::LeftButton);
    EXPECT_EQ(rejected.size(), 1);
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

TEST_F(RuleDialogTest, RuleCarriesTheTickedColoursAndKeepsTheOthers)
{
    Name()->setText(QStringLiteral("Results"));
    Match()->setText(QStringLiteral("Result:"));
    Tick("highlightLineCB");
    // The background is ticked to make its swatch clickable, given Blue and then unticked, so the
    // rule ends with a colour that was chosen but is switched off.
    Tick("backgroundEnabledCB");
    prompts.colorAnswers = {Blue};
    QTest::mouseClick(Swatch("backgroundColor"), Qt::LeftButton);
    Tick("backgroundEnabledCB");

    const OutputHighlightRule rule = dialog.GetRule();
    EXPECT_EQ(rule.name, "Results");
    EXPECT_EQ(rule.matchText, "Result:");
    EXPECT_FALSE(rule.regExp);
    EXPECT_TRUE(rule.highlightLine);
    EXPECT_TRUE(rule.enabled);
    EXPECT_TRUE(rule.foregroundEnabled);
    EXPECT_EQ(rule.foreground, Green);
    // A ticked colour appears twice in the rule, as the plain field and as the brush in its
    // format.
    EXPECT_EQ(rule.format.foreground().color(), Green);
    EXPECT_FALSE(rule.backgroundEnabled);
    EXPECT_EQ(rule.background, Blue);
    // Blue is kept in the field but must not reach the format, or matched text would be painted on
    // it. The property itself is checked because the brush of an unset background still returns a
    // colour.
    EXPECT_FALSE(rule.format.hasProperty(QTextFormat::BackgroundBrush));
}
