/*
 * Turns clicks on a column of icon buttons into signals and does none of the requested work
 * itself. A click on a view button emits ViewSelected and then checks that button, while SetView
 * checks one without a signal, so the owner can call it without causing a loop. The two menus are
 * built by Create methods and run by Show methods, and their entries lead to slots that emit the
 * matching request. The view values double as indexes into the table of names and bindings.
 */
#include "panels/ActivityBar.h"

#include <QCursor>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QVBoxLayout>

#include "config/KeyBindings.h"
#include "mainwindow/widgets/FlatButton.h"

namespace {

// The view buttons: their names, as tooltips, and the bindings whose shortcut
// the tooltips show.
struct ViewButtonRow {
    const char* name;
    KeyBindingId binding;
};
// Indexed by SideBarView, so the rows must stay in the order of ViewExplorer, ViewSearch and
// ViewQuickHelp.
const ViewButtonRow ViewButtonRows[] = {
    {"Explorer", KeyBindingId::explorer},
    {"Search", KeyBindingId::findInFiles},
    {"Quick Help", KeyBindingId::quickHelp},
};

FlatButton* MakeButton(const QImage& image, int padding, const char* objectName)
{
    // Created without a parent; the bar's layout makes the bar its parent, which then deletes it.
    auto* button = new FlatButton;
    button->setObjectName(QLatin1String(objectName));
    button->SetImage(image, padding);
    return button;
}

} // namespace

ActivityBar::ActivityBar(KeyBindings* keyBindings, QWidget* parent)
    : QWidget(parent),
      keyBindings(keyBindings),
      explorerButton(MakeButton(QImage(QStringLiteral(":/te2_icons/explorer_view.png")), 6, "explorerButton")),
      searchButton(
          MakeButton(QImage(QStringLiteral(":/te2_icons/search_view.png")).mirrored(true, false), 8, "searchButton")),
      quickHelpButton(MakeButton(QImage(QStringLiteral(":/te2_icons/quick_help_view.png")), 8, "quickHelpButton")),
      settingsButton(MakeButton(QImage(QStringLiteral(":/te2_icons/settings.png")), 12, "settingsButton"))
{
    setAutoFillBackground(true);
    // Names only at first. The shortcuts appear once UpdateToolTips has run.
    explorerButton->setToolTip(QLatin1String(ViewButtonRows[ViewExplorer].name));
    searchButton->setToolTip(QLatin1String(ViewButtonRows[ViewSearch].name));
    quickHelpButton->setToolTip(QLatin1String(ViewButtonRows[ViewQuickHelp].name));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 4);
    layout->setSpacing(10);
    layout->addWidget(explorerButton);
    layout->addWidget(searchButton);
    layout->addWidget(quickHelpButton);
    // The stretch takes the spare height, which keeps the settings button at the bottom.
    layout->addStretch();
    layout->addWidget(settingsButton);

    for (FlatButton* button : {explorerButton, searchButton, quickHelpButton})
        connect(button, SIGNAL(clicked()), this, SLOT(OnViewSelected()));
    // These connections are matched by name at run time, so renaming a slot still compiles but
    // leaves its button dead.
    connect(settingsButton, SIGNAL(clicked()), this, SLOT(ShowSettingsMenu()));

    // One view button is checked from the start, before the owner has called SetView.
    CheckOnly(explorerButton);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, SIGNAL(customContextMenuRequested(const QPoint&)), this, SLOT(ShowContextMenu(const QPoint&)));
}

ActivityBar::~ActivityBar() = default;

void ActivityBar::SetView(SideBarView view)
{
    switch (view) {
    case ViewExplorer:
        CheckOnly(explorerButton);
        break;
    case ViewSearch:
        CheckOnly(searchButton);
        break;
    case ViewQuickHelp:
        CheckOnly(quickHelpButton);
        break;
    }
}

void ActivityBar::UpdateToolTips()
{
    // Same order as ViewButtonRows, since one index picks both the button and its row.
    FlatButton* const buttons[] = {explorerButton, searchButton, quickHelpButton};
    for (int view = ViewExplorer; view <= ViewQuickHelp; ++view) {
        const ViewButtonRow& row = ViewButtonRows[view];
        const QString name = QLatin1String(row.name);
        // Without key bindings the shortcut is empty and the tooltip is the bare name. With Ctrl+F
        // bound to findInFiles, the search button shows "Search (Ctrl+F)". The text is a snapshot,
        // so this has to run again after a binding changes.
        const QKeySequence shortcut = keyBindings ? keyBindings->GetShortcut(row.binding) : QKeySequence();
        buttons[view]->setToolTip(
            shortcut.isEmpty() ? name
                               : QStringLiteral("%1 (%2)").arg(name, shortcut.toString(QKeySequence::PortableText)));
    }
}

void ActivityBar::OnViewSelected()
{
    // The clicked button is known only through sender(), so a direct call, outside a signal, does
    // nothing.
    auto* button = qobject_cast<FlatButton*>(sender());
    if (!button)
        return;
    if (button == explorerButton)
        emit ViewSelected(ViewExplorer);
    else if (button == searchButton)
        emit ViewSelected(ViewSearch);
    else if (button == quickHelpButton)
        emit ViewSelected(ViewQuickHelp);
    else
        return;
    // FlatButton does not toggle itself, so the check is set here. It comes after the signal: even
    // if a directly connected receiver calls SetView with another view, the clicked button ends up
    // checked.
    CheckOnly(button);
}

void ActivityBar::EditPreferences() { emit EditPreferencesSelected(PageLastUsed); }

void ActivityBar::EditFontsAndColors() { emit EditPreferencesSelected(PageFontsAndColors); }

void ActivityBar::EditKeyboardShortcuts() { emit EditPreferencesSelected(PageKeyboard); }

void ActivityBar::OnHideActivityBarRequested() { emit ActivityBarVisibilityChangeRequested(false); }

std::unique_ptr<QMenu> ActivityBar::CreateSettingsMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->addAction(QStringLiteral("Preferences"), this, &ActivityBar::EditPreferences);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Fonts and Colors"), this, &ActivityBar::EditFontsAndColors);
    menu->addAction(QStringLiteral("Keyboard Shortcuts"), this, &ActivityBar::EditKeyboardShortcuts);
    return menu;
}

// The temporary owner lives until exec returns, so the menu and its actions outlast the user's
// choice.
void ActivityBar::ShowSettingsMenu() { CreateSettingsMenu()->exec(QCursor::pos()); }

std::unique_ptr<QMenu> ActivityBar::CreateContextMenu(const QPoint& p)
{
    // p is in the bar's coordinates, as are the geometries of its child buttons, so they compare
    // without mapping.
    for (FlatButton* button : {explorerButton, searchButton, quickHelpButton}) {
        if (button->geometry().contains(p))
            return nullptr;
    }
    if (settingsButton->geometry().contains(p))
        return CreateSettingsMenu();
    auto menu = std::make_unique<QMenu>();
    QAction* hide =
        menu->addAction(QStringLiteral("Hide Activity Bar"), this, &ActivityBar::OnHideActivityBarRequested);
    // The shortcut comes from the same binding that toggles the bar; without key bindings the
    // entry has none.
    if (keyBindings)
        hide->setShortcut(keyBindings->GetShortcut(KeyBindingId::toggleActivityBar));
    return menu;
}

void ActivityBar::ShowContextMenu(const QPoint& p)
{
    std::unique_ptr<QMenu> menu = CreateContextMenu(p);
    if (!menu)
        return;
    // The gear's menu opens at the cursor, as from a click on the gear.
    const bool settings = settingsButton->geometry().contains(p);
    menu->exec(settings ? QCursor::pos() : mapToGlobal(p));
}

void ActivityBar::CheckOnly(FlatButton* button)
{
    // Visits all three buttons, so checking one also unchecks the one before it.
    for (FlatButton* viewButton : {explorerButton, searchButton, quickHelpButton})
        viewButton->SetChecked(viewButton == button);
}

#include "moc_ActivityBar.cpp"
