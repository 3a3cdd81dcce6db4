// Open files that another program changes, deletes or moves. A change is
// noticed at once but handled when the user comes back to the window, so a
// reload or its question never interrupts work elsewhere in Maya. The window's
// own saves are told apart by what they left on disk, not by their paths.
#include <algorithm>
#include <utility>

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/ExactText.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/DocumentFiles.h"
#include "mainwindow/TolvaneEditor.h"
#include "mainwindow/WindowPrompts.h"

namespace {

// A question of the check runs the event loop, and focus may come back
// meanwhile: the nested check returns at once.
bool checkingForFileChanges = false;

} // namespace

void TolvaneEditor::OnCodeEditorGroupFocusReceived(CodeEditorGroup* codeEditorGroup)
{
    MakeCodeEditorGroupActive(codeEditorGroup);
    CheckForFileChanges();
}

void TolvaneEditor::OnFileChanged(const QString& filePath)
{
    if (ownWrittenFilePaths.Matches(filePath))
        return;
    // Whatever the window wrote there is gone.
    ownWrittenFilePaths.Forget(filePath);
    if (QFileInfo::exists(filePath)) {
        if (!changedFilePaths.contains(filePath))
            changedFilePaths.append(filePath);
        return;
    }
    // A deleted file keeps its tab, marked so that closing it asks to save.
    int index = -1;
    if (CodeEditorGroup* group = GetCodeEditorGroupByPath(filePath, &index))
        group->SetModified(index, true);
}

void TolvaneEditor::CheckForFileChanges()
{
    if (checkingForFileChanges)
        return;
    if (!Settings.checkForModifiedFiles) {
        changedFilePaths.clear();
        return;
    }
    checkingForFileChanges = true;
    // Maya may quit during a question, and the window go with it.
    const QPointer<TolvaneEditor> alive(this);
    // Notices that arrive during a question wait for the next check.
    const QStringList paths = std::exchange(changedFilePaths, QStringList());
    for (const QString& path : paths) {
        if (ownWrittenFilePaths.Matches(path))
            continue;
        int index = -1;
        CodeEditorGroup* group = GetCodeEditorGroupByPath(path, &index);
        const QPointer<CodeEditor> editor = group ? group->GetCodeEditor(index) : nullptr;
        if (!editor)
            continue;
        // An unreadable file has been reported; the tab keeps its text.
        DocumentFiles::FileText read;
        if (!documentFiles.Read(path, read))
            continue;
        // Until the tab takes the file's text, its saves still ask.
        if (read.text == editor->GetText()) {
            documentFiles.Adopt(path, read);
            continue;
        }
        if (editor->IsModified()) {
            QMessageBox box(
                QMessageBox::Question, QStringLiteral("Reload"),
                QStringLiteral("%1\n\nThis file has been modified by another program.\nDo you want to reload it?")
                    .arg(path),
                QMessageBox::Yes | QMessageBox::No, parentWidget());
            const int answer = Prompts().RunDialog(&box);
            if (!alive)
                return;
            if (answer != QMessageBox::Yes || !editor)
                continue;
        }
        documentFiles.Adopt(path, read);
        ReloadKeepingView(editor, read.text);
    }
    checkingForFileChanges = false;
}

void TolvaneEditor::ReloadKeepingView(CodeEditor* editor, const QString& text)
{
    const int position = editor->GetCursorPosition();
    const int scroll = editor->GetScrollPosition();
    // One edit: the reload can be undone like a typed change.
    QTextCursor cursor(editor->document());
    cursor.select(QTextCursor::Document);
    InsertExactText(cursor, text);
    editor->SetModified(false);
    editor->SetCursorPosition(std::min(position, editor->document()->characterCount() - 1), false, true);
    editor->SetScrollPosition(scroll);
}

bool TolvaneEditor::ConfirmSaveOverOutsideChange(CodeEditor* editor)
{
    const QPointer<CodeEditor> guard(editor);
    const QString path = editor->GetFilePath();
    if (!documentFiles.ChangedOnDisk(path))
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Save"),
                    QStringLiteral("%1\n\nThis file has been modified by another program since it was opened or "
                                   "saved here.\nOverwrite it, or reload it and lose the changes made here?")
                        .arg(path),
                    QMessageBox::NoButton, parentWidget());
    QPushButton* overwrite = box.addButton(tr("Overwrite"), QMessageBox::AcceptRole);
    QPushButton* reload = box.addButton(tr("Reload"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    Prompts().RunDialog(&box);
    // The tab may have closed or taken another file meanwhile.
    if (!guard || guard->GetFilePath() != path)
        return false;
    if (box.clickedButton() == overwrite)
        return true;
    DocumentFiles::FileText read;
    if (box.clickedButton() == reload && documentFiles.Read(path, read)) {
        documentFiles.Adopt(path, read);
        ReloadKeepingView(editor, read.text);
    }
    return false;
}

void TolvaneEditor::OnFilePathChanged(const QString& oldFilePath, const QString& newFilePath)
{
    documentFiles.Move(oldFilePath, newFilePath);
    const int language = DocumentFiles::LanguageFromSuffix(QFileInfo(newFilePath));
    for (CodeEditorGroup* group : codeEditorGroups)
        group->RenamePath(oldFilePath, newFilePath, language);
    MoveOutlineState(oldFilePath, newFilePath);
    RefreshOpenEditors();
}

void TolvaneEditor::MoveOutlineState(const QString& oldPath, const QString& newPath)
{
    QMultiHash<QString, QString>& states = Settings.outlineState;
    if (oldPath == newPath || !states.contains(oldPath))
        return;
    const QList<QString> values = states.values(oldPath);
    for (const QString& value : values) {
        if (!states.contains(newPath, value))
            states.insert(newPath, value);
    }
    states.remove(oldPath);
}
