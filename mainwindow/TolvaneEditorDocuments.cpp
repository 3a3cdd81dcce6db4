// Documents: new internal buffers, opening files and the one road by which a
// tab comes into being, and writing tabs back to disk (Save, Save As, Save
// All, the clean-ups before a write, and the internal buffers written a short
// while after the typing). Reading and writing themselves are
// DocumentFiles'; here is what the window does around them.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryFile>

#include <initializer_list>

#include "config/Settings.h"
#include "config/UserDirectories.h"
#include "editor/CodeEditor.h"
#include "mainwindow/AutosaveTimer.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/TolvaneEditor.h"
#include "mainwindow/WindowPrompts.h"
#include "plugin/bridge/HostBridge.h"

namespace {

QString Filters(std::initializer_list<const char*> filters)
{
    QStringList list;
    for (const char* filter : filters)
        list << QString::fromLatin1(filter);
    return list.join(QStringLiteral(";;"));
}

// Kept for the whole session, as the user left them in the dialogs.
QString& OpenFileSelectedFilter()
{
    static QString filter = QString::fromLatin1(FilterScriptFiles);
    return filter;
}

QString& SaveFileStartPath()
{
    static QString path;
    return path;
}

QString DefaultTabName(int language)
{
    switch (language) {
    case LanguageMel:
        return QString::fromLatin1(DefaultMelTabName);
    case LanguagePython:
        return QString::fromLatin1(DefaultPythonTabName);
    default:
        return QString::fromLatin1(DefaultTextTabName);
    }
}

QString BufferFileTemplate(CodeEditorLanguage language)
{
    switch (language) {
    case LanguageMel:
        return QStringLiteral("melBuffer_XXXXXX.mel");
    case LanguagePython:
        return QStringLiteral("pythonBuffer_XXXXXX.py");
    default:
        return QStringLiteral("textBuffer_XXXXXX.txt");
    }
}

int IndexOfEditor(const CodeEditorGroup* group, const CodeEditor* editor)
{
    for (int index = 0; index < group->GetCodeEditorCount(); ++index) {
        if (group->GetCodeEditor(index) == editor)
            return index;
    }
    return -1;
}

} // namespace

// --- New buffers -------------------------------------------------------------------

void TolvaneEditor::NewBuffer()
{
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("Source Type"));
    box.setText(QStringLiteral("Specify executor source language."));
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* mel = box.addButton(tr("MEL"), QMessageBox::ActionRole);
    QPushButton* python = box.addButton(tr("Python"), QMessageBox::ActionRole);
    QPushButton* none = box.addButton(tr("None"), QMessageBox::ActionRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    Prompts().RunDialog(&box);
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == mel)
        NewBuffer(LanguageMel);
    else if (clicked == python)
        NewBuffer(LanguagePython);
    else if (clicked == none)
        NewBuffer(LanguageText);
}

void TolvaneEditor::NewBuffer(CodeEditorLanguage language)
{
    // Without a group to show it, a buffer file would only be left behind.
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    if (!group)
        return;
    QTemporaryFile file(QDir(GetInternalBufferDir()).filePath(BufferFileTemplate(language)));
    if (!file.open()) {
        DisplayError(
            QStringLiteral("Failed to create buffer file: %1 (%2)").arg(file.fileTemplate(), file.errorString()));
        return;
    }
    file.setAutoRemove(false);
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    file.close();
    const int index = CreateCodeEditor(KindInternalBuffer, language, path, QString(), QString(), group, -1);
    if (index < 0) {
        QFile::remove(path);
        return;
    }
    MakeTabCurrent(group, index);
    SaveState();
}

void TolvaneEditor::NewMelBuffer() { NewBuffer(LanguageMel); }

void TolvaneEditor::NewPythonBuffer() { NewBuffer(LanguagePython); }

// --- Opening -------------------------------------------------------------------------

void TolvaneEditor::OpenFile()
{
    QFileDialog dialog(this, QStringLiteral("Open File"), QString(),
                       Filters({FilterScriptFiles, FilterMel, FilterPython, FilterAllFiles}));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectNameFilter(OpenFileSelectedFilter());
    if (Prompts().RunDialog(&dialog) != QDialog::Accepted)
        return;
    OpenFileSelectedFilter() = dialog.selectedNameFilter();
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty())
        OpenFile(path);
}

bool TolvaneEditor::OpenFile(QString filePath, bool temp)
{
    if (filePath.isEmpty() || temp)
        return false;
    CodeEditorGroup* group = GetActiveCodeEditorGroup();
    if (!group)
        return false;
    const int index = OpenEditor(KindFile, filePath, QString(), group, -1);
    if (index < 0)
        return IsFileOpen(QFileInfo(filePath).absoluteFilePath());
    MakeTabCurrent(group, index);
    SaveState();
    return true;
}

void TolvaneEditor::OpenRecentFile()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    const QString path = action ? action->data().toString() : QString();
    if (!path.isEmpty())
        OpenFile(path);
}

void TolvaneEditor::OpenPylintrc()
{
    const QString path = Settings.pylintConfigPath;
    if (path.isEmpty()) {
        DisplayError(QStringLiteral("Pylint config file (pylintrc) is not set. (Preferences->Pylint)"));
        return;
    }
    if (!QFileInfo(path).isFile()) {
        DisplayError(QStringLiteral("Pylint config file (pylintrc) not found. (Preferences->Pylint)"));
        return;
    }
    OpenFile(path);
}

int TolvaneEditor::OpenEditor(int kind, const QString& path, const QString& name, CodeEditorGroup* group, int index)
{
    const QString content = ReadFile(path);
    if (content.isNull())
        return -1;
    const QFileInfo info(path);
    return CreateCodeEditor(kind, LanguageFromSuffix(info), info.absoluteFilePath(),
                            kind == KindFile ? info.fileName() : name, content, group, index);
}

int TolvaneEditor::CreateCodeEditor(int kind, int language, const QString& path, const QString& name,
                                    const QString& content, CodeEditorGroup* group, int index)
{
    int openIndex = -1;
    if (CodeEditorGroup* openGroup = FindOpenEditor(path, openIndex)) {
        openGroup->SetCurrentTab(openIndex);
        MakeCodeEditorGroupActive(openGroup);
        FocusActiveCodeEditor();
        return -1;
    }
    EditorTabInfo info;
    info.kind = kind;
    info.language = language;
    info.path = path;
    info.name = name.isEmpty() ? DefaultTabName(language) : name;
    if (!group) {
        DisplayError(QStringLiteral("Failed to create code editor. Could not get active widget."));
        return -1;
    }
    index = group->CreateCodeEditor(index, info, content);
    // The status bar says so while the tab is current; the output names the file.
    const CodeEditor* editor = group->GetCodeEditor(index);
    if (editor && editor->AreLanguageServicesOff())
        DisplayWarning(QStringLiteral("%1: %2").arg(path, QLatin1String(CodeEditor::LargeTextMessage)));
    RefreshCodeEditorGroups(false);
    return index;
}

QString TolvaneEditor::ReadFile(const QString& path) { return documentFiles.ReadFile(path); }

CodeEditorLanguage TolvaneEditor::LanguageFromSuffix(const QFileInfo& info)
{
    return DocumentFiles::LanguageFromSuffix(info);
}

bool TolvaneEditor::IsFileOpen(const QString& path) const
{
    int index = -1;
    return FindOpenEditor(path, index) != nullptr;
}

CodeEditorGroup* TolvaneEditor::FindOpenEditor(const QString& path, int& index) const
{
    // The exact spelling first; a path spelt another way ("..", a link) names
    // the same file, and two tabs on one file would overwrite each other.
    if (CodeEditorGroup* group = GetCodeEditorGroupByPath(path, &index))
        return group;
    for (CodeEditorGroup* group : codeEditorGroups) {
        for (index = 0; index < group->GetCodeEditorCount(); ++index) {
            if (DocumentFiles::SamePath(group->GetCodeEditor(index)->GetFilePath(), path))
                return group;
        }
    }
    index = -1;
    return nullptr;
}

void TolvaneEditor::MakeTabCurrent(CodeEditorGroup* group, int index)
{
    group->SetCurrentTab(index);
    // A group's first tab is current from the start, so no change is reported.
    if (group->GetCodeEditorCount() == 1 && group == GetActiveCodeEditorGroup())
        OnActiveCodeEditorChanged();
}

// --- Saving ----------------------------------------------------------------------------

void TolvaneEditor::Save()
{
    CodeEditor* editor = GetActiveCodeEditor();
    if (!editor)
        return;
    // A buffer's own file is only its keeping place: saving names a file.
    if (editor->GetKind() == KindInternalBuffer) {
        SaveAs();
        return;
    }
    if (!editor->IsModified())
        return;
    if (SaveEditor(editor))
        editor->SetModified(false);
}

void TolvaneEditor::SaveAs()
{
    QPointer<CodeEditor> editor = GetActiveCodeEditor();
    if (!editor)
        return;
    EditorTabInfo info;
    editor->GetInfo(info);
    const QString oldPath = info.path;
    const QString newPath = AskSaveFilePath(info);
    // The dialog runs an event loop: the tab may be gone when it returns.
    if (newPath.isEmpty() || !editor)
        return;
    if (IsFileOpen(newPath)) {
        DisplayError(QStringLiteral("An open editor already exists with that path: %1").arg(newPath));
        return;
    }
    ApplySaveCleanups(editor);
    if (!SaveFile(newPath, editor->GetText(), oldPath))
        return;
    if (info.kind == KindInternalBuffer)
        DeleteBufferFile(oldPath);
    editor->SetModified(false);
    const QFileInfo newInfo(newPath);
    info.kind = KindFile;
    info.language = LanguageFromSuffix(newInfo);
    info.path = newInfo.absoluteFilePath();
    info.name = newInfo.fileName();
    // Before the tab takes its new path, so that the outline rebuilt for
    // that path finds its expanded items there.
    MoveOutlineState(oldPath, info.path);
    for (CodeEditorGroup* group : codeEditorGroups) {
        const int index = IndexOfEditor(group, editor);
        if (index >= 0)
            group->SetEditorInfo(index, info);
    }
    RefreshOpenEditors();
    // The title, status and outline follow the new name and language.
    OnActiveCodeEditorChanged();
}

bool TolvaneEditor::SaveAll(bool internalBuffers, bool fileBuffers)
{
    // Taken first: a question about an outside change runs the event loop,
    // and tabs may close or move meanwhile.
    QList<QPointer<CodeEditor>> editors;
    for (int position = 0; position < codeEditorSplitter->count(); ++position) {
        CodeEditorGroup* group = GetCodeEditorGroupAt(position);
        for (int index = 0; group && index < group->GetCodeEditorCount(); ++index)
            editors.append(group->GetCodeEditor(index));
    }
    bool saved = true;
    for (const QPointer<CodeEditor>& editor : editors) {
        if (!editor || !editor->IsModified())
            continue;
        if (!(editor->GetKind() == KindFile ? fileBuffers : internalBuffers))
            continue;
        // A failure is reported by the write; the others are still saved.
        if (SaveEditor(editor))
            editor->SetModified(false);
        else
            saved = false;
    }
    return saved;
}

void TolvaneEditor::OnBufferTextEdited() { bufferAutosave->Arm(); }

void TolvaneEditor::AutosaveBuffers()
{
    for (CodeEditorGroup* group : codeEditorGroups) {
        for (int index = 0; index < group->GetCodeEditorCount(); ++index) {
            CodeEditor* editor = group->GetCodeEditor(index);
            if (editor->GetKind() == KindInternalBuffer && editor->IsModified()
                && SaveFile(editor->GetFilePath(), editor->GetText()))
                editor->SetModified(false);
        }
    }
}

void TolvaneEditor::SetBufferAutosaveIntervals(int quietMs, int maximumMs)
{
    bufferAutosave->SetIntervals(quietMs, maximumMs);
}

void TolvaneEditor::ApplySaveCleanups(CodeEditor* editor)
{
    bool trim = false;
    bool ensureNewLine = false;
    switch (editor->GetLanguage()) {
    case LanguageMel:
        trim = Settings.melTrimTrailingWhiteSpacesOnSave;
        ensureNewLine = Settings.melEnsureNewLineAtEofOnSave;
        break;
    case LanguagePython:
        trim = Settings.pythonTrimTrailingWhiteSpacesOnSave;
        ensureNewLine = Settings.pythonEnsureNewLineAtEofOnSave;
        break;
    default:
        return;
    }
    if (trim)
        editor->TrimTrailingWhiteSpaces(ensureNewLine);
    else if (ensureNewLine)
        editor->EnsureNewLineAtEof();
}

bool TolvaneEditor::SaveEditor(CodeEditor* editor)
{
    // An internal buffer's file is the window's own.
    if (editor->GetKind() == KindFile && !ConfirmSaveOverOutsideChange(editor))
        return false;
    ApplySaveCleanups(editor);
    return SaveFile(editor->GetFilePath(), editor->GetText());
}

bool TolvaneEditor::SaveFile(const QString& path, const QString& text, const QString& formatPath)
{
    if (!documentFiles.SaveFile(path, text, formatPath))
        return false;
    // The file watch will report this write; while the disk holds what was
    // written, the check for outside changes knows it for the window's own.
    ownWrittenFilePaths.Record(path, documentFiles.FingerprintOf(path));
    return true;
}

QString TolvaneEditor::AskSaveFilePath(const EditorTabInfo& info)
{
    if (info.kind == KindFile && QFileInfo::exists(info.path))
        SaveFileStartPath() = QFileInfo(info.path).absoluteFilePath();
    const char* preselected = info.language == LanguageMel      ? FilterMel
                              : info.language == LanguagePython ? FilterPython
                                                                : FilterAllFiles;
    QFileDialog dialog(this, tr("Save File"), SaveFileStartPath(), Filters({FilterMel, FilterPython, FilterAllFiles}));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectNameFilter(QString::fromLatin1(preselected));
    if (Prompts().RunDialog(&dialog) != QDialog::Accepted)
        return QString();
    const QString typed = dialog.selectedFiles().value(0);
    const QString path = DocumentFiles::WithFilterSuffix(typed, dialog.selectedNameFilter());
    // The dialog asked about replacing the name as typed, not the extended one.
    if (path != typed && QFileInfo::exists(path) && !ConfirmReplace(tr("Save File"), path))
        return QString();
    return path;
}

bool TolvaneEditor::ConfirmReplace(const QString& title, const QString& path)
{
    QMessageBox question(QMessageBox::Warning, title,
                         tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    return Prompts().RunDialog(&question) == QMessageBox::Yes;
}

void TolvaneEditor::DeleteBufferFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    // Only the window's own buffer files are ever deleted, whatever a tab or
    // a saved state names.
    if (!DocumentFiles::SamePath(info.absolutePath(), GetInternalBufferDir())) {
        DisplayError(QStringLiteral("Failed to delete file: %1 (it is not an internal buffer)").arg(path));
        return;
    }
    if (!QFile::remove(path))
        DisplayError(QStringLiteral("Failed to delete file: %1").arg(path));
}
