#pragma once
// The side bar's find-in-files view: the search field with its options, an
// optional replace row, the "files to include" and "files to exclude" fields
// and the results. It does not search itself: Refresh asks the window through
// SearchRequested, and the window sends the hits back through the side bar.
//
// Replacing goes through only after a search was run for the text now in the
// field and while the replace row is on screen; FindInFilesReplaceText holds
// the replacement exactly then, and is null while the view is not shown.

#include <memory>

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "panels/SearchMatch.h"

class FlatButton;
class KeyBindings;
class QHideEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QShowEvent;
class SearchResultsView;
class SearchViewDialogs;

class SearchView : public QWidget {
    Q_OBJECT

public:
    SearchView(KeyBindings* keyBindings, QWidget* parent);
    ~SearchView() override;

    void AddSearchResults(const QString& rootPath, const QString& relativeFolder, const QList<SearchMatch>& matches);
    void ClearSearchResults();
    void UpdateSearchFileResults(const QString& filePath, const QList<SearchMatch>& matches);
    void FocusSearch();
    void SelectAllSearchText();
    // A text holding a line break leaves the field as it is.
    void SetSearchText(const QString& text);
    void SetIncludeText(const QString& text);
    void SetExcludeText(const QString& text);
    void SetReplaceVisible(bool visible);
    void UpdateReplaceAllToolTip();
    // Step through the results tree, wrapping around.
    void SelectNextSearchResult();
    void SelectPreviousSearchResult();

    // The Replace All question goes through `dialogs`, which stay the
    // caller's; null (the default) asks through a QMessageBox.
    void SetDialogs(SearchViewDialogs* dialogs);
    SearchResultsView* GetResultsView() const;
    // "Hide Side Bar" for a point in the header; null elsewhere.
    std::unique_ptr<QMenu> CreateContextMenu(const QPoint& p);

signals:
    void HideSideBarRequested();
    void SearchRequested(const QString& text, const QStringList& includeList, const QStringList& excludeList,
                         bool matchCase, bool matchWholeWords, bool useRegularExpression);
    void SearchCleared();
    void SearchFocusChanged(const QString& fileName, int position);
    void FindAndReplace(const QString& filePath, int position);

public slots:
    void Refresh();
    void CollapseAll();
    void Clear();
    void ToggleReplace();
    // The toggles neither search again nor block replacing.
    void ToggleMatchCase();
    void ToggleMatchWord();
    void ToggleRegularExpression();
    // Asks first.
    void ReplaceAll();
    // Hidden filter fields keep their texts and still take part in the search.
    void SetFiltersVisible(bool visible);
    void ShowFilters();
    void HideFilters();
    void OnSearchTextChanged();
    void UpdateReplaceText();
    void OnSearchFocusChanged(const QString& fileName, int position);
    void OnFindAndReplace(const QString& filePath, int position);
    void OnHideSideBarRequested();
    void ShowContextMenu(const QPoint& p);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateChildren();
    void CreateLayout();
    void Connect();
    // Replacing is allowed: searched for this text, the replace row on screen.
    bool CanReplace() const;

    QLabel* headerLabel = nullptr;
    KeyBindings* keyBindings;
    FlatButton* refreshBtn = nullptr;
    FlatButton* collapseAllBtn = nullptr;
    FlatButton* clearBtn = nullptr;
    FlatButton* toggleReplaceBtn = nullptr;
    FlatButton* matchCaseBtn = nullptr;
    FlatButton* matchWordBtn = nullptr;
    FlatButton* regExBtn = nullptr;
    QLineEdit* searchLE = nullptr;
    QLineEdit* replaceLE = nullptr;
    FlatButton* replaceAllBtn = nullptr;
    FlatButton* showFiltersBtn = nullptr;
    FlatButton* hideFiltersBtn = nullptr;
    QLabel* includeLabel = nullptr;
    QLineEdit* includeLE = nullptr;
    QLabel* excludeLabel = nullptr;
    QLineEdit* excludeLE = nullptr;
    SearchResultsView* resultsView = nullptr;
    QImage collapsedImage;
    QImage expandedImage;
    bool searched = false;
    SearchViewDialogs* dialogs = nullptr;
    std::unique_ptr<SearchViewDialogs> standardDialogs;
};
