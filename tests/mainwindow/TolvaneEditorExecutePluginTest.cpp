// Execute in the window the real module makes in the stand-in Maya: a MEL
// tab's text and an indented Python selection run, and the output panel shows
// their echo and their results.
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "../plugin/PluginTestSupport.h"

using namespace te2test;

namespace {

class ExecutePluginTest : public LoadedPluginTest {
protected:
    QAction* WindowAction(const QString& text) const
    {
        for (QAction* action : FindEditorWindow()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // The editor the window made current last: the newest one.
    QPlainTextEdit* NewEditor(const QString& action)
    {
        const QList<QPlainTextEdit*> before = FindCodeEditors();
        WindowAction(action)->trigger();
        for (QPlainTextEdit* editor : FindCodeEditors()) {
            if (!before.contains(editor))
                return editor;
        }
        return nullptr;
    }

    static bool OutputShows(const QString& text)
    {
        return QTest::qWaitFor([&] { return FindOutputView()->toPlainText().contains(text); }, 2000);
    }
};

TEST_F(ExecutePluginTest, AMelTabAndAnIndentedPythonSelectionRunWithEchoAndResults)
{
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    QWidget* window = FindEditorWindow();
    ASSERT_NE(window, nullptr);
    window->window()->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));

    QPlainTextEdit* mel = NewEditor(QStringLiteral("New MEL Buffer"));
    ASSERT_NE(mel, nullptr);
    mel->setPlainText(QStringLiteral("print \"hi from the tab\";"));
    mel->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), mel);
    WindowAction(QStringLiteral("Execute All"))->trigger();
    EXPECT_TRUE(OutputShows(QStringLiteral("print \"hi from the tab\";"))); // the echo
    EXPECT_TRUE(OutputShows(QStringLiteral("hi from the tab\n")));

    QPlainTextEdit* python = NewEditor(QStringLiteral("New Python Buffer"));
    ASSERT_NE(python, nullptr);
    const QString text = QStringLiteral("if True:\n    x = 2\n    print(x * 21)\n");
    python->setPlainText(text);
    QTextCursor cursor = python->textCursor();
    cursor.setPosition(int(text.indexOf(QLatin1String("    x"))));
    cursor.setPosition(int(text.size()) - 1, QTextCursor::KeepAnchor);
    python->setTextCursor(cursor);
    python->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), python);
    WindowAction(QStringLiteral("Execute"))->trigger();
    EXPECT_TRUE(OutputShows(QStringLiteral("x = 2\nprint(x * 21)"))); // the echo, dedented
    EXPECT_TRUE(OutputShows(QStringLiteral("42")));
}

} // namespace
