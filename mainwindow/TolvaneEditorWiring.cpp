// What the window's children, the application and the window itself ask of
// the window, and the slots that only hand a call on.
#include <QApplication>
#include <QMenu>
#include <QSplitter>

#include "mainwindow/CodeEditorGroup.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/ActivityBar.h"
#include "panels/PanelGroup.h"
#include "panels/SideBar.h"

namespace {

// A signal of a child and the window's slot it reaches, as moc writes them.
struct Wire {
    // Both strings are in Qt's normalised form, with no spaces or parameter names and with const
    // QString& written as QString, because indexOfSlot compares the text as it stands. The leading
    // code digits are left out; Connect adds them.
    const char* signal;
    const char* slot;
};

// A row that passes CodeEditorGroup* lets one slot serve several groups, since the argument says
// which group asked. Rows with empty parentheses carry no argument that names the sender.
const Wire GroupWires[] = {
    {"NewTabRequested()", "NewBuffer()"},
    {"CloseTabRequested(CodeEditorGroup*,int)", "OnCloseTabRequested(CodeEditorGroup*,int)"},
    {"CloseOtherTabsRequested(CodeEditorGroup*,int)", "OnCloseOtherTabsRequested(CodeEditorGroup*,int)"},
    {"CloseTabsToRightRequested(CodeEditorGroup*,int)", "OnCloseTabsToRightRequested(CodeEditorGroup*,int)"},
    {"CurrentTabChanged()", "OnActiveCodeEditorChanged()"},
    {"MoveTabRequested(int,int,int,int)", "OnMoveTabRequested(int,int,int,int)"},
    {"MoveTabToZoneRequested(int,int,int,TabDropZone)", "OnMoveTabToZoneRequested(int,int,int,TabDropZone)"},
    {"TextChanged(QString,QString)", "UpdateSearch(QString,QString)"},
    {"ReceivedFocus(CodeEditorGroup*)", "OnCodeEditorGroupFocusReceived(CodeEditorGroup*)"},
    {"OpenFileRequested(int,int,QString)", "OnOpenFileRequested(int,int,QString)"},
    {"OpenFilesRequested(int,TabDropZone,QStringList)", "OnOpenFilesRequested(int,TabDropZone,QStringList)"},
    {"FileChanged(QString)", "OnFileChanged(QString)"},
    {"RenameRequested(CodeEditorGroup*,int)", "RenameByIndex(CodeEditorGroup*,int)"},
    {"TabsChanged()", "ScheduleTabListSave()"},
    {"BufferTextEdited()", "OnBufferTextEdited()"},
    {"ShowInSideBarRequested(QString)", "OnShowInSideBarRequested(QString)"},
    {"CursorPositionChanged()", "UpdateCursorPosition()"},
    {"OverwriteModeChanged()", "UpdateOverwriteMode()"},
    {"ErrorAndWarningTextChanged()", "UpdateStatusBarInfo()"},
    {"ExecutePressed()", "Execute()"},
    {"ExecuteAllPressed()", "ExecuteAll()"},
    {"ExecuteLinePressed()", "ExecuteLine()"},
    {"SaveScriptToShelfPressed()", "SaveScriptToShelf()"},
    {"InsertPathRequested()", "ShowInsertPathDialog()"},
    {"PythonDirRequested()", "PythonDirSelection()"},
    {"PythonHelpRequested()", "PythonHelpSelection()"},
    {"PythonUpdateModuleStateRequested()", "PythonUpdateModuleState()"},
    {"PythonRevertModuleStateRequested()", "PythonRevertModuleState()"},
    {"TogglePythonRevertModuleStateOnExecuteRequested()", "OnTogglePythonRevertModuleStateOnExecuteRequested()"},
    {"ParserUpdated(BaseParser*)", "OnParserUpdated(BaseParser*)"},
    {"QuickHelpChanged(QString,bool)", "SetQuickHelpSearchText(QString,bool)"},
    {"MiniToolbarDisplayModified()", "RefreshCodeEditorGroupMiniToolbar()"},
    {"IncreaseFontSizeRequested()", "IncreaseCodeEditorFontSize()"},
    {"DecreaseFontSizeRequested()", "DecreaseCodeEditorFontSize()"},
};

// ReceivedFocus() has no parameter here, unlike the group signal of the same name, and it reaches
// CheckForFileChanges, not OnCodeEditorGroupFocusReceived.
const Wire OutputPanelWires[] = {
    {"EchoAllCommandsChanged()", "OnEchoAllCommandsChanged()"},
    {"WriteToFileUpdated(bool)", "OnWriteOutputToFileUpdated(bool)"},
    {"IncreaseOutputFontSizeRequested()", "IncreaseOutputFontSize()"},
    {"DecreaseOutputFontSizeRequested()", "DecreaseOutputFontSize()"},
    {"ReceivedFocus()", "CheckForFileChanges()"},
};

// Requests about the side bar itself, its visibility and its view, go to slots of the window just
// as those about files and searches do.
const Wire SideBarWires[] = {
    {"CodeEditorSelected(int,int)", "SetActiveCodeEditor(int,int)"},
    {"FileOpenRequested(QString,bool)", "OpenFile(QString,bool)"},
    {"FilePathChanged(QString,QString)", "OnFilePathChanged(QString,QString)"},
    {"WorkspaceItemDeleted(QString,bool)", "OnWorkspaceItemDeleted(QString,bool)"},
    {"WorkspaceModified()", "OnWorkspaceModified()"},
    {"SideBarVisibilityChangeRequested(bool)", "SetSideBarVisible(bool)"},
    {"OutlineSelectionChanged(int,int)", "OnOutlineSelectionChanged(int,int)"},
    {"SaveAllRequested()", "SaveAll()"},
    {"CloseAllRequested()", "CloseAllFiles()"},
    {"ViewChangeRequested(SideBarView)", "SetSideBarView(SideBarView)"},
    {"SearchRequested(QString,QStringList,QStringList,bool,bool,bool)",
     "Search(QString,QStringList,QStringList,bool,bool,bool)"},
    {"SearchCleared()", "OnSearchCleared()"},
    {"SearchFocusChanged(QString,int)", "OnSearchFocusChanged(QString,int)"},
    {"FindAndReplace(QString,int)", "OnFindAndReplace(QString,int)"},
    {"QuickHelpFlagSelected(QString)", "InsertQuickHelpFlag(QString)"},
};

// A view picked here goes to OnActivityBarViewSelected, while the side bar's own
// ViewChangeRequested goes straight to SetSideBarView.
const Wire ActivityBarWires[] = {
    {"ViewSelected(SideBarView)", "OnActivityBarViewSelected(SideBarView)"},
    {"EditPreferencesSelected(PreferencePage)", "ShowPreferencesDialog(PreferencePage)"},
    {"ActivityBarVisibilityChangeRequested(bool)", "SetActivityBarVisible(bool)"},
};

const Wire StatusBarWires[] = {
    {"StatusBarVisibilityChangeRequested(bool)", "SetStatusBarVisible(bool)"},
};

// The slot takes fewer arguments than the signal, which Qt allows as long as those it keeps match
// from the left. Both are dropped here, so the two splitters can share this row and
// OnSplitterMoved is not told by argument which one moved.
const Wire SplitterWires[] = {
    {"splitterMoved(int,int)", "OnSplitterMoved()"},
};

// The first widget lost the focus and the second gained it; either pointer can be null.
const Wire ApplicationWires[] = {
    {"focusChanged(QWidget*,QWidget*)", "OnApplicationFocusChanged(QWidget*,QWidget*)"},
};

// The window is both sender and receiver. With the default automatic connection type, an emission
// from another thread is queued to the window's thread.
const Wire WindowWires[] = {
    {"AppendToOutputRequested(QString,int)", "AppendToOutput(QString,int)"},
};

// Connects by signature. A request whose slot the window does not have stays
// unconnected.
template <size_t N>
void Connect(const QObject* sender, const Wire (&wires)[N], const QObject* receiver)
{
    // N comes from the table's own length, so rows can be added without a count or an end marker.
    for (const Wire& wire : wires) {
        // Base classes are searched too, but a plain method not declared as a slot counts as
        // absent. The check covers the slot alone: a signal the sender lacks gets Qt's run-time
        // warning and no connection.
        if (receiver->metaObject()->indexOfSlot(wire.slot) < 0)
            continue;
        // The digits 2 and 1 are what Qt's SIGNAL() and SLOT() macros put before a signature, so
        // "SearchCleared()" becomes "2SearchCleared()"; connect rejects a string without them. The
        // temporary byte arrays live until the call returns, which is long enough.
        QObject::connect(sender, QByteArray("2").append(wire.signal).constData(), receiver,
                         QByteArray("1").append(wire.slot).constData());
    }
}

} // namespace

// The menu, panels, splitters and groups must exist before this runs. The connections are not made
// unique, so a second run would make the slots fire twice per signal.
void TolvaneEditor::ConnectSignals()
{
    // The member-pointer form is checked by the compiler, unlike the tables, so a missing slot
    // would stop the build.
    connect(outputMenu, &QMenu::aboutToShow, this, &TolvaneEditor::UpdateOutputActions);
    // This reaches only the groups in the list at the moment of the call.
    for (CodeEditorGroup* group : codeEditorGroups)
        Connect(group, GroupWires, this);
    Connect(outputPanel, OutputPanelWires, this);
    Connect(sideBar, SideBarWires, this);
    Connect(activityBar, ActivityBarWires, this);
    Connect(statusBar, StatusBarWires, this);
    Connect(outputSplitter, SplitterWires, this);
    Connect(sideBarSplitter, SplitterWires, this);
    // Qt drops a connection when its receiver is destroyed, so the application stops reporting to
    // a window that is gone.
    Connect(qApp, ApplicationWires, this);
    Connect(this, WindowWires, this);
}

void TolvaneEditor::AddFolderToWorkspace(QString dirPath) { sideBar->AddFolderToWorkspace(dirPath); }

// This is also the slot behind AppendToOutputRequested. A direct call runs on the caller's thread,
// so code outside the GUI thread has to emit the signal instead.
void TolvaneEditor::AppendToOutput(QString text, int messageType) { outputPanel->AppendOutput(text, messageType); }

void TolvaneEditor::ClearHistory() { outputPanel->ClearOutput(); }

void TolvaneEditor::OnShowInSideBarRequested(QString filePath) { sideBar->RevealPath(filePath); }

void TolvaneEditor::RefreshWorkspace() { sideBar->RefreshWorkspace(); }
