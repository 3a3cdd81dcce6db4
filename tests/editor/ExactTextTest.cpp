// The editor's text is the file's text: what toPlainText() folds (U+00A0,
// U+2028) and what Qt breaks a line at (U+2029, U+FDD0, U+FDD1) come back as
// they went in, through the editor's own edits as well, and positions in the
// text stay positions in the document.
#include <functional>

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "code_editor_support.h"
#include "editor/ExactText.h"

namespace {

class ExactTextTest : public CodeEditorTest {};

// Every character that Qt treats apart, and the stand-ins kept for them when
// a file holds those too.
const QString Texts[] = {
    QStringLiteral("a\u00A0b"),
    QStringLiteral("a\u2028b\n"),
    QStringLiteral("s = 'a\u2029b'\nt = 1\n"),
    QStringLiteral("\uFDD0x\uFDD1"),
    QStringLiteral("\uFDD2\uFDD3\uFDD4\n\u2029\uFDD2"),
    QStringLiteral("\n\u2029\n\n"),
    QStringLiteral(""),
    QStringLiteral("plain\ntext\n"),
};

TEST_F(ExactTextTest, SetTextComesBackAsItWentIn)
{
    for (const QString& text : Texts) {
        SCOPED_TRACE(text.toStdString());
        auto editor = MakeEditor(LanguagePython);
        SetExactText(*editor, text);
        EXPECT_EQ(editor->GetText(), text);
        EXPECT_EQ(editor->GetBlockCount(), text.count(QLatin1Char('\n')) + 1);
        EXPECT_FALSE(editor->IsModified());
        EXPECT_FALSE(editor->document()->isUndoAvailable());
    }
}

// Each character Qt treats apart, and each stand-in the file holds itself,
// at every place of a text read some characters at a time, and the rest.
TEST_F(ExactTextTest, EveryKindOfCharacterAtEveryPlaceComesBack)
{
    const char16_t kinds[] = {0x2029, 0xFDD0, 0xFDD1, 0xFDD2, 0xFDD3, 0xFDD4, 0x2028, 0x00A0};
    const int length = 37;
    auto editor = MakeEditor(LanguagePython);
    for (const char16_t kind : kinds) {
        for (int at = 0; at < length; ++at) {
            QString text = QString(length, QLatin1Char('x')).replace(9, 1, QLatin1Char('\n'));
            text[at] = QChar(kind);
            SCOPED_TRACE(QStringLiteral("U+%1 at %2").arg(int(kind), 4, 16, QLatin1Char('0')).arg(at).toStdString());
            SetExactText(*editor, text);
            ASSERT_EQ(editor->GetText(), text);
            ASSERT_EQ(ExactText(*editor->document()), text);
        }
    }
}

// Setting the text while the cursor stands at or on a stand-in the old text
// held (as Revert does) gives none of the new text that stand-in's mark.
TEST_F(ExactTextTest, SetTextNextToAStandInTheOldTextHeldKeepsTheCharacters)
{
    const QString old = QStringLiteral("\uFDD2a\uFDD3b");
    const struct {
        const char* name;
        int anchor;
        int position;
    } cursors[] = {
        {"at the line's start, before it", 0, 0},
        {"after it", 3, 3},
        {"selecting it", 2, 3},
    };
    for (const auto& c : cursors) {
        for (const QString& text : Texts) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << text.toStdString());
            auto editor = MakeEditor(LanguagePython);
            SetExactText(*editor, old);
            QTextCursor cursor(editor->document());
            cursor.setPosition(c.anchor);
            cursor.setPosition(c.position, QTextCursor::KeepAnchor);
            editor->setTextCursor(cursor);
            SetExactText(*editor, text);
            EXPECT_EQ(editor->GetText(), text);
            EXPECT_FALSE(editor->IsModified());
            EXPECT_FALSE(editor->document()->isUndoAvailable());
        }
    }
}

TEST_F(ExactTextTest, AnInsertIsOneEditThatUndoes)
{
    for (const QString& text : Texts) {
        SCOPED_TRACE(text.toStdString());
        auto editor = MakeEditor(LanguagePython);
        SetExactText(*editor, QStringLiteral("\uFDD2old"));
        QTextCursor cursor(editor->document());
        cursor.movePosition(QTextCursor::End);
        // Inserted after a stand-in the text held, whose format it meets.
        InsertExactText(cursor, text);
        EXPECT_EQ(editor->GetText(), QStringLiteral("\uFDD2old") + text);
        editor->undo();
        EXPECT_EQ(editor->GetText(), QStringLiteral("\uFDD2old"));
    }
}

TEST_F(ExactTextTest, SelectionAndLineAreExactToo)
{
    auto editor = MakeEditor(LanguagePython);
    SetExactText(*editor, QStringLiteral("x = '\u2029'\ny = '\u00A0\uFDD2'  \n"));
    QTextCursor cursor(editor->document());
    cursor.setPosition(4);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    EXPECT_EQ(editor->GetSelectedText(), QStringLiteral("'\u2029'\ny = '\u00A0"));
    EXPECT_EQ(editor->GetCurrentLineText(), QStringLiteral("y = '\u00A0\uFDD2'"));
    EXPECT_EQ(ExactBlockText(editor->document()->firstBlock()), QStringLiteral("x = '\u2029'"));
}

// Moving a line, trimming blanks and typing next to the characters keep them.
TEST_F(ExactTextTest, TheEditorsOwnEditsKeepTheCharacters)
{
    auto editor = MakeEditor(LanguagePython, QString(), true);
    SetExactText(*editor, QStringLiteral("s = 'a\u2029b'  \nt = '\uFDD2' \n"));
    editor->setFocus();
    editor->MoveLine(false);
    EXPECT_EQ(editor->GetText(), QStringLiteral("t = '\uFDD2' \ns = 'a\u2029b'  \n"));
    editor->TrimTrailingWhiteSpaces(true);
    EXPECT_EQ(editor->GetText(), QStringLiteral("t = '\uFDD2'\ns = 'a\u2029b'\n"));

    QTextCursor cursor(editor->document());
    cursor.setPosition(6);
    editor->setTextCursor(cursor);
    QTest::keyClicks(editor.get(), QStringLiteral("x"));
    cursor.setPosition(16);
    editor->setTextCursor(cursor);
    QTest::keyClicks(editor.get(), QStringLiteral("y"));
    EXPECT_EQ(editor->GetText(), QStringLiteral("t = '\uFDD2x'\ns = 'a\u2029yb'\n"));
}

// A moved or duplicated line keeps each character as it was, a stand-in the
// file holds as well, also next to one at the end of the line it lands by.
TEST_F(ExactTextTest, MovedAndDuplicatedLinesKeepTheirCharacters)
{
    const QString literal = QStringLiteral("x\uFDD2");
    const QString breaking = QStringLiteral("\u2029\uFDD2");
    const struct {
        const char* name;
        QString text;
        int line;
        std::function<void(CodeEditor&)> command;
        QString after;
    } cases[] = {
        {"move down", literal + "\n" + breaking, 0, [](CodeEditor& e) { e.MoveLine(false); },
         breaking + "\n" + literal},
        {"move up", literal + "\n" + breaking, 1, [](CodeEditor& e) { e.MoveLine(true); }, breaking + "\n" + literal},
        {"move up past", breaking + "\n" + literal, 1, [](CodeEditor& e) { e.MoveLine(true); },
         literal + "\n" + breaking},
        {"duplicate down", breaking, 0, [](CodeEditor& e) { e.CopyLine(false); }, breaking + "\n" + breaking},
        {"duplicate up", literal, 0, [](CodeEditor& e) { e.CopyLine(true); }, literal + "\n" + literal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = MakeEditor(LanguagePython);
        SetExactText(*editor, c.text);
        editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(c.line)));
        c.command(*editor);
        EXPECT_EQ(editor->GetText(), c.after);
        editor->undo();
        EXPECT_EQ(editor->GetText(), c.text);
    }
}

// Replace All puts back the text between its matches, the groups it names and
// the replacement as the file's own characters; Replace keeps the replacement
// whole too.
TEST_F(ExactTextTest, ReplacedTextKeepsTheCharacters)
{
    const QString text = QStringLiteral("a = '\u2029\uFDD2' # a\na = '\uFDD0'\n");
    const struct {
        const char* name;
        const char* pattern;
        QString replacement;
        QString after;
    } cases[] = {
        {"between the matches", "a", QStringLiteral("b"), QStringLiteral("b = '\u2029\uFDD2' # b\nb = '\uFDD0'\n")},
        {"groups", "'(.*)'", QStringLiteral("(\\1)"), QStringLiteral("a = (\u2029\uFDD2) # a\na = (\uFDD0)\n")},
        {"a replacement holding them", "#", QStringLiteral("\u2029\uFDD1"),
         QStringLiteral("a = '\u2029\uFDD2' \u2029\uFDD1 a\na = '\uFDD0'\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = MakeEditor(LanguagePython);
        SetExactText(*editor, text);
        editor->ReplaceAll(QRegularExpression(QLatin1String(c.pattern)), c.replacement, false);
        EXPECT_EQ(editor->GetText(), c.after);
        EXPECT_EQ(editor->GetBlockCount(), 3);
        editor->undo();
        EXPECT_EQ(editor->GetText(), text);
    }

    auto editor = MakeEditor(LanguagePython);
    SetExactText(*editor, text);
    editor->SetFindExpression(QRegularExpression(QStringLiteral("#")));
    ASSERT_TRUE(editor->FindNext());
    editor->Replace(QStringLiteral("\u2029"));
    EXPECT_EQ(editor->GetText(), QStringLiteral("a = '\u2029\uFDD2' \u2029 a\na = '\uFDD0'\n"));
}

} // namespace
