// Large files in the window, in a fresh stand-in Maya: a text over the limit
// opens with highlighting, parsing, pylint and completion off for its tab and
// the status bar says so; a file under the limit keeps them; Save of a large
// file writes every byte and runs none of them.
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "TolvaneEditorFixture.h"
#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "language/AutoCompleter.h"
#include "language/BaseParser.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/StatusBar.h"
#include "support/HostMessages.h"
#include "support/TestFiles.h"

namespace {

using te2test::ReadBytes;

// A script with a syntax error on its first line, filled with code up to
// length characters.
QByteArray ScriptOfLength(int length)
{
    QByteArray bytes("import os\nx = = 1\n");
    const QByteArray line("value = os.path.join('a', 'b')\n");
    bytes.reserve(length);
    while (bytes.size() + line.size() <= length)
        bytes += line;
    bytes += QByteArray(length - bytes.size() - 1, '#') + '\n';
    return bytes;
}

const QString LargeMessage = QString::fromLatin1(CodeEditor::LargeTextMessage);

class LargeFilesTest : public TolvaneEditorTest, protected te2test::TestFolder {
protected:
    void SetUp() override
    {
        TolvaneEditorTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        MakeWindow();
    }

    CodeEditorGroup* Active() const { return window->GetActiveCodeEditorGroup(); }
    CodeEditor* Current() const { return window->GetActiveCodeEditor(); }

    // Opens the file and waits until its change notice has been handled.
    CodeEditor* Open(const QString& path)
    {
        window->OpenFile(path);
        CodeEditor* editor = Current();
        if (!editor || editor->GetFilePath() != path)
            return nullptr;
        WaitForChangeNotice(editor);
        return editor;
    }

    static void WaitForChangeNotice(const CodeEditor* editor)
    {
        QTRY_VERIFY(!editor->IsTextChangePending());
        QApplication::processEvents();
    }

    // Neither coloured (its string literals) nor given the highlighter's line data.
    static bool IsPlain(const QTextBlock& line) { return line.layout()->formats().isEmpty() && !line.userData(); }

    bool StatusBarSays(const QString& text) const
    {
        for (const QLabel* label : window->findChild<StatusBar*>()->findChildren<QLabel*>()) {
            if (label->text() == text)
                return true;
        }
        return false;
    }
};

TEST_F(LargeFilesTest, AFileOverTheLimitOpensWithTheServicesOffAndSaysSo)
{
    // Pylint would be asked for a checked Python tab; the syntax check runs without it.
    for (const bool pylint : {false, true}) {
        SCOPED_TRACE(pylint ? "pylint on" : "pylint off");
        Settings.pylintEnabled = pylint;
        const QString name = pylint ? QStringLiteral("large_pylint.py") : QStringLiteral("large.py");
        const QString path = MakeFile(name, ScriptOfLength(CodeEditor::LargeTextLimit + 1));
        QSignalSpy parsers(Active(), &CodeEditorGroup::ParserUpdated);
        QSignalSpy pylintRequests(Active(), &CodeEditorGroup::PylintSourceCode);
        te2test::TakeMessages();
        CodeEditor* editor = Open(path);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->document()->characterCount() - 1, CodeEditor::LargeTextLimit + 1);
        EXPECT_TRUE(editor->AreLanguageServicesOff());
        // Not coloured, not parsed, not checked, not linted, no completion.
        EXPECT_TRUE(IsPlain(editor->document()->findBlockByNumber(2)));
        ASSERT_GE(parsers.count(), 1);
        for (const QList<QVariant>& parsed : parsers)
            EXPECT_FALSE(parsed.at(0).value<BaseParser*>());
        EXPECT_FALSE(Active()->GetCurrentParser());
        EXPECT_EQ(pylintRequests.count(), 0);
        EXPECT_EQ(editor->GetErrorCount(), 0);
        EXPECT_FALSE(editor->findChild<AutoCompleter*>());
        // The status bar says so on every line, the output names the file once.
        EXPECT_TRUE(StatusBarSays(LargeMessage));
        editor->GoToLine(2);
        EXPECT_EQ(editor->GetCurrentLineMessage(), LargeMessage);
        EXPECT_TRUE(te2test::AnyMessageContains((path + QStringLiteral(": ") + LargeMessage).toStdString()));
        Active()->SetModified(Active()->GetCurrentIndex(), false);
        window->CloseFile();
    }
}

TEST_F(LargeFilesTest, AFileUnderTheLimitKeepsTheServices)
{
    Settings.pylintEnabled = false;
    const QString path = MakeFile(QStringLiteral("small.py"), ScriptOfLength(4000));
    CodeEditor* editor = Open(path);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->AreLanguageServicesOff());
    EXPECT_FALSE(IsPlain(editor->document()->findBlockByNumber(2)));
    EXPECT_TRUE(Active()->GetCurrentParser());
    QTRY_COMPARE(editor->GetErrorCount(), 1);
    EXPECT_TRUE(editor->findChild<AutoCompleter*>());
    EXPECT_FALSE(StatusBarSays(LargeMessage));
}

TEST_F(LargeFilesTest, SaveOfALargeFileWritesEveryByteAndRunsNoService)
{
    Settings.pylintEnabled = true;
    const QByteArray bytes = ScriptOfLength(CodeEditor::LargeTextLimit + 1);
    const QString path = MakeFile(QStringLiteral("large.mel"), bytes);
    CodeEditor* editor = Open(path);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->AreLanguageServicesOff());
    QSignalSpy parsers(Active(), &CodeEditorGroup::ParserUpdated);
    QSignalSpy pylintRequests(Active(), &CodeEditorGroup::PylintSourceCode);
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral("// end"));
    window->Save();
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(ReadBytes(path), bytes + "// end");
    WaitForChangeNotice(editor);
    for (const QList<QVariant>& parsed : parsers)
        EXPECT_FALSE(parsed.at(0).value<BaseParser*>());
    EXPECT_EQ(pylintRequests.count(), 0);
    EXPECT_EQ(editor->GetErrorCount(), 0);
    EXPECT_TRUE(StatusBarSays(LargeMessage));
}

} // namespace
