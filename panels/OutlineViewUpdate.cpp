// How the outline follows the parser: a whole rebuild of the tree, or, for
// another parse of the file shown, only the symbols that differ from those
// shown, which leaves the tree as a rebuild would: the same items, order,
// hidden kinds, expansion (by the file's stored keys), scroll, and no current
// item or selection.
#include "panels/OutlineView.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSet>

#include "config/Settings.h"
#include "language/BaseParser.h"
#include "panels/OutlineTreeItem.h"
#include "panels/OutlineTreeWidget.h"

namespace {

// How each symbol kind shows in the tree.
struct KindRow {
    int icon; // index into KindIconFiles
    bool SettingsRecord::*hiddenWhile; // null: never hidden
    bool endsAfterFirstWord; // an import alias selects only its first word
    bool mayHoldChildren;
};
// Indexed by OutlineSymbolKind; row 0 stands for no kind.
const KindRow KindRows[] = {
    {0, nullptr, false, false},
    {0, &SettingsRecord::outlineHideGlobalProcs, false, true}, // MEL global proc
    {1, &SettingsRecord::outlineHideProcs, false, true}, // MEL proc
    {2, &SettingsRecord::outlineHideGlobalVariables, false, false}, // MEL global variable
    {4, &SettingsRecord::outlineHideImports, false, false}, // import
    {4, &SettingsRecord::outlineHideImports, true, false}, // import-as
    {4, &SettingsRecord::outlineHideImports, true, false}, // from-import
    {3, &SettingsRecord::outlineHideMain, false, true}, // __main__ block
    {6, nullptr, false, true}, // function
    {8, nullptr, false, true}, // static method
    {7, nullptr, false, true}, // class method
    {5, nullptr, false, true}, // class
    {9, nullptr, false, false}, // variable
    {10, nullptr, false, false}, // class variable
};
const int FirstMelKind = SymbolMelGlobalProc;
const int LastMelKind = SymbolMelGlobalVariable;
const int FirstPythonKind = SymbolPythonImport;
const int LastPythonKind = SymbolPythonClassVariable;

bool HiddenKind(int kind)
{
    const KindRow& row = KindRows[kind];
    return row.hiddenWhile && Settings.*row.hiddenWhile;
}

// One bit per kind the filters hide now.
int HiddenKinds()
{
    int bits = 0;
    for (int kind = FirstMelKind; kind <= LastPythonKind; ++kind) {
        if (HiddenKind(kind))
            bits |= 1 << kind;
    }
    return bits;
}

int EndPosition(const OutlineSymbol& symbol)
{
    if (!KindRows[symbol.kind].endsAfterFirstWord)
        return symbol.position + static_cast<int>(symbol.name.size());
    const QStringList words = symbol.name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return symbol.position + (words.isEmpty() ? 0 : static_cast<int>(words.first().size()));
}

bool SameSymbol(const OutlineSymbol& shown, const OutlineSymbol& next, int shift)
{
    return shown.position + shift == next.position && shown.kind == next.kind && shown.level == next.level
           && shown.name == next.name;
}

// After such a symbol the items hang as they do whatever came before it.
bool StartsTopLevelParent(const OutlineSymbol& symbol)
{
    return symbol.level <= 0 && KindRows[symbol.kind].mayHoldChildren;
}

// While the items are made in document order: the items that take the
// symbols of each level (entry level - 1 holds those of level).
class Parents {
public:
    QTreeWidgetItem* For(int level) const
    {
        if (level == 0)
            return nullptr;
        if (level - 1 < items.size())
            return items[level - 1];
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            if (items[i])
                return items[i];
        }
        return nullptr;
    }
    void Add(const OutlineSymbol& symbol, QTreeWidgetItem* item)
    {
        if (!KindRows[symbol.kind].mayHoldChildren)
            return;
        const int level = qMax(0, symbol.level);
        while (items.size() <= level)
            items.append(nullptr);
        items[level] = item;
        items.resize(level + 1);
    }

private:
    QList<QTreeWidgetItem*> items{nullptr};
};

// What "outlineState" keeps for an expanded item.
QString ExpansionKey(const QTreeWidgetItem* item)
{
    const QTreeWidgetItem* parent = item->parent();
    return parent ? parent->text(0) + item->text(0) : item->text(0);
}

// Visits index and everything below it, depth first. Indexes made from the
// model row by row cost no search for the item's row.
template <typename Visit>
void VisitFrom(const QAbstractItemModel* model, const QModelIndex& index, const Visit& visit)
{
    if (index.isValid())
        visit(index);
    const int rows = model->rowCount(index);
    for (int row = 0; row < rows; ++row)
        VisitFrom(model, model->index(row, 0, index), visit);
}

} // namespace

void OutlineView::Update()
{
    if (parser && !shownPath.isEmpty() && parser->GetFilePath() == shownPath && KindsOf(parser) == shownKinds
        && HiddenKinds() == shownHiddenKinds) {
        RememberScroll();
        if (UpdateChanged(ShownSymbols()))
            return;
    }
    Rebuild();
}

void OutlineView::Rebuild()
{
    // A rebuild of the same file comes back to where the tree was, and a file
    // switch remembers where it was left.
    RememberScroll();
    ClearTree();
    if (!parser)
        return;
    shownKinds = KindsOf(parser);
    shownHiddenKinds = HiddenKinds();
    shownSymbols = ShownSymbols();
    const bool sorting = tree->isSortingEnabled();
    tree->setSortingEnabled(false);
    const QModelIndexList made = InsertItems(0, static_cast<int>(shownSymbols.size()), 0);
    HideFiltered(made);
    tree->setSortingEnabled(sorting);
    shownPath = parser->GetFilePath();
    const QSet<QString> keys = StoredKeys();
    if (!keys.isEmpty())
        ExpandAsStored({QModelIndex()}, keys);
    FinishUpdate(!keys.isEmpty());
}

void OutlineView::ClearTree()
{
    tree->clear();
    shownPath.clear();
    shownSymbols.clear();
    shownItems.clear();
    shownKinds = 0;
}

int OutlineView::KindsOf(const BaseParser* value)
{
    if (value->IsMel())
        return FirstMelKind;
    return value->IsPython() ? FirstPythonKind : 0;
}

QList<OutlineSymbol> OutlineView::ShownSymbols() const
{
    const int first = KindsOf(parser);
    if (first == 0)
        return {};
    const int last = first == FirstMelKind ? LastMelKind : LastPythonKind;
    const QList<OutlineSymbol> symbols = parser->GetSymbols();
    const auto outside = [&](const OutlineSymbol& symbol) { return symbol.kind < first || symbol.kind > last; };
    if (std::none_of(symbols.begin(), symbols.end(), outside))
        return symbols;
    QList<OutlineSymbol> shown;
    std::copy_if(symbols.begin(), symbols.end(), std::back_inserter(shown),
                 [&](const OutlineSymbol& symbol) { return !outside(symbol); });
    return shown;
}

bool OutlineView::UpdateChanged(const QList<OutlineSymbol>& next)
{
    // The symbols differ in [head, end) of the new list, [head, shownEnd) of
    // those shown; those after it moved by shift.
    const QList<OutlineSymbol> shown = shownSymbols;
    const int shownCount = static_cast<int>(shown.size());
    const int count = static_cast<int>(next.size());
    const int common = qMin(shownCount, count);
    int head = 0;
    while (head < common && SameSymbol(shown[head], next[head], 0))
        ++head;
    const int shift = common > 0 ? next.last().position - shown.last().position : 0;
    int tail = 0;
    while (tail < common - head && SameSymbol(shown[shownCount - 1 - tail], next[count - 1 - tail], shift))
        ++tail;
    int end = count - tail;
    int shownEnd = shownCount - tail;
    bool sameShape = end == shownEnd;
    bool sameNames = sameShape;
    for (int i = head; i < end && sameShape; ++i) {
        sameShape = shown[i].kind == next[i].kind && shown[i].level == next[i].level;
        sameNames = sameNames && shown[i].name == next[i].name;
    }
    // A sorted tree takes a changed name or item where the sort puts it.
    if (tree->isSortingEnabled() && !(sameShape && sameNames))
        return false;

    const QStringList stored = Settings.outlineState.values(shownPath);
    const bool expansionShown = expansionFollowsState && stored == stateShown;
    ClearCurrent();
    // Rows expanded, hidden, put in or taken out one at a time would leave
    // Qt's piecewise layout of the rows, not the one a rebuild makes: the rows
    // are laid out anew once done (and, while the layout waits, each change
    // costs less).
    if (!sameShape || !expansionShown)
        tree->ScheduleLayout();
    expansionsSet = 0;
    QList<QTreeWidgetItem*> changed; // whose expansion key may have changed
    QModelIndexList made;
    bool expansionChanged = false;
    shownSymbols = next;
    if (sameShape) {
        for (int i = head; i < end; ++i) {
            OutlineTreeItem* item = shownItems[i];
            item->SetRange(next[i].position, EndPosition(next[i]));
            if (item->text(0) == next[i].name)
                continue;
            item->setText(0, next[i].name);
            changed << item;
            for (int child = 0; child < item->childCount(); ++child)
                changed << item->child(child);
        }
    } else {
        // Symbols after the change hang where they did once a top-level
        // symbol that holds others has begun again.
        while (end < count && !StartsTopLevelParent(next[end]))
            ++end;
        shownEnd = end - count + shownCount;
        expansionChanged = RemoveItems(head, shownEnd);
        int topLevelRow = tree->topLevelItemCount();
        if (end < count)
            topLevelRow = tree->indexOfTopLevelItem(shownItems[head]);
        made = InsertItems(head, end, topLevelRow);
        HideFiltered(made);
    }
    if (shift != 0) {
        for (int i = end; i < count; ++i) {
            OutlineTreeItem* item = shownItems[i];
            item->SetRange(item->Start() + shift, item->End() + shift);
        }
    }

    const QSet<QString> keys(stored.begin(), stored.end());
    if (!expansionShown) {
        expansionChanged = true;
        ExpandAsStored({QModelIndex()}, keys);
    } else {
        expansionChanged = ExpandAsStored(made, keys) || expansionChanged;
        for (QTreeWidgetItem* item : changed)
            expansionChanged = ExpandAsStored({tree->indexFromItem(item)}, keys, false) || expansionChanged;
    }
    if (!sameShape || expansionsSet > 0)
        tree->ScheduleLayout(); // should something have laid them out meanwhile
    FinishUpdate(expansionChanged);
    return true;
}

bool OutlineView::RemoveItems(int from, int to)
{
    QSet<QTreeWidgetItem*> removed;
    bool expanded = false;
    for (int i = from; i < to; ++i) {
        removed.insert(shownItems[i]);
        expanded = expanded || shownItems[i]->isExpanded();
    }
    // Backwards, so that an item's subtree goes with it, asked before.
    for (int i = to - 1; i >= from; --i) {
        QTreeWidgetItem* item = shownItems[i];
        if (!removed.contains(item->parent()))
            delete item;
    }
    shownItems.erase(shownItems.begin() + from, shownItems.begin() + to);
    return expanded;
}

QModelIndexList OutlineView::InsertItems(int from, int to, int topLevelRow)
{
    Parents parents;
    for (int i = 0; i < from; ++i)
        parents.Add(shownSymbols[i], shownItems[i]);
    std::vector<OutlineTreeItem*> made;
    made.reserve(to - from);
    // The items made are put together first, then the top of each of their
    // subtrees goes into the tree: one change notice per parent.
    QList<QTreeWidgetItem*> topLevel;
    QList<QPair<QTreeWidgetItem*, QList<QTreeWidgetItem*>>> under;
    for (int i = from; i < to; ++i) {
        const OutlineSymbol& symbol = shownSymbols[i];
        auto* item = new OutlineTreeItem(symbol.name, symbol.kind, symbol.position, EndPosition(symbol));
        const QIcon& icon = kindIcons[KindRows[symbol.kind].icon];
        if (!icon.isNull())
            item->setIcon(0, icon);
        QTreeWidgetItem* parentItem = parents.For(qMax(0, symbol.level));
        if (!parentItem)
            topLevel << item;
        else if (!parentItem->treeWidget())
            parentItem->addChild(item);
        else if (!under.isEmpty() && under.last().first == parentItem)
            under.last().second << item;
        else
            under.append(qMakePair(parentItem, QList<QTreeWidgetItem*>{item}));
        parents.Add(symbol, item);
        made.push_back(item);
    }
    shownItems.insert(shownItems.begin() + from, made.begin(), made.end());

    QModelIndexList tops;
    const QAbstractItemModel* model = tree->model();
    for (const auto& [parentItem, children] : under) {
        const int row = parentItem->childCount();
        parentItem->addChildren(children);
        const QModelIndex parentIndex = tree->indexFromItem(parentItem);
        for (int i = 0; i < children.size(); ++i)
            tops << model->index(row + i, 0, parentIndex);
    }
    tree->insertTopLevelItems(topLevelRow, topLevel);
    for (int i = 0; i < topLevel.size(); ++i)
        tops << model->index(topLevelRow + i, 0);
    return tops;
}

void OutlineView::HideFiltered(const QModelIndexList& tops)
{
    const QAbstractItemModel* model = tree->model();
    for (const QModelIndex& top : tops) {
        VisitFrom(model, top, [&](const QModelIndex& index) {
            if (HiddenKind(static_cast<OutlineTreeItem*>(tree->itemFromIndex(index))->Kind()))
                tree->setRowHidden(index.row(), index.parent(), true);
        });
    }
}

bool OutlineView::ExpandAsStored(const QModelIndexList& tops, const QSet<QString>& keys, bool below)
{
    const QAbstractItemModel* model = tree->model();
    bool expanded = false;
    restoring = true;
    const auto expand = [&](const QModelIndex& index) {
        const bool was = tree->isExpanded(index);
        const bool wanted = !keys.isEmpty() && keys.contains(ExpansionKey(tree->itemFromIndex(index)));
        if (wanted != was) {
            tree->setExpanded(index, wanted);
            ++expansionsSet;
        }
        expanded = expanded || was || wanted;
    };
    for (const QModelIndex& top : tops) {
        if (below)
            VisitFrom(model, top, expand);
        else if (top.isValid())
            expand(top);
    }
    restoring = false;
    return expanded;
}

void OutlineView::FinishUpdate(bool expansionChanged)
{
    // Stored as the tree's expansion once something shows expanded, as each
    // expansion by hand stores it.
    if (expansionChanged) {
        const QStringList expanded = ExpandedKeys();
        if (!expanded.isEmpty())
            StoreExpanded(shownPath, expanded);
    }
    stateShown = Settings.outlineState.values(shownPath);
    expansionFollowsState = true;
    QScrollBar* bar = tree->verticalScrollBar();
    if (scrollValues.contains(shownPath)) {
        bar->setMaximum(scrollMaximums.value(shownPath, 0));
        bar->setValue(scrollValues.value(shownPath));
    } else {
        bar->setValue(0);
    }
}

void OutlineView::ClearCurrent()
{
    // As the tree's clear does it: a selection that goes tells its current
    // item once more.
    tree->selectionModel()->clear();
}

QSet<QString> OutlineView::StoredKeys() const
{
    const QList<QString> values = Settings.outlineState.values(shownPath);
    return QSet<QString>(values.begin(), values.end());
}

QStringList OutlineView::ExpandedKeys() const
{
    QStringList keys;
    VisitFrom(tree->model(), QModelIndex(), [&](const QModelIndex& index) {
        if (tree->isExpanded(index))
            keys << ExpansionKey(tree->itemFromIndex(index));
    });
    return keys;
}

void OutlineView::StoreExpanded(const QString& path, const QStringList& keys)
{
    Settings.outlineState.remove(path);
    for (const QString& key : keys)
        Settings.outlineState.insert(path, key);
}
