#pragma once
// The OUTLINE section of the Explorer: a tree of the symbols the current
// editor's parser found (procedures and global variables of MEL; imports, the
// __main__ block, functions, methods, classes and variables of Python).
// Clicking a symbol asks the window to select its name in the editor. Per
// file it remembers which items were expanded ("outlineState", kept in the
// settings) and where the tree was scrolled (for as long as the view lives),
// and it hides the symbol kinds chosen in its filter menu.

#include <memory>

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

#include "panels/SubView.h"

class BaseParser;
class FlatButton;
class OutlineTreeWidget;
class QMenu;
class QTreeWidgetItem;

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
    // Rebuilds the tree from the parser, restoring the file's expanded items
    // and scroll.
    void Update();
    void AddMelItems();
    void AddPythonItems();
    void AddItems(int firstKind, int lastKind);
    QTreeWidgetItem* AddItem(const QString& name, int start, int end, const QIcon& icon, QTreeWidgetItem* parentItem,
                             bool hidden);
    void RestoreExpandedState(const QString& path);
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
};
