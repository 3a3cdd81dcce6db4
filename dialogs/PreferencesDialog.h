#pragma once
// The modal preferences dialog: nine pages chosen from a list on the left
// (general, keyboard shortcuts, tabs and spacing, fonts and colours, code
// editor, output with its highlight rules, MEL, Python, pylint). It edits its
// controls and its own copies (tab settings, fonts, colour formats, key
// binding records, the rule list) and never the live values: only Apply and OK
// write them into Settings, the colour maps, the window's KeyBindings and
// OutputHighlightRules, and then report Modified and what else changed. It
// writes no file; the window saves after Modified.
//
// The members' bodies live in sources by concern: PreferencesDialog.cpp (life
// and wiring), PreferencesDialogSettings.cpp (reset, apply and the Tabs page),
// PreferencesDialogKeyboard.cpp, PreferencesDialogFonts.cpp and
// PreferencesDialogPylint.cpp (the pages of those names).

#include <QByteArray>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <memory>

#include "config/PreferencePage.h"

class KeyBindings;
class QCloseEvent;
class QShowEvent;
struct KeyBinding;
struct PreferencesDialogForm;

// The tab settings of one language.
struct TabSettings {
    int size = 4;
    bool insertSpaces = true;
    bool autoIndent = true;
};

class PreferencesDialog : public QDialog {
    Q_OBJECT

public:
    // keyBindings: the window's bindings, which receive the edited shortcuts
    // on apply; not owned.
    PreferencesDialog(KeyBindings* keyBindings, QWidget* parent);
    ~PreferencesDialog() override;

    // Makes the page's row current; the stack follows.
    void SetCurrentPage(PreferencePage page);
    // The current row, or PageLastUsed when there is none.
    PreferencePage CurrentPage() const;

signals:
    void Modified();
    void WorkspaceModified();
    void PythonSyntaxHighlighterChanged();
    void CodeFoldingModified();
    void ScrollBeyondLastLineModified();

public slots:
    void ResetSettings();
    void ApplySettings();
    void OnCurrentPageChanged(int index);
    void OnTabsLanguageChanged(int index);
    void OnTabsUseDefaultsToggled(bool checked);
    void OnTabsInsertSpacesChanged();
    void OnSelectedKeyBindingItemChanged();
    void RefreshCurrentKeyBindings();
    void UpdateExistingKeyBindingDisplay(const QString& text);
    void AssignKeyBinding();
    void RemoveKeyBinding();
    void RemoveKeyBindingByText(const QString& seqText);
    void RestoreDefaultKeyBindings();
    void RefreshFontsAndColorsPage(int index);
    void OnHighlightItemChanged();
    void OnHighlightModifierChanged();
    void OnFontChanged(const QFont& font);
    void OnFontSizeChanged(int index);
    void SetFixedWidthFonts(bool fixedWidth);
    void SelectForegroundColor();
    void SelectBackgroundColor();
    void DefaultFontsAndColors();
    void UpdateOutputSyntaxHighlightingEnabled();
    void SelectPylintPath();
    void SelectPylintConfigPath();
    void GeneratePylintConfig();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateConnections();
    void RefreshKeyBindingsPage();
    void CopyKeyBindings();
    QTextCharFormat* CurrentItemFormat();
    void FillCodeEditorHighlightItems();
    void UpdateSample();

    std::unique_ptr<PreferencesDialogForm> form;
    QByteArray geometry;
    KeyBindings* keyBindings = nullptr;
    int tabsLanguage = 0; // 0 Default, 1 MEL, 2 Python
    bool updatingTabs = false; // the Tabs page's controls are being filled
    TabSettings defaultTabs;
    bool melUseDefaults = true;
    TabSettings melTabs;
    bool pythonUseDefaults = true;
    TabSettings pythonTabs;
    QList<KeyBinding*> bindingCopies; // owned
    QFont codeEditorFont;
    QFont outputFont;
    QMap<QString, QTextCharFormat> codeEditorFormats;
    QStringList codeEditorStyleKeys;
    QMap<QString, QTextCharFormat> outputFormats;
    QStringList outputStyleKeys;
    // The Fonts and Colors page's controls are being filled from the copies,
    // so what the font and size boxes report then is not stored back.
    bool updatingFonts = false;
};
