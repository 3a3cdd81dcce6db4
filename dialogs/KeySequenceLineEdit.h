#pragma once
// The field of the keyboard shortcuts page in which the user presses the chord
// to assign: every key press, letters and Backspace included, replaces the text
// by that one chord in portable form ("Ctrl+Shift+K") and is reported through
// textEdited, as if typed. Modifier keys alone are ignored.

#include <QLineEdit>

class QKeyEvent;

class KeySequenceLineEdit : public QLineEdit {
public:
    explicit KeySequenceLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
