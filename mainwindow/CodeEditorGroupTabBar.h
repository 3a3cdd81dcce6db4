#pragma once
// The tab strip of an editor group: the common strip plus the tab menu (close,
// rename, copy path, reveal), a double click on the empty area for a new
// buffer, the mouse wheel to change tabs, and each tab's CodeEditorKind kept
// as its data. Everything the user asks for is emitted with the tab's index;
// the group adds its own identity.

#include <memory>

#include <QPoint>

#include "mainwindow/widgets/CustomTabBar.h"

class KeyBindings;
class QMenu;
class QMouseEvent;
class QWheelEvent;

class CodeEditorGroupTabBar : public CustomTabBar {
    Q_OBJECT

public:
    // The bindings are the window's; they give the menu its shortcuts.
    explicit CodeEditorGroupTabBar(KeyBindings* keyBindings, QWidget* parent = nullptr);
    ~CodeEditorGroupTabBar() override;

    void SetTabKind(int index, int kind);

    // The menu of tab `index`, parentless; every action carries the index.
    // ShowContextMenu runs it modally.
    std::unique_ptr<QMenu> CreateTabMenu(int index);

signals:
    void CopyPathRequested(int index);
    void ShowInFolderRequested(int index);
    void ShowInSideBarRequested(int index);
    void RenameRequested(int index);
    void EmptyZoneContextMenuSelected(QPoint p);

public slots:
    void RequestCloseTab();
    void RequestCloseOtherTabs();
    void RequestCloseTabsToRight();
    void RequestRename();
    void RequestCopyPath();
    void RequestShowInFolder();
    void RequestShowInSideBar();
    void ShowContextMenu(QPoint p);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The index carried by the menu action that sent the current signal;
    // false when no action sent it.
    bool SenderIndex(int& index) const;

    KeyBindings* keyBindings;
};
