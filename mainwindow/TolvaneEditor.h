#pragma once
// The editor window: one instance at most, created by the host command and
// put into the workspace control "TolvaneEditor2Window". It owns the actions
// and menus, three editor groups side by side or stacked, the output panel,
// the side bar with its activity bar and the status bar, arranged by three
// splitters; it owns the key bindings, receives Maya's output, and saves the
// settings, colours and bindings with its own state.
//
// The members are defined in sources named by concern: TolvaneEditor.cpp
// (construction, Qt events, shutdown), ...Layout, ...Actions, ...Menus,
// ...Wiring, ...Views (showing, hiding and placing the areas), ...Groups (the
// active group and its editor, the groups shown and their order), ...TabMoves
// (tabs dropped on strips and editor areas), ...FileDrops (files dropped on
// them), ...Status (following the active editor), ...Preferences
// (preferences, dialogs, shortcuts that follow the focus), ...Toggles (font
// sizes, text options and the output menu's switches) and ...Navigation (next
// editor and group, the switcher, the go-to popup).

#include <functional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "config/KeyBindings.h"
#include "config/PreferencePage.h"
#include "config/SideBarView.h"
#include "editor/CodeEditorLanguage.h"
#include "editor/EditorTabInfo.h"
#include "mainwindow/DocumentFiles.h"
#include "mainwindow/ExecuteType.h"
#include "mainwindow/GoToFilterType.h"
#include "mainwindow/OwnWrittenFiles.h"
#include "mainwindow/TabDropZone.h"
#include "panels/SearchMatch.h"

class ActivityBar;
class AutosaveTimer;
class BaseParser;
class CodeEditor;
class CodeEditorGroup;
class GoToWidget;
class PanelGroup;
class QAction;
class QActionGroup;
class QEvent;
class QFileInfo;
class QHBoxLayout;
class QHideEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QResizeEvent;
class QShowEvent;
class QSplitter;
class QTimer;
class SideBar;
class StatusBar;
class WindowPrompts;

class TolvaneEditor : public QWidget {
    Q_OBJECT

public:
    // Shows Maya's existing Script Editor history once and starts receiving
    // AppendToOutputRequested.
    explicit TolvaneEditor(QWidget* parent = nullptr);
    ~TolvaneEditor() override;

    // True once the first show took the Python module-state snapshot.
    bool IsModuleStateInitialized() const;

    // Ends the menus and dialogs the window runs, saves what must survive
    // Maya's exit, then the window state; focus changes no longer reach the
    // window afterwards.
    void PrepareForShutdown();

    // The window's rectangle in global screen coordinates into
    // "windowGeometry", while the window is visible and its control floats:
    // docked, it has the dock's rectangle, which must not replace the floating
    // one. Runs at every move and resize, so the last one is kept even when
    // the control is closed before Maya quits.
    void StoreWindowGeometry();

    // The dialogs the window runs go through these; null goes back to the
    // standard ones. The given object stays the caller's.
    void SetPrompts(WindowPrompts* prompts);

    // The rows of the action table whose slot, and the rows of the wiring
    // tables whose signal or slot, the classes named do not have; each as
    // "sender signal -> slot". Empty when every command is connected.
    static QStringList UnresolvedActionSlots();
    static QStringList UnresolvedWires();

    // Lookups of the editor groups. A position is an index in the editor
    // splitter (the display order), an id the number fixed at creation.
    CodeEditorGroup* GetActiveCodeEditorGroup() const;
    CodeEditor* GetActiveCodeEditor() const;
    CodeEditorGroup* GetCodeEditorGroupAt(int position) const;
    CodeEditorGroup* GetCodeEditorGroup(int id) const;
    // The group holding a tab on exactly this path, and the tab's index there.
    CodeEditorGroup* GetCodeEditorGroupByPath(const QString& path, int* index = nullptr) const;
    CodeEditor* GetCodeEditorByPath(const QString& path, bool openIfMissing);
    int GetTotalCodeEditorCount() const;
    // Keyboard focus to the active group's current editor.
    void FocusActiveCodeEditor();
    // Makes `group` the active one; the side bar, status bar and title follow.
    void MakeCodeEditorGroupActive(CodeEditorGroup* group);

    // Showing and hiding the five areas, and their splitters.
    void HideCodeEditor();
    void HideOutput();
    void ShowCodeEditorAndOutput();
    void RememberOutputSizes();
    void RememberSideBarSizes();
    void SaveSplitterStates();
    // A splitter without a saved state gives the editors the larger share: the
    // side bar at most a quarter, the output at most a third, each no smaller
    // than its minimum. Followed while the first show lays the window out.
    void ApplyFirstLayout();
    void SetOutputPosition(bool vertical, bool topLeft);
    void SetSideBarPosition(bool left);

    // Applies the settings to every widget.
    void ApplyPreferences();
    // Walk from `widget` through its parents: whether they reach the window,
    // or the side bar before the window.
    bool IsAncestor(QWidget* widget) const;
    bool IsInSideBar(QWidget* widget) const;
    // The workspace control's label: the active editor's name and the
    // window's name.
    void UpdateWindowTitle();

    // Over all three groups, in display order.
    void UpdateCodeEditorsExtraSelections();
    void UpdateCodeEditorFonts();
    void UpdateCodeEditorTextOptions();

    // Window state: the open tabs of the groups in splitter order, their
    // folds and each strip's scroll into "tabDetails", "foldedBlocks" and
    // "tabBarScrolling".
    void BuildTabDetails();
    // Reopens the saved tabs into the groups at their saved positions, with
    // cursor, scroll, current tab, folds and strip scrolls; entries that
    // cannot name a tab, or whose file cannot be read, are left out. The
    // active group is the saved one, or the first when that names no group
    // or got no tab back.
    void RestoreTabs();
    // While restoring no group parses.
    void SetRestoringTabs(bool restoring);
    // The Save Workspace dialog: a chosen name always ends in the workspace
    // extension; empty when cancelled or when replacing is declined.
    QString AskSaveWorkspacePath();

public slots:
    // The Open Workspace and Save Workspace As commands.
    void OpenWorkspace();
    void SaveWorkspaceAs();
    // A tab was opened, closed, moved or renamed: the tab list is written to
    // the settings file once the event loop comes round, however many
    // changes one command made, so that a crash finds it as it was.
    void ScheduleTabListSave();

private:
    void SaveTabList();
    QTimer* tabListSaveTimer = nullptr;

signals:
    // Emitted for every kept output text; connected automatically, so texts
    // sent on another thread are queued to the window's thread.
    void AppendToOutputRequested(const QString& text, int messageType);

public slots:
    // Views.
    void SetCodeEditorVisible(bool visible, bool splitterMove = false);
    void ToggleCodeEditor();
    void SetOutputVisible(bool visible, bool splitterMove = false);
    void ToggleOutput();
    void SetSideBarVisible(bool visible, bool splitterMove = false);
    void ToggleSideBar();
    void SetSideBarView(SideBarView view);
    void ShowExplorer();
    void SetActivityBarVisible(bool visible);
    void ToggleActivityBar();
    void SetStatusBarVisible(bool visible);
    void ToggleStatusBar();
    void ToggleCodeEditorLayout();
    void ToggleSideBarPosition();
    void OutputPositionTop();
    void OutputPositionBottom();
    void OutputPositionLeft();
    void OutputPositionRight();
    void OnSplitterMoved();

    // Menus opening.
    void OnShowEditMenu();
    void OnShowViewMenu();
    void OnShowOutputVerbosityMenu();

    // Calls handed on to the side bar and the output panel.
    void AddFolderToWorkspace(QString dirPath = QString());
    void AppendToOutput(QString text, int messageType);
    void ClearHistory();
    void OnShowInSideBarRequested(QString filePath);
    void RefreshWorkspace();

    // Preferences and dialogs.
    void OnPreferencesModified();
    void OnPythonSyntaxHighlighterChanged();
    void OnCodeFoldingModified();
    void OnScrollBeyondLastLineModified();
    void ShowPreferencesDialog(PreferencePage page = PageLastUsed);
    void ShowInsertPathDialog();
    void ShowAboutDialog();
    void OnActivityBarViewSelected(SideBarView view);
    void OnApplicationFocusChanged(QWidget* old, QWidget* now);

    // Following the active editor.
    void OnActiveCodeEditorChanged();
    void UpdateCursorPosition();
    void UpdateStatusBarInfo();
    void UpdateOverwriteMode();
    void UpdateInterpreter();
    void UpdateParser();
    void OnParserUpdated(BaseParser* parser);
    // Only the active group shows its mini tool bar.
    void RefreshCodeEditorGroupMiniToolbar();

    // Font sizes, text options and output switches.
    void IncreaseFontSize();
    void DecreaseFontSize();
    void ResetFontSize();
    void IncreaseCodeEditorFontSize();
    void DecreaseCodeEditorFontSize();
    void IncreaseOutputFontSize();
    void DecreaseOutputFontSize();
    void ToggleRenderWhitespace();
    void ToggleWordWrap();
    void ToggleEchoAllCommands();
    void OnEchoAllCommandsChanged();
    void UpdateOutputVerbosity();
    void ToggleLineNumbersInErrors();
    void ToggleShowStackTrace();
    void ToggleSuppressStackWindow();
    void ToggleSuppressOutputBySender();
    void UpdateOutputActions();
    void UpdateOutputBlockVisiblity();
    void ToggleWriteOutputToFile();
    void OnWriteOutputToFileUpdated(bool enabled);

    // The window state into the settings, then the settings, colours and
    // bindings files; nothing until construction has ended, so the user's
    // files are never written before they were read.
    void SaveState();
    void PythonRevertModuleState();

    // Find: find in files (TolvaneEditorFindInFiles.cpp). Search runs the
    // Search view's request synchronously, one batch of hits per folder;
    // UpdateSearch re-searches an edited editor's text when it is part of
    // the shown search.
    void Search(const QString& searchString, const QStringList& includeList, const QStringList& excludeList,
                bool matchCase, bool matchWholeWords, bool useRegularExpression);
    void UpdateSearch(const QString& filePath, const QString& text);
    // Find: the commands of every text view (TolvaneEditorFind.cpp), each
    // handed to the widget with the keyboard focus, and the search results'
    // requests to show or replace a match.
    void Find(bool replace = false, bool updateFindText = true, bool dialogHasFocus = true,
              bool maintainReplaceVisibility = false);
    void Replace();
    void FindNext(bool backwards = false);
    void FindPrevious();
    void SelectAndFindNext();
    void SelectAndFindPrevious();
    void ReplaceNext();
    void ReplaceAll();
    void FindInFiles(bool replace = false);
    void ReplaceInFiles();
    void ShowSearch();
    void FindInFilesNext();
    void FindInFilesPrevious();
    void OnSearchCleared();
    void OnSearchFocusChanged(const QString& filePath, int position);
    void OnFindAndReplace(const QString& filePath, int position);

public slots:
    // Documents (TolvaneEditorDocuments.cpp): new buffers and opened files
    // as tabs of the active group, and their texts written back. Each save
    // reports its own failure and leaves the tab modified.
    void NewBuffer();
    void NewBuffer(CodeEditorLanguage language);
    void NewMelBuffer();
    void NewPythonBuffer();
    void OpenFile();
    // True when the file is open in a tab afterwards (also when it already was).
    bool OpenFile(QString filePath, bool temp = false);
    void OpenRecentFile();
    void OpenPylintrc();
    void Save();
    void SaveAs();
    // Whether every modified tab of the chosen kinds was written.
    bool SaveAll(bool internalBuffers = true, bool fileBuffers = true);
    // Typing in an internal buffer: its text goes to its buffer file a short
    // while later (AutosaveTimer). File tabs wait for the user's Save.
    void OnBufferTextEdited();
    // Every modified internal buffer to its buffer file, as it stands (no
    // clean-ups under the typing).
    void AutosaveBuffers();

public:
    // Reads the file and makes its tab (named after the file for a file on
    // disk); the new index, or -1.
    int OpenEditor(int kind, const QString& path, const QString& name, CodeEditorGroup* group, int index);
    // The one road to a new tab. A path already open (however it is spelt)
    // only selects, activates and focuses that tab, and gives -1; so do no
    // group and a group that refuses. The new tab is not made current.
    int CreateCodeEditor(int kind, int language, const QString& path, const QString& name, const QString& content,
                         CodeEditorGroup* group, int index);
    // The whole text, or a null string once the failure was reported.
    QString ReadFile(const QString& path);
    static CodeEditorLanguage LanguageFromSuffix(const QFileInfo& info);
    bool IsFileOpen(const QString& path) const;
    // False once the failure was reported; the old file is then unchanged.
    // The file keeps the format it was read in; a new one takes that of
    // `formatPath`, the file the text came from.
    bool SaveFile(const QString& path, const QString& text, const QString& formatPath = QString());
    // The Save File dialog; empty when cancelled.
    QString AskSaveFilePath(const EditorTabInfo& info);
    // The language's trim and end-of-file clean-ups, on the editor's text.
    void ApplySaveCleanups(CodeEditor* editor);
    // Removes a file of the internal buffer folder; refuses any other.
    void DeleteBufferFile(const QString& path);
    // The quiet and longest waits of the buffers' writing (tests shorten them).
    void SetBufferAutosaveIntervals(int quietMs, int maximumMs);

private:
    // Save, Save All and closing: the clean-ups, then the write to the tab's
    // own file, once the user agreed to write over a change another program
    // made to it. False when not written.
    bool SaveEditor(CodeEditor* editor);
    CodeEditorGroup* FindOpenEditor(const QString& path, int& index) const;
    void MakeTabCurrent(CodeEditorGroup* group, int index);
    // Asked when a name the dialog extended exists already.
    bool ConfirmReplace(const QString& title, const QString& path);
    DocumentFiles documentFiles;
    AutosaveTimer* bufferAutosave = nullptr;
    // What the window's own writes left on disk.
    OwnWrittenFiles ownWrittenFilePaths;
    bool constructed = false;

    // Execute and edit commands (...Execute, ...Edit).
public:
    // The text without the indentation of its first non-blank line, when
    // every non-blank line is indented at least as much with spaces only;
    // otherwise unchanged.
    static QString DedentSelection(const QString& text);
    // Runs the statements of "pythonForcedImports" that are plain imports
    // and parse, and keeps them in AcceptedForcedImports.
    void ApplyForcedImports();

public slots:
    // The focused code editor's text to the host, by its language.
    void Execute();
    void ExecuteAll();
    void ExecuteLine();
    void ExecuteByType(ExecuteType type);
    void PythonUpdateModuleState();
    void OnTogglePythonRevertModuleStateOnExecuteRequested();
    void UpdatePythonRevertModuleStateOnExecute();
    void PythonDirSelection();
    void PythonHelpSelection();
    void PrintMayaEnvVarPaths();
    void PrintPythonEnviron();
    void PrintPythonPath();
    void MelCommandReference();
    void PythonCommandReference();
    void NodeAndAttributeReference();
    void OpenCommandReference();
    void SaveScriptToShelf();
    void SourceScript();
    // The Edit menu on the focus widget: the clipboard, undo and selection on
    // any text view (cut and paste only when it is writable), the line
    // commands on a code editor only; none of them acts on another widget.
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    void IncreaseIndent();
    void DecreaseIndent();
    void CopyLineUp();
    void CopyLineDown();
    void MoveLineUp();
    void MoveLineDown();
    void DeleteLine();
    void ToggleComment();
    void ToggleBlockComment();
    void ConvertTabsToSpaces();
    // Quick help: a chosen flag into the active editor, and the side bar's
    // Quick Help view following the editor.
    void InsertQuickHelpFlag(QString text);
    void ShowQuickHelp();
    void SetQuickHelpSearchText(QString text, bool showWhenHidden);

private:
    void SwitchSideBarToQuickHelp();

    // Closing, renaming, reverting and Recent Files (...Closing), files that
    // other programs change (...OutsideChanges), and Maya's main window being
    // closed.
public:
    // The "Save" question for the tab of that name; with an empty name the
    // window-wide one asked when Maya closes. The QMessageBox::StandardButton
    // chosen.
    int PromptSaveChanges(const QString& name);
    // False when the user kept the tab (Cancel, No on a buffer) or its save
    // failed; the tab then stays. Without prompt nothing is asked, saved,
    // remembered or deleted.
    bool CloseTab(CodeEditorGroup* group, int index, bool prompt);
    bool CloseTabAt(int groupPosition, int index, bool prompt);
    // The outline's saved entries of oldPath go to newPath.
    void MoveOutlineState(const QString& oldPath, const QString& newPath);
    void UpdateRecentFilesMenu();

public slots:
    void CloseFile();
    void CloseAllFiles();
    void OnCloseTabRequested(CodeEditorGroup* codeEditorGroup, int codeEditorIndex);
    void OnCloseOtherTabsRequested(CodeEditorGroup* codeEditorGroup, int codeEditorIndex);
    void OnCloseTabsToRightRequested(CodeEditorGroup* codeEditorGroup, int codeEditorIndex);
    void Rename();
    void RenameByIndex(CodeEditorGroup* codeEditorGroup, int codeEditorIndex);
    void RevertFile();
    void ReopenClosedFile();
    void ClearRecentFiles();
    // Outside changes are noticed at once and handled when the user comes
    // back: a group or the output panel receiving the focus.
    void OnCodeEditorGroupFocusReceived(CodeEditorGroup* codeEditorGroup);
    void OnFileChanged(const QString& filePath);
    void CheckForFileChanges();
    // A file got a new path (rename or move): the tabs follow.
    void OnFilePathChanged(const QString& oldFilePath, const QString& newFilePath);

private:
    // Asks, saves or deletes as closing the editor needs, then removes its
    // tab. The editor's place is looked up again after every question, which
    // runs the event loop; one that left every group meanwhile is not closed.
    bool CloseEditor(CodeEditor* editor);
    // Closes the editors in turn with questions; those kept stay.
    void CloseEditors(const QList<CodeEditor*>& editors);
    // The group and index holding the editor now; null when none does.
    CodeEditorGroup* FindCodeEditor(const CodeEditor* editor, int& index) const;
    // After tabs went: the outline shows nothing once no tab is left.
    void ForgetParserWhenNoTabs();
    // Maya's main window asked to close: false keeps Maya open.
    bool AcceptHostClose();
    void ReloadKeepingView(CodeEditor* editor, const QString& text);
    // Before a file tab is saved: when another program changed the file since
    // it was read or written here, asks whether to overwrite it, reload it
    // (the tab then takes the file's text) or cancel. True to write.
    bool ConfirmSaveOverOutsideChange(CodeEditor* editor);

    QStringList changedFilePaths; // reported changed on disk, waiting for the check

    // Editor groups shown, hidden and ordered (...Groups), and tabs moved or
    // dropped between them (...TabMoves).
public:
    // Groups with tabs first, in list and splitter order, the empty ones
    // hidden behind them, the first always shown; side drop zones exist only
    // while a group is hidden. Equalized, the shown groups share the space.
    void RefreshCodeEditorGroups(bool equalizeSizes);
    // The side bar's open editors, by list position, the active one selected.
    void RefreshOpenEditors();

public slots:
    // Each makes the group that receives the tab active and focuses it.
    void OnMoveTabRequested(int oldId, int oldIndex, int newId, int newIndex);
    void OnMoveTabToZoneRequested(int oldId, int oldIndex, int newId, TabDropZone dropZone);

private:
    CodeEditorGroup* FirstHiddenCodeEditorGroup() const;
    // Moves `group` in the list next to `target`, before or after it.
    void PlaceCodeEditorGroupBeside(CodeEditorGroup* group, CodeEditorGroup* target, TabDropZone side);

    // Files dropped on a tab strip or an editor area (...FileDrops): opened
    // in that group at the index given, or in a hidden group shown beside it,
    // which becomes active only once a file opened in it.
public slots:
    void OnOpenFileRequested(int groupId, int index, QString filePath);
    void OnOpenFilesRequested(int groupId, TabDropZone dropZone, QStringList filePaths);

    // Navigation (TolvaneEditorNavigation.cpp): next and previous editor and
    // group, the recently-used switcher and the go-to popup, all inert while
    // the code-editor area is hidden; and the slots through which the popup,
    // the outline and the open-editors list choose a tab or move the cursor.
public slots:
    void GoToEditor();
    void GoToEditorGroup();
    void NextEditor(bool backwards);
    void NextEditorGroup(bool backwards);
    void NextUsedEditor(bool backwards);
    void GoToFile();
    void GoToSymbolInFile();
    void GoToLine();
    // Opens the popup over the editors for the focused code editor.
    void ShowGotoWidget(GoToFilterType type, bool backwards = false);
    void SetActiveCodeEditor(const QString& filePath);
    void SetActiveCodeEditor(int codeEditorGroupIndex, int codeEditorIndex, bool applyFocus = true);
    // On the active editor; the cursor line is centred.
    void SetPosition(int position, bool startOfLine = false);
    void SetCurrentLine(int lineNumber);
    void SetPositionAndScrollValue(int position, int scrollValue);
    void OnOutlineSelectionChanged(int startPos, int endPos);
    // The workspace changed: the popup lists its files afresh at its next use.
    void OnWorkspaceItemDeleted(const QString& path, bool isFolder);
    void OnWorkspaceModified();

private:
    // The first group holding tabs after the active one in that direction,
    // wrapping past the last position; null when no other group holds any.
    CodeEditorGroup* NeighbourGroupWithTabs(bool backwards) const;
    GoToWidget* goToWidget = nullptr; // made at the first go-to command

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Ends every menu and dialog the window runs, as cancelled.
    void EndModalRuns();
    // Runs a close that may ask, then saves the state if the window is still there.
    void SaveStateAfter(const std::function<void()>& close);
    void CreateActions();
    void CreateMenus();
    void CreateLayout();
    void ConnectSignals();
    // One row per command: the member it is kept in, its text, binding,
    // slot and whether it is checkable.
    struct ActionRow;
    static const QList<ActionRow>& ActionRows();
    // Connects by signature; a connection that cannot be made is reported,
    // never left silently undone.
    static void ConnectByName(const QObject* sender, const char* signal, const QObject* receiver, const char* slot);
    // The groups' sizes in the splitters resolved by side; false unless the
    // splitter has exactly two entries.
    bool OutputSizes(int& codeEditorSize, int& outputSize) const;
    void SetOutputSizes(int codeEditorSize, int outputSize);
    bool SideBarSizes(int& sideBarSize, int& otherSize) const;
    void SetSideBarSizes(int sideBarSize, int otherSize);
    // Re-shows each group's current editor, so its scroll range is recomputed.
    void ReshowCurrentCodeEditors();
    void SetFindInFilesText(const QString& text);
    WindowPrompts& Prompts();

    // Views: the sizes remembered for hidden parts belong to one window; a
    // new one starts with none.
    static void ForgetRememberedSizes();

    // Find: the walk of find in files. Open files are searched from their
    // editors' texts.
    void SearchFolder(const QString& root, const QString& relativeFolder);
    QList<SearchMatch> SearchFileOrEditor(const QString& path) const;
    bool IsInSearchedSet(const QString& filePath, int kind) const;
    // Find: the editor of a search result made current, its file opened
    // when no group holds it; null when that fails.
    CodeEditor* ShowSearchResultEditor(const QString& filePath, bool applyFocus);
    void UpdateCurrentEditorsExtraSelections();
    bool saveStateQueued = false;

    QPointer<QWidget> hostMainWindow; // Maya may destroy it before the window
    WindowPrompts* prompts = nullptr;

    QAction* newBufferAction = nullptr;
    QAction* newMelBufferAction = nullptr;
    QAction* newPythonBufferAction = nullptr;
    QAction* openFileAction = nullptr;
    QAction* reopenClosedFileAction = nullptr;
    QAction* clearItemsAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* saveAllAction = nullptr;
    QAction* renameAction = nullptr;
    QAction* revertFileAction = nullptr;
    QAction* closeFileAction = nullptr;
    QAction* saveStateAction = nullptr;
    QAction* saveScriptToShelfAction = nullptr;
    QAction* sourceScriptAction = nullptr;
    QAction* closeAllFilesAction = nullptr;
    QAction* openWorkspaceAction = nullptr;
    QAction* saveWorkspaceAsAction = nullptr;
    QAction* addFolderToWorkspaceAction = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* cutAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* pasteAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* findAction = nullptr;
    QAction* replaceAction = nullptr;
    QAction* findInFilesAction = nullptr;
    QAction* replaceInFilesAction = nullptr;
    QAction* findNextAction = nullptr;
    QAction* findPreviousAction = nullptr;
    QAction* selectAndFindNextAction = nullptr;
    QAction* selectAndFindPreviousAction = nullptr;
    QAction* findInFilesNextAction = nullptr;
    QAction* findInFilesPreviousAction = nullptr;
    QAction* replaceNextAction = nullptr;
    QAction* replaceAllAction = nullptr;
    QAction* increaseIndentAction = nullptr;
    QAction* decreaseIndentAction = nullptr;
    QAction* copyLineUpAction = nullptr;
    QAction* copyLineDownAction = nullptr;
    QAction* moveLineUpAction = nullptr;
    QAction* moveLineDownAction = nullptr;
    QAction* deleteLineAction = nullptr;
    QAction* toggleCommentAction = nullptr;
    QAction* toggleBlockCommentAction = nullptr;
    QAction* insertPathAction = nullptr;
    QAction* convertTabsToSpacesAction = nullptr;
    QAction* clearOutputAction = nullptr;
    QAction* preferencesAction = nullptr;
    QAction* echoAllAction = nullptr;
    QAction* normalAction = nullptr;
    QAction* minimalAction = nullptr;
    QAction* toggleEchoAllCommandsAction = nullptr;
    QAction* toggleLineNumbersInErrorsAction = nullptr;
    QAction* toggleShowStackTraceAction = nullptr;
    QAction* toggleSuppressInfoAction = nullptr;
    QAction* toggleSuppressWarningsAction = nullptr;
    QAction* toggleSuppressErrorsAction = nullptr;
    QAction* toggleSuppressResultAction = nullptr;
    QAction* toggleSuppressStackWindowAction = nullptr;
    QAction* toggleWriteOutputToFileAction = nullptr;
    QAction* executeAction = nullptr;
    QAction* executeAltAction = nullptr;
    QAction* executeLineAction = nullptr;
    QAction* executeAllAction = nullptr;
    QAction* mayaScriptPathAction = nullptr;
    QAction* mayaPlugInPathAction = nullptr;
    QAction* mayaModulePathAction = nullptr;
    QAction* mayaShelfPathAction = nullptr;
    QAction* xbmLangPathAction = nullptr;
    QAction* pythonPathAction = nullptr;
    QAction* sysPathAction = nullptr;
    QAction* osEnvironAction = nullptr;
    QAction* pythonSelectionDirAction = nullptr;
    QAction* pythonSelectionHelpAction = nullptr;
    QAction* pythonUpdateModuleStateAction = nullptr;
    QAction* pythonRevertModuleStateAction = nullptr;
    QAction* pythonRevertModuleStateOnExecuteAction = nullptr;
    QAction* openPylintrcAction = nullptr;
    QAction* toggleRenderWhitespaceAction = nullptr;
    QAction* toggleWordWrapAction = nullptr;
    QAction* explorerAction = nullptr;
    QAction* quickHelpAction = nullptr;
    QAction* commandReferenceAction = nullptr;
    QAction* toggleCodeEditorAction = nullptr;
    QAction* toggleOutputAction = nullptr;
    QAction* toggleSideBarAction = nullptr;
    QAction* toggleActivityBarAction = nullptr;
    QAction* toggleStatusBarAction = nullptr;
    QAction* toggleCodeEditorLayoutAction = nullptr;
    QAction* toggleSidebarPositionAction = nullptr;
    QAction* increaseFontSizeAction = nullptr;
    QAction* decreaseFontSizeAction = nullptr;
    QAction* resetFontSizeAction = nullptr;
    QAction* nextEditorAction = nullptr;
    QAction* previousEditorAction = nullptr;
    QAction* nextUsedEditorAction = nullptr;
    QAction* previousUsedEditorAction = nullptr;
    QAction* nextEditorGroupAction = nullptr;
    QAction* previousEditorGroupAction = nullptr;
    QAction* gotoFileAction = nullptr;
    QAction* gotoSymbolInFileAction = nullptr;
    QAction* gotoLineAction = nullptr;
    QAction* melCommandReferenceAction = nullptr;
    QAction* pythonCommandReferenceAction = nullptr;
    QAction* nodeAndAttributeReferenceAction = nullptr;
    QAction* aboutAction = nullptr;
    QActionGroup* verbosityGroup = nullptr;

    QMenuBar* menuBar = nullptr;
    QMenu* recentFilesMenu = nullptr;
    QMenu* outputMenu = nullptr;
    PanelGroup* outputPanel = nullptr;
    SideBar* sideBar = nullptr;
    ActivityBar* activityBar = nullptr;
    StatusBar* statusBar = nullptr;
    QSplitter* codeEditorSplitter = nullptr;
    QSplitter* outputSplitter = nullptr;
    QSplitter* sideBarSplitter = nullptr;
    QHBoxLayout* centralLayout = nullptr;
    QList<CodeEditorGroup*> codeEditorGroups;
    KeyBindings keyBindings;
    bool shortcutsEnabled = true;
    bool moduleStateInitialized = false;
    // Which splitters still take the first layout (ApplyFirstLayout).
    bool firstSideBarLayout = false;
    bool firstOutputLayout = false;
};
