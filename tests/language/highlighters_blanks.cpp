// Where whitespace is not drawn, a blank takes the format beside it when it
// looks the same in it, so that Qt gets fewer ranges; where whitespace is
// drawn, or the blank would look different, it keeps the whitespace colour.
#include <QCoreApplication>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "config/ColorScheme.h"
#include "highlighters_support.h"
#include "language/MelHighlighter.h"
#include "language/Python3Highlighter.h"

namespace {
const char* Code = "x = foo(a, b)  # c d\n    \"\"\"doc string words\"\"\"";

int Ranges(const HighlightedText& doc, int line) { return doc.Block(line).layout()->formats().size(); }

void ShowWhitespace(HighlightedText& doc, bool shown)
{
    QTextDocument* document = doc.Editor().document();
    QTextOption option = document->defaultTextOption();
    option.setFlags(shown ? option.flags() | QTextOption::ShowTabsAndSpaces
                          : option.flags() & ~QTextOption::ShowTabsAndSpaces);
    document->setDefaultTextOption(option);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
} // namespace

TEST(HighlighterBlanks, BlanksTakeTheFormatBesideThemWhereWhitespaceIsNotDrawn)
{
    const auto hidden = HighlightedText::MakeWhitespaceHidden<Python3Highlighter>(QString::fromUtf8(Code));
    const auto shown = HighlightedText::Make<Python3Highlighter>(QString::fromUtf8(Code));
    const struct {
        int line;
        int column;
        const char* hidden;
    } blanks[] = {
        {0, 1, ""}, // after a name without a format
        {0, 3, "pythonOperators"}, // after "="
        {0, 10, ""}, // after ","
        {0, 16, "pythonComments"}, // inside the comment
        {1, 0, ""}, // indentation
        {1, 10, "pythonDocStrings"}, // inside the docstring, whose italic blank takes the same room
    };
    for (const auto& blank : blanks) {
        EXPECT_EQ(hidden.Key(blank.line, blank.column), QString::fromLatin1(blank.hidden))
            << blank.line << ":" << blank.column;
        EXPECT_EQ(shown.Key(blank.line, blank.column), QStringLiteral("whitespaces"))
            << blank.line << ":" << blank.column;
    }
    EXPECT_LT(Ranges(hidden, 0), Ranges(shown, 0));
    EXPECT_EQ(Ranges(hidden, 1), 1) << "the docstring is one range";
}

TEST(HighlighterBlanks, ABlankNeverTakesABackgroundItDidNotHave)
{
    const QTextCharFormat saved = GetCodeEditorFormat(QStringLiteral("melStrings"));
    QTextCharFormat withBackground = saved;
    withBackground.setBackground(QColor(40, 40, 40));
    SetCodeEditorFormat(QStringLiteral("melStrings"), withBackground);
    const auto doc = HighlightedText::MakeWhitespaceHidden<MelHighlighter>(QStringLiteral("print \"a b\";"));
    SetCodeEditorFormat(QStringLiteral("melStrings"), saved);
    EXPECT_EQ(doc.KeyOf(0, QStringLiteral("a")), QStringLiteral("melStrings"));
    // Drawn as before: without the string's background.
    EXPECT_NE(doc.Key(0, 8), QStringLiteral("melStrings"));
    bool background = false;
    for (const QTextLayout::FormatRange& range : doc.Block(0).layout()->formats())
        if (range.start <= 8 && 8 < range.start + range.length)
            background = range.format.hasProperty(QTextFormat::BackgroundBrush);
    EXPECT_FALSE(background);
    EXPECT_EQ(doc.Key(0, 5), QStringLiteral("melCommands")) << "after print, which it looks the same in";
}

TEST(HighlighterBlanks, ShowingWhitespaceColoursTheBlanksAgain)
{
    auto doc = HighlightedText::MakeWhitespaceHidden<Python3Highlighter>(QString::fromUtf8(Code));
    EXPECT_EQ(doc.Key(0, 3), QStringLiteral("pythonOperators"));
    ShowWhitespace(doc, true);
    EXPECT_EQ(doc.Key(0, 3), QStringLiteral("whitespaces"));
    EXPECT_EQ(doc.Key(1, 0), QStringLiteral("whitespaces"));
    ShowWhitespace(doc, false);
    EXPECT_EQ(doc.Key(0, 3), QStringLiteral("pythonOperators"));
    EXPECT_EQ(doc.Key(1, 0), QString());
}
