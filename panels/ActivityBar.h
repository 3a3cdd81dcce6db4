#pragma once
// The narrow bar beside the side bar: the Explorer, Search and Quick Help
// buttons at the top and a settings (gear) button at the bottom. A view button
// asks the window for that view; the gear opens a menu of preference pages; a
// right click elsewhere offers to hide the bar. The checked view button shows
// the current view, which the window keeps in step with the side bar.

#include <memory>

#include <QWidget>

#include "config/PreferencePage.h"
#include "config/SideBarView.h"

class FlatButton;
class KeyBindings;
class QMenu;
class QPoint;

class ActivityBar : public QWidget {
    Q_OBJECT

public:
    ActivityBar(KeyBindings* keyBindings, QWidget* parent);
    ~ActivityBar() override;

    // Checks that view's button; a value outside the three views changes
    // nothing. No signal.
    void SetView(SideBarView view);
    // "Name (shortcut)", or the name alone without a shortcut.
    void UpdateToolTips();

    // The gear's menu, parentless; ShowSettingsMenu runs it at the cursor.
    std::unique_ptr<QMenu> CreateSettingsMenu();
    // The menu for a right click at p: none over a view button, the gear's
    // menu over the gear, "Hide Activity Bar" elsewhere.
    std::unique_ptr<QMenu> CreateContextMenu(const QPoint& p);

signals:
    void ViewSelected(SideBarView view);
    void EditPreferencesSelected(PreferencePage page);
    void ActivityBarVisibilityChangeRequested(bool visibility);

public slots:
    void OnViewSelected();
    void EditPreferences();
    void EditFontsAndColors();
    void EditKeyboardShortcuts();
    void OnHideActivityBarRequested();
    void ShowSettingsMenu();
    void ShowContextMenu(const QPoint& p);

private:
    void CheckOnly(FlatButton* button);

    KeyBindings* keyBindings;
    FlatButton* explorerButton;
    FlatButton* searchButton;
    FlatButton* quickHelpButton;
    FlatButton* settingsButton;
};
