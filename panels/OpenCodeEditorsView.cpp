/*
 * Keeps three label-and-list pairs, one per editor group, in step with what the window reports.
 * SetOpenEditors refills one list, then runs UpdateExpandedState, which decides from the row
 * counts which pairs show and what their labels say. Presses travel the other way:
 * OnCodeEditorSelected turns the sending list and the item into a group index and a row and emits
 * them. The two header buttons only emit requests; nothing here saves or closes an editor.
 */
#include "panels/OpenCodeEditorsView.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "editor/CodeEditorLanguage.h"
#include "mainwindow/widgets/FlatButton.h"
#include "mainwindow/widgets/ScaledSize.h"
#include "panels/SideBarColors.h"

namespace {

FlatButton* HeaderButton(const QImage& image, const char* toolTip, const char* objectName)
{
    auto* button = new FlatButton;
    button->setObjectName(QLatin1String(objectName));
    SetScaledFixedSize(button, SubView::HeaderButtonSize());
    button->SetImage(image, 6);
    button->setToolTip(QLatin1String(toolTip));
    return button;
}

QIcon IconFile(const char* path)
{
    QIcon icon;
    icon.addFile(QLatin1String(path));
    return icon;
}

} // namespace

OpenCodeEditorsView::OpenCodeEditorsView(KeyBindings* keyBindings, QWidget* parent)
    : SubView(keyBindings, parent),
      saveAllButton(HeaderButton(QImage(QStringLiteral(":/te2_icons/save_all.png")), "Save All", "saveAllButton")),
      closeAllButton(HeaderButton(QImage(QStringLiteral(":/te2_icons/close_all.png")).mirrored(true, false),
                                  "Close All", "closeAllButton")),
      melIcon(IconFile(":/te2_icons/mel_icon.png")),
      pythonIcon(IconFile(":/te2_icons/python_icon.png")),
      textIcon(IconFile(":/te2_icons/text_icon.png"))
{
    SetTitle(QStringLiteral("OPEN EDITORS"), true);
    AddHeaderButton(saveAllButton);
    AddHeaderButton(closeAllButton);
    HeaderLayout()->addWidget(saveAllButton);
    HeaderLayout()->addWidget(closeAllButton);
    for (int i = 0; i < GroupCount; ++i) {
        groupLabels[i] = new QLabel(QStringLiteral("UNKNOWN"));
        groupLabels[i]->setObjectName(QStringLiteral("groupLabel%1").arg(i));
        groupLists[i] = new QListWidget;
        groupLists[i]->setObjectName(QStringLiteral("groupList%1").arg(i));
        groupLists[i]->setFrameStyle(0);
        ContentLayout()->addWidget(groupLabels[i]);
        ContentLayout()->addWidget(groupLists[i]);
        // itemPressed comes from the mouse alone, so the setCurrentRow in SelectOpenEditor does
        // not come back as a request to activate an editor.
        connect(groupLists[i], SIGNAL(itemPressed(QListWidgetItem*)), this,
                SLOT(OnCodeEditorSelected(QListWidgetItem*)));
        SetSideBarColors(groupLists[i]);
    }
    connect(saveAllButton, SIGNAL(clicked()), this, SLOT(SaveAll()));
    connect(closeAllButton, SIGNAL(clicked()), this, SLOT(CloseAll()));
    // UpdateExpandedState reads every label and list, so the loop above must have filled both
    // arrays before the section is first expanded or collapsed.
    SetExpanded(Settings.openEditorsExpanded);
}

OpenCodeEditorsView::~OpenCodeEditorsView() = default;

void OpenCodeEditorsView::SetOpenEditors(int groupIndex, const QList<EditorTabInfo>& editors)
{
    if (groupIndex < 0 || groupIndex >= GroupCount)
        return;
    QListWidget* list = groupLists[groupIndex];
    // The list owns its items: clear deletes the old ones, and the constructor used below appends
    // each new one to the list.
    list->clear();
    for (const EditorTabInfo& editor : editors) {
        const QIcon& icon = editor.language == LanguageMel      ? melIcon
                            : editor.language == LanguagePython ? pythonIcon
                                                                : textIcon;
        new QListWidgetItem(icon, editor.name, list);
    }
    // A group that gains its first tab or loses its last one changes which labels show and how
    // they read, so each refill ends here.
    UpdateExpandedState();
}

void OpenCodeEditorsView::SelectOpenEditor(int groupIndex, int index)
{
    // Each list has its own selection; without this, rows in two groups could look active at once.
    for (QListWidget* list : groupLists)
        list->clearSelection();
    // An index such as -1, or one past the last row, leaves everything unselected.
    if (groupIndex >= 0 && groupIndex < GroupCount && index >= 0 && index < groupLists[groupIndex]->count())
        groupLists[groupIndex]->setCurrentRow(index);
}

void OpenCodeEditorsView::UpdateExpandedState()
{
    SubView::UpdateExpandedState();
    const bool expanded = IsExpanded();
    int shownGroups = 0;
    for (int i = 0; i < GroupCount; ++i) {
        const bool shown = expanded && groupLists[i]->count() > 0;
        groupLabels[i]->setVisible(shown);
        groupLists[i]->setVisible(shown);
        shownGroups += shown ? 1 : 0;
    }
    if (expanded && shownGroups == 0)
        groupLists[0]->show(); // one empty list, no label
    if (shownGroups == 1)
        groupLabels[0]->hide(); // the lone group is the first: no label needed

    // Named by which groups have tabs, never by what is on screen: the side
    // bar may be hidden while the lists change.
    const bool vertical = Settings.codeEditorOrientVertical;
    const QString last = vertical ? QStringLiteral("BOTTOM") : QStringLiteral("RIGHT");
    groupLabels[0]->setText(vertical ? QStringLiteral("TOP") : QStringLiteral("LEFT"));
    // With 2, 1 and 0 tabs side by side the labels read LEFT and RIGHT; with 2, 1 and 3 they read
    // LEFT, CENTER and RIGHT. While the third list is empty its label keeps its old text, but is
    // hidden.
    if (groupLists[2]->count() > 0) {
        groupLabels[1]->setText(QStringLiteral("CENTER"));
        groupLabels[2]->setText(last);
    } else {
        groupLabels[1]->setText(last);
    }
    Settings.openEditorsExpanded = expanded;
}

void OpenCodeEditorsView::OnCodeEditorSelected(QListWidgetItem* item)
{
    for (int i = 0; i < GroupCount; ++i) {
        // The lists share this slot, so the sender gives the group. Another sender or a null item
        // emits nothing.
        if (sender() == groupLists[i] && item) {
            emit CodeEditorSelected(i, groupLists[i]->row(item));
            return;
        }
    }
}

void OpenCodeEditorsView::SaveAll() { emit SaveAllRequested(); }

void OpenCodeEditorsView::CloseAll() { emit CloseAllRequested(); }

#include "moc_OpenCodeEditorsView.cpp"
