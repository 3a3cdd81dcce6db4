// Font and zoom, tab and display options, colours and overwrite mode, as the
// preferences re-apply them.
#include <limits>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "code_editor_support.h"
#include "config/ColorScheme.h"
#include "editor/CodeEditorSharedState.h"

namespace {
int TabColumns(const CodeEditor& editor)
{
    // The tab stop is kept in pixels, so it is divided by the width of a space to get columns: a
    // stop of 32 with a space of 8 gives 4. Rounding takes up small fractions in the stored
    // distance.
    const qreal space = QFontMetrics(editor.font()).horizontalAdvance(QLatin1Char(' '));
    return qRound(editor.document()->defaultTextOption().tabStopDistance() / space);
}
} // namespace

TEST_F(CodeEditorTest, ZoomIsClampedToSixToTwentyFourPointsAndZeroKeepsTheFontsOwnSize)
{
    struct Case {
        int fontSize;
        int zoom;
        int shownSize;
        int zoomAfter;
    };
    // The zoom is added to the font size and the sum is held between 6 and 24. With size 9 and
    // zoom 20 the sum 29 becomes 24, and the zoom is stored as 24 - 9 = 15. Zoom 0 skips the
    // limits, so 30 and 4 show as they are, while zoom 1 brings them to 24 and 6. The sum of 9 and
    // the largest int does not fit an int, so the limits must hold without overflow.
    const Case cases[] = {
        {9, 20, 24, 15},
        {9, -10, 6, -3},
        {30, 0, 30, 0},
        {9, 0, 9, 0},
        {9, 3, 12, 3},
        {30, 1, 24, -6},
        {4, 0, 4, 0},
        {4, 1, 6, 2},
        // zooms typed into the settings file, near an int's limits
        {9, std::numeric_limits<int>::max(), 24, 15},
        {9, std::numeric_limits<int>::min(), 6, -3},
        {30, std::numeric_limits<int>::min() + 1, 6, -24},
    };
    const auto editor = MakeEditor(LanguageMel);
    Settings.codeEditorFont.setFamily(QStringLiteral("DejaVu Sans Mono"));
    for (const Case& c : cases) {
        Settings.codeEditorFont.setPointSize(c.fontSize);
        Settings.codeEditorZoom = c.zoom;
        editor->UpdateFont();
        EXPECT_EQ(editor->font().pointSize(), c.shownSize) << c.fontSize << " " << c.zoom;
        // The zoom is written back as the part that took effect. If 20 were kept for size 9, the
        // first steps of zooming out would change nothing on screen.
        EXPECT_EQ(Settings.codeEditorZoom, c.zoomAfter) << c.fontSize << " " << c.zoom;
        // The zoom is an offset on top of the stored font; the size chosen in the settings must
        // not drift with it.
        EXPECT_EQ(Settings.codeEditorFont.pointSize(), c.fontSize);
        EXPECT_EQ(editor->font().family(), Settings.codeEditorFont.family());
    }
}

// A family that is not installed (the default "Consolas" here) shows as the
// system's fixed-width font at the stored size; the setting keeps it.
TEST_F(CodeEditorTest, AMissingFamilyShowsAsTheSystemFixedFont)
{
    // The test needs a family that is missing. Where this one is installed there would be no
    // fallback to look at, so the test stops here.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Consolas")));
    Settings.codeEditorFont = DefaultFont();
    Settings.codeEditorFont.setPointSize(11);
    Settings.codeEditorZoom = 0;
    const auto editor = MakeEditor(LanguageMel);
    editor->UpdateFont();
    // QFontInfo gives the family really in use, which can differ from the name the system font
    // asks for. The editor has to show the resolved one.
    EXPECT_EQ(editor->font().family(), QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
    EXPECT_EQ(editor->font().pointSize(), 11);
    EXPECT_EQ(Settings.codeEditorFont.family(), QStringLiteral("Consolas"));
}

TEST_F(CodeEditorTest, TabSizeFollowsTheLanguageOrTheDefaultsAndBelowOneIsFour)
{
    struct Case {
        int language;
        bool melUsesDefaults;
        int melSize;
        bool pythonUsesDefaults;
        int pythonSize;
        int defaultSize;
        int expected;
    };
    // A language's own size counts unless it uses the defaults; plain text has just the default. A
    // size below 1 becomes 4 and does not fall back to the default: the first MEL case has 0 with
    // a default of 8 and still expects 4.
    const Case cases[] = {
        {LanguageMel, false, 0, true, 2, 8, 4},      {LanguageMel, false, 2, true, 3, 8, 2},
        {LanguageMel, true, 2, false, 3, 8, 8},      {LanguagePython, false, 2, false, 3, 8, 3},
        {LanguagePython, false, -1, false, 0, 8, 4}, {LanguagePython, true, 2, false, 3, 6, 3},
        {LanguageText, false, 2, false, 3, 6, 6},    {LanguageText, false, 2, false, 3, 0, 4},
    };
    for (const Case& c : cases) {
        Settings.tabsUseDefaultsMel = c.melUsesDefaults;
        Settings.tabsSizeMel = c.melSize;
        Settings.tabsUseDefaultsPython = c.pythonUsesDefaults;
        Settings.tabsSizePython = c.pythonSize;
        Settings.tabsSizeDefault = c.defaultSize;
        // The sizes are set before the editor is made, because nothing here asks an existing
        // editor to read them again.
        const auto editor = MakeEditor(c.language, QStringLiteral("\tx"));
        EXPECT_EQ(TabColumns(*editor), c.expected) << c.language << " " << c.melSize << " " << c.pythonSize;

        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(1);
        editor->setTextCursor(cursor);
        int line = 0, column = 0, selection = 0;
        editor->GetCursorInfo(line, column, selection);
        // The cursor is behind the tab and columns count from 1, so a tab of 3 puts it in column
        // 4. This ties the reported column to the same width as the drawn tab stop.
        EXPECT_EQ(column, c.expected + 1);
    }
}

// A tab size typed into the settings file far beyond any line is taken up to
// the widest tab stop the text layout holds; beyond it the stop wrapped round
// to a negative width.
TEST_F(CodeEditorTest, AHugeTabSizeIsBoundedWhereTheLayoutStopsHoldingIt)
{
    Settings.tabsUseDefaultsMel = true;
    for (const int size : {1000000000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(size);
        Settings.tabsSizeDefault = size;
        const auto editor = MakeEditor(LanguageMel, QStringLiteral("\tx"));
        const int space = QFontMetrics(editor->font()).horizontalAdvance(QLatin1Char(' '));
        // Both divisions round down, so the result is a whole number of columns that fits. With a
        // space of 8 pixels it is 33554431 / 8 = 4194303. Both sizes in the loop lie above the
        // limit even for a space one pixel wide.
        const int widest = std::numeric_limits<int>::max() / 64 / space;
        EXPECT_GT(editor->document()->defaultTextOption().tabStopDistance(), 0);
        EXPECT_EQ(TabColumns(*editor), widest);

        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(1);
        editor->setTextCursor(cursor);
        int line = 0, column = 0, selection = 0;
        editor->GetCursorInfo(line, column, selection);
        // The column has to use the bounded size as well. With the largest int taken as it stands,
        // adding 1 would overflow.
        EXPECT_EQ(column, widest + 1);
    }
    Settings.tabsSizeDefault = 4;
}

TEST_F(CodeEditorTest, DisplayOptionsBecomeTheDocumentsTextOption)
{
    struct Case {
        bool wrap;
        bool whitespace;
        bool endOfLine;
    };
    // One editor goes through all the combinations, so an option switched on in one round has to
    // be cleared again in the next.
    const auto editor = MakeEditor(LanguagePython);
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                          Case{false, false, true}, Case{true, true, true}}) {
        Settings.wordWrapEnabled = c.wrap;
        Settings.renderWhitespace = c.whitespace;
        Settings.renderEndOfLine = c.endOfLine;
        editor->UpdateTextOptions();
        const QTextOption option = editor->document()->defaultTextOption();
        EXPECT_EQ(option.wrapMode(), c.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        EXPECT_EQ(option.flags().testFlag(QTextOption::ShowTabsAndSpaces), c.whitespace);
        EXPECT_EQ(option.flags().testFlag(QTextOption::ShowLineAndParagraphSeparators), c.endOfLine);
        // The tab stop is part of the same text option as the wrap mode and the flags, so setting
        // those must not lose it.
        EXPECT_EQ(TabColumns(*editor), 4);
    }
}

TEST_F(CodeEditorTest, ColoursComeFromTheSchemeAndEditsShowAfterUpdateColors)
{
    const auto editor = MakeEditor(LanguageMel, QStringLiteral("global proc f() {}"), true);
    const QColor text = GetCodeEditorFormat(QStringLiteral("plainText")).foreground().color();
    const QColor base = GetCodeEditorFormat(QStringLiteral("plainText")).background().color();
    const QColor selected = GetCodeEditorFormat(QStringLiteral("selectedText")).background().color();
    // The editor and its viewport are separate widgets with palettes of their own, and each is
    // checked in all three colour groups. Otherwise the colours could change when the window loses
    // focus or the editor is disabled.
    for (const QWidget* widget :
         {static_cast<const QWidget*>(editor.get()), static_cast<const QWidget*>(editor->viewport())}) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            EXPECT_EQ(widget->palette().color(group, QPalette::Text), text);
            EXPECT_EQ(widget->palette().color(group, QPalette::Base), base);
            EXPECT_EQ(widget->palette().color(group, QPalette::Highlight), selected);
        }
    }

    // The scheme is shared and outlives this editor, so both formats are kept and put back at the
    // end. The checks in between are EXPECTs for that reason: a failing ASSERT would leave the
    // test before the formats are restored.
    const QTextCharFormat savedPlain = GetCodeEditorFormat(QStringLiteral("plainText"));
    const QTextCharFormat savedKeywords = GetCodeEditorFormat(QStringLiteral("melKeywords"));
    QTextCharFormat plain = savedPlain;
    plain.setBackground(QColor(10, 20, 30));
    SetCodeEditorFormat(QStringLiteral("plainText"), plain);
    QTextCharFormat keywords = savedKeywords;
    const QColor keywordColour(1, 2, 250);
    keywords.setForeground(keywordColour);
    SetCodeEditorFormat(QStringLiteral("melKeywords"), keywords);
    // Two things have to follow from this call: the palette takes the new background, and the text
    // already in the document is highlighted again.
    editor->UpdateColors();

    EXPECT_EQ(editor->viewport()->palette().color(QPalette::Base), QColor(10, 20, 30));
    bool keywordRecoloured = false;
    // Highlighting is kept in the block's layout, not in the document's own character formats. The
    // range looked for starts at 0, where the keyword "global" stands.
    for (const QTextLayout::FormatRange& range : editor->document()->firstBlock().layout()->formats())
        keywordRecoloured |= range.start == 0 && range.format.foreground().color() == keywordColour;
    EXPECT_TRUE(keywordRecoloured);
    SetCodeEditorFormat(QStringLiteral("plainText"), savedPlain);
    SetCodeEditorFormat(QStringLiteral("melKeywords"), savedKeywords);
}

TEST_F(CodeEditorTest, OverwriteModeFollowsTheSharedFlag)
{
    const auto editor = MakeEditor(LanguageText, QStringLiteral("abc"), true);
    OverwriteModeEnabled = true;
    // The flag is a plain shared variable, so setting it does not reach the editor by itself; this
    // call takes it over.
    editor->UpdateOverwriteMode();
    EXPECT_TRUE(editor->overwriteMode());
    QTest::keyClick(editor->viewport(), Qt::Key_X);
    // The cursor is at the start, so the key replaces the "a". Inserting would have given "xabc".
    EXPECT_EQ(editor->GetText(), QStringLiteral("xbc"));
    // The flag is shared by the editors, so it is switched off again here, which also tests the
    // way back.
    OverwriteModeEnabled = false;
    editor->UpdateOverwriteMode();
    EXPECT_FALSE(editor->overwriteMode());
}
