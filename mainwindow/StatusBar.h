#pragma once
// The strip along the bottom of the window: the focused editor's interpreter,
// its error and warning counts, the issue message of the cursor's line, the
// cursor position with the selection length, and insert or overwrite mode.
// It keeps no editor state; the window pushes every value in. Its context
// menu shows or hides the three optional parts (the settings
// "statusBarInterpreterVisible", "statusBarErrorCountVisible" and
// "statusBarLineMessageVisible") and asks the window to hide the whole bar.

#include <memory>

#include <QString>
#include <QWidget>

#include "editor/CodeEditorLanguage.h"

class KeyBindings;
class QLabel;
class QMenu;
class QPoint;

class StatusBar : public QWidget {
    Q_OBJECT

public:
    // The bindings are the window's; they give the menu its shortcut.
    explicit StatusBar(KeyBindings* bindings, QWidget* parent = nullptr);

    void SetCursorInfo(int line, int column, int selectionLength);
    void SetErrorWarningCount(int errors, int warnings);
    // Parser and pylint messages quote the user's code: shown as plain text.
    void SetCurrentLineMessage(const QString& message);
    // Plain text shows no interpreter.
    void SetInterpreter(CodeEditorLanguage language);
    void SetOverwriteMode(bool overwrite);

    // The context menu, parentless; ShowContextMenu runs it modally.
    std::unique_ptr<QMenu> CreateContextMenu();

signals:
    void StatusBarVisibilityChangeRequested(bool visible);

public slots:
    void OnHideActivityBarRequested();
    void ToggleInterpreter();
    void ToggleErrorWarningCount();
    void ToggleCurrentLineMessage();
    void ShowContextMenu(const QPoint& p);

private:
    void ShowInterpreter(bool visible);
    void ShowErrorWarningCount(bool visible);
    void ShowCurrentLineMessage(bool visible);

    KeyBindings* keyBindings;
    QLabel* interpreterLabel;
    QLabel* errorIconLabel;
    QLabel* errorCountLabel;
    QLabel* warningIconLabel;
    QLabel* warningCountLabel;
    QLabel* lineMessageLabel;
    QLabel* positionLabel;
    QLabel* modeLabel;
};
