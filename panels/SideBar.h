#pragma once
// The window's side bar: a stack of three views (Explorer, Search, Quick Help)
// of which one is shown. It does no work of its own: it re-emits every signal
// of its views under one name for the window, and gives the window one
// operation for each thing the window asks of a view, handed to the view that
// does the work. It is the only writer of SearchViewActive.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "config/SideBarView.h"
#include "editor/EditorTabInfo.h"
#include "panels/SearchMatch.h"

class BaseParser;
class ExplorerView;
class KeyBindings;
class QStackedWidget;
class QuickHelpView;
class SearchView;

class SideBar : public QWidget {
    Q_OBJECT

public:
    SideBar(KeyBindings* keyBindings, QWidget* parent);
    ~SideBar() override;

    SideBarView CurrentView() const;

    // Search view.
    void AddSearchResults(const QString& rootPath, const QString& relativeFolder, const QList<SearchMatch>& matches);
    void UpdateSearchFileResults(const QString& filePath, const QList<SearchMatch>& matches);
    void ClearSearchResults();
    void FocusSearch();
    void SelectAllSearchText();
    void SetSearchText(const QString& text);
    void SetReplaceVisible(bool visible);
    void ReplaceAll();
    void UpdateReplaceAllToolTip();
    void SelectNextSearchResult();
    void SelectPreviousSearchResult();

    // Explorer.
    void LoadWorkspace(const QString& path);
    void SaveWorkspace();
    void SaveWorkspaceAs(const QString& path);
    void AddFolderToWorkspace(const QString& dirPath);
    void RefreshWorkspace();
    void RevealPath(const QString& filePath);
    void SaveExplorerState();
    void SetOpenEditors(int groupIndex, const QList<EditorTabInfo>& editors);
    void SelectOpenEditor(int groupIndex, int index);
    // May be null: the outline then shows nothing.
    void SetOutlineParser(BaseParser* parser);
    void SaveOutlineState();
    void PurgeOutlineStates(const QStringList& openFilePaths);
    void RemoveOutlineState(const QString& filePath);

    // Quick Help.
    void SetQuickHelpCommand(const QString& command, bool focus);

signals:
    void SideBarVisibilityChangeRequested(bool visible);
    void CodeEditorSelected(int groupIndex, int codeEditorIndex);
    void FileOpenRequested(const QString& filePath, bool temp);
    void FilePathChanged(const QString& oldFilePath, const QString& newFilePath);
    void WorkspaceItemDeleted(const QString& path, bool isFolder);
    void WorkspaceModified();
    void OutlineSelectionChanged(int startPos, int endPos);
    void SaveAllRequested();
    void CloseAllRequested();
    void ViewChangeRequested(SideBarView view);
    void SearchRequested(const QString& text, const QStringList& includeList, const QStringList& excludeList,
                         bool matchCase, bool matchWholeWords, bool useRegularExpression);
    void SearchCleared();
    void SearchFocusChanged(const QString& fileName, int position);
    void FindAndReplace(const QString& filePath, int position);
    void QuickHelpFlagSelected(const QString& text);

public slots:
    // The window calls it whenever it changes the view; the side bar never
    // changes its view by itself. A value outside the three views keeps the
    // stack as it is.
    void SetView(SideBarView view);
    // Fills the Search view's filter fields (showing them when either text is
    // non-empty), then asks the window for the Search view.
    void ShowSearchView(const QString& includeStr, const QString& excludeStr);
    void OnHideSideBarRequested();
    void OnCodeEditorSelected(int groupIndex, int codeEditorIndex);
    void OnFileOpenRequested(const QString& filePath, bool temp);
    void OnFilePathChanged(const QString& oldFilePath, const QString& newFilePath);
    void OnWorkspaceItemDeleted(const QString& path, bool isFolder);
    void OnWorkspaceModified();
    void OnOutlineSelectionChanged(int startPos, int endPos);
    void OnSaveAllRequested();
    void OnCloseAllRequested();
    void OnSearchRequested(const QString& text, const QStringList& includeList, const QStringList& excludeList,
                           bool matchCase, bool matchWholeWords, bool useRegularExpression);
    void OnSearchCleared();
    void OnSearchFocusChanged(const QString& fileName, int position);
    void OnFindAndReplace(const QString& filePath, int position);
    void OnQuickHelpFlagSelected(const QString& text);

private:
    ExplorerView* explorerView;
    SearchView* searchView;
    QuickHelpView* quickHelpView;
    QStackedWidget* stack;
};
