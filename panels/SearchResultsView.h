#pragma once
// The find-in-files results inside the Search view: the results tree and,
// while the view's replace row is shown, a small Replace (over a match) or
// Replace All (over a file or root) button laid over the right end of the
// current row, with a blank 8 px edge to its left.

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include "panels/SearchMatch.h"

class FlatButton;
class QShowEvent;
class QTreeWidgetItem;
class SearchResultsTreeWidget;

class SearchResultsView : public QWidget {
    Q_OBJECT

public:
    explicit SearchResultsView(QWidget* parent);
    ~SearchResultsView() override;

    void AddResults(const QString& rootPath, const QString& relativeFolder, const QList<SearchMatch>& matches);
    void Clear();
    void CollapseAll();
    int FileCount() const;
    int ResultCount() const;
    void ReplaceAll();
    // The overlay button shows only while on.
    void SetReplaceMode(bool on);
    void UpdateFileResults(const QString& filePath, const QList<SearchMatch>& matches);
    void SetTreeColors();
    // For stepping through the results.
    SearchResultsTreeWidget* GetTree() const;

signals:
    void SearchFocusChanged(const QString& fileName, int position);
    void FindAndReplace(const QString& filePath, int position);

public slots:
    void OnCurrentItemChanged(QTreeWidgetItem* currentItem);
    void UpdateOverlayItems();
    void OnSearchFocusChanged(const QString& fileName, int position);
    void OnFindAndReplace(const QString& filePath, int position);
    void Replace();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SearchResultsTreeWidget* tree = nullptr;
    FlatButton* overlayReplaceBtn = nullptr;
    FlatButton* overlayEdge = nullptr;
    QImage replaceImage;
    QImage replaceAllImage;
    QTreeWidgetItem* overlayItem = nullptr;
    bool replaceMode = false;
};
