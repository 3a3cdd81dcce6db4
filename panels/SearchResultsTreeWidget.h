#pragma once
// The find-in-files results tree: search roots (a workspace folder or the
// internal buffer folder), their files and the files' matches, three levels
// of plain items. Qt::UserRole holds the path (the folder's for a root, the
// file's below it) and Qt::UserRole + 1 a match's position in its file, -1
// for roots and files. Choosing a match asks for it to be shown
// (SearchFocusChanged); Replace asks for one match, or every match of a file,
// to be replaced (FindAndReplace, position -1 for all of the file).

#include <QHash>
#include <QList>
#include <QString>
#include <QTreeWidget>

#include "panels/SearchMatch.h"

class QKeyEvent;
class QMouseEvent;
class QResizeEvent;
class QTreeWidgetItem;

class SearchResultsTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int PositionRole = Qt::UserRole + 1;

    explicit SearchResultsTreeWidget(QWidget* parent);
    ~SearchResultsTreeWidget() override;

    // One batch of the search: the matches in the files of one folder below
    // rootPath, in walk order. A file keeps its matches shown while it has
    // fewer than six.
    void AddResults(const QString& rootPath, const QString& relativeFolder, const QList<SearchMatch>& matches);
    // A file's matches after an edit replace its items (none: the file, and a
    // root left empty, go). A match at the position of the current one
    // becomes current again.
    void UpdateFileResults(const QString& filePath, const QList<SearchMatch>& matches);
    // Step to the next or previous match, wrapping around, and show it.
    void SelectNextResult();
    void SelectPreviousResult();

    // Path, position and the path as tooltip, together.
    static void SetItemData(QTreeWidgetItem* item, const QString& path, int position);
    static bool IsMatch(const QTreeWidgetItem* item);

signals:
    void SearchFocusChanged(const QString& filePath, int position);
    void FindAndReplace(const QString& filePath, int position);
    void Resized();

public slots:
    void UpdateSearchFocus(QTreeWidgetItem* newItem);
    void Replace(QTreeWidgetItem* item);
    void ReplaceAll();

protected:
    // Press, double click and move do nothing: a row is chosen on release.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTreeWidgetItem* CreateRootItem(const QString& rootPath) const;
    static QTreeWidgetItem* CreateFileItem(const QString& filePath, const QString& relativeFolder,
                                           const QString& displayName);
    static QTreeWidgetItem* CreateMatchItem(const QString& filePath, const QString& toolTip, const SearchMatch& match);
    static void SetItemData(QTreeWidgetItem* item, const QString& path, int position, const QString& toolTip);
    static QString ToolTipFor(const QString& path);
    // The file items of indexedRoot by path; any removal or reset of rows
    // forgets them.
    QTreeWidgetItem* FileItem(QTreeWidgetItem* root, const QString& filePath);
    void ForgetFileIndex();
    QTreeWidgetItem* FindRoot(const QString& folder) const;
    // Where a new root for this folder goes: the internal buffer folder's
    // first, any other in the order of `roots`.
    int RootInsertIndex(const QString& folder, const QStringList& roots) const;
    // The first (last) match of a root or file; of the whole tree for null.
    QTreeWidgetItem* FirstMatchIn(QTreeWidgetItem* item, bool last) const;
    // The match after (before) this one across files and roots, or null.
    QTreeWidgetItem* AdjacentMatch(QTreeWidgetItem* item, bool previous) const;
    void SelectAdjacentResult(bool previous);

    // The batches of one search fill one root after the other: its files are
    // looked up by path, not child by child.
    QTreeWidgetItem* indexedRoot = nullptr;
    QHash<QString, QTreeWidgetItem*> indexedFiles;
};
