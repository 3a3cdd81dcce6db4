// Issue marks: the lists an editor keeps, the interpreter's syntax check in
// the stand-in Maya, the per-line messages and the error bar.
#include <algorithm>
#include <functional>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>

#include <maya/MGlobal.h>
#include <maya/MQtUtil.h>
#include <maya/MString.h>

#include "code_editor_support.h"
#include "editor/CodeEditorErrorBarOverlay.h"
#include "editor/CodeEditorLineNumbers.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "plugin/bridge/HostBridge.h"
#include "plugin/bridge/StringLiteral.h"
#include "te2host/Recorder.h"
#include "te2host/StandInTest.h"

using te2host::Language;

namespace {
QTextBlock Line(const CodeEditor& editor, int number) { return editor.document()->findBlockByNumber(number); }

CodeEditorIssue At(const CodeEditor& editor, int line, const char* message = "issue")
{
    const int position = Line(editor, line).position();
    return {QLatin1String(message), position, position + 1, -1, -1};
}

CodeEditorIssue OnLine(int line, const char* message) { return {QLatin1String(message), -1, -1, line, 0}; }

QString Lines(int count, const char* line = "x = 1")
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QLatin1String(line);
    return lines.join(QLatin1Char('\n'));
}

QString MessageOfLine(CodeEditor& editor, int line)
{
    QTextCursor cursor(Line(editor, line));
    editor.setTextCursor(cursor);
    return editor.GetCurrentLineMessage();
}

CodeEditorErrorBarOverlay* ErrorBar(const CodeEditor& editor)
{
    return editor.verticalScrollBar()->findChild<CodeEditorErrorBarOverlay*>();
}

QList<int> MarkTops(const CodeEditor& editor, const QColor& color)
{
    QList<int> tops;
    for (const auto& mark : ErrorBar(editor)->GetMarks()) {
        if (mark.color == color)
            tops.append(mark.rect.top());
    }
    return tops;
}

// The module's syntax check replaced by one that keeps every source it is
// given and answers with the Python expression answer, in which real is
// the check it replaces (a stand-in class when the module is not loaded).
void SpySyntaxCheck(const QString& answer)
{
    const QString code = QStringLiteral("if 'TolvaneEditorParser' not in globals():\n"
                                        "    class TolvaneEditorParser:\n"
                                        "        syntax_check = None\n"
                                        "__te2_checked = []\n"
                                        "__te2_documents = []\n"
                                        "def __te2_check(source, document=None, limit=None,\n"
                                        "                real=TolvaneEditorParser.syntax_check):\n"
                                        "    __te2_checked.append(source)\n"
                                        "    __te2_documents.append(document)\n"
                                        "    return %1\n"
                                        "TolvaneEditorParser.syntax_check = staticmethod(__te2_check)\n")
                             .arg(answer);
    ASSERT_TRUE(MGlobal::executePythonCommand(MQtUtil::toMString(code), false, false));
}

int PythonInt(const char* expression)
{
    int value = -1;
    EXPECT_TRUE(MGlobal::executePythonCommand(MString(expression), value, false, false)) << expression;
    return value;
}

int SyntaxChecks()
{
    int count = -1;
    EXPECT_TRUE(MGlobal::executePythonCommand(MString("len(__te2_checked)"), count, false, false));
    return count;
}

// A Python editor without pylint asks the stand-in's interpreter for the
// first syntax error of its text.
class CodeEditorSyntaxCheckTest : public te2host::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        savedSettings = Settings;
        Settings.pythonDisplayErrors = true;
        Settings.pylintEnabled = false;
    }
    void TearDown() override
    {
        Settings = savedSettings;
        StandInTest::TearDown();
    }
    std::unique_ptr<CodeEditor> MakePythonEditor(const QString& text)
    {
        EditorTabInfo info;
        info.kind = KindInternalBuffer;
        info.language = LanguagePython;
        info.path = QStringLiteral("/buffers/buffer.py");
        auto editor = std::make_unique<CodeEditor>(info, &keyBindings, nullptr);
        editor->setPlainText(text);
        return editor;
    }
    static void AnswerSyntaxCheck(const std::vector<std::string>& answer)
    {
        QStringList items;
        for (const std::string& item : answer)
            items << QStringLiteral("\"%1\"").arg(EscapePythonStringLiteral(QString::fromStdString(item)));
        SpySyntaxCheck(QStringLiteral("[%1]").arg(items.join(QLatin1Char(','))));
    }

    KeyBindings keyBindings;

private:
    SettingsRecord savedSettings;
};
} // namespace

TEST_F(CodeEditorSyntaxCheckTest, OnlyAMessageAndALineOfTheTextMarkAnError)
{
    struct Case {
        std::vector<std::string> answer;
        int line; // -1: no error
        const char* message;
    };
    const Case cases[] = {
        {{"invalid syntax", "3"}, 2, "Invalid syntax"},
        {{"", "1"}, 0, ""},
        {{"x", "5"}, 4, "X"},
        {{}, -1, nullptr},
        {{"invalid syntax"}, -1, nullptr},
        {{"invalid syntax", "3", "4"}, -1, nullptr},
        {{"invalid syntax", "0"}, -1, nullptr},
        {{"invalid syntax", "-2"}, -1, nullptr},
        {{"invalid syntax", "6"}, -1, nullptr},
        {{"invalid syntax", "three"}, -1, nullptr},
        {{"invalid syntax", "3.0"}, -1, nullptr},
    };
    for (const Case& c : cases) {
        AnswerSyntaxCheck(c.answer);
        const auto editor = MakePythonEditor(Lines(5));
        editor->SetIssues({}, {At(*editor, 0, "parser")}, {});
        const std::string what = c.answer.empty() ? "[]" : c.answer[0] + "/" + c.answer.back();
        EXPECT_EQ(editor->GetWarningCount(), 1) << what;
        if (c.line < 0) {
            EXPECT_EQ(editor->GetErrorCount(), 0) << what;
            EXPECT_EQ(MessageOfLine(*editor, 0), QStringLiteral("parser")) << what;
            continue;
        }
        ASSERT_EQ(editor->GetErrorCount(), 1) << what;
        EXPECT_EQ(MessageOfLine(*editor, c.line), QLatin1String(c.message)) << what;
    }
}

TEST_F(CodeEditorSyntaxCheckTest, TheRealCheckFindsLineThreeAndRunsOncePerText)
{
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();
    const auto editor = MakePythonEditor(QStringLiteral("x = 1\ny = 2\ndef f(:\n    pass\n"));
    SpySyntaxCheck(QStringLiteral("real(source, document)"));
    editor->SetIssues({}, {}, {});
    ASSERT_EQ(editor->GetErrorCount(), 1);
    EXPECT_EQ(SyntaxChecks(), 1);
    EXPECT_EQ(MessageOfLine(*editor, 2), QStringLiteral("Invalid syntax"));
    EXPECT_EQ(MessageOfLine(*editor, 1), QString());

    // The next parse of the same text asks nothing; after an edit it asks again.
    editor->SetIssues({}, {}, {});
    EXPECT_EQ(editor->GetErrorCount(), 1);
    EXPECT_EQ(SyntaxChecks(), 1);
    QTextCursor cursor(Line(*editor, 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(" "));
    cursor.deletePreviousChar();
    editor->SetIssues({}, {}, {});
    EXPECT_EQ(SyntaxChecks(), 1); // the same text again
    editor->setPlainText(QStringLiteral("x = 1\n"));
    editor->SetIssues({}, {}, {});
    EXPECT_EQ(SyntaxChecks(), 2);
    EXPECT_EQ(editor->GetErrorCount(), 0);

    // With the display off, or with pylint, nothing is checked.
    editor->setPlainText(QStringLiteral("def f(:\n"));
    Settings.pylintEnabled = true;
    editor->SetIssues({}, {}, {});
    EXPECT_EQ(editor->GetErrorCount(), 0);
    Settings.pylintEnabled = false;
    Settings.pythonDisplayErrors = false;
    editor->SetIssues({}, {}, {});
    EXPECT_EQ(editor->GetErrorCount(), 0);
    EXPECT_EQ(SyntaxChecks(), 2);
    // Each check of one editor names its kept text by one key of its own,
    // which goes with the editor.
    EXPECT_EQ(PythonInt("int(None not in __te2_documents and len(set(__te2_documents)) == 1)"), 1);
    Settings.pythonDisplayErrors = true;
    {
        const auto other = MakePythonEditor(QStringLiteral("x = 2\n"));
        other->SetIssues({}, {}, {});
        EXPECT_EQ(PythonInt("len(set(__te2_documents))"), 2);
        EXPECT_EQ(PythonInt("int(__te2_documents[-1] in TolvaneEditorParser._checked_documents)"), 1);
    }
    EXPECT_EQ(PythonInt("int(__te2_documents[-1] in TolvaneEditorParser._checked_documents)"), 0);
    EXPECT_EQ(PythonInt("int(__te2_documents[0] in TolvaneEditorParser._checked_documents)"), 1);
    UnregisterEmbeddedResources();
}

// The check as it ran before anything was kept: the whole text, escaped
// into the source of one call.
QStringList WholeTextCheck(const QString& source)
{
    QStringList result;
    QueryPythonStringList(
        QStringLiteral("TolvaneEditorParser.syntax_check(\"%1\")").arg(EscapePythonStringLiteral(source)), result);
    return result;
}

TEST_F(CodeEditorSyntaxCheckTest, AfterEveryEditTheMarkIsTheWholeTextsFirstError)
{
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();
    QString text;
    for (const char* name : {"bz2.py", "base64.py", "bisect.py"}) {
        QFile file(QStringLiteral("/usr/lib/python3.11/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        text += QString::fromUtf8(file.readAll());
    }
    const auto editor = MakePythonEditor(text);
    const int lines = editor->blockCount();
    // Each edit stays in the text for the ones after it: an error made far
    // above is still there while the text is typed at the end, and goes.
    struct Edit {
        int line; // in the text as it is then; negative counts from the end
        int removed; // characters at the start of that line
        const char* inserted;
    };
    const Edit edits[] = {
        {20, 0, "x = = 1\n"},  {-1, 0, "y = 2"},
        {-1, 0, " +"},         {20, 8, ""},
        {-1, 0, " 3\n"},       {lines / 2, 0, "value = ("},
        {lines / 2, 9, ""},    {lines / 3, 0, "\"\"\"\n"},
        {lines / 3, 4, ""},    {lines / 2, 0, "@decorator\n"},
        {lines / 2, 11, ""},   {30, 0, "if x:\n"},
        {31, 0, "    pass\n"}, {32, 0, "else:\n    pass\n"},
        {30, 24, ""},          {lines - 40, 0, "\tz = 1\n"},
        {lines - 40, 7, ""},   {10, 0, "a = 'x\\\n"},
        {10, 7, ""},           {lines / 4, 0, "from __future__ import annotations\n"},
        {lines / 4, 35, ""},
    };
    for (const Edit& edit : edits) {
        const int line = edit.line < 0 ? editor->blockCount() + edit.line : edit.line;
        QTextCursor cursor(Line(*editor, line));
        if (edit.line < 0)
            cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, edit.removed);
        cursor.insertText(QLatin1String(edit.inserted));
        editor->setTextCursor(cursor);
        editor->SetIssues({}, {}, {});
        // A check longer than a slice answers between events.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->IsSyntaxCheckPending(); }, 10000));
        const QStringList expected = WholeTextCheck(QString::fromUtf8(editor->GetTextForSyntaxCheck()));
        SCOPED_TRACE(std::string(edit.inserted) + " at " + std::to_string(line) + ": "
                     + expected.join(QLatin1Char('|')).toStdString());
        if (expected.isEmpty()) {
            EXPECT_EQ(editor->GetErrorCount(), 0);
            continue;
        }
        ASSERT_EQ(expected.size(), 2);
        ASSERT_EQ(editor->GetErrorCount(), 1);
        QString message = expected[0];
        message[0] = message[0].toUpper();
        EXPECT_EQ(MessageOfLine(*editor, expected[1].toInt() - 1), message);
    }
    UnregisterEmbeddedResources();
}

// The length of the longest top-level statement of text, with its decorators.
int LongestStatement(const QString& text)
{
    QStringList result;
    QueryPythonStringList(QStringLiteral("[str(max(len(ast.get_source_segment(s, n, padded=True)) "
                                         "for s in [\"%1\"] for n in ast.parse(s).body))]")
                              .arg(EscapePythonStringLiteral(text)),
                          result);
    return result.value(0).toInt();
}

// Records, per call of the module's check and of its slices, the characters
// handed to Python's parser; undone by the destructor.
class ParseRecorder {
public:
    ParseRecorder()
    {
        EXPECT_TRUE(MGlobal::executePythonCommand(
            MString("import ast\n"
                    "__te2_parse = ast.parse\n"
                    "__te2_calls = []\n"
                    "__te2_call = []\n"
                    "def __te2_recording_parse(source, *rest, **named):\n"
                    "    __te2_call.append(len(source.lstrip('\\n')))\n"
                    "    return __te2_parse(source, *rest, **named)\n"
                    "ast.parse = __te2_recording_parse\n"
                    "__te2_entries = (TolvaneEditorParser.__dict__['syntax_check'],\n"
                    "                 TolvaneEditorParser.__dict__['syntax_check_step'])\n"
                    "def __te2_recorded(entry):\n"
                    "    def call(*arguments):\n"
                    "        __te2_call.clear()\n"
                    "        try:\n"
                    "            return entry.__func__(*arguments)\n"
                    "        finally:\n"
                    "            __te2_calls.append(sum(__te2_call))\n"
                    "    return staticmethod(call)\n"
                    "TolvaneEditorParser.syntax_check = __te2_recorded(__te2_entries[0])\n"
                    "TolvaneEditorParser.syntax_check_step = __te2_recorded(__te2_entries[1])\n"),
            false, false));
    }
    ~ParseRecorder()
    {
        EXPECT_TRUE(MGlobal::executePythonCommand(MString("ast.parse = __te2_parse\n"
                                                          "TolvaneEditorParser.syntax_check = __te2_entries[0]\n"
                                                          "TolvaneEditorParser.syntax_check_step = __te2_entries[1]\n"),
                                                  false, false));
    }
    static void Clear() { MGlobal::executePythonCommand(MString("__te2_calls.clear()"), false, false); }
    static int Calls() { return PythonInt("len(__te2_calls)"); }
    static int Largest() { return PythonInt("max(__te2_calls, default=0)"); }
};

TEST_F(CodeEditorSyntaxCheckTest, ALongTextsCheckRunsInSlicesAndOnlyItsOwnAnswerMarksIt)
{
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();
    QString text;
    for (const char* name : {"argparse.py", "ast.py", "bz2.py", "base64.py", "bisect.py", "calendar.py"}) {
        QFile file(QStringLiteral("/usr/lib/python3.11/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        text += QString::fromUtf8(file.readAll());
    }
    // An error near the top: the tokens after it are read to the end too.
    const auto editor = MakePythonEditor(QStringLiteral("import os\nx = = 1\n") + text);
    editor->resize(600, 400);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    const auto expectMark = [&](const char* what) {
        SCOPED_TRACE(what);
        const QStringList expected = WholeTextCheck(QString::fromUtf8(editor->GetTextForSyntaxCheck()));
        if (expected.isEmpty()) {
            EXPECT_EQ(editor->GetErrorCount(), 0);
            return;
        }
        ASSERT_EQ(editor->GetErrorCount(), 1);
        QString message = expected[0];
        message[0] = message[0].toUpper();
        EXPECT_EQ(MessageOfLine(*editor, expected[1].toInt() - 1), message);
    };
    const auto awaitCheck = [&] { return QTest::qWaitFor([&] { return !editor->IsSyntaxCheckPending(); }, 20000); };
    // What one call may hand over: a slice, and the statement group it ends
    // in, twice where a part that fails is parsed again where it stands.
    const int bound = 2 * (CodeEditor::SyntaxCheckSliceCharacters + LongestStatement(text));
    ParseRecorder recorder;

    editor->SetIssues({}, {}, {});
    EXPECT_TRUE(editor->IsSyntaxCheckPending());
    EXPECT_EQ(editor->GetErrorCount(), 0); // nothing until the answer comes
    ASSERT_TRUE(awaitCheck());
    EXPECT_GT(ParseRecorder::Calls(), 2);
    EXPECT_LE(ParseRecorder::Largest(), bound);
    expectMark("the first check");

    // The highlighter colouring a line again during a check (as it does
    // where a line's state changes) changes nothing of the text, though the
    // document's revision grows: the check's answer marks the text.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->viewport(), QStringLiteral("# typed"));
    editor->SetIssues({}, {}, {});
    ASSERT_TRUE(editor->IsSyntaxCheckPending());
    editor->document()->findChild<QSyntaxHighlighter*>()->rehighlightBlock(editor->document()->firstBlock());
    ASSERT_TRUE(awaitCheck());
    expectMark("a line coloured during the check");
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(editor->viewport(), Qt::Key_Backspace);
    editor->SetIssues({}, {}, {});
    ASSERT_TRUE(awaitCheck());

    // Keys during a check: the old text's answer marks nothing, and the
    // check of the new text gives its own.
    struct Keys {
        int line; // negative counts from the end
        int column;
        int deleted; // characters deleted there first
        const char* typed;
    };
    // Each check under way is a long one: nothing kept, or the text changed
    // from an error near the top to far below it.
    struct Edit {
        const char* what;
        Keys before[2]; // make the text whose check is under way
        Keys during;
    };
    const Edit edits[] = {
        {"the error mended during a check", {{0, 0, 0, "# a\n"}, {0, 0, 0, ""}}, {2, 4, 2, ""}},
        {"an error typed far below during a check", {{2, 4, 0, "= "}, {-2, 0, 0, "z = 2\n"}}, {-40, 0, 0, "y = (\n"}},
        {"typed at the top during a check", {{2, 4, 2, ""}, {0, 0, 0, "v = 0\n"}}, {0, 0, 0, "w = 1\n"}},
    };
    const auto type = [&](const Keys& keys) {
        const int line = keys.line < 0 ? editor->blockCount() + keys.line : keys.line;
        QTextCursor cursor(Line(*editor, line));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, keys.column);
        editor->setTextCursor(cursor);
        for (int i = 0; i < keys.deleted; ++i)
            QTest::keyClick(editor->viewport(), Qt::Key_Delete);
        const QStringList lines = QString::fromLatin1(keys.typed).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(editor->viewport(), Qt::Key_Return);
            QTest::keyClicks(editor->viewport(), lines[i]);
        }
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        for (const Keys& keys : edit.before)
            type(keys);
        editor->SetIssues({}, {}, {});
        ASSERT_TRUE(editor->IsSyntaxCheckPending());
        const QStringList old = WholeTextCheck(QString::fromUtf8(editor->GetTextForSyntaxCheck()));
        ASSERT_EQ(old.size(), 2);
        type(edit.during);
        ASSERT_TRUE(awaitCheck());
        EXPECT_EQ(editor->GetErrorCount(), 0) << old.join(QLatin1Char('|')).toStdString();
        // The change's parse checks the new text.
        ParseRecorder::Clear();
        editor->SetIssues({}, {}, {});
        ASSERT_TRUE(awaitCheck());
        EXPECT_LE(ParseRecorder::Largest(), bound);
        expectMark(edit.what);
    }
    UnregisterEmbeddedResources();
}

TEST_F(CodeEditorSyntaxCheckTest, ALongTextGoesToTheInterpreterInPartsOfWholeCharacters)
{
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();
    // A surrogate pair where the first part's characters end, so that its
    // four bytes also stand where the first part's bytes end; an error on
    // the last line.
    const qsizetype pairAt = CodeEditor::SyntaxCheckPartLength - 1;
    QString text;
    while (text.size() < pairAt - 100)
        text += QStringLiteral("x = 1\n");
    text += QStringLiteral("# ") + QString(pairAt - text.size() - 2, QLatin1Char('a'));
    text += QString::fromUtf8("\U0001F600 \u00e9\n");
    while (text.size() < 3 * CodeEditor::SyntaxCheckPartLength)
        text += QStringLiteral("y = 2\n");
    text += QStringLiteral("z = (\n   \t");
    const auto editor = MakePythonEditor(text);
    const QString checked = QString::fromUtf8(editor->GetTextForSyntaxCheck());
    const QString expected = WholeTextCheck(checked).join(QLatin1Char('|'));
    ASSERT_TRUE(expected.startsWith(QLatin1String("'(' was never closed|"))) << expected.toStdString();
    ASSERT_TRUE(MGlobal::executePythonCommand(
        MString("__te2_parts = []\n"
                "def __te2_part(source, document=None, limit=None, first=True, last=True,\n"
                "               real=TolvaneEditorParser.syntax_check):\n"
                "    __te2_parts.append((source, first, last))\n"
                "    return real(source, document, limit, first, last)\n"
                "TolvaneEditorParser.syntax_check = staticmethod(__te2_part)\n"),
        false, false));

    editor->SetIssues({}, {}, {});
    EXPECT_TRUE(editor->IsSyntaxCheckPending());
    EXPECT_EQ(PythonInt("len(__te2_parts)"), 0); // nothing converted in the call
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->IsSyntaxCheckPending(); }, 20000));
    ASSERT_EQ(editor->GetErrorCount(), 1);
    EXPECT_EQ(MessageOfLine(*editor, editor->blockCount() - 2), QStringLiteral("'(' was never closed"));
    const int parts = PythonInt("len(__te2_parts)");
    EXPECT_GE(parts, 3);
    const QString joined = QStringLiteral("int(''.join(part for part, _, _ in __te2_parts) == \"%1\")")
                               .arg(EscapePythonStringLiteral(checked));
    EXPECT_EQ(PythonInt(joined.toUtf8().constData()), 1);
    EXPECT_EQ(PythonInt("int([first for _, first, _ in __te2_parts] == [True] + [False] * (len(__te2_parts) - 1))"), 1);
    EXPECT_EQ(PythonInt("int([last for _, _, last in __te2_parts] == [False] * (len(__te2_parts) - 1) + [True])"), 1);
    // Whole characters: the pair's first half ends no part.
    EXPECT_EQ(PythonInt("int(all(part[-1:] != '\\ud83d' and part[:1] != '\\ude00' for part, _, _ in __te2_parts))"), 1);
    const QByteArray firstPartLength = "int(len(__te2_parts[0][0]) == " + QByteArray::number(pairAt) + ")";
    EXPECT_EQ(PythonInt(firstPartLength.constData()), 1);

    // The same text again after an edit undone: its answer is kept, and
    // nothing more is handed over.
    QTextCursor cursor(Line(*editor, 3));
    cursor.insertText(QStringLiteral("#"));
    cursor.deletePreviousChar();
    editor->SetIssues({}, {}, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->IsSyntaxCheckPending(); }, 20000));
    EXPECT_EQ(editor->GetErrorCount(), 1);
    EXPECT_EQ(PythonInt("len(__te2_parts)"), parts);
    UnregisterEmbeddedResources();
}

TEST_F(CodeEditorSyntaxCheckTest, ALongTextWhosePartsTheInterpreterLostIsCheckedAgain)
{
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();
    const auto editor = MakePythonEditor(Lines(70000) + QStringLiteral("\ny = (\n"));
    editor->SetIssues({}, {}, {});
    const char* const handedParts = "len(TolvaneEditorParser._check_parts)";
    for (int pass = 0; pass < 100 && PythonInt(handedParts) == 0; ++pass)
        QCoreApplication::processEvents();
    ASSERT_EQ(PythonInt(handedParts), 1);
    // The scripts loaded again meanwhile hold none of the parts: the last
    // one answers nothing for the text.
    LoadEmbeddedScripts();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->IsSyntaxCheckPending(); }, 20000));
    EXPECT_EQ(editor->GetErrorCount(), 0);
    // The next parse checks the text again.
    editor->SetIssues({}, {}, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->IsSyntaxCheckPending(); }, 20000));
    ASSERT_EQ(editor->GetErrorCount(), 1);
    EXPECT_EQ(MessageOfLine(*editor, editor->blockCount() - 2), QStringLiteral("'(' was never closed"));
    UnregisterEmbeddedResources();
}

TEST_F(CodeEditorSyntaxCheckTest, ClosingTheEditorOrTurningItsServicesOffEndsTheCheckUnderWay)
{
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();
    QString text;
    for (const char* name : {"argparse.py", "ast.py", "calendar.py"}) {
        QFile file(QStringLiteral("/usr/lib/python3.11/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        text += QString::fromUtf8(file.readAll());
    }
    const char* const underWay = "len(TolvaneEditorParser._syntax_checks)";
    const std::pair<const char*, std::function<void(std::unique_ptr<CodeEditor>&)>> ends[] = {
        {"closed", [](std::unique_ptr<CodeEditor>& editor) { editor.reset(); }},
        {"services off", [](std::unique_ptr<CodeEditor>& editor) { editor->SetLanguageServicesOff(true); }},
    };
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        auto editor = MakePythonEditor(QStringLiteral("x = = 1\n") + text);
        editor->SetIssues({}, {}, {});
        // The long text goes to the interpreter in a turn of its own, after
        // the pass that copied it.
        EXPECT_EQ(PythonInt(underWay), 0);
        for (int pass = 0; pass < 20 && PythonInt(underWay) == 0; ++pass)
            QCoreApplication::processEvents();
        ASSERT_TRUE(editor->IsSyntaxCheckPending());
        EXPECT_EQ(PythonInt(underWay), 1);
        end(editor);
        EXPECT_EQ(PythonInt(underWay), 0);
        if (editor) {
            EXPECT_FALSE(editor->IsSyntaxCheckPending());
            QCoreApplication::processEvents();
            EXPECT_EQ(editor->GetErrorCount(), 0);
        }
    }
    UnregisterEmbeddedResources();
}

TEST_F(CodeEditorSyntaxCheckTest, TheCheckGetsTheTextWithoutTrailingBlanksAndOneNewline)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x = 1  ", "x = 1\n"},
        {"x = 1 \t\n", "x = 1\n\n"},
        {"a  \nb", "a  \nb\n"},
        {"s = \"a\\b\"\n", "s = \"a\\b\"\n\n"},
        {"", "\n"},
    };
    for (const auto& [text, checked] : cases)
        EXPECT_EQ(QString::fromUtf8(MakePythonEditor(QLatin1String(text))->GetTextForSyntaxCheck()),
                  QLatin1String(checked))
            << text;

    // What reaches the interpreter is that text as a str, through no source
    // text of Maya's command road.
    const auto editor = MakePythonEditor(QString::fromUtf8("s = \"a\\b\"\nt = 2  # \u00e9\u20ac\U0001F600  "));
    AnswerSyntaxCheck({});
    te2host::ClearRecordedCalls();
    editor->SetIssues({}, {}, {});
    EXPECT_EQ(te2host::RecordedCode(Language::Python), std::vector<std::string>{"pass"});
    int same = 0;
    EXPECT_TRUE(MGlobal::executePythonCommand(
        MString(u8R"(int(__te2_checked == ["s = \"a\\b\"\nt = 2  # \u00e9\u20ac\U0001F600\n"]))"), same, false, false));
    EXPECT_EQ(same, 1);
}

TEST_F(CodeEditorTest, IssuesGroupByLineWithPylintAndByStartOtherwise)
{
    // Parser issues: the block that holds the start; a later one on the same
    // line replaces the message, and each one gets its mark.
    Settings.melDisplayErrors = true;
    const auto mel = MakeEditor(LanguageMel, Lines(6, "print 1;"));
    QSignalSpy changed(mel.get(), &CodeEditor::ErrorAndWarningTextChanged);
    mel->SetIssues({At(*mel, 1, "first"), At(*mel, 1, "second"), {QStringLiteral("nowhere"), 999, 999, -1, -1}},
                   {At(*mel, 1, "warned"), At(*mel, 3, "warned")}, {At(*mel, 4, "TODO:")});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(mel->GetErrorCount(), 3);
    EXPECT_EQ(mel->GetWarningCount(), 2);
    EXPECT_EQ(MessageOfLine(*mel, 1), QStringLiteral("second"));
    EXPECT_EQ(MessageOfLine(*mel, 3), QStringLiteral("warned"));
    EXPECT_EQ(MessageOfLine(*mel, 4), QStringLiteral("TODO:"));
    EXPECT_EQ(MessageOfLine(*mel, 0), QString());
    EXPECT_EQ(MarkTops(*mel, ErrorMarkColor).size(), 2);

    // Pylint issues carry their line; their positions are not read.
    Settings.pythonDisplayErrors = true;
    Settings.pylintEnabled = true;
    const auto python = MakeEditor(LanguagePython, Lines(6));
    python->SetIssues({OnLine(5, "E0001 bad")}, {OnLine(0, "W0611 unused"), OnLine(-1, "W nowhere")},
                      {OnLine(2, "C0114 doc")});
    EXPECT_EQ(python->GetErrorCount(), 1);
    EXPECT_EQ(python->GetWarningCount(), 2);
    EXPECT_EQ(MessageOfLine(*python, 5), QStringLiteral("E0001 bad"));
    EXPECT_EQ(MessageOfLine(*python, 0), QStringLiteral("W0611 unused"));
    EXPECT_EQ(MessageOfLine(*python, 2), QStringLiteral("C0114 doc"));
    EXPECT_EQ(MessageOfLine(*python, 1), QString());
    EXPECT_EQ(MarkTops(*python, WarningMarkColor).size(), 1);
}

TEST_F(CodeEditorTest, TheErrorBarCoversTheScrollBarsRightPartBetweenItsArrows)
{
    const auto editor = MakeEditor(LanguageMel, Lines(200), true);
    QScrollBar* bar = editor->verticalScrollBar();
    const QRect geometry = ErrorBar(*editor)->geometry();
    EXPECT_EQ(geometry.left(), int(bar->width() * 0.7));
    EXPECT_EQ(geometry.right(), bar->width() - 1);
    EXPECT_EQ(geometry.top(), 12);
    EXPECT_EQ(geometry.height(), bar->height() - 23);
    editor->resize(500, 250);
    QCoreApplication::processEvents();
    EXPECT_EQ(ErrorBar(*editor)->geometry().height(), bar->height() - 23);
}

TEST_F(CodeEditorTest, ErrorBarMarksPutErrorsOverInfosAndFollowFolds)
{
    Settings.melDisplayErrors = true;
    QStringList lines;
    lines << QStringLiteral("print 0;") << QStringLiteral("proc a() {");
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("    print %1;").arg(i);
    lines << QStringLiteral("}");
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("print %1;").arg(i);
    const auto editor = MakeEditor(LanguageMel, lines.join(QLatin1Char('\n')), true);
    // Line 40 lies below the fold of lines 2 to 32, line 10 inside it.
    editor->SetIssues({At(*editor, 40), At(*editor, 0)}, {At(*editor, 10)}, {At(*editor, 40)});

    const QList<CodeEditorErrorBarOverlay::Mark> marks = ErrorBar(*editor)->GetMarks();
    ASSERT_EQ(marks.size(), 4);
    // Painting order: infos, warnings, errors, so that errors lie on top.
    EXPECT_EQ(marks[0].color, InfoMarkColor);
    EXPECT_EQ(marks[1].color, WarningMarkColor);
    EXPECT_EQ(marks[2].color, ErrorMarkColor);
    EXPECT_EQ(marks[3].color, ErrorMarkColor);
    EXPECT_EQ(marks[0].rect.top(), marks[2].rect.top());
    EXPECT_EQ(marks[3].rect.top(), 0);
    EXPECT_EQ(marks[2].rect.height(), 5);
    EXPECT_EQ(marks[2].rect.width(), ErrorBar(*editor)->width());

    const int below = MarkTops(*editor, ErrorMarkColor).first();
    const int inside = MarkTops(*editor, WarningMarkColor).first();
    editor->ToggleFold(Line(*editor, 1), true);
    const int belowFolded = MarkTops(*editor, ErrorMarkColor).first();
    EXPECT_LT(belowFolded, below);
    // A hidden line's mark sits with the next visible line, right after the header.
    EXPECT_LT(MarkTops(*editor, WarningMarkColor).first(), inside);
    EXPECT_LT(MarkTops(*editor, WarningMarkColor).first(), belowFolded);
    EXPECT_EQ(MarkTops(*editor, ErrorMarkColor).last(), 0);

    editor->ToggleFold(Line(*editor, 1), true);
    EXPECT_EQ(MarkTops(*editor, ErrorMarkColor).first(), below);

    // A new line above moves the marks down with their lines.
    QTextCursor cursor(Line(*editor, 0));
    editor->setTextCursor(cursor);
    QTest::keyClick(editor->viewport(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_GT(MarkTops(*editor, ErrorMarkColor).first(), below);
}

TEST_F(CodeEditorTest, AOneLineTextMarksItsLineAtTheTop)
{
    Settings.melDisplayErrors = true;
    const auto editor = MakeEditor(LanguageMel, QStringLiteral("print 1"), true);
    editor->SetIssues({At(*editor, 0)}, {}, {});
    const auto marks = ErrorBar(*editor)->GetMarks();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].rect.top(), 0);
    // Issues of a hidden language draw nothing.
    Settings.melDisplayErrors = false;
    editor->SetIssues({At(*editor, 0)}, {}, {});
    EXPECT_TRUE(ErrorBar(*editor)->GetMarks().isEmpty());
}

namespace {
// What an editor shows of its issues: the error bar's marks and every line's
// message (which moves the cursor).
struct ShownIssues {
    QList<QPair<QRect, QRgb>> marks;
    QStringList messages;
    bool operator==(const ShownIssues& other) const { return marks == other.marks && messages == other.messages; }
};

ShownIssues Shown(CodeEditor& editor)
{
    ShownIssues shown;
    for (const auto& mark : ErrorBar(editor)->GetMarks())
        shown.marks.append({mark.rect, mark.color.rgb()});
    const QTextCursor cursor = editor.textCursor();
    for (int line = 0; line < editor.document()->blockCount(); ++line)
        shown.messages << QString::number(line) + QLatin1Char(' ') + MessageOfLine(editor, line);
    editor.setTextCursor(cursor);
    return shown;
}
} // namespace

// New lines move the marks without rebuilding them on every key: after each
// edit and its events, what the editor shows is what building the marks
// afresh gives, by position (the parsers' issues follow their text) and by
// line (pylint's keep their line numbers until the next run).
TEST_F(CodeEditorTest, MarksAfterEnterBackspacePasteAndUndoAreThoseBuiltAfresh)
{
    for (const bool byLine : {false, true}) {
        SCOPED_TRACE(byLine ? "pylint" : "parser");
        Settings.pythonDisplayErrors = true;
        Settings.pylintEnabled = byLine;
        const auto editor = MakeEditor(LanguagePython, Lines(60), true);
        if (byLine)
            editor->SetIssues({OnLine(10, "E1"), OnLine(40, "E2")}, {OnLine(3, "W1")}, {OnLine(50, "C1")},
                              CodeEditor::SyntaxCheck::Later);
        else
            editor->SetIssues({At(*editor, 10, "E1"), At(*editor, 40, "E2")}, {At(*editor, 3, "W1")},
                              {At(*editor, 50, "C1")}, CodeEditor::SyntaxCheck::Later);
        const ShownIssues before = Shown(*editor);
        editor->setTextCursor(QTextCursor(Line(*editor, 5)));

        const std::pair<const char*, std::function<void()>> edits[] = {
            {"Enter", [&] { QTest::keyClick(editor->viewport(), Qt::Key_Return); }},
            {"Enter again", [&] { QTest::keyClick(editor->viewport(), Qt::Key_Return); }},
            {"Backspace", [&] { QTest::keyClick(editor->viewport(), Qt::Key_Backspace); }},
            {"paste of three lines",
             [&] {
                 QGuiApplication::clipboard()->setText(QStringLiteral("a = 1\nb = 2\nc = 3\n"));
                 QTest::keyClick(editor->viewport(), Qt::Key_V, Qt::ControlModifier);
             }},
            {"undo", [&] { QTest::keyClick(editor->viewport(), Qt::Key_Z, Qt::ControlModifier); }},
            {"redo", [&] { QTest::keyClick(editor->viewport(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
        };
        int lineCount = editor->document()->blockCount();
        for (const auto& [name, edit] : edits) {
            SCOPED_TRACE(name);
            edit();
            QCoreApplication::processEvents();
            EXPECT_NE(editor->document()->blockCount(), lineCount);
            lineCount = editor->document()->blockCount();
            const ShownIssues followed = Shown(*editor);
            editor->UpdateIssueMaps();
            EXPECT_TRUE(followed == Shown(*editor));
        }
        // The parsers' issues stay on their text, below the edits.
        const ShownIssues after = Shown(*editor);
        if (!byLine) {
            const int added = lineCount - 60;
            EXPECT_EQ(after.messages[10 + added], QString::number(10 + added) + QStringLiteral(" E1"));
            EXPECT_EQ(after.messages[3], QStringLiteral("3 W1"));
        } else {
            EXPECT_EQ(after.messages.mid(0, 60), before.messages);
        }
    }
}

// A folded-away line carries no underline; the click that opens its fold
// brings the underline back with the next paint.
TEST_F(CodeEditorTest, FoldedAwayLinesAreUnderlinedOnceTheirFoldOpens)
{
    Settings.pythonDisplayErrors = true;
    for (const bool byLine : {false, true}) {
        SCOPED_TRACE(byLine ? "pylint" : "parser");
        Settings.pylintEnabled = byLine;
        const auto editor = MakeEditor(
            LanguagePython, QStringLiteral("def f():\n") + Lines(5, "    x = 1") + QStringLiteral("\ny = 2"), true);
        if (byLine)
            editor->SetIssues({OnLine(6, "E1")}, {OnLine(3, "W1")}, {}, CodeEditor::SyntaxCheck::Later);
        else
            editor->SetIssues({At(*editor, 6, "E1")}, {At(*editor, 3, "W1")}, {}, CodeEditor::SyntaxCheck::Later);
        const auto underlinedLines = [&] {
            QList<int> lines;
            for (const QTextEdit::ExtraSelection& mark : editor->GetMarks()) {
                if (mark.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                    lines.append(mark.cursor.block().blockNumber());
            }
            std::sort(lines.begin(), lines.end());
            return lines;
        };
        EXPECT_EQ(underlinedLines(), QList<int>({3, 6}));

        editor->ToggleFold(Line(*editor, 0), true);
        QCoreApplication::processEvents();
        EXPECT_EQ(underlinedLines(), QList<int>({6}));

        auto* gutter = editor->findChild<CodeEditorLineNumbers*>();
        const QPoint chevron(editor->GetLineNumberAreaWidth() - editor->GetFoldColumnWidth() / 2,
                             editor->cursorRect(QTextCursor(Line(*editor, 0))).center().y());
        QTest::mouseClick(gutter, Qt::LeftButton, Qt::NoModifier, chevron);
        QCoreApplication::processEvents();
        ASSERT_FALSE(editor->IsFolded(Line(*editor, 0)));
        EXPECT_EQ(underlinedLines(), QList<int>({3, 6}));
    }
}

// The bar paints overlapping marks of a colour as one run: the pixels are
// those of every mark filled one by one, errors over warnings over infos.
TEST_F(CodeEditorTest, TheErrorBarPaintsWhatEveryMarkFilledInTurnGives)
{
    Settings.melDisplayErrors = true;
    const auto editor = MakeEditor(LanguageMel, Lines(400, "print 1;"), true);
    QList<CodeEditorIssue> lists[3];
    // Dense, out of order, overlapping within and across severities.
    for (int i = 0; i < 300; ++i)
        lists[i % 3].append(At(*editor, (i * 37) % 400));
    lists[0].append(At(*editor, 3));
    lists[2].append(At(*editor, 3));
    editor->SetIssues(lists[0], lists[1], lists[2]);
    QCoreApplication::processEvents();

    CodeEditorErrorBarOverlay* bar = ErrorBar(*editor);
    QImage expected(bar->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        for (const auto& mark : bar->GetMarks())
            painter.fillRect(mark.rect, mark.color);
    }
    QImage painted(bar->size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    bar->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(painted, expected);
}
