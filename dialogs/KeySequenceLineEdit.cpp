/*
 * Takes the key press over entirely: the base class never sees it, so Backspace and the arrow keys
 * become chords instead of editing the text.
 */
#include "dialogs/KeySequenceLineEdit.h"

#include <QKeyEvent>
#include <QKeySequence>

KeySequenceLineEdit::KeySequenceLineEdit(QWidget* parent) : QLineEdit(parent) {}

void KeySequenceLineEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta
        || key == Qt::Key_Alt)
        return;
    // The keypad and group-switch bits would show up as marks in the text.
    const Qt::KeyboardModifiers chordModifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence chord(QKeyCombination(chordModifiers, static_cast<Qt::Key>(key)));
    setText(chord.toString(QKeySequence::PortableText));
    // setText reports textChanged but not textEdited, so the signal that marks a user's input is
    // sent by hand.
    emit textEdited(text());
}
