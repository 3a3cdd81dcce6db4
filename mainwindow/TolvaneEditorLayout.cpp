// The window's splitters and the widgets they hold.
#include <QSplitter>

#include "config/Settings.h"
#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/ActivityBar.h"
#include "panels/PanelGroup.h"
#include "panels/SideBar.h"

namespace {

// Ids run from 0 to 2, and the groups enter both the splitter and codeEditorGroups in that order.
const int GroupCount = 3;
const int GroupMinimumSize = 100;
const int OutputMinimumHeight = 100;

const char* const OutputSplitterStyle = "QSplitter::handle:vertical   {height: 1px; image: none;}"
                                        "QSplitter::handle:horizontal {width:  1px; image: none;}";
const char* const SideBarSplitterStyle = "QSplitter::handle:vertical   {height: 0px; image: none;}"
                                         "QSplitter::handle:horizontal {width:  0px; image: none;}";

} // namespace

// Builds the window's content from the inside out: the editor groups go into codeEditorSplitter,
// that one and the output panel into outputSplitter, and that one and the side bar into
// sideBarSplitter. The widgets start without a parent, and addWidget gives them one. The activity
// bar and status bar are created here but not placed.
void TolvaneEditor::CreateLayout()
{
    codeEditorSplitter = new QSplitter();
    codeEditorSplitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    codeEditorSplitter->setOrientation(Settings.codeEditorOrientVertical ? Qt::Vertical : Qt::Horizontal);
    // Dragging a handle stops at a group's minimum size instead of folding the group away to
    // nothing.
    codeEditorSplitter->setChildrenCollapsible(false);
    for (int id = 0; id < GroupCount; ++id) {
        auto* group = new CodeEditorGroup(id, &keyBindings, nullptr);
        group->setMinimumWidth(GroupMinimumSize);
        group->setMinimumHeight(GroupMinimumSize);
        codeEditorSplitter->addWidget(group);
        codeEditorGroups.append(group);
    }

    outputPanel = new PanelGroup(&keyBindings, nullptr);
    outputPanel->setMinimumHeight(OutputMinimumHeight);
    sideBar = new SideBar(&keyBindings, nullptr);
    activityBar = new ActivityBar(&keyBindings, nullptr);
    statusBar = new StatusBar(&keyBindings, nullptr);

    outputSplitter = new QSplitter();
    outputSplitter->setStyleSheet(QLatin1String(OutputSplitterStyle));
    outputSplitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outputSplitter->setOrientation(Settings.outputOrientVertical ? Qt::Vertical : Qt::Horizontal);
    outputSplitter->setFrameStyle(0);
    if (Settings.outputTopLeft) {
        outputSplitter->addWidget(outputPanel);
        outputSplitter->addWidget(codeEditorSplitter);
    } else {
        outputSplitter->addWidget(codeEditorSplitter);
        outputSplitter->addWidget(outputPanel);
    }
    // The index is looked up because outputTopLeft decides the order. With stretch 0 against 1,
    // extra room from a larger window goes to the editors while the output panel keeps its size.
    outputSplitter->setStretchFactor(outputSplitter->indexOf(outputPanel), 0);
    outputSplitter->setStretchFactor(outputSplitter->indexOf(codeEditorSplitter), 1);

    sideBarSplitter = new QSplitter();
    sideBarSplitter->setStyleSheet(QLatin1String(SideBarSplitterStyle));
    sideBarSplitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    sideBarSplitter->setFrameStyle(0);
    if (Settings.sideBarLeft) {
        sideBarSplitter->addWidget(sideBar);
        sideBarSplitter->addWidget(outputSplitter);
    } else {
        sideBarSplitter->addWidget(outputSplitter);
        sideBarSplitter->addWidget(sideBar);
    }
    const int sideBarIndex = sideBarSplitter->indexOf(sideBar);
    const int otherIndex = sideBarSplitter->indexOf(outputSplitter);
    // The side bar can be dragged shut, but the side with the editors and output cannot.
    sideBarSplitter->setCollapsible(sideBarIndex, true);
    sideBarSplitter->setStretchFactor(sideBarIndex, 0);
    sideBarSplitter->setCollapsible(otherIndex, false);
    sideBarSplitter->setStretchFactor(otherIndex, 1);

    // Handle 0 of a QSplitter is hidden; handle 1 is the one between two widgets. It exists only
    // once both have been added, so the filters are installed last.
    outputSplitter->handle(1)->installEventFilter(this);
    sideBarSplitter->handle(1)->installEventFilter(this);
}

// QSplitter lists sizes by position, so outputTopLeft decides which is which: {200, 600} means
// output 200 and editors 600 when it is true, and the reverse otherwise. The setting must
// therefore match the real order of the widgets. On false, both arguments are left as they were.
bool TolvaneEditor::OutputSizes(int& codeEditorSize, int& outputSize) const
{
    const QList<int> sizes = outputSplitter->sizes();
    if (sizes.size() != 2)
        return false;
    outputSize = sizes[Settings.outputTopLeft ? 0 : 1];
    codeEditorSize = sizes[Settings.outputTopLeft ? 1 : 0];
    return true;
}

// The inverse of OutputSizes, with the same mapping from role to position. Without exactly two
// widgets it does nothing.
void TolvaneEditor::SetOutputSizes(int codeEditorSize, int outputSize)
{
    if (outputSplitter->sizes().size() != 2)
        return;
    if (Settings.outputTopLeft)
        outputSplitter->setSizes({outputSize, codeEditorSize});
    else
        outputSplitter->setSizes({codeEditorSize, outputSize});
}

// Works like OutputSizes, with sideBarLeft as the setting that must match the widgets' order.
bool TolvaneEditor::SideBarSizes(int& sideBarSize, int& otherSize) const
{
    const QList<int> sizes = sideBarSplitter->sizes();
    if (sizes.size() != 2)
        return false;
    sideBarSize = sizes[Settings.sideBarLeft ? 0 : 1];
    otherSize = sizes[Settings.sideBarLeft ? 1 : 0];
    return true;
}

// Takes the values in the order SideBarSizes returns them, so a remembered pair can be handed
// straight back.
void TolvaneEditor::SetSideBarSizes(int sideBarSize, int otherSize)
{
    if (sideBarSplitter->sizes().size() != 2)
        return;
    if (Settings.sideBarLeft)
        sideBarSplitter->setSizes({sideBarSize, otherSize});
    else
        sideBarSplitter->setSizes({otherSize, sideBarSize});
}
