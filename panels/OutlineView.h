#pragma once
// The OUTLINE section of the Explorer: a tree of the symbols the current
// editor's parser found (procedures and global variables of MEL; imports, the
// __main__ block, functions, methods, classes and variables of Python).
// Clicking a symbol asks the window to select its name in the editor. Per
// file it remembers which items were expanded ("outlineState", kept in the
// settings) and where the tree was scrolled (for as long as the view lives),
// and it hides the symbol kinds chosen in its filter menu. Each parse of the
// file shown while it is edited changes only the items of the symbols that
// differ, so that a key costs the tree what it changed, not the file's size.

#include <memory>
#include <vector>

#include <QHash>
#include <QIcon>
#include <QList>
#include <QModelIndexList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "language/OutlineSymbol.h"
#include "panels/SubView.h"

class BaseParser;
class FlatButton;
class OutlineTreeItem;
class OutlineTreeWidget;
class QMenu;

class OutlineView : public SubView {
    Q_OBJECT

public:
    OutlineView(KeyBindings* keyBindings, QWidget* parent);
    ~OutlineView() override;

    // The parser is not owned; null shows nothing.
    void SetParser(BaseParser* parser);
    // Forgets files that are no longer open, matched exactly.
    void PurgeExpandedStates(const QStringList& openFilePaths);
    void RemoveExpandedState(const QString& filePath, bool clearTree);
    void UpdateExpandedState() override;

    // The filter menu, parentless; ShowFiltersMenu runs it at the cursor.
    std::unique_ptr<QMenu> CreateFiltersMenu();

signals:
    void SelectionChanged(int startPos, int endPos);

public slots:
    void OnSelectionChanged();
    void ToggleSort();
    void ShowFiltersMenu();
    void ToggleImportVisibility();
    void ToggleMainVisibility();
    void ToggleGlobalProcVisibility();
    void ToggleGlobalVariableVisibility();
    void ToggleProcVisibility();
    void CollapseAll();
    void SaveExpanded();
    void ShowAllTypes();
    void OnFocusOutClearSelection();

private:
    // Brings the tree to the parser's symbols. Another parse of the file shown,
    // under the same filters, changes only the items of the symbols that
    // differ; anything else rebuilds the tree.
    void Update();
    // Rebuilds the tree from the parser, restoring the file's expanded items
    // and scroll.
    void Rebuild();
    void ClearTree();
    // The first symbol kind the parser's language shows, 0 for none.
    static int KindsOf(const BaseParser* value);
    // The parser's symbols of the kinds its language shows, in order.
    QList<OutlineSymbol> ShownSymbols() const;
    // Replaces the items of the symbols that differ from those shown; false,
    // with nothing changed, where only a rebuild gives the tree's order.
    bool UpdateChanged(const QList<OutlineSymbol>& next);
    // Deletes the items of shown symbols [from, to); whether one was expanded.
    bool RemoveItems(int from, int to);
    // Makes the items of shownSymbols [from, to), each under the item its
    // level gives it, the top-level ones at topLevelRow; the indexes of the
    // items put into the tree (the others are below them).
    QModelIndexList InsertItems(int from, int to, int topLevelRow);
    void HideFiltered(const QModelIndexList& tops);
    // Expands the items at tops (and below them) whose key the file stores,
    // collapses the others; whether any of them was or is expanded.
    bool ExpandAsStored(const QModelIndexList& tops, const QSet<QString>& keys, bool below = true);
    // Stores the expansion when it changed, and restores the scroll.
    void FinishUpdate(bool expansionChanged);
    void ClearCurrent();
    QSet<QString> StoredKeys() const;
    // The keys of the expanded items, depth first.
    QStringList ExpandedKeys() const;
    static void StoreExpanded(const QString& path, const QStringList& keys);
    // The shown file's scroll goes into the scroll memory.
    void RememberScroll();

    static const int KindIconCount = 11;

    BaseParser* parser = nullptr;
    OutlineTreeWidget* tree;
    QHash<QString, int> scrollValues;
    QHash<QString, int> scrollMaximums;
    FlatButton* sortButton;
    FlatButton* collapseAllButton;
    FlatButton* filtersButton;
    QIcon kindIcons[KindIconCount];
    bool suppressSelectionSignal = false;
    // The file the tree was last built for; empty while it shows nothing.
    QString shownPath;
    // What the tree shows: the symbols and their items, in document order,
    // under the kinds and filters they were shown with.
    QList<OutlineSymbol> shownSymbols;
    std::vector<OutlineTreeItem*> shownItems;
    int shownKinds = 0;
    int shownHiddenKinds = 0;
    // True while the tree shows expanded exactly the items whose keys the
    // file stored as stateShown: no expansion by hand since.
    bool expansionFollowsState = false;
    QStringList stateShown;
    // The tree's own expansions while it is brought up to date, and how many.
    bool restoring = false;
    int expansionsSet = 0;
};
