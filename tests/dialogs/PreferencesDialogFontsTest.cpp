// The Fonts and Colors page: the items of each group, the swatches and style
// boxes an item allows, the sample, the colour choosers, Use Defaults, and a
// page opened and confirmed untouched leaving fonts, zooms and colours alone.
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ModalDriver.h"
#include "PreferencesDialogTestSupport.h"
#include "dialogs/ColorLabel.h"

namespace {

// A family that must be installed, so that the names and sizes read back from the page can be
// compared exactly.
const QString MonoFamily = QStringLiteral("DejaVu Sans Mono");

class PreferencesFontsTest : public PreferencesDialogTest {
protected:
    // Gives both groups an installed font of 9 points. DefaultFont() names Consolas, which the
    // tests on missing families require to be absent; they set it themselves. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(QFontDatabase::families().contains(MonoFamily));
        Settings.codeEditorFont = QFont(MonoFamily, 9);
        Settings.outputFont = QFont(MonoFamily, 9);
    }

    // Opens the dialog on this page and looks its controls up anew, so a test can change Settings
    // and open the page again. The settings a test depends on must be in place before the call.
    // Group 0 is the code editor, group 1 the output.
    void OpenPage(int group = 0)
    {
        Open();
        dialog->SetCurrentPage(PageFontsAndColors);
        items = Find<QListWidget>("highlightItemList");
        groups = Find<QComboBox>("showSettingsForCombo");
        fonts = Find<QFontComboBox>("fontCombo");
        sizes = Find<QComboBox>("fontSizeCombo");
        foreground = Find<ColorLabel>("foregroundColor");
        background = Find<ColorLabel>("backgroundColor");
        sample = Find<QLabel>("sampleDisplayLabel");
        groups->setCurrentIndex(group);
    }

    // Rows are found by the key in their user data, since the text is a display name such as
    // "Plain Text". Making the row current lets the page load the swatches, boxes and sample for
    // it. An unknown key records a failure and leaves the selection alone.
    void SelectKey(const QString& key)
    {
        for (int row = 0; row < items->count(); ++row) {
            if (items->item(row)->data(Qt::UserRole).toString() == key) {
                items->setCurrentRow(row);
                return;
            }
        }
        ADD_FAILURE() << "no item " << key.toStdString();
    }

    QStringList Keys() const
    {
        QStringList keys;
        for (int row = 0; row < items->count(); ++row)
            keys.append(items->item(row)->data(Qt::UserRole).toString());
        return keys;
    }

    // Asks the palette for the role the label really paints its background with, whichever role
    // that is.
    QColor SampleBackground() const { return sample->palette().color(sample->backgroundRole()); }

    // These belong to the dialog and are valid from OpenPage() on.
    QListWidget* items = nullptr;
    QComboBox* groups = nullptr;
    QFontComboBox* fonts = nullptr;
    QComboBox* sizes = nullptr;
    ColorLabel* foreground = nullptr;
    ColorLabel* background = nullptr;
    QLabel* sample = nullptr;
};

// The exact markup the sample must hold for a colour given as "#rrggbb". Bold, italic and
// underline are not in it; the tests read those from the label's font.
QString SampleHtml(const char* colour)
{
    return QStringLiteral("<font color=%1>ij = I:oO(0xB81l);</font>").arg(QLatin1String(colour));
}

} // namespace

// The applied highlighter setting decides which Python items are offered.
TEST_F(PreferencesFontsTest, CodeEditorItemsFollowTheAppliedHighlighter)
{
    // The counts below depend on this total: 36 less pythonMelCommands gives 35, and 36 less the
    // five keys listed for the legacy highlighter gives 31.
    ASSERT_EQ(CodeEditorColorKeys.size(), 36);
    Settings.pythonLegacySyntaxHighlighter = false;
    OpenPage();
    EXPECT_EQ(items->count(), 35);
    EXPECT_FALSE(Keys().contains("pythonMelCommands"));
    EXPECT_EQ(items->item(0)->text(), "Plain Text");
    EXPECT_EQ(items->currentRow(), 0);
    // Ticking the box on the Python page does not count until applied.
    Box("pythonLegacySyntaxHighlighterChk")->setChecked(true);
    // Going to the other group and back fills the list again, the moment at which an unapplied
    // tick would wrongly be picked up.
    groups->setCurrentIndex(1);
    groups->setCurrentIndex(0);
    EXPECT_EQ(items->count(), 35);

    Settings.pythonLegacySyntaxHighlighter = true;
    // The setting itself is changed this time, and the page is opened afresh to read it.
    OpenPage();
    EXPECT_EQ(items->count(), 31);
    for (const char* key :
         {"pythonStringPrefix", "pythonFStringBraces", "pythonFStringExpr", "pythonOperators", "pythonDefs"})
        EXPECT_FALSE(Keys().contains(QLatin1String(key))) << key;
    EXPECT_TRUE(Keys().contains("pythonMelCommands"));

    groups->setCurrentIndex(1);
    EXPECT_EQ(Keys(), OutputColorKeys);
    EXPECT_EQ(items->currentRow(), 0);
}

// "Current Line" has only a background: a gray, disabled foreground swatch
// and the plain text colour on the item's background in the sample.
TEST_F(PreferencesFontsTest, BackgroundOnlyItem)
{
    OpenPage();
    SelectKey("currentLine");
    EXPECT_FALSE(foreground->isEnabled());
    EXPECT_FALSE(Find("foregroundLabel")->isEnabled());
    // Gray stands in for a colour the item does not have; it must not be taken for a stored one.
    EXPECT_EQ(foreground->GetColor(), QColor(Qt::gray));
    EXPECT_TRUE(background->isEnabled());
    EXPECT_EQ(background->GetColor(), QColor(39, 39, 39));
    for (const char* box : {"boldChk", "italicChk", "underlineChk"})
        EXPECT_FALSE(Box(box)->isEnabled()) << box;
    // #d4d4d4 is (212, 212, 212). The gray of the disabled swatch must not reach the sample.
    EXPECT_EQ(sample->text(), SampleHtml("#d4d4d4"));
    EXPECT_EQ(SampleBackground(), QColor(39, 39, 39));
}

TEST_F(PreferencesFontsTest, ForegroundOnlyItem)
{
    OpenPage();
    SelectKey("melComments");
    EXPECT_TRUE(foreground->isEnabled());
    EXPECT_EQ(foreground->GetColor(), QColor(Qt::darkGray));
    EXPECT_FALSE(background->isEnabled());
    EXPECT_EQ(background->GetColor(), QColor(Qt::gray));
    EXPECT_TRUE(Box("italicChk")->isEnabled());
    EXPECT_TRUE(Box("italicChk")->isChecked());
    EXPECT_FALSE(Box("boldChk")->isChecked());
    // Qt::darkGray is (128, 128, 128), so #808080.
    EXPECT_EQ(sample->text(), SampleHtml("#808080"));
    // The item has no background of its own, so the sample shows (30, 30, 30) and not the gray of
    // the swatch.
    EXPECT_EQ(SampleBackground(), QColor(30, 30, 30));
    EXPECT_TRUE(sample->font().italic());
    EXPECT_EQ(sample->font().family(), MonoFamily);
    EXPECT_EQ(sample->font().pointSize(), 9);
}

// A built-in weight of 700 shows as Bold and is written back as 900.
TEST_F(PreferencesFontsTest, BoldIsWrittenAs900Or400)
{
    OpenPage();
    SelectKey("pythonStringPrefix");
    EXPECT_TRUE(Box("boldChk")->isChecked());
    EXPECT_EQ(sample->font().weight(), 900);
    // Applied without a click on the box: writing 900 for the built-in 700 needs no change by the
    // user.
    dialog->ApplySettings();
    EXPECT_EQ(GetCodeEditorFormat("pythonStringPrefix").intProperty(QTextFormat::FontWeight), 900);

    // Two items are changed before one ApplySettings(), so the page must hold on to the edits of
    // melKeywords while another item is selected. A click turns that item's bold on (900), and
    // turns the already ticked box of pythonStringPrefix off (400).
    SelectKey("melKeywords");
    ClickBox(Box("boldChk"));
    ClickBox(Box("underlineChk"));
    EXPECT_EQ(sample->font().weight(), 900);
    EXPECT_TRUE(sample->font().underline());
    SelectKey("pythonStringPrefix");
    ClickBox(Box("boldChk"));
    dialog->ApplySettings();
    EXPECT_EQ(GetCodeEditorFormat("melKeywords").intProperty(QTextFormat::FontWeight), 900);
    EXPECT_EQ(GetCodeEditorFormat("melKeywords").underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(GetCodeEditorFormat("pythonStringPrefix").intProperty(QTextFormat::FontWeight), 400);
}

// Checked after every change of row, because the page sets the boxes anew for the selected item.
TEST_F(PreferencesFontsTest, OutputItemsNeverEnableStyles)
{
    OpenPage(1);
    for (int row = 0; row < items->count(); ++row) {
        items->setCurrentRow(row);
        for (const char* box : {"boldChk", "italicChk", "underlineChk"})
            EXPECT_FALSE(Box(box)->isEnabled()) << box << " " << row;
    }
    // Plain Text of the output has both colours.
    items->setCurrentRow(0);
    EXPECT_TRUE(foreground->isEnabled());
    EXPECT_TRUE(background->isEnabled());
}

// The chooser starts from the item's colour; a cancelled chooser changes
// nothing, a chosen colour recolours the brush, and Cancel drops it all.
TEST_F(PreferencesFontsTest, ChoosingColours)
{
    const QColor chosen(10, 200, 30);
    // Run with exec() on a local dialog, since the test is about Cancel and its result. The
    // fixture's control pointers are not set here, so the lambda finds the controls itself.
    PreferencesDialog d(&bindings, nullptr);
    // One answer per chooser, in order: an invalid colour stands for a cancelled chooser, then the
    // chosen one. The third would be used if the disabled background swatch opened a chooser.
    prompts.colorAnswers = {QColor(), chosen, QColor(70, 0, 0)};
    QColor shownAfterCancel;
    ModalDriver<PreferencesDialog> driver([&](PreferencesDialog* shown) {
        shown->SetCurrentPage(PageFontsAndColors);
        auto* list = shown->findChild<QListWidget*>(QStringLiteral("highlightItemList"));
        auto* swatch = shown->findChild<ColorLabel*>(QStringLiteral("foregroundColor"));
        auto* label = shown->findChild<QLabel*>(QStringLiteral("sampleDisplayLabel"));
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toString() == "melKeywords")
                list->setCurrentRow(row);
        }
        QTest::mouseClick(swatch, Qt::LeftButton);
        // Kept for after the dialog has closed: a cancelled chooser must leave the old colour, not
        // the invalid one it returned.
        shownAfterCancel = swatch->GetColor();
        QTest::mouseClick(swatch, Qt::LeftButton);
        EXPECT_EQ(swatch->GetColor(), chosen);
        // (10, 200, 30) in hexadecimal is 0a, c8, 1e.
        EXPECT_EQ(label->text(), SampleHtml("#0ac81e"));
        // The background swatch of a foreground-only item takes no click.
        QTest::mouseClick(shown->findChild<ColorLabel*>(QStringLiteral("backgroundColor")), Qt::LeftButton);
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    ASSERT_TRUE(driver.Ran());
    // Two requests for three swatch clicks: the one on the background swatch opened nothing. The
    // ASSERT also guards the index used below.
    ASSERT_EQ(prompts.colorRequests.size(), 2);
    EXPECT_EQ(prompts.colorRequests[0].initial, QColor(197, 134, 192));
    EXPECT_EQ(prompts.colorRequests[0].title, "Select Color");
    EXPECT_EQ(prompts.colorRequests[0].parent, &d);
    EXPECT_EQ(shownAfterCancel, QColor(197, 134, 192));
    // Recolouring changed just the dialog's own copy; after Cancel the applied format still has
    // its first colour.
    EXPECT_EQ(GetCodeEditorFormat("melKeywords").foreground().color(), QColor(197, 134, 192));
}

TEST_F(PreferencesFontsTest, ChosenColourIsAppliedAsASolidBrush)
{
    const QColor chosen(10, 200, 30);
    prompts.colorAnswers = {chosen};
    OpenPage();
    SelectKey("currentLine");
    QTest::mouseClick(background, Qt::LeftButton);
    // The sample follows the choice at once, before anything is applied.
    EXPECT_EQ(SampleBackground(), chosen);
    dialog->ApplySettings();
    const QTextCharFormat format = GetCodeEditorFormat("currentLine");
    EXPECT_EQ(format.background().color(), chosen);
    EXPECT_EQ(format.background().style(), Qt::SolidPattern);
    // Applying must not turn the gray of the disabled foreground swatch into a real foreground for
    // this item.
    EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
}

// Use Defaults resets the current group only.
TEST_F(PreferencesFontsTest, UseDefaultsActsOnTheCurrentGroup)
{
    // The first colour goes to the code editor's item, the second to the output's, in the order of
    // the clicks below.
    prompts.colorAnswers = {QColor(1, 2, 3), QColor(4, 5, 6)};
    OpenPage(0);
    SelectKey("melKeywords");
    QTest::mouseClick(foreground, Qt::LeftButton);
    // The size box starts at 6 points and rises by one, so the index is the size less 6: 12 points
    // is index 6.
    sizes->setCurrentIndex(12 - 6);
    groups->setCurrentIndex(1);
    items->setCurrentRow(0);
    QTest::mouseClick(foreground, Qt::LeftButton);
    sizes->setCurrentIndex(14 - 6);

    // Pressed while the output group is shown. Both groups have unapplied changes now, so a reset
    // that reaches too far would show in the code editor's values.
    QTest::mouseClick(Find<QPushButton>("useDefaultFontButton"), Qt::LeftButton);
    EXPECT_EQ(sizes->currentIndex(), 9 - 6);
    EXPECT_EQ(foreground->GetColor(), QColor(212, 212, 212));
    dialog->ApplySettings();
    // SetUp() stored another family here, so this equality comes from the button.
    EXPECT_EQ(Settings.outputFont, DefaultFont());
    EXPECT_EQ(GetOutputFormat("plainText").foreground().color(), QColor(212, 212, 212));
    // The 12 points and the colour chosen in the other group survive the reset and are applied.
    EXPECT_EQ(Settings.codeEditorFont.pointSize(), 12);
    EXPECT_EQ(GetCodeEditorFormat("melKeywords").foreground().color(), QColor(1, 2, 3));
}

TEST_F(PreferencesFontsTest, FontChoiceReachesTheSettingsAndResetsTheZoom)
{
    // A zoom other than 0, so that the reset by a newly chosen font can be seen.
    Settings.codeEditorZoom = 4;
    Settings.codeEditorFont = QFont(MonoFamily, 9);
    OpenPage();
    EXPECT_EQ(fonts->currentText(), MonoFamily);
    EXPECT_EQ(sizes->currentText(), "9");
    // DejaVu Serif is proportional, and the fixed-width filter would keep it out of the list that
    // findText() searches.
    Box("fixedWidthChk")->setChecked(false);
    const int other = fonts->findText(QStringLiteral("DejaVu Serif"));
    ASSERT_GE(other, 0);
    fonts->setCurrentIndex(other);
    EXPECT_EQ(sample->font().family(), "DejaVu Serif");
    dialog->ApplySettings();
    EXPECT_EQ(Settings.codeEditorFont.family(), "DejaVu Serif");
    EXPECT_EQ(Settings.codeEditorZoom, 0);
}

// Opening the page over a family the system lacks or a size the box does not
// offer, and pressing OK without touching anything, keeps what is stored; the
// missing family shows as the system's fixed-width font the editors use.
TEST_F(PreferencesFontsTest, UntouchedPageKeepsMissingFamilyAndOddSize)
{
    // The test means something only where this family is absent; with it installed, nothing would
    // have to be substituted.
    ASSERT_FALSE(QFontDatabase::families().contains("Consolas"));
    Settings.codeEditorFont = DefaultFont();
    // 30 points is not among the sizes of the box, which must then show no selection (index -1)
    // and not the nearest size.
    Settings.outputFont = QFont(MonoFamily, 30);
    Settings.codeEditorZoom = 3;
    Settings.outputZoom = 2;
    // Called on the spot, so the formats are copied before the dialog exists; they are compared by
    // index with the same key list at the end.
    const QList<QTextCharFormat> formatsBefore = [] {
        QList<QTextCharFormat> formats;
        for (const QString& key : OutputColorKeys)
            formats.append(GetOutputFormat(key));
        return formats;
    }();

    PreferencesDialog d(&bindings, nullptr);
    ModalDriver<PreferencesDialog> driver([](PreferencesDialog* shown) {
        shown->SetCurrentPage(PageFontsAndColors);
        EXPECT_TRUE(shown->findChild<QCheckBox*>(QStringLiteral("fixedWidthChk"))->isChecked());
        EXPECT_EQ(shown->findChild<QFontComboBox*>(QStringLiteral("fontCombo"))->currentText(),
                  InstalledFont(DefaultFont()).family());
        auto* group = shown->findChild<QComboBox*>(QStringLiteral("showSettingsForCombo"));
        // Shows the output group once and goes back. Loading a group sets the boxes by code, and
        // this must not count as a choice, or the empty size selection would replace the 30
        // points.
        group->setCurrentIndex(1);
        EXPECT_EQ(shown->findChild<QComboBox*>(QStringLiteral("fontSizeCombo"))->currentIndex(), -1);
        group->setCurrentIndex(0);
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    ASSERT_TRUE(driver.Ran());
    EXPECT_EQ(Settings.codeEditorFont.family(), "Consolas");
    EXPECT_EQ(Settings.codeEditorFont.pointSize(), 9);
    EXPECT_EQ(Settings.outputFont.family(), MonoFamily);
    EXPECT_EQ(Settings.outputFont.pointSize(), 30);
    // The zoom is reset by a change of font; confirming an unchanged one leaves it at 3.
    EXPECT_EQ(Settings.codeEditorZoom, 3);
    EXPECT_EQ(Settings.outputZoom, 2);
    for (int i = 0; i < OutputColorKeys.size(); ++i)
        EXPECT_EQ(GetOutputFormat(OutputColorKeys[i]).foreground(), formatsBefore[i].foreground());
}

// Switching the fixed-width filter over a missing family stores no other
// family; only a family the user picks does.
TEST_F(PreferencesFontsTest, FilterOverAMissingFamilyKeepsTheStoredOne)
{
    Settings.codeEditorFont = DefaultFont();
    OpenPage();
    // The system's fixed font may be named by an alias; QFontInfo gives the family really used,
    // the name to be found in the box.
    const QString fallback = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    ASSERT_TRUE(QFontDatabase::families().contains(fallback));
    EXPECT_EQ(fonts->currentText(), fallback);
    EXPECT_EQ(sample->font().family(), fallback);
    // Switching the filter off and on changes the families on offer and may move the selection by
    // itself. The stored Consolas must outlast both steps.
    Box("fixedWidthChk")->setChecked(false);
    Box("fixedWidthChk")->setChecked(true);
    dialog->ApplySettings();
    EXPECT_EQ(Settings.codeEditorFont.family(), "Consolas");
    Box("fixedWidthChk")->setChecked(false);
    // Here the family is picked in the box, which does replace the missing one.
    fonts->setCurrentIndex(fonts->findText(QStringLiteral("DejaVu Serif")));
    dialog->ApplySettings();
    EXPECT_EQ(Settings.codeEditorFont.family(), "DejaVu Serif");
}

// The sample shows a missing family and an odd size as stored, not as the
// boxes' empty selection.
TEST_F(PreferencesFontsTest, SampleShowsTheStoredFont)
{
    Settings.outputFont = QFont(MonoFamily, 30);
    OpenPage(1);
    EXPECT_EQ(sizes->currentIndex(), -1);
    EXPECT_EQ(sample->font().pointSize(), 30);
    // Index 0 is the smallest size, 6 points. Once a size is chosen, the sample leaves the stored
    // 30 and follows the box.
    sizes->setCurrentIndex(0);
    EXPECT_EQ(sample->font().pointSize(), 6);
}
