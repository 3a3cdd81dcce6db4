// What the gutter shows and answers: issue dots, chevrons, real mouse clicks
// on the fold column, the hover hand and the fold menu.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTextBlock>

#include "code_editor_support.h"
#include "editor/CodeEditorErrorBarOverlay.h"
#include "editor/CodeEditorLineNumbers.h"

namespace {
const char* const MelNested = "proc outer() {\n" // 0
                              "    if (1) {\n" // 1
                              "        print 1;\n" // 2
                              "    }\n" // 3
                              "    print 2;\n" // 4
                              "}\n" // 5
                              "proc other() {\n" // 6
                              "    print 3;\n" // 7
                              "}"; // 8

QTextBlock Line(const CodeEditor& editor, int number) { return editor.document()->findBlockByNumber(number); }

// The issue covers the line's first character. The last two fields stay at -1, so the positions
// alone tell which line it belongs to.
CodeEditorIssue At(const CodeEditor& editor, int line)
{
    const int position = Line(editor, line).position();
    return {QStringLiteral("issue"), position, position + 1, -1, -1};
}

class GutterTest : public CodeEditorTest {
protected:
    void Show(int language, const char* text)
    {
        editor = MakeEditor(language, QLatin1String(text), true);
        gutter = editor->findChild<CodeEditorLineNumbers*>();
        ASSERT_TRUE(gutter);
    }
    // The middle of a visible line's row, in gutter coordinates.
    int RowY(int line) const { return editor->cursorRect(QTextCursor(Line(*editor, line))).center().y(); }
    // The fold column is the rightmost part of the gutter, so its middle is half its width in from
    // the right edge: a gutter of 40 with a fold column of 12 gives x = 34.
    QPoint FoldColumn(int line) const
    {
        return {editor->GetLineNumberAreaWidth() - editor->GetFoldColumnWidth() / 2, RowY(line)};
    }
    QPoint NumberColumn(int line) const { return {editor->GetMarkerColumnWidth() + 2, RowY(line)}; }
    // Samples the middle of the marker column in a fresh grab, so the colour reflects the issues
    // set just before.
    QColor DotColor(int line) const
    {
        return gutter->grab().toImage().pixelColor(editor->GetMarkerColumnWidth() / 2, RowY(line));
    }
    // Pixels of the fold column's cell that differ from the gutter's fill.
    int ChevronPixels(int line) const
    {
        const QImage image = gutter->grab().toImage();
        // With folding off the fold column is 0 wide; qMax then leaves the last pixel column to
        // scan, x = 39 in a gutter of 40.
        const int left = editor->GetLineNumberAreaWidth() - qMax(1, editor->GetFoldColumnWidth());
        const QRect row = editor->cursorRect(QTextCursor(Line(*editor, line)));
        // This pixel has to be plain background, since every other pixel is counted against it.
        const QColor fill = image.pixelColor(editor->GetLineNumberAreaWidth() - 1, row.top());
        int count = 0;
        for (int x = left; x < image.width(); ++x) {
            // The row's first and last pixel lines are left out: bottom() is the last line inside,
            // so a row from 20 that is 16 high is scanned from 21 to 34.
            for (int y = row.top() + 1; y < row.bottom(); ++y)
                count += image.pixelColor(x, y) != fill;
        }
        return count;
    }
    void Click(const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(gutter, button, modifiers, at);
    }

    std::unique_ptr<CodeEditor> editor;
    // A child of the editor and deleted with it, so Show sets both together.
    CodeEditorLineNumbers* gutter = nullptr;
};
} // namespace

TEST_F(GutterTest, TheDotTakesTheGravestIssueOfItsLine)
{
    Show(LanguageMel, "a;\nb;\nc;\nd;\ne;");
    editor->SetIssues({At(*editor, 0)}, {At(*editor, 0), At(*editor, 1)}, {At(*editor, 1), At(*editor, 2)});
    EXPECT_EQ(DotColor(0), ErrorMarkColor);
    EXPECT_EQ(DotColor(1), WarningMarkColor);
    EXPECT_EQ(DotColor(2), InfoMarkColor);
    const QColor none = DotColor(3);
    EXPECT_NE(none, ErrorMarkColor);
    EXPECT_NE(none, WarningMarkColor);
    EXPECT_NE(none, InfoMarkColor);
    EXPECT_EQ(none, DotColor(4));
}

TEST_F(GutterTest, ChevronsMarkHeadersOnlyAndOnlyWithFolding)
{
    Show(LanguageMel, MelNested);
    // The chevron's cell grows with the font, so headers get only a lower bound, while other lines
    // have to match the fill exactly.
    EXPECT_GT(ChevronPixels(0), 4);
    EXPECT_GT(ChevronPixels(1), 4);
    EXPECT_EQ(ChevronPixels(2), 0);
    EXPECT_EQ(ChevronPixels(5), 0);

    // Folded, the chevron turns: another drawing in the same cell.
    const QImage open = gutter->grab().toImage();
    editor->ToggleFold(Line(*editor, 1), true);
    const QImage folded = gutter->grab().toImage();
    const QRect cell(editor->GetLineNumberAreaWidth() - editor->GetFoldColumnWidth(),
                     editor->cursorRect(QTextCursor(Line(*editor, 1))).top(), editor->GetFoldColumnWidth(),
                     editor->fontMetrics().height());
    EXPECT_NE(open.copy(cell), folded.copy(cell));

    Settings.codeEditorCodeFolding = false;
    // The editor was built with folding on; this call makes it take up the changed setting before
    // pixels and widths are read again.
    editor->OnCodeFoldingModified();
    EXPECT_EQ(ChevronPixels(0), 0);
    EXPECT_EQ(gutter->width(), editor->GetLineNumberAreaWidth());
}

TEST_F(GutterTest, ClicksOnTheFoldColumnFoldAndUnfold)
{
    Show(LanguageMel, MelNested);
    Click(FoldColumn(0));
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{0});
    // Folded-away lines take no room: the next row is line 6.
    EXPECT_EQ(RowY(6) - RowY(0), editor->fontMetrics().lineSpacing());
    Click(FoldColumn(6));
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 6}));
    Click(FoldColumn(0));
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{6});

    // Alt folds and unfolds recursively; Alt+Shift toggles the one fold.
    Click(FoldColumn(0), Qt::AltModifier);
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 1, 6}));
    Click(FoldColumn(0), Qt::AltModifier);
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{6});
    Click(FoldColumn(0), Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 6}));
}

TEST_F(GutterTest, ClicksElsewhereDoNothing)
{
    Show(LanguageMel, MelNested);
    Click(NumberColumn(0));
    // x = 2 falls in the marker column, left of the numbers.
    Click({2, RowY(0)});
    Click(FoldColumn(2));
    Click(FoldColumn(0), Qt::NoModifier, Qt::RightButton);
    Click(FoldColumn(0), Qt::NoModifier, Qt::MiddleButton);
    Click({editor->GetLineNumberAreaWidth() - 2, RowY(8) + 100});
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());

    // Without folding there is no fold column to click.
    Settings.codeEditorCodeFolding = false;
    editor->OnCodeFoldingModified();
    Click({editor->GetLineNumberAreaWidth() - 2, RowY(0)});
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
}

TEST_F(GutterTest, TheHandShowsOverAChevron)
{
    Show(LanguagePython, "def f():\n    return 1\nx = 1");
    QTest::mouseMove(gutter, FoldColumn(0));
    EXPECT_EQ(gutter->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(gutter, NumberColumn(0));
    EXPECT_EQ(gutter->cursor().shape(), Qt::ArrowCursor);
    // Going back to the chevron brings the hand up again, so the arrow checked next comes from
    // moving down the fold column to a line without a fold.
    QTest::mouseMove(gutter, FoldColumn(0));
    QTest::mouseMove(gutter, FoldColumn(2));
    EXPECT_EQ(gutter->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GutterTest, TheFoldMenuOffersSixEntriesOnAChevronOnly)
{
    Show(LanguageMel, MelNested);
    // The caller owns the menu. It is deleted at the end of the test, before the fixture's editor
    // and gutter.
    const std::unique_ptr<QMenu> menu(editor->CreateFoldMenu(FoldColumn(0), gutter));
    ASSERT_TRUE(menu);
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Collapse"), QStringLiteral("-"), QStringLiteral("Collapse Recursive"),
                                  QStringLiteral("Expand Recursive"), QStringLiteral("-"),
                                  QStringLiteral("Collapse All"), QStringLiteral("Expand All")}));
    // Fires entries by their exact text without opening the menu. A text that matches nothing does
    // nothing, so the fold list is checked after each call.
    const auto trigger = [&](QMenu& from, const char* text) {
        for (QAction* action : from.actions()) {
            if (action->text() == QLatin1String(text))
                action->trigger();
        }
    };
    trigger(*menu, "Collapse Recursive");
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 1}));
    trigger(*menu, "Expand Recursive");
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
    trigger(*menu, "Collapse All");
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 1, 6}));

    const std::unique_ptr<QMenu> folded(editor->CreateFoldMenu(FoldColumn(0), gutter));
    ASSERT_TRUE(folded);
    EXPECT_EQ(folded->actions().first()->text(), QStringLiteral("Expand"));
    trigger(*folded, "Expand");
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{1, 6}));
    trigger(*folded, "Expand All");
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());

    // No menu on a line that is no header, on the numbers, or without folding.
    EXPECT_EQ(editor->CreateFoldMenu(FoldColumn(2), gutter), nullptr);
    EXPECT_EQ(editor->CreateFoldMenu(NumberColumn(0), gutter), nullptr);
    Settings.codeEditorCodeFolding = false;
    editor->OnCodeFoldingModified();
    EXPECT_EQ(editor->CreateFoldMenu({editor->GetLineNumberAreaWidth() - 1, RowY(0)}, gutter), nullptr);
}
