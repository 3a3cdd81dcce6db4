#pragma once
// The side bar's QUICK HELP view: a field holding the name of a MEL command
// and the list of that command's flags as Maya reports them (short name, "/",
// long name, and the argument types when there are any). Double-clicking a
// flag asks the window to insert its long name into the active editor.

#include <memory>

#include <QString>
#include <QWidget>

class FlatButton;
class KeyBindings;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPoint;

class QuickHelpView : public QWidget {
    Q_OBJECT

public:
    QuickHelpView(KeyBindings* keyBindings, QWidget* parent);
    ~QuickHelpView() override;

    // A non-empty command is looked up; with focus the field takes the focus
    // with its text selected.
    void SetCommand(const QString& command, bool focus);

    // The menu for a right click at p: "Hide Side Bar" over the header strip,
    // else none. ShowContextMenu runs it modally.
    std::unique_ptr<QMenu> CreateContextMenu(const QPoint& p);

signals:
    void FlagSelected(const QString& text);
    void HideSideBarRequested();

public slots:
    void UpdateResults();
    void OnFlagSelected(QListWidgetItem* item);
    void Clear();
    void OnHideSideBarRequested();
    void ShowContextMenu(const QPoint& p);

protected:
    // Keys that reach the view itself go no further.
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyBindings* keyBindings;
    QLabel* titleLabel;
    FlatButton* clearButton;
    QLineEdit* commandEdit;
    QListWidget* flagsList;
};
