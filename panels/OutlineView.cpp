/*
 * Wires the outline's buttons, filter menu and tree to its slots and remembers expansion and
 * scroll per file path. A new parser or a changed filter ends in Update, which patches or rebuilds
 * the tree; clicks leave through OnSelectionChanged as a start and an end position. Three flags
 * keep the tree's own changes apart from the user's: restoring mutes SaveExpanded,
 * suppressSelectionSignal mutes SelectionChanged, and expansionFollowsState tells Update whether
 * the expansion shown still matches the stored keys.
 */
#include "panels/OutlineView.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "language/BaseParser.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/OutlineTreeItem.h"
#include "panels/OutlineTreeWidget.h"
#include "panels/SideBarColors.h"

namespace {

// The eleven icons, in the order the kind table indexes them.
const char* const KindIconFiles[] = {
    ":/te2_icons/mel_global_proc.png",       ":/te2_icons/mel_proc.png",
    ":/te2_icons/mel_global_var.png",        ":/te2_icons/python_main.png",
    ":/te2_icons/python_import.png",         ":/te2_icons/python_class.png",
    ":/te2_icons/python_method.png",         ":/te2_icons/python_class_method.png",
    ":/te2_icons/python_static_method.png",  ":/te2_icons/python_variable.png",
    ":/te2_icons/python_class_variable.png",
};

// The filter menu: its entries, the slots they run and the flags they show.
struct FilterRow {
    const char* text; // null: a separator
    void (OutlineView::*toggle)();
    bool SettingsRecord::*flag;
};
// A row's slot must flip the same flag the row points to, because the menu takes its check mark
// from the flag.
const FilterRow FilterRows[] = {
    {"Hide Imports", &OutlineView::ToggleImportVisibility, &SettingsRecord::outlineHideImports},
    {"Hide __main__", &OutlineView::ToggleMainVisibility, &SettingsRecord::outlineHideMain},
    {nullptr, nullptr, nullptr},
    {"Hide Global Variables (MEL)", &OutlineView::ToggleGlobalVariableVisibility,
     &SettingsRecord::outlineHideGlobalVariables},
    {"Hide Global Procs (MEL)", &OutlineView::ToggleGlobalProcVisibility, &SettingsRecord::outlineHideGlobalProcs},
    {"Hide Procs (MEL)", &OutlineView::ToggleProcVisibility, &SettingsRecord::outlineHideProcs},
};

FlatButton* HeaderButton(const char* image, const char* toolTip, const char* objectName)
{
    auto* button = new FlatButton;
    button->setObjectName(QLatin1String(objectName));
    SetScaledFixedSize(button, SubView::HeaderButtonSize());
    button->SetImage(QImage(QLatin1String(image)), 6);
    button->setToolTip(QLatin1String(toolTip));
    return button;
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
    // KindIconCount must not exceed the length of KindIconFiles, since the loop reads that many
    // entries.
    for (int i = 0; i < KindIconCount; ++i)
        kindIcons[i] = QIcon(QLatin1String(KindIconFiles[i]));
    tree->setObjectName(QStringLiteral("tree"));
    // Puts column and direction on the header now; the setSortingEnabled call in ToggleSort sorts
    // by them later.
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
    // A click on the row already selected changes no selection, so only this connection lets it
    // select the symbol in the editor again.
    connect(tree, SIGNAL(itemClicked(QTreeWidgetItem*, int)), this, SLOT(OnSelectionChanged()));
    connect(tree, SIGNAL(itemExpanded(QTreeWidgetItem*)), this, SLOT(SaveExpanded()));
    connect(tree, SIGNAL(itemCollapsed(QTreeWidgetItem*)), this, SLOT(SaveExpanded()));
    connect(tree, SIGNAL(FocusOutClearSelection()), this, SLOT(OnFocusOutClearSelection()));
    // An expansion by hand may leave an item of the same key as an expanded
    // one collapsed, which a rebuild would expand.
    for (auto signal : {&QTreeWidget::itemExpanded, &QTreeWidget::itemCollapsed}) {
        connect(tree, signal, this, [this] {
            if (!restoring)
                expansionFollowsState = false;
        });
    }

    SetSideBarColors(tree);
    SetExpanded(Settings.outlineExpanded);
}

OutlineView::~OutlineView() = default;

void OutlineView::SetParser(BaseParser* value)
{
    // Update compares file path and language, not the pointer, so another parser for the file
    // shown can still be patched in. Null empties the tree.
    parser = value;
    Update();
}

void OutlineView::PurgeExpandedStates(const QStringList& openFilePaths)
{
    // uniqueKeys returns a separate list, so entries can be removed while it is walked.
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
    // ClearTree also empties shownPath, so the next RememberScroll does not put this file's scroll
    // back.
    if (clearTree)
        ClearTree();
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
        // setChecked sends toggled, not triggered, so setting the mark runs no slot.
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
        emit SelectionChanged(item->data(0, OutlineTreeItem::StartRole).toInt(),
                              item->data(0, OutlineTreeItem::EndRole).toInt());
}

void OutlineView::ToggleSort()
{
    // Stored first, because a rebuild below restores the expansion from the settings.
    SaveExpanded();
    const bool sorting = !sortButton->IsChecked();
    sortButton->SetChecked(sorting);
    tree->setSortingEnabled(sorting);
    // The expansion is stored in the tree's order, which the sort changed.
    expansionFollowsState = false;
    // Turning sorting off leaves the rows where the sort put them; only a rebuild brings back
    // document order.
    if (!sorting && tree->topLevelItemCount() > 0)
        Rebuild();
}

void OutlineView::ShowFiltersMenu()
{
    const QPoint position = QCursor::pos();
    // The temporary owner lives until exec returns, then deletes the menu.
    CreateFiltersMenu()->exec(position);
}

// The flipped flag changes the bits of HiddenKinds, so Update rebuilds rather than patches. The
// four toggles below work the same way.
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
    expansionFollowsState = false;
    // With nothing expanded the list of keys is empty, so this drops the file's stored expansion
    // and a later rebuild starts collapsed.
    SaveExpanded();
}

void OutlineView::SaveExpanded()
{
    // The tree's own expansions while it is brought up to date are stored once,
    // at the end.
    if (!parser || restoring)
        return;
    const QString path = parser->GetFilePath();
    const QScrollBar* bar = tree->verticalScrollBar();
    scrollValues.insert(path, bar->value());
    scrollMaximums.insert(path, bar->maximum());
    // A key is the parent's text followed by the item's own: an expanded run inside Foo is stored
    // as Foorun. Items that share both names share the key.
    StoreExpanded(path, ExpandedKeys());
    // The keys of the expanded items, stored again, still tell which items
    // show expanded.
    if (path == shownPath)
        stateShown = Settings.outlineState.values(path);
}

void OutlineView::ShowAllTypes()
{
    for (const FilterRow& row : FilterRows) {
        // Separator rows have a null flag, which must not be dereferenced.
        if (row.flag)
            Settings.*row.flag = false;
    }
    Update();
}

void OutlineView::OnFocusOutClearSelection()
{
    // clearSelection keeps the current item, so the signal it sends would otherwise make
    // OnSelectionChanged report that item to the editor.
    suppressSelectionSignal = true;
    tree->selectionModel()->clearSelection();
    suppressSelectionSignal = false;
}

// Goes by shownPath, not the parser's path: after SetParser the parser already belongs to the next
// file while the tree still shows the previous one.
void OutlineView::RememberScroll()
{
    if (shownPath.isEmpty())
        return;
    const QScrollBar* bar = tree->verticalScrollBar();
    scrollValues.insert(shownPath, bar->value());
    // The maximum is kept too because setValue clamps: restoring 300 on a bar whose maximum is
    // still 0 would give 0.
    scrollMaximums.insert(shownPath, bar->maximum());
}

#include "moc_OutlineView.cpp"
