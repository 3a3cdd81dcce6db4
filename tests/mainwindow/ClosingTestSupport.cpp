/*
 * Gives window-closing tests their steps: opening tabs, editing buffers, queuing dialog answers
 * and reading back what was said. Answers go into the prompts queue before the action that raises
 * the dialog, and message boxes leave their wording in asked when the answer runs. Path and
 * message lists are gathered afresh on each call.
 */
#include "ClosingTestSupport.h"

#include <QInputDialog>
#include <QTest>
#include <QTextCursor>

#include <maya/MCommandMessage.h>

#include "editor/CodeEditor.h"
#include "mainwindow/CodeEditorGroup.h"
#include "support/HostMessages.h"

void ClosingTest::SetUp()
{
    TolvaneEditorTest::SetUp();
    ASSERT_TRUE(folder.isValid());
}

CodeEditor* ClosingTest::OpenFileTab(const QString& path, int position)
{
    // A position without a group yields null, which the next check passes on to the caller.
    CodeEditorGroup* group = Groups().value(position);
    if (!group)
        return nullptr;
    window->MakeCodeEditorGroupActive(group);
    window->OpenFile(path, false);
    const int index = group->IndexOfPath(path);
    // Null also when the file's tab did not become the current one, so a test can assert on the
    // result.
    return index == group->GetCurrentIndex() ? group->GetCodeEditor(index) : nullptr;
}

CodeEditor* ClosingTest::NewBufferTab(const QString& text)
{
    window->NewBuffer(LanguageMel);
    CodeEditor* editor = window->GetActiveCodeEditor();
    if (editor && !text.isEmpty())
        Type(editor, text);
    return editor;
}

void ClosingTest::Type(CodeEditor* editor, const QString& text)
{
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void ClosingTest::Answer(int button) { AnswerAfter(button, nullptr); }

void ClosingTest::AnswerAfter(int button, std::function<void()> during)
{
    prompts.answers.append([this, button, during](QDialog* dialog) {
        // Recorded before during runs, so the question's text is kept whatever during does to the
        // window. Dialogs other than message boxes are answered but not recorded.
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            asked.append(box->windowTitle() + QLatin1Char('|') + box->text());
        if (during)
            during();
        return button;
    });
}

QStringList ClosingTest::OpenPaths() const
{
    QStringList paths;
    for (CodeEditorGroup* group : Groups()) {
        for (const EditorTabInfo& info : group->GetEditorInfos())
            paths << info.path;
    }
    return paths;
}

namespace {

QStringList EditorMessages(int type)
{
    QStringList texts;
    for (const std::string& text : te2test::MessageTexts(type)) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (text.rfind("[TolvaneEditor2] ", 0) == 0)
            texts << QString::fromStdString(text);
    }
    return texts;
}

} // namespace

QStringList ClosingTest::WarningTexts() const { return EditorMessages(MCommandMessage::kWarning); }

QStringList ClosingTest::ErrorTexts() const { return EditorMessages(MCommandMessage::kError); }
