#pragma once
// The preferences dialog over the live values a test sets: the settings, the
// colour scheme and the highlight rules are put back as they were after each
// test, and questions and colour choosers are answered from ScriptedPrompts.

#include <QCheckBox>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextCharFormat>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "ScriptedPrompts.h"
#include "config/ColorScheme.h"
#include "config/KeyBindings.h"
#include "config/OutputHighlightRule.h"
#include "config/Settings.h"
#include "dialogs/PreferencesDialog.h"
#include "plugin/bridge/EmbeddedScripts.h"
#include "te2host/StandIn.h"

// Clicks a check box on its indicator: a box may be wider than its text, and a
// click beside the text does not toggle it.
inline void ClickBox(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

class PreferencesDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterEmbeddedResources();
        if (CodeEditorColorKeys.isEmpty())
            BuildDefaultColors();
    }
    static void TearDownTestSuite() { UnregisterEmbeddedResources(); }

    PreferencesDialogTest() : savedSettings(Settings), savedRules(OutputHighlightRules)
    {
        for (const QString& key : CodeEditorColorKeys)
            savedCodeEditorFormats[key] = GetCodeEditorFormat(key);
        for (const QString& key : OutputColorKeys)
            savedOutputFormats[key] = GetOutputFormat(key);
    }
    ~PreferencesDialogTest() override
    {
        dialog.reset();
        Settings = savedSettings;
        OutputHighlightRules = savedRules;
        for (const auto& [key, format] : savedCodeEditorFormats)
            SetCodeEditorFormat(key, format);
        for (const auto& [key, format] : savedOutputFormats)
            SetOutputFormat(key, format);
    }

    // A dialog over the live values as they are now, shown like the window
    // shows it (without its modal loop).
    PreferencesDialog& Open()
    {
        dialog = std::make_unique<PreferencesDialog>(&bindings, nullptr);
        dialog->show();
        return *dialog;
    }

    template <typename Widget = QWidget>
    Widget* Find(const char* objectName) const
    {
        auto* widget = dialog->findChild<Widget*>(QLatin1String(objectName));
        EXPECT_NE(widget, nullptr) << objectName;
        return widget;
    }

    QCheckBox* Box(const char* objectName) const { return Find<QCheckBox>(objectName); }

    te2host::ScopedStandIn standIn;
    SettingsRecord savedSettings;
    QList<OutputHighlightRule> savedRules;
    std::map<QString, QTextCharFormat> savedCodeEditorFormats;
    std::map<QString, QTextCharFormat> savedOutputFormats;
    KeyBindings bindings;
    ScriptedPrompts prompts;
    std::unique_ptr<PreferencesDialog> dialog;
};
