// What the output view makes of the texts it is given: each block typed by
// the text that last wrote into it, suppressed types hidden at once (also
// when the block cap cuts the top in the same append), a click in the middle
// changing nothing of what is there, texts kept while hidden and shown in
// order, and the filters applied again to everything.
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "output_support.h"

using namespace te2test;

namespace {

constexpr int Hist = MessageHistory;
constexpr int Disp = MessageDisplay;
constexpr int Warn = MessageWarning;
constexpr int Err = MessageError;

// The four filters, and the type each hides.
struct Filter {
    const char* name;
    bool SettingsRecord::*setting; // null: no filter on
    int hides;
};
const Filter Filters[] = {
    {"None", nullptr, -100},
    {"Info", &SettingsRecord::outputSuppressInfo, MessageInfo},
    {"Warnings", &SettingsRecord::outputSuppressWarnings, MessageWarning},
    {"Errors", &SettingsRecord::outputSuppressErrors, MessageError},
    {"Results", &SettingsRecord::outputSuppressResults, MessageResult},
};

class TypeAndFilterTest : public OutputTest, public ::testing::WithParamInterface<std::tuple<int, int, bool>> {};

TEST_P(TypeAndFilterTest, EveryNewBlockTakesTheTypeAndOnlyTheFilteredTypeHides)
{
    const auto [type, filterIndex, atCap] = GetParam();
    const Filter& filter = Filters[filterIndex];
    if (filter.setting)
        Settings.*filter.setting = true;
    auto view = MakeView();
    constexpr int Cap = 8;
    view->document()->setMaximumBlockCount(Cap);
    // At the cap the document is full: the append below pushes two blocks off
    // the top when its edit ends.
    const int oldLines = atCap ? Cap - 1 : 2;
    for (int i = 0; i < oldLines; ++i)
        view->AppendText(QStringLiteral("old %1\n").arg(i), MessageDisplay);

    view->AppendText(QStringLiteral("first\nsecond\nthird"), static_cast<OutputMessageType>(type));
    view->FlushOutput();

    const bool visible = type != filter.hides;
    std::vector<BlockInfo> expected;
    for (int i = atCap ? 2 : 0; i < oldLines; ++i)
        expected.push_back({QStringLiteral("old %1").arg(i), Disp, true});
    for (const char* line : {"first", "second", "third"})
        expected.push_back({QLatin1String(line), type, visible});
    EXPECT_EQ(Blocks(*view), expected);
    // Hidden blocks take no room: the layout holds the visible lines only.
    EXPECT_EQ(LaidOutLines(*view), VisibleBlockCount(*view));
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
}

INSTANTIATE_TEST_SUITE_P(TypesFiltersAndCap, TypeAndFilterTest,
                         ::testing::Combine(::testing::Range(-1, 6), ::testing::Range(0, 5), ::testing::Bool()),
                         [](const auto& info) {
                             const int type = std::get<0>(info.param);
                             return (type < 0 ? std::string("Replay") : "Type" + std::to_string(type)) + "_"
                                    + Filters[std::get<1>(info.param)].name + (std::get<2>(info.param) ? "_AtCap" : "");
                         });

TEST_F(OutputTest, AtTheCapAStreamKeepsEveryBlocksTypeAndHidesSuppressedOnes)
{
    Settings.outputSuppressErrors = true;
    auto view = MakeView();
    view->document()->setMaximumBlockCount(50);
    for (int i = 0; i < 500; ++i) {
        const int type = i % 6;
        view->AppendText(QStringLiteral("line %1 a\nline %1 b\n").arg(i), static_cast<OutputMessageType>(type));
    }
    view->FlushOutput();
    const std::vector<BlockInfo> blocks = Blocks(*view);
    ASSERT_EQ(blocks.size(), 50u);
    for (size_t i = 0; i + 1 < blocks.size(); ++i) {
        const int line = blocks[i].text.section(QLatin1Char(' '), 1, 1).toInt();
        EXPECT_EQ(blocks[i].type, line % 6) << blocks[i].text.toStdString();
        EXPECT_EQ(blocks[i].visible, line % 6 != Err) << blocks[i].text.toStdString();
    }
    EXPECT_EQ(LaidOutLines(*view), VisibleBlockCount(*view));
}

TEST_F(OutputTest, AClickInTheMiddleThenNewTextRetypesOnlyTheNewAndTheContinuedBlocks)
{
    auto view = MakeView();
    view->AppendText(QStringLiteral("a\nb\n"), MessageHistory);
    view->AppendText(QStringLiteral("c"), MessageDisplay);
    view->FlushOutput();
    // The user clicks into "a" and selects part of "b".
    const QRect a = view->cursorRect(QTextCursor(view->document()->findBlockByNumber(0)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, a.center());
    QTextCursor selection(view->document()->findBlockByNumber(1));
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    view->setTextCursor(selection);

    view->AppendText(QStringLiteral("d\ne\n"), MessageError);
    view->FlushOutput();

    const std::vector<BlockInfo> expected = {
        {"a", Hist, true}, {"b", Hist, true}, {"cd", Err, true}, {"e", Err, true}, {"", -1, true}};
    EXPECT_EQ(Blocks(*view), expected);
    // The user's selection is dropped; the view follows the end.
    EXPECT_FALSE(view->textCursor().hasSelection());
    EXPECT_TRUE(view->textCursor().atEnd());
}

TEST_F(OutputTest, AnEmptyTextRetypesNothing)
{
    auto view = MakeView();
    view->AppendText(QStringLiteral("open"), MessageDisplay);
    view->AppendText(QString(), MessageError);
    EXPECT_EQ(Blocks(*view), (std::vector<BlockInfo>{{"open", Disp, true}}));
}

TEST_F(OutputTest, TextsGivenWhileHiddenShowInOrderAtTheNextShow)
{
    Settings.outputSuppressWarnings = true;
    auto view = MakeView(false);
    view->AppendText(QStringLiteral("one\n"), MessageHistory);
    view->AppendText(QStringLiteral("two "), MessageDisplay);
    view->AppendText(QStringLiteral("continued\r\n"), MessageWarning);
    view->AppendText(QStringLiteral("three"), MessageError);
    // Nothing is laid out while hidden.
    EXPECT_TRUE(view->toPlainText().isEmpty());

    QSignalSpy edits(view->document(), &QTextDocument::contentsChange);
    Show(*view);

    const std::vector<BlockInfo> expected = {{"one", Hist, true}, {"two continued", Warn, false}, {"three", Err, true}};
    EXPECT_EQ(Blocks(*view), expected);
    EXPECT_EQ(edits.count(), 1); // one insert
    EXPECT_EQ(LaidOutLines(*view), VisibleBlockCount(*view));
    EXPECT_TRUE(view->textCursor().atEnd());
}

// A stream of texts in pieces of every shape: with and without a final line
// break, "\r\n", several lines, long runs, every type.
std::vector<std::pair<QString, OutputMessageType>> MixedStream(int count)
{
    std::vector<std::pair<QString, OutputMessageType>> stream;
    for (int i = 0; i < count; ++i) {
        QString text;
        const int lines = i % 7;
        for (int line = 0; line < lines; ++line)
            text += QStringLiteral("t%1 l%2").arg(i).arg(line) + (line % 3 == 2 ? QStringLiteral("\r\n") : "\n");
        if (i % 4 == 0)
            text += QStringLiteral("open %1").arg(i);
        if (i % 97 == 0)
            text += QString(300, QLatin1Char('\n'));
        stream.emplace_back(text, static_cast<OutputMessageType>(i % 6));
    }
    return stream;
}

TEST_F(OutputTest, WhileHiddenOnlyWhatTheCapCanShowIsKeptAndItEndsAsIfShownThroughout)
{
    Settings.outputSuppressResults = true;
    for (const int cap : {1, 2, 7, 100}) {
        SCOPED_TRACE(cap);
        auto shown = MakeView();
        auto hidden = MakeView(false);
        for (OutputTextEdit* view : {shown.get(), hidden.get()}) {
            view->document()->setMaximumBlockCount(cap);
            view->AppendText(QStringLiteral("before\nopen before"), MessageInfo);
        }
        for (const auto& [text, type] : MixedStream(2000)) {
            shown->AppendText(text, type);
            hidden->AppendText(text, type);
        }

        int added = 0;
        QObject::connect(hidden->document(), &QTextDocument::contentsChange,
                         [&](int, int, int charsAdded) { added += charsAdded; });
        Show(*hidden);
        shown->FlushOutput();
        EXPECT_EQ(Blocks(*hidden), Blocks(*shown));
        // Only the kept lines went in, in one insert.
        EXPECT_LE(added, shown->document()->characterCount() + 1);
        EXPECT_EQ(LaidOutLines(*hidden), VisibleBlockCount(*hidden));
    }
}

TEST_F(OutputTest, BelowTheCapHiddenTextsContinueTheLastLine)
{
    auto view = MakeView();
    view->document()->setMaximumBlockCount(10);
    view->AppendText(QStringLiteral("a\nopen"), MessageDisplay);
    view->hide();
    view->AppendText(QStringLiteral(" more\nb\n"), MessageWarning);
    Show(*view);
    const std::vector<BlockInfo> expected = {
        {"a", Disp, true}, {"open more", Warn, true}, {"b", Warn, true}, {"", -1, true}};
    EXPECT_EQ(Blocks(*view), expected);
}

TEST_F(OutputTest, ChangedFiltersApplyToEveryBlockAndTheViewGoesToTheEnd)
{
    Settings.outputSuppressErrors = true;
    auto view = MakeView();
    for (int i = 0; i < 60; ++i)
        view->AppendText(QStringLiteral("line %1\n").arg(i), i % 2 ? MessageError : MessageDisplay);
    view->FlushOutput();
    EXPECT_EQ(VisibleBlockCount(*view), 31);
    view->verticalScrollBar()->setValue(0);
    view->moveCursor(QTextCursor::Start);

    Settings.outputSuppressErrors = false;
    view->UpdateBlockVisibility();
    EXPECT_EQ(VisibleBlockCount(*view), 61);
    EXPECT_EQ(LaidOutLines(*view), 61);
    EXPECT_TRUE(view->textCursor().atEnd());
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    EXPECT_EQ(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->minimum());
}

} // namespace
