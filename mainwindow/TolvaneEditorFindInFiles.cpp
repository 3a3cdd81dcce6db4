// Find in files: the Search view's search over included paths, internal
// buffers and workspace folders, and the re-search of an edited editor. Open
// files are always searched from their editors, so unsaved edits count and
// positions are those of the editor's text.
#include <QDir>
#include <QFileInfo>

#include "config/SharedState.h"
#include "config/UserDirectories.h"
#include "editor/CodeEditor.h"
#include "editor/CodeEditorKind.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/FindInFilesSearch.h"
#include "mainwindow/TolvaneEditor.h"
#include "mainwindow/widgets/BuildSearchRegex.h"
#include "panels/SideBar.h"
#include "plugin/bridge/HostBridge.h"

// Included paths, when there are any, replace the internal buffers and workspace folders as the
// place to search. The regex, paths and filters set here outlive the call: SearchFolder and
// SearchFileOrEditor read them during the search, UpdateSearch and IsInSearchedSet after later
// edits.
void TolvaneEditor::Search(const QString& searchString, const QStringList& includeList, const QStringList& excludeList,
                           bool matchCase, bool matchWholeWords, bool useRegularExpression)
{
    if (searchString.isEmpty())
        return;
    const QRegularExpression regex = BuildSearchRegex(searchString, matchCase, matchWholeWords, useRegularExpression);
    // Leaving before anything is cleared keeps the previous results together with the regex that
    // produced them.
    if (!regex.isValid()) {
        DisplayError(QStringLiteral("Invalid regular expression: %1").arg(regex.errorString()));
        return;
    }
    sideBar->ClearSearchResults();
    FindInFilesRegex = regex;
    FindInFilesIncludeFilters = ParseSearchEntries(includeList, FindInFilesIncludePaths);
    FindInFilesExcludeFilters = ParseSearchEntries(excludeList, FindInFilesExcludePaths);

    if (!FindInFilesIncludePaths.isEmpty()) {
        for (const QString& path : std::as_const(FindInFilesIncludePaths)) {
            const QFileInfo info(path);
            // A path that does not exist is treated as a folder too; its listing is empty, so it
            // adds nothing.
            if (!info.isFile()) {
                SearchFolder(path, QString());
                continue;
            }
            // A file included by its own path is not put to the name filters. IsInSearchedSet
            // makes the same exception.
            const QList<SearchMatch> hits = SearchFileOrEditor(path);
            if (!hits.isEmpty())
                sideBar->AddSearchResults(info.absolutePath(), QString(), hits);
        }
    } else {
        // Any include filter leaves the internal buffers out, a rule IsInSearchedSet repeats.
        if (FindInFilesIncludeFilters.isEmpty()) {
            QList<SearchMatch> hits;
            for (CodeEditorGroup* group : std::as_const(codeEditorGroups)) {
                for (int i = 0; i < group->GetCodeEditorCount(); ++i) {
                    const CodeEditor* editor = group->GetCodeEditor(i);
                    if (!editor || editor->GetKind() != KindInternalBuffer)
                        continue;
                    hits += SearchTextForMatches(QFileInfo(editor->GetFilePath()).fileName(), editor->GetName(),
                                                 editor->GetText(), FindInFilesRegex);
                }
            }
            if (!hits.isEmpty())
                sideBar->AddSearchResults(GetInternalBufferDir(), QString(), hits);
        }
        for (const QString& folder : std::as_const(WorkspaceFolders))
            SearchFolder(folder, QString());
    }

    // Done last, when the new regex is in place, and only for the tab in front in each group.
    for (CodeEditorGroup* group : std::as_const(codeEditorGroups)) {
        if (CodeEditor* editor = group->GetCurrentCodeEditor())
            editor->UpdateExtraSelections();
    }
}

// Walks down recursively: `root` stays the same while `relativeFolder` grows, so "/proj" with
// "src/ui" lists "/proj/src/ui". For the root itself the relative part is empty and cleanPath
// drops the trailing slash.
void TolvaneEditor::SearchFolder(const QString& root, const QString& relativeFolder)
{
    const QString folder =
        QDir::cleanPath(QFileInfo(QStringLiteral("%1/%2").arg(root, relativeFolder)).absoluteFilePath());
    // Returning here prunes the whole subtree, not just this folder's own files.
    if (IsPathAtOrBelow(folder, FindInFilesExcludePaths))
        return;
    // NoSymLinks keeps the recursion from going round in circles through a link to a parent
    // folder. DirsLast puts the files first, which the grouping of hits below relies on.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                                   QDir::IgnoreCase | QDir::DirsLast);
    const QDir rootDir(root);
    QList<SearchMatch> hits;
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.isDir()) {
            // This folder's files are done once the first subfolder turns up, so their hits go out
            // ahead of those from below. Clearing them keeps them from being added again.
            if (!hits.isEmpty()) {
                sideBar->AddSearchResults(root, relativeFolder, hits);
                hits.clear();
            }
            SearchFolder(root, rootDir.relativeFilePath(path));
            continue;
        }
        if (IsPathAtOrBelow(path, FindInFilesExcludePaths))
            continue;
        // Filters see the path from the root, such as "src/a.py", without a leading slash for
        // files in the root itself.
        const QString relativePath =
            relativeFolder.isEmpty() ? entry.fileName() : relativeFolder + QLatin1Char('/') + entry.fileName();
        if (!PassesSearchFileFilters(relativePath))
            continue;
        hits += SearchFileOrEditor(path);
    }
    if (!hits.isEmpty())
        sideBar->AddSearchResults(root, relativeFolder, hits);
}

QList<SearchMatch> TolvaneEditor::SearchFileOrEditor(const QString& path) const
{
    const QString fileName = QFileInfo(path).fileName();
    int index = -1;
    // The index is set only when a group is found, so it is used only inside this branch. An
    // editor of another kind falls through to the file on disk.
    if (const CodeEditorGroup* group = GetCodeEditorGroupByPath(path, &index)) {
        const CodeEditor* editor = group->GetCodeEditor(index);
        if (editor && editor->GetKind() == KindFile)
            return SearchTextForMatches(fileName, fileName, editor->GetText(), FindInFilesRegex);
    }
    return SearchFileForMatches(path, FindInFilesRegex);
}

// Answers for one file what Search decides by walking the folders, so a change to the rules in
// either place has to be made in both.
bool TolvaneEditor::IsInSearchedSet(const QString& filePath, int kind) const
{
    if (IsPathAtOrBelow(filePath, FindInFilesExcludePaths))
        return false;
    if (!FindInFilesIncludePaths.isEmpty()) {
        for (const QString& path : FindInFilesIncludePaths) {
            if (filePath == path && QFileInfo(path).isFile())
                return true;
            // The filters get the path relative to the included folder, as in SearchFolder: with
            // "/proj/src" included, "/proj/src/ui/a.cpp" is tested as "ui/a.cpp".
            if (IsPathAtOrBelow(filePath, {path}) && filePath != path
                && PassesSearchFileFilters(QDir(path).relativeFilePath(filePath)))
                return true;
        }
        // With included paths given, the workspace folders have no say.
        return false;
    }
    if (kind == KindInternalBuffer)
        return FindInFilesIncludeFilters.isEmpty();
    for (const QString& folder : WorkspaceFolders) {
        if (IsPathAtOrBelow(filePath, {folder}) && filePath != folder)
            return PassesSearchFileFilters(QDir(folder).relativeFilePath(filePath));
    }
    return false;
}

void TolvaneEditor::UpdateSearch(const QString& filePath, const QString& text)
{
    // An empty pattern means there is no search to refresh; as a regex it would match at every
    // position.
    if (FindInFilesRegex.pattern().isEmpty())
        return;
    const CodeEditor* editor = GetCodeEditorByPath(filePath, false);
    if (!editor || !IsInSearchedSet(filePath, editor->GetKind()))
        return;
    // Sent even when no match is left, so that the side bar also hears of a file whose last match
    // was edited away.
    sideBar->UpdateSearchFileResults(
        filePath, SearchTextForMatches(QFileInfo(filePath).fileName(), editor->GetName(), text, FindInFilesRegex));
}
