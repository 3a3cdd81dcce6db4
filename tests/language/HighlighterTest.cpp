// A file opened in a shown code editor: the lines in view are coloured at
// once, the rest between events from the top, and whatever shows or reads a
// line before its turn (a scroll, a jump, typing, folding, bracket matching)
// finds it coloured. Once idle, every line is as a whole colouring of the
// text leaves it.
#include <QApplication>
#include <QImage>
#include <QPlainTextDocumentLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

#include "code_editor_support.h"
#include "editor/CodeEditorBlockData.h"
#include "highlighters_comparison.h"
#include "language/MelHighlighter.h"
#include "language/Python3Highlighter.h"
#include "language/PythonHighlighter.h"
#include "support/QtWarnings.h"

namespace {
// Blocks of code, a docstring or block comment of eight lines every 37
// lines, and one of 700 lines: regions that cross every slice's end.
QString Script(int language, int lines)
{
    const bool mel = language == LanguageMel;
    QStringList text;
    for (int n = 0; text.size() < lines; ++n) {
        if (n % 37 == 5 || n == 600) {
            text << (mel ? QStringLiteral("/* block %1") : QStringLiteral("    \"\"\"docstring %1").arg(n));
            for (int k = 0; k < (n == 600 ? 700 : 6); ++k)
                text << QStringLiteral("    text (%1) 'quoted' # [not code]").arg(k);
            text << (mel ? QStringLiteral("*/ $closed = 1;") : QStringLiteral("    \"\"\" + str(%1)").arg(n));
        } else if (mel) {
            text << QStringLiteral("global proc rig%1(string $name) {").arg(n)
                 << QStringLiteral("    setAttr ($name + \".tx\") %1.5; // note").arg(n) << QStringLiteral("}");
        } else {
            text << QStringLiteral("def function_%1(value, other=(1,").arg(n)
                 << QStringLiteral("        2)):  # a comment")
                 << QStringLiteral("    return print(value, 'x%1')").arg(n);
        }
    }
    return text.mid(0, lines).join(QLatin1Char('\n'));
}

struct Kind {
    const char* name;
    int language;
    bool legacy;
    std::unique_ptr<QSyntaxHighlighter> (*make)(QTextDocument*);
};

template <typename H>
std::unique_ptr<QSyntaxHighlighter> Make(QTextDocument* document)
{
    return std::make_unique<H>(document);
}

const Kind Kinds[] = {
    {"python 3", LanguagePython, false, &Make<Python3Highlighter>},
    {"legacy python", LanguagePython, true, &Make<PythonHighlighter>},
    {"mel", LanguageMel, false, &Make<MelHighlighter>},
};

// The same text coloured whole by Qt's pass on a plain-text layout, with the
// editor's font and options.
struct WholeColouring {
    WholeColouring(const CodeEditor& editor, const Kind& kind, const QString& text)
    {
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setDefaultFont(editor.document()->defaultFont());
        document.setDefaultTextOption(editor.document()->defaultTextOption());
        highlighter = kind.make(&document);
        document.setPlainText(text);
        while (static_cast<Highlighter&>(*highlighter).HasDeferredLines())
            QApplication::processEvents();
    }
    QTextDocument document;
    std::unique_ptr<QSyntaxHighlighter> highlighter;
};

Highlighter& Of(const CodeEditor& editor) { return *editor.document()->findChild<Highlighter*>(); }

void Settle(const CodeEditor& editor)
{
    for (int i = 0; i < 100000 && Of(editor).HasDeferredLines(); ++i)
        QApplication::processEvents();
}

// The lines the view shows have the colours, state and block data of the
// whole colouring.
::testing::AssertionResult ViewAsWhole(CodeEditor& editor, const QTextDocument& whole)
{
    editor.viewport()->repaint();
    const QTextBlock first = editor.cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock last = editor.cursorForPosition(QPoint(0, editor.viewport()->height() - 1)).block();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QTextBlock expected = whole.findBlockByNumber(block.blockNumber());
        const auto* data = dynamic_cast<const CodeEditorBlockData*>(block.userData());
        const auto* expectedData = dynamic_cast<const CodeEditorBlockData*>(expected.userData());
        if (block.layout()->formats() != expected.layout()->formats() || block.userState() != expected.userState()
            || !data || data->GetBrackets(u'(') != expectedData->GetBrackets(u'(')
            || data->GetIndentation() != expectedData->GetIndentation())
            return ::testing::AssertionFailure() << "line " << block.blockNumber() + 1 << " in view differs";
        if (block == last)
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no line in view";
}

// Where the editor's marks lie.
QList<std::pair<int, int>> Marks(const CodeEditor& editor)
{
    QList<std::pair<int, int>> marks;
    for (const QTextEdit::ExtraSelection& mark : editor.QPlainTextEdit::extraSelections())
        marks.append({mark.cursor.selectionStart(), mark.cursor.selectionEnd()});
    return marks;
}

class HighlighterTest : public CodeEditorTest {
protected:
    // A shown editor of the kind into which a script is opened, and the
    // whole colouring of the script, made first.
    std::unique_ptr<CodeEditor> Open(const Kind& kind, std::unique_ptr<WholeColouring>* whole = nullptr)
    {
        Settings.pythonLegacySyntaxHighlighter = kind.legacy;
        auto editor = MakeEditor(kind.language, QString(), true);
        const QString text = Script(kind.language, 3000);
        if (whole)
            *whole = std::make_unique<WholeColouring>(*editor, kind, text);
        editor->setPlainText(text);
        return editor;
    }
};
} // namespace

TEST_F(HighlighterTest, AnOpenedFileShowsItsViewColouredAtOnceAndEndsAsAWholeColouring)
{
    for (const Kind& kind : Kinds) {
        std::unique_ptr<WholeColouring> whole;
        const auto editor = Open(kind, &whole);
        EXPECT_TRUE(Of(*editor).HasDeferredLines()) << kind.name;
        EXPECT_TRUE(editor->document()->lastBlock().layout()->formats().isEmpty()) << kind.name;
        EXPECT_TRUE(ViewAsWhole(*editor, whole->document)) << kind.name;
        Settle(*editor);
        EXPECT_FALSE(Of(*editor).HasDeferredLines()) << kind.name;
        EXPECT_TRUE(SameHighlighting(*editor->document(), whole->document)) << kind.name;
    }
}

// The highlighter takes the document's changes from QSyntaxHighlighter, and
// withdraws the first pass Qt posts over a text it is given: Qt's pass would
// colour every line of a file just opened at the next event, and colour each
// edit again after the highlighter.
TEST_F(HighlighterTest, QtsOwnPassColoursNeitherAnOpenedFileNorAnEdit)
{
    const te2test::QtWarnings warnings;
    enum Given { TextAfterEvents, TextAtOnce, LanguageOnText };
    for (const Kind& kind : Kinds) {
        for (const Given given : {TextAfterEvents, TextAtOnce, LanguageOnText}) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << int(given));
            Settings.pythonLegacySyntaxHighlighter = kind.legacy;
            const QString text = Script(kind.language, 20000);
            std::unique_ptr<CodeEditor> opened;
            if (given == LanguageOnText) {
                opened = MakeEditor(LanguageText, text, true);
                EditorTabInfo info;
                opened->GetInfo(info);
                info.language = kind.language;
                opened->SetInfo(info, false);
            } else {
                opened = MakeEditor(kind.language, QString(), given == TextAfterEvents);
                opened->setPlainText(text);
                opened->show();
            }
            // Qt's first pass was due here, and one slice of the highlighter's.
            QApplication::processEvents();
            EXPECT_TRUE(Of(*opened).HasDeferredLines());
            EXPECT_TRUE(opened->document()->lastBlock().layout()->formats().isEmpty());
        }
        const auto editor = MakeEditor(kind.language, Script(kind.language, 20000), true);

        editor->GoToLine(10000);
        editor->moveCursor(QTextCursor::EndOfLine);
        QTest::keyClicks(editor.get(), QStringLiteral(" x = 'text'"));
        QApplication::processEvents();
        const QTextBlock typed = editor->textCursor().block();
        EXPECT_FALSE(typed.layout()->formats().isEmpty()) << kind.name;
        Settle(*editor);
        const WholeColouring whole(*editor, kind, editor->toPlainText());
        EXPECT_TRUE(SameHighlighting(*editor->document(), whole.document)) << kind.name;
    }
    EXPECT_TRUE(warnings.warnings.isEmpty()) << warnings.warnings.join(u'\n').toStdString();

    // A pass of Qt's own over a change, as a Qt would run it whose change
    // handling the highlighter could not take over, is said once.
    const auto editor = MakeEditor(LanguagePython, QStringLiteral("a = 1\nb = 2\nc = 3\n"), true);
    Settle(*editor);
    auto& qt = static_cast<QSyntaxHighlighter&>(Of(*editor));
    qt.rehighlightBlock(editor->document()->findBlockByNumber(1));
    qt.rehighlightBlock(editor->document()->findBlockByNumber(2));
    ASSERT_EQ(warnings.warnings.size(), 1);
    EXPECT_TRUE(warnings.warnings[0].contains(QStringLiteral("could not take over")))
        << warnings.warnings[0].toStdString();
}

TEST_F(HighlighterTest, AScrollOrAJumpBeforeTheSlicesEndShowsColouredLines)
{
    for (const Kind& kind : Kinds) {
        for (const bool jump : {false, true}) {
            std::unique_ptr<WholeColouring> whole;
            const auto editor = Open(kind, &whole);
            if (jump)
                editor->GoToLine(2000);
            else
                editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
            EXPECT_TRUE(Of(*editor).HasDeferredLines()) << kind.name;
            EXPECT_TRUE(ViewAsWhole(*editor, whole->document)) << kind.name << (jump ? " jump" : " scroll");
            Settle(*editor);
            EXPECT_TRUE(SameHighlighting(*editor->document(), whole->document)) << kind.name;
        }
    }
}

TEST_F(HighlighterTest, TypingWhileTheSlicesRunEndsAsAWholeColouring)
{
    for (const Kind& kind : Kinds) {
        const auto editor = Open(kind);
        QApplication::processEvents(); // one slice
        const QString opener = kind.language == LanguageMel ? QStringLiteral("/*") : QStringLiteral("\"\"\"");
        // In view, where the slices have been, and far below them.
        for (const int line : {3, 2500}) {
            editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(line)));
            for (const QChar ch : opener)
                QTest::keyClick(editor.get(), ch.toLatin1());
            QApplication::processEvents();
        }
        QTest::keyClick(editor.get(), Qt::Key_Backspace);
        Settle(*editor);
        const WholeColouring whole(*editor, kind, editor->toPlainText());
        EXPECT_TRUE(SameHighlighting(*editor->document(), whole.document)) << kind.name;
        EXPECT_TRUE(ViewAsWhole(*editor, whole.document)) << kind.name;
    }
}

TEST_F(HighlighterTest, FoldingAndBracketMatchingBelowTheViewReadColouredLines)
{
    for (const Kind& kind : Kinds) {
        const auto opened = Open(kind);
        const auto settled = Open(kind);
        Settle(*settled);
        // The header of the 700-line region's function, far below the view.
        opened->FoldAll();
        settled->FoldAll();
        for (QTextBlock a = opened->document()->begin(), b = settled->document()->begin(); a.isValid();
             a = a.next(), b = b.next())
            ASSERT_EQ(a.isVisible(), b.isVisible()) << kind.name << " line " << a.blockNumber() + 1;
        opened->UnfoldAll();
        settled->UnfoldAll();
        // A bracket opened in view and closed below it: Move Line brings the
        // closing line up; the matching marks stay those of the whole colouring.
        for (CodeEditor* editor : {opened.get(), settled.get()}) {
            QTextCursor cursor(editor->document()->findBlockByNumber(2600));
            editor->setTextCursor(cursor);
            editor->MoveLine(true);
            cursor.setPosition(editor->document()->findBlockByNumber(0).position());
            editor->setTextCursor(cursor);
        }
        Settle(*opened);
        EXPECT_EQ(Marks(*opened), Marks(*settled)) << kind.name;
        EXPECT_TRUE(SameHighlighting(*opened->document(), *settled->document())) << kind.name;
    }
}

// The language set on a shown editor that holds the text: QSyntaxHighlighter's
// own pass gives way to the highlighter's, and keys typed at once (an opener
// among them) are coloured as its pass would colour them.
TEST_F(HighlighterTest, ALanguageSetOnAShownTextColoursItAsAnOpenedFile)
{
    for (const Kind& kind : Kinds) {
        Settings.pythonLegacySyntaxHighlighter = kind.legacy;
        const QString text = Script(kind.language, 3000);
        const auto editor = MakeEditor(LanguageText, text, true);
        const WholeColouring before(*editor, kind, text);
        EditorTabInfo info;
        editor->GetInfo(info);
        info.language = kind.language;
        editor->SetInfo(info, false);
        EXPECT_TRUE(Of(*editor).HasDeferredLines()) << kind.name;
        EXPECT_TRUE(ViewAsWhole(*editor, before.document)) << kind.name;
        editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(2)));
        const QString opener = kind.language == LanguageMel ? QStringLiteral("/*") : QStringLiteral("\"\"\"");
        for (const QChar ch : QStringLiteral("x = 1") + opener)
            QTest::keyClick(editor.get(), ch.toLatin1());
        QTest::keyClick(editor.get(), Qt::Key_Return);
        EXPECT_TRUE(Of(*editor).HasDeferredLines()) << kind.name;
        Settle(*editor);
        const WholeColouring after(*editor, kind, editor->toPlainText());
        EXPECT_TRUE(SameHighlighting(*editor->document(), after.document)) << kind.name;
    }
}

// A view taller than the lines a file's opening colours at once.
TEST_F(HighlighterTest, AViewOfHundredsOfLinesIsColouredWhole)
{
    const Kind& kind = Kinds[0];
    auto editor = MakeEditor(kind.language, QString(), true);
    editor->resize(600, 200 * editor->fontMetrics().lineSpacing());
    QApplication::processEvents();
    const QString text = Script(kind.language, 3000);
    const WholeColouring whole(*editor, kind, text);
    editor->setPlainText(text);
    // The first paint draws every line in view in its colours.
    const QImage first = editor->viewport()->grab().toImage();
    EXPECT_TRUE(Of(*editor).HasDeferredLines());
    EXPECT_TRUE(ViewAsWhole(*editor, whole.document));
    Settle(*editor);
    // Below the lines coloured at once, away from the cursor's blink.
    const QRect below(0, first.height() / 2, first.width(), first.height() / 2);
    EXPECT_EQ(first.copy(below), editor->viewport()->grab().toImage().copy(below));
    ASSERT_GT(editor->cursorForPosition(QPoint(0, editor->viewport()->height() - 1)).blockNumber(), 150);
}

// Text pasted at the end of a coloured file, running on for hundreds of
// lines: the line it joins is coloured anew at once (Qt's pass over the new
// lines is left out), and the rest ends as a whole colouring.
TEST_F(HighlighterTest, ManyLinesPastedAtTheEndJoinTheLastLineAndEndAsAWholeColouring)
{
    for (const Kind& kind : Kinds) {
        Settings.pythonLegacySyntaxHighlighter = kind.legacy;
        auto editor = MakeEditor(kind.language, Script(kind.language, 60), true);
        Settle(*editor);
        const QTextBlock joined = editor->document()->lastBlock();
        const auto before = joined.layout()->formats();
        ASSERT_FALSE(before.isEmpty()) << kind.name;
        QTextCursor cursor(editor->document());
        cursor.movePosition(QTextCursor::End);
        const QString comment = kind.language == LanguageMel ? QStringLiteral(" // ") : QStringLiteral(" # ");
        cursor.insertText(comment + QStringLiteral("joined\n") + Script(kind.language, 600));
        const WholeColouring whole(*editor, kind, editor->toPlainText());
        const QTextBlock expected = whole.document.findBlockByNumber(joined.blockNumber());
        EXPECT_NE(joined.layout()->formats(), before) << kind.name;
        EXPECT_EQ(joined.layout()->formats(), expected.layout()->formats()) << kind.name;
        Settle(*editor);
        EXPECT_TRUE(SameHighlighting(*editor->document(), whole.document)) << kind.name;
    }
}

// The rules' hand scans find, match for match, what their expressions find,
// also at the edges of a line and beside names that only begin alike.
TEST_F(HighlighterTest, RuleScansFindWhatTheirExpressionsFind)
{
    using Scan = void (*)(const QString&, RuleMatches&);
    const std::pair<const char*, Scan> scans[] = {
        {"\\bself\\b",
         [](const QString& t, RuleMatches& m) { Highlighter::ScanWholeWord(t, m, QLatin1String("self")); }},
        {"(?<=\\bdef)\\s+[A-Za-z0-9_]+(?=\\s*\\()",
         [](const QString& t, RuleMatches& m) { Highlighter::ScanNameAfterWord(t, m, QLatin1String("def")); }},
        {"(?<![A-Za-z0-9_])(\\$)[A-Za-z0-9_]+", &Highlighter::ScanVariables},
    };
    const char* const lines[] = {
        "self",
        "self.x = selfish + my_self + self_ + (self)",
        "def f(self): return self",
        "def  g  (x)",
        "def\th(",
        "undef f(x)",
        "def def (",
        "def f",
        "def f x(",
        "def (",
        "x.def f(",
        "def f(def g(",
        "$a",
        "$$a + $_b1 - x$y",
        "$",
        "a$ b",
        "print $x$y;",
        "\tdef\tdefault(selfself)",
    };
    for (const auto& [pattern, scan] : scans) {
        const QRegularExpression expression(QString::fromLatin1(pattern));
        for (const char* line : lines) {
            const QString text = QString::fromLatin1(line);
            RuleMatches expected;
            for (auto it = expression.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                expected.push_back({int(match.capturedStart()), int(match.capturedLength())});
            }
            RuleMatches found;
            scan(text, found);
            EXPECT_EQ(found, expected) << pattern << " on " << line;
        }
    }
}
