#pragma once
// One pane of tabbed script editors: a row with the tab strip, its scroll
// buttons, the mini tool bar of Execute buttons and the open-editors button,
// over a stack holding exactly one CodeEditor per tab in the same order, and
// a find and replace bar floating over the editors' top right corner. The
// group keeps strip and stack in step, drives the find bar for its current
// editor, parses that editor and runs pylint on its own worker thread. It
// decides nothing about documents: whatever its editors and its strip ask for
// is re-emitted with the group's identity, and the window acts on it.
//
// One header, the bodies in sources named by concern:
//   CodeEditorGroup.cpp         construction, editors in and out, queries and
//                               setters, re-emitters, mini tool bar, menus
//   CodeEditorGroupFind.cpp     the find bar: search, find, replace, counter,
//                               placement
//   CodeEditorGroupParsing.cpp  parsing the current editor (a long text on
//                               the group's parse thread), pylint requests
//                               and answers, the workers' life
//   CodeEditorGroupDrops.cpp    tabs and files dragged over the editor area

#include <memory>

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "editor/EditorTabInfo.h"
#include "language/MelParser.h"
#include "language/PythonParser.h"
#include "language/SliceTimer.h"
#include "mainwindow/CodeEditorGroupParseThread.h"
#include "mainwindow/CodeEditorGroupParser.h"
#include "mainwindow/TabDropZone.h"

class BaseParser;
class CodeEditor;
class CodeEditorGroupTabBar;
class FindReplaceWidget;
class FlatButton;
class KeyBindings;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class PylintWorker;
class PylintWorkerThread;
class QMenu;
class QResizeEvent;
class QShowEvent;
class QStackedWidget;

class CodeEditorGroup : public QWidget {
    Q_OBJECT

public:
    // id is 0, 1 or 2 and never changes; the bindings are the window's.
    CodeEditorGroup(int id, KeyBindings* keyBindings, QWidget* parent);
    // Stops the pylint worker and waits until its thread and the parse
    // thread have ended.
    ~CodeEditorGroup() override;

    // A text longer than this is parsed on the group's parse thread: a
    // synchronous parse of it would hold the user-interface thread for more
    // than about a millisecond on a quiet machine (a few on a loaded one).
    static constexpr int ThreadedParseLength = 100000;

    // --- Editors in and out (CodeEditorGroup.cpp) ---------------------------
    // Each refuses with a message while strip and stack disagree in count.
    // An index outside 0..count appends; the index used is returned, -1 when
    // refused.
    int CreateCodeEditor(int index, const EditorTabInfo& info, const QString& text);
    int InsertCodeEditor(int index, CodeEditor* editor);
    // Hands the editor, disconnected from the group, to the caller; null out
    // of range or when refused.
    CodeEditor* RemoveCodeEditor(int index);
    // The editor is destroyed later by the event loop.
    void DeleteCodeEditor(int index);
    void MoveCodeEditor(int from, int to);
    void TakeCodeEditor(CodeEditorGroup* source, int from, int to);

    // --- Queries; an index without an editor gives 0, false or empty --------
    int GetId() const;
    int GetCodeEditorCount() const;
    int GetCurrentIndex() const;
    CodeEditor* GetCodeEditor(int index) const;
    CodeEditor* GetCurrentCodeEditor() const;
    // Exact, case-sensitive comparison with each editor's file path.
    int IndexOfPath(const QString& path) const;
    bool GetEditorInfo(int index, EditorTabInfo& out) const;
    QList<EditorTabInfo> GetEditorInfos() const;
    // The editors most recently made current first, then the others in tab order.
    QList<EditorTabInfo> GetEditorInfosByRecentUse();
    QString GetText(int index) const;
    QString GetSelectedText(int index) const;
    int GetLanguage(int index) const;
    int GetKind(int index) const;
    bool IsModified(int index) const;
    int GetCursorPosition(int index) const;
    int GetScrollPosition(int index) const;
    QList<int> GetFoldedBlocks(int index) const;
    int GetTabBarScrollPosition() const;
    // The parser of the current editor's language; null for plain text or
    // without an editor, and for a large text, which is not parsed.
    BaseParser* GetCurrentParser();
    bool IsFindReplaceVisible() const;
    bool FindReplaceHasText() const;

    // --- Setters ------------------------------------------------------------
    void SetCurrentTab(int index);
    void SetCursorPosition(int index, int position, bool centre);
    void SetFoldedBlocks(int index, const QList<int>& blocks);
    void SetModified(int index, bool modified);
    void SetText(int index, const QString& text);
    void SetScrollPosition(int index, int position);
    void SetTabBarScrollPosition(int position);
    // Tab text, kind, modified mark, tooltip and language icon, then the
    // editor's own record.
    void SetEditorInfo(int index, const EditorTabInfo& info);
    // Every editor of oldPath takes newPath, its file name and language.
    void RenamePath(const QString& oldPath, const QString& newPath, int language);
    void UpdateTab(int index, const QString& name, bool modified, int kind);
    void UpdateTabToolTip(int index, const EditorTabInfo& info);
    // The current editor's path moves to the front of the recent paths.
    void UpdateRecentPaths();
    // True for the active group, which alone shows the mini tool bar.
    void SetMiniToolbarVisible(bool visible);
    // While disabled (restoring tabs) nothing is parsed.
    void SetParsingEnabled(bool enabled);
    void SetDropZonesEnabled(bool enabled);

    // --- Preferences ----------------------------------------------------------
    // Strip, close buttons, tab lock and mini tool bar from the settings.
    void ApplyPreferences();
    void UpdateColors();
    void UpdateFonts();
    void UpdateTextOptions();
    void UpdateOverwriteMode();

    // --- Menus: parentless, run modally by the Show slots -----------------------
    // One entry per tab, its index as data, "&" shown as itself.
    std::unique_ptr<QMenu> CreateOpenCodeEditorMenu();
    // The three Execute buttons, checked as the settings show them.
    std::unique_ptr<QMenu> CreateMiniToolbarMenu();

    // --- Find bar (CodeEditorGroupFind.cpp) -------------------------------------
    // The search expression and find range of the current editor cleared.
    void ResetSearchScope();
    // Top right over the editors, clear of the vertical scroll bar.
    void PositionFindReplace();

    // --- Drops on the editor area (CodeEditorGroupDrops.cpp) --------------------
    // The zone under pos (group coordinates) for the dragged data, marked by
    // the current editor's overlay: the centre, or with side zones enabled
    // the first or last 15 % along the split direction; none outside the
    // editors or for data that is neither this window's tab nor files.
    void UpdateDropZone(const QPoint& pos, const QMimeData* data);
    void ClearDropZone();

    // --- Parsing (CodeEditorGroupParsing.cpp) -----------------------------------
    // Parses a visible editor and marks its issues; always reports the parser
    // used through ParserUpdated, null when none. A text longer than
    // ThreadedParseLength is parsed on the parse thread, and what follows
    // the parse follows when its result comes, if the editor is still the
    // current one, shown, and its text unchanged; else the result is dropped
    // (the change, the new current tab or the show parses again). Meanwhile
    // the parser keeps the editor's last results, or none when it held
    // another file's.
    void ParseCodeEditor(CodeEditor* editor);
    void ParseCurrentCodeEditor();

signals:
    void NewTabRequested();
    void CloseTabRequested(CodeEditorGroup* codeEditorGroup, int index);
    void CloseOtherTabsRequested(CodeEditorGroup* codeEditorGroup, int index);
    void CloseTabsToRightRequested(CodeEditorGroup* codeEditorGroup, int index);
    void CurrentTabChanged();
    void MoveTabRequested(int oldId, int oldIndex, int newId, int newIndex);
    void MoveTabToZoneRequested(int oldId, int oldIndex, int newId, TabDropZone dropZone);
    void OpenFileRequested(int groupId, int index, const QString& filePath);
    void OpenFilesRequested(int groupId, TabDropZone dropZone, const QStringList& filePaths);
    void RenameRequested(CodeEditorGroup* codeEditorGroup, int index);
    // A tab came, went, moved or took another name, path or kind.
    void TabsChanged();
    // Every change of an internal buffer's text, as it is typed.
    void BufferTextEdited();
    void ShowInSideBarRequested(const QString& filePath);
    void ReceivedFocus(CodeEditorGroup* codeEditorGroup);
    // Passed on only while the side bar shows a find-in-files search.
    void TextChanged(const QString& path, const QString& text);
    void FileChanged(const QString& path);
    void CursorPositionChanged();
    void OverwriteModeChanged();
    void ErrorAndWarningTextChanged();
    void ExecutePressed();
    void ExecuteAllPressed();
    void ExecuteLinePressed();
    void SaveScriptToShelfPressed();
    void InsertPathRequested();
    void PythonDirRequested();
    void PythonHelpRequested();
    void PythonUpdateModuleStateRequested();
    void PythonRevertModuleStateRequested();
    void TogglePythonRevertModuleStateOnExecuteRequested();
    void ParserUpdated(BaseParser* parser);
    void QuickHelpChanged(const QString& text, bool showWhenHidden);
    void MiniToolbarDisplayModified();
    void IncreaseFontSizeRequested();
    void DecreaseFontSizeRequested();
    void ShutdownWorkers();
    void PylintSourceCode(const QString& text, const QString& filePath, const QString& pythonPath);

public slots:
    // Tab strip.
    void OnCurrentTabChanged(int index);
    // The sending action's data names the tab.
    void SetCurrentTabFromAction();
    void OnNewTabRequested();
    void OnCloseTabRequested(int index);
    void OnCloseOtherTabsRequested(int index);
    void OnCloseTabsToRightRequested(int index);
    void OnMoveTabRequested(int oldId, int oldIndex, int newId, int newIndex);
    void OnOpenFileRequested(int index, const QString& filePath);
    void OnRenameRequested(int index);
    void FocusCurrentCodeEditor();
    // Editors.
    void OnCodeEditorReceivedFocus();
    void OnTextChanged(const QString& path, const QString& text);
    void OnModificationChanged(bool modified, CodeEditor* codeEditor);
    void OnCodeEditorTextEdited();
    void OnFileChanged(const QString& path);
    // Menus and tab requests.
    void ShowMiniToolbarContextMenu(const QPoint& p);
    void ShowOpenCodeEditorContextMenu();
    void ToggleMiniToolbarDisplay();
    void CopyPath(int index);
    void OnShowInFolder(int index);
    void OnShowInSideBar(int index);
    // Editor requests passed on.
    void OnCursorPositionChanged();
    void OnOverwriteModeChanged();
    void OnErrorAndWarningTextChanged();
    void OnExecute();
    void OnExecuteAll();
    void OnExecuteLine();
    // The buttons focus the current editor first: Execute acts on the
    // focused editor.
    void OnExecuteBtnClicked();
    void OnExecuteAllBtnClicked();
    void OnExecuteLineBtnClicked();
    void OnSaveScriptToShelf();
    void OnInsertPathRequested();
    void OnPythonDirRequested();
    void OnPythonHelpRequested();
    void OnPythonUpdateModuleStateRequested();
    void OnPythonRevertModuleStateRequested();
    void OnTogglePythonRevertModuleStateOnExecuteRequested();
    void OnQuickHelpChanged(const QString& text, bool showWhenHidden);
    // Find bar (CodeEditorGroupFind.cpp).
    void OnSearchChanged(const QRegularExpression& regEx, bool findInSelection, bool findNext,
                         bool updateSelection = false);
    void FindNext();
    void FindPrevious();
    // Without text: the bar's own replace text, while its replace row shows.
    void Replace();
    void Replace(const QString& replaceText);
    void ReplaceAll();
    void ReplaceAll(const QString& replaceText);
    void ShowFindReplace(bool replace = false, bool updateFindText = true, bool hasFocus = true,
                         bool keepReplaceVisible = false);
    // Escape in an editor: closes the bar, or else drops the selection.
    void CloseFindReplace();
    void OnFindReplaceClosed();
    void OnIncreaseFontSizeRequested();
    void OnDecreaseFontSizeRequested();
    // Pylint's findings for path (CodeEditorGroupParsing.cpp).
    void OnPylintOutput(const QString& path, const QStringList& issues, int elementCount);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    // A tab asks to move into the zone; files, last first, ask to open in
    // this group (centre) or in a new one beside it (side zones).
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateWidgets();
    void CreateLayout();
    void ConnectWidgets();
    void CreatePylintWorker();
    // The parser's issues to the editor, or the text to pylint, then
    // ParserUpdated: what follows a parse on either thread.
    void FinishParse(CodeEditor* editor, BaseParser* parser);
    void ParseOnThread(CodeEditor* editor, const QString& text);
    // The thread's result is kept for a turn of its own among the editors'
    // slices (TakeParsed): its issues, the syntax check it starts and the
    // outline would otherwise add up with a slice in one pass.
    void OnParsed(const CodeEditorGroupParseThread::Result& result);
    void TakeParsed();
    // Puts a result into the parser of its language and returns that parser.
    BaseParser* TakeResult(int language, const CodeEditorGroupParseThread::Result& result);
    // Connects (or disconnects) the editor's 21 signals to the group.
    void ConnectCodeEditor(CodeEditor* editor, bool connected);
    // Stack page and tab for an editor already connected; the index used.
    int InsertPage(int index, CodeEditor* editor);
    // After a page left: a strip whose current tab names another editor
    // than the stack's current page follows the stack.
    void KeepCurrentInStep();
    bool CountsDiffer() const;
    // A tab payload from a strip of this window; any other counts as none.
    bool IsTabDrag(const QMimeData* data) const;
    // The current editor's match count to the bar's counter; 0 of 0 without
    // an editor or a search.
    void UpdateMatchCount();
    bool IsSearchOn() const;

    const int id;
    KeyBindings* keyBindings; // not owned
    CodeEditorGroupTabBar* tabBar = nullptr;
    QStackedWidget* editorStack = nullptr;
    FlatButton* scrollLeftButton = nullptr;
    FlatButton* scrollRightButton = nullptr;
    FlatButton* miniToolbarSpacer = nullptr;
    FlatButton* executeButton = nullptr;
    FlatButton* executeAllButton = nullptr;
    FlatButton* executeLineButton = nullptr;
    FlatButton* openEditorsButton = nullptr;
    FindReplaceWidget* findReplace = nullptr;
    bool miniToolbarVisible = false;
    bool dropZonesEnabled = false;
    TabDropZone dropZone = DropZoneNone;
    QRegularExpression searchRegex;
    CodeEditorGroupParser<MelParser> melParser;
    CodeEditorGroupParser<PythonParser> pythonParser;
    // A child made at the first long text; ended before the editors go.
    CodeEditorGroupParseThread* parseThread = nullptr;
    // Counts the parses asked for: a result of the thread holds only for the
    // last one, and only with the editor and text it was asked for.
    int parseRequest = 0;
    QPointer<CodeEditor> threadedEditor;
    QString threadedText;
    int threadedLanguage = 0;
    CodeEditorGroupParseThread::Result parsed;
    SliceTimer parsedTurn;
    QList<QString> recentPaths; // most recently current first
    // The worker's thread; its owner ends the thread and deletes both.
    PylintWorkerThread* pylintThread = nullptr;
    PylintWorker* pylintWorker = nullptr; // lives on pylintThread
    bool parsingEnabled = true;
};
