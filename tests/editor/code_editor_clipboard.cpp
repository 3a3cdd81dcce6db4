// Cut, copy and paste through the platform keys: whole lines without a
// selection, the two clipboard marks, folded blocks carried whole, pastes
// around folds, and the file's own characters through the clipboard and
// drag and drop.
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

#include "code_editor_support.h"
#include "editor/ExactText.h"

namespace {

const QString PlainMark = QStringLiteral("text/tolvaneEditorLine");
const QString FoldingMark = QStringLiteral("application/x-codeeditor-wholeline-copy");

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

QTextBlock Line(const CodeEditor& editor, int number) { return editor.document()->findBlockByNumber(number); }

void PutCursor(CodeEditor& editor, int line, int column, int anchorLine = -1, int anchorColumn = 0)
{
    QTextCursor cursor(editor.document());
    if (anchorLine >= 0)
        cursor.setPosition(Line(editor, anchorLine).position() + anchorColumn);
    else
        cursor.setPosition(Line(editor, line).position() + column);
    cursor.setPosition(Line(editor, line).position() + column, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

void Press(CodeEditor& editor, QKeySequence::StandardKey key)
{
    const QKeySequence sequence(key);
    const QKeyCombination combination = sequence[0];
    QTest::keyClick(&editor, combination.key(), combination.keyboardModifiers());
}

// Line and column of the editor's cursor.
std::pair<int, int> CursorPlace(const CodeEditor& editor)
{
    const QTextCursor cursor = editor.textCursor();
    return {cursor.blockNumber(), cursor.positionInBlock()};
}

// Every hidden line lies inside the fold of a folded header above it.
bool EveryHiddenLineHasItsHeader(const CodeEditor& editor)
{
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.isVisible())
            continue;
        bool covered = false;
        for (int header : editor.GetFoldedBlocks()) {
            const int end = editor.GetFoldEnd(Line(editor, header)).blockNumber();
            covered = covered || (header < block.blockNumber() && block.blockNumber() <= end);
        }
        if (!covered)
            return false;
    }
    return true;
}

// Lines 0-2 and 4-6 are two folds.
const char* const MelFolds = "proc a() {\n" // 0
                             "    print 1;\n" // 1
                             "}\n" // 2
                             "print 2;\n" // 3
                             "proc b() {\n" // 4
                             "    print 3;\n" // 5
                             "}"; // 6

class ClipboardTest : public CodeEditorTest {
protected:
    void SetUp() override
    {
        CodeEditorTest::SetUp();
        Clipboard()->setText(QStringLiteral("before"));
    }
    void Make(bool folding, const char* text, int language = LanguageMel)
    {
        Settings.codeEditorCodeFolding = folding;
        editor = MakeEditor(language, QLatin1String(text));
    }

    std::unique_ptr<CodeEditor> editor;
};

} // namespace

TEST_F(ClipboardTest, WithoutFoldingALineCopiedWholePastesAboveTheCursorsLine)
{
    Make(false, "first\nsecond\nthird\nfourth");
    PutCursor(*editor, 1, 3);
    Press(*editor, QKeySequence::Copy);
    const QMimeData* data = Clipboard()->mimeData();
    EXPECT_EQ(data->text(), QStringLiteral("second"));
    EXPECT_EQ(data->data(PlainMark), QByteArray("1"));
    EXPECT_FALSE(data->hasFormat(FoldingMark));
    EXPECT_EQ(CursorPlace(*editor), std::make_pair(1, 3));
    EXPECT_FALSE(editor->textCursor().hasSelection());

    PutCursor(*editor, 3, 2);
    Press(*editor, QKeySequence::Paste);
    EXPECT_EQ(editor->GetText(), QStringLiteral("first\nsecond\nthird\nsecond\nfourth"));
    EXPECT_EQ(CursorPlace(*editor), std::make_pair(4, 2));
    // One undo step takes it back.
    editor->undo();
    EXPECT_EQ(editor->GetText(), QStringLiteral("first\nsecond\nthird\nfourth"));
}

TEST_F(ClipboardTest, WithoutFoldingACutTakesTheLineWithItsBreak)
{
    struct Case {
        const char* text;
        int line;
        const char* left;
        const char* copied;
        int cursorLine;
    };
    const Case cases[] = {
        {"first\nsecond\nthird", 1, "first\nthird", "second", 1},
        {"first\nsecond", 1, "first\n", "second", 1},
        {"only", 0, "", "only", 0},
        {"first\n\nthird", 1, "first\nthird", "", 1},
    };
    for (const Case& c : cases) {
        Make(false, c.text);
        PutCursor(*editor, c.line, 1 < Line(*editor, c.line).length() ? 1 : 0);
        Press(*editor, QKeySequence::Cut);
        EXPECT_EQ(editor->GetText(), QLatin1String(c.left)) << c.text;
        EXPECT_EQ(Clipboard()->text(), QLatin1String(c.copied)) << c.text;
        EXPECT_EQ(Clipboard()->mimeData()->data(PlainMark), QByteArray("1"));
        EXPECT_EQ(CursorPlace(*editor), std::make_pair(c.cursorLine, 0)) << c.text;
        editor->undo();
        EXPECT_EQ(editor->GetText(), QLatin1String(c.text));
    }
}

TEST_F(ClipboardTest, ASelectionIsCutCopiedAndPastedOverAsUsualInBothModes)
{
    for (bool folding : {false, true}) {
        Make(folding, "first\nsecond\nthird");
        PutCursor(*editor, 1, 3, 0, 2);
        Press(*editor, QKeySequence::Copy);
        EXPECT_EQ(Clipboard()->text(), QStringLiteral("rst\nsec")) << folding;
        EXPECT_FALSE(Clipboard()->mimeData()->hasFormat(PlainMark));
        EXPECT_FALSE(Clipboard()->mimeData()->hasFormat(FoldingMark));
        Press(*editor, QKeySequence::Cut);
        EXPECT_EQ(editor->GetText(), QStringLiteral("fiond\nthird")) << folding;

        // A whole-line copy of this mode replaces a selection like any text.
        PutCursor(*editor, 1, 0);
        Press(*editor, QKeySequence::Copy);
        const QString copied = Clipboard()->text();
        PutCursor(*editor, 0, 4, 0, 1);
        Press(*editor, QKeySequence::Paste);
        EXPECT_EQ(editor->GetText(), QStringLiteral("f") + copied + QStringLiteral("d\nthird")) << folding;
    }
}

TEST_F(ClipboardTest, AWholeLineCopyOfOneModePastesAsTextInTheOther)
{
    for (bool copyFolding : {false, true}) {
        Make(copyFolding, "first\nsecond");
        PutCursor(*editor, 0, 2);
        Press(*editor, QKeySequence::Copy);
        const QString copied = copyFolding ? QStringLiteral("first\n") : QStringLiteral("first");
        EXPECT_EQ(Clipboard()->text(), copied);

        // The mode is read again at the paste.
        Settings.codeEditorCodeFolding = !copyFolding;
        PutCursor(*editor, 1, 3);
        Press(*editor, QKeySequence::Paste);
        EXPECT_EQ(editor->GetText(), QStringLiteral("first\nsec") + copied + QStringLiteral("ond")) << copyFolding;
    }
}

TEST_F(ClipboardTest, WithFoldingAFoldedBlockIsCopiedWholeAndPastedBelow)
{
    Make(true, MelFolds);
    editor->ToggleFold(Line(*editor, 0), true);
    PutCursor(*editor, 0, 6);
    Press(*editor, QKeySequence::Copy);
    const QMimeData* data = Clipboard()->mimeData();
    EXPECT_EQ(data->text(), QStringLiteral("proc a() {\n    print 1;\n}\n"));
    EXPECT_EQ(data->data(FoldingMark), QByteArray("1"));
    EXPECT_FALSE(data->hasFormat(PlainMark));

    // Below the cursor's line, the cursor on the first pasted line at its
    // column; on a shorter line at its end.
    PutCursor(*editor, 3, 6);
    Press(*editor, QKeySequence::Paste);
    EXPECT_EQ(editor->GetText(), QStringLiteral("proc a() {\n    print 1;\n}\nprint 2;\nproc a() {\n    print 1;\n}\n"
                                                "proc b() {\n    print 3;\n}"));
    EXPECT_EQ(CursorPlace(*editor), std::make_pair(4, 6));
    EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{0});
    editor->undo();
    EXPECT_EQ(editor->GetText(), QLatin1String(MelFolds));

    Clipboard()->setText(QString());
    PutCursor(*editor, 3, 6);
    Press(*editor, QKeySequence::Copy);
    PutCursor(*editor, 6, 1);
    Press(*editor, QKeySequence::Paste);
    EXPECT_TRUE(editor->GetText().endsWith(QStringLiteral("}\nprint 2;")));
    EXPECT_EQ(CursorPlace(*editor), std::make_pair(7, 1));
}

TEST_F(ClipboardTest, WithFoldingAPasteOnAFoldedHeaderLandsAfterItsFold)
{
    // Pasted at the end of the header's own line, the lines would sit
    // between the header and its hidden lines.
    Make(true, MelFolds);
    PutCursor(*editor, 3, 0);
    Press(*editor, QKeySequence::Copy);
    ASSERT_EQ(Clipboard()->text(), QStringLiteral("print 2;\n"));

    editor->ToggleFold(Line(*editor, 0), true);
    editor->ToggleFold(Line(*editor, 4), true);
    PutCursor(*editor, 0, 4);
    Press(*editor, QKeySequence::Paste);
    EXPECT_EQ(editor->GetText(), QStringLiteral("proc a() {\n    print 1;\n}\nprint 2;\nprint 2;\n"
                                                "proc b() {\n    print 3;\n}"));
    EXPECT_EQ(CursorPlace(*editor), std::make_pair(3, 4));
    EXPECT_TRUE(Line(*editor, 3).isVisible());
    // The fold is left as it was, and so is the one below.
    EXPECT_EQ(editor->GetFoldedBlocks(), (QList<int>{0, 5}));
    EXPECT_TRUE(EveryHiddenLineHasItsHeader(*editor));

    // A fold that ends the text: the lines follow its last line.
    PutCursor(*editor, 5, 2);
    Press(*editor, QKeySequence::Paste);
    EXPECT_TRUE(editor->GetText().endsWith(QStringLiteral("proc b() {\n    print 3;\n}\nprint 2;")));
    EXPECT_EQ(CursorPlace(*editor), std::make_pair(8, 2));
    EXPECT_TRUE(Line(*editor, 8).isVisible());
    EXPECT_TRUE(EveryHiddenLineHasItsHeader(*editor));
}

TEST_F(ClipboardTest, WithFoldingACutWithoutSelectionTakesALineOrAFoldedBlock)
{
    Make(true, MelFolds);
    // An ordinary line goes with its break, as plain text.
    PutCursor(*editor, 3, 2);
    Press(*editor, QKeySequence::Cut);
    EXPECT_EQ(editor->GetText(), QStringLiteral("proc a() {\n    print 1;\n}\nproc b() {\n    print 3;\n}"));
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("print 2;\n"));
    EXPECT_FALSE(Clipboard()->mimeData()->hasFormat(FoldingMark));
    // So a paste puts it at the cursor.
    PutCursor(*editor, 0, 5);
    Press(*editor, QKeySequence::Paste);
    EXPECT_EQ(Line(*editor, 0).text(), QStringLiteral("proc print 2;"));
    EXPECT_EQ(Line(*editor, 1).text(), QStringLiteral("a() {"));
    editor->undo();

    // A folded header goes with its fold, leaving an empty line.
    editor->ToggleFold(Line(*editor, 3), true);
    PutCursor(*editor, 3, 1);
    Press(*editor, QKeySequence::Cut);
    EXPECT_EQ(editor->GetText(), QStringLiteral("proc a() {\n    print 1;\n}\n"));
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("proc b() {\n    print 3;\n}"));
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
    EXPECT_TRUE(EveryHiddenLineHasItsHeader(*editor));
}

TEST_F(ClipboardTest, WithFoldingASelectionTakesTheHiddenLinesOfTheHeadersItHoldsWhole)
{
    Make(true, MelFolds);
    editor->ToggleFold(Line(*editor, 0), true);
    editor->ToggleFold(Line(*editor, 4), true);
    // From line 0's start to the end of line 4's text: both headers whole.
    PutCursor(*editor, 4, 10, 0, 0);
    Press(*editor, QKeySequence::Copy);
    EXPECT_EQ(Clipboard()->text(), QLatin1String(MelFolds));
    EXPECT_FALSE(Clipboard()->mimeData()->hasFormat(FoldingMark));

    // Ending inside the second header only the first fold comes along.
    PutCursor(*editor, 4, 4, 0, 0);
    Press(*editor, QKeySequence::Copy);
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("proc a() {\n    print 1;\n}\nprint 2;\nproc"));

    // Cut, the folds it touches open first: no hidden line is left without
    // its header.
    Press(*editor, QKeySequence::Cut);
    EXPECT_EQ(editor->GetText(), QStringLiteral(" b() {\n    print 3;\n}"));
    EXPECT_TRUE(editor->GetFoldedBlocks().isEmpty());
    for (QTextBlock block = editor->document()->firstBlock(); block.isValid(); block = block.next())
        EXPECT_TRUE(block.isVisible()) << block.blockNumber();
    editor->undo();
    EXPECT_EQ(editor->GetText(), QLatin1String(MelFolds));
    EXPECT_TRUE(EveryHiddenLineHasItsHeader(*editor));
}

TEST_F(ClipboardTest, WithFoldingAnEmptyLastLineCopiesNothing)
{
    Make(true, "first\n");
    PutCursor(*editor, 1, 0);
    Press(*editor, QKeySequence::Copy);
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("before"));
    // An empty line elsewhere is a line.
    Make(true, "\nlast");
    PutCursor(*editor, 0, 0);
    Press(*editor, QKeySequence::Copy);
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("\n"));
    EXPECT_TRUE(Clipboard()->mimeData()->hasFormat(FoldingMark));
}

TEST_F(ClipboardTest, WithFoldingThePythonBodyOfAFoldedHeaderTravelsWithIt)
{
    Make(true, "def f():\n    return 1\n\nx = 2", LanguagePython);
    editor->ToggleFold(Line(*editor, 0), true);
    PutCursor(*editor, 0, 0);
    Press(*editor, QKeySequence::Copy);
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("def f():\n    return 1\n"));
    PutCursor(*editor, 3, 0);
    Press(*editor, QKeySequence::Paste);
    EXPECT_EQ(editor->GetText(), QStringLiteral("def f():\n    return 1\n\nx = 2\ndef f():\n    return 1"));
    EXPECT_EQ(CursorPlace(*editor), std::make_pair(4, 0));
}

TEST_F(ClipboardTest, AReadOnlyEditorIsCopiedFromButNeverCutOrPastedInto)
{
    for (bool folding : {false, true}) {
        Make(folding, MelFolds);
        editor->ToggleFold(Line(*editor, 0), true);
        editor->setReadOnly(true);
        PutCursor(*editor, 0, 2);
        Press(*editor, QKeySequence::Copy);
        EXPECT_TRUE(Clipboard()->text().startsWith(QStringLiteral("proc a() {"))) << folding;
        Press(*editor, QKeySequence::Cut);
        Press(*editor, QKeySequence::Paste);
        EXPECT_EQ(editor->GetText(), QLatin1String(MelFolds)) << folding;
        EXPECT_FALSE(editor->textCursor().hasSelection()) << folding;
        if (folding)
            EXPECT_EQ(editor->GetFoldedBlocks(), QList<int>{0});
    }
}

// ---- The file's characters, not the document's stand-ins ------------------

namespace {

// Characters the document keeps apart (see editor/ExactText): what Qt breaks
// a line at, their stand-ins when the file itself holds those, and what
// Qt's plain text folds.
const QString ExactCases[] = {
    QStringLiteral("a\u2029b"),     QStringLiteral("\uFDD0x\uFDD1"),   QStringLiteral("\uFDD2\uFDD3\uFDD4"),
    QStringLiteral("\u2029\uFDD2"), QStringLiteral("a\u00A0b\u2028c"),
};

// The file's text of one line around the case, and the case's place in it.
QString LineAround(const QString& exact) { return QStringLiteral("s = '") + exact + QStringLiteral("'\nnext"); }
constexpr int CaseStart = 5;

void Select(CodeEditor& editor, int start, int end)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// What a drag out of the editor carries is Qt's to ask for.
class DragSource : public CodeEditor {
public:
    using CodeEditor::CodeEditor;
    std::unique_ptr<QMimeData> DragData() const { return std::unique_ptr<QMimeData>(createMimeDataFromSelection()); }
};

} // namespace

TEST_F(ClipboardTest, CopyCutAndPasteCarryTheFilesCharacters)
{
    for (const bool folding : {false, true}) {
        for (const QString& exact : ExactCases) {
            SCOPED_TRACE(testing::Message() << "folding " << folding << ", " << exact.toStdString());
            Make(folding, "");
            const QString text = LineAround(exact);
            SetExactText(*editor, text);
            const int end = CaseStart + int(exact.size());

            Select(*editor, CaseStart, end);
            Press(*editor, QKeySequence::Copy);
            EXPECT_EQ(Clipboard()->text(), exact);
            Press(*editor, QKeySequence::Cut);
            EXPECT_EQ(Clipboard()->text(), exact);
            EXPECT_EQ(editor->GetText(), QStringLiteral("s = ''\nnext"));
            Press(*editor, QKeySequence::Paste);
            EXPECT_EQ(editor->GetText(), text) << "pasted back, the line is as it was";
            EXPECT_EQ(editor->GetBlockCount(), 2);

            // A whole line without a selection, pasted as a line.
            PutCursor(*editor, 0, 2);
            Press(*editor, QKeySequence::Copy);
            const QString line = text.section(QLatin1Char('\n'), 0, 0);
            EXPECT_EQ(Clipboard()->text(), folding ? line + QLatin1Char('\n') : line);
            // Above the line without folding, below it with.
            PutCursor(*editor, 0, 0);
            Press(*editor, QKeySequence::Paste);
            EXPECT_EQ(editor->GetText(), line + QLatin1Char('\n') + text);
            PutCursor(*editor, 0, 2);
            Press(*editor, QKeySequence::Cut);
            EXPECT_EQ(Clipboard()->text().section(QLatin1Char('\n'), 0, 0), line);
            EXPECT_EQ(editor->GetText(), text);
        }
    }
}

// Text put on the clipboard by another program holds the characters
// themselves; pasted in, they neither break the line nor change at a save.
TEST_F(ClipboardTest, APasteFromOutsideKeepsTheCharacters)
{
    for (const bool folding : {false, true}) {
        for (const QString& exact : ExactCases) {
            SCOPED_TRACE(testing::Message() << "folding " << folding << ", " << exact.toStdString());
            Make(folding, "s = ''");
            Clipboard()->setText(exact);
            PutCursor(*editor, 0, CaseStart);
            Press(*editor, QKeySequence::Paste);
            EXPECT_EQ(editor->GetText(), QStringLiteral("s = '") + exact + QStringLiteral("'"));
            EXPECT_EQ(editor->GetBlockCount(), 1);
            EXPECT_EQ(CursorPlace(*editor), std::make_pair(0, CaseStart + int(exact.size())));
            editor->undo();
            EXPECT_EQ(editor->GetText(), QStringLiteral("s = ''")) << "one undo step";
        }
    }
}

// A drop inserts at the drop place.
TEST_F(ClipboardTest, DragAndDropCarryTheFilesCharacters)
{
    EditorTabInfo info;
    info.kind = KindInternalBuffer;
    info.language = LanguagePython;
    for (const QString& exact : ExactCases) {
        SCOPED_TRACE(exact.toStdString());
        DragSource source(info, &keyBindings, nullptr);
        SetExactText(source, LineAround(exact));
        Select(source, CaseStart, CaseStart + int(exact.size()));
        const std::unique_ptr<QMimeData> data = source.DragData();
        EXPECT_EQ(data->text(), exact);

        Make(false, "dropped: \nend");
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        const QPoint place = editor->cursorRect(QTextCursor(Line(*editor, 0))).center() + QPoint(200, 0);
        // As a drag meets the editor: enter, move, then the drop.
        QDragEnterEvent enter(place, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDragMoveEvent move(place, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &move);
        QDropEvent drop(place, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(editor->GetText(), QStringLiteral("dropped: ") + exact + QStringLiteral("\nend"));
        EXPECT_EQ(editor->GetBlockCount(), 2);
    }
}
