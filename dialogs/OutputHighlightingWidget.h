#pragma once
// The list of output highlight rules on the preferences' Output page: one
// checkable row per rule, with buttons to add, delete and reorder them and a
// double click to edit one. It works on its own copy of OutputHighlightRules:
// ReloadRules takes the process-wide list again (the dialog's reset),
// ApplyRules puts the copy in its place (the dialog's apply). Row i always
// shows rule i of the copy.

#include <QList>
#include <QWidget>

#include "config/OutputHighlightRule.h"

class FlatButton;
class QListWidget;
class QListWidgetItem;

class OutputHighlightingWidget : public QWidget {
    Q_OBJECT

public:
    explicit OutputHighlightingWidget(QWidget* parent = nullptr);

    void ReloadRules();
    void ApplyRules();

public slots:
    void NewItem();
    void DeleteItem();
    void EditItem(QListWidgetItem* item);
    // Ticking a row switches its rule on or off without the dialog.
    void OnItemChanged(QListWidgetItem* item);
    void MoveItemUp();
    void MoveItemDown();

private:
    QList<OutputHighlightRule> rules;
    QListWidget* list = nullptr;
    FlatButton* newButton = nullptr;
    FlatButton* deleteButton = nullptr;
    FlatButton* moveUpButton = nullptr;
    FlatButton* moveDownButton = nullptr;
};
