#pragma once
// The editor window: one instance at most, created by the host command and
// put into the workspace control "TolvaneEditor2Window". It owns the key
// bindings, receives Maya's output, and saves the settings, colours and
// bindings with its own state.
//
// The window grows behind this header: its menus and actions, the editor
// groups and the side bar take the place of the plain file tabs it holds
// today, without changing what the plug-in core calls here. Maya's output goes
// to the output panel.

#include <QString>
#include <QWidget>

#include "config/KeyBindings.h"

class QEvent;
class PanelGroup;
class QResizeEvent;
class QShowEvent;
class QTabWidget;

class TolvaneEditor : public QWidget {
    Q_OBJECT

public:
    // Shows Maya's existing Script Editor history once and starts receiving
    // AppendToOutputRequested.
    explicit TolvaneEditor(QWidget* parent = nullptr);
    ~TolvaneEditor() override;

    // True once the first show took the Python module-state snapshot.
    bool IsModuleStateInitialized() const;

    // Saves what must survive Maya's exit, then the window state.
    void PrepareForShutdown();

    // The window state into the settings, then the settings, colours and
    // bindings files.
    void SaveState();

    // The window's rectangle in global screen coordinates into
    // "windowGeometry", while the window is visible and its control floats:
    // docked, it has the dock's rectangle, which must not replace the floating
    // one. Runs at every move and resize, so the last one is kept even when
    // the control is closed before Maya quits.
    void StoreWindowGeometry();

signals:
    // Emitted for every kept output text; connected automatically, so texts
    // sent on another thread are queued to the window's thread.
    void AppendToOutputRequested(const QString& text, int messageType);

public slots:
    void AppendToOutput(QString text, int messageType);
    void ClearHistory();
    void UpdateOutputBlockVisiblity();
    void OpenFile(QString filePath, bool temp);
    void PythonRevertModuleState();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    KeyBindings keyBindings;
    QTabWidget* fileTabs = nullptr;
    PanelGroup* outputPanel = nullptr;
    bool moduleStateInitialized = false;
};
