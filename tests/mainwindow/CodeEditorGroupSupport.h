#pragma once
// What the editor group tests share: a group shown in a window of its own,
// in a fresh stand-in Maya (its pylint worker asks Maya for the temp folder),
// with the default settings restored after each test, and editors added the
// way the window adds them.

#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include "config/KeyBindings.h"
#include "config/Settings.h"
#include "editor/EditorTabInfo.h"
#include "te2host/StandInTest.h"

class CodeEditor;
class CodeEditorGroup;
class CodeEditorGroupTabBar;
class FindReplaceWidget;

class CodeEditorGroupTest : public te2host::StandInTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new editor at index (-1 appends) holding text; its path lies in the
    // test's folder and is named after the tab.
    int AddEditor(const QString& name, int language = LanguageMel, const QString& text = QString(),
                  int kind = KindInternalBuffer, int index = -1);
    EditorTabInfo Info(const QString& name, int language = LanguageMel, int kind = KindInternalBuffer) const;
    QString PathOf(const QString& name) const;
    // The tab texts of the strip, in order.
    QStringList TabTexts() const;
    // The name of the current editor, or "<none>".
    QString CurrentName() const;
    CodeEditorGroupTabBar* TabBar() const;
    FindReplaceWidget* FindBar() const;

    KeyBindings keyBindings;
    QTemporaryDir folder;
    QWidget window;
    CodeEditorGroup* group = nullptr;

private:
    SettingsRecord savedSettings;
};
