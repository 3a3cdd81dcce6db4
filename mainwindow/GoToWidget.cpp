/*
 * Shows one list for files, symbols, lines and open tabs, and reports the choice through signals.
 * Show sets up each opening: tabs are filled in directly, while the other modes go through Update,
 * which reads the first character of the typed text on every edit, puts the matching model behind
 * the shared filter proxy, then sorts, filters and selects. One model holds the files between
 * openings; the other is refilled with symbols or tabs each time. currentRow counts the proxy's
 * filtered rows, not the model's. Keys of the field and the list come together in keyPressEvent
 * through eventFilter.
 */
#include "mainwindow/GoToWidget.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "language/BaseParser.h"
#include "mainwindow/widgets/HtmlDelegate.h"

namespace {
constexpr int PopupWidth = 400;
constexpr int Spacing = 6;
constexpr int MaximumVisibleRows = 12;

// The keys eventFilter takes away from the field and the list. The others reach the focused widget
// as usual, so typing and moving within the text still work.
bool IsPopupKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// One row of the list. It keeps its plain text, what it is filtered,
// sorted and matched on, and makes the HTML it shows only when asked: thousands of files are listed and
// filtered without building markup for rows nobody sees. A file row's text
// is "name folder/path", shown as the name followed by the rest in grey.
class Row : public QStandardItem {
public:
    // A type of its own lets AsRow tell these rows from plain items before it casts.
    static constexpr int RowType = QStandardItem::UserType + 1;

    Row(QString text, const QVariant& target, const QIcon& icon, qsizetype nameLength = -1)
        : plain(std::move(text)), nameLength(nameLength), target(target), icon(icon)
    {}
    static Row* File(const QString& name, const QString& folder, QStringView relative, const QString& path,
                     const QIcon& icon)
    {
        QString text;
        // The 2 is for the space and the slash: "a.py", "proj" and "lib/a.py" make the 18
        // characters of "a.py proj/lib/a.py".
        text.reserve(name.size() + folder.size() + relative.size() + 2);
        text.append(name).append(QLatin1Char(' ')).append(folder).append(QLatin1Char('/')).append(relative);
        return new Row(std::move(text), path, icon, name.size());
    }

    int type() const override { return RowType; }
    QVariant data(int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Names are the user's: shown as written, never as markup.
            if (nameLength < 0)
                return plain.toHtmlEscaped();
            // Both parts go into one arg call, which replaces in a single pass: a file name
            // holding "%2" is not filled in again. The + 1 skips the space after the name.
            return QStringLiteral("%1 <font color=\"#808080\"><small>%2</small></font>")
                .arg(plain.left(nameLength).toHtmlEscaped(), plain.mid(nameLength + 1).toHtmlEscaped());
        case Qt::DecorationRole:
            return icon;
        case Qt::UserRole:
            return target;
        case GoToWidget::PlainTextRole:
            return plain;
        default:
            return QVariant();
        }
    }
    const QString& PlainText() const { return plain; }

private:
    QString plain;
    qsizetype nameLength; // -1: the whole text is the name
    QVariant target;
    QIcon icon;
};

const Row* AsRow(const QStandardItem* item)
{
    return item && item->type() == Row::RowType ? static_cast<const Row*>(item) : nullptr;
}

// The sort asks for thousands of rows per keystroke: straight from the
// items, with no variant in between.
const Row* RowOf(const QModelIndex& index)
{
    if (!index.isValid())
        return nullptr;
    // The cast holds only for an index of the source model. An index of the proxy must go through
    // mapToSource first, as in FirstRowStartingWith; lessThan is already given source indexes.
    return AsRow(static_cast<const QStandardItemModel*>(index.model())->itemFromIndex(index));
}

// Keeps the rows whose text contains the filter text in any case, and sorts
// them by their text. The rows' case-folded texts stand end to end in one
// string, indexed once per change of the rows; a new filter text is looked
// for in that string, match to match, instead of once per row through
// variants and the expression engine.
class RowFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetText(const QString& text)
    {
        const QString newFolded = text.toCaseFolded();
        // Folded texts are compared, so going from "abc" to "ABC" keeps the rows as they are
        // without filtering again.
        if (newFolded == folded)
            return;
        folded = newFolded;
        // Must come before invalidateFilter, which asks filterAcceptsRow at once and would
        // otherwise get the flags of the previous text.
        matched = false;
        invalidateFilter();
    }

    void setSourceModel(QAbstractItemModel* model) override
    {
        // Setting the current model again keeps the index, the connections and the view's
        // selection.
        if (model == sourceModel())
            return;
        // The file and item models take turns here; without this each turn would leave another set
        // of connections behind.
        for (const QMetaObject::Connection& connection : std::as_const(watches))
            disconnect(connection);
        watches.clear();
        // Connected ahead of the proxy's own handlers: the index is dropped
        // before they ask about a changed row.
        if (model) {
            // Each of these signals can change a row's number or text, and both starts and
            // accepted go by row number.
            watches = {
                connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &RowFilter::Forget),
                connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &RowFilter::Forget),
                connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &RowFilter::Forget),
                connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &RowFilter::Forget),
                connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &RowFilter::Forget),
                connect(model, &QAbstractItemModel::dataChanged, this, &RowFilter::Forget),
            };
        }
        // The base class may filter the new model's rows straight away, so the former model's
        // flags must be gone by then.
        Forget();
        QSortFilterProxyModel::setSourceModel(model);
    }

    // The first row whose text starts with text, in that case; -1 without one.
    int FirstRowStartingWith(const QString& text) const
    {
        // Rows are counted after filtering and in the proxy's order, so with sorting on, the first
        // one found is also the lowest in text order.
        const int rows = rowCount();
        for (int row = 0; row < rows; ++row) {
            const Row* item = RowOf(mapToSource(index(row, 0)));
            if (item && item->PlainText().startsWith(text, Qt::CaseSensitive))
                return row;
        }
        return -1;
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // Answered without the index, so opening the full list folds no text. It also keeps an
        // empty text from reaching Match, whose loop relies on a text of at least one character.
        if (folded.isEmpty())
            return true;
        if (parent.isValid())
            return false; // the rows form a flat list
        // Index comes first because it clears matched: a rebuilt index always has its flags worked
        // out anew. Both run on the first question after a change, and the other rows then only
        // look up their flag.
        if (!indexed)
            Index();
        if (!matched)
            Match();
        return row >= 0 && size_t(row) < accepted.size() && accepted[size_t(row)];
    }
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const Row* a = RowOf(left);
        const Row* b = RowOf(right);
        // Texts compare by character code, so capitals come before small letters: "Zoo.py" stands
        // ahead of "alpha.py".
        return a && b ? a->PlainText() < b->PlainText() : QSortFilterProxyModel::lessThan(left, right);
    }

private:
    void Forget()
    {
        indexed = false;
        matched = false;
    }
    // The folded texts, each closed by a character no text holds.
    void Index() const
    {
        corpus.clear();
        starts.clear();
        const auto* items = static_cast<const QStandardItemModel*>(sourceModel());
        const int rows = items ? items->rowCount() : 0;
        // One entry more than there are rows. The rows "Ab" and "c" give a corpus of "ab", NUL,
        // "c", NUL and starts of 0, 3 and 5.
        starts.reserve(size_t(rows) + 1);
        for (int row = 0; row < rows; ++row) {
            starts.push_back(corpus.size());
            // A missing item still adds its closing character and its start, so the later rows
            // keep their numbers.
            if (const Row* item = AsRow(items->item(row)))
                corpus.append(item->PlainText().toCaseFolded());
            // The closing character keeps a match from running out of one row into the next: "bc"
            // is not found across "ab" and "c".
            corpus.append(QChar(0));
        }
        starts.push_back(corpus.size());
        indexed = true;
        matched = false;
    }
    void Match() const
    {
        const size_t rows = starts.empty() ? 0 : starts.size() - 1;
        accepted.assign(rows, 0);
        for (qsizetype at = corpus.indexOf(folded); at >= 0;) {
            // The row is the last one starting at or before the match. With starts 0, 3 and 5 a
            // match at 3 has its upper bound at entry 2, which makes it row 1.
            const size_t row = size_t(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
            accepted[row] = 1;
            // One match is enough for a row, so the search goes on at the next row's start. After
            // the last row that is the closing entry, the corpus's end, where nothing more is
            // found.
            at = corpus.indexOf(folded, starts[row + 1]);
        }
        matched = true;
    }

    QString folded;
    QList<QMetaObject::Connection> watches;
    mutable QString corpus;
    mutable std::vector<qsizetype> starts; // of each row in corpus, then its end
    mutable std::vector<char> accepted;
    mutable bool indexed = false;
    mutable bool matched = false;
};

// The cast holds because the constructor makes proxyModel a RowFilter.
void SetFilterText(QSortFilterProxyModel* proxy, const QString& text) { static_cast<RowFilter*>(proxy)->SetText(text); }

bool HasSuffix(QStringView name, QLatin1String suffix)
{
    // The length test keeps the index of the dot from going below 0. The dot itself is required:
    // "happy" has no suffix "py", while "x.PY" has.
    return name.size() > suffix.size() && name[name.size() - suffix.size() - 1] == QLatin1Char('.')
           && name.endsWith(suffix, Qt::CaseInsensitive);
}
} // namespace

GoToWidget::GoToWidget(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    setFixedWidth(PopupWidth);
    setAutoFillBackground(true);

    melIcon = QIcon(QStringLiteral(":/te2_icons/mel_icon.png"));
    pythonIcon = QIcon(QStringLiteral(":/te2_icons/python_icon.png"));
    textIcon = QIcon(QStringLiteral(":/te2_icons/text_icon.png"));
    melGlobalProcIcon = QIcon(QStringLiteral(":/te2_icons/mel_global_proc.png"));
    melProcIcon = QIcon(QStringLiteral(":/te2_icons/mel_proc.png"));
    pythonFunctionIcon = QIcon(QStringLiteral(":/te2_icons/python_method.png"));
    pythonClassIcon = QIcon(QStringLiteral(":/te2_icons/python_class.png"));
    pythonStaticMethodIcon = QIcon(QStringLiteral(":/te2_icons/python_static_method.png"));
    pythonClassMethodIcon = QIcon(QStringLiteral(":/te2_icons/python_class_method.png"));

    filterEdit = new QLineEdit(this);
    listView = new QListView(this);
    listView->setItemDelegate(new HtmlDelegate(listView));
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    listView->setFrameShape(QFrame::NoFrame);
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line high: the list lays out thousands of files
    // without measuring each HTML row.
    listView->setUniformItemSizes(true);
    helpLabel = new QLabel(tr("Help Text"), this);
    helpLabel->setTextFormat(Qt::PlainText);

    QPalette popupPalette = palette();
    popupPalette.setColor(QPalette::All, QPalette::Window, PanelBaseColor);
    setPalette(popupPalette);
    QPalette listPalette = listView->palette();
    listPalette.setColor(QPalette::Active, QPalette::Base, PanelBaseColor);
    listPalette.setColor(QPalette::Active, QPalette::Highlight, PanelHighlightColor);
    listPalette.setColor(QPalette::Inactive, QPalette::Highlight, PanelHighlightColor);
    listView->setPalette(listPalette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing, Spacing, Spacing, Spacing);
    layout->setSpacing(Spacing);
    layout->addWidget(filterEdit);
    layout->addWidget(listView);
    auto* helpLayout = new QHBoxLayout;
    helpLayout->addWidget(helpLabel);
    layout->addLayout(helpLayout);
    helpLabel->hide();

    fileModel = new QStandardItemModel(this);
    itemModel = new QStandardItemModel(this);
    proxyModel = new RowFilter(this);
    proxyModel->setSourceModel(fileModel);
    listView->setModel(proxyModel);

    // textEdited is sent for the user's typing only, not for setText. Show therefore fills the
    // field without setting off an update, and calls Update itself.
    connect(filterEdit, &QLineEdit::textEdited, this, [this] { Update(); });
    connect(listView, &QAbstractItemView::activated, this, &GoToWidget::ApplySelection);
    connect(listView, &QAbstractItemView::clicked, this, &GoToWidget::ApplySelection);
    // Either widget can have the focus, and each would otherwise handle arrows or Return in its
    // own way.
    filterEdit->installEventFilter(this);
    listView->installEventFilter(this);
}

GoToWidget::~GoToWidget() = default;

void GoToWidget::Show(GoToFilterType type, BaseParser* parser, int blockCount, int cursorPosition, int scrollValue,
                      const QList<EditorTabInfo>& usedEditors, bool backwards)
{
    // The cursor and scroll position are kept for Escape, which hands them back after previews
    // have moved the editor. The line count bounds what GetLineNumber accepts.
    currentRow = -1;
    lineCount = blockCount;
    startPosition = cursorPosition;
    startScrollValue = scrollValue;
    this->parser = parser;

    if (type != GoToFilterUsedEditor) {
        // The mode's sign is put in the field as if typed, so the user can delete or change it and
        // move to another mode without reopening.
        filterEdit->setText(type == GoToFilterSymbol ? QStringLiteral("@")
                            : type == GoToFilterLine ? QStringLiteral(":")
                                                     : QString());
        filterEdit->show();
        // Symbols are read at every opening, even for files, because typing "@" later changes the
        // mode without reading them again. It must come before Update, which filters and shows
        // what it finds in the model.
        RefreshSymbolList();
        Update(true);
        filterEdit->setFocus(Qt::OtherFocusReason);
        raise();
        show();
        return;
    }

    filterEdit->setText(QString());
    // Symbols and tabs share this model. The symbols lost here come back when Show next opens
    // another mode.
    itemModel->clear();
    QList<QStandardItem*> rows;
    for (const EditorTabInfo& tab : usedEditors)
        rows.append(new Row(tab.name, tab.path, LanguageIcon(tab.language)));
    itemModel->invisibleRootItem()->appendRows(rows);
    mode = Mode::Switcher;
    SetSourceModel(itemModel);
    // The rows stand in recently-used order, whatever an earlier filtered
    // use sorted on.
    proxyModel->sort(-1);
    currentRow = 0;
    SelectCurrentRow();
    filterEdit->hide();
    listView->setFocus(Qt::OtherFocusReason);
    listView->show();
    helpLabel->hide();
    // Done before the row is chosen below: a filter left from an earlier use would hide tabs and
    // make the row numbers count only the rest.
    SetFilterText(proxyModel, QString());
    AdjustGeometry();
    if (backwards) {
        if (proxyModel->rowCount() > 0) {
            currentRow = proxyModel->rowCount() - 1;
            SelectCurrentRow();
            OnSelectionChanged();
        }
    } else {
        // Steps from row 0 to row 1, so of tabs A, B and C the switcher opens on B, and backwards
        // on C. A single tab wraps round to itself.
        SelectNextRow();
    }
    raise();
    show();
}

// Only marks the list as outdated. The folders are walked at the next Update that shows files, so
// several changes in a row cost one walk.
void GoToWidget::InvalidateFileList() { fileListDirty = true; }

void GoToWidget::Update(bool firstShow)
{
    const QString text = filterEdit->text();
    if (text.startsWith(QLatin1Char(':'))) {
        listView->hide();
        helpLabel->show();
        if (mode != Mode::Line) {
            mode = Mode::Line;
            currentRow = 0;
            // Without a source the proxy has no rows, and AdjustGeometry leaves no room for a
            // list. The next change of mode puts a model back.
            proxyModel->setSourceModel(nullptr);
            AdjustGeometry();
        }
        const int line = GetLineNumber();
        // An empty entry, one that is no number and one out of range all come back as -1: the
        // range is shown and the editor stays where it is.
        if (line < 1) {
            helpLabel->setText(tr("Type a line between %1 and %2 to navigate to").arg(1).arg(lineCount));
        } else {
            helpLabel->setText(tr("Go to line %1").arg(line));
            // The editor follows while the user types.
            emit SeekLineNumberRequested(line);
        }
        return;
    }

    listView->show();
    helpLabel->hide();
    QString filter;
    if (text.startsWith(QLatin1Char('@'))) {
        if (mode != Mode::Symbols) {
            mode = Mode::Symbols;
            currentRow = 0;
            SetSourceModel(itemModel);
        }
        filter = text.mid(1);
    } else if (!WorkspaceFolders.isEmpty()) {
        // Must come before the mode is tested: RefreshFileList detaches its model and resets the
        // mode, and the test below then attaches the refilled model again.
        if (fileListDirty)
            RefreshFileList();
        if (mode != Mode::Files) {
            mode = Mode::Files;
            currentRow = 0;
            SetSourceModel(fileModel);
        }
        filter = text;
    } else {
        listView->hide();
        helpLabel->show();
        helpLabel->setText(tr("No workspace folders found"));
        // Leaving the former mode makes a later Update attach its model again instead of taking it
        // as already in place.
        mode = Mode::None;
        proxyModel->setSourceModel(nullptr);
        AdjustGeometry();
        return;
    }

    // Column -1 turns sorting off and brings back the model's own order: symbols as the parser
    // lists them, files as the folders were walked.
    if (filter.isEmpty())
        proxyModel->sort(-1);
    else
        proxyModel->sort(0, Qt::AscendingOrder);
    SetFilterText(proxyModel, filter);
    AdjustGeometry();

    if (filter.isEmpty()) {
        if (firstShow) {
            // Nothing chosen yet: Return opens nothing, Down takes the first row.
            currentRow = -1;
            listView->selectionModel()->clear();
        } else {
            // Once the user has emptied the field, the selection stays as it is and only the view
            // returns to the top.
            listView->scrollToTop();
        }
        return;
    }
    // Runs after sorting and filtering, since the row it picks is a number in that final order.
    SelectBestRow();
    listView->scrollTo(listView->currentIndex(), QAbstractItemView::PositionAtCenter);
}

QString GoToWidget::GetFilterText() const
{
    const QString text = filterEdit->text();
    if (text.startsWith(QLatin1Char('@')) || text.startsWith(QLatin1Char(':')))
        return text.mid(1);
    return text;
}

int GoToWidget::GetLineNumber() const
{
    bool ok = false;
    const int line = GetFilterText().toInt(&ok);
    // In a text of 200 lines ":200" gives 200, while ":0", ":201" and ":x" give -1.
    return ok && line >= 1 && line <= lineCount ? line : -1;
}

void GoToWidget::SelectBestRow()
{
    currentRow = 0;
    const QString filter = GetFilterText();
    // The filter finds the text anywhere, so for "map" the row "bitmap.py" sorts ahead of
    // "map.py"; looking for a start picks "map.py". Without such a row the -1 becomes 0, the first
    // row.
    if (!filter.isEmpty())
        currentRow = qMax(0, static_cast<const RowFilter*>(proxyModel)->FirstRowStartingWith(filter));
    SelectCurrentRow();
    OnSelectionChanged();
}

void GoToWidget::SelectNextRow()
{
    const int rows = proxyModel->rowCount();
    if (rows == 0)
        return;
    // Past the last row it wraps to 0. From -1, nothing chosen, it also lands on 0.
    currentRow = currentRow + 1 >= rows ? 0 : currentRow + 1;
    SelectCurrentRow();
    OnSelectionChanged();
}

void GoToWidget::SelectPreviousRow()
{
    const int rows = proxyModel->rowCount();
    if (rows == 0)
        return;
    // Both the first row and -1, nothing chosen, lead to the last row.
    currentRow = currentRow <= 0 ? rows - 1 : currentRow - 1;
    SelectCurrentRow();
    OnSelectionChanged();
}

void GoToWidget::SelectCurrentRow()
{
    // A currentRow of -1, or past the filtered rows, gives an invalid index, and then the
    // selection is cleared, so ApplySelection finds nothing to open.
    const QModelIndex index = proxyModel->index(currentRow, 0);
    if (index.isValid())
        listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        listView->selectionModel()->clear();
}

void GoToWidget::OnSelectionChanged()
{
    // Only symbols are previewed while moving through the list. Files and tabs wait for
    // ApplySelection.
    if (mode != Mode::Symbols)
        return;
    const QModelIndex index = listView->currentIndex();
    if (!index.isValid())
        return;
    bool ok = false;
    const int position = index.data(Qt::UserRole).toInt(&ok);
    if (ok)
        emit SeekPositionRequested(position, true);
}

void GoToWidget::ApplySelection()
{
    // A click can both activate and click a row: the first closes the popup.
    if (!isVisible())
        return;
    const QModelIndex index = listView->currentIndex();
    switch (mode) {
    case Mode::Line: {
        const int line = GetLineNumber();
        if (line > 0)
            emit SeekLineNumberRequested(line);
        break;
    }
    case Mode::Switcher:
        if (index.isValid())
            emit CodeEditorRequested(index.data(Qt::UserRole).toString());
        break;
    case Mode::Files: {
        // With no row chosen the path is empty: no file is asked for, but the popup still closes.
        const QString path = index.isValid() ? index.data(Qt::UserRole).toString() : QString();
        if (!path.isEmpty())
            emit OpenFileRequested(path);
        break;
    }
    case Mode::Symbols:
        if (index.isValid()) {
            bool ok = false;
            const int position = index.data(Qt::UserRole).toInt(&ok);
            if (ok)
                emit SeekPositionRequested(position, true);
        }
        break;
    case Mode::None:
        break;
    }
    // Reached in every mode, also when there was nothing valid to choose.
    close();
}

void GoToWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Moving through symbols or typing a line number has already moved the editor, so the
        // position from Show is sent back before closing.
        emit Cancelled(startPosition, startScrollValue);
        close();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ApplySelection();
        break;
    case Qt::Key_Up:
        SelectPreviousRow();
        break;
    case Qt::Key_Down:
        SelectNextRow();
        break;
    case Qt::Key_Tab:
        // The switcher steps through its tabs with Tab. In the other modes Tab takes the current
        // choice as Return does.
        if (mode == Mode::Switcher)
            SelectNextRow();
        else
            ApplySelection();
        break;
    case Qt::Key_Backtab:
        if (mode == Mode::Switcher)
            SelectPreviousRow();
        else
            ApplySelection();
        break;
    default:
        break;
    }
    // Keys without a meaning here are accepted too, so they do not travel on to the parent widget.
    event->accept();
}

void GoToWidget::keyReleaseEvent(QKeyEvent* event)
{
    // Letting go of Ctrl takes the selected tab, so holding it while pressing Tab moves through
    // the tabs. In the other modes its release changes nothing.
    if (mode == Mode::Switcher && event->key() == Qt::Key_Control)
        ApplySelection();
    event->accept();
}

void GoToWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    AdjustGeometry();
}

bool GoToWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the watched widget; the list would otherwise act on an
    // arrow key as well.
    if (event->type() == QEvent::KeyPress && IsPopupKey(static_cast<QKeyEvent*>(event)->key())) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    // The list has the focus in the switcher, so the release of Ctrl arrives there and is passed
    // on from here.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) {
        keyReleaseEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GoToWidget::AdjustGeometry()
{
    QRect rect = geometry();
    const int rows = proxyModel->rowCount();
    // The width stays the fixed one, so no row is measured for it: that
    // would lay out an HTML document per row.
    // Every row is one line of the list's font: measured once.
    if (rows > 0 && rowHeight == 0)
        rowHeight = listView->sizeHintForRow(0);
    // The margins and the spacing count too, so that every row up to the
    // twelfth shows without a scroll bar.
    int height = 2 * Spacing + qMin(rows, MaximumVisibleRows) * rowHeight;
    // isHidden tells whether the field was hidden on purpose. isVisible would be false for any
    // child until the popup is shown, and Show measures before that. Twenty rows of 18 pixels
    // count as twelve, 12 + 216 = 228, to which the field adds its height and one spacing.
    if (!filterEdit->isHidden())
        height += filterEdit->sizeHint().height() + Spacing;
    rect.setHeight(height);
    // There is no screen when the corner lies outside them all; the height then stays uncut.
    // Otherwise the popup is cut off at the screen's edge rather than moved.
    if (const QScreen* screen = QGuiApplication::screenAt(rect.topLeft())) {
        const QRect area = screen->geometry();
        rect.setBottom(qMin(rect.bottom(), area.bottom()));
        rect.setRight(qMin(rect.right(), area.right()));
    }
    setGeometry(rect);
}

const QIcon& GoToWidget::LanguageIcon(int language) const
{
    if (language == LanguageMel)
        return melIcon;
    if (language == LanguagePython)
        return pythonIcon;
    return textIcon;
}

void GoToWidget::SetSourceModel(QStandardItemModel* model)
{
    if (proxyModel->sourceModel() != model)
        proxyModel->setSourceModel(model);
}

void GoToWidget::RefreshFileList()
{
    // The proxy lets go first: one reset, not one per row.
    if (proxyModel->sourceModel() == fileModel)
        proxyModel->setSourceModel(nullptr);
    fileModel->clear();
    // Makes Update see a change of mode and attach the model again once it is filled.
    if (mode == Mode::Files)
        mode = Mode::None;

    QList<QStandardItem*> rows;
    for (const QString& folder : WorkspaceFolders) {
        const QString root = QDir::cleanPath(QDir(folder).absolutePath());
        const QString dirName = QDir(root).dirName();
        // The length to cut off with its slash: for the root "/work/proj" it is 11, which turns
        // "/work/proj/lib/a.py" into "lib/a.py". A root such as "/" already ends in one.
        const qsizetype prefix = root.endsWith(QLatin1Char('/')) ? root.size() : root.size() + 1;
        // Links are neither listed nor followed, so a link back to a parent folder cannot make the
        // walk endless.
        QDirIterator files(root, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file = files.nextFileInfo();
            const QString name = file.fileName();
            // The setting is read only while listing, so a change of it shows once
            // InvalidateFileList has been called and the files are listed again.
            if (Settings.pythonHideCompiledFiles && HasSuffix(name, QLatin1String("pyc")))
                continue;
            const QIcon* icon = &textIcon;
            if (HasSuffix(name, QLatin1String("mel")))
                icon = &melIcon;
            else if (HasSuffix(name, QLatin1String("py")) || HasSuffix(name, QLatin1String("pyw"))
                     || HasSuffix(name, QLatin1String("pyi")))
                icon = &pythonIcon;
            const QString path = file.filePath();
            rows.append(Row::File(name, dirName, QStringView(path).mid(prefix), path, *icon));
        }
    }
    // The model owns the rows from here on, and its clear deletes them. Adding them together makes
    // one insertion instead of one per file.
    fileModel->invisibleRootItem()->appendRows(rows);
    fileListDirty = false;
}

void GoToWidget::RefreshSymbolList()
{
    itemModel->clear();
    // The next Update then enters the symbol mode anew and starts from row 0.
    if (mode == Mode::Symbols)
        mode = Mode::None;
    // The model is already cleared, so without a parser the list is empty rather than showing the
    // previous file's symbols.
    if (!parser)
        return;
    QList<QStandardItem*> rows;
    for (const OutlineSymbol& symbol : parser->GetSymbols()) {
        const QIcon* icon = nullptr;
        switch (symbol.kind) {
        case SymbolMelGlobalProc:
            icon = &melGlobalProcIcon;
            break;
        case SymbolMelProc:
            icon = &melProcIcon;
            break;
        case SymbolPythonFunction:
            icon = &pythonFunctionIcon;
            break;
        case SymbolPythonStaticMethod:
            icon = &pythonStaticMethodIcon;
            break;
        case SymbolPythonClassMethod:
            icon = &pythonClassMethodIcon;
            break;
        case SymbolPythonClass:
            icon = &pythonClassIcon;
            break;
        default:
            continue; // variables, imports and the main block are not places to go
        }
        // The position goes in as the row's target, which OnSelectionChanged and ApplySelection
        // read back as a number.
        rows.append(new Row(symbol.name, symbol.position, *icon));
    }
    itemModel->invisibleRootItem()->appendRows(rows);
}

#include "moc_GoToWidget.cpp"
