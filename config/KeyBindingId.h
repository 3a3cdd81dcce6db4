/*
 * Drives two expansions from one macro list: the enum below takes a number from each row's
 * position, and KeyBindings.cpp turns the same rows into records with texts and shortcuts, so the
 * two cannot drift apart. Row order carries meaning twice: it sets the number, and ApplyShortcuts
 * walks the records in that order, so of two commands with the same shortcut the earlier row keeps
 * it. The bindings file uses the names rather than the numbers, so moving a row leaves saved
 * bindings readable, while renaming one leaves its saved key unread and the command starts with
 * its built-in shortcuts.
 */
#pragma once
// The editor's 92 commands with their built-in shortcuts: the one table from
// which KeyBindingId and the default bindings of KeyBindings are expanded.
//
// Each row is X(name, label, fixed, (shortcuts)): name is the command's key in
// the bindings file and the enumerator, a Fixed command always gets its
// built-in shortcuts and is never loaded or saved. A shortcut is a text parsed
// as native text, a standard key (the platform's own shortcut) or a single key.

#define TE2_KEY_BINDING_TABLE(X)                                                                                       \
    X(newBuffer, "New Buffer", Editable, (QKeySequence::New))                                                          \
    X(newMelBuffer, "New MEL Buffer", Editable, ("Ctrl+Alt+N"))                                                        \
    X(newPythonBuffer, "New Python Buffer", Editable, ("Ctrl+Shift+N"))                                                \
    X(openFile, "Open File", Fixed, (QKeySequence::Open))                                                              \
    X(reopenClosedFile, "Reopen Closed File", Editable, ("Ctrl+Shift+T"))                                              \
    X(save, "Save", Fixed, (QKeySequence::Save))                                                                       \
    X(saveAs, "Save As", Editable, ())                                                                                 \
    X(saveAll, "Save All", Editable, ("Ctrl+Shift+S"))                                                                 \
    X(rename, "Rename", Editable, ())                                                                                  \
    X(saveScriptToShelf, "Save Script to Shelf", Editable, ())                                                         \
    X(sourceScript, "Source Script", Editable, ())                                                                     \
    X(revertFile, "Revert File", Editable, ())                                                                         \
    X(closeFile, "Close File", Editable, ("Ctrl+Shift+W"))                                                             \
    X(closeAllFiles, "Close All Files", Editable, ())                                                                  \
    X(saveState, "Save State", Editable, ())                                                                           \
    X(openWorkspace, "Open Workspace", Editable, ())                                                                   \
    X(saveWorkspaceAs, "Save Workspace As", Editable, ())                                                              \
    X(addFolderToWorkspace, "Add Folder to Workspace", Editable, ())                                                   \
    X(undo, "Undo", Fixed, (QKeySequence::Undo))                                                                       \
    X(redo, "Redo", Fixed, (QKeySequence::Redo))                                                                       \
    X(cut, "Cut", Fixed, (QKeySequence::Cut))                                                                          \
    X(copy, "Copy", Fixed, (QKeySequence::Copy))                                                                       \
    X(paste, "Paste", Fixed, (QKeySequence::Paste))                                                                    \
    X(selectAll, "Select All", Fixed, (QKeySequence::SelectAll))                                                       \
    X(find, "Find", Editable, ("Ctrl+F"))                                                                              \
    X(replace, "Replace", Editable, ("Ctrl+H"))                                                                        \
    X(findInFiles, "Find in Files", Editable, ("Ctrl+Shift+F"))                                                        \
    X(replaceInFiles, "Replace In Files", Editable, ("Ctrl+Shift+H"))                                                  \
    X(findNext, "Find Next", Editable, ("F3"))                                                                         \
    X(findPrevious, "Find Previous", Editable, ("Shift+F3"))                                                           \
    X(selectAndFindNext, "Select and Find Next", Editable, ("Ctrl+F3"))                                                \
    X(selectAndFindPrevious, "Select and Find Previous", Editable, ("Ctrl+Shift+F3"))                                  \
    X(findInFilesNext, "Find in Files Next", Editable, ("F4"))                                                         \
    X(findInFilesPrevious, "Find in Files Previous", Editable, ("Shift+F4"))                                           \
    X(replaceNext, "Replace Next", Editable, ())                                                                       \
    X(replaceAll, "Replace All", Editable, ())                                                                         \
    X(increaseIndent, "Increase Indent", Editable, ("Ctrl+]"))                                                         \
    X(decreaseIndent, "Decrease Indent", Editable, ("Ctrl+["))                                                         \
    X(copyLineUp, "Copy Line Up", Editable, ("Alt+Shift+Up"))                                                          \
    X(copyLineDown, "Copy Line Down", Editable, ("Alt+Shift+Down"))                                                    \
    X(moveLineUp, "Move Line Up", Editable, ("Alt+Up"))                                                                \
    X(moveLineDown, "Move Line Down", Editable, ("Alt+Down"))                                                          \
    X(deleteLine, "Delete Line", Editable, ("Ctrl+Shift+K"))                                                           \
    X(toggleComment, "Toggle Comment", Editable, ("Ctrl+/"))                                                           \
    X(toggleBlockComment, "Toggle Block Comment", Editable, ("Ctrl+Shift+/"))                                          \
    X(convertTabsToSpaces, "Convert Tabs to Spaces", Editable, ())                                                     \
    X(insertPath, "Insert Path", Editable, ())                                                                         \
    X(clearOutput, "Clear Output", Editable, ("Ctrl+Shift+1"))                                                         \
    X(preferences, "Preferences", Editable, ("Ctrl+Shift+P"))                                                          \
    X(increaseFontSize, "Increase Font Size", Editable, ("Ctrl+="))                                                    \
    X(decreaseFontSize, "Decrease Font Size", Editable, ("Ctrl+-"))                                                    \
    X(resetFontSize, "Reset Font Size", Editable, ("Ctrl+0"))                                                          \
    X(toggleEchoAllCommands, "Toggle Echo All Commands", Editable, ())                                                 \
    X(toggleLineNumbersInErrors, "Toggle Line Numbers in Errors", Editable, ())                                        \
    X(toggleShowStackTrace, "Toggle Show Stack Trace", Editable, ())                                                   \
    X(toggleSuppressInfo, "Toggle Suppress Info", Editable, ())                                                        \
    X(toggleSuppressWarnings, "Toggle Suppress Warnings", Editable, ())                                                \
    X(toggleSuppressErrors, "Toggle Suppress Errors", Editable, ())                                                    \
    X(toggleSuppressResult, "Toggle Suppress Command Results", Editable, ())                                           \
    X(toggleSuppressStackWindow, "Toggle Suppress Stack Window", Editable, ())                                         \
    X(toggleWriteOutputToFile, "Toggle Write Output to File", Editable, ())                                            \
    X(execute, "Execute", Fixed, ("Ctrl+Return", "Ctrl+Enter", Qt::Key_Enter))                                         \
    X(executeAlt, "Execute", Editable, ())                                                                             \
    X(executeLine, "Execute Line", Editable, ("Ctrl+Alt+Return", "Ctrl+Alt+Enter"))                                    \
    X(executeAll, "Execute All", Editable, ("Ctrl+Shift+Return", "Ctrl+Shift+Enter"))                                  \
    X(toggleRenderWhitespace, "Toggle Render Whitespace", Editable, ())                                                \
    X(toggleWordWrap, "Toggle Word Wrap", Editable, ())                                                                \
    X(toggleCodeEditor, "Toggle Code Editor", Editable, ("Ctrl+K"))                                                    \
    X(toggleOutput, "Toggle Output", Editable, ("Ctrl+J"))                                                             \
    X(toggleSideBar, "Toggle Side Bar", Editable, ("Ctrl+B"))                                                          \
    X(toggleActivityBar, "Toggle Activity Bar", Editable, ())                                                          \
    X(toggleStatusBar, "Toggle Status Bar", Editable, ())                                                              \
    X(toggleCodeEditorLayout, "Toggle Code Editor Layout", Editable, ("Alt+Shift+1"))                                  \
    X(toggleSidebarPosition, "Toggle Sidebar Position", Editable, ())                                                  \
    X(explorer, "Explorer", Editable, ("Ctrl+Shift+E"))                                                                \
    X(quickHelp, "Quick Help", Editable, ("Ctrl+Shift+Q"))                                                             \
    X(nextEditor, "Next Editor", Editable, ("Ctrl+PgDown"))                                                            \
    X(previousEditor, "Previous Editor", Editable, ("Ctrl+PgUp"))                                                      \
    X(nextUsedEditor, "Next Used Editor", Editable, ("Ctrl+Tab"))                                                      \
    X(previousUsedEditor, "Previous Used Editor", Editable, ("Ctrl+Shift+Tab"))                                        \
    X(nextEditorGroup, "Next Editor Group", Editable, ("Ctrl+Shift+PgDown"))                                           \
    X(previousEditorGroup, "Previous Editor Group", Editable, ("Ctrl+Shift+PgUp"))                                     \
    X(gotoFile, "Go to File", Editable, ("Ctrl+P"))                                                                    \
    X(gotoSymbolInFile, "Go to Symbol in File", Editable, ("Ctrl+Shift+O"))                                            \
    X(gotoLine, "Go to Line", Editable, ("Ctrl+G"))                                                                    \
    X(commandReference, "Command Reference", Editable, ())                                                             \
    X(pythonSelectionDir, "Python Selection dir( )", Editable, ())                                                     \
    X(pythonSelectionHelp, "Python Selection help( )", Editable, ())                                                   \
    X(pythonUpdateModuleState, "Python Update Module State", Editable, ())                                             \
    X(pythonRevertModuleState, "Python Revert Module State", Editable, ())                                             \
    X(pythonRevertModuleStateOnExecute, "Python Revert Module State on Execute", Editable, ())                         \
    X(escape, "Reserved", Fixed, (Qt::Key_Escape))

// The number of a command: 1 to 92 in table order, None meaning no command.
enum class KeyBindingId : int {
    // Zero is set aside so that an id left at its default matches no command: the records made
    // from the table start at 1, so KeyBindings::Find(0) returns null and GetShortcut(None) an
    // empty sequence. The explicit value also anchors the count, since each enumerator after it is
    // one more than the one before: newBuffer in the first row gets 1, newMelBuffer 2, openFile 4,
    // save 6 and escape in the last row 92. A command added in the middle raises the number of
    // every row after it.
    None = 0,
// Keeps the name and drops the other three arguments, so Fixed, Editable and the Qt keys are not
// compiled here and the enum needs no Qt include. They have to be declared only where an expansion
// uses them, as in KeyBindings.cpp. The shortcuts stand in parentheses because their commas would
// otherwise split them: the execute row has three, and would pass six arguments to a macro that
// takes four. A row without shortcuts still needs its empty pair, which the other expansion
// strips. The comma at the end separates the enumerators, and C++ allows one after the last.
#define TE2_KEY_BINDING_ID(name, label, fixed, shortcuts) name,
    // The table hands each row to the macro named here, so this line becomes newBuffer,
    // newMelBuffer, newPythonBuffer and so on to escape. A row's name must therefore be a valid
    // C++ identifier, differ from None and occur once; a second row with the same name fails to
    // compile as a repeated enumerator. Labels carry no such rule: execute and executeAlt are both
    // labelled "Execute", so code has to tell them apart by id or name. The helper macro is
    // undefined right after, while the table macro stays defined for KeyBindings.cpp to expand
    // again.
    TE2_KEY_BINDING_TABLE(TE2_KEY_BINDING_ID)
#undef TE2_KEY_BINDING_ID
};
