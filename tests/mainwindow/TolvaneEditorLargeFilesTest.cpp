// Large files in the window, in a fresh stand-in Maya: a text over the limit
// opens with highlighting, parsing, pylint and completion off for its tab and
// the status bar says so; a file under the limit keeps them until a paste
// takes it past; Save of a large file writes every byte and runs none of them.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <maya/MGlobal.h>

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
        ASSERT_TRUE(QTest::qWaitFor([editor] { return !editor->IsTextChangePending(); }));
        QApplication::processEvents();
    }

    // Neither coloured (its string literals) nor given the highlighter's line data.
    static bool IsPlain(const QTextBlock& line) { return line.layout()->formats().isEmpty() && !line.userData(); }

    // The messages since the last call that say a tab is a large file's,
    // without the plug-in's prefix.
    static std::vector<std::string> LargeFileMessages()
    {
        std::vector<std::string> found;
        for (const te2test::Message& message : te2test::TakeMessages()) {
            const std::string::size_type at = message.second.find("] ");
            if (message.second.find(LargeMessage.toStdString()) != std::string::npos)
                found.push_back(at == std::string::npos ? message.second : message.second.substr(at + 2));
        }
        return found;
    }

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
    (void)QTest::qWaitFor([&] { return editor->GetErrorCount() == 1; });
    ASSERT_EQ(editor->GetErrorCount(), 1);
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

TEST_F(LargeFilesTest, ReturnIndentsInALargeFilesTab)
{
    const QByteArray bytes = ScriptOfLength(CodeEditor::LargeTextLimit + 1) + "    if True:";
    CodeEditor* editor = Open(MakeFile(QStringLiteral("indent.py"), bytes));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->AreLanguageServicesOff());
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("x"));
    EXPECT_EQ(editor->textCursor().block().text(), QStringLiteral("        x"));
}

} // namespace

// A file under the limit that a paste takes past it: from then on the tab is
// a large file's, as if it had opened so, and it says so once. Each of the
// paste commands, and a key typed at the limit.
TEST_F(LargeFilesTest, ATextThatGrowsPastTheLimitTurnsTheServicesOff)
{
    Settings.pylintEnabled = false;
    const QByteArray script = ScriptOfLength(4000);
    const QByteArray big = ScriptOfLength(CodeEditor::LargeTextLimit);
    const struct {
        const char* name;
        bool folding;
        bool wholeLine; // a whole-line copy on the clipboard
    } cases[] = {
        {"a paste", false, false},
        {"a whole-line paste", false, true},
        {"a whole-line paste with folding", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings.codeEditorCodeFolding = c.folding;
        const QString path = MakeFile(QStringLiteral("grows.py"), script);
        CodeEditor* editor = Open(path);
        ASSERT_TRUE(editor);
        ASSERT_FALSE(editor->AreLanguageServicesOff());
        ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->GetErrorCount() == 1; }));
        ASSERT_FALSE(IsPlain(editor->document()->findBlockByNumber(2)));

        auto* data = new QMimeData;
        data->setText(QString::fromLatin1(big));
        if (c.wholeLine)
            data->setData(c.folding ? QStringLiteral("application/x-codeeditor-wholeline-copy")
                                    : QStringLiteral("text/tolvaneEditorLine"),
                          "1");
        QGuiApplication::clipboard()->setMimeData(data);
        QSignalSpy pylintRequests(Active(), &CodeEditorGroup::PylintSourceCode);
        te2test::TakeMessages();
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        QTest::keySequence(editor, QKeySequence::Paste);
        ASSERT_GT(editor->document()->characterCount() - 1, CodeEditor::LargeTextLimit);
        EXPECT_TRUE(editor->AreLanguageServicesOff());
        EXPECT_TRUE(editor->document()->findBlockByNumber(2).layout()->formats().isEmpty())
            << "what was coloured is plain";
        EXPECT_TRUE(IsPlain(editor->document()->findBlockByNumber(editor->GetBlockCount() / 2)))
            << "the pasted lines were never coloured";
        EXPECT_EQ(editor->GetErrorCount(), 0);
        EXPECT_FALSE(editor->findChild<AutoCompleter*>());
        EXPECT_TRUE(StatusBarSays(LargeMessage));
        EXPECT_EQ(LargeFileMessages(),
                  (std::vector<std::string>{(path + QStringLiteral(": ") + LargeMessage).toStdString()}));

        QSignalSpy parsers(Active(), &CodeEditorGroup::ParserUpdated);
        WaitForChangeNotice(editor);
        ASSERT_GE(parsers.count(), 1);
        for (const QList<QVariant>& parsed : parsers)
            EXPECT_FALSE(parsed.at(0).value<BaseParser*>());
        EXPECT_EQ(pylintRequests.count(), 0);
        EXPECT_EQ(editor->GetErrorCount(), 0);
        // A smaller text again stays a large file's, and nothing more is said.
        editor->undo();
        WaitForChangeNotice(editor);
        EXPECT_TRUE(editor->AreLanguageServicesOff());
        EXPECT_TRUE(LargeFileMessages().empty());
        Active()->SetModified(Active()->GetCurrentIndex(), false);
        window->CloseFile();
    }
}

// A text at the limit opens with the services on; the key that takes it past
// turns them off once the edit is done.
TEST_F(LargeFilesTest, AKeyThatTakesATextPastTheLimitTurnsTheServicesOff)
{
    Settings.pylintEnabled = false;
    // Nor the interpreter's compile of the whole text, which the sanitizers'
    // string checks make quadratic in its lines.
    Settings.pythonDisplayErrors = false;
    const QString path = MakeFile(QStringLiteral("full.py"), ScriptOfLength(CodeEditor::LargeTextLimit));
    CodeEditor* editor = Open(path);
    ASSERT_TRUE(editor);
    ASSERT_FALSE(editor->AreLanguageServicesOff());
    ASSERT_FALSE(IsPlain(editor->document()->findBlockByNumber(2)));
    te2test::TakeMessages();
    // Every completion request reaching the parser module is counted.
    ASSERT_TRUE(
        MGlobal::executePythonCommand("__te2_asked = []\n"
                                      "__te2_complete = TolvaneEditorParser.__dict__['complete']\n"
                                      "def __te2_spy(*arguments):\n"
                                      "    __te2_asked.append(1)\n"
                                      "    return __te2_complete.__get__(None, TolvaneEditorParser)(*arguments)\n"
                                      "TolvaneEditorParser.complete = staticmethod(__te2_spy)\n"));
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral("x"));
    // The key took the text past the limit: no request parses it.
    int asked = -1;
    EXPECT_TRUE(MGlobal::executePythonCommand("len(__te2_asked)", asked));
    ASSERT_TRUE(MGlobal::executePythonCommand("TolvaneEditorParser.complete = __te2_complete"));
    EXPECT_EQ(asked, 0);
    ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->AreLanguageServicesOff(); }));
    EXPECT_TRUE(editor->document()->findBlockByNumber(2).layout()->formats().isEmpty());
    EXPECT_FALSE(editor->findChild<AutoCompleter*>());
    EXPECT_EQ(editor->GetErrorCount(), 0);
    EXPECT_TRUE(StatusBarSays(LargeMessage));
    QTest::keyClicks(editor, QStringLiteral("yz"));
    WaitForChangeNotice(editor);
    EXPECT_EQ(LargeFileMessages(),
              (std::vector<std::string>{(path + QStringLiteral(": ") + LargeMessage).toStdString()}));
    EXPECT_EQ(editor->GetErrorCount(), 0);
    Active()->SetModified(Active()->GetCurrentIndex(), false);
}
