// The gutter's width and place beside the text.
#include <QFontMetrics>
#include <QTest>

#include "code_editor_support.h"
#include "editor/CodeEditorLineNumbers.h"

namespace {
// Checks that the gutter is as wide as a marker column, an optional fold column and the digits of
// the highest line number together, and that the gutter widget and the viewport beside it follow
// that sum when typing adds a digit.
QString Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("x");
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TEST_F(CodeEditorTest, GutterWidthCountsDigitsMarkersAndFolds)
{
    for (const bool folding : {true, false}) {
        Settings.codeEditorCodeFolding = folding;
        const auto editor = MakeEditor(LanguageMel, Lines(99), true);
        const QFontMetrics metrics(editor->font());
        const int digit = metrics.horizontalAdvance(QLatin1Char('9'));
        // The marker column is two digits wide, held between 10 and 18 pixels: a digit of 7 gives
        // 14, one of 4 gives 10 and one of 12 gives 18.
        const int marker = qBound(10, 2 * digit, 18);
        const int fold = folding ? qMax(12, metrics.boundingRect(QLatin1Char('9')).height() + 4) : 0;
        EXPECT_EQ(editor->GetMarkerColumnWidth(), marker);
        EXPECT_EQ(editor->GetFoldColumnWidth(), fold);
        EXPECT_EQ(editor->GetLineNumberAreaWidth(), marker + fold + 2 * digit + 7) << folding;

        editor->setPlainText(Lines(100));
        EXPECT_EQ(editor->GetLineNumberAreaWidth(), marker + fold + 3 * digit + 7) << folding;
        // A single line still reserves two digits, so the width is that of 99 lines.
        editor->setPlainText(Lines(1));
        EXPECT_EQ(editor->GetLineNumberAreaWidth(), marker + fold + 2 * digit + 7) << folding;
    }
}

TEST_F(CodeEditorTest, GutterWidensWithTheHundredthLine)
{
    const auto editor = MakeEditor(LanguagePython, Lines(99), true);
    const auto* gutter = editor->findChild<CodeEditorLineNumbers*>();
    ASSERT_TRUE(gutter);
    const int narrow = gutter->width();
    EXPECT_EQ(narrow, editor->GetLineNumberAreaWidth());

    // Return at the end of the text makes block 100, the first with three digits.
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    QTest::keyClick(editor->viewport(), Qt::Key_Return);
    ASSERT_EQ(editor->GetBlockCount(), 100);
    EXPECT_GT(gutter->width(), narrow);
    EXPECT_EQ(gutter->width(), editor->GetLineNumberAreaWidth());
    // QRect::right() is left + width - 1, so the + 1 names the first pixel after the gutter: no
    // gap, no overlap.
    EXPECT_EQ(editor->viewport()->geometry().left(), gutter->geometry().right() + 1);
    EXPECT_EQ(gutter->sizeHint(), QSize(gutter->width(), 0));
}
