/*
 * Collects the search text, options and comma-separated filters and sends them out as
 * SearchRequested; the matches come back in batches through AddSearchResults and go to the results
 * view. Refresh sets `searched` and a change of the search text drops it, so replacing is possible
 * only while the text is the one last searched for and the replace field is visible. The
 * replacement text is shared through FindInFilesReplaceText, which follows both the field and its
 * visibility. Replace requests from the results pass through OnFindAndReplace, which applies the
 * same condition before sending them on.
 */
#include "panels/SearchView.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QShowEvent>
#include <QVBoxLayout>

#include "config/ColorScheme.h"
#include "config/KeyBindings.h"
#include "config/SharedState.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/SearchResultsTreeWidget.h"
#include "panels/SearchResultsView.h"
#include "panels/StandardSearchViewDialogs.h"

namespace {

const QString ReplaceAllName = QStringLiteral("Replace All");
const QString ReplaceAllQuestion = QStringLiteral("Replace %1 occurrances across %2 files with '%3'");
constexpr int FilterIndent = 18; // plain pixels

QImage Icon(const char* name) { return QImage(QStringLiteral(":/te2_icons/") + QLatin1String(name)); }

// One button of the table in CreateChildren. The pointer to member lets a single loop create the
// button and store it in the right field.
struct ButtonRow {
    FlatButton* SearchView::*member;
    const char* name;
    int size; // scaled
    const char* icon; // null: set later
    int padding;
    const char* toolTip;
};

// Text taken from a QTextDocument selection separates paragraphs with U+2029 instead of a newline,
// so a test for \n and \r alone would miss it.
bool HoldsLineBreak(const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            return true;
    }
    return false;
}

// Empty entries are dropped but blanks are kept: "*.h,, *.cpp" gives "*.h" and " *.cpp". An empty
// field gives an empty list.
QStringList SplitEntries(const QString& text) { return text.split(QLatin1Char(','), Qt::SkipEmptyParts); }

} // namespace

SearchView::SearchView(KeyBindings* keyBindings, QWidget* parent) : QWidget(parent), keyBindings(keyBindings)
{
    setAutoFillBackground(true);
    collapsedImage = Icon("view_collapsed.png");
    expandedImage = Icon("view_expanded.png");
    // The order matters: the layout places the children and reads the size of one of them, and the
    // connections need the children to exist.
    CreateChildren();
    CreateLayout();
    Connect();

    QPalette fieldPalette = searchLE->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        fieldPalette.setBrush(group, QPalette::Base, PanelBaseColor);
    searchLE->setPalette(fieldPalette);
    replaceLE->setPalette(fieldPalette);
    resultsView->SetTreeColors();

    // Comes after the images are loaded and the children made, since it sets the toggle button's
    // image and reaches into the results view.
    SetReplaceVisible(false);
    SetFiltersVisible(false);
    UpdateReplaceAllToolTip();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &SearchView::ShowContextMenu);
}

SearchView::~SearchView() = default;

void SearchView::CreateChildren()
{
    headerLabel = new QLabel(QStringLiteral("SEARCH"), this);
    const ButtonRow buttons[] = {
        {&SearchView::refreshBtn, "refreshBtn", 18, "refresh.png", 6, "Refresh"},
        {&SearchView::collapseAllBtn, "collapseAllBtn", 18, "collapse.png", 6, "Collapse All"},
        {&SearchView::clearBtn, "clearBtn", 18, "clear_field.png", 6, "Clear"},
        {&SearchView::toggleReplaceBtn, "toggleReplaceBtn", 18, nullptr, 0, "Toggle Replace"},
        {&SearchView::matchCaseBtn, "matchCaseBtn", 18, "match_case.png", 2, "Match Case"},
        {&SearchView::matchWordBtn, "matchWordBtn", 18, "match_word.png", 1, "Match Whole Word"},
        {&SearchView::regExBtn, "regExBtn", 18, "regular_expression.png", 6, "Use Regular Expression"},
        {&SearchView::replaceAllBtn, "replaceAllBtn", 18, "replace_all.png", 4, "Replace All"},
        {&SearchView::showFiltersBtn, "showFiltersBtn", 12, "search_filters.png", 2, "Toggle Search Details"},
        {&SearchView::hideFiltersBtn, "hideFiltersBtn", 12, "search_filters.png", 2, "Toggle Search Details"},
    };
    for (const ButtonRow& row : buttons) {
        auto* button = new FlatButton(this);
        button->setObjectName(QLatin1String(row.name));
        SetScaledFixedSize(button, row.size, row.size);
        // The toggle button has no icon here; SetReplaceVisible gives it the collapsed or expanded
        // image, at the latest at the end of the constructor.
        if (row.icon)
            button->SetImage(Icon(row.icon), row.padding);
        button->setToolTip(QLatin1String(row.toolTip));
        this->*row.member = button;
    }
    searchLE = new QLineEdit(this);
    searchLE->setObjectName(QStringLiteral("searchLE"));
    replaceLE = new QLineEdit(this);
    replaceLE->setObjectName(QStringLiteral("replaceLE"));
    includeLabel = new QLabel(QStringLiteral("files to include"), this);
    includeLE = new QLineEdit(this);
    includeLE->setObjectName(QStringLiteral("includeLE"));
    excludeLabel = new QLabel(QStringLiteral("files to exclude"), this);
    excludeLE = new QLineEdit(this);
    excludeLE->setObjectName(QStringLiteral("excludeLE"));
    resultsView = new SearchResultsView(this);
    resultsView->setObjectName(QStringLiteral("resultsView"));
}

void SearchView::CreateLayout()
{
    // The rows are made without a parent; addLayout hands each of them to the layout around it,
    // and `column`, set on the view, owns the whole tree of layouts.
    const auto row = [] {
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        return layout;
    };
    QHBoxLayout* header = row();
    header->setContentsMargins(0, 6, 0, 6);
    header->setSpacing(2);
    header->addWidget(headerLabel);
    header->addWidget(refreshBtn);
    header->addWidget(collapseAllBtn);
    header->addWidget(clearBtn);

    QHBoxLayout* search = row();
    // The casts give the braced list a single element type, without which the loop could not
    // deduce one. The same holds for the lists of layouts and filter widgets further down.
    for (QWidget* widget :
         {static_cast<QWidget*>(toggleReplaceBtn), static_cast<QWidget*>(searchLE), static_cast<QWidget*>(matchCaseBtn),
          static_cast<QWidget*>(matchWordBtn), static_cast<QWidget*>(regExBtn)})
        search->addWidget(widget);

    QHBoxLayout* replace = row();
    // Leaves room as wide as the toggle button in the row above, so that both fields start at the
    // same x. It relies on the fixed size set in CreateChildren.
    replace->addSpacing(toggleReplaceBtn->width());
    replace->addWidget(replaceLE);
    replace->addWidget(replaceAllBtn);

    QHBoxLayout* filterButton = row();
    // This row holds the button that opens the filters, and the include row holds the one that
    // closes them. Both end in a stretch, the button and 3 pixels, so the button keeps its
    // distance from the right side when one takes the other's place.
    filterButton->addStretch();
    filterButton->addWidget(showFiltersBtn);
    filterButton->addSpacing(3);

    auto* filters = new QVBoxLayout;
    filters->setContentsMargins(FilterIndent, 0, 0, 0);
    filters->setSpacing(0);
    QHBoxLayout* includeRow = row();
    includeRow->addWidget(includeLabel);
    includeRow->addStretch();
    includeRow->addWidget(hideFiltersBtn);
    includeRow->addSpacing(3);
    filters->addLayout(includeRow);
    filters->addWidget(includeLE);
    filters->addWidget(excludeLabel);
    filters->addWidget(excludeLE);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QLayout* layout :
         {static_cast<QLayout*>(header), static_cast<QLayout*>(search), static_cast<QLayout*>(replace),
          static_cast<QLayout*>(filterButton), static_cast<QLayout*>(filters)})
        column->addLayout(layout);
    column->addWidget(resultsView);
}

void SearchView::Connect()
{
    connect(refreshBtn, &FlatButton::clicked, this, &SearchView::Refresh);
    connect(collapseAllBtn, &FlatButton::clicked, this, &SearchView::CollapseAll);
    connect(clearBtn, &FlatButton::clicked, this, &SearchView::Clear);
    connect(toggleReplaceBtn, &FlatButton::clicked, this, &SearchView::ToggleReplace);
    connect(matchCaseBtn, &FlatButton::clicked, this, &SearchView::ToggleMatchCase);
    connect(matchWordBtn, &FlatButton::clicked, this, &SearchView::ToggleMatchWord);
    connect(regExBtn, &FlatButton::clicked, this, &SearchView::ToggleRegularExpression);
    connect(replaceAllBtn, &FlatButton::clicked, this, &SearchView::ReplaceAll);
    connect(showFiltersBtn, &FlatButton::clicked, this, &SearchView::ShowFilters);
    connect(hideFiltersBtn, &FlatButton::clicked, this, &SearchView::HideFilters);
    connect(searchLE, &QLineEdit::returnPressed, this, &SearchView::Refresh);
    connect(searchLE, &QLineEdit::textChanged, this, &SearchView::OnSearchTextChanged);
    // Return in the replace field starts a search as well; it replaces nothing.
    connect(replaceLE, &QLineEdit::returnPressed, this, &SearchView::Refresh);
    connect(replaceLE, &QLineEdit::textChanged, this, &SearchView::UpdateReplaceText);
    connect(resultsView, &SearchResultsView::SearchFocusChanged, this, &SearchView::OnSearchFocusChanged);
    connect(resultsView, &SearchResultsView::FindAndReplace, this, &SearchView::OnFindAndReplace);
}

// Only the pointer is kept, so the object has to live as long as ReplaceAll may use it. With null,
// ReplaceAll falls back to the standard dialogs.
void SearchView::SetDialogs(SearchViewDialogs* dialogs) { this->dialogs = dialogs; }

SearchResultsView* SearchView::GetResultsView() const { return resultsView; }

void SearchView::AddSearchResults(const QString& rootPath, const QString& relativeFolder,
                                  const QList<SearchMatch>& matches)
{
    resultsView->AddResults(rootPath, relativeFolder, matches);
}

// Empties the results alone. The fields, `searched` and the shared search state stay as they are,
// unlike in Clear.
void SearchView::ClearSearchResults() { resultsView->Clear(); }

void SearchView::UpdateSearchFileResults(const QString& filePath, const QList<SearchMatch>& matches)
{
    resultsView->UpdateFileResults(filePath, matches);
}

void SearchView::FocusSearch() { searchLE->setFocus(Qt::OtherFocusReason); }

void SearchView::SelectAllSearchText() { searchLE->selectAll(); }

// Text with a line break is ignored and the field keeps what it had. A text that differs from the
// current one resets `searched` through textChanged.
void SearchView::SetSearchText(const QString& text)
{
    // An editor's selection of several lines comes with its paragraph
    // separators: no line break of any kind belongs in the field.
    if (!HoldsLineBreak(text))
        searchLE->setText(text);
}

void SearchView::SetIncludeText(const QString& text) { includeLE->setText(text); }

void SearchView::SetExcludeText(const QString& text) { excludeLE->setText(text); }

void SearchView::SetReplaceVisible(bool visible)
{
    replaceLE->setVisible(visible);
    replaceAllBtn->setVisible(visible);
    toggleReplaceBtn->SetImage(visible ? expandedImage : collapsedImage, 0);
    // Has to follow setVisible, because it reads the field's visibility: closing the row empties
    // the shared replacement text, opening it in a visible view brings the field's text back.
    UpdateReplaceText();
    resultsView->SetReplaceMode(visible);
}

// The shortcut is read at the time of the call, so a changed key binding shows only after another
// call. A binding of Ctrl+Shift+H gives "Replace All (Ctrl+Shift+H)"; without key bindings or a
// shortcut the plain name stands alone.
void SearchView::UpdateReplaceAllToolTip()
{
    const QString shortcut =
        keyBindings ? keyBindings->GetShortcut(KeyBindingId::replaceAll).toString(QKeySequence::PortableText)
                    : QString();
    replaceAllBtn->setToolTip(shortcut.isEmpty() ? ReplaceAllName
                                                 : QStringLiteral("%1 (%2)").arg(ReplaceAllName, shortcut));
}

void SearchView::SelectNextSearchResult() { resultsView->GetTree()->SelectNextResult(); }

void SearchView::SelectPreviousSearchResult() { resultsView->GetTree()->SelectPreviousResult(); }

void SearchView::Refresh()
{
    // Set before the signal, so that a receiver running directly inside the emit already finds
    // replacing possible. No rows are removed here; the old results stay until ClearSearchResults
    // or Clear is called.
    searched = true;
    emit SearchRequested(searchLE->text(), SplitEntries(includeLE->text()), SplitEntries(excludeLE->text()),
                         matchCaseBtn->IsChecked(), matchWordBtn->IsChecked(), regExBtn->IsChecked());
}

void SearchView::CollapseAll() { resultsView->CollapseAll(); }

void SearchView::Clear()
{
    // If the fields held text, their textChanged connections do the rest: `searched` becomes false
    // and the shared replacement text empty.
    searchLE->clear();
    replaceLE->clear();
    FindInFilesRegex = QRegularExpression();
    // Only the shared filter lists are emptied. The include and exclude fields keep their text,
    // and the next Refresh sends it again.
    FindInFilesIncludeFilters.clear();
    FindInFilesExcludeFilters.clear();
    resultsView->Clear();
    emit SearchCleared();
}

// The row's own state: the view may be hidden with the row switched on.
void SearchView::ToggleReplace() { SetReplaceVisible(replaceLE->isHidden()); }

// Flips the check state and starts no search; Refresh reads the three options when it runs.
void SearchView::ToggleMatchCase() { matchCaseBtn->SetChecked(!matchCaseBtn->IsChecked()); }

void SearchView::ToggleMatchWord() { matchWordBtn->SetChecked(!matchWordBtn->IsChecked()); }

void SearchView::ToggleRegularExpression() { regExBtn->SetChecked(!regExBtn->IsChecked()); }

// isVisible is also false while the view or a parent of it is hidden, so a replace row left open
// in a hidden view does not count.
bool SearchView::CanReplace() const { return searched && replaceLE->isVisible(); }

void SearchView::ReplaceAll()
{
    if (!CanReplace())
        return;
    // All three values go into one arg call, which fills the places in a single pass. Chained
    // calls would also substitute inside a replacement text that contains something like %1.
    const QString text = ReplaceAllQuestion.arg(QString::number(resultsView->ResultCount()),
                                                QString::number(resultsView->FileCount()), replaceLE->text());
    // The standard dialogs are made on first need and then kept. Dialogs given through SetDialogs
    // take precedence, even if the standard ones already exist.
    if (!dialogs && !standardDialogs)
        standardDialogs = std::make_unique<StandardSearchViewDialogs>();
    SearchViewDialogs* ask = dialogs ? dialogs : standardDialogs.get();
    if (ask->AskReplaceAll(this, text))
        resultsView->ReplaceAll();
}

// Exactly one of the two filter buttons is switched on at a time. Hidden filter fields keep their
// text, and Refresh still sends it.
void SearchView::SetFiltersVisible(bool visible)
{
    showFiltersBtn->setVisible(!visible);
    for (QWidget* widget :
         {static_cast<QWidget*>(hideFiltersBtn), static_cast<QWidget*>(includeLabel), static_cast<QWidget*>(includeLE),
          static_cast<QWidget*>(excludeLabel), static_cast<QWidget*>(excludeLE)})
        widget->setVisible(visible);
}

void SearchView::ShowFilters() { SetFiltersVisible(true); }

void SearchView::HideFilters() { SetFiltersVisible(false); }

// Connected to textChanged, so text set by code counts like typed text. The old matches stay
// listed but can't be replaced until the next Refresh, since they belong to another search text.
void SearchView::OnSearchTextChanged() { searched = false; }

// With "foo" in the field the shared text is "foo" while the field is visible and empty otherwise.
// An empty field gives an empty text too, so the two cases look alike to a reader of
// FindInFilesReplaceText.
void SearchView::UpdateReplaceText()
{
    FindInFilesReplaceText = replaceLE->isVisible() ? replaceLE->text() : QString();
}

void SearchView::OnSearchFocusChanged(const QString& fileName, int position)
{
    emit SearchFocusChanged(fileName, position);
}

void SearchView::OnFindAndReplace(const QString& filePath, int position)
{
    // The overlay button and the tree can ask at a time when the search text has changed since the
    // matches were found; such a request is dropped without a message.
    if (CanReplace())
        emit FindAndReplace(filePath, position);
}

void SearchView::OnHideSideBarRequested() { emit HideSideBarRequested(); }

std::unique_ptr<QMenu> SearchView::CreateContextMenu(const QPoint& p)
{
    // The area that answers starts at the view's top left corner and has the label's size: with a
    // label of 60 by 20, the point (59, 19) gets a menu and (60, 19) gets null.
    if (!QRect(QPoint(0, 0), headerLabel->size()).contains(p))
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    QAction* hide = menu->addAction(QStringLiteral("Hide Side Bar"));
    if (keyBindings)
        hide->setShortcut(keyBindings->GetShortcut(KeyBindingId::toggleSideBar));
    // Some platforms leave shortcuts out of context menus unless told otherwise.
    hide->setShortcutVisibleInContextMenu(true);
    connect(hide, &QAction::triggered, this, &SearchView::HideSideBarRequested);
    return menu;
}

// exec returns only once the menu is closed, so the unique_ptr keeps it alive while it is open and
// deletes it afterwards. A null menu shows nothing.
void SearchView::ShowContextMenu(const QPoint& p)
{
    if (const std::unique_ptr<QMenu> menu = CreateContextMenu(p))
        menu->exec(mapToGlobal(p));
}

void SearchView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Undoes what hideEvent did: the children are shown by now, so an open replace row puts its
    // text back into the shared state.
    UpdateReplaceText();
}

void SearchView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The field may still report itself visible while its view is being
    // hidden; hidden, the view has no replacement text.
    FindInFilesReplaceText = QString();
}

#include "moc_SearchView.cpp"
