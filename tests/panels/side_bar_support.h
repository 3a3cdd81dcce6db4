#pragma once
// The side bar and its views in a fresh stand-in Maya: fresh settings, the
// built-in colours, the embedded icons and scripts, and the window's bindings.

#include <memory>

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVariant>

#include "config/KeyBindings.h"
#include "te2host/StandInTest.h"

class QMenu;
class QWidget;

namespace te2test {

class SideBarTest : public te2host::StandInTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static void Show(QWidget& widget);
    // The texts of a menu's entries, "-" for a separator, each followed by
    // "\t" and its shortcut when it shows one.
    static QStringList Entries(const QMenu& menu);
    // Triggers the entry with that text; fails when there is none.
    static void Trigger(const QMenu& menu, const QString& text);
    // Gives the command this one shortcut (empty: none), as the user's
    // bindings would.
    void SetShortcut(KeyBindingId id, const QKeySequence& shortcut);

    KeyBindings bindings;
};

} // namespace te2test
