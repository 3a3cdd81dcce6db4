/*
 * Puts the globals that side bar tests share into a known state around each test, and offers
 * helpers to show widgets, read and trigger menus and change shortcuts. SetUp begins with the base
 * class's set-up and TearDown ends with its tear-down, so the globals are reset in between.
 * Failures in the helpers are recorded without stopping the test.
 */
#include "side_bar_support.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "config/ColorScheme.h"
#include "config/Settings.h"
#include "config/SharedState.h"
#include "plugin/bridge/EmbeddedScripts.h"

namespace te2test {

void SideBarTest::SetUp()
{
    StandInTest::SetUp();
    Settings = SettingsRecord();
    BuildDefaultColors();
    RegisterEmbeddedResources();
    LoadEmbeddedScripts();
}

void SideBarTest::TearDown()
{
    Settings = SettingsRecord();
    SearchViewActive = false;
    HostDpiScale = 1.0;
    StandInTest::TearDown();
}

void SideBarTest::Show(QWidget& widget)
{
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

QStringList SideBarTest::Entries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            entries << QStringLiteral("-");
            continue;
        }
        // Text and shortcut are joined by a tab, as in "Copy\tCtrl+C"; PortableText keeps the same
        // spelling on every platform.
        QString entry = action->text();
        if (!action->shortcut().isEmpty())
            entry += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::PortableText);
        entries << entry;
    }
    return entries;
}

void SideBarTest::Trigger(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        // The match is exact, including any "&" in the text.
        if (action->text() == text) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
}

void SideBarTest::SetShortcut(KeyBindingId id, const QKeySequence& shortcut)
{
    for (KeyBinding* binding : bindings.GetBindings()) {
        if (binding->id == static_cast<int>(id))
            binding->shortcuts = {shortcut};
    }
}

} // namespace te2test
