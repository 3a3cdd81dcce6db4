/*
 * Builds one heap record per row of the command table, lets the bindings file replace the
 * shortcuts of those that are not fixed, and installs the result on the Qt actions. The records
 * are the shared state: loading, editing and saving work on them, and ApplyShortcuts carries them
 * to the actions and settles duplicates. SetAction only stores a pointer, so actions have to be
 * set before Load or AssignShortcuts for their shortcuts to arrive. Neither editing nor loading
 * writes the file; that takes a call to Save.
 */
#include "config/KeyBindings.h"

#include <QAction>
#include <QFileInfo>
#include <QSettings>

#include "config/IniFile.h"
#include "config/UserDirectories.h"
#include "plugin/bridge/HostBridge.h"

const QString BindingsFileName = QStringLiteral("tolvaneEditor2_bindings.ini");
const QString BindingsGroupName = QStringLiteral("user_bindings");

QString GetBindingsFilePath() { return GetConfigFilePath(BindingsFileName); }

namespace {

const IniFileTexts BindingsFileTexts = {"Key bindings file",
                                        "Failed to read key bindings file, using built-in shortcuts where needed: %1",
                                        "Failed to write key bindings file: %1"};

// A text QKeySequence cannot make sense of gives a key it does not know.
bool IsShortcut(const QKeySequence& sequence)
{
    // Tested apart, since the loop below would accept a sequence with no keys.
    if (sequence.isEmpty())
        return false;
    // A sequence can hold several key presses, and one unknown key rejects the whole: "Ctrl+K,
    // Ctrl+Foo" fails at i = 1.
    for (int i = 0; i < sequence.count(); ++i) {
        if (sequence[i].key() == Qt::Key_unknown)
            return false;
    }
    return true;
}

// One built-in shortcut of the table, in whichever form the table gives it.
struct DefaultShortcut {
    // The three constructors have to stay implicit: the table's lists mix forms, as in execute
    // with two texts and a Qt::Key, and each entry converts on its own.
    DefaultShortcut(const char* nativeText) : sequence(QString::fromLatin1(nativeText), QKeySequence::NativeText) {}
    DefaultShortcut(QKeySequence::StandardKey key) : sequence(key) {}
    DefaultShortcut(Qt::Key key) : sequence(key) {}

    QKeySequence sequence;
};

// The field order matches the braces of TE2_DEFAULT_BINDING, which fills the struct by position.
struct DefaultBinding {
    KeyBindingId id;
    const char* name;
    const char* label;
    bool fixed;
    QList<DefaultShortcut> shortcuts;
};

// The table's third column consists of these two words, so they must be in scope where
// DefaultBindings expands it.
constexpr bool Fixed = true;
constexpr bool Editable = false;

// Placed before a parenthesised list, it yields the list bare: ("F3") becomes "F3", and () becomes
// nothing, which leaves an empty shortcut list.
#define TE2_UNPARENTHESIZE(...) __VA_ARGS__
// #name turns the enumerator into the key text for the file, so the gotoLine row becomes
// {KeyBindingId::gotoLine, "gotoLine", "Go to Line", Editable, {"Ctrl+G"}}.
#define TE2_DEFAULT_BINDING(name, label, fixed, shortcuts)                                                             \
    {KeyBindingId::name, #name, label, fixed, {TE2_UNPARENTHESIZE shortcuts}},

QList<DefaultBinding> DefaultBindings() { return {TE2_KEY_BINDING_TABLE(TE2_DEFAULT_BINDING)}; }

#undef TE2_DEFAULT_BINDING
#undef TE2_UNPARENTHESIZE

} // namespace

KeyBindings::KeyBindings() { AddDefaultBindings(); }

KeyBindings::~KeyBindings()
{
    // The list owns the records, so pointers obtained through GetBindings end here; the actions
    // are left alone.
    qDeleteAll(bindings);
    bindings.clear();
}

void KeyBindings::AddDefaultBindings()
{
    for (const DefaultBinding& row : DefaultBindings()) {
        const QKeySequence first = row.shortcuts.isEmpty() ? QKeySequence() : row.shortcuts.first().sequence;
        KeyBinding* binding =
            Add(row.id, QString::fromLatin1(row.name), QString::fromLatin1(row.label), first, row.fixed);
        // Add takes just one shortcut, so the rest follow from index 1: execute passes Ctrl+Return
        // to Add, then Ctrl+Enter and Enter here.
        for (qsizetype i = 1; i < row.shortcuts.size(); ++i)
            AddDefaultShortcut(binding, row.shortcuts[i].sequence);
    }
}

KeyBinding* KeyBindings::Add(KeyBindingId id, const QString& name, const QString& label,
                             const QKeySequence& defaultShortcut, bool fixed)
{
    auto* binding = new KeyBinding;
    binding->id = static_cast<int>(id);
    if (!defaultShortcut.isEmpty())
        binding->defaultShortcuts.append(defaultShortcut);
    // Appended even when empty: saveAs gets no default shortcuts but one empty current sequence.
    binding->shortcuts.append(defaultShortcut);
    binding->name = name;
    binding->label = label;
    binding->fixed = fixed;
    bindings.append(binding);
    return binding;
}

void KeyBindings::AddDefaultShortcut(KeyBinding* binding, const QKeySequence& shortcut)
{
    binding->defaultShortcuts.append(shortcut);
    binding->shortcuts.append(shortcut);
}

const QList<KeyBinding*>& KeyBindings::GetBindings() const { return bindings; }

// Compares ids one by one; null means that no record has the number, as with 0 for None, so
// callers check before use.
KeyBinding* KeyBindings::Find(int id) const
{
    for (KeyBinding* binding : bindings) {
        if (binding->id == id)
            return binding;
    }
    return nullptr;
}

QKeySequence KeyBindings::GetShortcut(KeyBindingId id) const
{
    const KeyBinding* binding = Find(static_cast<int>(id));
    if (!binding || binding->shortcuts.isEmpty())
        return QKeySequence();
    return binding->shortcuts.first();
}

void KeyBindings::SetAction(KeyBindingId id, QAction* action)
{
    if (id == KeyBindingId::None)
        return;
    if (KeyBinding* binding = Find(static_cast<int>(id)))
        binding->action = action;
}

void KeyBindings::Load()
{
    const QString path = GetBindingsFilePath();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        IniFile file(path, BindingsFileTexts);
        QSettings& settings = file.Values();
        settings.beginGroup(BindingsGroupName);
        for (KeyBinding* binding : std::as_const(bindings)) {
            if (!binding->fixed && !LoadBinding(settings, binding))
                file.MarkUnreadable(BindingsGroupName + QLatin1Char('/') + binding->name);
        }
        settings.endGroup();
        // Comes after the loop so that the entries marked unreadable there are already known.
        file.ReportProblems();
    }
    // Runs without a file too, so the built-in shortcuts reach the actions on a first start.
    ApplyShortcuts();
}

bool KeyBindings::LoadBinding(QSettings& settings, KeyBinding* binding)
{
    const QString UndefinedKeyMarker = QStringLiteral("UndefinedKey");
    // A missing key reads as the marker, so both take the same branch below.
    const QStringList texts = settings.value(binding->name, QStringList{UndefinedKeyMarker}).toStringList();
    binding->shortcuts.clear();
    for (const QString& text : texts) {
        const QKeySequence shortcut(text, QKeySequence::NativeText);
        if (text == UndefinedKeyMarker) {
            // The marker stands for the built-in list only at its own place; other entries remain.
            // For gotoLine, "UndefinedKey" and "Alt+G" give Ctrl+G and Alt+G.
            binding->shortcuts.append(binding->defaultShortcuts);
        } else if (text.isEmpty() || IsShortcut(shortcut)) {
            // An empty text is kept as an empty sequence, so a command the user has cleared does
            // not fall back to its built-in shortcuts.
            binding->shortcuts.append(shortcut);
        } else {
            // As the command starts before the file is read.
            binding->shortcuts = binding->defaultShortcuts;
            if (binding->shortcuts.isEmpty())
                binding->shortcuts.append(QKeySequence());
            // One bad entry also discards the good ones before it, and the rest is not read.
            return false;
        }
    }
    return true;
}

void KeyBindings::Save()
{
    const QString path = GetBindingsFilePath();
    if (path.isEmpty())
        return;
    IniFile file(path, BindingsFileTexts);
    QSettings& settings = file.Values();
    settings.beginGroup(BindingsGroupName);
    // Current shortcuts are written even where they equal the built-in ones, so once saved, a
    // command no longer follows a changed default in the table.
    for (const KeyBinding* binding : std::as_const(bindings)) {
        if (!binding->fixed)
            SaveBinding(settings, binding);
    }
    settings.endGroup();
    file.Write();
}

void KeyBindings::SaveBinding(QSettings& settings, const KeyBinding* binding)
{
    QStringList texts;
    for (const QKeySequence& shortcut : binding->shortcuts) {
        if (!shortcut.isEmpty())
            texts.append(shortcut.toString(QKeySequence::PortableText));
    }
    // A command without shortcuts is written as one empty text; a missing key would bring the
    // built-in ones back on the next Load.
    if (texts.isEmpty())
        texts.append(QString());
    settings.setValue(binding->name, texts);
}

// Goes through the records in id order and collects what has been installed. If findNext (29) and
// gotoLine (85) both hold F3, findNext keeps it, and gotoLine loses it with a warning. Records
// without an action are skipped and claim nothing.
void KeyBindings::ApplyShortcuts()
{
    QList<QKeySequence> used;
    for (KeyBinding* binding : std::as_const(bindings)) {
        if (!binding->action)
            continue;
        QList<QKeySequence> shortcuts = binding->fixed ? binding->defaultShortcuts : binding->shortcuts;
        bool removed = false;
        // Only earlier records count: two equal entries of one record both stay.
        for (qsizetype i = shortcuts.size() - 1; i >= 0; --i) {
            const QKeySequence& shortcut = shortcuts[i];
            // Empty sequences land in used as well; without the first test, the second command
            // without a shortcut would count as a duplicate.
            if (shortcut.isEmpty() || !used.contains(shortcut))
                continue;
            DisplayWarning(QStringLiteral("Duplicate hotkey detected: %1 (%2)")
                               .arg(binding->label, shortcut.toString(QKeySequence::PortableText)));
            // Going backwards, a removal shifts only entries already checked. The reference
            // shortcut points into the list, so the warning has to come before this.
            shortcuts.removeAt(i);
            removed = true;
        }
        if (removed && !binding->fixed) {
            if (shortcuts.isEmpty())
                shortcuts.append(QKeySequence());
            // Stored back so that a later Save writes the list without the duplicate and the next
            // call does not warn again. For a fixed record, the reduced list goes to the action
            // only.
            binding->shortcuts = shortcuts;
        }
        binding->action->setShortcuts(shortcuts);
        used.append(shortcuts);
    }
}

void KeyBindings::SetShortcutsEnabled(bool enabled)
{
    if (enabled) {
        ApplyShortcuts();
        return;
    }
    // Only the actions are cleared; the records keep their shortcuts, from which switching on
    // installs them again.
    for (const KeyBinding* binding : std::as_const(bindings)) {
        if (binding->action)
            binding->action->setShortcuts(QList<QKeySequence>());
    }
}

void KeyBindings::AssignShortcuts(const QList<KeyBinding*>& edited)
{
    // Only the shortcuts are taken over, and an id without a record is skipped; the edited copies
    // are neither kept nor deleted.
    for (const KeyBinding* copy : edited) {
        if (KeyBinding* binding = Find(copy->id))
            binding->shortcuts = copy->shortcuts;
    }
    ApplyShortcuts();
}
