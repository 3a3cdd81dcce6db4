#pragma once
// The side bar's find-in-files view: the search field with its options, an
// optional replace row, the "files to include" and "files to exclude" fields
// and the results. It does not search itself: Refresh asks the window through
// SearchRequested, and the window sends the hits back through the side bar.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "panels/SearchMatch.h"

class KeyBindings;
class QLabel;
class QLineEdit;
class QPoint;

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
    // A text holding a line feed leaves the field as it is.
    void SetSearchText(const QString& text);
    void SetIncludeText(const QString& text);
    void SetExcludeText(const QString& text);
    void SetReplaceVisible(bool visible);
    void UpdateReplaceAllToolTip();
    // Step through the results tree, wrapping around.
    void SelectNextSearchResult();
    void SelectPreviousSearchResult();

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

private:
    QLabel* includeLabel;
    QLineEdit* includeLE;
    QLabel* excludeLabel;
    QLineEdit* excludeLE;
};
