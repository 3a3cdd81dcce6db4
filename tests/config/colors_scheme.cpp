// The colour scheme: built-in values that matter to readers, stable format
// pointers, and the insert-on-miss lookups.
#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"

namespace {
// Two unlike colours with different channel values, so swapped roles or swapped channels would
// show up in a comparison.
const QColor ProbeHighlight(1, 2, 3);
const QColor ProbeHighlightedText(4, 5, 6);

// The scheme is built once per process, as at start-up, under a palette whose
// selection colours are easy to recognise.
class ColorSchemeEnvironment : public ::testing::Environment {
public:
    // GoogleTest calls this once before the first test. The probe palette has to be in place
    // before BuildDefaultColors, because the selectedText formats take their colours from the
    // palette at that moment.
    void SetUp() override
    {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Highlight, ProbeHighlight);
        palette.setColor(QPalette::HighlightedText, ProbeHighlightedText);
        QApplication::setPalette(palette);
        BuildDefaultColors();
    }
};
// Registration runs during static initialisation, so the palette work has to wait for SetUp.
// GoogleTest takes ownership of the object and deletes it.
const auto* const Environment = ::testing::AddGlobalTestEnvironment(new ColorSchemeEnvironment);
} // namespace

TEST(ColorScheme, KeyListsMatchTheMaps)
{
    EXPECT_EQ(CodeEditorColorKeys.size(), 36);
    EXPECT_EQ(OutputColorKeys.size(), 5);
    // removeDuplicates returns how many entries it took out, so 0 means that each key stands in
    // the list once.
    EXPECT_EQ(CodeEditorColorKeys.removeDuplicates(), 0);
    // Checked from the lists to the maps and not the other way round: looking up a missing key
    // adds a map entry that no list names, so the map sizes depend on which tests ran before.
    for (const QString& key : CodeEditorColorKeys)
        EXPECT_EQ(CodeEditorColors.count(key), 1u) << key.toStdString();
    for (const QString& key : OutputColorKeys)
        EXPECT_EQ(OutputColors.count(key), 1u) << key.toStdString();
}

TEST(ColorScheme, SyntaxItemsAreThoseFromMelKeywordsOn)
{
    // The position in the key list decides the group: with 36 keys, 0 to 12 are plain items and 13
    // to 35 are syntax items. A new key must therefore go on the correct side of melKeywords.
    const int first = CodeEditorColorKeys.indexOf(QStringLiteral("melKeywords"));
    ASSERT_EQ(first, 13);
    for (int i = 0; i < CodeEditorColorKeys.size(); ++i)
        EXPECT_EQ(GetCodeEditorColorItem(CodeEditorColorKeys[i]).isSyntaxItem, i >= first)
            << CodeEditorColorKeys[i].toStdString();
    for (const QString& key : OutputColorKeys)
        EXPECT_FALSE(GetOutputColorItem(key).isSyntaxItem);
}

TEST(ColorScheme, BuiltInFormatCarriesEveryFontPropertyButOnlyValidBrushes)
{
    const QTextCharFormat format = GetCodeEditorFormat(QStringLiteral("pythonStringPrefix"));
    EXPECT_EQ(format.fontWeight(), 700);
    EXPECT_EQ(format.foreground().color(), QColor(197, 134, 192));
    EXPECT_FALSE(format.hasProperty(QTextFormat::BackgroundBrush));
    // fontItalic() returns false for an unset property as well as for one set to false, so
    // presence is asserted first; the underline style below is handled the same way.
    ASSERT_TRUE(format.hasProperty(QTextFormat::FontItalic));
    EXPECT_FALSE(format.fontItalic());
    ASSERT_TRUE(format.hasProperty(QTextFormat::TextUnderlineStyle));
    EXPECT_EQ(format.underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_EQ(format, GetCodeEditorFormat(QStringLiteral("pythonStringPrefix"), true));
}

TEST(ColorScheme, OnlyCurrentLineAndFindSelectionPaintFullWidth)
{
    const QStringList fullWidth = {QStringLiteral("currentLine"), QStringLiteral("findReplaceSelection")};
    for (const QString& key : CodeEditorColorKeys) {
        const ColorItem item = GetCodeEditorColorItem(key);
        const bool expected = fullWidth.contains(key);
        // boolProperty reads an absent property as false, so this accepts both forms. The current
        // and the default format are both checked, as each is stored separately.
        EXPECT_EQ(item.format.boolProperty(QTextFormat::FullWidthSelection), expected) << key.toStdString();
        EXPECT_EQ(item.defaultFormat.boolProperty(QTextFormat::FullWidthSelection), expected) << key.toStdString();
    }
    for (const QString& key : OutputColorKeys)
        EXPECT_FALSE(GetOutputFormat(key).hasProperty(QTextFormat::FullWidthSelection));
}

TEST(ColorScheme, FindLabelsDifferBetweenTheGroups)
{
    const struct {
        const char* key;
        const char* codeEditor;
        const char* output;
    } rows[] = {
        {"findReplaceSelectedFound", "Find/Replace Selected", "Find Selected"},
        {"findReplaceMatching", "Find/Replace Matching", "Find Matching"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(GetCodeEditorColorItem(QString::fromLatin1(row.key)).label, QString::fromLatin1(row.codeEditor));
        EXPECT_EQ(GetOutputColorItem(QString::fromLatin1(row.key)).label, QString::fromLatin1(row.output));
    }
}

TEST(ColorScheme, SelectedTextFollowsThePaletteOfTheMomentItWasBuilt)
{
    // The palette changes after the scheme was built. The formats must still show the probe
    // colours, which proves that they hold copies and do not look up the palette on use.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, Qt::green);
    QApplication::setPalette(palette);
    for (const auto& format :
         {GetCodeEditorFormat(QStringLiteral("selectedText")), GetOutputFormat(QStringLiteral("selectedText"))}) {
        EXPECT_EQ(format.background().color(), ProbeHighlight);
        EXPECT_EQ(format.foreground().color(), ProbeHighlightedText);
    }
}

TEST(ColorScheme, UnderlineFormatsHoldOnlyAWaveUnderline)
{
    for (const QTextCharFormat* format : {&ErrorUnderlineFormat, &WarningUnderlineFormat, &InfoUnderlineFormat}) {
        EXPECT_EQ(format->underlineStyle(), QTextCharFormat::WaveUnderline);
        EXPECT_TRUE(format->underlineColor().isValid());
        // A foreground, background or font property here would override the syntax colours when
        // the underline is merged over highlighted text.
        for (int property : {int(QTextFormat::ForegroundBrush), int(QTextFormat::BackgroundBrush),
                             int(QTextFormat::FontWeight), int(QTextFormat::FontItalic)})
            EXPECT_FALSE(format->hasProperty(property));
    }
    EXPECT_NE(ErrorUnderlineFormat.underlineColor(), WarningUnderlineFormat.underlineColor());
}

TEST(ColorScheme, PointerSeesLaterSetAndSurvivesManyInsertOnMissLookups)
{
    const QString key = QStringLiteral("melStrings");
    QTextCharFormat* current = GetCodeEditorFormatRef(key);
    QTextCharFormat* builtIn = GetCodeEditorFormatRef(key, true);
    // A copy, not a pointer: it is the yardstick for the built-in format and is used to restore
    // the item at the end.
    const QTextCharFormat original = *builtIn;

    // Thousands of new entries rebalance the tree; a contiguous container
    // would have moved the item by now.
    for (int i = 0; i < 5000; ++i)
        GetCodeEditorFormat(QStringLiteral("missing%1").arg(i));

    QTextCharFormat changed;
    changed.setForeground(QColor(10, 20, 30));
    SetCodeEditorFormat(key, changed);
    // The setter must assign into the existing item. If it replaced the item, the address would
    // differ and holders of the old pointer would miss the change.
    EXPECT_EQ(current, GetCodeEditorFormatRef(key));
    EXPECT_EQ(current->foreground().color(), QColor(10, 20, 30));
    EXPECT_EQ(*builtIn, original);

    // The maps are shared by the whole process, so the changed item is put back for the tests that
    // follow.
    SetCodeEditorFormat(key, original);
    EXPECT_EQ(*current, original);
}

TEST(ColorScheme, MissingKeyGivesNotSetAndLeavesTheKeyListsAlone)
{
    // QStringList shares its data until one side changes, so these copies keep the old content
    // even if a lookup alters the global lists.
    const QStringList codeKeys = CodeEditorColorKeys;
    const QStringList outputKeys = OutputColorKeys;
    const QString key = QStringLiteral("noSuchColor");

    EXPECT_TRUE(GetCodeEditorFormat(key).properties().isEmpty());
    EXPECT_TRUE(GetCodeEditorFormat(key, true).properties().isEmpty());
    EXPECT_EQ(GetCodeEditorColorItem(key).label, QStringLiteral("Not Set"));
    EXPECT_FALSE(GetCodeEditorColorItem(key).isSyntaxItem);
    // The four lookups above produced a single entry: the first one inserted it and the later ones
    // found it.
    EXPECT_EQ(CodeEditorColors.count(key), 1u);

    EXPECT_TRUE(GetOutputFormat(key).properties().isEmpty());
    EXPECT_EQ(GetOutputColorItem(key).label, QStringLiteral("Not Set"));
    EXPECT_EQ(OutputColors.count(key), 1u);

    // A setter on a missing key writes the new entry's format, nothing more.
    QTextCharFormat bold;
    bold.setFontWeight(700);
    SetOutputFormat(key, bold);
    EXPECT_EQ(GetOutputFormat(key), bold);
    EXPECT_TRUE(GetOutputFormat(key, true).properties().isEmpty());

    EXPECT_EQ(CodeEditorColorKeys, codeKeys);
    EXPECT_EQ(OutputColorKeys, outputKeys);
    EXPECT_FALSE(CodeEditorColorKeys.contains(key));
}

TEST(ColorScheme, PanelColoursAreDistinctGreys)
{
    EXPECT_TRUE(PanelBaseColor.isValid());
    EXPECT_TRUE(PanelHighlightColor.isValid());
    // A strict comparison covers two things at once: the greys differ, and the highlight is the
    // lighter one.
    EXPECT_LT(PanelBaseColor.lightness(), PanelHighlightColor.lightness());
}
