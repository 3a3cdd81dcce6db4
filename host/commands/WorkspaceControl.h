#pragma once
// A workspace control: a dockable panel docked in the main window or floating
// as its own window. Its layout widget carries the control's name (what
// MQtUtil::findControl finds and what content is added to); the dock around
// it is "<name>WorkspaceControl". A retained control survives -close hidden,
// with its children, and is rebuilt in the next session.

#include <QDockWidget>
#include <QRect>
#include <QSize>
#include <QString>

#include <maya/MTypes.h>

namespace te2host::commands {

class TE2_MAYA_API WorkspaceControl : public QDockWidget {
    Q_OBJECT
public:
    WorkspaceControl(const QString& name, const QString& label);

    static WorkspaceControl* Find(const QString& name);
    static QList<WorkspaceControl*> All();
    static void Delete(const QString& name);

    QString Name() const;
    QWidget* Content() const { return contentWidget; }

    bool IsFloating() const { return isFloating(); }
    void SetFloating(bool floating);
    bool IsCollapsed() const { return collapsed; }
    void SetCollapsed(bool collapsed);
    // Open: shown, not closed (the main window itself may be hidden).
    bool IsOpen() const { return !isHidden(); }
    void SetOpen(bool open);
    // Shown and expanded.
    void Restore();
    // Hidden; a control that is not retained is deleted (the pointer with it).
    void CloseControl();
    // The floating geometry, also kept while docked.
    void Place(int top, int left, int width, int height);
    // The size a floating control that was never placed first shows at
    // (-initialWidth, -initialHeight), centred on the main window as far as
    // the main window's screen allows: the frame stays on that screen.
    void SetInitialSize(const QSize& size) { initialSize = size; }
    // The floating size of a control given neither.
    static const QSize DefaultFloatingSize;
    QRect FloatingGeometry() const { return floatingGeometry; }

    // Runs the -uiScript with the layout as the current parent, as Maya does
    // when it builds the control's content.
    void RunUiScript();

    bool retain = false;
    bool checksPlugins = false;
    QString requiredPlugin;
    QString uiScript;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* contentWidget = nullptr;
    bool collapsed = false;
    QRect floatingGeometry;
    QSize initialSize;
};

} // namespace te2host::commands
