#pragma once
// The message boxes and choosers the dialogs open, behind one replaceable
// interface: the real one runs Qt's modal boxes, a test installs its own that
// answers from a table. Every dialog asks through CurrentPrompts(), never
// through QMessageBox or QColorDialog directly.

#include <QColor>
#include <QMessageBox>
#include <QString>

class QWidget;

class DialogPrompts {
public:
    virtual ~DialogPrompts() = default;

    // Qt's open-file query over the parent, starting in `folder`, all files
    // shown; the chosen path, or empty when cancelled.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& folder) = 0;

    // A warning box with an OK button.
    virtual void Warn(QWidget* parent, const QString& title, const QString& text) = 0;
    // Qt's own (not the native) colour chooser; an invalid colour when cancelled.
    virtual QColor ChooseColor(QWidget* parent, const QColor& initial, const QString& title) = 0;
    // A message box asking a question; the button pressed (NoButton when the
    // box was closed without one).
    virtual QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                            const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) = 0;
};

// The prompts in use: the installed ones, else Qt's boxes.
DialogPrompts& CurrentPrompts();
// Installs prompts the caller keeps alive; nullptr goes back to Qt's boxes.
// Returns what was installed before (nullptr for Qt's boxes).
DialogPrompts* InstallPrompts(DialogPrompts* prompts);
