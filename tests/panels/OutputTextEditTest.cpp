// The output view under load: texts that arrive together go into the
// document together, in order and typed, the pieces of one line joined; the
// log gets every text at once; a view scrolled up stays put; long lines are
// shown cut, copied whole, and the kept text is bounded.
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "config/OutputHighlightRule.h"
#include "output_support.h"
#include "support/TestFiles.h"

using namespace te2test;

namespace {

class OutputTextEditTest : public OutputTest {
protected:
    // The event loop runs until the texts that wait for their frame are in.
    static void AwaitBatch(OutputTextEdit& view, const QString& lastLine)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.document()->lastBlock().previous().text() == lastLine; }))
            << view.document()->lastBlock().previous().text().toStdString();
    }
};

OutputMessageType BurstType(int i) { return i % 7 == 3 ? MessageError : i % 5 == 1 ? MessageWarning : MessageDisplay; }

QString BurstLine(int i)
{
    switch (BurstType(i)) {
    case MessageError:
        return QStringLiteral("// Error: line %1 failed //\n").arg(i);
    case MessageWarning:
        return QStringLiteral("// Warning: line %1 is odd //\n").arg(i);
    default:
        return QStringLiteral("line %1\n").arg(i);
    }
}

TEST_F(OutputTextEditTest, ABurstShowsEveryLineInOrderTypedColouredAndCappedInFewEdits)
{
    constexpr int Lines = 10000;
    constexpr int Cap = 3000;
    Settings.outputSuppressWarnings = true;
    const QList<OutputHighlightRule> savedRules = OutputHighlightRules;
    OutputHighlightRules = DefaultOutputHighlightRules();
    auto view = MakeView();
    view->document()->setMaximumBlockCount(Cap);
    QSignalSpy edits(view->document(), &QTextDocument::contentsChange);
    for (int i = 0; i < Lines; ++i)
        view->AppendText(BurstLine(i), BurstType(i));
    AwaitBatch(*view, BurstLine(Lines - 1).chopped(1));

    // The first line went in at once, the rest a frame at a time.
    EXPECT_LT(edits.count(), Lines / 10);
    const std::vector<BlockInfo> blocks = Blocks(*view);
    ASSERT_EQ(blocks.size(), size_t(Cap));
    for (int b = 0; b + 1 < Cap; ++b) {
        const int i = Lines - (Cap - 1) + b;
        ASSERT_EQ(blocks[b], (BlockInfo{BurstLine(i).chopped(1), BurstType(i), BurstType(i) != MessageWarning}))
            << "block " << b;
    }
    EXPECT_EQ(LaidOutLines(*view), VisibleBlockCount(*view));
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());

    // The error lines on screen are marked red by the built-in rules, whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Highlights(*view).isEmpty(); }));
    int redErrors = 0;
    for (const QTextEdit::ExtraSelection& mark : Highlights(*view)) {
        const QTextBlock block = view->document()->findBlock(mark.cursor.selectionStart());
        if (mark.format.foreground().color() != QColor(244, 40, 40))
            continue;
        EXPECT_EQ(block.userState(), MessageError) << block.text().toStdString();
        EXPECT_EQ(mark.cursor.selectedText(), block.text());
        ++redErrors;
    }
    EXPECT_GT(redErrors, 0);
    OutputHighlightRules = savedRules;
}

TEST_F(OutputTextEditTest, PiecesOfOneLineJoinIntoOneLineInOneEdit)
{
    auto view = MakeView();
    view->AppendText(QStringLiteral("start\n"), MessageDisplay); // the burst's first text goes in at once
    QSignalSpy edits(view->document(), &QTextDocument::contentsChange);
    QString expected;
    for (int i = 0; i < 1000; ++i) {
        view->AppendText(QStringLiteral("%1 ").arg(i), MessageDisplay);
        expected += QStringLiteral("%1 ").arg(i);
    }
    view->AppendText(QStringLiteral("done\n"), MessageDisplay);
    expected += QStringLiteral("done");
    AwaitBatch(*view, expected);

    EXPECT_EQ(Blocks(*view), (std::vector<BlockInfo>{
                                 {"start", MessageDisplay, true}, {expected, MessageDisplay, true}, {"", -1, true}}));
    EXPECT_LT(edits.count(), 100);
}

TEST_F(OutputTextEditTest, TheLogGetsEveryTextAtOnceAndHidingDuringABurstShowsTheCappedEnd)
{
    TestFolder folder;
    const QString log = folder.PathOf(QStringLiteral("output.log"));
    auto view = MakeView();
    view->document()->setMaximumBlockCount(50);
    ASSERT_TRUE(view->StartWritingToFile(log));
    QString all;
    for (int i = 0; i < 400; ++i) {
        if (i == 200)
            view->hide();
        const QString text = QStringLiteral("line %1\n").arg(i);
        view->AppendText(text, i % 2 ? MessageError : MessageDisplay);
        all += text;
        // On disk before the view has shown it.
        if (i % 97 == 0)
            EXPECT_TRUE(QString::fromUtf8(ReadBytes(log)).endsWith(text)) << i;
    }
    EXPECT_EQ(QString::fromUtf8(ReadBytes(log)), all);

    Show(*view);
    const std::vector<BlockInfo> blocks = Blocks(*view);
    ASSERT_EQ(blocks.size(), 50u);
    for (int b = 0; b < 49; ++b) {
        const int i = 351 + b;
        EXPECT_EQ(blocks[b],
                  (BlockInfo{QStringLiteral("line %1").arg(i), i % 2 ? MessageError : MessageDisplay, true}));
    }
    EXPECT_TRUE(view->textCursor().atEnd());
    EXPECT_EQ(QString::fromUtf8(ReadBytes(log)), all);
}

// The text Copy puts on the clipboard for the selection from start to end,
// through the keys.
QString CopiedText(OutputTextEdit& view, int start, int end)
{
    QTextCursor cursor(view.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    view.setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(&view, QKeySequence::Copy);
    return QGuiApplication::clipboard()->text();
}

TEST_F(OutputTextEditTest, ALongLineIsShownCutWithItsMarkerWhileTheLogKeepsItWhole)
{
    TestFolder folder;
    const QString log = folder.PathOf(QStringLiteral("output.log"));
    constexpr int Limit = OutputTextEdit::LongLineLimit;
    auto view = MakeView();
    ASSERT_TRUE(view->StartWritingToFile(log));
    const QString whole = QString(Limit + 15000, QLatin1Char('a'));
    view->AppendText(whole + QLatin1Char('\n'), MessageDisplay);
    view->FlushOutput();
    EXPECT_EQ(view->document()->firstBlock().text(),
              QString(Limit, QLatin1Char('a')) + OutputTextEdit::LongLineMarker(15000));

    // A line written in pieces across batches: the marker counts what is
    // left out so far, and moves along with the line.
    const QString piece(Limit * 6 / 10, QLatin1Char('b'));
    const qint64 omittedAfterEachPiece[] = {-1, Limit / 5, Limit * 4 / 5}; // -1: not cut yet
    for (const qint64 omitted : omittedAfterEachPiece) {
        view->AppendText(piece, MessageWarning);
        view->FlushOutput();
        const QString shown = view->document()->lastBlock().text();
        if (omitted < 0)
            EXPECT_TRUE(shown == piece);
        else
            EXPECT_TRUE(shown == QString(Limit, QLatin1Char('b')) + OutputTextEdit::LongLineMarker(omitted))
                << shown.mid(Limit).toStdString();
        EXPECT_EQ(view->document()->lastBlock().userState(), MessageWarning);
    }
    view->AppendText(QStringLiteral("bb\nnext\n"), MessageDisplay);
    view->FlushOutput();
    const std::vector<BlockInfo> expected = {
        {QString(Limit, QLatin1Char('a')) + OutputTextEdit::LongLineMarker(15000), MessageDisplay, true},
        {QString(Limit, QLatin1Char('b')) + OutputTextEdit::LongLineMarker(Limit * 4 / 5 + 2), MessageDisplay, true},
        {"next", MessageDisplay, true},
        {"", -1, true}};
    EXPECT_TRUE(Blocks(*view) == expected);
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(log)) == whole + QLatin1Char('\n') + piece + piece + piece + "bb\nnext\n");

    // What was left out is still there for Copy, also of the line written
    // in pieces.
    const QTextBlock pieces = view->document()->findBlockByNumber(1);
    EXPECT_TRUE(CopiedText(*view, pieces.position(), pieces.position() + pieces.length() - 1)
                == piece + piece + piece + "bb");
}

struct CopyCase {
    const char* name;
    int start; // offsets into the long line (may be negative: the line before)
    int end;
    const char* before; // what is copied: this, the long line from `from`, then after
    int from; // -1: none of the long line
    int to; // the long line up to here; -1: its end
    const char* after;
};

TEST_F(OutputTextEditTest, ASelectionThatReachesTheMarkerCopiesTheWholeLine)
{
    constexpr int Limit = OutputTextEdit::LongLineLimit;
    // A progress line: its end is what matters.
    const QString line = QString(Limit - 3, QLatin1Char('a')) + QStringLiteral("xyz") + QString(5000, QLatin1Char('.'))
                         + QStringLiteral(" done");
    auto view = MakeView();
    view->AppendText(QStringLiteral("before\n") + line + QStringLiteral("\nafter\n"), MessageDisplay);
    view->FlushOutput();
    const QTextBlock cut = view->document()->findBlockByNumber(1);
    ASSERT_GT(cut.length(), Limit + 1);
    const int markerEnd = cut.length() - 1;
    const CopyCase cases[] = {
        {"the whole cut line", 0, markerEnd, "", 0, -1, ""},
        {"from inside the shown part", Limit - 3, markerEnd, "", Limit - 3, -1, ""},
        {"from the line before into the marker", -3, Limit + 2, "re\n", 0, -1, ""},
        {"from inside the marker on", Limit + 3, markerEnd + 3, "", Limit, -1, "\naf"},
        {"the shown part only", 2, 10, "", 2, 10, ""},
        {"up to the marker", -3, Limit, "re\n", 0, Limit, ""},
    };
    for (const CopyCase& c : cases) {
        const QString expected = QString::fromUtf8(c.before)
                                 + (c.from < 0 ? QString() : line.mid(c.from, c.to < 0 ? -1 : c.to - c.from))
                                 + QString::fromUtf8(c.after);
        EXPECT_TRUE(CopiedText(*view, cut.position() + c.start, cut.position() + c.end) == expected) << c.name;
    }
    // Select All, then Copy: everything as it was printed.
    view->setFocus();
    QTest::keySequence(view.get(), QKeySequence::SelectAll);
    QTest::keySequence(view.get(), QKeySequence::Copy);
    EXPECT_TRUE(QGuiApplication::clipboard()->text()
                == QStringLiteral("before\n") + line + QStringLiteral("\nafter\n"));
}

TEST_F(OutputTextEditTest, TheKeptTextIsBoundedInCharactersShownOrHidden)
{
    // Lines mostly left out: what is kept of them counts as what is shown.
    const int lineLength = OutputTextEdit::LongLineLimit + OutputTextEdit::MaxKeptCharacters / 8;
    const QString line = QString(lineLength, QLatin1Char('x')) + QLatin1Char('\n');
    for (const bool shown : {true, false}) {
        auto view = MakeView(shown);
        for (int i = 0; i < 20; ++i)
            view->AppendText(line, MessageDisplay);
        Show(*view);
        view->FlushOutput();
        EXPECT_LE(view->KeptCharacters(), OutputTextEdit::MaxKeptCharacters) << (shown ? "shown" : "hidden");
        EXPECT_GT(view->KeptCharacters(), OutputTextEdit::MaxKeptCharacters - 2 * lineLength);
        const QTextBlock first = view->document()->firstBlock();
        EXPECT_TRUE(first.text().startsWith(QLatin1Char('x')));
        EXPECT_TRUE(CopiedText(*view, first.position(), first.position() + first.length() - 1) == line.chopped(1));
    }
}

TEST_F(OutputTextEditTest, NewOutputScrollsToTheEndOnlyWhenTheViewWasThere)
{
    auto view = MakeView();
    for (int i = 0; i < 200; ++i)
        view->AppendText(QStringLiteral("line %1\n").arg(i), MessageDisplay);
    view->FlushOutput();
    QScrollBar* scrollBar = view->verticalScrollBar();
    ASSERT_GT(scrollBar->maximum(), 0);
    ASSERT_EQ(scrollBar->value(), scrollBar->maximum());

    scrollBar->setValue(10);
    view->AppendText(QStringLiteral("more\n"), MessageDisplay);
    view->FlushOutput();
    EXPECT_EQ(scrollBar->value(), 10);

    scrollBar->setValue(scrollBar->maximum());
    view->AppendText(QStringLiteral("and more\n"), MessageDisplay);
    view->FlushOutput();
    EXPECT_EQ(scrollBar->value(), scrollBar->maximum());
}

} // namespace
