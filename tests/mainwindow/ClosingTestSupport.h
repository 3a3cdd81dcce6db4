#pragma once
// The window with real files in a temporary folder: file tabs opened as the
// user opens them, questions answered from a table that also records what
// each question said, and waiting for the file watcher's notice.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "TolvaneEditorFixture.h"
#include "support/TestFiles.h"

// Files are made in the test's temporary folder with MakeFile.
class ClosingTest : public TolvaneEditorTest, protected te2test::TestFolder {
protected:
    void SetUp() override;

    // Opens the file as a tab of the group at `position`, made current.
    CodeEditor* OpenFileTab(const QString& path, int position = 0);
    // A new MEL buffer in the active group holding `text`, unsaved.
    CodeEditor* NewBufferTab(const QString& text);
    // Types at the end of the editor, so its tab is modified.
    static void Type(CodeEditor* editor, const QString& text);

    // Answers the next question with `button`; every question's window
    // title and text land in `asked` as "title|text".
    void Answer(int button);
    // Answers the next dialog after running `during` inside it, as if the
    // event loop the question runs had done it.
    void AnswerAfter(int button, std::function<void()> during);

    // Every tab's path, groups in display order.
    QStringList OpenPaths() const;
    // The editor's own warnings and errors (Maya's have other prefixes).
    QStringList WarningTexts() const;
    QStringList ErrorTexts() const;

    QStringList asked;
};
