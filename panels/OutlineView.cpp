#include "panels/OutlineView.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "language/BaseParser.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/OutlineTreeWidget.h"
#include "panels/SideBarColors.h"

namespace {

const int StartRole = Qt::UserRole;
const int EndRole = Qt::UserRole + 1;

// The eleven icons, in the order the kind table indexes them.
const char* const KindIconFiles[] = {
    ":/te2_icons/mel_global_proc.png",       ":/te2_icons/mel_proc.png",
    ":/te2_icons/mel_global_var.png",        ":/te2_icons/python_main.png",
    ":/te2_icons/python_import.png",         ":/te2_icons/python_class.png",
    ":/te2_icons/python_method.png",         ":/te2_icons/python_class_method.png",
    ":/te2_icons/python_static_method.png",  ":/te2_icons/python_variable.png",
    ":/te2_icons/python_class_variable.png",
};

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

// The filter menu: its entries, the slots they run and the flags they show.
struct FilterRow {
    const char* text; // null: a separator
    void (OutlineView::*toggle)();
    bool SettingsRecord::*flag;
};
const FilterRow FilterRows[] = {
    {"Hide Imports", &OutlineView::ToggleImportVisibility, &SettingsRecord::outlineHideImports},
    {"Hide __main__", &OutlineView::ToggleMainVisibility, &SettingsRecord::outlineHideMain},
    {nullptr, nullptr, nullptr},
    {"Hide Global Variables (MEL)", &OutlineView::ToggleGlobalVariableVisibility,
     &SettingsRecord::outlineHideGlobalVariables},
    {"Hide Global Procs (MEL)", &OutlineView::ToggleGlobalProcVisibility, &SettingsRecord::outlineHideGlobalProcs},
    {"Hide Procs (MEL)", &OutlineView::ToggleProcVisibility, &SettingsRecord::outlineHideProcs},
};

int EndPosition(const OutlineSymbol& symbol, const KindRow& row)
{
    if (!row.endsAfterFirstWord)
        return symbol.position + static_cast<int>(symbol.name.size());
    const QStringList words = symbol.name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return symbol.position + (words.isEmpty() ? 0 : static_cast<int>(words.first().size()));
}

FlatButton* HeaderButton(const char* image, const char* toolTip, const char* objectName)
{
    auto* button = new FlatButton;
    button->setObjectName(QLatin1String(objectName));
    SetScaledFixedSize(button, SubView::HeaderButtonSize());
    button->SetImage(QImage(QLatin1String(image)), 6);
    button->setToolTip(QLatin1String(toolTip));
    return button;
}

// Below parent, depth first: the expanded children, each keyed by its
// parent's text and its own.
void CollectExpanded(const QTreeWidgetItem* parent, QStringList& keys)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem* child = parent->child(i);
        if (child->isExpanded())
            keys << parent->text(0) + child->text(0);
        CollectExpanded(child, keys);
    }
}

void ExpandSaved(QTreeWidgetItem* parent, const QSet<QString>& keys)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (keys.contains(parent->text(0) + child->text(0)))
            child->setExpanded(true);
        ExpandSaved(child, keys);
    }
}

} // namespace

OutlineView::OutlineView(KeyBindings* keyBindings, QWidget* parent)
    : SubView(keyBindings, parent),
      tree(new OutlineTreeWidget),
      sortButton(HeaderButton(":/te2_icons/sort-by-alphabet.png", "Sort by Name", "sortButton")),
      collapseAllButton(HeaderButton(":/te2_icons/collapse.png", "Collapse All", "collapseAllButton")),
      filtersButton(HeaderButton(":/te2_icons/list_code_editors.png", "Filters", "filtersButton"))
{
    SetTitle(QStringLiteral("OUTLINE"), true);
    for (int i = 0; i < KindIconCount; ++i)
        kindIcons[i] = QIcon(QLatin1String(KindIconFiles[i]));
    tree->setObjectName(QStringLiteral("tree"));
    tree->sortItems(0, Qt::AscendingOrder); // sorting itself starts off
    for (FlatButton* button : {sortButton, collapseAllButton, filtersButton}) {
        AddHeaderButton(button);
        HeaderLayout()->addWidget(button);
    }
    ContentLayout()->addWidget(tree);

    connect(sortButton, SIGNAL(clicked()), this, SLOT(ToggleSort()));
    connect(collapseAllButton, SIGNAL(clicked()), this, SLOT(CollapseAll()));
    connect(filtersButton, SIGNAL(clicked()), this, SLOT(ShowFiltersMenu()));
    connect(tree, SIGNAL(itemSelectionChanged()), this, SLOT(OnSelectionChanged()));
    connect(tree, SIGNAL(itemClicked(QTreeWidgetItem*, int)), this, SLOT(OnSelectionChanged()));
    connect(tree, SIGNAL(itemExpanded(QTreeWidgetItem*)), this, SLOT(SaveExpanded()));
    connect(tree, SIGNAL(itemCollapsed(QTreeWidgetItem*)), this, SLOT(SaveExpanded()));
    connect(tree, SIGNAL(FocusOutClearSelection()), this, SLOT(OnFocusOutClearSelection()));

    SetSideBarColors(tree);
    SetExpanded(Settings.outlineExpanded);
}

OutlineView::~OutlineView() = default;

void OutlineView::SetParser(BaseParser* value)
{
    parser = value;
    Update();
}

void OutlineView::PurgeExpandedStates(const QStringList& openFilePaths)
{
    const QStringList paths = Settings.outlineState.uniqueKeys();
    for (const QString& path : paths) {
        if (openFilePaths.contains(path))
            continue;
        Settings.outlineState.remove(path);
        scrollValues.remove(path);
        scrollMaximums.remove(path);
    }
}

void OutlineView::RemoveExpandedState(const QString& filePath, bool clearTree)
{
    if (clearTree) {
        tree->clear();
        shownPath.clear();
    }
    Settings.outlineState.remove(filePath);
    scrollValues.remove(filePath);
    scrollMaximums.remove(filePath);
}

void OutlineView::UpdateExpandedState()
{
    SubView::UpdateExpandedState();
    tree->setVisible(IsExpanded());
    Settings.outlineExpanded = IsExpanded();
}

std::unique_ptr<QMenu> OutlineView::CreateFiltersMenu()
{
    auto menu = std::make_unique<QMenu>();
    for (const FilterRow& row : FilterRows) {
        if (!row.text) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QLatin1String(row.text), this, row.toggle);
        action->setCheckable(true);
        action->setChecked(Settings.*row.flag);
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Show All"), this, &OutlineView::ShowAllTypes);
    return menu;
}

void OutlineView::OnSelectionChanged()
{
    if (suppressSelectionSignal)
        return;
    if (const QTreeWidgetItem* item = tree->currentItem())
        emit SelectionChanged(item->data(0, StartRole).toInt(), item->data(0, EndRole).toInt());
}

void OutlineView::ToggleSort()
{
    SaveExpanded();
    const bool sorting = !sortButton->IsChecked();
    sortButton->SetChecked(sorting);
    tree->setSortingEnabled(sorting);
    if (!sorting && tree->topLevelItemCount() > 0)
        Update();
}

void OutlineView::ShowFiltersMenu()
{
    const QPoint position = QCursor::pos();
    CreateFiltersMenu()->exec(position);
}

void OutlineView::ToggleImportVisibility()
{
    Settings.outlineHideImports = !Settings.outlineHideImports;
    Update();
}

void OutlineView::ToggleMainVisibility()
{
    Settings.outlineHideMain = !Settings.outlineHideMain;
    Update();
}

void OutlineView::ToggleGlobalProcVisibility()
{
    Settings.outlineHideGlobalProcs = !Settings.outlineHideGlobalProcs;
    Update();
}

void OutlineView::ToggleGlobalVariableVisibility()
{
    Settings.outlineHideGlobalVariables = !Settings.outlineHideGlobalVariables;
    Update();
}

void OutlineView::ToggleProcVisibility()
{
    Settings.outlineHideProcs = !Settings.outlineHideProcs;
    Update();
}

void OutlineView::CollapseAll()
{
    tree->collapseAll();
    SaveExpanded();
}

void OutlineView::SaveExpanded()
{
    if (!parser)
        return;
    const QString path = parser->GetFilePath();
    const QScrollBar* bar = tree->verticalScrollBar();
    scrollValues.insert(path, bar->value());
    scrollMaximums.insert(path, bar->maximum());
    Settings.outlineState.remove(path);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        QStringList keys;
        if (item->isExpanded())
            keys << item->text(0);
        CollectExpanded(item, keys);
        for (const QString& key : keys)
            Settings.outlineState.insert(path, key);
    }
}

void OutlineView::ShowAllTypes()
{
    for (const FilterRow& row : FilterRows) {
        if (row.flag)
            Settings.*row.flag = false;
    }
    Update();
}

void OutlineView::OnFocusOutClearSelection()
{
    suppressSelectionSignal = true;
    tree->selectionModel()->clearSelection();
    suppressSelectionSignal = false;
}

void OutlineView::Update()
{
    // A rebuild of the same file (every reparse while typing) comes back to
    // where the tree was, and a file switch remembers where it was left.
    RememberScroll();
    tree->clear();
    shownPath.clear();
    if (!parser)
        return;
    if (parser->IsMel())
        AddMelItems();
    else if (parser->IsPython())
        AddPythonItems();
    shownPath = parser->GetFilePath();
    RestoreExpandedState(shownPath);
}

void OutlineView::AddMelItems() { AddItems(FirstMelKind, LastMelKind); }

void OutlineView::AddPythonItems() { AddItems(FirstPythonKind, LastPythonKind); }

void OutlineView::AddItems(int firstKind, int lastKind)
{
    const bool sorting = tree->isSortingEnabled();
    tree->setSortingEnabled(false);
    // parents[level]: the item that holds the symbols one level deeper.
    QList<QTreeWidgetItem*> parents{nullptr};
    for (const OutlineSymbol& symbol : parser->GetSymbols()) {
        if (symbol.kind < firstKind || symbol.kind > lastKind)
            continue;
        const KindRow& row = KindRows[symbol.kind];
        const int level = qMax(0, symbol.level);
        QTreeWidgetItem* parentItem = nullptr;
        if (level > 0) {
            if (level - 1 < parents.size()) {
                parentItem = parents[level - 1];
            } else {
                for (int i = static_cast<int>(parents.size()) - 1; i >= 0 && !parentItem; --i)
                    parentItem = parents[i];
            }
        }
        const bool hidden = row.hiddenWhile && Settings.*row.hiddenWhile;
        QTreeWidgetItem* item =
            AddItem(symbol.name, symbol.position, EndPosition(symbol, row), kindIcons[row.icon], parentItem, hidden);
        if (row.mayHoldChildren) {
            while (parents.size() <= level)
                parents.append(nullptr);
            parents[level] = item;
            parents.resize(level + 1);
        }
    }
    tree->setSortingEnabled(sorting);
}

QTreeWidgetItem* OutlineView::AddItem(const QString& name, int start, int end, const QIcon& icon,
                                      QTreeWidgetItem* parentItem, bool hidden)
{
    auto* item = new QTreeWidgetItem(QStringList{name});
    item->setData(0, StartRole, start);
    item->setData(0, EndRole, end);
    if (!icon.isNull())
        item->setIcon(0, icon);
    if (parentItem)
        parentItem->addChild(item);
    else
        tree->addTopLevelItem(item);
    item->setHidden(hidden);
    return item;
}

void OutlineView::RestoreExpandedState(const QString& path)
{
    // Read everything first: each expansion below saves the state again,
    // scroll included.
    const QList<QString> values = Settings.outlineState.values(path);
    const QSet<QString> keys(values.begin(), values.end());
    const bool hasScroll = scrollValues.contains(path);
    const int scrollValue = scrollValues.value(path);
    const int scrollMaximum = scrollMaximums.value(path, 0);
    if (!keys.isEmpty()) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            if (keys.contains(item->text(0)))
                item->setExpanded(true);
            ExpandSaved(item, keys);
        }
    }
    QScrollBar* bar = tree->verticalScrollBar();
    if (hasScroll) {
        bar->setMaximum(scrollMaximum);
        bar->setValue(scrollValue);
    } else {
        bar->setValue(0);
    }
}

void OutlineView::RememberScroll()
{
    if (shownPath.isEmpty())
        return;
    const QScrollBar* bar = tree->verticalScrollBar();
    scrollValues.insert(shownPath, bar->value());
    scrollMaximums.insert(shownPath, bar->maximum());
}

#include "moc_OutlineView.cpp"
