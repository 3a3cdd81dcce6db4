// The output panel in the real plug-in module loaded in the stand-in Maya:
// what MEL and Python print arrives typed, the host command's suppress flags
// hide and show what is already there, and a Python thread's output keeps
// its order, also while the main thread prints.
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <maya/MGlobal.h>

#include "plugin/PluginTestSupport.h"
#include "plugin/bridge/OutputMessageType.h"

using namespace te2test;

namespace {

// A copy of what a block stores. A fresh block's user state is -1, so -100 keeps "no such line"
// apart from a line without a type.
struct Line {
    int type = -100; // no such line
    bool visible = false;
};

// The first block that contains `text`.
Line FindLine(const QString& text)
{
    // Without an output view the result is the same as for a missing line, so callers need not
    // tell the two apart.
    QPlainTextEdit* output = FindOutputView();
    if (!output)
        return {};
    // Hidden blocks stay in the document and are walked as well, which is how a suppressed line
    // can still be found with visible false.
    for (QTextBlock block = output->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text))
            return {block.userState(), block.isVisible()};
    }
    return {};
}

class OutputPanelPluginTest : public OpenedWindowTest {
protected:
    void SetUp() override
    {
        OpenedWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the lines below would go on with a window that may not have opened.
        if (HasFatalFailure())
            return;
        ASSERT_NE(FindOutputView(), nullptr);
        ASSERT_TRUE(FindOutputView()->isVisible());
    }
};

TEST_F(OutputPanelPluginTest, MelAndPythonOutputArrivesTyped)
{
    ASSERT_TRUE(RunMel(QStringLiteral("print \"hello from mel\\n\"")).ok);
    ASSERT_TRUE(RunMel(QStringLiteral("warning \"careful now\"")).ok);
    // An error makes the MEL command itself fail, so ok is expected to be false here while its
    // text still has to arrive in the panel.
    EXPECT_FALSE(RunMel(QStringLiteral("error \"gone wrong\"")).ok);
    ASSERT_TRUE(MGlobal::executePythonCommand("print('hello from python')"));

    // The printed texts come through as they are, while Maya puts "Warning: " and "Error: " before
    // the others.
    const struct {
        const char* text;
        int type;
    } expected[] = {
        {"hello from mel", MessageDisplay},
        {"Warning: careful now", MessageWarning},
        {"Error: gone wrong", MessageError},
        {"hello from python", MessageDisplay},
    };
    for (const auto& e : expected) {
        const Line line = FindLine(QLatin1String(e.text));
        EXPECT_EQ(line.type, e.type) << e.text;
        EXPECT_TRUE(line.visible) << e.text;
    }
}

// The spans of the output's marks with this foreground.
std::vector<std::pair<int, int>> MarksColoured(const QColor& color)
{
    std::vector<std::pair<int, int>> spans;
    // Extra selections are drawn over the text and are not part of the document's own formats, so
    // the colours have to be read from this list.
    for (const QTextEdit::ExtraSelection& selection : FindOutputView()->extraSelections()) {
        if (selection.format.foreground().color() == color)
            spans.emplace_back(selection.cursor.selectionStart(), selection.cursor.selectionEnd());
    }
    return spans;
}

TEST_F(OutputPanelPluginTest, ErrorLinesAreColouredRedAsTheyArrive)
{
    const QColor red(244, 40, 40); // the built-in error rules
    EXPECT_FALSE(RunMel(QStringLiteral("error \"gone wrong\"")).ok);
    // A plain line after the error gives the colouring something it must leave alone.
    ASSERT_TRUE(RunMel(QStringLiteral("print \"all well\\n\"")).ok);
    QPlainTextEdit* output = FindOutputView();
    QTextBlock error;
    for (QTextBlock block = output->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(QLatin1String("Error: gone wrong")))
            error = block;
    }
    ASSERT_TRUE(error.isValid());
    // Accepts both comment styles, "//" as in MEL and "#" as in Python.
    ASSERT_TRUE(error.text().startsWith(QLatin1String("// Error:"))
                || error.text().startsWith(QLatin1String("# Error:")))
        << error.text().toStdString();
    // The span covers the text without the block's line end. A block at position 30 with 20
    // characters gives (30, 50).
    const std::pair<int, int> line(error.position(), error.position() + int(error.text().size()));
    // The marks may come later than the text, so this waits for them. Comparing with a list of one
    // span rejects both a partly coloured line and a second red mark.
    EXPECT_TRUE(QTest::qWaitFor([&] { return MarksColoured(red) == std::vector<std::pair<int, int>>{line}; }))
        << "the error line whole, and nothing else";
}

TEST_F(OutputPanelPluginTest, TheSuppressFlagHidesWarningsAlreadyShownAndLaterOnes)
{
    ASSERT_TRUE(RunMel(QStringLiteral("warning \"first warning\"")).ok);
    ASSERT_TRUE(RunMel(QStringLiteral("print \"plain text\\n\"")).ok);
    ASSERT_TRUE(FindLine(QStringLiteral("first warning")).visible);

    ASSERT_TRUE(RunMel(QStringLiteral("tolvaneEditor2 -e -suppressWarnings true")).ok);
    // The flag has to work backwards on a line that is already shown, while the plain line beside
    // it stays visible.
    EXPECT_FALSE(FindLine(QStringLiteral("first warning")).visible);
    EXPECT_TRUE(FindLine(QStringLiteral("plain text")).visible);
    ASSERT_TRUE(RunMel(QStringLiteral("warning \"second warning\"")).ok);
    // A suppressed warning is still stored with its type and is merely invisible. That is what
    // allows it to appear when the flag is switched off again.
    EXPECT_EQ(FindLine(QStringLiteral("second warning")).type, MessageWarning);
    EXPECT_FALSE(FindLine(QStringLiteral("second warning")).visible);

    ASSERT_TRUE(RunMel(QStringLiteral("tolvaneEditor2 -e -suppressWarnings false")).ok);
    EXPECT_TRUE(FindLine(QStringLiteral("first warning")).visible);
    EXPECT_TRUE(FindLine(QStringLiteral("second warning")).visible);
}

TEST_F(OutputPanelPluginTest, APythonThreadsOutputKeepsItsOrder)
{
    // Has to match the 300 written in the Python text, which is not built from this constant.
    constexpr int Count = 300;
    ASSERT_TRUE(MGlobal::executePythonCommand("import threading\n"
                                              "def te2_count():\n"
                                              "    for i in range(300):\n"
                                              "        print('count', i)\n"
                                              "te2_counter = threading.Thread(target=te2_count)\n"
                                              "te2_counter.start()\n"
                                              "te2_counter.join()\n"));
    const QString last = QStringLiteral("count %1").arg(Count - 1);
    // The join holds the main thread until the printing thread has finished, so its output may
    // still be on the way when the command returns. The wait runs events until the last line is
    // there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return FindLine(last).type != -100; }, 10000));

    int next = 0;
    QPlainTextEdit* output = FindOutputView();
    for (QTextBlock block = output->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().startsWith(QLatin1String("count ")))
            continue;
        // The counter gives the number each line must carry. A lost, doubled or swapped line shows
        // up as a mismatch here or in the final count.
        EXPECT_EQ(block.text(), QStringLiteral("count %1").arg(next));
        EXPECT_EQ(block.userState(), MessageDisplay);
        ++next;
    }
    EXPECT_EQ(next, Count);
}

TEST_F(OutputPanelPluginTest, AThreadPrintingWhileTheMainThreadPrintsLosesNothingAndKeepsLinesWhole)
{
    constexpr int Count = 1000; // both within the line cap
    // The thread is started before the main loop prints and joined only after it, so the two can
    // print at the same time.
    ASSERT_TRUE(MGlobal::executePythonCommand("import threading\n"
                                              "def te2_side():\n"
                                              "    for i in range(1000):\n"
                                              "        print('side', i, 'of the thread')\n"
                                              "te2_printer = threading.Thread(target=te2_side)\n"
                                              "te2_printer.start()\n"
                                              "for i in range(1000):\n"
                                              "    print('main', i, 'of the loop')\n"
                                              "te2_printer.join()\n"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The space after the number makes sure the whole number matched. Both last lines are
            // awaited, since either side may finish first.
            return FindLine(QStringLiteral("side %1 ").arg(Count - 1)).type != -100
                   && FindLine(QStringLiteral("main %1 ").arg(Count - 1)).type != -100;
        },
        20000));

    // One counter for each printer, because only the order within a printer is fixed; how the two
    // interleave is open.
    int next[2] = {0, 0};
    const QString tails[2] = {QStringLiteral(" of the loop"), QStringLiteral(" of the thread")};
    for (QTextBlock block = FindOutputView()->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // The index chosen here selects both the counter and the tail: 0 for the main loop, 1 for
        // the thread.
        const int which = text.startsWith(QLatin1String("main "))   ? 0
                          : text.startsWith(QLatin1String("side ")) ? 1
                                                                    : -1;
        if (which < 0)
            continue;
        // Both prefixes are five characters long. With next[1] at 7 the line must read "side 7 of
        // the thread", so pieces of two prints mixed into one line fail.
        EXPECT_EQ(text, text.left(5) + QString::number(next[which]) + tails[which]);
        EXPECT_EQ(block.userState(), MessageDisplay);
        ++next[which];
    }
    // The full counts rule out lines lost at the end, or lines pushed off their start by the other
    // printer and therefore skipped above.
    EXPECT_EQ(next[0], Count);
    EXPECT_EQ(next[1], Count);
}

} // namespace
