#pragma once
// The OPEN EDITORS section of the Explorer: the tabs of the window's three
// editor groups, one list per group under a label naming the group's place
// (LEFT, CENTER, RIGHT, or TOP, CENTER, BOTTOM when the groups are stacked),
// only for the groups that have tabs. The active editor's row is selected;
// pressing a row asks the window to activate that editor. It keeps no editor
// state: the window refills a group's list whenever its tabs change.

#include <QIcon>
#include <QList>

#include "editor/EditorTabInfo.h"
#include "panels/SubView.h"

class FlatButton;
class QLabel;
class QListWidget;
class QListWidgetItem;

class OpenCodeEditorsView : public SubView {
    Q_OBJECT

public:
    OpenCodeEditorsView(KeyBindings* keyBindings, QWidget* parent);
    ~OpenCodeEditorsView() override;

    // One row per tab, in tab order; groupIndex is 0, 1 or 2.
    void SetOpenEditors(int groupIndex, const QList<EditorTabInfo>& editors);
    // Clears every selection, then selects that row when it exists.
    void SelectOpenEditor(int groupIndex, int index);
    void UpdateExpandedState() override;

signals:
    void CodeEditorSelected(int groupIndex, int codeEditorIndex);
    void SaveAllRequested();
    void CloseAllRequested();

public slots:
    void OnCodeEditorSelected(QListWidgetItem* item);
    void SaveAll();
    void CloseAll();

private:
    static const int GroupCount = 3;

    FlatButton* saveAllButton;
    FlatButton* closeAllButton;
    QLabel* groupLabels[GroupCount];
    QListWidget* groupLists[GroupCount];
    QIcon melIcon;
    QIcon pythonIcon;
    QIcon textIcon;
};
