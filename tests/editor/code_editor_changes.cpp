// What follows an edit or an outside change: the delayed TextChanged, the
// modified flag, the file watch, the places of issues and of the find range,
// and the scroll range.
#include <functional>
#include <random>

#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "code_editor_support.h"
#include "editor/ContentsChange.h"
#include "editor/ExactText.h"
#include "language/Highlighter.h"
#include "support/TestFiles.h"

namespace {

CodeEditorIssue Issue(const char* message, int start, int end)
{
    CodeEditorIssue issue;
    issue.message = QLatin1String(message);
    issue.start = start;
    issue.end = end;
    return issue;
}

QString Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

void PutCursor(CodeEditor& editor, int position)
{
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
}
} // namespace

TEST_F(CodeEditorTest, EditsInABurstGiveOneTextChangedAQuarterSecondAfterTheLast)
{
    const auto editor = MakeEditor(LanguageMel, QStringLiteral("print 1;"), true);
    QSignalSpy spy(editor.get(), &CodeEditor::TextChanged);
    QElapsedTimer sinceLastEdit;
    for (Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C}) {
        if (sinceLastEdit.isValid())
            QTest::qWait(100);
        QTest::keyClick(editor->viewport(), key);
        sinceLastEdit.start();
        EXPECT_EQ(spy.count(), 0);
    }
    ASSERT_TRUE(spy.wait(2000));
    // Coarse timers may fire up to 5% early.
    EXPECT_GE(sinceLastEdit.elapsed(), 237);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("/buffers/buffer.txt"));
    EXPECT_EQ(spy[0][1].toString(), QStringLiteral("abcprint 1;"));
}

// The pause's readers (its notice, the group's parse, the syntax check)
// share the text the pause read; any change after it is read anew, one made
// inside an edit block, which keeps the block's revision, included.
struct ChangeAfterPause {
    const char* name;
    bool keyBeforePause; // a "y" typed at the start before the pause
    std::function<void(CodeEditor&)> change;
    const char* text; // GetText() right after the change
};

TEST_F(CodeEditorTest, ThePauseReadsTheTextOnceAndEveryChangeAfterItIsReadAnew)
{
    const ChangeAfterPause changes[] = {
        {"a typed key", false, [](CodeEditor& e) { QTest::keyClick(e.viewport(), Qt::Key_X); }, "xabc\ndef"},
        {"a letter replaced inside an edit block", false,
         [](CodeEditor& e) {
             QTextCursor cursor(e.document());
             cursor.beginEditBlock();
             cursor.setPosition(1);
             cursor.setPosition(2, QTextCursor::KeepAnchor);
             cursor.insertText(QStringLiteral("B"));
             // Read again inside the block, after a second replacement.
             EXPECT_EQ(e.GetText(), QStringLiteral("aBc\ndef"));
             cursor.setPosition(0);
             cursor.setPosition(1, QTextCursor::KeepAnchor);
             cursor.insertText(QStringLiteral("A"));
             cursor.endEditBlock();
         },
         "ABc\ndef"},
        {"an undo", true, [](CodeEditor& e) { e.undo(); }, "abc\ndef"},
        {"the whole text set, the same length", false,
         [](CodeEditor& e) { e.setPlainText(QStringLiteral("uvw\nxyz")); }, "uvw\nxyz"},
    };
    const auto editor = MakeEditor(LanguageMel, QString(), true);
    QSignalSpy notices(editor.get(), &CodeEditor::TextChanged);
    for (const ChangeAfterPause& c : changes) {
        SCOPED_TRACE(c.name);
        editor->setPlainText(QStringLiteral("abc\ndef"));
        editor->moveCursor(QTextCursor::Start);
        if (c.keyBeforePause)
            QTest::keyClick(editor->viewport(), Qt::Key_Y);
        notices.clear();
        editor->OnTextChangedDelay();
        ASSERT_EQ(notices.count(), 1);
        const QString noticed = notices[0][1].toString();
        EXPECT_EQ(editor->GetText().constData(), noticed.constData()) << "read once";
        c.change(*editor);
        EXPECT_EQ(editor->GetText(), QLatin1String(c.text));
    }
}

// The pause keeps the text it read and takes in only what the changes since
// touched: whatever the edits (keys, the stand-ins of characters a document
// breaks at, edit blocks, undo and redo, the highlighter's format changes, the
// whole text set), each pause's text is a whole read's.
TEST_F(CodeEditorTest, EveryPauseReadsWhatAWholeReadGivesAfterAnyEdits)
{
    const QString pieces[] = {QStringLiteral("x = 1\n"),          QStringLiteral("a\u2029b"),
                              QStringLiteral("\u00a0\u2028"),     QStringLiteral("s = '\ufdd2'"),
                              QStringLiteral("\ufdd0\ufdd1\n\n"), QStringLiteral("\"\"\"doc\n")};
    const Qt::Key keys[] = {Qt::Key_A,      Qt::Key_Z,        Qt::Key_Return,   Qt::Key_Backspace,
                            Qt::Key_Delete, Qt::Key_QuoteDbl, Qt::Key_ParenLeft};
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto below = [&](int n) { return n > 0 ? int(random() % unsigned(n)) : 0; };
        const auto editor = MakeEditor(LanguagePython, Lines(40), true);
        QSignalSpy notices(editor.get(), &CodeEditor::TextChanged);
        int pauses = 0;
        for (int step = 0; step < 400; ++step) {
            const int length = editor->document()->characterCount() - 1;
            QTextCursor cursor(editor->document());
            switch (below(10)) {
            case 0:
            case 1:
                QTest::keyClick(editor->viewport(), keys[below(std::size(keys))]);
                break;
            case 2:
                PutCursor(*editor, below(length + 1));
                break;
            case 3:
                cursor.setPosition(below(length + 1));
                cursor.setPosition(below(length + 1), QTextCursor::KeepAnchor);
                InsertExactText(cursor, pieces[below(std::size(pieces))]);
                break;
            case 4:
                editor->undo();
                break;
            case 5:
                editor->redo();
                break;
            case 6:
                cursor.beginEditBlock();
                cursor.setPosition(below(length + 1));
                cursor.insertText(QStringLiteral("q"));
                cursor.setPosition(below(length + 2));
                cursor.deleteChar();
                cursor.endEditBlock();
                break;
            case 7:
                if (below(20) == 0)
                    SetExactText(*editor, pieces[below(std::size(pieces))] + Lines(below(30)));
                break;
            default: {
                notices.clear();
                editor->OnTextChangedDelay();
                ++pauses;
                ASSERT_EQ(notices.count(), 1);
                ASSERT_EQ(notices[0][1].toString(), ExactText(*editor->document())) << "step " << step;
            }
            }
        }
        EXPECT_GT(pauses, 50);
    }
}

// Nothing else holding the pause's text, a change within a line is taken in
// where the text lies: a long file's pause does not read it whole again.
TEST_F(CodeEditorTest, APauseAfterAKeyTakesInTheChangeWithoutReadingTheWholeText)
{
    const auto editor = MakeEditor(LanguagePython, Lines(2000), true);
    editor->OnTextChangedDelay();
    const QChar* kept = editor->GetText().constData();
    for (const int position : {5, 8000, 1000}) {
        QTextCursor cursor(editor->document());
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        QTest::keyClick(editor->viewport(), Qt::Key_K);
        editor->OnTextChangedDelay();
        EXPECT_EQ(editor->GetText(), ExactText(*editor->document()));
        EXPECT_EQ(editor->GetText().constData(), kept) << position;
    }
}

// The colouring of the lines below an opened string goes on between events,
// and Qt's colouring of a line grows the document's revision without a
// change: a pause after it still takes in only the key typed since, and the
// text it read stands for later readers.
TEST_F(CodeEditorTest, APauseWhileTheLinesBelowAreRecolouredReadsOnlyTheChange)
{
    const auto editor = MakeEditor(LanguagePython, Lines(5000), true);
    // The first colouring from the top takes in what an edit opens below it.
    const auto* highlighter = editor->document()->findChild<Highlighter*>();
    ASSERT_TRUE(highlighter);
    editor->OnTextChangedDelay();
    const QChar* kept = editor->GetText().constData();
    const auto recolourSome = [&] {
        const int revision = editor->document()->revision();
        for (int pass = 0; pass < 1000 && editor->document()->revision() == revision; ++pass)
            QCoreApplication::processEvents();
        ASSERT_NE(editor->document()->revision(), revision) << "no line coloured between events";
    };
    for (const int line : {2000, 20, 4990}) {
        SCOPED_TRACE(line);
        // Each round opens or closes a string that reaches to the end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !highlighter->HasDeferredLines(); }, 5000));
        QTextCursor opener(editor->document()->findBlockByNumber(10));
        for (int i = 0; i < 3; ++i)
            opener.insertText(QStringLiteral("\""));
        editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(line)));
        QTest::keyClick(editor->viewport(), Qt::Key_K);
        recolourSome();
        editor->OnTextChangedDelay();
        EXPECT_EQ(editor->GetText(), ExactText(*editor->document()));
        EXPECT_EQ(editor->GetText().constData(), kept) << "read whole at the pause";
        recolourSome();
        EXPECT_EQ(editor->GetText().constData(), kept) << "read whole after it";
    }
}

// A file's text set whole is the first pause's text as it was given, unless
// the document reads otherwise (a carriage return breaks a line there), and
// the first key's pause takes its character in where that text lies.
TEST_F(CodeEditorTest, TheFirstPauseAfterTheTextIsSetTakesTheTextGiven)
{
    const struct {
        QString text;
        bool taken;
    } cases[] = {
        {Lines(50), true},
        {QStringLiteral("s = 'a\u2029b\ufdd0'\n\ufdd2\u00a0\u2028\n"), true},
        {QStringLiteral("nul\0here\n\U0001F600\n"), true},
        {QStringLiteral("a = 1\r\nb = 2\r\n"), false},
        {QStringLiteral("a = 1\rb = 2\n"), false},
        {QString(), false},
    };
    const auto editor = MakeEditor(LanguagePython, QString(), true);
    QSignalSpy notices(editor.get(), &CodeEditor::TextChanged);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        editor->SetText(c.text);
        notices.clear();
        editor->OnTextChangedDelay();
        ASSERT_EQ(notices.count(), 1);
        const QChar* kept = nullptr;
        {
            const QString noticed = notices.takeFirst()[1].toString();
            EXPECT_EQ(noticed, ExactText(*editor->document()));
            EXPECT_FALSE(noticed.isNull());
            if (!c.taken)
                continue;
            EXPECT_EQ(noticed, c.text);
            kept = noticed.constData();
        }
        QTest::keyClick(editor->viewport(), Qt::Key_K);
        editor->OnTextChangedDelay();
        EXPECT_EQ(editor->GetText(), ExactText(*editor->document()));
        EXPECT_EQ(editor->GetText().constData(), kept) << "copied to take in the first key";
    }
}

TEST_F(CodeEditorTest, ModificationChangesNameTheEditor)
{
    const auto editor = MakeEditor(LanguagePython, QStringLiteral("x = 1"), true);
    QSignalSpy spy(editor.get(), &CodeEditor::ModificationChanged);
    QTest::keyClick(editor->viewport(), Qt::Key_Y);
    EXPECT_TRUE(editor->IsModified());
    editor->SetModified(false);
    EXPECT_FALSE(editor->IsModified());
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toBool(), true);
    EXPECT_EQ(spy[0][1].value<CodeEditor*>(), editor.get());
    EXPECT_EQ(spy[1][0].toBool(), false);
}

TEST_F(CodeEditorTest, AFileDeletedAndWrittenAgainStaysWatched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("script.mel"));
    ASSERT_TRUE(te2test::WriteBytes(path, "print 1;\n"));
    const auto editor = MakeFileEditor(path);
    QSignalSpy spy(editor.get(), &CodeEditor::FileChanged);

    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(te2test::WriteBytes(path, "print 2;\n"));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy[0][0].toString(), path);

    // Whatever the first replacement reported, a later write is still seen.
    QTest::qWait(50);
    const int seen = spy.count();
    ASSERT_TRUE(te2test::WriteBytes(path, "print 3;\n"));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_GT(spy.count(), seen);
}

TEST_F(CodeEditorTest, SetInfoMovesTheWatchToTheNewFile)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.mel"));
    const QString second = dir.filePath(QStringLiteral("second.mel"));
    ASSERT_TRUE(te2test::WriteBytes(first, "print 1;\n"));
    ASSERT_TRUE(te2test::WriteBytes(second, "print 2;\n"));
    const auto editor = MakeFileEditor(first);
    EditorTabInfo info;
    editor->GetInfo(info);
    info.path = second;
    editor->SetInfo(info, false);

    QSignalSpy spy(editor.get(), &CodeEditor::FileChanged);
    ASSERT_TRUE(te2test::WriteBytes(first, "print 3;\n"));
    ASSERT_TRUE(te2test::WriteBytes(second, "print 4;\n"));
    ASSERT_TRUE(spy.wait(5000));
    QTest::qWait(50);
    for (const QList<QVariant>& notice : spy)
        EXPECT_EQ(notice[0].toString(), second);
}

// One table for both spans that follow the text: issue places and the find
// range. The removed span is [position, position + removed).
TEST_F(CodeEditorTest, SpansFollowAnEditAndNeverInvert)
{
    struct Case {
        const char* what;
        int position, removed, added;
        int start, end;
        bool removes;
        int startAfter, endAfter;
        bool regroups; // the issue may now lie on another line
    };
    const Case cases[] = {
        {"edit after the span", 50, 5, 2, 10, 20, false, 10, 20, false},
        {"edit right after the span's end", 20, 0, 3, 10, 20, false, 10, 20, false},
        {"typing before the span", 5, 0, 3, 10, 20, false, 13, 23, false},
        {"typing at the span's start", 10, 0, 3, 10, 20, false, 13, 23, false},
        {"typing inside the span", 15, 0, 3, 10, 20, false, 10, 23, false},
        {"deleting before the span", 2, 4, 0, 10, 20, false, 6, 16, false},
        {"deleting up to the span's start", 6, 4, 0, 10, 20, false, 6, 16, false},
        {"deleting the whole span", 10, 10, 0, 10, 20, true, 10, 10, true},
        {"deleting text that covers the span", 5, 20, 1, 10, 20, true, 5, 5, true},
        {"start inside the deleted text", 5, 10, 0, 10, 20, false, 5, 10, true},
        {"start inside, replaced by more text", 5, 10, 30, 10, 20, false, 5, 40, true},
        {"end inside the deleted text", 15, 10, 0, 10, 20, false, 10, 15, false},
        {"end at the deleted text's end", 15, 5, 0, 10, 20, false, 10, 15, false},
        {"end at the replaced text's end", 15, 5, 2, 10, 20, false, 10, 17, false},
        {"one-character span at the deleted text's end", 5, 5, 0, 10, 10, false, 5, 5, false},
        {"one-character span, typing at it", 10, 0, 2, 10, 10, false, 12, 12, false},
        {"range 120-180 of 200, deleting 50-170", 50, 120, 0, 120, 180, false, 50, 60, true},
    };
    for (const Case& c : cases) {
        const ContentsChange change{c.position, c.removed, c.added};
        EXPECT_EQ(change.Removes(c.start, c.end), c.removes) << c.what;
        int start = c.start, end = c.end;
        change.Shift(start, end);
        EXPECT_EQ(start, c.startAfter) << c.what;
        EXPECT_EQ(end, c.endAfter) << c.what;
        EXPECT_LE(start, end) << c.what;

        QList<CodeEditorIssue> issues{Issue(c.what, c.start, c.end), Issue("pylint, not placed", -1, -1)};
        EXPECT_EQ(CodeEditor::ShiftIssuePositions(issues, c.position, c.removed, c.added), c.regroups) << c.what;
        ASSERT_EQ(issues.size(), c.removes ? 1 : 2) << c.what;
        EXPECT_EQ(issues.last().start, -1);
        EXPECT_EQ(issues.last().end, -1);
        if (!c.removes) {
            EXPECT_EQ(issues[0].start, c.startAfter) << c.what;
            EXPECT_EQ(issues[0].end, c.endAfter) << c.what;
        }
    }
}

TEST_F(CodeEditorTest, IssuesFollowTypingAndDieWithTheirText)
{
    // "line 3" starts at 21; "line 5" at 35.
    const auto editor = MakeEditor(LanguageMel, Lines(8), true);
    editor->SetIssues({Issue("bad line 3", 21, 27)}, {Issue("odd line 5", 35, 41)}, {});
    ASSERT_EQ(editor->GetErrorCount(), 1);
    ASSERT_EQ(editor->GetWarningCount(), 1);

    const auto messageOfLine = [&](int block) {
        PutCursor(*editor, editor->document()->findBlockByNumber(block).position());
        return editor->GetCurrentLineMessage();
    };
    EXPECT_EQ(messageOfLine(3), QStringLiteral("bad line 3"));
    EXPECT_EQ(messageOfLine(5), QStringLiteral("odd line 5"));

    // A new line typed above both moves them down.
    PutCursor(*editor, 0);
    QTest::keyClick(editor->viewport(), Qt::Key_Return);
    EXPECT_EQ(messageOfLine(3), QString());
    EXPECT_EQ(messageOfLine(4), QStringLiteral("bad line 3"));
    EXPECT_EQ(messageOfLine(6), QStringLiteral("odd line 5"));

    // Typing after them changes nothing.
    PutCursor(*editor, editor->document()->lastBlock().position());
    QTest::keyClicks(editor->viewport(), QStringLiteral("more"));
    EXPECT_EQ(messageOfLine(4), QStringLiteral("bad line 3"));
    EXPECT_EQ(editor->GetErrorCount(), 1);

    // Selecting the error's line and typing over it removes the error.
    const QTextBlock errorLine = editor->document()->findBlockByNumber(4);
    QTextCursor cursor(errorLine);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    QTest::keyClick(editor->viewport(), Qt::Key_X);
    EXPECT_EQ(editor->GetErrorCount(), 0);
    EXPECT_EQ(editor->GetWarningCount(), 1);
    EXPECT_EQ(messageOfLine(6), QStringLiteral("odd line 5"));

    // A deletion from inside line 5 to inside line 6 keeps the warning on line 5.
    const int lineFive = editor->document()->findBlockByNumber(6).position();
    cursor.setPosition(lineFive + 2);
    cursor.setPosition(lineFive + 10, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    QTest::keyClick(editor->viewport(), Qt::Key_Delete);
    EXPECT_EQ(editor->GetWarningCount(), 1);
    EXPECT_EQ(messageOfLine(6), QStringLiteral("odd line 5"));
}

TEST_F(CodeEditorTest, IssuesPulledIntoAReplacementMoveToItsLine)
{
    // Replacing "a\nbbb\nc" by "\n\nQ" keeps three lines; the warning that
    // started in "bbb" and ran on now starts where the replacement does, on
    // line 0, and the note after the replacement stays on line 2.
    const auto editor = MakeEditor(LanguageMel, QStringLiteral("aaa\nbbb\nccc"));
    editor->SetIssues({}, {Issue("from bbb into ccc", 5, 10)}, {Issue("TODO:", 9, 9)});
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("\n\nQ"));
    ASSERT_EQ(editor->GetText(), QStringLiteral("aa\n\nQcc"));
    const auto messageOfLine = [&](int block) {
        PutCursor(*editor, editor->document()->findBlockByNumber(block).position());
        return editor->GetCurrentLineMessage();
    };
    EXPECT_EQ(messageOfLine(0), QStringLiteral("from bbb into ccc"));
    EXPECT_EQ(messageOfLine(1), QString());
    EXPECT_EQ(messageOfLine(2), QStringLiteral("TODO:"));
}

TEST_F(CodeEditorTest, IssuesShowOnlyWhereTheLanguageDisplaysThem)
{
    struct Case {
        int language;
        bool melDisplay;
        bool pythonDisplay;
        int errorCount;
    };
    const Case cases[] = {
        {LanguageMel, true, false, 1},    {LanguageMel, false, true, 0}, {LanguagePython, false, true, 1},
        {LanguagePython, true, false, 0}, {LanguageText, true, true, 0},
    };
    for (const Case& c : cases) {
        Settings.melDisplayErrors = c.melDisplay;
        Settings.pythonDisplayErrors = c.pythonDisplay;
        const auto editor = MakeEditor(c.language, Lines(3));
        QSignalSpy spy(editor.get(), &CodeEditor::ErrorAndWarningTextChanged);
        editor->SetIssues({Issue("e", 0, 2)}, {}, {Issue("TODO:", 8, 8)});
        EXPECT_EQ(editor->GetErrorCount(), c.errorCount) << c.language;
        EXPECT_EQ(editor->GetCurrentLineMessage(), c.errorCount ? QStringLiteral("e") : QString());
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(CodeEditorTest, ScrollingBeyondTheLastLineCountsOnlyVisibleLines)
{
    const auto editor = MakeEditor(LanguageText, Lines(10), true);
    const int ownMaximum = editor->verticalScrollBar()->maximum();
    ASSERT_LT(ownMaximum, 6); // ten lines fit: nothing to scroll of Qt's own accord

    for (int block = 2; block < 5; ++block)
        editor->document()->findBlockByNumber(block).setVisible(false);
    editor->document()->markContentsDirty(0, editor->document()->characterCount());

    Settings.wordWrapEnabled = true;
    Settings.codeEditorScrollBeyondLastLine = true;
    editor->UpdateVScrollBarRange();
    EXPECT_EQ(editor->verticalScrollBar()->maximum(), ownMaximum);

    Settings.wordWrapEnabled = false;
    editor->UpdateVScrollBarRange();
    EXPECT_EQ(editor->verticalScrollBar()->maximum(), 6);

    // Qt's own range updates after an edit are overruled again.
    PutCursor(*editor, 0);
    QTest::keyClick(editor->viewport(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->verticalScrollBar()->maximum(), 7);
    editor->resize(500, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->verticalScrollBar()->maximum(), 7);
}
