#include "commands/WorkspaceControl.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QVBoxLayout>

#include <maya/MGlobal.h>

#include "commands/UiElements.h"
#include "te2host/StandIn.h"

namespace te2host::commands {

namespace {

const char* const DockSuffix = "WorkspaceControl";

QMainWindow* Main() { return qobject_cast<QMainWindow*>(te2host::MainWindow()); }

// A floating control that was never placed opens where Maya opens it, kept on
// the screen of the main window: its frame (framed as the main window is)
// within that screen's available area, so the title bar is in reach, its size
// bounded to that area.
QRect KeptOnScreen(const QRect& geometry, const QWidget& main)
{
    const QScreen* screen = main.screen();
    if (!screen)
        return geometry;
    const QRect room = screen->availableGeometry();
    const QRect outer = main.frameGeometry();
    const QRect inner = main.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    QRect framed = geometry.marginsAdded(frame);
    framed.setSize(framed.size().boundedTo(room.size()));
    framed.moveLeft(std::clamp(framed.left(), room.left(), room.right() + 1 - framed.width()));
    framed.moveTop(std::clamp(framed.top(), room.top(), room.bottom() + 1 - framed.height()));
    return framed.marginsRemoved(frame);
}

} // namespace

WorkspaceControl::WorkspaceControl(const QString& name, const QString& label) : QDockWidget(label, Main())
{
    setObjectName(name + DockSuffix);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    contentWidget = new QWidget(this);
    contentWidget->setObjectName(name);
    SetElementType(contentWidget, "workspaceControl");
    auto* layout = new QVBoxLayout(contentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    setWidget(contentWidget);
    if (QMainWindow* window = Main())
        window->addDockWidget(Qt::RightDockWidgetArea, this);
    else
        Track(this);
}

WorkspaceControl* WorkspaceControl::Find(const QString& name)
{
    QObject* content = FindElement(name, "workspaceControl");
    return content ? qobject_cast<WorkspaceControl*>(content->parent()) : nullptr;
}

QList<WorkspaceControl*> WorkspaceControl::All()
{
    QList<WorkspaceControl*> controls;
    for (QObject* content : ElementsOfType("workspaceControl"))
        if (auto* control = qobject_cast<WorkspaceControl*>(content->parent()))
            controls.append(control);
    return controls;
}

void WorkspaceControl::Delete(const QString& name) { delete Find(name); }

QString WorkspaceControl::Name() const { return contentWidget->objectName(); }

const QSize WorkspaceControl::DefaultFloatingSize(480, 400);

void WorkspaceControl::SetFloating(bool floating)
{
    // Without a main window there is nowhere to dock.
    setFloating(floating || !Main());
    if (!isFloating())
        return;
    // Never placed: at its initial size over the middle of the main window,
    // or without one beside the main window, where it hides nothing; either
    // way on the main window's screen.
    if (!floatingGeometry.isValid() && Main()) {
        if (initialSize.isValid()) {
            floatingGeometry = QRect(QPoint(), initialSize);
            floatingGeometry.moveCenter(Main()->frameGeometry().center());
        } else {
            floatingGeometry = QRect(Main()->frameGeometry().topRight() + QPoint(8, 0), DefaultFloatingSize);
        }
        floatingGeometry = KeptOnScreen(floatingGeometry, *Main());
    }
    if (floatingGeometry.isValid())
        setGeometry(floatingGeometry);
}

void WorkspaceControl::SetCollapsed(bool collapsed)
{
    this->collapsed = collapsed;
    contentWidget->setVisible(!collapsed);
}

void WorkspaceControl::SetOpen(bool open) { setVisible(open); }

void WorkspaceControl::Restore()
{
    SetCollapsed(false);
    show();
    raise();
}

void WorkspaceControl::CloseControl()
{
    hide();
    if (!retain)
        delete this;
}

void WorkspaceControl::Place(int top, int left, int width, int height)
{
    floatingGeometry = QRect(left, top, width, height);
    if (isFloating())
        setGeometry(floatingGeometry);
}

void WorkspaceControl::RunUiScript()
{
    te2host::SetCurrentParent(contentWidget);
    if (!uiScript.isEmpty())
        MGlobal::executeCommand(MString(uiScript.toUtf8().constData()));
}

// The dock's own close button closes it as -close does.
void WorkspaceControl::closeEvent(QCloseEvent* event)
{
    QDockWidget::closeEvent(event);
    if (event->isAccepted() && !retain)
        deleteLater();
}

} // namespace te2host::commands
