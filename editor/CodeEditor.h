#pragma once
// The text editor of one tab: a QPlainTextEdit that shows and edits one MEL
// script, Python script or plain text, held in an internal buffer or in a
// watched file on disk. Its group creates it with the tab's information and
// connects every signal; the window calls its operations and, when the
// preferences change, has it re-apply font, colours and text options.
//
// One header, the bodies in sources named by concern:
//   CodeEditor.cpp         construction, tab information, highlighter and
//                          completer, request slots, Qt event handlers
//   CodeEditorText.cpp     plain operations on text, cursor, selection and
//                          scroll position; Home, go to line, completion
//                          insertion, quick help and command reference
//   CodeEditorFont.cpp     font and zoom, colours, text options, overwrite mode
//   CodeEditorChanges.cpp  delayed text change, modified flag, file watch,
//                          document changes, scroll range
//   CodeEditorIssues.cpp   issue lists, syntax check, per-line messages,
//                          error bar marks and placement
//   CodeEditorFolding.cpp  fold headers and ends, folding and unfolding,
//                          folds following edits, saved folds
//   CodeEditorGutter.cpp   gutter widths, painting, clicks and fold menu
//   CodeEditorKeys.cpp     key dispatch, new line and auto-indent, bracket and
//                          quote pairing, Backspace, the indentation
//                          operations, opening the completion popup
//   CodeEditorLines.cpp    line, indentation, comment and trimming commands
//   CodeEditorSelections.cpp  extra selections, by kind, merged in one order
//   CodeEditorFind.cpp     find and replace, the find range, matches per line
//   CodeEditorPaint.cpp    indentation guides and folded-text boxes
//   CodeEditorMouse.cpp    issue tooltips, pointer over and clicks on the
//                          folded-text boxes, double click, context menu
//   CodeEditorClipboard.cpp  cut, copy and paste of whole lines
//   CodeEditorIndentation.cpp  leading blanks measured in columns
// Public operations are grouped by concern below. Signals, slots, Qt
// handlers and members keep the editor's declared order; the places of the
// slots and handlers that other concerns declare are marked in brackets.

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <QFileSystemWatcher>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPlainTextEdit>
#include <QRect>
#include <QRegularExpression>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include "editor/EditorTabInfo.h"
#include "language/CodeEditorIssue.h"
#include "language/SliceTimer.h"

enum class SyntaxCheckProgress;
class AutoCompleter;
class CodeEditorBlockData;
class CodeEditorErrorBarOverlay;
class CodeEditorLineNumbers;
class Highlighter;
class KeyBindings;
class OverlayWidget;
class QContextMenuEvent;
class QDragEnterEvent;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMimeData;
class QMenu;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QRegularExpressionMatch;
class QResizeEvent;
class QShowEvent;
class QWheelEvent;

class CodeEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    CodeEditor(const EditorTabInfo& info, KeyBindings* keyBindings, QWidget* parent);
    ~CodeEditor() override;

    // --- Tab information, highlighter and completer (CodeEditor.cpp) -------
    // Retargets the file watch and takes the record; a changed language (or
    // force) replaces highlighter and completer.
    void SetInfo(const EditorTabInfo& newInfo, bool force);
    void GetInfo(EditorTabInfo& out) const;
    int GetKind() const;
    int GetLanguage() const;
    QString GetFilePath() const;
    QString GetName() const;
    void UpdateHighlighter();
    // After "pythonLegacySyntaxHighlighter" changed: a Python editor swaps
    // its highlighter.
    void OnPythonSyntaxHighlighterChanged();
    // Invalid rect: hide the drop overlay; else show it over rect.
    void SetOverlayGeometry(const QRect& rect);
    // A text longer than this (in characters) is more than highlighting,
    // parsing, pylint and completion keep up with: its tab has them off.
    static constexpr int LargeTextLimit = 10 * 1024 * 1024;
    // What the status bar says of a tab with its services off.
    static const char* const LargeTextMessage;
    // Off: no highlighter and no completer (whatever the language becomes),
    // and the group neither parses nor lints the text. Set before the text.
    // A text that grows past the limit while open (a big paste) turns them
    // off itself, for good, and says so once in the output.
    void SetLanguageServicesOff(bool off);
    bool AreLanguageServicesOff() const;

    // --- Font, colours, text options (CodeEditorFont.cpp) -------------------
    // Font from the settings with the shared zoom, clamped to 6-24 pt (the
    // zoom follows the clamp); a zoom of 0 keeps the font's own size.
    void UpdateFont();
    void UpdateColors();
    void UpdateTextOptions();
    void UpdateOverwriteMode();

    // --- Text, cursor, selection, scroll position (CodeEditorText.cpp) ------
    // The whole plain text; empty but never null. The text read at the last
    // pause in typing is kept until the next change, so the pause's readers
    // (its notice, the group's parse, the syntax check) share one read.
    QString GetText() const;
    // The whole text replaced as a file's (SetExactText); the next pause
    // takes the text given for its own, with no read of the document.
    void SetText(const QString& text);
    // The selection with paragraph separators turned into newlines.
    QString GetSelectedText() const;
    // The cursor's logical line, trimmed.
    QString GetCurrentLineText() const;
    int GetSelectionStart() const;
    int GetSelectionEnd() const;
    int GetCursorPosition() const;
    // For the status bar: 1-based line, column with tabs expanded to tab
    // stops, selection length in characters.
    void GetCursorInfo(int& line, int& column, int& selectionLength) const;
    int GetBlockCount() const;
    int GetScrollPosition() const;
    // A hidden editor applies the position at its next show.
    void SetScrollPosition(int value);
    int GetVerticalScrollBarWidth() const;
    void ClearSelection();
    void InsertTextAtSelectionEnd(const QString& text);
    // Selects and returns the word under the cursor; an empty word selects nothing.
    QString SelectWordUnderCursor();
    // 1-based logical line; out of range does nothing.
    void GoToLine(int line);
    void SetCursorPosition(int position, bool smartHome, bool centre);
    void SelectRange(int start, int end);
    // Home: alternate between the first non-blank of the visual line and its
    // start, never leaving the line; or go to the document start.
    void SmartHome(QTextCursor::MoveMode mode, bool documentStart);

    // --- Modification and document changes (CodeEditorChanges.cpp) ------------
    bool IsModified() const;
    void SetModified(bool modified);
    // From a change of the text (filling it included) until its TextChanged
    // notice, which comes once the text has rested for 250 ms.
    bool IsTextChangePending() const;
    // Drops the issues a document change deleted and moves the others with
    // the text (issues without a place stay as they are). True when an issue
    // was dropped or may have moved to another line.
    static bool ShiftIssuePositions(QList<CodeEditorIssue>& issues, int position, int charsRemoved, int charsAdded);

    // --- Issues (CodeEditorIssues.cpp) -----------------------------------------
    // What one call of the syntax check hands Python's parser, about: some
    // 5 ms of parsing, so that a key is never held behind a long text's check,
    // even with a collection of the interpreter's in the call.
    static constexpr int SyntaxCheckSliceCharacters = 16384;
    // How long one event goes on with the slices of a check under way, so
    // that the check keeps its pace beside the other work between events: a
    // slice begins only where it would end within that time, were it as
    // long as the longest of the event so far.
    static constexpr int SyntaxCheckEventMs = 8;
    // A text longer than so many slices is turned into UTF-8 and handed to
    // the interpreter in parts of that many characters, each a slice between
    // events: the copy and the handover of a long text each take longer than
    // a slice should.
    static constexpr int SyntaxCheckHandOverSlices = 8;
    static constexpr int SyntaxCheckPartLength = SyntaxCheckHandOverSlices * SyntaxCheckSliceCharacters;
    // When SetIssues runs the interpreter's syntax check.
    enum class SyntaxCheck {
        Now, // checks the text, unless it was checked as it is
        // Shows the last check's answer (none for a text never checked): the
        // text's change notice is pending, and the parse it brings checks.
        Later,
    };
    // The issues found by the group's parse or by pylint; kept only while the
    // language's "...DisplayErrors" setting is on. A Python editor without
    // pylint adds the interpreter's first syntax error in front.
    void SetIssues(const QList<CodeEditorIssue>& newErrors, const QList<CodeEditorIssue>& newWarnings,
                   const QList<CodeEditorIssue>& newInfos, SyntaxCheck syntaxCheck = SyntaxCheck::Now);
    // Rebuilds the per-line messages and the error bar's marks from the three
    // lists: by line with pylint, else by the block holding the start.
    void UpdateIssueMaps();
    // Puts the first syntax error the interpreter finds in front of errors;
    // the check runs again only once the text has changed, and with Later
    // not at all. A long check goes on in slices between events, and its
    // answer marks the text when it comes, unless the text changed since.
    void AddSyntaxCheckError(SyntaxCheck syntaxCheck = SyntaxCheck::Now);
    // Whether a check in slices is under way.
    bool IsSyntaxCheckPending() const { return syntaxCheckTimer.isActive(); }
    // The text as the syntax check gets it: trailing blanks of the last line
    // dropped, a newline added (it reaches Python as a str, unescaped).
    QByteArray GetTextForSyntaxCheck() const;
    int GetErrorCount() const;
    int GetWarningCount() const;
    // The message of the cursor's line: error, else warning, else info.
    QString GetCurrentLineMessage() const;
    // Hands the error bar the offsets of the marked lines. Without wrap a
    // line's offset is its visible index times the line height, so nothing
    // is laid out and the cost follows the issues, not the lines.
    void UpdateErrorBarPositions();
    // Lays the error bar over the right 30% of the vertical scroll bar.
    void UpdateErrorBarGeometry();

    // --- Folding (CodeEditorFolding.cpp) ----------------------------------------
    // A fold is named by its header line. Folding hides the lines after the
    // header through its fold end and records their number; unfolding shows
    // that recorded run again (inner folds keep theirs), whatever the text
    // says by then. An edit that touches a folded header or a hidden line
    // opens that fold first.
    bool IsFoldable(const QTextBlock& block) const;
    // Braces opened minus braces closed, outside strings and before "//".
    static int GetMelBraceBalance(const QString& text);
    // A line whose code ends with ":" and whose next line with code is
    // indented deeper.
    static bool IsPythonFoldHeader(const QTextBlock& block);
    // The text before the first "#" outside a string.
    static QString StripPythonComment(const QString& text);
    // Leading blanks: a space counts 1, a tab moves on to the next multiple of 8.
    static int GetIndentWidth(const QString& text);
    // The fold's last line: the last hidden one of a folded header, else the
    // one computed from the text; invalid when there is none.
    QTextBlock GetFoldEnd(const QTextBlock& header) const;
    bool IsFolded(const QTextBlock& block) const;
    // Folds an unfolded header or unfolds a folded one; with update the
    // scroll range and the issue maps follow at once.
    void ToggleFold(const QTextBlock& header, bool update);
    // The folded headers' block numbers, ascending.
    QList<int> GetFoldedBlocks() const;
    // Unfolds everything, then folds the listed headers that still are
    // headers (with folding on); other numbers are ignored.
    void SetFoldedBlocks(const QList<int>& numbers);
    // Widens [start, end] over the hidden lines of every folded header whose
    // whole line lies inside it.
    void ExtendRangeOverFolds(int& start, int& end) const;
    // After "codeEditorCodeFolding" changed: off unfolds everything; the
    // gutter gains or loses its fold column.
    void OnCodeFoldingModified();
    // Opens, whole, every fold whose header or hidden lines lie among the
    // lines from the one holding start through the last one starting at or
    // before end: no line of the range stays hidden and no hidden line
    // loses its header.
    void UnfoldRange(int start, int end);

    // --- Typing (CodeEditorKeys.cpp) --------------------------------------------
    // Opens, refreshes or closes the completion popup for the cursor; refused
    // (and hidden) read-only or inside a string or comment, except in an
    // f-string's expression.
    void ShowCompleter(bool explicitRequest);
    // The partner of ( ) [ ] { } either way; null for anything else.
    static QChar GetMatchingBracket(QChar bracket);
    // A line without block data counts as inside.
    bool IsCursorInStringOrComment(const QTextCursor& cursor) const;
    // The indentation of the line holding the opening bracket that the
    // closing bracket at position of line would match, walking back over the
    // lines' bracket lists; false (and empty) when none is found.
    bool FindOpeningLineIndentation(QChar closing, int position, QString& indentation, QTextBlock line) const;
    // The width of text's leading blanks (a tab moves on to the next tab
    // stop) as tabs and remainder spaces; IndentationAsSpaces (below) gives
    // it as spaces.
    QString IndentationAsTabs(const QString& text) const;
    // The indentation operations: each acts on the cursor's line inside the
    // caller's edit block.
    void ConvertLeadingWhitespaceToTabs(QTextCursor& cursor, bool keepRemainder);
    void ConvertLeadingWhitespaceToSpaces(QTextCursor& cursor);
    void InsertIndentSpaces(QTextCursor& cursor);
    void InsertIndentTab(QTextCursor& cursor);
    void RemoveIndentSpaces(QTextCursor& cursor, bool fullLevel);
    void RemoveIndentTab(QTextCursor& cursor);
    // Whether the working cursor (or its selection start) stands within the
    // leading blanks of its line.
    bool IsInLeadingWhitespace(const QTextCursor& cursor, bool useSelectionStart) const;

    // --- Line commands (CodeEditorLines.cpp) --------------------------------------
    // Every tab of the document becomes spaces to its tab stop; one undo
    // step, the view stays where it was.
    void ConvertTabsToSpaces();

    // --- Gutter (CodeEditorGutter.cpp) ------------------------------------------
    int GetMarkerColumnWidth() const;
    int GetFoldColumnWidth() const;
    int GetLineNumberAreaWidth() const;
    // The gutter widget hands its events here.
    void PaintLineNumbers(QPaintEvent* event);
    void LineNumbersMousePress(QMouseEvent* event);
    void LineNumbersMouseMove(QMouseEvent* event);
    void LineNumbersContextMenu(QContextMenuEvent* event);
    // The fold menu for a point of the gutter, or null where none opens (off
    // a header's fold column); the caller owns it.
    QMenu* CreateFoldMenu(const QPoint& position, QWidget* parent);

    // --- Find and replace (CodeEditorFind.cpp) ----------------------------------
    // Matches are found line by line: every line is matched whole from its
    // start, so an expression never spans a line break, and Find, the
    // counter, the marks and Replace All see the same matches. With find in
    // selection on, only matches wholly inside the find range count; a range
    // the text has outgrown is clamped to it.
    void SetFindExpression(const QRegularExpression& expression);
    // Off, or on with both bounds set, takes the bounds widened to whole
    // lines (a negative bound unsets its end); on with a negative bound keeps
    // the range. Refreshes the marks.
    void SetFindInSelection(bool on, int start, int end);
    bool IsFindInSelection() const;
    // Select the next (previous) match behind (before) a selected match, else
    // from the selection or the cursor, wrapping around; false when none. An
    // empty match at the cursor counts as selected: the next one is found.
    bool FindNext();
    bool FindPrevious();
    // From position, within the range when find in selection is on (a
    // position outside it starts at its edge), wrapping around once; never
    // selects a match outside the range.
    bool Find(int position, bool backward);
    // A null text does nothing; an empty one deletes. Replaces the selection
    // literally when it is a match (within the range), then finds the next.
    void Replace(const QString& text);
    // Every match (in the range with inSelection) replaced, back-references
    // expanded, in one insertion that is one undo step. Cursor line and
    // column, scroll position and folds stay; no match changes nothing.
    void ReplaceAll(const QRegularExpression& expression, const QString& text, bool inSelection);
    // count matches (in the range with find in selection on); current is the
    // 1-based index of the selected match, -1 when the selection is none.
    void CountMatches(const QRegularExpression& expression, int& current, int& count) const;
    // Find in files: the hit that starts at position is the match of
    // FindInFilesRegex that starts there in its line; a position that no
    // longer starts one does nothing.
    void ReplaceAllSearchMatches();
    void ReplaceSearchMatchAt(int position);
    void SelectSearchMatchAt(int position);

    // --- Indentation (CodeEditorIndentation.cpp) ---------------------------------
    // The leading blanks of text as spaces: a tab reaches the next tab stop.
    QString IndentationAsSpaces(const QString& text) const;

    // --- Painting (CodeEditorPaint.cpp) ---------------------------------------------
    // Guides of a line: its indentation levels, a partial level counting; a
    // blank line takes those of the first line below its run of blank lines
    // (0 when a line of the run is hidden or the text ends).
    int GetIndentationGuideCount(const QTextBlock& block) const;

    // --- Mouse and context menu (CodeEditorMouse.cpp) ---------------------------------
    // The context menu as ShowContextMenu runs it: parentless, the caller
    // owns it; each entry shows the first shortcut of its binding.
    std::unique_ptr<QMenu> CreateContextMenu();

    // --- Clipboard (CodeEditorClipboard.cpp) -----------------------------------------
    // The variants of CustomCut, CustomCopy and CustomPaste while code
    // folding is on: a folded header's hidden lines travel with it.
    void CopyWithFolds();
    void CutWithFolds();
    void PasteWithFolds();

signals:
    void ReceivedFocus();
    // 250 ms after the last change of the text.
    void TextChanged(const QString& path, const QString& text);
    void ModificationChanged(bool modified, CodeEditor* codeEditor);
    void FileChanged(const QString& path);
    void ErrorAndWarningTextChanged();
    void OverwriteModeChanged();
    void QuickHelpChanged(const QString& text, bool showWhenHidden);
    void EscapeKeyPressed();
    void IncreaseFontSizeRequested();
    void DecreaseFontSizeRequested();
    // Requests carry nothing: the window reads what it needs from the editor.
    void ExecuteRequested();
    void ExecuteAllRequested();
    void ExecuteLineRequested();
    void SaveScriptToShelfRequested();
    void InsertPathRequested();
    void PythonDirRequested();
    void PythonHelpRequested();
    void PythonUpdateModuleStateRequested();
    void PythonRevertModuleStateRequested();
    void TogglePythonRevertModuleStateOnExecuteRequested();

public slots:
    // Whole-line clipboard (CodeEditorClipboard.cpp): with a selection the
    // usual commands; without one, copy and cut take the cursor's whole line
    // and paste puts such a copy next to it. "codeEditorCodeFolding" picks
    // the variant at each call, and each recognises only its own mark.
    void CustomCut();
    void CustomCopy();
    void CustomPaste();
    // Empty: undo and redo run through the key handling.
    void CustomUndo();
    void CustomRedo();
    // Line commands (CodeEditorLines.cpp), each one undo step that first
    // opens the folds it touches. They act on the lines from the selection's
    // start to its end; an end at a line's very start leaves that line out.
    void MoveLine(bool up);
    void CopyLine(bool up);
    void DeleteLines();
    // Lines of a multi-line selection (or, with fullLine, the cursor's line)
    // get one level more; otherwise one level is added at the cursor (Tab).
    void IncreaseIndent(bool fullLine = false);
    void DecreaseIndent();
    // Folding (CodeEditorFolding.cpp); each refreshes once at its end.
    void FoldAll();
    void UnfoldAll();
    // Opens the folds the selection, or the cursor's line, touches.
    void expandFoldsInSelection();
    // Opens the folds that hide the cursor's line.
    void expandParentFolds();
    void FoldRecursive(QTextBlock block);
    void UnfoldRecursive(QTextBlock block);
    // Comments and trimming (CodeEditorLines.cpp).
    void ToggleComment();
    // MEL: adds or removes a "/*" "*/" pair; other languages ToggleComment.
    void ToggleBlockComment();
    // Drops the blanks at every line's end in one replacement of the whole
    // text; cursor, find range, folds and scroll position stay on their text.
    void TrimTrailingWhiteSpaces(bool ensureNewLineAtEof = false);
    void EnsureNewLineAtEof();
    void QuickHelp();
    void CommandDocumentation();
    void UpdateLineNumberWidth();
    void UpdateLineNumbers(const QRect& rect, int dy);
    void UpdateExtraSelections();
    // Every mark of the last rebuild in kind order: those the editor paints
    // under the text and those handed to Qt.
    const QList<QTextEdit::ExtraSelection>& GetMarks() const;
    void Execute();
    void ExecuteAll();
    void ExecuteLine();
    void SaveScriptToShelf();
    void InsertPath();
    void PythonDirSelection();
    void PythonHelpSelection();
    void PythonUpdateModuleState();
    void PythonRevertModuleState();
    void TogglePythonRevertModuleStateOnExecute();
    // Replaces the prefixLength characters before the cursor by text.
    void CompleteCode(const QString& text, int prefixLength);
    void OnTextChanged();
    void OnTextChangedDelay();
    void OnModificationChanged(bool modified);
    void OnFileChanged(const QString& path);
    // Runs the context menu modally at p (viewport coordinates); it is
    // deleted when it closes (CodeEditorMouse.cpp).
    void ShowContextMenu(const QPoint& p);
    void OnDocumentContentsChanged(int position, int charsRemoved, int charsAdded);
    void NoteChangeSincePause(int position, int charsRemoved, int charsAdded);
    void ReadPauseText();
    void OnRevisionGrewWithoutChange(int from, int to);
    // Services off once a text grew past the limit, with the issues gone,
    // the status bar told and the output message of a large file.
    void TurnServicesOffIfLarge(int growth = 0);
    void UpdateVScrollBarRange();

protected:
    // Qt's handlers, in the order of Qt's table; (keyPressEvent) comes
    // after wheelEvent, (paintEvent) after focusInEvent.
    // Mouse (CodeEditorMouse.cpp): tooltips show the issue under the
    // pointer; a left press on a folded-text box folds or unfolds without
    // moving the cursor; a MEL double click may take in a variable's "$".
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Key dispatch (CodeEditorKeys.cpp).
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Text, extra selections and cursor, then indentation guides and the
    // folded-text boxes (recorded in foldBoxes).
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Before a paint, the lines in view (and a screenful below) get the
    // colours the first colouring has not given them yet.
    bool viewportEvent(QEvent* event) override;
    // Every copy, cut, drag and paste (CodeEditorClipboard.cpp): the
    // clipboard holds the file's characters, not the document's stand-ins,
    // and what comes in gets its stand-ins as the file's text does.
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The completer of the language, none for plain text or with the
    // services off (CodeEditor.cpp).
    void UpdateCompleter();
    // Makes cursor the editor's, with the folds hiding it opened, and
    // centres the view on it: the one road of every jump (go to line,
    // outline, search results, find).
    void ApplyCursorCentred(const QTextCursor& cursor);

    // Issue helpers (CodeEditorIssues.cpp): whether the issues are placed by
    // their line (pylint's) rather than by their position; and the error
    // bar's placing at the next pass of the event loop.
    bool IssuesByLine() const;
    void ScheduleErrorBarPositions();
    // The last check's error in front of errors, when it names a line.
    void PrependSyntaxCheckError();
    // The slices of the check under way in one event; its answer once it
    // comes. A slice converts a part, hands one over or checks on.
    void ContinueSyntaxCheck();
    SyntaxCheckProgress SyntaxCheckSlice(QStringList& result);
    // Ends the check under way and drops what the interpreter keeps of the
    // text: the editor goes, or its services are off.
    void EndSyntaxCheck();

    // Folding helpers (CodeEditorFolding.cpp). The Internal variants change
    // visibility and records only; the caller marks the layout dirty.
    struct FoldRecord {
        int header; // block number
        int lines; // hidden lines after the header
        QString headerText; // tells an edit that left the header as it was
    };
    QTextBlock ComputeFoldEnd(const QTextBlock& header) const;
    // The fold of a folded header, or null.
    const FoldRecord* FindFold(int header) const;
    // The first fold whose header comes after number.
    std::vector<FoldRecord>::const_iterator FoldAfter(int number) const;
    // The last line of the innermost fold hiding line number, or INT_MAX.
    int EnclosingFoldLast(int number) const;
    // Folds no further than enclosingLast; takes in inner folds whole.
    void FoldInternal(const QTextBlock& header, const QTextBlock& end, int enclosingLast);
    void UnfoldInternal(const QTextBlock& header);
    // Shows lines first..last but those of the folds recorded among them.
    void ShowLines(int first, int last);
    // Re-lays the lines from block first through block last and repaints;
    // with update also the scroll range and the issue maps.
    void RefreshFolds(int first, int last, bool update);
    // Called for every change of the text before anything else: keeps the
    // fold records on their lines and opens the folds the change touched.
    // True when a fold was opened.
    bool FollowFoldsThroughChange(int position, int charsAdded);
    void RepaintIfIndentationReached(int position);

    // Typing (CodeEditorKeys.cpp): each is one undo step ending with its
    // working cursor as the editor's.
    void InsertNewLine();
    void AutoIndent(QTextCursor& cursor, const QTextBlock& previousLine, CodeEditorBlockData* data, int column,
                    QChar previousCharacter, QChar nextCharacter);
    void InsertOpeningBracket(QChar bracket);
    void InsertClosingBracket(QChar bracket);
    void InsertQuote(QChar quote);
    // True when it handled the key.
    bool HandleBackspace();
    void WrapSelection(QTextCursor& cursor, QChar open, QChar close);
    void IndentBraceLine(QTextCursor& cursor);
    // Adds (removes) one level at the cursor in the editor's mode.
    void InsertIndentLevel(QTextCursor& cursor);
    void RemoveIndentLevel(QTextCursor& cursor);
    // While the popup is visible, ShowCompleter(false) follows the cursor.
    void RefreshCompleter();

    // Line commands (CodeEditorLines.cpp): the first and last line a command
    // acts on, and whether the selection spans lines.
    void GetLineRange(const QTextCursor& cursor, QTextBlock& first, QTextBlock& last) const;
    static bool SpansLines(const QTextCursor& cursor);
    // Extra selections (CodeEditorSelections.cpp). Each step fills the list
    // of its kind; the lists are merged in this order, later kinds drawn over
    // earlier ones. Marks that can be many (matching words, find matches,
    // brace search, underlines) are made only for a window around the view;
    // a scroll rebuilds them, and so does a paint that would show lines
    // beyond the window.
    enum SelectionKind {
        FindRangeSelection,
        CurrentLineSelection,
        MatchingWordSelection,
        FindMatchSelection,
        FindInFilesMatchSelection,
        MatchingBraceSelection,
        IssueSelection,
        SelectionKindCount
    };
    void AddSelection(SelectionKind kind, int start, int end, const QTextCharFormat& format);
    void AddMatchingSelections();
    // True when the selection is one of the marked matches.
    bool AddFindSelections(bool findInFiles);
    void AddMatchingBraces();
    void AddBracePairSelections(int first, int second);
    void AddIssueSelections();
    // Highlight colours of the selection: a selected find match stands out
    // (the find-in-files one while the search view shows); the palette is
    // set only when they change.
    void ApplySelectionColors(bool found);
    // The first and last visible block numbers, as the paint walks them.
    void GetVisibleBlocks(int& first, int& last) const;
    // Whether the last rebuild marked all the text in view.
    bool SelectionsCoverView() const;
    // How many kinds, from the first, the editor paints itself: those whose
    // marks only fill a background. Qt draws the text of each extra
    // selection's run again over its background, which costs a key with
    // many find marks in view more than the rest of its repaint.
    int CountPaintedKinds() const;
    // The rebuild; a paint that rebuilds passes the rectangle it paints,
    // whose marks need no repaint of their own.
    void RebuildExtraSelections(const QRect& painting);
    // Repaints the lines in view of the painted marks that a rebuild added,
    // dropped or gave another format, but for those inside painting.
    void RepaintChangedMarks(const QList<QTextEdit::ExtraSelection>& before,
                             const QList<QTextEdit::ExtraSelection>& after, const QRect& painting);

    // Find helpers (CodeEditorFind.cpp).
    // Lines of the text as find reads them: each line's exact text (the
    // file's own characters, not the document's stand-ins), "\n" between,
    // from the line that starts at base on.
    struct FindLines {
        QString text;
        int base = 0;
        bool validUtf16 = true; // no broken surrogate pair
    };
    // The whole text, read again only after it changed. Not for use inside
    // an edit block (whose changes keep the document's revision): the find
    // operations run between edits, the marks read their lines afresh.
    const FindLines& WholeFindText() const;
    // The lines holding [from, to], read now.
    FindLines FindLinesOf(int from, int to) const;
    // A match's positions plus offset are positions in the document.
    using MatchVisitor = std::function<bool(const QRegularExpressionMatch& match, int offset)>;
    // Visits in document order the matches within [from, to]: every line
    // starting before to (and the empty last line when to is the text's end)
    // is matched whole; a match starting before from or ending after to is
    // passed over. Stops when visit returns false. lines hold them all;
    // with before, only the lines that start before it are matched.
    void VisitMatches(const QRegularExpression& expression, const FindLines& lines, int from, int to,
                      const MatchVisitor& visit, int before = std::numeric_limits<int>::max()) const;
    void VisitMatches(const QRegularExpression& expression, int from, int to, const MatchVisitor& visit) const;
    // Whether [start, end] is one of the expression's matches in its line;
    // start equal to end asks for an empty match there, which a cursor
    // without a selection stands on as a selection stands on a longer one.
    bool IsMatchAt(const QRegularExpression& expression, int start, int end) const;
    // The selection is a match of the expression (inside the range with
    // find in selection on).
    bool IsSelectionMatch(const QRegularExpression& expression) const;
    // Where find and replace look: the find range clamped to the text with
    // find in selection on, else the whole text.
    void GetFindBounds(bool inSelection, int& from, int& to) const;
    // First match starting at or after position, last one starting before it.
    bool SearchForward(const QRegularExpression& expression, int position, int from, int to, QTextCursor& found) const;
    bool SearchBackward(const QRegularExpression& expression, int position, int from, int to, QTextCursor& found) const;
    // The match of FindInFilesRegex that starts at position in its line.
    bool SearchMatchAt(int position, QTextCursor& found) const;

    // Painting helpers (CodeEditorPaint.cpp): the guide count of a line and
    // the number of the line that decided it, so that the paint walks a run
    // of blank lines once.
    int IndentationGuideCount(const QTextBlock& block, int& decidedBy) const;
    void PaintIndentationGuides(QPaintEvent* event);
    void PaintFoldBoxes();
    // The marks of the kinds the editor paints itself, under the text, as Qt
    // would paint them as extra selections.
    void PaintMarks(QPaintEvent* event);
    void PaintMark(QPainter& painter, const QTextBlock& block, const QPointF& blockOffset,
                   const QTextEdit::ExtraSelection& mark, const QRectF& clip) const;

    // Mouse helpers (CodeEditorMouse.cpp): the issue message a tooltip at
    // position (editor coordinates) shows, empty for none; the block number
    // of the folded-text box at a viewport point, or -1.
    QString IssueMessageAt(const QPoint& position) const;
    int FoldBoxAt(const QPoint& position) const;

    // Clipboard helpers (CodeEditorClipboard.cpp): the variants while code
    // folding is off.
    void CopyWholeLine();
    void CutWholeLine();
    void PasteWholeLine();

    // Gutter helpers (CodeEditorGutter.cpp): the visible line at a gutter y,
    // and whether a point lies on a header's fold column.
    QTextBlock LineNumbersBlockAt(int y) const;
    QTextBlock FoldHeaderAt(const QPoint& position) const;

    CodeEditorLineNumbers* lineNumbers = nullptr;
    CodeEditorErrorBarOverlay* errorBar = nullptr;
    EditorTabInfo info;
    QList<CodeEditorIssue> errors;
    QList<CodeEditorIssue> warnings;
    QList<CodeEditorIssue> infos;
    QMap<int, QString> errorMessages; // block number -> message
    QMap<int, QString> warningMessages;
    QMap<int, QString> infoMessages;
    int issueMapsBlockCount = 0; // the block count the maps were built for
    int tabSize = 4;
    bool insertSpaces = true;
    Highlighter* highlighter = nullptr; // a child of the document
    AutoCompleter* completer = nullptr; // MEL and Python editors only
    KeyBindings* keyBindings = nullptr; // not owned
    QList<QTextEdit::ExtraSelection> extraSelections; // the kinds' lists merged
    int paintedKinds = 0; // the first kinds, painted by the editor (CountPaintedKinds)
    OverlayWidget* overlay = nullptr;
    QFileSystemWatcher fileWatcher; // only the path of a file on disk
    QTimer textChangedTimer;
    QRegularExpression findExpression;
    bool findInSelection = false;
    int findRangeStart = -1;
    int findRangeEnd = -1;
    // WholeFindText and the document revision and length it was read at.
    mutable FindLines findText;
    mutable int findTextRevision = -1;
    // The text the last pause read and the document revision it was read at.
    // The pause comes from the event loop, never inside an edit block, and
    // the revision grows with every change after it: with an edit block's
    // beginning, before its first change. It grows too when Qt colours a
    // line for the highlighter, which changes no text: the revisions these
    // three were taken at follow it then (OnRevisionGrewWithoutChange).
    QString pauseText;
    int pauseTextRevision = -1;
    // What the changes since touched: the text before pauseTextHead and its
    // last pauseTextTail characters are as pauseText has them, so the next
    // pause reads only what lies between. -1: no text read yet.
    int pauseTextHead = -1;
    int pauseTextTail = 0;
    // The document revision at the last change reported; the changes of an
    // edit block are reported at its end.
    int reportedRevision = -1;
    // Counts the changes of the text, as reported, for the syntax check's
    // answers, which may come between any two events.
    int textVersion = 0;
    // Set while a command rewrites the whole text: document changes then
    // leave the find range and the issue positions alone.
    bool replacingText = false;
    int tabStopWidth = 24; // pixels: tabSize spaces of the current font
    int pendingScrollPosition = -1; // applied at the next show; -1 none
    bool updatingScrollRange = false;
    QHash<int, QRect> foldBoxes; // block number -> folded-text box of the last paint
    bool undoRedoInProgress = false;
    bool languageServicesOff = false; // a large text: see SetLanguageServicesOff

    // Issues (CodeEditorIssues.cpp): the block numbers of every issue per
    // severity, as the error bar marks them; the last syntax check's text,
    // text version and answer, so that an unchanged text is not checked
    // again.
    QList<int> errorLines;
    QList<int> warningLines;
    QList<int> infoLines;
    // Set while the error bar's placing waits for the event loop: a burst of
    // new lines places the marks once.
    bool errorBarPositionsPending = false;
    QByteArray syntaxCheckSource;
    int syntaxCheckVersion = -1;
    QStringList syntaxCheckResult;
    // The check in slices under way, whose slices run from syntaxCheckTimer
    // until the interpreter answers: a long text is first turned into UTF-8
    // part by part, then handed over part by part, then checked.
    struct PendingSyntaxCheck {
        enum class Step { Convert, HandOver, Check } step = Step::Check;
        QString text; // the editor's, while it is converted
        qsizetype kept = 0; // its characters the check gets, before tail
        QByteArray tail;
        qsizetype converted = 0; // characters of text in source so far
        qsizetype handedOver = 0; // bytes of source handed over so far
        QByteArray source; // what the check gets, in UTF-8
        int version = -1; // the text's; -1 while no check is under way
    } syntaxCheckPending;
    SliceTimer syntaxCheckTimer;
    // The key of what the interpreter keeps of this editor's last text that
    // parsed, so that a check parses only what changed; 0 before the first.
    qint64 syntaxCheckDocument = 0;

    // Gutter (CodeEditorGutter.cpp): the line numbers laid out for painting,
    // for the font they were laid out in.
    QHash<int, QStaticText> lineNumberTexts;
    QFont lineNumberTextsFont;
    // What a gutter row showed when last painted whole, by block number, and
    // the gutter's look then: an update of lines repaints only the rows that
    // would look otherwise (a letter typed, the text scrolled sideways).
    struct GutterRow {
        int top = 0;
        int bottom = 0;
        bool chevron = false;
        bool folded = false;
        QRgb dot = 0;
        bool operator==(const GutterRow& other) const
        {
            return top == other.top && bottom == other.bottom && chevron == other.chevron && folded == other.folded
                   && dot == other.dot;
        }
    };
    struct GutterLook {
        int width = 0;
        int markerWidth = 0;
        int foldWidth = 0;
        QFont font;
        QRgb number = 0;
        QRgb ground = 0;
        QRgb markerGround = 0;
        bool operator==(const GutterLook& other) const
        {
            return width == other.width && markerWidth == other.markerWidth && foldWidth == other.foldWidth
                   && font == other.font && number == other.number && ground == other.ground
                   && markerGround == other.markerGround;
        }
    };
    GutterLook GetGutterLook() const;
    GutterRow GetGutterRow(const QTextBlock& block, int number, double top, double bottom, int foldWidth) const;
    bool GutterRowsChanged(const QRect& rows) const;
    QHash<int, GutterRow> paintedGutterRows;
    GutterLook paintedGutterLook;
    // The line the last edit was in, as it left it (CodeEditorChanges.cpp).
    struct EditedLineShape {
        int number = -1;
        int indentation = 0;
        bool blank = false;
        bool operator==(const EditedLineShape& other) const
        {
            return number == other.number && indentation == other.indentation && blank == other.blank;
        }
    };
    EditedLineShape editedLineShape;

    // Folding (CodeEditorFolding.cpp): what each folded header hides, in
    // the order of the headers' block numbers; and the block count the
    // numbers are for. A sorted list, so that an edit moves the folds below
    // it in one pass without rebuilding anything.
    std::vector<FoldRecord> folds;
    int foldBlockCount = 1;

    // Extra selections (CodeEditorSelections.cpp): each kind's list, and the
    // window the last rebuild marked.
    struct SelectionList {
        QList<QTextEdit::ExtraSelection> marks;
        // While a rebuild runs: the last rebuild's marks, whose cursors are
        // taken again for the same spans, and how far they have been passed.
        QList<QTextEdit::ExtraSelection> previous;
        int reuse = 0;
    };
    SelectionList selectionsOfKind[SelectionKindCount];
    struct SelectionsWindow {
        int firstLine = 0; // the visible lines and a margin (block numbers)
        int lastLine = -1;
        int from = 0; // their positions: start of the first, end of the last
        int to = -1;
        int issueLow = 0; // underlines: 500 characters around the visible lines
        int issueHigh = -1;
    };
    SelectionsWindow selectionsWindow;
};
