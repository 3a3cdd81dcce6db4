#include "panels/SearchView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QVBoxLayout>

// For now the view holds its filter fields only; the search row, the replace
// row and the results come with the results tree.

SearchView::SearchView(KeyBindings*, QWidget* parent)
    : QWidget(parent),
      includeLabel(new QLabel(QStringLiteral("files to include"))),
      includeLE(new QLineEdit),
      excludeLabel(new QLabel(QStringLiteral("files to exclude"))),
      excludeLE(new QLineEdit)
{
    setAutoFillBackground(true);
    includeLE->setObjectName(QStringLiteral("includeLE"));
    excludeLE->setObjectName(QStringLiteral("excludeLE"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* widget : {static_cast<QWidget*>(includeLabel), static_cast<QWidget*>(includeLE),
                            static_cast<QWidget*>(excludeLabel), static_cast<QWidget*>(excludeLE)})
        layout->addWidget(widget);
    layout->addStretch();
    SetFiltersVisible(false);
}

SearchView::~SearchView() = default;

void SearchView::AddSearchResults(const QString&, const QString&, const QList<SearchMatch>&) {}

void SearchView::ClearSearchResults() {}

void SearchView::UpdateSearchFileResults(const QString&, const QList<SearchMatch>&) {}

void SearchView::FocusSearch() {}

void SearchView::SelectAllSearchText() {}

void SearchView::SetSearchText(const QString&) {}

void SearchView::SetIncludeText(const QString& text) { includeLE->setText(text); }

void SearchView::SetExcludeText(const QString& text) { excludeLE->setText(text); }

void SearchView::SetReplaceVisible(bool) {}

void SearchView::UpdateReplaceAllToolTip() {}

void SearchView::SelectNextSearchResult() {}

void SearchView::SelectPreviousSearchResult() {}

void SearchView::Refresh() {}

void SearchView::CollapseAll() {}

void SearchView::Clear() {}

void SearchView::ToggleReplace() {}

void SearchView::ToggleMatchCase() {}

void SearchView::ToggleMatchWord() {}

void SearchView::ToggleRegularExpression() {}

void SearchView::ReplaceAll() {}

void SearchView::SetFiltersVisible(bool visible)
{
    for (QWidget* widget : {static_cast<QWidget*>(includeLabel), static_cast<QWidget*>(includeLE),
                            static_cast<QWidget*>(excludeLabel), static_cast<QWidget*>(excludeLE)})
        widget->setVisible(visible);
}

void SearchView::ShowFilters() { SetFiltersVisible(true); }

void SearchView::HideFilters() { SetFiltersVisible(false); }

void SearchView::OnSearchTextChanged() {}

void SearchView::UpdateReplaceText() {}

void SearchView::OnSearchFocusChanged(const QString& fileName, int position)
{
    emit SearchFocusChanged(fileName, position);
}

void SearchView::OnFindAndReplace(const QString&, int) {}

void SearchView::OnHideSideBarRequested() { emit HideSideBarRequested(); }

void SearchView::ShowContextMenu(const QPoint&) {}

#include "moc_SearchView.cpp"
