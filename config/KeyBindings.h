#pragma once
// The 92 key bindings of the main window: built-in shortcuts, the user's
// changes from "tolvaneEditor2_bindings.ini", and their installation on the
// window's actions so that no shortcut serves two commands (the lower id
// keeps it).
//
// The bindings file holds one key per command that is not fixed in the group
// "user_bindings": a list of shortcuts written as portable text and read back
// as native text. An entry "UndefinedKey", or a missing key, stands for the
// command's built-in shortcuts. An entry that is no shortcut gives the command
// its built-in shortcuts, and the file is reported as damaged (IniFile).

#include <QKeySequence>
#include <QList>
#include <QString>

#include "config/KeyBinding.h"
#include "config/KeyBindingId.h"

class QAction;
class QSettings;

extern const QString BindingsFileName; // "tolvaneEditor2_bindings.ini"
extern const QString BindingsGroupName; // "user_bindings"

// The bindings file in the user configuration folder, or empty.
QString GetBindingsFilePath();

class KeyBindings {
public:
    KeyBindings();
    ~KeyBindings();
    KeyBindings(const KeyBindings&) = delete;
    KeyBindings& operator=(const KeyBindings&) = delete;

    // The records in id order.
    const QList<KeyBinding*>& GetBindings() const;

    // The first current shortcut of the command; empty when it has none.
    QKeySequence GetShortcut(KeyBindingId id) const;

    void SetAction(KeyBindingId id, QAction* action);

    // Reads the user's bindings (when the file exists), then installs them.
    void Load();
    void Save();

    // Off withdraws every action's shortcuts, on installs them again.
    void SetShortcutsEnabled(bool enabled);

    // Takes over the shortcuts of the edited copies (matched by id) and
    // installs them.
    void AssignShortcuts(const QList<KeyBinding*>& edited);

private:
    void AddDefaultBindings();
    KeyBinding* Add(KeyBindingId id, const QString& name, const QString& label, const QKeySequence& defaultShortcut,
                    bool fixed);
    static void AddDefaultShortcut(KeyBinding* binding, const QKeySequence& shortcut);
    // False when an entry is no shortcut.
    static bool LoadBinding(QSettings& settings, KeyBinding* binding);
    static void SaveBinding(QSettings& settings, const KeyBinding* binding);
    KeyBinding* Find(int id) const;
    void ApplyShortcuts();

    QList<KeyBinding*> bindings;
};
