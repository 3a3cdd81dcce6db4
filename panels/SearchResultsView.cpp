/*
 * Wraps the results tree and floats one replace button, with a narrow edge beside it, over the
 * tree's current row. The tree reports a change of current row and overlayItem remembers it;
 * UpdateOverlayItems then works out from that pointer, replaceMode and the row's place on screen
 * whether the button shows and where. Code that moves or removes rows has to end in that method,
 * and overlayItem must not outlive its row. Search focus and replace requests from the tree pass
 * on as this view's own signals.
 */
#include "panels/SearchResultsView.h"

#include <QScrollBar>
#include <QShowEvent>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "config/ColorScheme.h"
#include "mainwindow/widgets/FlatButton.h"
#include "panels/SearchResultsTreeWidget.h"

namespace {

constexpr int OverlayEdgeWidth = 8;
const QString ReplaceText = QStringLiteral("Replace");
const QString ReplaceAllText = QStringLiteral("Replace All");

} // namespace

SearchResultsView::SearchResultsView(QWidget* parent)
    : QWidget(parent),
      replaceImage(QStringLiteral(":/te2_icons/replace.png")),
      replaceAllImage(QStringLiteral(":/te2_icons/replace_all.png"))
{
    tree = new SearchResultsTreeWidget(this);
    tree->setObjectName(QStringLiteral("searchResultsTree"));

    // Button and edge are children of the view but stay out of the layout, so UpdateOverlayItems
    // has to place them by hand. They start hidden because there is no current row yet.
    overlayReplaceBtn = new FlatButton(this);
    overlayReplaceBtn->setObjectName(QStringLiteral("overlayReplaceBtn"));
    overlayReplaceBtn->SetColors(PanelHighlightColor, QColor());
    overlayReplaceBtn->SetImage(replaceImage, 4);
    overlayReplaceBtn->setToolTip(ReplaceText);
    overlayReplaceBtn->hide();
    overlayEdge = new FlatButton(this);
    overlayEdge->setObjectName(QStringLiteral("overlayEdge"));
    overlayEdge->SetColors(PanelHighlightColor, QColor());
    overlayEdge->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tree);

    connect(tree, &QTreeWidget::currentItemChanged, this, &SearchResultsView::OnCurrentItemChanged);
    connect(tree, &SearchResultsTreeWidget::SearchFocusChanged, this, &SearchResultsView::OnSearchFocusChanged);
    connect(tree, &SearchResultsTreeWidget::FindAndReplace, this, &SearchResultsView::OnFindAndReplace);
    // A new width moves the right end of the rows, which the button is aligned to.
    connect(tree, &SearchResultsTreeWidget::Resized, this, &SearchResultsView::UpdateOverlayItems);
    connect(overlayReplaceBtn, &FlatButton::clicked, this, &SearchResultsView::Replace);
    // Rows move under the button when the tree scrolls or a row above it
    // opens or closes: the button follows its row.
    connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, this, &SearchResultsView::UpdateOverlayItems);
    connect(tree, &QTreeWidget::itemExpanded, this, &SearchResultsView::UpdateOverlayItems);
    connect(tree, &QTreeWidget::itemCollapsed, this, &SearchResultsView::UpdateOverlayItems);
}

SearchResultsView::~SearchResultsView() = default;

SearchResultsTreeWidget* SearchResultsView::GetTree() const { return tree; }

void SearchResultsView::AddResults(const QString& rootPath, const QString& relativeFolder,
                                   const QList<SearchMatch>& matches)
{
    tree->AddResults(rootPath, relativeFolder, matches);
}

void SearchResultsView::Clear()
{
    tree->clear();
    // The items are deleted by now, so the pointer has to go before the overlay is worked out
    // again; otherwise the tree would be asked for the rectangle of a deleted row.
    overlayItem = nullptr;
    UpdateOverlayItems();
}

void SearchResultsView::CollapseAll() { tree->collapseAll(); }

// Counted from the second level of the tree on each call, so files that an update removed drop
// out. Roots with 3 and 2 files give 5, an empty tree gives 0.
int SearchResultsView::FileCount() const
{
    int count = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        count += tree->topLevelItem(i)->childCount();
    return count;
}

// Adds up the third level: files with 4 and 1 matches under one root and a file with 2 under
// another give 7.
int SearchResultsView::ResultCount() const
{
    int count = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = tree->topLevelItem(i);
        for (int j = 0; j < root->childCount(); ++j)
            count += root->child(j)->childCount();
    }
    return count;
}

void SearchResultsView::ReplaceAll() { tree->ReplaceAll(); }

void SearchResultsView::SetReplaceMode(bool on)
{
    replaceMode = on;
    UpdateOverlayItems();
}

void SearchResultsView::UpdateFileResults(const QString& filePath, const QList<SearchMatch>& matches)
{
    // The tree goes first: it may swap the file's items and make another one current, and the
    // overlay must be placed from the rows as they are afterwards.
    tree->UpdateFileResults(filePath, matches);
    UpdateOverlayItems();
}

void SearchResultsView::SetTreeColors()
{
    // Works on a copy, which takes effect only when set back. The Disabled group keeps its
    // colours.
    QPalette palette = tree->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, PanelBaseColor);
        palette.setColor(group, QPalette::Highlight, PanelHighlightColor);
    }
    tree->setPalette(palette);
}

// The item is null when the tree is left without a current row, and the overlay then hides.
void SearchResultsView::OnCurrentItemChanged(QTreeWidgetItem* currentItem)
{
    overlayItem = currentItem;
    UpdateOverlayItems();
}

void SearchResultsView::UpdateOverlayItems()
{
    // No current row, or replace mode off, gives an empty rectangle and so takes the same way out
    // as a row that can't be seen.
    const QRect row = overlayItem && replaceMode ? tree->visualItemRect(overlayItem) : QRect();
    // A row scrolled out of sight, or inside a collapsed one, has no button.
    if (row.isEmpty() || !tree->viewport()->rect().intersects(row)) {
        overlayReplaceBtn->hide();
        overlayEdge->hide();
        return;
    }
    const int height = row.height();
    // The rectangle is in viewport coordinates, while the button is positioned in those of this
    // view.
    const QPoint topRight = tree->viewport()->mapTo(this, row.topRight());
    overlayReplaceBtn->setFixedSize(height, height);
    // A QRect's right edge is its last pixel inside, hence the + 1: with a right edge of 199 and a
    // height of 20 the button starts at 180 and covers 180 to 199. The edge below then starts at
    // 172 and ends at 179.
    overlayReplaceBtn->move(topRight.x() - height + 1, topRight.y());
    // Matches are the rows without children, as the tree drops a file that has no matches left and
    // a root that has no files.
    const bool match = overlayItem->childCount() == 0;
    overlayReplaceBtn->SetImage(match ? replaceImage : replaceAllImage, 0);
    overlayReplaceBtn->setToolTip(match ? ReplaceText : ReplaceAllText);
    overlayReplaceBtn->show();
    overlayEdge->setFixedSize(OverlayEdgeWidth, height);
    overlayEdge->move(overlayReplaceBtn->x() - OverlayEdgeWidth, topRight.y());
    overlayEdge->show();
}

void SearchResultsView::OnSearchFocusChanged(const QString& fileName, int position)
{
    emit SearchFocusChanged(fileName, position);
}

void SearchResultsView::OnFindAndReplace(const QString& filePath, int position)
{
    emit FindAndReplace(filePath, position);
}

void SearchResultsView::Replace()
{
    if (!overlayItem)
        return;
    // The pointer is given up before the call, because a replacement can end in UpdateFileResults,
    // which replaces the file's items and places the overlay again. The local copy still names the
    // row to replace.
    QTreeWidgetItem* item = overlayItem;
    overlayItem = nullptr;
    tree->Replace(item);
}

void SearchResultsView::showEvent(QShowEvent* event)
{
    // The tree is a sibling that fills the view, so the overlay has to be stacked above it to be
    // seen and clicked.
    overlayReplaceBtn->raise();
    overlayEdge->raise();
    QWidget::showEvent(event);
}

#include "moc_SearchResultsView.cpp"
