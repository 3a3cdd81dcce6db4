#include "config/KeyBindings.h"

#include <QAction>
#include <QFileInfo>
#include <QSettings>

#include "config/UserDirectories.h"
#include "plugin/bridge/HostBridge.h"

const QString BindingsFileName = QStringLiteral("tolvaneEditor2_bindings.ini");
const QString BindingsGroupName = QStringLiteral("user_bindings");

QString GetBindingsFilePath()
{
    const QString cfg = GetUserConfigDir();
    if (cfg.isEmpty())
        return cfg;
    return QFileInfo(cfg + QLatin1Char('/') + BindingsFileName).absoluteFilePath();
}

namespace {

// One built-in shortcut of the table, in whichever form the table gives it.
struct DefaultShortcut {
    DefaultShortcut(const char* nativeText) : sequence(QString::fromLatin1(nativeText), QKeySequence::NativeText) {}
    DefaultShortcut(QKeySequence::StandardKey key) : sequence(key) {}
    DefaultShortcut(Qt::Key key) : sequence(key) {}

    QKeySequence sequence;
};

struct DefaultBinding {
    KeyBindingId id;
    const char* name;
    const char* label;
    bool fixed;
    QList<DefaultShortcut> shortcuts;
};

constexpr bool Fixed = true;
constexpr bool Editable = false;

#define TE2_UNPARENTHESIZE(...) __VA_ARGS__
#define TE2_DEFAULT_BINDING(name, label, fixed, shortcuts)                                                             \
    {KeyBindingId::name, #name, label, fixed, {TE2_UNPARENTHESIZE shortcuts}},

QList<DefaultBinding> DefaultBindings() { return {TE2_KEY_BINDING_TABLE(TE2_DEFAULT_BINDING)}; }

#undef TE2_DEFAULT_BINDING
#undef TE2_UNPARENTHESIZE

} // namespace

KeyBindings::KeyBindings() { AddDefaultBindings(); }

KeyBindings::~KeyBindings()
{
    qDeleteAll(m_bindings);
    m_bindings.clear();
}

void KeyBindings::AddDefaultBindings()
{
    for (const DefaultBinding& row : DefaultBindings()) {
        const QKeySequence first = row.shortcuts.isEmpty() ? QKeySequence() : row.shortcuts.first().sequence;
        KeyBinding* binding =
            Add(row.id, QString::fromLatin1(row.name), QString::fromLatin1(row.label), first, row.fixed);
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
    binding->shortcuts.append(defaultShortcut);
    binding->name = name;
    binding->label = label;
    binding->fixed = fixed;
    m_bindings.append(binding);
    return binding;
}

void KeyBindings::AddDefaultShortcut(KeyBinding* binding, const QKeySequence& shortcut)
{
    binding->defaultShortcuts.append(shortcut);
    binding->shortcuts.append(shortcut);
}

const QList<KeyBinding*>& KeyBindings::GetBindings() const { return m_bindings; }

KeyBinding* KeyBindings::Find(int id) const
{
    for (KeyBinding* binding : m_bindings) {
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
        QSettings settings(path, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            DisplayWarning(QStringLiteral("Failed to read key bindings file, using built-in shortcuts where needed: %1")
                               .arg(path));
        settings.beginGroup(BindingsGroupName);
        for (KeyBinding* binding : std::as_const(m_bindings)) {
            if (!binding->fixed)
                LoadBinding(settings, binding);
        }
        settings.endGroup();
    }
    ApplyShortcuts();
}

void KeyBindings::LoadBinding(QSettings& settings, KeyBinding* binding)
{
    const QString UndefinedKeyMarker = QStringLiteral("UndefinedKey");
    const QStringList texts = settings.value(binding->name, QStringList{UndefinedKeyMarker}).toStringList();
    binding->shortcuts.clear();
    for (const QString& text : texts) {
        if (text == UndefinedKeyMarker)
            binding->shortcuts.append(binding->defaultShortcuts);
        else
            binding->shortcuts.append(QKeySequence(text, QKeySequence::NativeText));
    }
}

void KeyBindings::Save()
{
    const QString path = GetBindingsFilePath();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(BindingsGroupName);
    for (const KeyBinding* binding : std::as_const(m_bindings)) {
        if (!binding->fixed)
            SaveBinding(settings, binding);
    }
    settings.endGroup();
    // QSettings writes through a temporary file, so a failed write keeps the old one.
    settings.sync();
    if (settings.status() == QSettings::AccessError)
        DisplayError(QStringLiteral("Failed to write key bindings file: %1").arg(path));
}

void KeyBindings::SaveBinding(QSettings& settings, const KeyBinding* binding)
{
    QStringList texts;
    for (const QKeySequence& shortcut : binding->shortcuts) {
        if (!shortcut.isEmpty())
            texts.append(shortcut.toString(QKeySequence::PortableText));
    }
    if (texts.isEmpty())
        texts.append(QString());
    settings.setValue(binding->name, texts);
}

void KeyBindings::ApplyShortcuts()
{
    QList<QKeySequence> used;
    for (KeyBinding* binding : std::as_const(m_bindings)) {
        if (!binding->action)
            continue;
        QList<QKeySequence> shortcuts = binding->fixed ? binding->defaultShortcuts : binding->shortcuts;
        bool removed = false;
        // Only earlier records count: two equal entries of one record both stay.
        for (qsizetype i = shortcuts.size() - 1; i >= 0; --i) {
            const QKeySequence& shortcut = shortcuts[i];
            if (shortcut.isEmpty() || !used.contains(shortcut))
                continue;
            DisplayWarning(QStringLiteral("Duplicate hotkey detected: %1 (%2)")
                               .arg(binding->label, shortcut.toString(QKeySequence::PortableText)));
            shortcuts.removeAt(i);
            removed = true;
        }
        if (removed && !binding->fixed) {
            if (shortcuts.isEmpty())
                shortcuts.append(QKeySequence());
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
    for (const KeyBinding* binding : std::as_const(m_bindings)) {
        if (binding->action)
            binding->action->setShortcuts(QList<QKeySequence>());
    }
}

void KeyBindings::AssignShortcuts(const QList<KeyBinding*>& edited)
{
    for (const KeyBinding* copy : edited) {
        if (KeyBinding* binding = Find(copy->id))
            binding->shortcuts = copy->shortcuts;
    }
    ApplyShortcuts();
}
