// What follows a change: the delayed text-change notice, the modified flag,
// the file watch, the places kept beside the text, the scroll range, and the
// large-file rule for a text that grows past the limit.
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>

#include "config/Settings.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorLineNumbers.h"
#include "editor/ContentsChange.h"
#include "language/PythonAutoCompleter.h"
#include "plugin/bridge/HostBridge.h"

void CodeEditor::TurnServicesOffIfLarge(int growth)
{
    if (languageServicesOff || document()->characterCount() - 1 + growth <= LargeTextLimit)
        return;
    SetLanguageServicesOff(true);
    SetIssues({}, {}, {});
    DisplayWarning(
        QStringLiteral("%1: %2").arg(info.kind == KindFile ? info.path : info.name, QLatin1String(LargeTextMessage)));
}

bool CodeEditor::IsModified() const { return document()->isModified(); }

void CodeEditor::SetModified(bool modified) { document()->setModified(modified); }

bool CodeEditor::IsTextChangePending() const { return textChangedTimer.isActive(); }

void CodeEditor::OnTextChanged() { textChangedTimer.start(); }

void CodeEditor::OnTextChangedDelay()
{
    // A pause in typing, or a file just opened: Python completion parses
    // ahead what changed much, so its next request does not wait for it.
    if (auto* python = qobject_cast<PythonAutoCompleter*>(completer))
        python->PrepareParse(textCursor());
    ReadPauseText();
    emit TextChanged(info.path, pauseText);
}

void CodeEditor::OnModificationChanged(bool modified) { emit ModificationChanged(modified, this); }

void CodeEditor::OnFileChanged(const QString& path)
{
    // A file replaced on disk (deleted and written again) drops out of the
    // watcher; the new file is watched in its place.
    if (QFileInfo::exists(path) && !fileWatcher.files().contains(path))
        fileWatcher.addPath(path);
    emit FileChanged(path);
}

bool CodeEditor::ShiftIssuePositions(QList<CodeEditorIssue>& issues, int position, int charsRemoved, int charsAdded)
{
    const ContentsChange change{position, charsRemoved, charsAdded};
    bool regrouped = false;
    for (auto it = issues.begin(); it != issues.end();) {
        if (it->start == -1 && it->end == -1) {
            ++it;
        } else if (change.Removes(it->start, it->end)) {
            it = issues.erase(it);
            regrouped = true;
        } else {
            const int start = it->start;
            change.Shift(it->start, it->end);
            // Only a start pulled back to the change can land on another line
            // while the line count stays.
            regrouped |= it->start == position && start > position && start < change.RemovedEnd();
            ++it;
        }
    }
    return regrouped;
}

void CodeEditor::OnDocumentContentsChanged(int position, int charsRemoved, int charsAdded)
{
    NoteChangeSincePause(position, charsRemoved, charsAdded);
    // Folds follow every change, undo and redo included; one the change
    // touched is open by now, so its lines take new block numbers (the
    // scroll range follows with the repaint the change asks for).
    const bool unfolded = FollowFoldsThroughChange(position, charsAdded);
    RepaintIfIndentationReached(position);
    // Not inside the change: the highlighter going away clears the formats
    // of every line.
    if (!languageServicesOff && charsAdded > charsRemoved && document()->characterCount() - 1 > LargeTextLimit)
        QTimer::singleShot(0, this, [this] { TurnServicesOffIfLarge(); });
    if (replacingText)
        return;
    if (findInSelection)
        ContentsChange{position, charsRemoved, charsAdded}.Shift(findRangeStart, findRangeEnd);
    bool regrouped = ShiftIssuePositions(errors, position, charsRemoved, charsAdded);
    regrouped |= ShiftIssuePositions(warnings, position, charsRemoved, charsAdded);
    regrouped |= ShiftIssuePositions(infos, position, charsRemoved, charsAdded);
    // Typing within a line moves issues along with it but leaves them on
    // their lines: the per-line messages stand, and a keystroke costs nothing
    // per issue beyond the shift. Pylint's issues keep their line numbers
    // whatever the line count does, so a new line leaves their messages too;
    // only the error bar's scale follows, once per pass of the event loop.
    const bool lineCountChanged = document()->blockCount() != issueMapsBlockCount;
    if (unfolded || regrouped || (lineCountChanged && !IssuesByLine())) {
        UpdateIssueMaps();
    } else if (lineCountChanged) {
        issueMapsBlockCount = document()->blockCount();
        ScheduleErrorBarPositions();
    }
}

// The layout repaints only a line whose height stays, but the guides of the
// blank lines above a line and the chevron of the header above it follow its
// indentation: an edit that reaches into the indentation repaints the whole
// view and gutter, as Qt would, unless the line is the one the last edit
// left and still has the indentation (and blankness) it had then, as when
// a word typed at the start of the text is typed on.
void CodeEditor::RepaintIfIndentationReached(int position)
{
    const QTextBlock block = document()->findBlock(position);
    const QString text = block.text();
    int indentation = 0;
    while (indentation < text.size() && text.at(indentation).isSpace())
        ++indentation;
    const EditedLineShape shape{block.blockNumber(), indentation, indentation == text.size()};
    const bool unchanged = shape == editedLineShape;
    editedLineShape = shape;
    if (position - block.position() > indentation || unchanged)
        return;
    viewport()->update();
    lineNumbers->update();
}

void CodeEditor::UpdateVScrollBarRange()
{
    if (!Settings.codeEditorScrollBeyondLastLine || Settings.wordWrapEnabled || updatingScrollRange)
        return;
    // Without wrap the scroll bar counts lines, one per visible block; a
    // maximum of one less than their number lets the last line scroll up to
    // the top. The document keeps the layout's line count (hidden blocks have
    // none once folding marks them dirty), so this runs on every repaint
    // without walking the blocks.
    const int maximum = qMax(0, document()->lineCount() - 1);
    QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() == maximum)
        return;
    updatingScrollRange = true;
    bar->setMaximum(maximum);
    updatingScrollRange = false;
}
