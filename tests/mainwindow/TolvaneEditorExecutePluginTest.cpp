// The Execute road in the window the real module makes in the stand-in Maya,
// driven by keys: a MEL tab's text and an indented Python selection run in
// Maya with their echo and results in the output, and a MEL tab saved to
// Maya's shelf runs as MEL when its button there is clicked.
#include <QApplication>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../dialogs/ModalDriver.h"
#include "../plugin/PluginTestSupport.h"
#include "support/TestFiles.h"

using namespace te2test;

namespace {

// Drives the editor as a user would and checks both the calls the host recorded and the text that
// reaches the output view. A test opens its file through MEL, which gives the editor the focus
// that Execute needs, and then clears the recorded calls so that the opening is not counted as a
// run. After the key press the idle queue is drained before anything is compared. The output is
// polled, because its text may arrive later than the call.
class ExecutePluginTest : public OpenedWindowTest, protected TestFolder {
protected:
    void PrepareFirstStart() override { ASSERT_TRUE(folder.isValid()); }

    // Opens a file holding `text` through the host command, as Maya's
    // -openFile does, and gives its editor the keyboard focus.
    QPlainTextEdit* OpenTab(const QString& name, const QString& text)
    {
        const QString path = PathOf(name);
        if (!WriteBytes(path, text.toUtf8()))
            return nullptr;
        // The path goes between quotes in a MEL string, so a name passed here must not hold a
        // quote itself.
        if (!RunMel(QStringLiteral("tolvaneEditor2 -openFile \"%1\"").arg(path)).ok)
            return nullptr;
        // The editor is recognised by its exact text, so `text` has to differ from that of any
        // other editor shown.
        QPlainTextEdit* editor = FindShownCodeEditor([&](const QString& shown) { return shown == text; });
        if (!editor)
            return nullptr;
        editor->setFocus(Qt::MouseFocusReason);
        // Null also when the focus did not arrive, so the caller's one ASSERT_NE covers every step
        // above.
        return QApplication::focusWidget() == editor ? editor : nullptr;
    }

    // Selects lines first to last (from 0), whole, as Shift+Down does.
    static void SelectLines(QPlainTextEdit* editor, int first, int last)
    {
        QTextCursor cursor(editor->document()->findBlockByNumber(first));
        cursor.setPosition(editor->document()->findBlockByNumber(last).position()
                               + editor->document()->findBlockByNumber(last).length() - 1,
                           QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }

    static bool OutputShows(const QStringList& lines)
    {
        // Whole lines are compared, so the echoed print statement cannot pass for its result "hi".
        // Neither order nor repetition is checked.
        return QTest::qWaitFor([&] {
            const QStringList shown = FindOutputView()->toPlainText().split(QLatin1Char('\n'));
            for (const QString& line : lines) {
                if (!shown.contains(line))
                    return false;
            }
            return true;
        });
    }
};

TEST_F(ExecutePluginTest, AMelTabRunsWithItsEchoAndOutput)
{
    // The file holds a backslash and an n, not a line break: the echo shows them as typed, and
    // only the run turns them into one.
    QPlainTextEdit* editor = OpenTab(QStringLiteral("hi.mel"), QStringLiteral("print \"hi\\n\";"));
    ASSERT_NE(editor, nullptr);
    te2host::ClearRecordedCalls();

    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    te2host::DrainIdleQueue();

    EXPECT_TRUE(Contains(MelCalls(), "print \"hi\\n\";"));
    EXPECT_TRUE(OutputShows({QStringLiteral("print \"hi\\n\";"), QStringLiteral("hi")}))
        << FindOutputView()->toPlainText().toStdString();
}

TEST_F(ExecutePluginTest, AnIndentedPythonSelectionRunsDedentedWithItsEchoAndResults)
{
    QPlainTextEdit* editor = OpenTab(QStringLiteral("sel.py"), QStringLiteral("if True:\n"
                                                                              "    answer = 6 * 7\n"
                                                                              "    print('answer', answer)\n"));
    ASSERT_NE(editor, nullptr);
    SelectLines(editor, 1, 2);
    te2host::ClearRecordedCalls();

    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    te2host::DrainIdleQueue();

    // The four spaces are gone from both lines, and a plain line feed joins them. With the indent
    // left in, Python would refuse the code.
    EXPECT_TRUE(Contains(te2host::RecordedCode(te2host::Language::Python), "answer = 6 * 7\nprint('answer', answer)"));
    EXPECT_TRUE(OutputShows(
        {QStringLiteral("answer = 6 * 7"), QStringLiteral("print('answer', answer)"), QStringLiteral("answer 42")}))
        << FindOutputView()->toPlainText().toStdString();
    // Looked at only after the wait above, when the results have had time to arrive.
    EXPECT_FALSE(FindOutputView()->toPlainText().contains(QStringLiteral("Error")));
}

TEST_F(ExecutePluginTest, AMelTabSavedToTheShelfRunsAsMelFromItsButton)
{
    // MEL only: as Python the line would fail.
    const QString code = QStringLiteral("string $from = \"shelf\"; print(\"ran from \" + $from + \"\\n\");");
    QPlainTextEdit* editor = OpenTab(QStringLiteral("shelf.mel"), code);
    ASSERT_NE(editor, nullptr);
    // The quotes, the space and the percent sign must all reach the button unchanged.
    const QString label = QStringLiteral("say \"hi\" 100%");
    // Set up before the trigger, since the dialog has to be answered while trigger() is still
    // running.
    ModalDriver<QInputDialog> name([&](QInputDialog* dialog) {
        dialog->setTextValue(label);
        dialog->accept();
    });
    QAction* save = nullptr;
    for (QAction* action : window->actions()) {
        if (action->text() == QLatin1String("Save Script to Shelf..."))
            save = action;
    }
    ASSERT_NE(save, nullptr);
    save->trigger();
    ASSERT_TRUE(name.Ran());
    te2host::DrainIdleQueue();

    QWidget* maya = te2host::MainWindow();
    auto* shelf = maya->findChild<QToolBar*>(QStringLiteral("ShelfLayout"));
    ASSERT_NE(shelf, nullptr);
    QToolButton* button = nullptr;
    for (QToolButton* candidate : shelf->findChildren<QToolButton*>()) {
        if (candidate->text() == label)
            button = candidate;
    }
    ASSERT_NE(button, nullptr) << "a shelf button labelled as typed";
    maya->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(maya));
    // Saving may itself record calls that hold the code, so only what the click causes is kept.
    te2host::ClearRecordedCalls();

    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_TRUE(Contains(MelCalls(), code.toStdString()));
    EXPECT_FALSE(Contains(te2host::RecordedCode(te2host::Language::Python), code.toStdString()));
    // This line stands nowhere in the code, which joins it from two strings, so it can only come
    // from a run.
    EXPECT_TRUE(OutputShows({QStringLiteral("ran from shelf")})) << FindOutputView()->toPlainText().toStdString();
}

} // namespace
