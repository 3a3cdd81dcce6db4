#pragma once
// Every user option and every piece of remembered window state, in one
// process-wide record kept in "tolvaneEditor2.ini". Components read and write
// the fields directly; there are no accessors and no change notification.
//
// TE2_SETTINGS_TABLE is the only list of keys: the fields below, LoadSettings
// and SaveSettings are all expanded from it, so a key cannot be spelt one way
// when read and another when written. Each entry is
//   X(group, kind, field, initial value, rule, range)
// where the key is the field's name, except for the fonts: the FontFamily and
// FontSize entries of `codeEditorFont` are the keys "codeEditorFontFamily" and
// "codeEditorFontSize". Groups and keys are listed in file order.
//
// Rules:
//   Plain             a missing key keeps the field's current value
//   FixedDefault      a missing key gives the initial value
//   WorkspaceRelative kept relative to the workspaces folder when inside it
//   HostDependent     default and writing depend on HostVersion
//   ResetOnStartup    forced off at start-up while
//                     pythonDisableRevertModuleStateOnExecuteOnStartup is set
//
// Range: the numbers a number key accepts, Between(lowest, highest), or Any.
// A value that is no number, lies outside its range or does not parse as its
// kind gets the initial value, and the file counts as damaged (IniFile).

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QMultiHash>
#include <QRect>
#include <QString>
#include <QStringList>

#define TE2_SETTINGS_TABLE(X)                                                                                          \
    /* group "main" */                                                                                                 \
    X(main, Rect, windowGeometry, QRect(), FixedDefault, Any)                                                          \
    X(main, StringList, recentFiles, {}, FixedDefault, Any)                                                            \
    X(main, Bool, codeEditorVisible, true, Plain, Any)                                                                 \
    X(main, Bool, outputVisible, true, Plain, Any)                                                                     \
    X(main, Bool, sideBarVisible, true, Plain, Any)                                                                    \
    X(main, Bool, openEditorsVisible, true, Plain, Any)                                                                \
    X(main, Bool, outlineVisible, true, Plain, Any)                                                                    \
    X(main, Bool, activityBarVisible, true, Plain, Any)                                                                \
    X(main, Bool, statusBarVisible, true, Plain, Any)                                                                  \
    X(main, Bool, statusBarInterpreterVisible, true, Plain, Any)                                                       \
    X(main, Bool, statusBarErrorCountVisible, true, Plain, Any)                                                        \
    X(main, Bool, statusBarLineMessageVisible, true, Plain, Any)                                                       \
    X(main, Bool, showCodeEditorExecuteBtn, true, Plain, Any)                                                          \
    X(main, Bool, showCodeEditorExecuteAllBtn, true, Plain, Any)                                                       \
    X(main, Bool, showCodeEditorExecuteLineBtn, true, Plain, Any)                                                      \
    X(main, Bool, codeEditorOrientVertical, false, Plain, Any)                                                         \
    X(main, ByteArray, outputState, {}, FixedDefault, Any)                                                             \
    X(main, Bool, outputOrientVertical, true, Plain, Any)                                                              \
    X(main, Bool, outputTopLeft, true, Plain, Any)                                                                     \
    X(main, ByteArray, sideBarState, {}, FixedDefault, Any)                                                            \
    X(main, Bool, sideBarLeft, true, Plain, Any)                                                                       \
    X(main, ByteArray, explorerState, {}, FixedDefault, Any)                                                           \
    X(main, StringList, explorerOrder, {}, FixedDefault, Any)                                                          \
    X(main, Bool, workspaceExpanded, true, Plain, Any)                                                                 \
    X(main, Bool, outlineExpanded, true, Plain, Any)                                                                   \
    X(main, Bool, openEditorsExpanded, true, Plain, Any)                                                               \
    X(main, Bool, renderWhitespace, false, Plain, Any)                                                                 \
    X(main, Bool, renderEndOfLine, false, Plain, Any)                                                                  \
    X(main, Bool, wordWrapEnabled, false, Plain, Any)                                                                  \
    X(main, Bool, suppressStackWindow, true, Plain, Any)                                                               \
    X(main, Int, codeEditorZoom, 0, Plain, Any)                                                                        \
    X(main, Int, outputZoom, 0, Plain, Any)                                                                            \
    X(main, Bool, insertPathAbsolute, true, Plain, Any)                                                                \
    X(main, Bool, insertPathForwardSlashes, true, Plain, Any)                                                          \
    X(main, Bool, insertPathEscapeBackslashes, false, Plain, Any)                                                      \
    /* group "tabs" */                                                                                                 \
    X(tabs, StringList, tabDetails, {}, FixedDefault, Any)                                                             \
    X(tabs, StringList, foldedBlocks, {}, FixedDefault, Any)                                                           \
    X(tabs, StringList, tabBarScrolling, {}, FixedDefault, Any)                                                        \
    X(tabs, Int, activeTabViewIndex, 0, FixedDefault, Any)                                                             \
    /* group "workspace" */                                                                                            \
    X(workspace, String, workspacePath, {}, WorkspaceRelative, Any)                                                    \
    X(workspace, ByteArrayList, workspaceState, {}, FixedDefault, Any)                                                 \
    /* group "outline" */                                                                                              \
    X(outline, Bool, outlineHideImports, true, Plain, Any)                                                             \
    X(outline, Bool, outlineHideMain, false, Plain, Any)                                                               \
    X(outline, Bool, outlineHideGlobalProcs, false, Plain, Any)                                                        \
    X(outline, Bool, outlineHideGlobalVariables, false, Plain, Any)                                                    \
    X(outline, Bool, outlineHideProcs, false, Plain, Any)                                                              \
    X(outline, StringMultiHash, outlineState, {}, FixedDefault, Any)                                                   \
    /* group "preferences" */                                                                                          \
    X(preferences, Bool, saveAllOnExecute, true, Plain, Any)                                                           \
    X(preferences, Bool, saveAllOnExit, true, Plain, Any)                                                              \
    X(preferences, Bool, overrideScriptEditorButton, true, Plain, Any)                                                 \
    X(preferences, Bool, checkForModifiedFiles, true, Plain, Any)                                                      \
    X(preferences, Bool, alwaysShowEditorAndOutputOnStartUp, true, Plain, Any)                                         \
    X(preferences, Bool, showUnsavedFileDialogOnMayaExit, true, Plain, Any)                                            \
    X(preferences, Bool, showConfirmDialogOnInternalBufferClose, true, Plain, Any)                                     \
    X(preferences, Bool, executeScriptOnIdle, false, HostDependent, Any)                                               \
    X(preferences, Bool, showTabBar, true, Plain, Any)                                                                 \
    X(preferences, Bool, showCloseButtonOnTabs, true, Plain, Any)                                                      \
    X(preferences, Bool, showTabBarMiniToolbar, false, Plain, Any)                                                     \
    X(preferences, Bool, lockTabPositions, false, Plain, Any)                                                          \
    X(preferences, Bool, mouseWheelChangesActiveTab, false, Plain, Any)                                                \
    X(preferences, Int, tabsSizeDefault, 4, Plain, Between(1, 99))                                                     \
    X(preferences, Bool, tabsInsertSpacesDefault, true, Plain, Any)                                                    \
    X(preferences, Bool, tabsAutoIndentDefault, true, Plain, Any)                                                      \
    X(preferences, Bool, tabsUseDefaultsMel, true, Plain, Any)                                                         \
    X(preferences, Int, tabsSizeMel, 4, Plain, Between(1, 99))                                                         \
    X(preferences, Bool, tabsInsertSpacesMel, true, Plain, Any)                                                        \
    X(preferences, Bool, tabsAutoIndentMel, true, Plain, Any)                                                          \
    X(preferences, Bool, tabsUseDefaultsPython, true, Plain, Any)                                                      \
    X(preferences, Int, tabsSizePython, 4, Plain, Between(1, 99))                                                      \
    X(preferences, Bool, tabsInsertSpacesPython, true, Plain, Any)                                                     \
    X(preferences, Bool, tabsAutoIndentPython, true, Plain, Any)                                                       \
    X(preferences, FontFamily, codeEditorFont, DefaultFontFamily, FixedDefault, Any)                                   \
    X(preferences, FontSize, codeEditorFont, 9, FixedDefault, Between(6, 24))                                          \
    X(preferences, Bool, codeEditorBackspaceToTabStop, true, Plain, Any)                                               \
    X(preferences, Bool, codeEditorDisplayIndentationGuides, true, Plain, Any)                                         \
    X(preferences, Bool, codeEditorCodeFolding, true, Plain, Any)                                                      \
    X(preferences, Bool, codeEditorScrollBeyondLastLine, false, Plain, Any)                                            \
    X(preferences, Bool, codeEditorMouseWheelChangesFontSize, true, Plain, Any)                                        \
    X(preferences, Bool, codeEditorMatchedSelectionWordsOnly, false, Plain, Any)                                       \
    X(preferences, FontFamily, outputFont, DefaultFontFamily, FixedDefault, Any)                                       \
    X(preferences, FontSize, outputFont, 9, FixedDefault, Between(6, 24))                                              \
    X(preferences, Int, outputBufferSize, 3000, Plain, Between(100, 99999))                                            \
    X(preferences, Bool, outputMinimalTrace, false, Plain, Any)                                                        \
    X(preferences, Bool, outputMouseWheelChangesFontSize, true, Plain, Any)                                            \
    X(preferences, Bool, outputDisableEchoAllOnStartup, false, Plain, Any)                                             \
    X(preferences, Bool, outputDoubleClickIncludesDollarSign, true, Plain, Any)                                        \
    X(preferences, Bool, outputMatchedSelectionWordsOnly, false, Plain, Any)                                           \
    X(preferences, Bool, outputSyntaxHighlightingEnabled, true, Plain, Any)                                            \
    X(preferences, Bool, outputWordWrapEnabled, false, Plain, Any)                                                     \
    X(preferences, Bool, outputForceClearHistory, false, Plain, Any)                                                   \
    X(preferences, Bool, outputSuppressInfo, false, Plain, Any)                                                        \
    X(preferences, Bool, outputSuppressWarnings, false, Plain, Any)                                                    \
    X(preferences, Bool, outputSuppressErrors, false, Plain, Any)                                                      \
    X(preferences, Bool, outputSuppressResults, false, Plain, Any)                                                     \
    X(preferences, Bool, melDisplayErrors, true, Plain, Any)                                                           \
    X(preferences, Bool, melSmartIndent, true, Plain, Any)                                                             \
    X(preferences, Bool, melIndentToParentheses, false, Plain, Any)                                                    \
    X(preferences, Bool, melInsertClosingParentheses, true, Plain, Any)                                                \
    X(preferences, Bool, melInsertClosingQuotes, true, Plain, Any)                                                     \
    X(preferences, Bool, melTrimTrailingWhiteSpacesOnSave, false, Plain, Any)                                          \
    X(preferences, Bool, melEnsureNewLineAtEofOnSave, false, Plain, Any)                                               \
    X(preferences, Bool, melDoubleClickIncludesDollarSign, true, Plain, Any)                                           \
    X(preferences, Bool, melAutoCompleteToQuickHelp, true, Plain, Any)                                                 \
    X(preferences, Bool, melCompleteOnUser, true, Plain, Any)                                                          \
    X(preferences, Bool, melCompleteOnLetters, true, Plain, Any)                                                       \
    X(preferences, Bool, pythonDisplayErrors, true, Plain, Any)                                                        \
    X(preferences, Bool, pythonSmartIndent, true, Plain, Any)                                                          \
    X(preferences, Bool, pythonIndentToParentheses, false, Plain, Any)                                                 \
    X(preferences, Bool, pythonInsertClosingParentheses, true, Plain, Any)                                             \
    X(preferences, Bool, pythonInsertClosingQuotes, true, Plain, Any)                                                  \
    X(preferences, Bool, pythonTrimTrailingWhiteSpacesOnSave, false, Plain, Any)                                       \
    X(preferences, Bool, pythonEnsureNewLineAtEofOnSave, false, Plain, Any)                                            \
    X(preferences, Bool, pythonHideCompiledFiles, true, Plain, Any)                                                    \
    X(preferences, Bool, pythonImportPyMelOnLoad, false, Plain, Any)                                                   \
    X(preferences, Bool, pythonAutoCompleteToQuickHelp, true, Plain, Any)                                              \
    X(preferences, Bool, pythonExecuteSelectionAdjustsForIndent, true, Plain, Any)                                     \
    X(preferences, Bool, pythonConfirmOverwriteModuleState, true, Plain, Any)                                          \
    X(preferences, Bool, pythonDisableRevertModuleStateOnExecuteOnStartup, true, Plain, Any)                           \
    X(preferences, Bool, pythonRevertModuleStateOnExecute, false, ResetOnStartup, Any)                                 \
    X(preferences, Bool, pythonCompleteOnUser, true, Plain, Any)                                                       \
    X(preferences, Bool, pythonCompleteOnLetters, true, Plain, Any)                                                    \
    X(preferences, Bool, pythonCompleteOnDot, true, Plain, Any)                                                        \
    X(preferences, Bool, pythonIncludeKeywords, true, Plain, Any)                                                      \
    X(preferences, Bool, pythonIncludeBuiltins, true, Plain, Any)                                                      \
    X(preferences, Bool, pythonLegacySyntaxHighlighter, false, Plain, Any)                                             \
    X(preferences, Bool, pythonNativeMayaAutoCompleteFallback, false, Plain, Any)                                      \
    X(preferences, String, pythonForcedImports, {}, Plain, Any)                                                        \
    X(preferences, Bool, pylintEnabled, false, Plain, Any)                                                             \
    X(preferences, String, pylintPath, {}, Plain, Any)                                                                 \
    X(preferences, String, pylintPythonHomePath, {}, Plain, Any)                                                       \
    X(preferences, String, pylintConfigPath, {}, Plain, Any)                                                           \
    X(preferences, String, pylintAdditionalImportPaths, {}, Plain, Any)                                                \
    X(preferences, Bool, pylintUseMinimalCheckers, true, Plain, Any)                                                   \
    X(preferences, Bool, pylintShowErrors, false, Plain, Any)

// "Consolas"; the family of DefaultFont and the fallback of the font keys.
extern const QString DefaultFontFamily;

// QFont(DefaultFontFamily, 9), style hint TypeWriter: the initial code-editor
// and output fonts.
QFont DefaultFont();

// The font an editor or the output shows for a configured font: the font
// itself when its family is installed, otherwise the system's fixed-width font
// at the configured size. The setting keeps the configured family.
QFont InstalledFont(const QFont& configured);

// The host's "about -version" text; empty until InitializeHostVersion runs.
extern QString HostVersion;

// Asks Maya for its version and sets the host-dependent default of
// executeScriptOnIdle. The plug-in entry point calls it first thing, before
// LoadSettings: asking while the library is still being loaded would run MEL
// before Maya has handed the plug-in control.
void InitializeHostVersion();

// Maya 2018 and 2019 run editor code on idle by default and keep whatever the
// file says about it.
bool IsLegacyHostVersion();

#define TE2_SETTINGS_FIELD_Bool(field, initial) bool field = initial;
#define TE2_SETTINGS_FIELD_Int(field, initial) int field = initial;
#define TE2_SETTINGS_FIELD_String(field, initial) QString field = initial;
#define TE2_SETTINGS_FIELD_StringList(field, initial) QStringList field = initial;
#define TE2_SETTINGS_FIELD_ByteArray(field, initial) QByteArray field = initial;
#define TE2_SETTINGS_FIELD_Rect(field, initial) QRect field = initial;
#define TE2_SETTINGS_FIELD_ByteArrayList(field, initial) QList<QByteArray> field = initial;
#define TE2_SETTINGS_FIELD_StringMultiHash(field, initial) QMultiHash<QString, QString> field = initial;
#define TE2_SETTINGS_FIELD_FontFamily(field, initial) QFont field = DefaultFont();
#define TE2_SETTINGS_FIELD_FontSize(field, initial) // carried by the font of its FontFamily entry
#define TE2_SETTINGS_FIELD(group, kind, field, initial, rule, range) TE2_SETTINGS_FIELD_##kind(field, initial)

struct SettingsRecord {
    TE2_SETTINGS_TABLE(TE2_SETTINGS_FIELD)
};

#undef TE2_SETTINGS_FIELD

extern SettingsRecord Settings;

// Reads the settings file into Settings; missing keys keep their defaults,
// and a restored "windowGeometry" is fitted to the screens there are.
void LoadSettings();

// Writes every field; keys the file holds that the plug-in does not know stay.
// A failed write leaves the old file as it was and is reported.
void SaveSettings();

// Sets "pylintEnabled" as asked where "pylintPath" names an executable;
// without a path pylint stays off, and a request to turn it on is answered
// with a warning.
void SetPylintEnabled(bool enabled);

// Replace the two stored-form fields from their bytes (see Settings.cpp).
// False when the outline bytes are damaged, which leaves the map empty.
bool ReadOutlineState(const QByteArray& bytes);
void ReadWorkspaceState(const QByteArray& bytes);
