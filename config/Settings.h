#pragma once
// Every user option and every piece of remembered window state, in one
// process-wide record kept in "tolvaneEditor2.ini". Components read and write
// the fields directly; there are no accessors and no change notification.
//
// TE2_SETTINGS_TABLE is the only list of keys: the fields below, LoadSettings
// and SaveSettings are all expanded from it, so a key cannot be spelt one way
// when read and another when written. Each entry is
//   X(group, kind, field, initial value, rule)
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
// A number is taken as the file holds it, and so written back; the readers
// bound what they must (the editors' zoomed font size, a tab width). A number
// past what an int holds is taken at the nearest limit, with a message, and
// saved so. A value that is no number or does not parse as its kind gets the
// initial value, and the file counts as damaged (IniFile).

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QMultiHash>
#include <QRect>
#include <QString>
#include <QStringList>

#define TE2_SETTINGS_TABLE(X)                                                                                          \
    /* group "main" */                                                                                                 \
    X(main, Rect, windowGeometry, QRect(), FixedDefault)                                                               \
    X(main, StringList, recentFiles, {}, FixedDefault)                                                                 \
    X(main, Bool, codeEditorVisible, true, Plain)                                                                      \
    X(main, Bool, outputVisible, true, Plain)                                                                          \
    X(main, Bool, sideBarVisible, true, Plain)                                                                         \
    X(main, Bool, openEditorsVisible, true, Plain)                                                                     \
    X(main, Bool, outlineVisible, true, Plain)                                                                         \
    X(main, Bool, activityBarVisible, true, Plain)                                                                     \
    X(main, Bool, statusBarVisible, true, Plain)                                                                       \
    X(main, Bool, statusBarInterpreterVisible, true, Plain)                                                            \
    X(main, Bool, statusBarErrorCountVisible, true, Plain)                                                             \
    X(main, Bool, statusBarLineMessageVisible, true, Plain)                                                            \
    X(main, Bool, showCodeEditorExecuteBtn, true, Plain)                                                               \
    X(main, Bool, showCodeEditorExecuteAllBtn, true, Plain)                                                            \
    X(main, Bool, showCodeEditorExecuteLineBtn, true, Plain)                                                           \
    X(main, Bool, codeEditorOrientVertical, false, Plain)                                                              \
    X(main, ByteArray, outputState, {}, FixedDefault)                                                                  \
    X(main, Bool, outputOrientVertical, true, Plain)                                                                   \
    X(main, Bool, outputTopLeft, true, Plain)                                                                          \
    X(main, ByteArray, sideBarState, {}, FixedDefault)                                                                 \
    X(main, Bool, sideBarLeft, true, Plain)                                                                            \
    X(main, ByteArray, explorerState, {}, FixedDefault)                                                                \
    X(main, StringList, explorerOrder, {}, FixedDefault)                                                               \
    X(main, Bool, workspaceExpanded, true, Plain)                                                                      \
    X(main, Bool, outlineExpanded, true, Plain)                                                                        \
    X(main, Bool, openEditorsExpanded, true, Plain)                                                                    \
    X(main, Bool, renderWhitespace, false, Plain)                                                                      \
    X(main, Bool, renderEndOfLine, false, Plain)                                                                       \
    X(main, Bool, wordWrapEnabled, false, Plain)                                                                       \
    X(main, Bool, suppressStackWindow, true, Plain)                                                                    \
    X(main, Int, codeEditorZoom, 0, Plain)                                                                             \
    X(main, Int, outputZoom, 0, Plain)                                                                                 \
    X(main, Bool, insertPathAbsolute, true, Plain)                                                                     \
    X(main, Bool, insertPathForwardSlashes, true, Plain)                                                               \
    X(main, Bool, insertPathEscapeBackslashes, false, Plain)                                                           \
    /* group "tabs" */                                                                                                 \
    X(tabs, StringList, tabDetails, {}, FixedDefault)                                                                  \
    X(tabs, StringList, foldedBlocks, {}, FixedDefault)                                                                \
    X(tabs, StringList, tabBarScrolling, {}, FixedDefault)                                                             \
    X(tabs, Int, activeTabViewIndex, 0, FixedDefault)                                                                  \
    /* group "workspace" */                                                                                            \
    X(workspace, String, workspacePath, {}, WorkspaceRelative)                                                         \
    X(workspace, ByteArrayList, workspaceState, {}, FixedDefault)                                                      \
    /* group "outline" */                                                                                              \
    X(outline, Bool, outlineHideImports, true, Plain)                                                                  \
    X(outline, Bool, outlineHideMain, false, Plain)                                                                    \
    X(outline, Bool, outlineHideGlobalProcs, false, Plain)                                                             \
    X(outline, Bool, outlineHideGlobalVariables, false, Plain)                                                         \
    X(outline, Bool, outlineHideProcs, false, Plain)                                                                   \
    X(outline, StringMultiHash, outlineState, {}, FixedDefault)                                                        \
    /* group "preferences" */                                                                                          \
    X(preferences, Bool, saveAllOnExecute, true, Plain)                                                                \
    X(preferences, Bool, saveAllOnExit, true, Plain)                                                                   \
    X(preferences, Bool, overrideScriptEditorButton, true, Plain)                                                      \
    X(preferences, Bool, checkForModifiedFiles, true, Plain)                                                           \
    X(preferences, Bool, alwaysShowEditorAndOutputOnStartUp, true, Plain)                                              \
    X(preferences, Bool, showUnsavedFileDialogOnMayaExit, true, Plain)                                                 \
    X(preferences, Bool, showConfirmDialogOnInternalBufferClose, true, Plain)                                          \
    X(preferences, Bool, executeScriptOnIdle, false, HostDependent)                                                    \
    X(preferences, Bool, showTabBar, true, Plain)                                                                      \
    X(preferences, Bool, showCloseButtonOnTabs, true, Plain)                                                           \
    X(preferences, Bool, showTabBarMiniToolbar, false, Plain)                                                          \
    X(preferences, Bool, lockTabPositions, false, Plain)                                                               \
    X(preferences, Bool, mouseWheelChangesActiveTab, false, Plain)                                                     \
    X(preferences, Int, tabsSizeDefault, 4, Plain)                                                                     \
    X(preferences, Bool, tabsInsertSpacesDefault, true, Plain)                                                         \
    X(preferences, Bool, tabsAutoIndentDefault, true, Plain)                                                           \
    X(preferences, Bool, tabsUseDefaultsMel, true, Plain)                                                              \
    X(preferences, Int, tabsSizeMel, 4, Plain)                                                                         \
    X(preferences, Bool, tabsInsertSpacesMel, true, Plain)                                                             \
    X(preferences, Bool, tabsAutoIndentMel, true, Plain)                                                               \
    X(preferences, Bool, tabsUseDefaultsPython, true, Plain)                                                           \
    X(preferences, Int, tabsSizePython, 4, Plain)                                                                      \
    X(preferences, Bool, tabsInsertSpacesPython, true, Plain)                                                          \
    X(preferences, Bool, tabsAutoIndentPython, true, Plain)                                                            \
    X(preferences, FontFamily, codeEditorFont, DefaultFontFamily, FixedDefault)                                        \
    X(preferences, FontSize, codeEditorFont, 9, FixedDefault)                                                          \
    X(preferences, Bool, codeEditorBackspaceToTabStop, true, Plain)                                                    \
    X(preferences, Bool, codeEditorDisplayIndentationGuides, true, Plain)                                              \
    X(preferences, Bool, codeEditorCodeFolding, true, Plain)                                                           \
    X(preferences, Bool, codeEditorScrollBeyondLastLine, false, Plain)                                                 \
    X(preferences, Bool, codeEditorMouseWheelChangesFontSize, true, Plain)                                             \
    X(preferences, Bool, codeEditorMatchedSelectionWordsOnly, false, Plain)                                            \
    X(preferences, FontFamily, outputFont, DefaultFontFamily, FixedDefault)                                            \
    X(preferences, FontSize, outputFont, 9, FixedDefault)                                                              \
    X(preferences, Int, outputBufferSize, 3000, Plain)                                                                 \
    X(preferences, Bool, outputMinimalTrace, false, Plain)                                                             \
    X(preferences, Bool, outputMouseWheelChangesFontSize, true, Plain)                                                 \
    X(preferences, Bool, outputDisableEchoAllOnStartup, false, Plain)                                                  \
    X(preferences, Bool, outputDoubleClickIncludesDollarSign, true, Plain)                                             \
    X(preferences, Bool, outputMatchedSelectionWordsOnly, false, Plain)                                                \
    X(preferences, Bool, outputSyntaxHighlightingEnabled, true, Plain)                                                 \
    X(preferences, Bool, outputWordWrapEnabled, false, Plain)                                                          \
    X(preferences, Bool, outputForceClearHistory, false, Plain)                                                        \
    X(preferences, Bool, outputSuppressInfo, false, Plain)                                                             \
    X(preferences, Bool, outputSuppressWarnings, false, Plain)                                                         \
    X(preferences, Bool, outputSuppressErrors, false, Plain)                                                           \
    X(preferences, Bool, outputSuppressResults, false, Plain)                                                          \
    X(preferences, Bool, melDisplayErrors, true, Plain)                                                                \
    X(preferences, Bool, melSmartIndent, true, Plain)                                                                  \
    X(preferences, Bool, melIndentToParentheses, false, Plain)                                                         \
    X(preferences, Bool, melInsertClosingParentheses, true, Plain)                                                     \
    X(preferences, Bool, melInsertClosingQuotes, true, Plain)                                                          \
    X(preferences, Bool, melTrimTrailingWhiteSpacesOnSave, false, Plain)                                               \
    X(preferences, Bool, melEnsureNewLineAtEofOnSave, false, Plain)                                                    \
    X(preferences, Bool, melDoubleClickIncludesDollarSign, true, Plain)                                                \
    X(preferences, Bool, melAutoCompleteToQuickHelp, true, Plain)                                                      \
    X(preferences, Bool, melCompleteOnUser, true, Plain)                                                               \
    X(preferences, Bool, melCompleteOnLetters, true, Plain)                                                            \
    X(preferences, Bool, pythonDisplayErrors, true, Plain)                                                             \
    X(preferences, Bool, pythonSmartIndent, true, Plain)                                                               \
    X(preferences, Bool, pythonIndentToParentheses, false, Plain)                                                      \
    X(preferences, Bool, pythonInsertClosingParentheses, true, Plain)                                                  \
    X(preferences, Bool, pythonInsertClosingQuotes, true, Plain)                                                       \
    X(preferences, Bool, pythonTrimTrailingWhiteSpacesOnSave, false, Plain)                                            \
    X(preferences, Bool, pythonEnsureNewLineAtEofOnSave, false, Plain)                                                 \
    X(preferences, Bool, pythonHideCompiledFiles, true, Plain)                                                         \
    X(preferences, Bool, pythonImportPyMelOnLoad, false, Plain)                                                        \
    X(preferences, Bool, pythonAutoCompleteToQuickHelp, true, Plain)                                                   \
    X(preferences, Bool, pythonExecuteSelectionAdjustsForIndent, true, Plain)                                          \
    X(preferences, Bool, pythonConfirmOverwriteModuleState, true, Plain)                                               \
    X(preferences, Bool, pythonDisableRevertModuleStateOnExecuteOnStartup, true, Plain)                                \
    X(preferences, Bool, pythonRevertModuleStateOnExecute, false, ResetOnStartup)                                      \
    X(preferences, Bool, pythonCompleteOnUser, true, Plain)                                                            \
    X(preferences, Bool, pythonCompleteOnLetters, true, Plain)                                                         \
    X(preferences, Bool, pythonCompleteOnDot, true, Plain)                                                             \
    X(preferences, Bool, pythonIncludeKeywords, true, Plain)                                                           \
    X(preferences, Bool, pythonIncludeBuiltins, true, Plain)                                                           \
    X(preferences, Bool, pythonLegacySyntaxHighlighter, false, Plain)                                                  \
    X(preferences, Bool, pythonNativeMayaAutoCompleteFallback, false, Plain)                                           \
    X(preferences, String, pythonForcedImports, {}, Plain)                                                             \
    X(preferences, Bool, pylintEnabled, false, Plain)                                                                  \
    X(preferences, String, pylintPath, {}, Plain)                                                                      \
    X(preferences, String, pylintPythonHomePath, {}, Plain)                                                            \
    X(preferences, String, pylintConfigPath, {}, Plain)                                                                \
    X(preferences, String, pylintAdditionalImportPaths, {}, Plain)                                                     \
    X(preferences, Bool, pylintUseMinimalCheckers, true, Plain)                                                        \
    X(preferences, Bool, pylintShowErrors, false, Plain)

// "Consolas"; the family of DefaultFont and the fallback of the font keys.
extern const QString DefaultFontFamily;

// QFont(DefaultFontFamily, 9), style hint TypeWriter: the initial code-editor
// and output fonts.
QFont DefaultFont();

// The font an editor or the output shows for a configured font: the font
// itself when its family is installed, otherwise the system's fixed-width font
// at the configured size. The setting keeps the configured family.
QFont InstalledFont(const QFont& configured);

// The point size an editor or the output shows for a font of ownSize points
// and its shared zoom: ownSize plus the zoom, kept within 6 .. 24 points, the
// zoom rewritten to what is shown; a zoom of 0 leaves the font's own size.
int ZoomedPointSize(int ownSize, int& zoom);

// The widest tab, in columns of spaceWidth pixels, that text can be laid out
// with: Qt holds positions in 1/64 pixels in an int, and a tab stop beyond
// that wraps round, as do the indent widths counted from it.
int WidestTabSize(int spaceWidth);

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
#define TE2_SETTINGS_FIELD(group, kind, field, initial, rule) TE2_SETTINGS_FIELD_##kind(field, initial)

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
