#pragma once
// One command's keyboard shortcuts: the built-in ones, the current ones and
// the action that receives them.

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;

struct KeyBinding {
    int id = 0; // a KeyBindingId
    QList<QKeySequence> defaultShortcuts; // empty for a command without one
    // Never empty: a command without shortcuts holds one empty sequence.
    QList<QKeySequence> shortcuts;
    QString name; // key in the bindings file
    QString label; // shown in the preferences and the duplicate warning
    QAction* action = nullptr; // not owned; null until SetAction
    bool fixed = false; // always gets defaultShortcuts; never loaded or saved
};
