/*
 * Builds the tab menu from a table and turns clicks and wheel turns on the strip into signals or a
 * change of tab. A right click on a tab makes a fresh menu whose actions hold that tab's index;
 * the chosen action triggers its slot, which reads the index back from the sending action and
 * emits the matching request. The slots therefore depend on being called by such an action, and
 * otherwise emit nothing.
 */
#include "mainwindow/CodeEditorGroupTabBar.h"

#include <cmath>

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "editor/CodeEditorKind.h"

namespace {

// One entry of the tab menu, in menu order.
struct TabMenuEntry {
    // Only marked for translation in the table; tr looks it up when a menu is built, so the
    // context given there must stay the class name.
    const char* text;
    KeyBindingId binding; // None: no shortcut shown
    void (CodeEditorGroupTabBar::*slot)();
    bool separatorBefore;
    // Leaves the entry out for a tab whose kind is not KindFile.
    bool filesOnly;
};

const TabMenuEntry TabMenuEntries[] = {
    {QT_TRANSLATE_NOOP("CodeEditorGroupTabBar", "Close"), KeyBindingId::closeFile,
     &CodeEditorGroupTabBar::RequestCloseTab, false, false},
    {QT_TRANSLATE_NOOP("CodeEditorGroupTabBar", "Close Other Tabs"), KeyBindingId::None,
     &CodeEditorGroupTabBar::RequestCloseOtherTabs, false, false},
    {QT_TRANSLATE_NOOP("CodeEditorGroupTabBar", "Close Tabs to the Right"), KeyBindingId::None,
     &CodeEditorGroupTabBar::RequestCloseTabsToRight, false, false},
    {QT_TRANSLATE_NOOP("CodeEditorGroupTabBar", "Rename"), KeyBindingId::rename, &CodeEditorGroupTabBar::RequestRename,
     true, false},
    {QT_TRANSLATE_NOOP("CodeEditorGroupTabBar", "Copy Path"), KeyBindingId::None,
     &CodeEditorGroupTabBar::RequestCopyPath, true, false},
    {QT_TRANSLATE_NOOP("CodeEditorGroupTabBar", "Reveal in Explorer"), KeyBindingId::None,
     &CodeEditorGroupTabBar::RequestShowInFolder, false, false},
    {QT_TRANSLATE_NOOP("CodeEditorGroupTabBar", "Reveal in Side Bar"), KeyBindingId::None,
     &CodeEditorGroupTabBar::RequestShowInSideBar, false, true},
};

// One notch of a common mouse wheel: an angle delta of 120 eighths is 15 degrees.
const int WheelStepDegrees = 15;

} // namespace

CodeEditorGroupTabBar::CodeEditorGroupTabBar(KeyBindings* keyBindings, QWidget* parent)
    : CustomTabBar(parent), keyBindings(keyBindings)
{
    // With this policy Qt emits customContextMenuRequested instead of calling contextMenuEvent.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CodeEditorGroupTabBar::ShowContextMenu);
}

CodeEditorGroupTabBar::~CodeEditorGroupTabBar() = default;

void CodeEditorGroupTabBar::SetTabKind(int index, int kind) { SetTabData(index, QVariant(kind)); }

std::unique_ptr<QMenu> CodeEditorGroupTabBar::CreateTabMenu(int index)
{
    auto menu = std::make_unique<QMenu>();
    const bool isFile = TabData(index).toInt() == KindFile;
    for (const TabMenuEntry& entry : TabMenuEntries) {
        // Skipped before the separator is added, so an omitted entry leaves no stray line behind.
        if (entry.filesOnly && !isFile)
            continue;
        if (entry.separatorBefore)
            menu->addSeparator();
        QAction* action = menu->addAction(tr(entry.text));
        // The index is fixed here, so it names the right tab only while the tabs keep their order.
        action->setData(index);
        // Without key bindings the menu still works, just with no shortcuts shown.
        if (entry.binding != KeyBindingId::None && keyBindings) {
            action->setShortcut(keyBindings->GetShortcut(entry.binding));
            action->setShortcutVisibleInContextMenu(true);
        }
        connect(action, &QAction::triggered, this, entry.slot);
    }
    return menu;
}

void CodeEditorGroupTabBar::ShowContextMenu(QPoint p)
{
    const int index = TabAt(p);
    if (index < 0) {
        emit EmptyZoneContextMenuSelected(p);
        return;
    }
    const std::unique_ptr<QMenu> menu = CreateTabMenu(index);
    // Blocks until the menu closes; the local pointer keeps the menu and its actions alive while
    // the chosen slot runs.
    menu->exec(mapToGlobal(p));
}

bool CodeEditorGroupTabBar::SenderIndex(int& index) const
{
    // A slot called directly has no sender, so the cast gives null and index is left as it was.
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!action)
        return false;
    index = action->data().toInt();
    return true;
}

void CodeEditorGroupTabBar::RequestCloseTab()
{
    int index = -1;
    if (SenderIndex(index))
        emit CloseTabRequested(index);
}

void CodeEditorGroupTabBar::RequestCloseOtherTabs()
{
    int index = -1;
    if (SenderIndex(index))
        emit CloseOtherTabsRequested(index);
}

void CodeEditorGroupTabBar::RequestCloseTabsToRight()
{
    int index = -1;
    if (SenderIndex(index))
        emit CloseTabsToRightRequested(index);
}

void CodeEditorGroupTabBar::RequestRename()
{
    int index = -1;
    if (SenderIndex(index))
        emit RenameRequested(index);
}

void CodeEditorGroupTabBar::RequestCopyPath()
{
    int index = -1;
    if (SenderIndex(index))
        emit CopyPathRequested(index);
}

void CodeEditorGroupTabBar::RequestShowInFolder()
{
    int index = -1;
    if (SenderIndex(index))
        emit ShowInFolderRequested(index);
}

void CodeEditorGroupTabBar::RequestShowInSideBar()
{
    int index = -1;
    if (SenderIndex(index))
        emit ShowInSideBarRequested(index);
}

void CodeEditorGroupTabBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a tab itself asks for nothing.
    if (TabAt(WholePixels(event->position())) < 0)
        emit NewTabRequested();
}

void CodeEditorGroupTabBar::wheelEvent(QWheelEvent* event)
{
    // Accepted in every case: the wheel over the strip never scrolls what
    // lies beneath it.
    event->accept();
    if (!Settings.mouseWheelChangesActiveTab)
        return;
    const QPoint eighths = event->angleDelta();
    const int degreesX = static_cast<int>(std::lround(eighths.x() / 8.0));
    const int degreesY = static_cast<int>(std::lround(eighths.y() / 8.0));
    if (degreesX == 0 && degreesY == 0)
        return;
    // Turning up goes to the previous tab, turning down to the next, one tab per event however
    // large the delta: 240 gives 30 degrees and still moves by one. A delta of 40 gives 5 degrees
    // and moves nothing.
    if (degreesY >= WheelStepDegrees)
        SetCurrentIndex(CurrentIndex() - 1, false);
    else if (degreesY <= -WheelStepDegrees)
        SetCurrentIndex(CurrentIndex() + 1, false);
}

#include "moc_CodeEditorGroupTabBar.cpp"
