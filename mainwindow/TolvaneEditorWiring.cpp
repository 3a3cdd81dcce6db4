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
#include "plugin/bridge/HostBridge.h"

namespace {

// A signal of a child and the window's slot it reaches, as moc writes them.
struct Wire {
    const char* signal;
    const char* slot;
};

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

const Wire OutputPanelWires[] = {
    {"EchoAllCommandsChanged()", "OnEchoAllCommandsChanged()"},
    {"WriteToFileUpdated(bool)", "OnWriteOutputToFileUpdated(bool)"},
    {"IncreaseOutputFontSizeRequested()", "IncreaseOutputFontSize()"},
    {"DecreaseOutputFontSizeRequested()", "DecreaseOutputFontSize()"},
    {"ReceivedFocus()", "CheckForFileChanges()"},
};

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

const Wire ActivityBarWires[] = {
    {"ViewSelected(SideBarView)", "OnActivityBarViewSelected(SideBarView)"},
    {"EditPreferencesSelected(PreferencePage)", "ShowPreferencesDialog(PreferencePage)"},
    {"ActivityBarVisibilityChangeRequested(bool)", "SetActivityBarVisible(bool)"},
};

const Wire StatusBarWires[] = {
    {"StatusBarVisibilityChangeRequested(bool)", "SetStatusBarVisible(bool)"},
};

const Wire SplitterWires[] = {
    {"splitterMoved(int,int)", "OnSplitterMoved()"},
};

const Wire ApplicationWires[] = {
    {"focusChanged(QWidget*,QWidget*)", "OnApplicationFocusChanged(QWidget*,QWidget*)"},
};

const Wire WindowWires[] = {
    {"AppendToOutputRequested(QString,int)", "AppendToOutput(QString,int)"},
};

// Each sender class with the wires it connects to the window.
struct WireTable {
    const QMetaObject* sender;
    const Wire* wires;
    size_t count;
};

template <size_t N>
WireTable Table(const QMetaObject& sender, const Wire (&wires)[N])
{
    return {&sender, wires, N};
}

const WireTable GroupTable = Table(CodeEditorGroup::staticMetaObject, GroupWires);
const WireTable OutputPanelTable = Table(PanelGroup::staticMetaObject, OutputPanelWires);
const WireTable SideBarTable = Table(SideBar::staticMetaObject, SideBarWires);
const WireTable ActivityBarTable = Table(ActivityBar::staticMetaObject, ActivityBarWires);
const WireTable StatusBarTable = Table(StatusBar::staticMetaObject, StatusBarWires);
const WireTable SplitterTable = Table(QSplitter::staticMetaObject, SplitterWires);
const WireTable ApplicationTable = Table(QApplication::staticMetaObject, ApplicationWires);
const WireTable WindowTable = Table(TolvaneEditor::staticMetaObject, WindowWires);

} // namespace

void TolvaneEditor::ConnectSignals()
{
    connect(outputMenu, &QMenu::aboutToShow, this, &TolvaneEditor::UpdateOutputActions);
    const auto connectAll = [this](const QObject* sender, const WireTable& table) {
        for (size_t i = 0; i < table.count; ++i)
            ConnectByName(sender, table.wires[i].signal, this, table.wires[i].slot);
    };
    for (CodeEditorGroup* group : codeEditorGroups)
        connectAll(group, GroupTable);
    connectAll(outputPanel, OutputPanelTable);
    connectAll(sideBar, SideBarTable);
    connectAll(activityBar, ActivityBarTable);
    connectAll(statusBar, StatusBarTable);
    connectAll(outputSplitter, SplitterTable);
    connectAll(sideBarSplitter, SplitterTable);
    connectAll(qApp, ApplicationTable);
    connectAll(this, WindowTable);
}

void TolvaneEditor::ConnectByName(const QObject* sender, const char* signal, const QObject* receiver, const char* slot)
{
    // The "2" and "1" are what SIGNAL() and SLOT() put before a signature.
    if (QObject::connect(sender, QByteArray("2").append(signal).constData(), receiver,
                         QByteArray("1").append(slot).constData()))
        return;
    DisplayError(
        QStringLiteral("Command not connected: %1 %2 -> %3")
            .arg(QLatin1String(sender->metaObject()->className()), QLatin1String(signal), QLatin1String(slot)));
}

QStringList TolvaneEditor::UnresolvedWires()
{
    const WireTable tables[] = {GroupTable,     OutputPanelTable, SideBarTable,     ActivityBarTable,
                                StatusBarTable, SplitterTable,    ApplicationTable, WindowTable};
    QStringList unresolved;
    for (const WireTable& table : tables) {
        for (size_t i = 0; i < table.count; ++i) {
            const Wire& wire = table.wires[i];
            if (table.sender->indexOfSignal(wire.signal) < 0 || staticMetaObject.indexOfSlot(wire.slot) < 0)
                unresolved << QStringLiteral("%1 %2 -> %3")
                                  .arg(QLatin1String(table.sender->className()), QLatin1String(wire.signal),
                                       QLatin1String(wire.slot));
        }
    }
    return unresolved;
}

void TolvaneEditor::AddFolderToWorkspace(QString dirPath) { sideBar->AddFolderToWorkspace(dirPath); }

void TolvaneEditor::AppendToOutput(QString text, int messageType) { outputPanel->AppendOutput(text, messageType); }

void TolvaneEditor::ClearHistory() { outputPanel->ClearOutput(); }

void TolvaneEditor::OnShowInSideBarRequested(QString filePath) { sideBar->RevealPath(filePath); }

void TolvaneEditor::RefreshWorkspace() { sideBar->RefreshWorkspace(); }
