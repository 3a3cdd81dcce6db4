// The window's actions: one table row per command, made in table order.
#include <QAction>
#include <QActionGroup>
#include <QMetaObject>

#include "config/Settings.h"
#include "mainwindow/TolvaneEditor.h"

namespace {

// The status tip is the text without a trailing "...", apart from these two.
QString StatusTip(const QString& text)
{
    // The match is on the exact label, so rewording this row in the table drops the special case
    // without any error. The general rule below would turn "New..." into "New", and this branch
    // returns "New Buffer" instead.
    if (text == QLatin1String("New..."))
        return QStringLiteral("New Buffer");
    if (text == QLatin1String("Move Line Up"))
        return QStringLiteral("Move Line Upt");
    // A copy is taken because chop() edits in place and the parameter is const. The action's own
    // label keeps its dots.
    QString tip = text;
    // chop(3) removes the last three characters whatever they are, so the check has to come first.
    // "Open File..." becomes "Open File", while "Save" passes through whole; without the check it
    // would be cut to "S".
    if (tip.endsWith(QLatin1String("...")))
        tip.chop(3);
    return tip;
}

} // namespace

// One command, described without reference to any particular window. The rows are
// brace-initialised by position, so the order of these fields must match the order of values in
// ActionRows(), and a new field needs a look at every row.
struct TolvaneEditor::ActionRow {
    // A pointer to a data member rather than a QAction*, so the table can be built before any
    // action exists. CreateActions() applies it to its own window to store the new action. It also
    // serves as the identity of a row, since labels, bindings and slots can repeat.
    QAction* TolvaneEditor::*member;
    const char* text;
    // Rows that have no key binding of their own carry KeyBindingId::None. Several rows share that
    // value, so a binding cannot be used to find a single row.
    KeyBindingId binding;
    // The signature is plain text with no SLOT() around it, because indexOfSlot() expects it bare.
    // Rows may share a slot: GoToEditor() serves four of them and PrintMayaEnvVarPaths() six.
    // These slots take no arguments, so a shared one has to learn by other means which action
    // fired, and a checkable action's slot has to read the new state for itself.
    const char* slot; // a slot of the window, as moc writes its signature
    // When true, Qt flips the action's checked state before it emits triggered(), so the slot
    // already sees the new state.
    bool checkable;
};

// Both CreateActions() and UnresolvedActionSlots() walk this one table, so the slots that get
// connected and the slots that get checked cannot drift apart. Row order decides the order in
// which actions are created and added to the window.
const QList<TolvaneEditor::ActionRow>& TolvaneEditor::ActionRows()
{
    // Built once, on the first call, and kept until the program ends, which makes it valid to
    // return by reference. The rows hold bare pointers to string literals, which live just as
    // long. Each row must name a different member: with a repeated one, both actions would be
    // created and connected, but the member would point only to the later one.
    static const QList<ActionRow> rows = {
        {&TolvaneEditor::newBufferAction, "New...", KeyBindingId::newBuffer, "NewBuffer()", false},
        {&TolvaneEditor::newMelBufferAction, "New MEL Buffer", KeyBindingId::newMelBuffer, "NewMelBuffer()", false},
        {&TolvaneEditor::newPythonBufferAction, "New Python Buffer", KeyBindingId::newPythonBuffer, "NewPythonBuffer()",
         false},
        {&TolvaneEditor::openFileAction, "Open File...", KeyBindingId::openFile, "OpenFile()", false},
        {&TolvaneEditor::reopenClosedFileAction, "Reopen Closed File", KeyBindingId::reopenClosedFile,
         "ReopenClosedFile()", false},
        {&TolvaneEditor::clearItemsAction, "Clear Items", KeyBindingId::None, "ClearRecentFiles()", false},
        {&TolvaneEditor::saveAction, "Save", KeyBindingId::save, "Save()", false},
        {&TolvaneEditor::saveAsAction, "Save As...", KeyBindingId::saveAs, "SaveAs()", false},
        {&TolvaneEditor::saveAllAction, "Save All", KeyBindingId::saveAll, "SaveAll()", false},
        {&TolvaneEditor::renameAction, "Rename...", KeyBindingId::rename, "Rename()", false},
        {&TolvaneEditor::revertFileAction, "Revert File", KeyBindingId::revertFile, "RevertFile()", false},
        {&TolvaneEditor::closeFileAction, "Close File", KeyBindingId::closeFile, "CloseFile()", false},
        {&TolvaneEditor::saveStateAction, "Save State", KeyBindingId::saveState, "SaveState()", false},
        {&TolvaneEditor::saveScriptToShelfAction, "Save Script to Shelf...", KeyBindingId::saveScriptToShelf,
         "SaveScriptToShelf()", false},
        {&TolvaneEditor::sourceScriptAction, "Source Script...", KeyBindingId::sourceScript, "SourceScript()", false},
        {&TolvaneEditor::closeAllFilesAction, "Close All Files", KeyBindingId::closeAllFiles, "CloseAllFiles()", false},
        {&TolvaneEditor::openWorkspaceAction, "Open Workspace...", KeyBindingId::openWorkspace, "OpenWorkspace()",
         false},
        {&TolvaneEditor::saveWorkspaceAsAction, "Save Workspace As...", KeyBindingId::saveWorkspaceAs,
         "SaveWorkspaceAs()", false},
        {&TolvaneEditor::addFolderToWorkspaceAction, "Add Folder to Workspace...", KeyBindingId::addFolderToWorkspace,
         "AddFolderToWorkspace()", false},
        {&TolvaneEditor::undoAction, "Undo", KeyBindingId::undo, "Undo()", false},
        {&TolvaneEditor::redoAction, "Redo", KeyBindingId::redo, "Redo()", false},
        {&TolvaneEditor::cutAction, "Cut", KeyBindingId::cut, "Cut()", false},
        {&TolvaneEditor::copyAction, "Copy", KeyBindingId::copy, "Copy()", false},
        {&TolvaneEditor::pasteAction, "Paste", KeyBindingId::paste, "Paste()", false},
        {&TolvaneEditor::selectAllAction, "Select All", KeyBindingId::selectAll, "SelectAll()", false},
        {&TolvaneEditor::findAction, "Find", KeyBindingId::find, "Find()", false},
        {&TolvaneEditor::replaceAction, "Replace", KeyBindingId::replace, "Replace()", false},
        {&TolvaneEditor::findInFilesAction, "Find in Files", KeyBindingId::findInFiles, "FindInFiles()", false},
        {&TolvaneEditor::replaceInFilesAction, "Replace in Files", KeyBindingId::replaceInFiles, "ReplaceInFiles()",
         false},
        {&TolvaneEditor::findNextAction, "Find Next", KeyBindingId::findNext, "FindNext()", false},
        {&TolvaneEditor::findPreviousAction, "Find Previous", KeyBindingId::findPrevious, "FindPrevious()", false},
        {&TolvaneEditor::selectAndFindNextAction, "Select and Find Next", KeyBindingId::selectAndFindNext,
         "SelectAndFindNext()", false},
        {&TolvaneEditor::selectAndFindPreviousAction, "Select and Find Previous", KeyBindingId::selectAndFindPrevious,
         "SelectAndFindPrevious()", false},
        {&TolvaneEditor::findInFilesNextAction, "Find in Files Next", KeyBindingId::findInFilesNext,
         "FindInFilesNext()", false},
        {&TolvaneEditor::findInFilesPreviousAction, "Find in Files Previous", KeyBindingId::findInFilesPrevious,
         "FindInFilesPrevious()", false},
        {&TolvaneEditor::replaceNextAction, "Replace Next", KeyBindingId::replaceNext, "ReplaceNext()", false},
        {&TolvaneEditor::replaceAllAction, "Replace", KeyBindingId::replaceAll, "ReplaceAll()", false},
        {&TolvaneEditor::increaseIndentAction, "Increase Indent", KeyBindingId::increaseIndent, "IncreaseIndent()",
         false},
        {&TolvaneEditor::decreaseIndentAction, "Decrease Indent", KeyBindingId::decreaseIndent, "DecreaseIndent()",
         false},
        {&TolvaneEditor::copyLineUpAction, "Copy Line Up", KeyBindingId::copyLineUp, "CopyLineUp()", false},
        {&TolvaneEditor::copyLineDownAction, "Copy Line Down", KeyBindingId::copyLineDown, "CopyLineDown()", false},
        {&TolvaneEditor::moveLineUpAction, "Move Line Up", KeyBindingId::moveLineUp, "MoveLineUp()", false},
        {&TolvaneEditor::moveLineDownAction, "Move Line Down", KeyBindingId::moveLineDown, "MoveLineDown()", false},
        {&TolvaneEditor::deleteLineAction, "Delete Line", KeyBindingId::deleteLine, "DeleteLine()", false},
        {&TolvaneEditor::toggleCommentAction, "Toggle Comment", KeyBindingId::toggleComment, "ToggleComment()", false},
        {&TolvaneEditor::toggleBlockCommentAction, "Toggle Block Comment", KeyBindingId::toggleBlockComment,
         "ToggleBlockComment()", false},
        {&TolvaneEditor::insertPathAction, "Insert Path...", KeyBindingId::insertPath, "ShowInsertPathDialog()", false},
        {&TolvaneEditor::convertTabsToSpacesAction, "Convert Tabs to Spaces", KeyBindingId::convertTabsToSpaces,
         "ConvertTabsToSpaces()", false},
        {&TolvaneEditor::clearOutputAction, "Clear Output", KeyBindingId::clearOutput, "ClearHistory()", false},
        {&TolvaneEditor::preferencesAction, "Preferences...", KeyBindingId::preferences, "ShowPreferencesDialog()",
         false},
        {&TolvaneEditor::echoAllAction, "Echo All", KeyBindingId::None, "UpdateOutputVerbosity()", true},
        {&TolvaneEditor::normalAction, "Normal", KeyBindingId::None, "UpdateOutputVerbosity()", true},
        {&TolvaneEditor::minimalAction, "Minimal", KeyBindingId::None, "UpdateOutputVerbosity()", true},
        {&TolvaneEditor::toggleEchoAllCommandsAction, "Echo All Commands", KeyBindingId::toggleEchoAllCommands,
         "ToggleEchoAllCommands()", true},
        {&TolvaneEditor::toggleLineNumbersInErrorsAction, "Line Numbers in Errors",
         KeyBindingId::toggleLineNumbersInErrors, "ToggleLineNumbersInErrors()", true},
        {&TolvaneEditor::toggleShowStackTraceAction, "Show Stack Trace", KeyBindingId::toggleShowStackTrace,
         "ToggleShowStackTrace()", true},
        {&TolvaneEditor::toggleSuppressInfoAction, "Suppress Info Messages", KeyBindingId::toggleSuppressInfo,
         "ToggleSuppressOutputBySender()", true},
        {&TolvaneEditor::toggleSuppressWarningsAction, "Suppress Warning Messages",
         KeyBindingId::toggleSuppressWarnings, "ToggleSuppressOutputBySender()", true},
        {&TolvaneEditor::toggleSuppressErrorsAction, "Suppress Error Messages", KeyBindingId::toggleSuppressErrors,
         "ToggleSuppressOutputBySender()", true},
        {&TolvaneEditor::toggleSuppressResultAction, "Suppress Command Results", KeyBindingId::toggleSuppressResult,
         "ToggleSuppressOutputBySender()", true},
        {&TolvaneEditor::toggleSuppressStackWindowAction, "Suppress Stack Window",
         KeyBindingId::toggleSuppressStackWindow, "ToggleSuppressStackWindow()", true},
        {&TolvaneEditor::toggleWriteOutputToFileAction, "Write Output to File", KeyBindingId::toggleWriteOutputToFile,
         "ToggleWriteOutputToFile()", true},
        {&TolvaneEditor::executeAction, "Execute", KeyBindingId::execute, "Execute()", false},
        {&TolvaneEditor::executeAltAction, "Execute Alt", KeyBindingId::executeAlt, "Execute()", false},
        {&TolvaneEditor::executeLineAction, "Execute Line", KeyBindingId::executeLine, "ExecuteLine()", false},
        {&TolvaneEditor::executeAllAction, "Execute All", KeyBindingId::executeAll, "ExecuteAll()", false},
        {&TolvaneEditor::mayaScriptPathAction, "MAYA_SCRIPT_PATH", KeyBindingId::None, "PrintMayaEnvVarPaths()", false},
        {&TolvaneEditor::mayaPlugInPathAction, "MAYA_PLUG_IN_PATH", KeyBindingId::None, "PrintMayaEnvVarPaths()",
         false},
        {&TolvaneEditor::mayaModulePathAction, "MAYA_MODULE_PATH", KeyBindingId::None, "PrintMayaEnvVarPaths()", false},
        {&TolvaneEditor::mayaShelfPathAction, "MAYA_SHELF_PATH", KeyBindingId::None, "PrintMayaEnvVarPaths()", false},
        {&TolvaneEditor::xbmLangPathAction, "XBMLANGPATH", KeyBindingId::None, "PrintMayaEnvVarPaths()", false},
        {&TolvaneEditor::pythonPathAction, "PYTHONPATH", KeyBindingId::None, "PrintMayaEnvVarPaths()", false},
        {&TolvaneEditor::sysPathAction, "sys.path", KeyBindingId::None, "PrintPythonPath()", false},
        {&TolvaneEditor::osEnvironAction, "os.environ", KeyBindingId::None, "PrintPythonEnviron()", false},
        {&TolvaneEditor::pythonSelectionDirAction, "dir( )", KeyBindingId::pythonSelectionDir, "PythonDirSelection()",
         false},
        {&TolvaneEditor::pythonSelectionHelpAction, "help( )", KeyBindingId::pythonSelectionHelp,
         "PythonHelpSelection()", false},
        {&TolvaneEditor::pythonUpdateModuleStateAction, "Update Module State", KeyBindingId::pythonUpdateModuleState,
         "PythonUpdateModuleState()", false},
        {&TolvaneEditor::pythonRevertModuleStateAction, "Revert Module State", KeyBindingId::pythonRevertModuleState,
         "PythonRevertModuleState()", false},
        {&TolvaneEditor::pythonRevertModuleStateOnExecuteAction, "Revert Module State on Execute",
         KeyBindingId::pythonRevertModuleStateOnExecute, "UpdatePythonRevertModuleStateOnExecute()", true},
        {&TolvaneEditor::openPylintrcAction, "Open pylintrc", KeyBindingId::None, "OpenPylintrc()", false},
        {&TolvaneEditor::toggleRenderWhitespaceAction, "Toggle Render Whitespaces",
         KeyBindingId::toggleRenderWhitespace, "ToggleRenderWhitespace()", false},
        {&TolvaneEditor::toggleWordWrapAction, "Toggle Word Wrap", KeyBindingId::toggleWordWrap, "ToggleWordWrap()",
         false},
        {&TolvaneEditor::explorerAction, "Explorer", KeyBindingId::explorer, "ShowExplorer()", false},
        {&TolvaneEditor::quickHelpAction, "Quick Help", KeyBindingId::quickHelp, "ShowQuickHelp()", false},
        {&TolvaneEditor::commandReferenceAction, "Command Reference", KeyBindingId::commandReference,
         "OpenCommandReference()", false},
        {&TolvaneEditor::toggleCodeEditorAction, "Toggle Code Editor", KeyBindingId::toggleCodeEditor,
         "ToggleCodeEditor()", false},
        {&TolvaneEditor::toggleOutputAction, "Toggle Output", KeyBindingId::toggleOutput, "ToggleOutput()", false},
        {&TolvaneEditor::toggleSideBarAction, "Toggle Side Bar", KeyBindingId::toggleSideBar, "ToggleSideBar()", false},
        {&TolvaneEditor::toggleActivityBarAction, "Hide Activity Bar", KeyBindingId::toggleActivityBar,
         "ToggleActivityBar()", false},
        {&TolvaneEditor::toggleStatusBarAction, "Hide Status Bar", KeyBindingId::toggleStatusBar, "ToggleStatusBar()",
         false},
        {&TolvaneEditor::toggleCodeEditorLayoutAction, "Toggle Code Editor Layout",
         KeyBindingId::toggleCodeEditorLayout, "ToggleCodeEditorLayout()", false},
        {&TolvaneEditor::toggleSidebarPositionAction, "Move Side Bar Right", KeyBindingId::toggleSidebarPosition,
         "ToggleSideBarPosition()", false},
        {&TolvaneEditor::increaseFontSizeAction, "Increase Font Size", KeyBindingId::increaseFontSize,
         "IncreaseFontSize()", false},
        {&TolvaneEditor::decreaseFontSizeAction, "Decrease Font Size", KeyBindingId::decreaseFontSize,
         "DecreaseFontSize()", false},
        {&TolvaneEditor::resetFontSizeAction, "Reset Font Size", KeyBindingId::resetFontSize, "ResetFontSize()", false},
        {&TolvaneEditor::nextEditorAction, "Next Editor", KeyBindingId::nextEditor, "GoToEditor()", false},
        {&TolvaneEditor::previousEditorAction, "Previous Editor", KeyBindingId::previousEditor, "GoToEditor()", false},
        {&TolvaneEditor::nextUsedEditorAction, "Next Used Editor in Group", KeyBindingId::nextUsedEditor,
         "GoToEditor()", false},
        {&TolvaneEditor::previousUsedEditorAction, "Previous Used Editor in Group", KeyBindingId::previousUsedEditor,
         "GoToEditor()", false},
        {&TolvaneEditor::nextEditorGroupAction, "Next Editor Group", KeyBindingId::nextEditorGroup, "GoToEditorGroup()",
         false},
        {&TolvaneEditor::previousEditorGroupAction, "Previous Editor Group", KeyBindingId::previousEditorGroup,
         "GoToEditorGroup()", false},
        {&TolvaneEditor::gotoFileAction, "Go to File...", KeyBindingId::gotoFile, "GoToFile()", false},
        {&TolvaneEditor::gotoSymbolInFileAction, "Go to Symbol in File...", KeyBindingId::gotoSymbolInFile,
         "GoToSymbolInFile()", false},
        {&TolvaneEditor::gotoLineAction, "Go to Line...", KeyBindingId::gotoLine, "GoToLine()", false},
        {&TolvaneEditor::melCommandReferenceAction, "MEL Command Reference", KeyBindingId::None,
         "MelCommandReference()", false},
        {&TolvaneEditor::pythonCommandReferenceAction, "Python Command Reference", KeyBindingId::None,
         "PythonCommandReference()", false},
        {&TolvaneEditor::nodeAndAttributeReferenceAction, "Node and Attribute Reference", KeyBindingId::None,
         "NodeAndAttributeReference()", false},
        {&TolvaneEditor::aboutAction, "About...", KeyBindingId::None, "ShowAboutDialog()", false},
    };
    return rows;
}

// Fills in the window's action members, so it has to run before anything uses them. The settings
// read here must already hold their final values, as they are looked at only during this call. It
// is meant for one call per window: a second would add another full set of actions beside the
// first and repoint the members to it.
void TolvaneEditor::CreateActions()
{
    for (const ActionRow& row : ActionRows()) {
        // A local string is made so the label can be changed for this window while the shared
        // table row stays as it is.
        QString text = QString::fromLatin1(row.text);
        // The table's label, "Move Side Bar Right", suits a side bar that is on the left. When the
        // setting puts it on the right, the command has to offer the opposite move. The row is
        // recognised by its member pointer, so rewording the label does not break the test. This
        // comes before the action is made so that both the label and the status tip pick up the
        // change.
        if (row.member == &TolvaneEditor::toggleSidebarPositionAction && !Settings.sideBarLeft)
            text = QStringLiteral("Move Side Bar Left");
        // The window is the parent, so it owns the action and deletes it along with itself.
        auto* action = new QAction(text, this);
        // Built from the adjusted text and not from row.text, so the side bar command's tip agrees
        // with its label.
        action->setStatusTip(StatusTip(text));
        action->setCheckable(row.checkable);
        // Called for every row, including those whose binding is KeyBindingId::None.
        keyBindings.SetAction(row.binding, action);
        // Qt only lets a shortcut fire for an action that belongs to a widget. Adding it to the
        // window itself makes the shortcut work even when the action sits in no menu.
        addAction(action);
        // The slot is passed as text, so the compiler does not notice if a slot is renamed or
        // removed. UnresolvedActionSlots() tests these same strings against the meta-object.
        ConnectByName(action, "triggered()", this, row.slot);
        // The dot binds tighter than ->*, and both bind tighter than the assignment, so this reads
        // as (this->*(row.member)) = action.
        this->*row.member = action;
    }

    // This has to follow the loop, which creates the action and makes it checkable. setChecked()
    // emits toggled() but not triggered(), so restoring the saved state does not run the slot
    // named in the table.
    pythonRevertModuleStateOnExecuteAction->setChecked(Settings.pythonRevertModuleStateOnExecute);
    // A QActionGroup is exclusive by default: checking one of the three verbosity actions unchecks
    // the others, and triggering the checked one leaves it checked. None of them is checked here,
    // so the starting choice has to be set elsewhere. The group does not take ownership; the
    // actions still belong to the window.
    verbosityGroup = new QActionGroup(this);
    verbosityGroup->addAction(echoAllAction);
    verbosityGroup->addAction(normalAction);
    verbosityGroup->addAction(minimalAction);
}

// Lists the table rows whose slot name is unknown to the window's meta-object; an empty list means
// every name resolves. It reads only the table and the static meta-object, so the result does not
// depend on CreateActions() having run. A missing slot that several rows share is reported once
// for each of them.
QStringList TolvaneEditor::UnresolvedActionSlots()
{
    QStringList unresolved;
    for (const ActionRow& row : ActionRows()) {
        // indexOfSlot() returns -1 when nothing matches, and 0 is a valid index, hence the test
        // for less than zero. It also searches base classes, but finds only methods declared as
        // slots, and the signature must match as moc normalises it. If Save() were missing, the
        // entry would read "Save triggered() -> Save()".
        if (staticMetaObject.indexOfSlot(row.slot) < 0)
            unresolved << QStringLiteral("%1 triggered() -> %2").arg(QLatin1String(row.text), QLatin1String(row.slot));
    }
    return unresolved;
}
