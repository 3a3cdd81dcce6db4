// What follows a change: the delayed text-change notice, the modified flag,
// the file watch, the places kept beside the text, and the scroll range.
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/ContentsChange.h"

bool CodeEditor::IsModified() const { return document()->isModified(); }

void CodeEditor::SetModified(bool modified) { document()->setModified(modified); }

void CodeEditor::OnTextChanged() { textChangedTimer.start(); }

void CodeEditor::OnTextChangedDelay() { emit TextChanged(info.path, GetText()); }

void CodeEditor::OnModificationChanged(bool modified) { emit ModificationChanged(modified, this); }

void CodeEditor::OnFileChanged(const QString& path)
{
    // A file replaced on disk (deleted and written again) drops out of the
    // watcher; the new file is watched in its place.
    if (QFileInfo::exists(path) && !fileWatcher.files().contains(path))
        fileWatcher.addPath(path);
    emit FileChanged(path);
}

void CodeEditor::ShiftIssuePositions(QList<CodeEditorIssue>& issues, int position, int charsRemoved, int charsAdded)
{
    const ContentsChange change{position, charsRemoved, charsAdded};
    for (auto it = issues.begin(); it != issues.end();) {
        if (it->start == -1 && it->end == -1) {
            ++it;
        } else if (change.Removes(it->start, it->end)) {
            it = issues.erase(it);
        } else {
            change.Shift(it->start, it->end);
            ++it;
        }
    }
}

void CodeEditor::OnDocumentContentsChanged(int position, int charsRemoved, int charsAdded)
{
    if (replacingText)
        return;
    if (findInSelection)
        ContentsChange{position, charsRemoved, charsAdded}.Shift(findRangeStart, findRangeEnd);
    ShiftIssuePositions(errors, position, charsRemoved, charsAdded);
    ShiftIssuePositions(warnings, position, charsRemoved, charsAdded);
    ShiftIssuePositions(infos, position, charsRemoved, charsAdded);
    UpdateIssueMaps();
}

void CodeEditor::UpdateVScrollBarRange()
{
    if (!Settings.codeEditorScrollBeyondLastLine || Settings.wordWrapEnabled || updatingScrollRange)
        return;
    // Without wrap the scroll bar counts visible lines; a maximum of one less
    // than their number lets the last line scroll up to the top.
    int visibleBlocks = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        visibleBlocks += block.isVisible() ? 1 : 0;
    const int maximum = qMax(0, visibleBlocks - 1);
    QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() == maximum)
        return;
    updatingScrollRange = true;
    bar->setMaximum(maximum);
    updatingScrollRange = false;
}
