// The editor window as the real module makes it in the stand-in Maya, docked
// in Maya's main window: clicking into Maya takes the window's shortcuts away
// so Maya's own keys work, and coming back into the window restores them; the
// tab switcher opens on Ctrl+Tab and goes where Ctrl's release leaves it;
// closing Maya's main window saves the modified files before Maya quits.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "../plugin/PluginTestSupport.h"

using namespace te2test;

namespace {

class DockedWindowTest : public LoadedPluginTest {};

QAction* WindowAction(QWidget* window, const QString& text)
{
    for (QAction* action : window->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

TEST_F(DockedWindowTest, FocusInMayaTakesTheShortcutsAwayAndBackInTheWindowRestoresThem)
{
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    ASSERT_TRUE(RunMel("workspaceControl -e -floating 0 TolvaneEditor2Window").ok);
    QWidget* host = te2host::MainWindow();
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host));
    QWidget* window = FindEditorWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->window(), host);
    QAction* save = WindowAction(window, QStringLiteral("Save"));
    ASSERT_NE(save, nullptr);
    // Only where the shortcut goes matters here: saving the first start's
    // buffer would open the Save As dialog.
    save->disconnect(window);

    QSignalSpy saved(save, &QAction::triggered);

    auto* hostField = new QLineEdit(host);
    hostField->show();
    hostField->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), hostField);
    EXPECT_TRUE(save->shortcuts().isEmpty());
    EXPECT_TRUE(WindowAction(window, QStringLiteral("Toggle Output"))->shortcuts().isEmpty());
    QTest::keyClick(hostField, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved.count(), 0);

    QPlainTextEdit* output = FindOutputView();
    output->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), output);
    EXPECT_EQ(save->shortcut(), QKeySequence(QKeySequence::Save));
    QTest::keyClick(output, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved.count(), 1);
}

TEST_F(DockedWindowTest, FloatingTheShortcutsStayWhereverTheFocusGoes)
{
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    QWidget* host = te2host::MainWindow();
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host));
    auto* hostField = new QLineEdit(host);
    hostField->show();
    hostField->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), hostField);
    QAction* save = WindowAction(FindEditorWindow(), QStringLiteral("Save"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->shortcut(), QKeySequence(QKeySequence::Save));
}

TEST_F(DockedWindowTest, ClosingMayaSavesTheModifiedFilesBeforeItQuits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("a.mel"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("print 1;");
    }
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    ASSERT_TRUE(RunMel(QStringLiteral("tolvaneEditor2 -openFile \"%1\"").arg(path)).ok);
    QPlainTextEdit* editor = nullptr;
    for (QPlainTextEdit* edit : FindCodeEditors()) {
        if (edit->toPlainText() == QLatin1String("print 1;"))
            editor = edit;
    }
    ASSERT_NE(editor, nullptr);
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(QStringLiteral("print 2;"));
    QWidget* host = te2host::MainWindow();
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));

    // "saveAllOnExit" is on by default: no question, the file is saved and
    // Maya quits.
    host->close();

    EXPECT_FALSE(host->isVisible());
    EXPECT_TRUE(te2host::LoadedPlugins().empty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("print 1;print 2;"));
}

TEST_F(DockedWindowTest, CtrlTabPreselectsThePreviousTabAndReleasingCtrlOpensIt)
{
    ASSERT_TRUE(LoadModule());
    ASSERT_TRUE(OpenEditor());
    te2host::MainWindow()->show();
    // Floating, the control's label names the active tab.
    QWidget* control = FindEditorWindow()->window();
    control->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(control));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"first.mel", "second.mel", "third.mel"}) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("print \"hello\";\n");
        file.close();
        ASSERT_TRUE(RunMel(QStringLiteral("tolvaneEditor2 -of \"%1\"").arg(path)).ok) << name;
    }
    const std::string label = "workspaceControl -q -label TolvaneEditor2Window";
    ASSERT_EQ(RunMel(label).text, "third.mel - Tolvane Editor 2");
    QPlainTextEdit* third = nullptr;
    for (QPlainTextEdit* editor : FindCodeEditors()) {
        if (editor->isVisible())
            third = editor;
    }
    ASSERT_NE(third, nullptr);
    third->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), third);

    // Ctrl goes down and Tab is struck; Ctrl stays down.
    QTest::keyPress(third, Qt::Key_Tab, Qt::ControlModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    auto* list = popup->findChild<QListView*>();
    ASSERT_NE(list, nullptr);
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), QStringLiteral("second.mel"));
    QKeyEvent tabUp(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(popup->focusWidget(), &tabUp);
    EXPECT_EQ(RunMel(label).text, "third.mel - Tolvane Editor 2");

    // The release goes where the application sends it: to the open popup.
    QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Control);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(RunMel(label).text, "second.mel - Tolvane Editor 2");
    auto* focus = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisible());
    EXPECT_NE(focus, third);
}

} // namespace
