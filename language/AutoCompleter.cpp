/*
 * Filters a list of candidates by the typed prefix, shows what is left and turns keys into a
 * choice. SetUpPopup must run first, since it creates the list that the other methods use. Opening
 * and refreshing both filter before they size and select, because those steps depend on the rows
 * left. While the popup is open the list has the focus; eventFilter passes its key presses to
 * keyPressEvent, which moves currentRow, accepts, closes or forwards the key.
 */
#include "language/AutoCompleter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QRegularExpression>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include "config/ColorScheme.h"

namespace {

constexpr int MinimumContentWidth = 100;
constexpr int ExtraWidth = 40; // room for the scroll bar
constexpr int MaximumVisibleRows = 12;

const QRegularExpression& WordCharacterBefore()
{
    static const QRegularExpression expression(QStringLiteral("[a-zA-Z0-9_\\.]"));
    return expression;
}

// Matches the paragraph separator too, so the end of a line counts as punctuation.
const QRegularExpression& PunctuationAt()
{
    static const QRegularExpression expression(QStringLiteral("[^a-zA-Z0-9_\\s]"));
    return expression;
}

const QRegularExpression& PlainWord()
{
    static const QRegularExpression expression(QStringLiteral("^[a-zA-Z0-9_]+$"));
    return expression;
}

} // namespace

AutoCompleter::AutoCompleter(QWidget* parent) : QWidget(parent) {}

AutoCompleter::~AutoCompleter() = default;

void AutoCompleter::SetUpPopup()
{
    setWindowFlags(Qt::Popup);

    listView = new QListView;
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    listView->setFrameStyle(0);
    // Every row is one line of the same font: the list then lays out and
    // measures one row instead of thousands on every keystroke.
    listView->setUniformItemSizes(true);
    listView->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The popup takes the size it is given, also below the list's own minimum.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(listView);

    connect(listView, &QAbstractItemView::doubleClicked, this, &AutoCompleter::ApplySelection);

    QPalette palette = listView->palette();
    palette.setBrush(QPalette::Active, QPalette::Base, QBrush(PanelBaseColor));
    listView->setPalette(palette);

    // Called here and not in the constructor, where a virtual call would not reach the subclass.
    // The list must exist by now, since SetModel uses it.
    InitializeModel();
    hide();
}

void AutoCompleter::SetModel(QSortFilterProxyModel* proxy)
{
    model = proxy;
    listView->setModel(proxy);
}

void AutoCompleter::SelectCurrentRow()
{
    // Without a model the list may have no selection model either, and the next call would go
    // through null.
    if (!model)
        return;
    listView->selectionModel()->setCurrentIndex(model->index(currentRow, 0), QItemSelectionModel::ClearAndSelect);
}

int AutoCompleter::RowCount() const { return model ? model->rowCount(QModelIndex()) : 0; }

void AutoCompleter::SelectBestMatch()
{
    currentRow = 0;
    if (!prefix.isEmpty()) {
        const int rows = RowCount();
        for (int row = 0; row < rows; ++row) {
            // Exact case is preferred even when the filter ignores it: prefix "Pol" with rows
            // "polyCube" and "PolySphere" selects row 1.
            if (model->index(row, 0).data(Qt::DisplayRole).toString().startsWith(prefix, Qt::CaseSensitive)) {
                currentRow = row;
                break;
            }
        }
    }
    SelectCurrentRow();
}

void AutoCompleter::SetListFont(const QFont& font) { listView->setFont(font); }

// The cursor is a copy, so moving it here leaves the editor's own cursor alone.
bool AutoCompleter::ExtractPrefix(QTextCursor cursor)
{
    const QTextDocument* document = cursor.document();
    const int position = cursor.position();
    const QString before(document->characterAt(position - 1));
    const QString at(document->characterAt(position));
    // With the cursor between "pol" and "(", both tests match and PreviousWord goes back over
    // "pol"; otherwise StartOfWord is used.
    const bool afterWordBeforePunctuation =
        WordCharacterBefore().match(before).hasMatch() && PunctuationAt().match(at).hasMatch();
    cursor.movePosition(afterWordBeforePunctuation ? QTextCursor::PreviousWord : QTextCursor::StartOfWord,
                        QTextCursor::KeepAnchor);
    prefix = cursor.selectedText();

    // Flags ("-") and variables ("$") are not completed.
    const QChar beforePrefix = document->characterAt(cursor.selectionStart() - 1);
    return !prefix.isEmpty() && PlainWord().match(prefix).hasMatch() && beforePrefix != QLatin1Char('-')
           && beforePrefix != QLatin1Char('$');
}

Qt::CaseSensitivity AutoCompleter::FilterCaseSensitivity() const { return Qt::CaseSensitive; }

// A prefix accepted by the base ExtractPrefix has only letters, digits and underscores, so it goes
// into the pattern without escaping. An empty one gives "^()", which keeps every row.
void AutoCompleter::ApplyFilter()
{
    if (!model)
        return;
    // The case sensitivity is an option of the filter's expression: it must
    // come after the expression, or the expression's default wins.
    model->setFilterRegularExpression(QRegularExpression(QStringLiteral("^(%1)").arg(prefix)));
    model->setFilterCaseSensitivity(FilterCaseSensitivity());
}

void AutoCompleter::PlacePopup(QRect popupRect) { SizePopup(popupRect); }

void AutoCompleter::ResizePopup() { SizePopup(geometry()); }

void AutoCompleter::SizePopup(QRect rect)
{
    const int contentWidth = listView->sizeHintForColumn(0);
    // Content 80 wide gives 100 + 40 = 140; content 250 wide gives 290.
    const int width = (contentWidth <= MinimumContentWidth ? MinimumContentWidth : contentWidth) + ExtraWidth;
    const int rows = qMin(RowCount(), MaximumVisibleRows);
    // Thirty rows 16 high give 12 * 16 = 192; the others are reached by scrolling.
    const int height = rows > 0 ? rows * listView->sizeHintForRow(0) : 0;
    rect.setHeight(height);
    rect.setWidth(width);

    // Cut at the screen's edges, never moved: the popup stays under the word.
    if (const QScreen* screen = QGuiApplication::screenAt(rect.topLeft())) {
        // The full screen area, including any part taken by task bars.
        const QRect available = screen->geometry();
        if (rect.bottom() > available.bottom())
            rect.setBottom(available.bottom());
        if (rect.right() > available.right())
            rect.setRight(available.right());
    }
    setGeometry(rect);
}

void AutoCompleter::ApplySelection()
{
    // Read from the list and not from currentRow, so a double-clicked row is the one accepted.
    const QModelIndex index = listView->selectionModel() ? listView->selectionModel()->currentIndex() : QModelIndex();
    if (!index.isValid())
        return;
    // The popup closes and the focus goes back before the signal, so the receiver edits with the
    // popup out of the way. Prefix "pol" and row "polyCube" emit "polyCube" with length 3.
    hide();
    if (QWidget* editor = parentWidget())
        editor->setFocus(Qt::OtherFocusReason);
    emit Accepted(index.data(Qt::DisplayRole).toString(), prefix.length());
}

void AutoCompleter::RefreshVisiblePopup()
{
    ApplyFilter();
    if (RowCount() > 0) {
        ResizePopup();
        SelectBestMatch();
    } else {
        hide();
    }
}

void AutoCompleter::OpenHiddenPopup(QRect popupRect, bool acceptIfSingle)
{
    ApplyFilter();
    if (RowCount() == 0)
        return;
    PlacePopup(popupRect);
    // Must come before ApplySelection, which accepts the list's current index.
    SelectBestMatch();
    if (acceptIfSingle && RowCount() == 1)
        ApplySelection();
    else
        show();
}

void AutoCompleter::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        hide();
        break;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ApplySelection();
        break;
    case Qt::Key_Up:
        if (currentRow > 0 && RowCount() > 0) {
            --currentRow;
            SelectCurrentRow();
        }
        break;
    case Qt::Key_Down:
        // With no rows the limit is -1, so nothing moves; the last row does not wrap to the first.
        if (currentRow < RowCount() - 1) {
            ++currentRow;
            SelectCurrentRow();
        }
        break;
    // Swallowed, so these keys reach neither the list nor the editor.
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        if (QWidget* editor = parentWidget())
            QCoreApplication::sendEvent(editor, event);
        break;
    }
}

bool AutoCompleter::eventFilter(QObject* watched, QEvent* event)
{
    if (isVisible() && watched == listView && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        // Stops the list from handling the key itself, which could move its selection without
        // currentRow.
        return true;
    }
    return false;
}

// Focus on the list makes key presses pass through eventFilter.
void AutoCompleter::showEvent(QShowEvent* /*event*/) { listView->setFocus(Qt::OtherFocusReason); }

#include "moc_AutoCompleter.cpp"
