/*
 * Joins three views into one stacked widget and passes traffic both ways between them and the
 * window. Calls from the window go straight down to the view that does the work, while view
 * signals come up through the On... slots and leave as the side bar's own signals. A search makes
 * the full round trip: SearchRequested goes out, and the hits return through AddSearchResults or
 * UpdateSearchFileResults. Changing the view is a round trip too, since ShowSearchView only emits
 * ViewChangeRequested and the stack turns when SetView is called.
 */
#include "panels/SideBar.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include "config/SharedState.h"
#include "panels/ExplorerView.h"
#include "panels/QuickHelpView.h"
#include "panels/SearchView.h"

// The views and the stack are created without a parent. QStackedWidget::addWidget takes over the
// views and the layout gives the stack to the side bar, so Qt's parent chain deletes them all and
// the raw pointers need no cleanup.
SideBar::SideBar(KeyBindings* keyBindings, QWidget* parent)
    : QWidget(parent),
      explorerView(new ExplorerView(keyBindings, nullptr)),
      searchView(new SearchView(keyBindings, nullptr)),
      quickHelpView(new QuickHelpView(keyBindings, nullptr)),
      stack(new QStackedWidget)
{
    setAutoFillBackground(true);
    // The pages must be added in the order of the SideBarView values: SetView passes a value as
    // the page index and CurrentView casts the index back, so a swapped pair would show one view
    // under another's name.
    stack->addWidget(explorerView);
    stack->addWidget(searchView);
    stack->addWidget(quickHelpView);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(stack);

    // Every view's signals reach the window under the side bar's names.
    connect(explorerView, SIGNAL(HideSideBarRequested()), this, SLOT(OnHideSideBarRequested()));
    // These string-based connections are matched at run time. If a signature here no longer fits
    // its declaration, the code still compiles, Qt prints a warning and the signal goes nowhere,
    // so change both sides together.
    connect(explorerView, SIGNAL(CodeEditorSelected(int, int)), this, SLOT(OnCodeEditorSelected(int, int)));
    connect(explorerView, SIGNAL(FileOpenRequested(const QString&, bool)), this,
            SLOT(OnFileOpenRequested(const QString&, bool)));
    connect(explorerView, SIGNAL(FilePathChanged(const QString&, const QString&)), this,
            SLOT(OnFilePathChanged(const QString&, const QString&)));
    // Unlike its neighbours, this signal is not passed on under the same name: it fills the Search
    // view's filter fields and ends in ViewChangeRequested.
    connect(explorerView, SIGNAL(FindInSelected(const QString&, const QString&)), this,
            SLOT(ShowSearchView(const QString&, const QString&)));
    connect(explorerView, SIGNAL(WorkspaceItemDeleted(const QString&, bool)), this,
            SLOT(OnWorkspaceItemDeleted(const QString&, bool)));
    connect(explorerView, SIGNAL(WorkspaceModified()), this, SLOT(OnWorkspaceModified()));
    connect(explorerView, SIGNAL(OutlineSelectionChanged(int, int)), this, SLOT(OnOutlineSelectionChanged(int, int)));
    connect(explorerView, SIGNAL(SaveAllRequested()), this, SLOT(OnSaveAllRequested()));
    connect(explorerView, SIGNAL(CloseAllRequested()), this, SLOT(OnCloseAllRequested()));
    // The three views share this one slot, as the window need not know which of them asked to be
    // hidden.
    connect(searchView, SIGNAL(HideSideBarRequested()), this, SLOT(OnHideSideBarRequested()));
    connect(searchView,
            SIGNAL(SearchRequested(const QString&, const QStringList&, const QStringList&, bool, bool, bool)), this,
            SLOT(OnSearchRequested(const QString&, const QStringList&, const QStringList&, bool, bool, bool)));
    connect(searchView, SIGNAL(SearchCleared()), this, SLOT(OnSearchCleared()));
    connect(searchView, SIGNAL(SearchFocusChanged(const QString&, int)), this,
            SLOT(OnSearchFocusChanged(const QString&, int)));
    connect(searchView, SIGNAL(FindAndReplace(const QString&, int)), this, SLOT(OnFindAndReplace(const QString&, int)));
    connect(quickHelpView, SIGNAL(HideSideBarRequested()), this, SLOT(OnHideSideBarRequested()));
    connect(quickHelpView, SIGNAL(FlagSelected(const QString&)), this, SLOT(OnQuickHelpFlagSelected(const QString&)));

    // The start page and the shared flag are set by hand as a pair, so that they agree before the
    // first SetView call.
    stack->setCurrentIndex(ViewExplorer);
    SearchViewActive = false;
}

SideBar::~SideBar() = default;

SideBarView SideBar::CurrentView() const { return static_cast<SideBarView>(stack->currentIndex()); }

// The range check lets the three view values through to the stack. The flag is written on every
// call, also when the stack already shows the page asked for.
void SideBar::SetView(SideBarView view)
{
    if (view >= ViewExplorer && view <= ViewQuickHelp)
        stack->setCurrentIndex(view);
    SearchViewActive = view == ViewSearch;
}

// Both texts replace what the fields held, so an empty argument clears its field. With "src" and
// "" the filters are shown; with two empty texts their visibility stays as it was.
void SideBar::ShowSearchView(const QString& includeStr, const QString& excludeStr)
{
    searchView->SetIncludeText(includeStr);
    searchView->SetExcludeText(excludeStr);
    if (!includeStr.isEmpty() || !excludeStr.isEmpty())
        searchView->ShowFilters();
    // Emitted last: a directly connected receiver runs inside this call and must find the filter
    // fields already filled.
    emit ViewChangeRequested(ViewSearch);
}

void SideBar::AddSearchResults(const QString& rootPath, const QString& relativeFolder,
                               const QList<SearchMatch>& matches)
{
    searchView->AddSearchResults(rootPath, relativeFolder, matches);
}

void SideBar::UpdateSearchFileResults(const QString& filePath, const QList<SearchMatch>& matches)
{
    searchView->UpdateSearchFileResults(filePath, matches);
}

void SideBar::ClearSearchResults() { searchView->ClearSearchResults(); }

void SideBar::FocusSearch() { searchView->FocusSearch(); }

void SideBar::SelectAllSearchText() { searchView->SelectAllSearchText(); }

void SideBar::SetSearchText(const QString& text) { searchView->SetSearchText(text); }

void SideBar::SetReplaceVisible(bool visible) { searchView->SetReplaceVisible(visible); }

// The question to the user is asked inside the view's slot, so a call from the window is confirmed
// just like one from the view.
void SideBar::ReplaceAll() { searchView->ReplaceAll(); }

void SideBar::UpdateReplaceAllToolTip() { searchView->UpdateReplaceAllToolTip(); }

void SideBar::SelectNextSearchResult() { searchView->SelectNextSearchResult(); }

void SideBar::SelectPreviousSearchResult() { searchView->SelectPreviousSearchResult(); }

void SideBar::LoadWorkspace(const QString& path) { explorerView->LoadWorkspace(path); }

void SideBar::SaveWorkspace() { explorerView->SaveWorkspace(); }

void SideBar::SaveWorkspaceAs(const QString& path) { explorerView->SaveWorkspaceAs(path); }

void SideBar::AddFolderToWorkspace(const QString& dirPath) { explorerView->AddFolderToWorkspace(dirPath); }

void SideBar::RefreshWorkspace() { explorerView->RefreshWorkspace(); }

void SideBar::RevealPath(const QString& filePath) { explorerView->RevealPath(filePath); }

void SideBar::SaveExplorerState() { explorerView->SaveExplorerState(); }

void SideBar::SetOpenEditors(int groupIndex, const QList<EditorTabInfo>& editors)
{
    explorerView->SetOpenEditors(groupIndex, editors);
}

void SideBar::SelectOpenEditor(int groupIndex, int index) { explorerView->SelectOpenEditor(groupIndex, index); }

void SideBar::SetOutlineParser(BaseParser* parser) { explorerView->SetOutlineParser(parser); }

void SideBar::SaveOutlineState() { explorerView->SaveOutlineState(); }

void SideBar::PurgeOutlineStates(const QStringList& openFilePaths) { explorerView->PurgeOutlineStates(openFilePaths); }

void SideBar::RemoveOutlineState(const QString& filePath) { explorerView->RemoveOutlineState(filePath); }

void SideBar::SetQuickHelpCommand(const QString& command, bool focus) { quickHelpView->SetCommand(command, focus); }

// The side bar does not hide itself; it asks with false and leaves the hiding to the receiver.
void SideBar::OnHideSideBarRequested() { emit SideBarVisibilityChangeRequested(false); }

void SideBar::OnCodeEditorSelected(int groupIndex, int codeEditorIndex)
{
    emit CodeEditorSelected(groupIndex, codeEditorIndex);
}

void SideBar::OnFileOpenRequested(const QString& filePath, bool temp) { emit FileOpenRequested(filePath, temp); }

void SideBar::OnFilePathChanged(const QString& oldFilePath, const QString& newFilePath)
{
    emit FilePathChanged(oldFilePath, newFilePath);
}

void SideBar::OnWorkspaceItemDeleted(const QString& path, bool isFolder) { emit WorkspaceItemDeleted(path, isFolder); }

void SideBar::OnWorkspaceModified() { emit WorkspaceModified(); }

void SideBar::OnOutlineSelectionChanged(int startPos, int endPos) { emit OutlineSelectionChanged(startPos, endPos); }

void SideBar::OnSaveAllRequested() { emit SaveAllRequested(); }

void SideBar::OnCloseAllRequested() { emit CloseAllRequested(); }

// The text, both filter lists and the three options travel unchanged and in the same order; the
// three neighbouring bools are easy to swap without a compile error.
void SideBar::OnSearchRequested(const QString& text, const QStringList& includeList, const QStringList& excludeList,
                                bool matchCase, bool matchWholeWords, bool useRegularExpression)
{
    emit SearchRequested(text, includeList, excludeList, matchCase, matchWholeWords, useRegularExpression);
}

void SideBar::OnSearchCleared() { emit SearchCleared(); }

void SideBar::OnSearchFocusChanged(const QString& fileName, int position)
{
    emit SearchFocusChanged(fileName, position);
}

void SideBar::OnFindAndReplace(const QString& filePath, int position) { emit FindAndReplace(filePath, position); }

void SideBar::OnQuickHelpFlagSelected(const QString& text) { emit QuickHelpFlagSelected(text); }

#include "moc_SideBar.cpp"
